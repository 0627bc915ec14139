// The backup library's windows and report driven as a user would (offscreen), its report
// column and its sort, and the list's printed listing read back from a PDF.

#include "CopiaSeguridadFixture.h"


#include "F_ELEGIR.h"
#include "F_GUARDAR.h"
#include "F_INFORME_CS.h"
#include "KVG_FINI.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "SystemPrinter.h"
#include "clsCampoConsulta.h"
#include "clsListView.h"
#include "Atrapar.h"
#include "clsOrdenacion.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace copiatest;
using backup::clsCampoConsulta;

namespace {

// Values go in without keys, in order, so a cell is reached by its position alone. Positions count
// from 1: in fila({"x", "3"}) the "3" is at position 2, the number the sorting tests pass to
// Ordenar.
Collection fila(const QStringList &p_Valores)
{
    Collection resultado;
    for (const QString &valor : p_Valores)
        resultado.add(valor);
    return resultado;
}

// With QORVA_PICTURES_DIR set, the window as it is shown goes into a picture there, to look at.
// Every window shown in a test also passes the shared layout check; its picture is kept on request.
void retratar(QWidget &p_Ventana, const QString &p_strNombre)
{
    // EXPECT and not ASSERT: a layout defect fails the test but does not leave this function, so
    // the picture that shows the defect can still be saved.
    EXPECT_EQ(testsupport::defectosDisposicion(&p_Ventana), QStringList()) << p_strNombre.toStdString();
    const QString carpeta = qEnvironmentVariable("QORVA_PICTURES_DIR");
    if (!carpeta.isEmpty())
        p_Ventana.grab().save(carpeta + u'/' + p_strNombre + QStringLiteral(".png"));
}

// Reads one cell from each row, in the collection's present order. Each entry's value is itself a
// row, so it is unwrapped first; p_intPosicion counts from 1, as in fila and Ordenar.
QStringList columna(const Collection &p_Filas, int p_intPosicion)
{
    QStringList resultado;
    for (const Collection::Entry &entrada : p_Filas)
        resultado << helpers::coleccionDe(entrada.value).item(p_intPosicion).toString();
    return resultado;
}

}  // namespace

// Each case sorts rows of the form {"x", value} by position 2. The first cell is the same in each
// row, so a sort that looked at the wrong position would find only ties and could not give the
// expected order.
TEST(clsOrdenacion, SortsTextsAndAmountsBothWays)
{
    // The type decides how two cells compare. As "IM" they compare as numbers with a decimal
    // comma, so 987,25 comes before 1234,5; as any other type in the table they compare as text by
    // character code, so "1234,5" comes first because '1' is below '9', and "Abc" comes before
    // "abc".
    struct Caso {
        const char *nombre;
        QStringList valores;
        const char *tipo;
        bool descendente;
        QStringList esperado;
    } casos[] = {
        {"texts ascending", {"3", "1", "2"}, "TX", false, {"1", "2", "3"}},
        {"texts descending", {"1", "3", "2"}, "TX", true, {"3", "2", "1"}},
        {"amounts by value", {"1234,5", "987,25", "-5,5", "", "0"}, "IM", false, {"-5,5", "", "0", "987,25", "1234,5"}},
        {"amount type by its first two letters", {"1234,5", "987,25"}, "IMPORTE", false, {"987,25", "1234,5"}},
        {"not an amount type", {"1234,5", "987,25"}, "XIM", false, {"1234,5", "987,25"}},
        {"texts by code", {"9", "10", "ñandu", "zeta", "abc", "Abc"}, "TX", false, {"10", "9", "Abc", "abc", "zeta", "ñandu"}},
        {"amounts descending", {"1", "-2", "10"}, "IM", true, {"10", "1", "-2"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Collection filas;
        int n = 0;
        // The rows get the keys K1, K2 and so on only so that the check after the sort can see
        // that the keys are gone.
        for (const QString &valor : caso.valores)
            filas.add(fila({QStringLiteral("x"), valor}), QStringLiteral("K%1").arg(++n));
        clsOrdenacion().Ordenar(filas, QString::fromLatin1(caso.tipo), 2, caso.descendente);
        // "" and "0" both count as 0: their order between them is the sort's own.
        QStringList obtenido = columna(filas, 2);
        // Brings the two possible results to one. If the sort gave "-5,5", "0", "", the cells at
        // indexes 1 and 2 are exchanged and the list matches the expected "-5,5", "", "0". The
        // case is picked by its name, so renaming it in the table means renaming it here.
        if (QByteArray(caso.nombre) == "amounts by value" && obtenido.at(1) == u"0")
            obtenido.swapItemsAt(1, 2);
        EXPECT_EQ(obtenido, caso.esperado);
        // Code that sorts a collection by this class must not look rows up by key afterwards: only
        // their positions remain.
        EXPECT_FALSE(filas.contains(QStringLiteral("K1")));  // put back without keys
    }
}

// Pins two behaviours at the edges. A single row is left alone, so it even keeps its key, unlike
// in the larger sorts above; and two rows that compare equal come out exchanged, so the sort is
// not stable and callers cannot count on the earlier order among ties.
TEST(clsOrdenacion, FewerThanTwoItemsStayAndEqualOnesSwap)
{
    Collection una;
    una.add(fila({QStringLiteral("a")}), QStringLiteral("K"));
    clsOrdenacion().Ordenar(una, QStringLiteral("TX"), 1, false);
    EXPECT_TRUE(una.contains(QStringLiteral("K")));
    Collection iguales;
    iguales.add(fila({QStringLiteral("1"), QStringLiteral("primera")}));
    iguales.add(fila({QStringLiteral("1"), QStringLiteral("segunda")}));
    clsOrdenacion().Ordenar(iguales, QStringLiteral("TX"), 1, false);
    // Both rows have "1" in the sorted position, so only the second cell tells them apart and
    // shows the exchange.
    EXPECT_EQ(columna(iguales, 2), (QStringList{QStringLiteral("segunda"), QStringLiteral("primera")}));
}

TEST(clsOrdenacion, ARowWithoutThePositionIsReportedUnderTheSift)
{
    // Takes the message boxes raised during the test, so that they can be read afterwards and
    // nobody has to answer them.
    platform::ScopedMessageBox caja;
    Collection filas;
    filas.add(fila({QStringLiteral("1")}));
    filas.add(fila({QStringLiteral("2")}));
    // The rows have one cell and position 3 is asked for. The failure does not come out of Ordenar
    // as an exception; it ends in a message box whose title names the inner step where it
    // happened.
    clsOrdenacion().Ordenar(filas, QStringLiteral("TX"), 3, false);
    // Stops the test here when no box was shown, because first() must not be called on an empty
    // list.
    ASSERT_FALSE(caja->shown().isEmpty());
    EXPECT_EQ(caja->shown().first().title, QStringLiteral("Método de ordenación del montículo:Criba"));
}

TEST(clsCampoConsulta, LoadsItsRowInTheLanguage)
{
    // Builds one row of the field table, keyed by column name. Only the alignment and the length
    // vary; the other values are deliberately untidy (" nif " with blanks, "im" and "s" in lower
    // case) to show that loading trims the name, puts it in capitals and ignores case in the type
    // and the visible mark.
    auto filaCampos = [](const char *p_Alineacion, const char *p_Longitud) {
        Collection resultado;
        const QList<QPair<const char *, QString>> valores = {
            {"CAMPO", QStringLiteral(" nif ")}, {"TIPO", QStringLiteral("im")},     {"LONGITUD", QString::fromLatin1(p_Longitud)},
            {"ALINEACION", QString::fromLatin1(p_Alineacion)}, {"DES_CAS", QStringLiteral("Des")}, {"DES_EUS", QStringLiteral("Des eus")},
            {"TIT_CAS", QStringLiteral("Título")}, {"TIT_EUS", QStringLiteral("Izenburua")}, {"VISIBLE", QStringLiteral("s")}};
        for (const auto &[clave, valor] : valores)
            resultado.add(valor, QString::fromLatin1(clave));
        return resultado;
    };
    // What the cases show: "C" in either case centres (2), "D" gives 1, and "I" or nothing gives
    // 0. A length is rounded, 1500.6 to 1501, and read up to the first character that is no
    // number, so "12px" gives 12 and "abc" gives 0. Only a capital "C" as language picks the
    // Castilian title; "c", "E" and an empty language give the Basque one.
    struct Caso {
        const char *alineacion;
        const char *longitud;
        const char *idioma;
        int32_t esperadaAlineacion;
        int32_t esperadaLongitud;
        const char *titulo;
    } casos[] = {
        {"c", "1500.6", "C", 2, 1501, "Título"}, {"D", "800", "E", 1, 800, "Izenburua"},
        {"I", "abc", "", 0, 0, "Izenburua"},     {"", "12px", "c", 0, 12, "Izenburua"},
    };
    for (const Caso &caso : casos) {
        clsCampoConsulta campo;
        // The language has to be set before booCargar, since the title is picked from TIT_CAS or
        // TIT_EUS while the row is loaded.
        campo.strIdioma = QString::fromLatin1(caso.idioma);
        ASSERT_TRUE(campo.booCargar(filaCampos(caso.alineacion, caso.longitud)));
        EXPECT_EQ(campo.strNombre, QStringLiteral("NIF"));
        EXPECT_TRUE(campo.booImporte());
        EXPECT_TRUE(campo.booVisible);
        EXPECT_EQ(campo.lngColAlignment(), caso.esperadaAlineacion);
        EXPECT_EQ(campo.lngLongitud, caso.esperadaLongitud);
        EXPECT_EQ(campo.strTitulo, QString::fromUtf8(caso.titulo));
    }
    platform::ScopedMessageBox caja;
    Collection incompleta = filaCampos("C", "1");
    // One absent column is enough to make the load fail. The caller gets false and the user
    // exactly one box; nothing is thrown.
    incompleta.remove(QStringLiteral("TIT_EUS"));
    clsCampoConsulta campo;
    EXPECT_FALSE(campo.booCargar(incompleta));
    ASSERT_EQ(caja->shown().size(), 1);
    EXPECT_EQ(caja->shown().first().title, QStringLiteral("Cargar Valores de Campo"));
}

// ---------------------------------------------------------------------------------------------
// F_GUARDAR and F_ELEGIR

TEST(F_GUARDAR, NameGetsTheBackupExtension)
{
    // The name is cut at its first dot, not its last, and then gets .KVO: "copia.2011.bak" becomes
    // "copia.KVO" and ".oculta", with nothing before the dot, becomes ".KVO". A folder that
    // already ends in a slash gets no second one, and an empty name gives back the folder with no
    // extension.
    struct Caso {
        const char *carpeta;
        const char *nombre;
        const char *esperado;
    } casos[] = {
        {"/datos", "Copia Seguridad 349 2011", "/datos/Copia Seguridad 349 2011.KVO"},
        {"/datos", "copia.2011.bak", "/datos/copia.KVO"},
        {"/datos", ".oculta", "/datos/.KVO"},
        {"/", "copia", "/copia.KVO"},
        {"/datos/", "", "/datos/"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(F_GUARDAR::strNombreFichero(QString::fromLatin1(caso.carpeta), QString::fromLatin1(caso.nombre)),
                  QString::fromLatin1(caso.esperado));
}

TEST_F(CopiaTest, NameWindowTakesANameOrAPathAndSpeaksBothLanguages)
{
    // Holds the captions seen in the Castilian pass for the Basque pass to be compared with. It
    // lives outside the loop for that reason, and "C" has to come before "E".
    QMap<QString, QString> castellano;
    for (const char *idioma : {"C", "E"}) {
        F_GUARDAR ventana;
        ventana.strIdioma = QString::fromLatin1(idioma);
        ventana.strPathDefecto = copias();
        ventana.strArchivoDefecto = QStringLiteral("Copia Seguridad 349 2011");
        ventana.show();
        auto *aceptar = ventana.findChild<QPushButton *>(QStringLiteral("Cmd(0)"));
        auto *cancelar = ventana.findChild<QPushButton *>(QStringLiteral("Cmd(1)"));
        auto *texto = ventana.findChild<QLineEdit *>(QStringLiteral("txtArchivo"));
        // The widgets are found by object name, so a renamed control gives a null pointer; the
        // test ends here instead of using it.
        ASSERT_TRUE(aceptar && cancelar && texto);
        retratar(ventana, QStringLiteral("F_GUARDAR_") + QString::fromLatin1(idioma));
        // No caption left in Castilian.
        if (idioma == QByteArray("E"))
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(&ventana)), QStringList());
        else
            castellano = testsupport::textosVisibles(&ventana);
        EXPECT_EQ(ventana.windowTitle(), idioma == QByteArray("E")
                                             ? QStringLiteral("Adierazi segurtasun kopia gordeko den fitxategiaren izena")
                                             : QStringLiteral("Indicar el nombre del fichero donde crear la copia de seguridad"));
        EXPECT_EQ(aceptar->text(), idioma == QByteArray("E") ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
        EXPECT_EQ(cancelar->text(), idioma == QByteArray("E") ? QStringLiteral("&Ezeztatu") : QStringLiteral("&Cancelar"));
        EXPECT_TRUE(aceptar->isEnabled());
        // The button only asks for something other than blanks. "otra/" therefore enables it
        // although no file name follows the slash; that is dealt with on the click, not while
        // typing.
        for (const char *escrito : {"   ", "otra/", ""}) {
            texto->clear();
            QTest::keyClicks(texto, QString::fromLatin1(escrito));
            EXPECT_EQ(aceptar->isEnabled(), !QByteArray(escrito).trimmed().isEmpty()) << escrito;
        }
        // A path typed in the box: a folder that does not exist is said so and nothing is chosen.
        QTest::keyClicks(texto, QStringLiteral("no hay/copia"));
        ASSERT_TRUE(aceptar->isEnabled());
        // The boxes add up over both languages, so their number is noted before the click and
        // mid(antes) later gives just those this click raised.
        const qsizetype antes = cajas().size();
        aceptar->click();
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_FALSE(ventana.booAceptar);
        // A path typed without a leading slash is taken from strPathDefecto, so "no hay/copia"
        // leads to the folder "no hay" under the backups folder, and the message gives it in full.
        const QString inexistente = copias() + QStringLiteral("/no hay");
        EXPECT_EQ(cajas().mid(antes), QStringList{ventana.windowTitle() + u'|' +
                                       (idioma == QByteArray("E") ? QStringLiteral("Ez dago karpeta hau: ")
                                                                  : QStringLiteral("No existe la carpeta ")) +
                                       inexistente});
        // The same window goes on being used after the refusal, which shows that a bad folder
        // leaves it in a state where a good name is still accepted. The typed extension .old is
        // replaced, not kept.
        texto->clear();
        QTest::keyClicks(texto, QStringLiteral("mi copia.old"));
        ASSERT_TRUE(aceptar->isEnabled());
        aceptar->click();
        EXPECT_TRUE(ventana.booAceptar);
        EXPECT_FALSE(ventana.isVisible());
        EXPECT_EQ(ventana.strArchivoEscogido(), copias() + QStringLiteral("/mi copia.KVO"));
    }
    // Cancelling must leave both results at their empty values, because a caller may look at
    // either the flag or the chosen path.
    F_GUARDAR ventana;
    ventana.strPathDefecto = copias();
    ventana.show();
    ventana.findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
    EXPECT_FALSE(ventana.booAceptar);
    EXPECT_TRUE(ventana.strArchivoEscogido().isEmpty());
}

// A folder typed with no name after it chooses nothing: the folder is opened and the name asked
// for, and the name typed next goes into it.
TEST_F(CopiaTest, AFolderTypedWithoutANameOpensItAndAsksForTheName)
{
    const QString otra = copias() + QStringLiteral("/otra");
    ASSERT_TRUE(QDir().mkpath(otra));
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_GUARDAR ventana;
        ventana.strIdioma = QString::fromLatin1(idioma);
        ventana.strPathDefecto = copias();
        ventana.show();
        auto *aceptar = ventana.findChild<QPushButton *>(QStringLiteral("Cmd(0)"));
        auto *texto = ventana.findChild<QLineEdit *>(QStringLiteral("txtArchivo"));
        ASSERT_TRUE(aceptar && texto);
        // The blank after the slash is deliberate: a name made only of blanks counts as no name,
        // so this must behave like "otra/".
        QTest::keyClicks(texto, QStringLiteral("otra/ "));
        ASSERT_TRUE(aceptar->isEnabled());
        const qsizetype antes = cajas().size();
        aceptar->click();
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_FALSE(ventana.booAceptar);
        EXPECT_TRUE(ventana.strArchivoEscogido().isEmpty());
        EXPECT_EQ(cajas().mid(antes),
                  QStringList{ventana.windowTitle() + u'|' +
                              (idioma == QByteArray("E")
                                   ? QStringLiteral("Idatzi segurtasun kopiaren fitxategiaren izena %1 karpetarako")
                                   : QStringLiteral("Escriba el nombre del fichero de la copia de seguridad para la carpeta %1"))
                                  .arg(otra)});
        // The box is emptied because the folder part now lives in the window itself. That is why
        // typing plain "copia" next gives otra/copia.KVO and not a file under strPathDefecto.
        EXPECT_EQ(texto->text(), QString());
        EXPECT_FALSE(aceptar->isEnabled());
        QTest::keyClicks(texto, QStringLiteral("copia"));
        aceptar->click();
        EXPECT_TRUE(ventana.booAceptar);
        EXPECT_EQ(ventana.strArchivoEscogido(), otra + QStringLiteral("/copia.KVO"));
    }
    // Looked at after both passes, hidden entries included: choosing a name only returns a path
    // and leaves no file behind in the folder.
    EXPECT_EQ(QDir(otra).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Only the words of the name follow the language; the numbers 349 and 2011 and their order stay
// the same.
TEST_F(CopiaTest, DefaultBackupNameIsInTheUsersLanguage)
{
    EXPECT_EQ(gestor(QStringLiteral("C"))->strNombrePorDefecto(), QStringLiteral("Copia Seguridad 349 2011"));
    EXPECT_EQ(gestor(QStringLiteral("E"))->strNombrePorDefecto(), QStringLiteral("Segurtasun Kopia 349 2011"));
}

TEST_F(CopiaTest, ChoiceWindowListsBackupsWithoutCaseAndAcceptsAfterAClick)
{
    // Two backups whose extensions differ in case and one file of another kind: the first filter
    // has to show two of them, the filter for all files three.
    for (const char *nombre : {"b.KVO", "a.kvo", "otro.txt"})
        ASSERT_TRUE(testsupport::writeFile(copias() + u'/' + QString::fromLatin1(nombre), "x"));
    F_ELEGIR ventana;
    ventana.strPathDefecto = copias();
    ventana.strIdioma = QStringLiteral("E");
    // Has to come before show() for the filter to be on offer when the window opens. The double
    // blank in the Basque text is kept as given, as the check of the first entry below shows.
    ventana.AddExtension(QStringLiteral("*.KVO"), QStringLiteral("Copia de seguridad"), QStringLiteral("Segurtasun  kopia"));
    ventana.show();
    auto *tipos = ventana.findChild<QComboBox *>(QStringLiteral("cboExtension"));
    auto *archivos = ventana.findChild<QListWidget *>(QStringLiteral("Archivo"));
    auto *aceptar = ventana.findChild<QPushButton *>(QStringLiteral("Cmd(0)"));
    ASSERT_TRUE(tipos && archivos && aceptar);
    retratar(ventana, QStringLiteral("F_ELEGIR_E"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia"));
    // One filter was added, yet there are two: the window puts its own entry for all files at the
    // end.
    ASSERT_EQ(tipos->count(), 2);
    EXPECT_EQ(tipos->itemText(0), QStringLiteral("Segurtasun  kopia (*.KVO)"));
    EXPECT_EQ(tipos->itemText(1), QStringLiteral("Artxibo Guztiak (*.*)"));
    QStringList vistos;
    for (int i = 0; i < archivos->count(); ++i)
        vistos << archivos->item(i)->text();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("a.kvo"), QStringLiteral("b.KVO")}));
    // Listing files chooses none of them, so there is nothing to accept until the user clicks one.
    EXPECT_FALSE(aceptar->isEnabled());
    tipos->setCurrentIndex(1);
    EXPECT_EQ(archivos->count(), 3);
    tipos->setCurrentIndex(0);
    // The rectangle is read only after the filter is back on *.KVO, when row 1 is b.KVO again. It
    // is in viewport coordinates, which is why the click below goes to the viewport and not to the
    // list widget.
    const QRect celda = archivos->visualItemRect(archivos->item(1));
    QTest::mouseClick(archivos->viewport(), Qt::LeftButton, {}, celda.center());
    ASSERT_TRUE(aceptar->isEnabled());
    aceptar->click();
    EXPECT_TRUE(ventana.booAceptar);
    EXPECT_EQ(ventana.strArchivoEscogido(), copias() + QStringLiteral("/b.KVO"));
}

TEST_F(CopiaTest, ChoiceWindowLeavesNoCaptionInCastilianInBasque)
{
    // Gives the list one file to show, so the layout is checked with content in it.
    ASSERT_TRUE(testsupport::writeFile(copias() + QStringLiteral("/a.kvo"), "x"));
    QMap<QString, QString> castellano;
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_ELEGIR ventana;
        ventana.strPathDefecto = copias();
        ventana.strIdioma = QString::fromLatin1(idioma);
        ventana.AddExtension(QStringLiteral("*.KVO"), QStringLiteral("Copia de seguridad"), QStringLiteral("Segurtasun kopia"));
        ventana.show();
        // Lets pending layout and paint events run before the window is measured and its texts are
        // read.
        QCoreApplication::processEvents();
        EXPECT_EQ(testsupport::defectosDisposicion(&ventana), QStringList());
        // The first pass only collects the captions; the second fails for each one that is still
        // the same as in Castilian without being allowed to be.
        if (*idioma == 'C')
            castellano = testsupport::textosVisibles(&ventana);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(&ventana)), QStringList());
    }
}

TEST_F(CopiaTest, ChoiceWindowSaysAVolumeIsNotReadyAndGoesBackOnCancel)
{
    F_ELEGIR ventana;
    ventana.strPathDefecto = copias();
    ventana.show();
    auto *unidades = ventana.findChild<QComboBox *>(QStringLiteral("Unidad"));
    ASSERT_TRUE(unidades);
    retratar(ventana, QStringLiteral("F_ELEGIR_C"));
    const QString antes = unidades->currentText();
    // A path that was never created stands for a drive without its medium; it is added to the box
    // both as the visible text and as the item's data.
    const QString ausente = m_dir.path() + QStringLiteral("/sin-medio");
    unidades->addItem(ausente, ausente);
    // Both answers are queued before the index changes, because the boxes open and are answered
    // inside setCurrentIndex. Retry makes the window try again and fail again, which gives the
    // second box; Cancel then ends it.
    m_box->queueAnswer(platform::MsgAnswer::Retry);
    m_box->queueAnswer(platform::MsgAnswer::Cancel);
    unidades->setCurrentIndex(unidades->count() - 1);
    EXPECT_EQ(cajas(), (QStringList{QStringLiteral("Unidad Change|") + ausente + QStringLiteral(": Unidad no preparada"),
                                    QStringLiteral("Unidad Change|") + ausente + QStringLiteral(": Unidad no preparada")}));
    EXPECT_EQ(m_box->shown().first().buttons, platform::MsgButtons::RetryCancel);
    // After Cancel the box is back on the earlier drive, so the window never stays on one it could
    // not read.
    EXPECT_EQ(unidades->currentText(), antes);
    ventana.findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
    EXPECT_FALSE(ventana.booAceptar);
    EXPECT_TRUE(ventana.strArchivoEscogido().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The content report

namespace {

// Runs the report; `p_enVentana` acts on the window once it is loaded.
bool informe(ClsLLamarInforme &p_Informe, const std::function<void(F_INFORME_CS &)> &p_enVentana)
{
    // Set before the callback runs, not after it: the callback can open message boxes or process
    // events, during which the timer may fire again, and the callback must act only once.
    bool visto = false;
    QTimer buscar;
    buscar.setInterval(5);
    // MostrarFormularioInforme does not return until the window is closed, so the test cannot
    // touch the window from the code after it. The timer fires inside the window's own event loop
    // and reaches it from there.
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        if (visto)
            return;
        // Being visible is not enough: the window is taken only once BooActivo is set, so that the
        // callback finds the list and labels filled.
        for (QWidget *ventana : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<F_INFORME_CS *>(ventana); f && f->isVisible() && f->BooActivo) {
                visto = true;
                p_enVentana(*f);
                // A callback that leaves the window open, perhaps because one of its ASSERTs
                // returned early, would keep the call below from ever returning, so the window is
                // closed for it.
                if (f->isVisible())
                    f->close();
            }
    });
    buscar.start();
    // The single shot writes to the local variable visto. Qt drops it when its context object is
    // destroyed, so it cannot fire later, in another test, and write to a variable that no longer
    // exists.
    QObject guardia;  // ends the safety timer with this call
    QTimer::singleShot(20000, &guardia, [&] { visto = true; });
    p_Informe.MostrarFormularioInforme();
    return visto;
}

// Reads a column in the order in which the rows are shown. Columns count from 0 here but from 1 in
// LtCS_ColumnClick, so celdas(lista, 1) is read after a click on column 2.
QStringList celdas(QTreeWidget *p_Lista, int p_intColumna)
{
    QStringList resultado;
    for (int i = 0; i < p_Lista->topLevelItemCount(); ++i)
        resultado << p_Lista->topLevelItem(i)->text(p_intColumna);
    return resultado;
}

}  // namespace

TEST_F(CopiaTest, ReportShowsTheCopySortsItsListAndKeepsItsWidths)
{
    const QString copia = salvar();
    // Both passes use the same settings file, so the widths saved when the first window closes are
    // those the second opens with.
    const QString ini = m_dir.path() + QStringLiteral("/QORVA_2010.INI");
    QMap<QString, QString> castellano;
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ClsLLamarInforme datos;
        datos.strBDE = bd();
        datos.strBDL = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
        datos.strConfiguracion = ini;
        datos.strRutaCs = copia;
        datos.strIdioma = QString::fromLatin1(idioma);
        ASSERT_TRUE(datos.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES")));
        ASSERT_TRUE(datos.booAgregarConsultas(QStringLiteral("RESUMEN_PRESENTADOR")));
        // The same query is refused the second time even when written in lower case: names are
        // compared without regard to case.
        EXPECT_FALSE(datos.booAgregarConsultas(QStringLiteral("resumen_presentador")));
        m_box->clear();
        // Answers the question that accepting the report raises. The clear() before it makes the
        // count of boxes at the end of the pass cover this pass only.
        m_box->queueAnswer(platform::MsgAnswer::Yes);
        const bool euskera = idioma == QByteArray("E");
        ASSERT_TRUE(informe(datos, [&](F_INFORME_CS &v) {
            auto *lista = v.findChild<QTreeWidget *>(QStringLiteral("LtCS"));
            // A failed ASSERT leaves only this lambda, not the test; informe then closes the
            // window.
            ASSERT_TRUE(lista);
            retratar(v, QStringLiteral("F_INFORME_CS_") + QString::fromLatin1(idioma));
            EXPECT_EQ(v.windowTitle(), euskera ? QStringLiteral("Segurtasun-kopiaren txostena")
                                               : QStringLiteral("Informe de la Copia de Seguridad"));
            EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("LblDato(0)"))->text(), copia);
            // The copy's date in the window's language, whatever the system's.
            EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("LblDato(1)"))->text(),
                      QFileInfo(copia).lastModified().toString(euskera ? QStringLiteral("yyyy/MM/dd HH:mm")
                                                                       : QStringLiteral("dd/MM/yyyy HH:mm")));
            EXPECT_EQ(v.findChild<QGroupBox *>(QStringLiteral("Fra(0)"))->title(),
                      euskera ? QStringLiteral("Segurtasun kopian dauden datuak") : QStringLiteral("Datos contenidos en la Copia Seguridad"));
            // No caption left in Castilian.
            if (euskera)
                EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(&v)), QStringList());
            else
                castellano = testsupport::textosVisibles(&v);
            // The two blanks at the end are part of the expected text: the label shows the value
            // with its padding.
            EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("LblDato(2)"))->text(), QStringLiteral("00000001R  "));
            EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("Lbl(4)"))->text(),
                      euskera ? QStringLiteral("Aitortzaileen kop.: 3") : QStringLiteral("Nº Declarantes: 3"));
            EXPECT_EQ(lista->headerItem()->text(0), euskera ? QStringLiteral("IFZ") : QStringLiteral("NIF"));
            ASSERT_EQ(lista->columnCount(), 5);
            EXPECT_EQ(celdas(lista, 3), (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4")}));
            // Name: ascending, descending, ascending.
            const QStringList nombres = {QStringLiteral("EMPRESA 0 S.L."), QStringLiteral("EMPRESA 1 S.L."),
                                         QStringLiteral("EMPRESA 2 S.L.")};
            // std::reverse works in place, so it is given a copy and the ascending list stays
            // available for the other steps.
            QStringList alReves = nombres;
            std::reverse(alReves.begin(), alReves.end());
            // The first click on a column sorts it ascending and each further click on the same
            // column turns the order round, which needs three clicks to see.
            for (const QStringList &esperado : {nombres, alReves, nombres}) {
                v.LtCS_ColumnClick(2);
                EXPECT_EQ(celdas(lista, 1), esperado);
            }
            // A click on the header sorts too; another column starts ascending.
            v.LtCS_ColumnClick(2);
            // The list is in descending name order at this point. The click falls 5 pixels inside
            // the first header section and sorts by that column ascending; the tax numbers rise
            // together with the names, so the names coming back in order shows that the click
            // sorted the list.
            QTest::mouseClick(lista->header()->viewport(), Qt::LeftButton, {},
                              QPoint(lista->header()->sectionViewportPosition(0) + 5, 5));
            EXPECT_EQ(celdas(lista, 1), nombres);
            // Wider, and still within the list: the next pass opens with it and is checked too.
            lista->header()->resizeSection(0, 100);
            v.findChild<QPushButton *>(QStringLiteral("Cmd(0)"))->click();
        }));
        EXPECT_TRUE(datos.booAceptar);
        // Exactly one box: loading a good copy says nothing, and the only one is the question
        // asked on accepting.
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown().first().buttons, platform::MsgButtons::YesNo);
        EXPECT_TRUE(m_box->shown().first().text.startsWith(euskera ? QStringLiteral("Segurtasun kopia berreskuratzen")
                                                                   : QStringLiteral("Al restaurar la copia")));
        // The width is not stored in pixels: the 100 pixels set above are saved as 1500, 15 units
        // to the pixel. It is read once the report has returned, when the window has already
        // written it.
        EXPECT_EQ(KVG_FINI::strLeerINI(ini, QStringLiteral("LtCS - Columna1"), QStringLiteral("Ancho"), {}), QStringLiteral("1500"));
    }
}

// A copy whose summary never ends (one of an older design, whose views are its own): the
// report gives up on it within its time limit, shows the failure and still answers.
TEST_F(CopiaTest, ReportOfACopyWhoseSummaryNeverEndsGivesUpInBoundedTime)
{
    // The copy is made while the summary view is still the normal one. Only then is the view in
    // the database replaced, so it is the report's reading that never ends and not the backup.
    const QString copia = salvar();
    {
        platform::EngineError error;
        auto base = platform::Database::open(bd(), true, false, error);
        ASSERT_TRUE(base) << error.description.toStdString();
        // The recursive query has no condition that stops it: each row yields the next one, n + 1,
        // without limit.
        base->executeScript(QStringLiteral("DROP VIEW RESUMEN_DECLARANTES; CREATE VIEW RESUMEN_DECLARANTES AS WITH "
                                           "RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r;"));
    }
    ClsLLamarInforme datos;
    datos.strBDE = bd();
    datos.strBDL = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    datos.strConfiguracion = m_dir.path() + QStringLiteral("/QORVA_2010.INI");
    datos.strRutaCs = copia;
    ASSERT_TRUE(datos.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES")));
    m_box->clear();
    QElapsedTimer reloj;
    reloj.start();
    // The callback runs only when the window counts as loaded, so reaching the Cancel button
    // already shows that the endless query did not hold the window up for good.
    ASSERT_TRUE(informe(datos, [&](F_INFORME_CS &v) { v.findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click(); }));
    // The bound of 15 seconds is below the 20 of the guard in informe and covers the whole call,
    // opening and closing included.
    EXPECT_LT(reloj.elapsed(), 15000);
    EXPECT_FALSE(datos.booAceptar);
    // The one box is the failed load; cancelling does not add a question of its own.
    EXPECT_EQ(m_box->shown().size(), 1);
}

TEST_F(CopiaTest, ReportAnswersNoOrCancelAsRefusedAndShowsAmounts)
{
    // A read database and a reported one of the test's own, with an amount column.
    const QString lectura = m_dir.path() + QStringLiteral("/LECTURA.MDB");
    // The two databases have separate parts: the read one (strBDL) describes the columns, with
    // their type, width, alignment and titles, and the reported one (strBDE) holds the data behind
    // the summary view.
    const QString reportada = m_dir.path() + QStringLiteral("/REPORTADA.MDB");
    {
        platform::EngineError error;
        auto base = platform::Database::create(lectura, error);
        ASSERT_TRUE(base);
        base->executeScript(QStringLiteral(
            "CREATE TABLE COPIASEGURIDAD_CAMPOS (ORDEN LONG, CAMPO TEXT(20), TIPO TEXT(5), LONGITUD LONG, ALINEACION TEXT(1),"
            " DES_CAS TEXT(20), DES_EUS TEXT(20), TIT_CAS TEXT(20), TIT_EUS TEXT(20), VISIBLE TEXT(1));"
            "INSERT INTO COPIASEGURIDAD_CAMPOS VALUES (1, 'NIF', 'TX', 1500, 'I', '', '', 'NIF', 'IFZ', 'S');"
            "INSERT INTO COPIASEGURIDAD_CAMPOS VALUES (2, 'IMPORTE', 'IM', 1500, 'D', '', '', 'Importe', 'Zenbatekoa', 'S');"));
        auto otra = platform::Database::create(reportada, error);
        ASSERT_TRUE(otra);
        // The amounts are chosen so that order by value differs from order by text, and they are
        // inserted out of order so that the sort has something to do. The view bears the name of
        // the query the report is given below.
        otra->executeScript(QStringLiteral(
            "CREATE TABLE T (NIF TEXT(9), IMPORTE DOUBLE); INSERT INTO T VALUES ('A', 1234.5); INSERT INTO T VALUES ('B', 987.25);"
            "INSERT INTO T VALUES ('C', -5.5); CREATE VIEW RESUMEN_DECLARANTES AS SELECT NIF, IMPORTE FROM T;"));
    }
    // The number is also the button pressed: 0 accepts the report and has its question answered
    // No, 1 cancels it. Both must end with booAceptar false.
    for (int respuesta = 0; respuesta < 2; ++respuesta) {
        ClsLLamarInforme datos;
        datos.strBDE = reportada;
        datos.strBDL = lectura;
        datos.strRutaCs = m_dir.path() + QStringLiteral("/no-existe.KVO");
        datos.strIdioma = QStringLiteral("C");
        datos.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES"));
        m_box->clear();
        // A default and not a queued answer, because more than one box can appear here, the first
        // of them about the backup file that does not exist.
        m_box->setDefaultAnswer(platform::MsgAnswer::No);
        ASSERT_TRUE(informe(datos, [&](F_INFORME_CS &v) {
            auto *lista = v.findChild<QTreeWidget *>(QStringLiteral("LtCS"));
            EXPECT_FALSE(v.findChild<QLabel *>(QStringLiteral("Lbl(3)"))->isVisible());  // no presenter query
            // Before any click the rows keep the view's order. Amounts are shown with a point for
            // thousands and two decimals after a comma, so 1234.5 appears as 1.234,50.
            EXPECT_EQ(celdas(lista, 1), (QStringList{QStringLiteral("1.234,50"), QStringLiteral("987,25"), QStringLiteral("-5,50")}));
            // The column is sorted by value although its cells are formatted text: -5,50, then
            // 987,25, then 1.234,50, which is C, B, A. As plain text 1.234,50 would come before
            // 987,25 and the order would be C, A, B.
            v.LtCS_ColumnClick(2);
            EXPECT_EQ(celdas(lista, 0), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
            v.findChild<QPushButton *>(QStringLiteral("Cmd(%1)").arg(respuesta))->click();
        }));
        EXPECT_FALSE(datos.booAceptar);
        // The missing backup file is said; the answer No closes the report too.
        EXPECT_EQ(m_box->shown().first().title, QStringLiteral("Cargar Declaraciones"));
    }
}

// The report's own list prints the backup listing's heading, and a column given no width is
// left out without a word. The lines are those the printer gets, written to a file to be read
// to the character.
TEST_F(CopiaTest, ReportListPrintsTheBackupListingsHeadingAndLeavesOutColumnsWithoutAWidth)
{
    ClsLLamarInforme datos;
    datos.strBDE = bd();
    datos.strBDL = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    datos.strConfiguracion = m_dir.path() + QStringLiteral("/QORVA_2010.INI");
    datos.strRutaCs = salvar();
    datos.strIdioma = QStringLiteral("C");
    ASSERT_TRUE(datos.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES")));
    const QString ruta = m_dir.path() + QStringLiteral("/informe.txt");
    m_box->clear();
    ASSERT_TRUE(informe(datos, [&](F_INFORME_CS &v) {
        // More than two columns are needed for the test to mean anything: the widths below cover
        // two, one of them 0, so the list has both a column of width 0 and columns with no width
        // at all.
        ASSERT_GT(v.lista().control()->columnCount(), 2);
        Collection anchuras;
        for (int ancho : {12, 0})
            anchuras.add(ancho);
        // Called while the window is open, since the list belongs to it. With a path as the last
        // argument the lines go to that file.
        v.lista().Imprimir(QStringLiteral("Declarantes"), anchuras, 1, QStringLiteral("Liberation Mono"), 9, std::nullopt, ruta);
    }));
    // The columns without a width are dropped silently: a warning for them would show up here.
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    // The file is Latin-1 with CRLF line ends, so it is opened without text translation and split
    // on both characters.
    const QStringList lineas = QString::fromLatin1(fichero.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GT(lineas.size(), 9) << lineas.join(u'\n').toStdString();
    // The margin of five blanks that the lines begin with.
    const QString cinco(5, u' ');
    EXPECT_EQ(lineas[2], cinco + QStringLiteral("     Listado: Declarantes"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ {10}Fecha  : \\d\\d/\\d\\d/\\d{4}$")).match(lineas[3]).hasMatch())
        << lineas[3].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ {10}Hora   : \\d\\d:\\d\\d:\\d\\d$")).match(lineas[4]).hasMatch())
        << lineas[4].toStdString();
    // Only the first column has a width.
    const QString cabecera = cinco + QStringLiteral("NIF         ") + u' ' + cinco;
    // The rule is as long as the heading row, not the page: 12 characters for the column, one
    // blank and five more make 18 dashes, after the margin.
    EXPECT_EQ(lineas[0], cinco + QString(cabecera.size(), u'-'));
    EXPECT_EQ(lineas[7], cinco + cabecera);
}

TEST_F(CopiaTest, ListPrintsAsPlainTextWithItsHeadingAndRows)
{
    // The list is used here without the report window, on a bare tree widget, so the columns and
    // the row are the test's own.
    QTreeWidget control;
    control.setObjectName(QStringLiteral("LtCS"));
    clsListView lista;
    lista.Conectar(&control, true, false, true);
    lista.booAgregarColumna(QStringLiteral("NIF"), 1500, 0, true, 0, {});
    lista.booAgregarColumna(QStringLiteral("Nombre"), 3000, 0, true, 0, {});
    lista.booAgregarColumna(QStringLiteral("Oculta"), 1000, 0, true, 0, {});
    lista.booAgregarColumna(QStringLiteral("Importe"), 1500, 1, true, 0, {});
    lista.booAgregarFila(fila({QStringLiteral("B12345674"), QStringLiteral("LANTEGIA S.A."), QStringLiteral("x"),
                               QStringLiteral("12,50")}),
                         {}, {}, false, {}, false, -1);
    const QString pdf = m_dir.path() + QStringLiteral("/listado.pdf");
    // The printer object is shared by the whole program. Its output file is set just before
    // printing and cleared straight after, otherwise later listings would go to this PDF as well.
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    Collection anchuras;
    // Widths go with columns by position: the third is 0, so "Oculta" and its cell "x" must both
    // stay out while "Importe", after it, still gets its 10.
    for (int ancho : {10, 16, 0, 10})
        anchuras.add(ancho);
    lista.Imprimir(QStringLiteral("Declarantes"), anchuras, 1, QStringLiteral("Liberation Mono"), 9);
    helpers::SystemPrinter::instance().setOutputFile({});
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    QProcess texto;
    // Needs the pdftotext program on the machine. The final "-" sends the text to standard output,
    // and -layout keeps the cells of one row on one line, which the patterns below rely on.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started, so a machine without it fails here and not
    // in the text checks.
    ASSERT_TRUE(texto.waitForFinished(20000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    // The text's own spacing is the reader's guess: words in order on their lines.
    EXPECT_TRUE(leido.contains(QRegularExpression(QStringLiteral("Listado +: Declarantes\n")))) << leido.toStdString();
    EXPECT_TRUE(leido.contains(QRegularExpression(QStringLiteral("Fecha +: \\d\\d/\\d\\d/\\d{4}\n"))));
    EXPECT_TRUE(leido.contains(QRegularExpression(QStringLiteral("\n +NIF +Nombre +Importe *\n"))));
    // The cells must follow one another with nothing but blanks between them, so this also shows
    // that the hidden column's "x" was not printed between the name and the amount.
    EXPECT_TRUE(leido.contains(QRegularExpression(QStringLiteral("\n +B12345674 +LANTEGIA S\\.A\\. +12,50 *\n"))));
    EXPECT_TRUE(leido.contains(QStringLiteral("------")));
    EXPECT_FALSE(leido.contains(QStringLiteral("Oculta")));
}
