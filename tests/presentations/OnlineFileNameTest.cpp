// The name of the online file: exercise, periodicity, period, kind and identifier, and the first
// free sequence number of a collective file.
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsGesPresentacion.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Google Test builds a fresh fixture for each test, so the files and recorded boxes of one test
// are not seen by the next. The temporary folder goes with the fixture.
class OnlineFileName : public ::testing::Test {
protected:
    platform::ScopedMessageBox m_box;
    clsGesPresentacion m_gestor;
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(OnlineFileName, NamesFollowTheRulesWithTheirBoxes)
{
    // Taken at run time because an exercise out of range falls back to the current year, which
    // then opens the expected name.
    const QString anio = QString::number(QDate::currentDate().year());
    struct Caso {
        int ejercicio;
        QString periodicidad;
        int periodo;
        int declaraciones;
        QString nif, modelo, nombre;
        QStringList cajas;
    };
    // For 2011, "T", 3 and one declaration, the name joins 2011, T, 03, the letter i and the first
    // eight characters of J9876543K, giving 2011T03iJ9876543.349. With 2, 0 or -3 declarations the
    // identifier is dropped for cE and a six-digit number. Period 13 or -1 gets the general
    // message, while 5 with "T" gets the one that names the periodicity. "A" takes 00 without a
    // box, and an unknown periodicity becomes X but keeps its period.
    const Caso casos[] = {
        {2011, "T", 3, 1, "J9876543K", "349", "2011T03iJ9876543.349", {}},
        {2011, "T", 3, 2, "J9876543K", "349", "2011T03cE000001.349", {}},
        {2011, " t ", 3, 1, "j987654", " 349 ", "2011T03iJ987654.349", {}},
        {2011, "A", 4, 1, "X", "349", "2011A00iX.349", {}},
        {2011, "M", 0, 1, "X", "349", "2011M00iX.349", {"Número de periodo erróneo '0' para una periodicidad 'M'.(Se asume 0)."}},
        {2011, "T", 5, 1, "X", "349", "2011T00iX.349", {"Número de periodo erróneo '5' para una periodicidad 'T'.(Se asume 0)."}},
        {2011, "S", 3, 1, "X", "349", "2011S00iX.349", {"Número de periodo erróneo '3' para una periodicidad 'S'.(Se asume 0)."}},
        {2011, "M", 12, 1, "X", "349", "2011M12iX.349", {}},
        {2011, "S", 13, 1, "X", "349", "2011S00iX.349", {"Número de periodo erróneo '13' se asume 0"}},
        {2011, "A", -1, 1, "X", "349", "2011A00iX.349", {"Número de periodo erróneo '-1' se asume 0"}},
        {2011, "q", 7, 1, "X", "349", "2011X07iX.349", {"Periodicidad para el nombre del fichero de internet incorrecta: 'Q'"}},
        {2011, "", 7, 1, "X", "349", "2011X07iX.349", {"Periodicidad para el nombre del fichero de internet incorrecta: ''"}},
        {10000, "T", 1, 1, "X", "349", anio + "T01iX.349", {"Ejercicio incorrecto '10000' se asume '" + anio + "'"}},
        {-5, "T", 1, 1, "X", "349", anio + "T01iX.349", {"Ejercicio incorrecto '-5' se asume '" + anio + "'"}},
        {11, "T", 1, 1, "X", "349", "0011T01iX.349", {}},
        {2011, "T", 1, 1, "", "349", "2011T01i.349", {}},
        {2011, "T", 1, 0, "X", "349", "2011T01cE000001.349", {}},
        {2011, "T", 1, -3, "X", "", "2011T01cE000001.", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        // The recorder is shared by the cases, so without this the boxes of earlier rows would be
        // counted again.
        m_box->clear();
        const QString ruta = m_gestor.strNombreFicheroInternet(int16_t(caso.ejercicio), caso.periodicidad, int16_t(caso.periodo),
                                                               caso.declaraciones, caso.nif, caso.modelo, m_dir.path());
        EXPECT_EQ(ruta, m_dir.path() + u'/' + caso.nombre);
        // The whole list is compared, so an extra box fails as well as a missing one.
        EXPECT_EQ(m_box->texts(), caso.cajas);
        for (const auto &caja : m_box->shown()) {
            EXPECT_EQ(caja.title, "");
            EXPECT_EQ(caja.icon, platform::MsgIcon::None);
        }
    }
    // An empty folder gives the name alone.
    EXPECT_EQ(m_gestor.strNombreFicheroInternet(2011, "T", 1, 1, "X", "349", ""), "2011T01iX.349");
}

TEST_F(OnlineFileName, CollectiveNamesTakeTheFirstFreeNumberOfTheirPeriod)
{
    // ASSERT_TRUE returns from this lambda alone; the test itself goes on after a failed write.
    auto crear = [&](const QString &nombre) { ASSERT_TRUE(testsupport::writeFile(m_dir.filePath(nombre), "x")); };
    auto colectivo = [&] { return QFileInfo(m_gestor.strNombreFicheroInternet(2011, "T", 3, 5, "", "349", m_dir.path())).fileName(); };
    crear("2011T03cE000001.349");
    crear("2011T03cE000003.349");
    crear("2011T04cE000002.349");  // another period
    crear("2011T03cE000002.340");  // another form
    // Numbers 1 and 3 are taken for this period and form. The two files numbered 2 differ in
    // period or form, so 2 is still free.
    EXPECT_EQ(colectivo(), "2011T03cE000002.349");  // the gap first
    crear("2011T03cE000002.349");
    // With 1, 2 and 3 present the search moves on to 4.
    EXPECT_EQ(colectivo(), "2011T03cE000004.349");
    // A file of one declaration is named whether or not it exists.
    crear("2011T03iB1234567.349");
    EXPECT_EQ(QFileInfo(m_gestor.strNombreFicheroInternet(2011, "T", 3, 1, "B12345678", "349", m_dir.path())).fileName(),
              "2011T03iB1234567.349");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(OnlineFileName, NoNameWhenEveryCollectiveNameIsTaken)
{
    // Takes 000001 to 004999, padded to six digits as the manager writes them. The empty answer
    // below shows that 005000 is not offered.
    for (int n = 1; n < 5000; ++n)
        ASSERT_TRUE(testsupport::writeFile(m_dir.filePath(QStringLiteral("2011M01cE%1.349").arg(n, 6, 10, QLatin1Char('0'))), ""));
    EXPECT_EQ(m_gestor.strNombreFicheroInternet(2011, "M", 1, 2, "", "349", m_dir.path()), "");
    // An ASSERT, because first() on the next line needs a list that is not empty.
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_TRUE(m_box->shown().first().text.contains(m_dir.path()));
    // The next period still has every name.
    EXPECT_TRUE(m_gestor.strNombreFicheroInternet(2011, "M", 2, 2, "", "349", m_dir.path()).endsWith("2011M02cE000001.349"));
}
