// The online information sheet, printed to PDF through the print engine and read back word by
// word: the online file's path whole and shortened, its date and size as the run's language
// writes them whatever the system's locale, the print module's version, and no sheet at all after a cancel or without the file.
#include "ClsProcesadorImpresion.h"
#include "HojasImpresas.h"
#include "OnlineFixture.h"
#include "SystemPrinter.h"
#include "frmProgreso.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

using namespace hojas;

namespace {

class OnlineSheetTest : public OnlineFixture {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        helpers::SystemPrinter::instance().setJobFolder(QString());
        helpers::SystemPrinter::instance().setPrinterList({});
        m_procesador.reset();
        OnlineFixture::TearDown();
    }

    // A new presentation whose online file is p_strRuta, given with blanks around as a caller
    // may pass it, with or without the KVO flag, in the run's language p_strIdioma; its defaults
    // assigned as the run does.
    void presentacion(const QString &p_strRuta, bool p_booKvo, const QByteArray &p_strIdioma = "C")
    {
        nueva();
        cargarParametros("IDIOMA=" + p_strIdioma + "\r\nIMPRESORA=\r\nTIPO_ORIGEN=I\r\n" + QByteArray(p_booKvo ? "KVO=S\r\n" : "")
                         + "FICHEROINTERNET=" + p_strRuta.toUtf8() + "\r\nFICHEROERRORES=" + path(QStringLiteral("errores.txt")).toUtf8()
                         + "\r\n");
        m_parametros.setStrParametro(QStringLiteral("F_INTERNET"), QStringLiteral("  ") + p_strRuta + QStringLiteral(" "));
        zhm::clsPresentacion &p = *m_presentacion;
        p.dtbLectura = &readDatabase();
        p.strCarpetaModulo = testsupport::distFile(QStringLiteral("MODIMP"));
        ASSERT_TRUE(p.booAsignarValoresPorDefecto());
    }
    // An online file of p_lngBytes bytes, last modified on 5 March 2011.
    void fichero(const QString &p_strRuta, qint64 p_lngBytes)
    {
        QDir().mkpath(QFileInfo(p_strRuta).path());
        write(p_strRuta, QByteArray(p_lngBytes, 'x'));
        QFile f(p_strRuta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2011, 3, 5), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    // The sheet printed by a processor of the given language in file mode for copy "I", as the
    // road hands it over; every print job kept in a PDF file of its own.
    QStringList imprimir(const QString &p_strIdioma, bool &p_booImpreso)
    {
        m_procesador = std::make_unique<ClsProcesadorImpresion>();
        EXPECT_TRUE(m_procesador->booIniciar(readDatabase(), p_strIdioma, QStringLiteral("349"),
                                             testsupport::distFile(QStringLiteral("MODIMP/_WMF")), QStringLiteral("ZHM61510"),
                                             QORVA_TEST_VERSION_MAJOR, QORVA_TEST_VERSION_MINOR, 0));
        std::unique_ptr<ClsProcesadorImpresion> hoja = m_procesador->objProcesadorImpresion_ModoFichero(
            QStringLiteral("I"), QStringLiteral("3490000000017"), true, QString(), Collection());
        EXPECT_NE(hoja, nullptr);
        helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
        impresora.setPrinterList([] { return QStringList(); });
        QDir(path(QStringLiteral("trabajos"))).removeRecursively();
        impresora.setJobFolder(path(QStringLiteral("trabajos")));
        p_booImpreso = hoja && m_presentacion->booImprimirHojaInternet(*hoja);
        impresora.setJobFolder(QString());
        QStringList trabajos;
        for (const QString &nombre : QDir(path(QStringLiteral("trabajos"))).entryList(QDir::Files, QDir::Name))
            trabajos << path(QStringLiteral("trabajos/") + nombre);
        return trabajos;
    }
    // A path of exactly p_intLongitud characters to an online file in the test's folder.
    QString rutaDeLongitud(int p_intLongitud) const
    {
        const QString base = path(QStringLiteral("salida/"));
        const QString nombre = QStringLiteral("CE2011.349");
        const int relleno = p_intLongitud - int(base.size()) - int(nombre.size()) - 1;
        EXPECT_GT(relleno, 0) << "the temporary folder's path is too long for this case";
        return base + QString(std::max(relleno, 1), u'd') + u'/' + nombre;
    }

    std::unique_ptr<ClsProcesadorImpresion> m_procesador;
};

QString version(bool p_booKvo)
{
    return QStringLiteral("%1V%2.%3 %4-2010")
        .arg(p_booKvo ? QStringLiteral("I") : QStringLiteral("O"))
        .arg(QORVA_TEST_VERSION_MAJOR)
        .arg(QORVA_TEST_VERSION_MINOR)
        .arg(p_booKvo ? 1 : 2);
}

TEST_F(OnlineSheetTest, TheFileIsShownWithItsDateAndSizeAsTheRunsLanguageWritesThem)
{
    // The shortened field is 60 characters wide; the whole path is printed in a field of 100.
    struct Caso {
        const char *locale;  // of the system
        const char *idioma;  // of the run and its print processor
        int longitud;        // of the path
        qint64 bytes;
        const char *tamano;
        bool kvo;
    };
    // Castilian and Basque both group thousands with a point and write the date day first.
    const Caso casos[] = {
        {"en_US", "C", 59, 2452, "2.452", false},
        {"en_US", "E", 60, 0, "0", true},
        {"C", "C", 61, 1234567, "1.234.567", false},
        {"de_CH", "E", 95, 1234567, "1.234.567", false},
        {"de_DE", "C", 80, 999, "999", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.locale << " " << caso.longitud << " " << caso.bytes);
        QLocale::setDefault(QLocale(QString::fromLatin1(caso.locale)));
        const QString ruta = rutaDeLongitud(caso.longitud);
        ASSERT_EQ(ruta.size(), caso.longitud);
        fichero(ruta, caso.bytes);
        presentacion(ruta, caso.kvo, caso.idioma);
        m_box->clear();
        bool impreso = false;
        const QStringList trabajos = imprimir(QString::fromLatin1(caso.idioma), impreso);
        EXPECT_TRUE(impreso) << m_box->texts().join(u'|').toStdString();
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
        ASSERT_EQ(trabajos.size(), 1);
        ASSERT_EQ(paginasPDF(trabajos.first()), 1);
        // A path shorter than the field comes back whole; one as long or longer keeps its first
        // element ("" before the root) and the end of the path that fills the width.
        const QString ajustada = caso.longitud < 60 ? ruta : QStringLiteral("/...") + ruta.right(56);
        ASSERT_EQ(ajustada.size(), std::min(caso.longitud, 60));
        const QList<Palabra> palabras = palabrasPagina(trabajos.first(), 1);
        auto &base = readDatabase();
        EXPECT_TRUE(enSuCaja(palabras, base, QStringLiteral("34903"), 614, ruta));
        EXPECT_TRUE(enSuCaja(palabras, base, QStringLiteral("34903"), 621, ajustada));
        EXPECT_TRUE(enSuCaja(palabras, base, QStringLiteral("34903"), 613, QStringLiteral("05/03/2011")));
        EXPECT_TRUE(enSuCaja(palabras, base, QStringLiteral("34903"), 615, QString::fromUtf8(caso.tamano)));
        EXPECT_TRUE(enSuCaja(palabras, base, QStringLiteral("34903"), 630, version(caso.kvo)));
        QDir(path(QStringLiteral("salida"))).removeRecursively();
    }
}

TEST_F(OnlineSheetTest, NoSheetIsPrintedAfterACancelOrWithoutTheFile)
{
    struct Caso {
        const char *nombre;
        bool cancelar;
        bool conFichero;
        int cajas;  // "Imprimir Hoja Internet": the date's and the size's
    };
    const Caso casos[] = {
        {"cancelled in the progress window", true, true, 0},
        {"the online file is missing", false, false, 2},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ruta = path(QStringLiteral("salida/CE2011.349"));
        QFile::remove(ruta);
        if (caso.conFichero)
            fichero(ruta, 1234);
        presentacion(ruta, false);
        gpro::clsGestorProgreso progreso;
        m_presentacion->objGestorProgreso = &progreso;
        if (caso.cancelar) {
            progreso.setStrIdioma(QStringLiteral("C"));
            progreso.Mostrar();
            m_box->queueAnswer(platform::MsgAnswer::Yes);
            progreso.ventana()->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->click();
            ASSERT_TRUE(progreso.booCancelado());
        }
        m_box->clear();
        bool impreso = true;
        const QStringList trabajos = imprimir(QStringLiteral("C"), impreso);
        EXPECT_FALSE(impreso);
        EXPECT_EQ(trabajos, QStringList());
        ASSERT_EQ(m_box->shown().size(), caso.cajas) << m_box->texts().join(u'|').toStdString();
        for (const auto &caja : m_box->shown())
            EXPECT_EQ(caja.title, QStringLiteral("Imprimir Hoja Internet"));
        m_presentacion->objGestorProgreso = nullptr;
    }
}

}  // namespace
