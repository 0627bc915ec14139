// The dialogs of a presentation: print options, progress, portal offer and the payment-form
// windows, on the offscreen platform with scripted boxes.
#include "B_API.h"
#include "F_IMPRESORA.h"
#include "F_TELVORA.h"
#include "F_AVISOFORMAPAGO.h"
#include "F_CAMBIARFP.h"
#include "F_CARTAPAGO.h"
#include "iGrabDatosBanco.h"
#include "KVG_FINI.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "MessageBox.h"
#include "PresentationsFixture.h"
#include "Process.h"
#include "SystemPrinter.h"
#include "UserFolders.h"
#include "clsGesPresentacion.h"
#include "frmProgreso.h"
#include "QtTranslations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks through the whole tree of children by object name and type, so a widget with the right
// name but another type counts as missing. EXPECT_NE reports the name that was not found and lets
// the test go on, with a null pointer returned.
template <class T>
T *hijo(QWidget &w, const QString &nombre)
{
    T *c = w.findChild<T *>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
}

// Common ground of the window tests: a temporary folder that stands in for the user's folders, and
// a recorder that takes the message boxes in place of a person.
class Dialogos : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Built from the path of m_dir, so it has to be declared after it; members are constructed in
    // order of declaration and destroyed in reverse.
    testsupport::UserFolders m_carpetas{m_dir.path()};
    platform::ScopedMessageBox m_box;

    // Reading also empties the recorder: a call returns the boxes shown since the previous call,
    // as "title|text". Keep the result in a variable when it is needed twice.
    QStringList cajas()
    {
        QStringList r;
        for (const auto &c : m_box->shown())
            r << c.title + u'|' + c.text;
        m_box->clear();
        return r;
    }
};

// ---- Print options ---------------------------------------------------------------------------

class PrintOptionsWindow : public Dialogos {
protected:
    // Shows the window, lets `accion` work on it; answers whether it ended accepted. The window
    // is closed by its close box when still open.
    bool mostrar(F_IMPRESORA &w, const std::function<void(F_IMPRESORA &)> &accion)
    {
        // exec() blocks until the window ends, so the work is handed over as a second function
        // that runs while the window is up. Closing a window that `accion` left open is what lets
        // exec() return.
        withModal([&] { w.exec(); }, [&](QDialog *) {
            accion(w);
            if (w.isVisible())
                w.close();
        });
        // The answer comes from the window's own flag, read after exec() has returned, and not
        // from the result of exec().
        return w.booAceptarPulsado;
    }
    // The boxes by index: 0 is the place, 1 the copies for the interested party, 2 the copies for
    // the administration and 3 the date. setText() puts the text in directly, without going
    // through key events.
    static void poner(F_IMPRESORA &w, int caja, const QString &texto) { hijo<QLineEdit>(w, QStringLiteral("Txt(%1)").arg(caja))->setText(texto); }
    static void aceptar(F_IMPRESORA &w) { hijo<QPushButton>(w, QStringLiteral("cmd(0)"))->click(); }
};

// The folder of this test holds no settings yet, so the window has to come up with its own
// defaults: one copy of each kind, today's date and an empty place.
TEST_F(PrintOptionsWindow, FirstRunShowsDefaultsAndAsksForThePlace)
{
    F_IMPRESORA w;
    const bool aceptado = mostrar(w, [&](F_IMPRESORA &v) {
        EXPECT_EQ(hijo<QLineEdit>(v, QStringLiteral("Txt(0)"))->text(), QString());
        EXPECT_EQ(hijo<QLineEdit>(v, QStringLiteral("Txt(1)"))->text(), QStringLiteral("1"));
        EXPECT_EQ(hijo<QLineEdit>(v, QStringLiteral("Txt(2)"))->text(), QStringLiteral("1"));
        EXPECT_EQ(hijo<QLineEdit>(v, QStringLiteral("Txt(3)"))->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Opciones de Impresión"));
        // With no printer installed the PDF entry stands in, so the window can still accept.
        QComboBox *impresoras = hijo<QComboBox>(v, QStringLiteral("cboImpresoras"));
        // Checked whether or not the machine running the test has printers, since the list must
        // offer something in both cases.
        EXPECT_GT(impresoras->count(), 0);
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            EXPECT_EQ(impresoras->currentText(), QStringLiteral("Fichero PDF"));
        }
        EXPECT_TRUE(hijo<QPushButton>(v, QStringLiteral("cmd(0)"))->isEnabled());
        // Accepting with the place still empty must leave the window open and put the focus on the
        // box that lacks its value.
        aceptar(v);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.focusWidget(), hijo<QLineEdit>(v, QStringLiteral("Txt(0)")));
    });
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Opciones de Impresión|Falta dato obligatorio")});
    // A refused accept stores nothing: the settings file has not even been created.
    EXPECT_FALSE(QFile::exists(QDir(m_dir.filePath(QStringLiteral("windows"))).filePath(QStringLiteral("KVO.INI"))));
}

TEST_F(PrintOptionsWindow, DatesAndCopiesAreCheckedAndTheDateIsHandedBackInFull)
{
    struct Caso {
        const char *fecha;
        const char *interesado;
        const char *administracion;
        bool aceptado;
        const char *fec;  // handed back
        const char *caja; // box shown, or ""
    };
    // 2011 is not a leap year and 2012 is, but 31 February exists in neither, so the first date is
    // refused and 29/02/2012 passes. "5/3/11" is completed to 05/03/2011. Copies of 3 and -1 are
    // refused although they add up to 2, and 0 with 0 is refused too, but 0 with 2 passes because
    // one of the counts may be zero. The letters "ab" do not stop an accept when the other count
    // is 1.
    const Caso casos[] = {
        {"31/02/2011", "1", "1", false, "", "Fecha incorrecta"},
        {"29/02/2012", "1", "1", true, "29/02/2012", ""},
        {"5/3/11", "1", "1", true, "05/03/2011", ""},
        {"05/03/2011", "3", "-1", false, "", "El número de copias no puede ser 0"},
        {"05/03/2011", "0", "0", false, "", "El número de copias no puede ser 0"},
        {"05/03/2011", "0", "2", true, "05/03/2011", ""},
        {"05/03/2011", "ab", "1", true, "05/03/2011", ""},
    };
    for (const Caso &caso : casos) {
        // A new window for each case, over the same settings folder. An accepted case leaves its
        // options remembered there, which is why all four boxes are filled again below.
        F_IMPRESORA w;
        const bool aceptado = mostrar(w, [&](F_IMPRESORA &v) {
            poner(v, 0, QStringLiteral("  arantzaga "));
            poner(v, 3, QString::fromLatin1(caso.fecha));
            poner(v, 1, QString::fromLatin1(caso.interesado));
            poner(v, 2, QString::fromLatin1(caso.administracion));
            aceptar(v);
        });
        EXPECT_EQ(aceptado, caso.aceptado) << caso.fecha << " " << caso.interesado << caso.administracion;
        const QStringList vistas = cajas();
        // The first character decides: an empty text in the table ends at once and means that no
        // box is expected.
        const QStringList esperadas =
            *caso.caja ? QStringList{QStringLiteral("Opciones de Impresión|") + QString::fromUtf8(caso.caja)} : QStringList();
        EXPECT_EQ(vistas, esperadas) << caso.fecha;
        if (caso.aceptado) {
            // The options are read after the window has closed, as a presentation would do. The
            // place typed as "  arantzaga " comes back trimmed and in capitals.
            EXPECT_EQ(w.strValorParametro(QStringLiteral("FEC")), QString::fromLatin1(caso.fec));
            EXPECT_EQ(w.strValorParametro(QStringLiteral("LOC")), QStringLiteral("ARANTZAGA"));
        }
    }
}

TEST_F(PrintOptionsWindow, AWrongDateIsSaidInBasqueToo)
{
    F_IMPRESORA w;
    // Must be set before the showing, because the language decides the wording of the message.
    w.strIdioma = QStringLiteral("E");
    EXPECT_FALSE(mostrar(w, [&](F_IMPRESORA &v) {
        poner(v, 0, QStringLiteral("arantzaga"));
        poner(v, 3, QStringLiteral("31/02/2011"));
        aceptar(v);
    }));
    const QStringList vistas = cajas();
    ASSERT_EQ(vistas.size(), 1);
    // The bar in front ties the check to the start of the message, so its text is compared whole
    // while the title is left open.
    EXPECT_TRUE(vistas.first().endsWith(QStringLiteral("|Data oker dago"))) << vistas.first().toStdString();
}

TEST_F(PrintOptionsWindow, OptionsThatCannotBeRememberedAreToldOnceNamingTheFileAndFolder)
{
    // A settings file that cannot be written (here a folder stands in its place): the options
    // still serve this presentation, and one box in the user's language says which file failed.
    const QString carpeta = m_dir.filePath(QStringLiteral("windows"));
    // A folder with the name of the settings file makes opening it for writing fail, whatever
    // rights the user running the test has.
    ASSERT_TRUE(QDir().mkpath(QDir(carpeta).filePath(QStringLiteral("KVO.INI"))));
    const std::pair<const char *, const char *> idiomas[] = {{"C", "No se han podido guardar las opciones"},
                                                             {"E", "Ezin izan dira inprimatze-aukerak gorde"}};
    // Both rounds meet the same obstacle, and the window's language alone decides the wording.
    for (const auto &[idioma, texto] : idiomas) {
        SCOPED_TRACE(idioma);
        F_IMPRESORA w;
        w.strIdioma = QString::fromLatin1(idioma);
        EXPECT_TRUE(mostrar(w, [&](F_IMPRESORA &v) {
            poner(v, 0, QStringLiteral("zubigaina"));
            aceptar(v);
        }));
        // The accept holds in spite of the failed save, and the option table has the value that
        // could not be written.
        EXPECT_EQ(w.strValorParametro(QStringLiteral("LOC")), QStringLiteral("ZUBIGAINA"));
        const QStringList vistas = cajas();
        ASSERT_EQ(vistas.size(), 1) << vistas.join(u'\n').toStdString();
        EXPECT_TRUE(vistas.first().startsWith(QStringLiteral("Leer INI|") + QString::fromUtf8(texto)))
            << vistas.first().toStdString();
        EXPECT_TRUE(vistas.first().contains(QStringLiteral("'KVO.INI'"))) << vistas.first().toStdString();
        // The folder is expected as an absolute path with the separators of the platform, between
        // quotes.
        EXPECT_TRUE(vistas.first().contains(u'\'' + QDir::toNativeSeparators(QDir(carpeta).absolutePath()) + u'\''))
            << vistas.first().toStdString();
    }
}

TEST_F(PrintOptionsWindow, ASecondShowingRemembersAndACloseIsNeverAnAccept)
{
    F_IMPRESORA w;
    // The first showing has to be accepted, as the second one checks what this accept stored.
    ASSERT_TRUE(mostrar(w, [&](F_IMPRESORA &v) {
        poner(v, 0, QStringLiteral("zubigaina"));
        poner(v, 1, QStringLiteral("2"));
        aceptar(v);
    }));
    // Typed and not accepted: forgotten; the close box ends the showing unaccepted.
    const bool segundo = mostrar(w, [&](F_IMPRESORA &v) {
        // The stored value comes back in capitals, as it was accepted and not as it was typed.
        EXPECT_EQ(hijo<QLineEdit>(v, QStringLiteral("Txt(0)"))->text(), QStringLiteral("ZUBIGAINA"));
        EXPECT_EQ(hijo<QLineEdit>(v, QStringLiteral("Txt(1)"))->text(), QStringLiteral("2"));
        poner(v, 0, QStringLiteral("otra"));
    });
    // The same object was accepted one showing earlier, so its flag must be reset when it is shown
    // again; a leftover true would pass for an accept.
    EXPECT_FALSE(segundo);
    F_IMPRESORA otra;
    // Another window object finds the value as well, so it comes from the settings and not from
    // the first window. "otra" was typed without accepting and has left no trace.
    mostrar(otra, [&](F_IMPRESORA &v) { EXPECT_EQ(hijo<QLineEdit>(v, QStringLiteral("Txt(0)"))->text(), QStringLiteral("ZUBIGAINA")); });
}

TEST_F(PrintOptionsWindow, ThePrinterOptionIsTheDeviceNameOrEmptyForThePdf)
{
    struct Caso {
        QStringList instaladas;
        const char *idioma;
        int elegida;
        const char *recordada;  // Impresora of KVO.INI before the showing
        const char *esperada;   // "IMP" and the remembered printer after Aceptar
    };
    // With no printers, index 0 is the entry for the PDF and the option is empty in both
    // languages. With two printers, index 1 gives "Planta 2". In the last row "Planta 2" is
    // remembered but index 0 is chosen, so "Oficina" must replace it both in the option and in the
    // file.
    const Caso casos[] = {
        {{}, "C", 0, "", ""},
        {{}, "E", 0, "", ""},
        // A caption an earlier version remembered still means the PDF.
        {{}, "C", 0, "Fichero PDF", ""},
        {{QStringLiteral("Oficina"), QStringLiteral("Planta 2")}, "C", 1, "", "Planta 2"},
        {{QStringLiteral("Oficina"), QStringLiteral("Planta 2")}, "E", 0, "Planta 2", "Oficina"},
    };
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    const QString kvo = QDir(m_dir.filePath(QStringLiteral("windows"))).filePath(QStringLiteral("KVO.INI"));
    for (const Caso &caso : casos) {
        // The list is supplied by a function that refers to the current case, so the outcome does
        // not depend on the printers of the machine.
        impresora.setPrinterList([&] { return caso.instaladas; });
        // Written before the window is made, so that the window finds this printer as the
        // remembered one.
        KVG_FINI::EscribirINI(kvo, QStringLiteral("OPCIONES IMPRESION"), QStringLiteral("Impresora"),
                              QString::fromUtf8(caso.recordada));
        // The printer is remembered in the same way on both roads, printing and the online file.
        for (const bool papel : {true, false}) {
            F_IMPRESORA w;
            w.strIdioma = QString::fromLatin1(caso.idioma);
            w.booImpresion = papel;
            w.setStrValorParametro(QStringLiteral("FIN"), m_dir.filePath(QStringLiteral("2011T01iB4800001.349")));
            const bool aceptado = mostrar(w, [&](F_IMPRESORA &v) {
                poner(v, 0, QStringLiteral("zubigaina"));
                hijo<QComboBox>(v, QStringLiteral("cboImpresoras"))->setCurrentIndex(caso.elegida);
                aceptar(v);
            });
            const std::string donde = caso.instaladas.join(u',').toStdString() + " " + caso.idioma + (papel ? " P" : " I");
            // The boxes are added to the failure text, since a refused accept normally explains
            // itself in one of them.
            ASSERT_TRUE(aceptado) << donde << cajas().join(u'\n').toStdString();
            EXPECT_EQ(w.strValorParametro(QStringLiteral("IMP")), QString::fromUtf8(caso.esperada)) << donde;
            EXPECT_EQ(KVG_FINI::strLeerINI(kvo, QStringLiteral("OPCIONES IMPRESION"), QStringLiteral("Impresora"),
                                           QStringLiteral("<none>")),
                      QString::fromUtf8(caso.esperada))
                << donde;
            // The accept has just overwritten the remembered printer; putting it back gives the
            // second road the same start as the first.
            KVG_FINI::EscribirINI(kvo, QStringLiteral("OPCIONES IMPRESION"), QStringLiteral("Impresora"),
                                  QString::fromUtf8(caso.recordada));
        }
    }
    // The printer object is shared and outlives this test, while the function given to it refers
    // to the local table. It has to be taken out before that table goes.
    impresora.setPrinterList({});
}

TEST_F(PrintOptionsWindow, AnExistingOnlineFileIsOnlyReplacedAfterYes)
{
    // An empty file is enough, because it is the existence of the file that brings up the
    // question.
    const QString fichero = m_dir.filePath(QStringLiteral("2011T01iB4800001.349"));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const auto &[respuesta, esperado] : {std::pair{platform::MsgAnswer::No, false}, std::pair{platform::MsgAnswer::Yes, true}}) {
        F_IMPRESORA w;
        w.booImpresion = false;
        w.setStrValorParametro(QStringLiteral("FIN"), fichero);
        // Set before the showing, since the box is answered by the script at the moment it comes
        // up.
        m_box->setDefaultAnswer(respuesta);
        const bool aceptado = mostrar(w, [&](F_IMPRESORA &v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Obtener fichero para presentar por Internet"));
            EXPECT_TRUE(hijo<QPlainTextEdit>(v, QStringLiteral("txtFichero"))->isReadOnly());
            aceptar(v);
        });
        // After No the window is still open and unaccepted, and `mostrar` closes it.
        EXPECT_EQ(aceptado, esperado);
        // One question in both rounds. Reading the boxes here also clears them for the next
        // answer.
        EXPECT_EQ(cajas().size(), 1);
        if (esperado) {
            EXPECT_EQ(w.strValorParametro(QStringLiteral("FIN")), fichero);
        }
    }
}

// A long path shows whole in the online file's box, the notice and the buttons below it, in
// both languages.
TEST_F(PrintOptionsWindow, TheOnlineFilesLongPathShowsWholeInItsBox)
{
    // Folders with spaces and long names make the path wrap over several lines. The folders need
    // not exist to be shown.
    const QString fichero = m_dir.filePath(QStringLiteral("Aitorpenak eta aurkezpenak/Zerga-aitorpenak 2011/"
                                                          "Lehen hiruhilekoa/2011T01iB4800001.349"));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        F_IMPRESORA w;
        w.strIdioma = idioma;
        w.booImpresion = false;
        w.booHabilPrevisualizacion = false;
        w.setStrValorParametro(QStringLiteral("FIN"), fichero);
        // The measures are taken while the window is visible, when its layout has been worked out.
        // The window is then closed, and whether it was accepted does not matter here.
        mostrar(w, [&](F_IMPRESORA &v) {
            auto *caja = hijo<QPlainTextEdit>(v, QStringLiteral("txtFichero"));
            EXPECT_EQ(caja->toPlainText(), fichero);
            // The tooltip repeats the path in full, so both places have to be kept in step.
            EXPECT_EQ(caja->toolTip(), fichero);
            // A scroll bar whose maximum is 0 has nowhere to go, which means that all the lines
            // fit in the box.
            EXPECT_EQ(caja->verticalScrollBar()->maximum(), 0) << "the path needs scrolling";
            // Joining the list of defects and comparing it with an empty text makes a failure
            // print every defect found.
            EXPECT_EQ(testsupport::defectosDisposicion(&v).join(u'\n'), QString()) << idioma.toStdString();
        });
    }
}

// Both roads as a presentation asks for them (no preview, no optional panels) pass the layout
// check in both languages.
TEST_F(PrintOptionsWindow, BothRoadsPassTheLayoutCheckInBothLanguages)
{
    // Four windows in all, as the road and the language both change the captions and their widths.
    for (const bool impresion : {true, false}) {
        for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            F_IMPRESORA w;
            w.strIdioma = idioma;
            w.booImpresion = impresion;
            w.booHabilPrevisualizacion = false;
            w.setStrValorParametro(QStringLiteral("FIN"), m_dir.filePath(QStringLiteral("2011T01iB4800001.349")));
            mostrar(w, [&](F_IMPRESORA &v) {
                EXPECT_EQ(testsupport::defectosDisposicion(&v).join(u'\n'), QString()) << impresion << idioma.toStdString();
            });
        }
    }
}

TEST_F(PrintOptionsWindow, OptionTableChecksAndLanguage)
{
    F_IMPRESORA w;
    // Reading an unknown key gives an empty text and a box; it does not create the key.
    EXPECT_EQ(w.strValorParametro(QStringLiteral("XYZ")), QString());
    w.setStrValorParametro(QStringLiteral("XYZ"), QStringLiteral("1"));
    // Both boxes in the order of the calls: first the one from reading, then the one from writing.
    EXPECT_EQ(cajas(), (QStringList{QStringLiteral("Get Parametros|No existe la clave: XYZ"),
                                    QStringLiteral("Let Parametro|Intentaba insertar una Clave XYZ incorrecta")}));
    // A key in small letters is found, and an option that nobody has set reads as one blank rather
    // than as an empty text.
    EXPECT_EQ(w.strValorParametro(QStringLiteral("prev")), QStringLiteral(" "));
    // A small "c" does not count as Castilian, so the captions below are expected in Basque.
    w.strIdioma = QStringLiteral("c");
    w.booHabilCompleSustit = true;
    w.booHabilImpHojasInternas = true;
    mostrar(w, [&](F_IMPRESORA &v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Inprimatzeko aukerak"));
        EXPECT_EQ(hijo<QPushButton>(v, QStringLiteral("cmd(1)"))->text(), QStringLiteral("&Utzi"));
        QCheckBox *complementaria = hijo<QCheckBox>(v, QStringLiteral("chk(3)"));
        QCheckBox *hojas = hijo<QCheckBox>(v, QStringLiteral("chk(4)"));
        // The two options exclude each other and the later tick wins: ticking chk(4) takes the
        // tick off chk(3).
        complementaria->setChecked(true);
        hojas->setChecked(true);
        EXPECT_FALSE(complementaria->isChecked());
        EXPECT_TRUE(hojas->isChecked());
    });
}

// ---- Progress --------------------------------------------------------------------------------

TEST(PresentationProgressWindow, TheBarFollowsTheStepsWithinItsTrack)
{
    // The window is deliberately not shown yet, since steps count from the moment it is loaded.
    frmProgreso w;
    w.setLngTotal(10);
    w.Incrementar(5, QStringLiteral("antes"));  // not loaded: nothing moves
    EXPECT_EQ(w.lngContador(), 0);
    w.setStrTitulo(QStringLiteral("Presentación"));
    // This text has no visible effect, as the empty strProcesoMostrado() after the showing
    // confirms.
    w.setStrProceso(QStringLiteral("sin efecto"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Presentación"));
    EXPECT_EQ(w.strProcesoMostrado(), QString());
    struct Paso {
        int32_t valor;
        const char *mensaje;
        double ancho;
        const char *visto;
    };
    // With a total of 10, a step of 5 gives 4895 * 5 / 10 = 2447.5. The -3 changes the message but
    // not the count: otherwise the next 5 would reach 7 and a width of 3426.5 instead of 4895. In
    // the third row neither the width nor the message changes, while an empty message does clear
    // the text. One step beyond the total would give 5384.5, so the width stops at 4945 and stays
    // there.
    const Paso pasos[] = {
        {5, "uno", 2447.5, "uno"},          {-3, "dos", 2447.5, "dos"}, {0, "@@##~%", 2447.5, "dos"},
        {5, "", 4895, ""},                  {1, "tres", 4945, "tres"},  {20, "cuatro", 4945, "cuatro"},
    };
    for (const Paso &p : pasos) {
        w.Incrementar(p.valor, QString::fromLatin1(p.mensaje));
        EXPECT_DOUBLE_EQ(w.dblAnchoBarra(), p.ancho) << p.valor << p.mensaje;
        EXPECT_EQ(w.strMensajeMostrado(), QString::fromLatin1(p.visto));
    }
    // A total of zero must give a bar of no width instead of a division by zero.
    w.setLngTotal(0);
    // Avanzar takes its step from this field, where Incrementar receives it as an argument.
    w.lngIncremento = 1;
    w.Avanzar(QStringLiteral("cero"));
    EXPECT_EQ(w.dblAnchoBarra(), 0.0);
    // No close box: only Descargar closes it, and it stays closed after a repaint.
    w.close();
    // The window has refused the close request and is still there.
    EXPECT_TRUE(w.isVisible());
    w.Descargar();
    w.repaint();
    EXPECT_FALSE(w.isVisible());
    // The flag keeps the progress above the other windows.
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
}

// ---- Portal ----------------------------------------------------------------------------------

class PortalDialog : public Dialogos {
protected:
    // The hook stands in for the desktop: it notes each address and answers that it was opened, so
    // no browser starts. The previous hook is kept for TearDown.
    void SetUp() override
    {
        m_ini = m_dir.filePath(QStringLiteral("QORVA_2010.INI"));
        m_anterior = platform::setDesktopOpenHook([this](const QString &p) {
            m_abiertas << p;
            return true;
        });
    }
    // The hook refers to this fixture, so it has to be gone before the fixture is destroyed.
    void TearDown() override { platform::setDesktopOpenHook(m_anterior); }
    // Writes one key of the section that the window reads; call it before `preguntar`, which makes
    // a new window.
    void clave(const char *k, const QString &v) { KVG_FINI::EscribirINI(m_ini, QStringLiteral("Telvora"), QString::fromLatin1(k), v); }
    QString mostrar() { return KVG_FINI::strLeerINI(m_ini, QStringLiteral("Telvora"), QStringLiteral("Mostrar"), QStringLiteral("<none>")); }
    // Asks; `respuesta` runs on the window once it is shown (not run when no window comes).
    bool preguntar(const QString &idioma, const std::function<void(F_TELVORA &)> &respuesta, bool *vista = nullptr)
    {
        F_TELVORA w;
        bool visto = false;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] {
            // The timer goes on firing every 10 ms; `visto` makes sure that the answer is given
            // once.
            if (w.isVisible() && !visto) {
                visto = true;
                respuesta(w);
            }
        });
        t.start(10);
        // A wait that outlives every answer is the fault under test: end it and say so.
        QTimer guardia;
        guardia.setSingleShot(true);
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the portal offer still waits after it was answered";
            // Clearing booActivo ends the window's wait, so a hanging offer costs 30 seconds and a
            // failure instead of blocking the whole run.
            w.booActivo = false;
        });
        guardia.start(30000);
        const bool r = w.booConectarTelvora(idioma, QString(), QString(), QString(), m_ini);
        // `vista` tells apart two cases that both return false: the window came and was not
        // accepted, or it did not come at all.
        if (vista)
            *vista = visto;
        return r;
    }
    // The settings file passed to the offer, which both supplies its keys and takes its answer.
    QString m_ini;
    // The addresses handed to the desktop, in order; it grows over the test until a step clears
    // it.
    QStringList m_abiertas;
    std::function<bool(const QString &)> m_anterior;
};

TEST_F(PortalDialog, TheDecisionTable)
{
    auto si = [](F_TELVORA &w) { hijo<QPushButton>(w, QStringLiteral("cmd(0)"))->click(); };
    // The box has to be ticked before the button, because the click ends the window.
    auto noMarcando = [](F_TELVORA &w) {
        hijo<QCheckBox>(w, QStringLiteral("chk"))->setChecked(true);
        hijo<QPushButton>(w, QStringLiteral("cmd(1)"))->click();
    };
    auto cerrar = [](F_TELVORA &w) { w.close(); };
    bool vista = false;
    // Missing keys: asked, with the box; yes opens the Castilian page and writes "S".
    EXPECT_TRUE(preguntar(QStringLiteral("C"), si, &vista));
    EXPECT_TRUE(vista);
    // The settings hold no address here, so the built-in page is used.
    EXPECT_EQ(m_abiertas, QStringList{F_TELVORA::kWWWCas});
    EXPECT_EQ(mostrar(), QStringLiteral("S"));
    // Closed: nothing opened, nothing written.
    clave("Mostrar", QStringLiteral(" s "));
    EXPECT_FALSE(preguntar(QStringLiteral("C"), cerrar, &vista));
    EXPECT_TRUE(vista);
    // The value keeps its small letter. An answer would have replaced it with "S" or "N", so this
    // shows that closing wrote nothing.
    EXPECT_EQ(mostrar(), QStringLiteral(" s ").trimmed());
    // Ticked and No: not opened, and never asked again.
    EXPECT_FALSE(preguntar(QStringLiteral("C"), noMarcando));
    EXPECT_EQ(mostrar(), QStringLiteral("N"));
    // `si` is passed although it will not run; had the window come, it would have been answered
    // yes and the result would be true.
    EXPECT_FALSE(preguntar(QStringLiteral("C"), si, &vista));
    EXPECT_FALSE(vista);
    // An empty value also stops the question, unlike a missing key, which at the start of this
    // test did bring up the window.
    clave("Mostrar", QString());
    EXPECT_FALSE(preguntar(QStringLiteral("C"), si, &vista));
    EXPECT_FALSE(vista);
    // Without the box any answer writes "S"; " e " gives the Basque captions and page.
    clave("Mostrar", QStringLiteral("S"));
    clave("MostrarCheck", QStringLiteral("N"));
    // The address from the first yes is still in the list.
    m_abiertas.clear();
    EXPECT_TRUE(preguntar(QStringLiteral(" e "), [](F_TELVORA &w) {
        EXPECT_FALSE(hijo<QCheckBox>(w, QStringLiteral("chk"))->isVisible());
        EXPECT_EQ(hijo<QPushButton>(w, QStringLiteral("cmd(0)"))->text(), QStringLiteral("&Bai"));
        // Ticked from code although it is hidden: a box the user cannot see must not turn the
        // stored answer into "N".
        hijo<QCheckBox>(w, QStringLiteral("chk"))->setChecked(true);
        hijo<QPushButton>(w, QStringLiteral("cmd(0)"))->click();
    }));
    EXPECT_EQ(m_abiertas, QStringList{F_TELVORA::kWWWEus});
    EXPECT_EQ(mostrar(), QStringLiteral("S"));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(PortalDialog, EscapeAnswersNoAndAWindowGoneOtherwiseEndsTheWait)
{
    // The returned function runs after this one has ended, so `marcar` is captured by value.
    auto escape = [](bool marcar) {
        return [marcar](F_TELVORA &w) {
            hijo<QCheckBox>(w, QStringLiteral("chk"))->setChecked(marcar);
            // The key goes to the child that has the focus, as it would from a keyboard, so Escape
            // has to work from there and not just on the window itself.
            QWidget *foco = w.focusWidget() ? w.focusWidget() : &w;
            QTest::keyClick(foco, Qt::Key_Escape);
        };
    };
    // Escape is No: the answer is written, nothing is opened.
    clave("Mostrar", QStringLiteral("S"));
    bool vista = false;
    EXPECT_FALSE(preguntar(QStringLiteral("C"), escape(false), &vista));
    EXPECT_TRUE(vista);
    EXPECT_EQ(mostrar(), QStringLiteral("S"));
    EXPECT_FALSE(preguntar(QStringLiteral("E"), escape(true), &vista));
    EXPECT_TRUE(vista);
    // With the box ticked Escape counts as a full No and stops later offers, just as the button
    // does.
    EXPECT_EQ(mostrar(), QStringLiteral("N"));
    // Hidden by anything but its buttons: the call returns, unanswered, and writes nothing.
    clave("Mostrar", QStringLiteral(" s "));
    EXPECT_FALSE(preguntar(QStringLiteral("C"), [](F_TELVORA &w) { w.hide(); }, &vista));
    EXPECT_TRUE(vista);
    // Reads "s" and not "S" or "N": hiding the window left the stored value alone.
    EXPECT_EQ(mostrar(), QStringLiteral("s"));
    EXPECT_TRUE(m_abiertas.isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(PortalDialog, AYesWithoutABrowserSaysSoInTheLanguage)
{
    // Replaces the hook of SetUp by one that notes the address and reports failure. TearDown still
    // restores the right one, since m_anterior holds the hook from before the test.
    platform::setDesktopOpenHook([this](const QString &p) {
        m_abiertas << p;
        return false;
    });
    // The language of the program is shared by the whole process, so it is kept here and put back
    // at the end.
    const QString idiomaAnterior = idiomaEjecucion().strCodigo();
    const std::pair<const char *, const char *> casos[] = {{"C", "No hay ningún programa para abrir la dirección"},
                                                           {"E", "helbidea irekitzeko programarik"}};
    for (const auto &[idioma, texto] : casos) {
        m_abiertas.clear();
        platform::setIdiomaEjecucion(QString::fromLatin1(idioma));
        // The result is still true: it tells that the user said yes, not that a page was opened.
        EXPECT_TRUE(preguntar(QString::fromLatin1(idioma),
                              [](F_TELVORA &w) { hijo<QPushButton>(w, QStringLiteral("cmd(0)"))->click(); }));
        EXPECT_EQ(m_abiertas.size(), 1) << idioma;
        const QStringList vistas = cajas();
        ASSERT_EQ(vistas.size(), 1) << idioma;
        EXPECT_TRUE(vistas.first().startsWith(B_API::strTituloAbrirConPrograma() + u'|')) << vistas.first().toStdString();
        EXPECT_TRUE(vistas.first().contains(QString::fromUtf8(texto))) << vistas.first().toStdString();
        // The address is part of the message, so the user can still reach the page by hand.
        EXPECT_TRUE(vistas.first().contains(m_abiertas.value(0))) << vistas.first().toStdString();
    }
    platform::setIdiomaEjecucion(idiomaAnterior);
}

TEST_F(PortalDialog, OnlyWebAddressesAreOpened)
{
    // Other schemes, an empty value, a plain path, http and an https address with no server. The
    // empty value is refused and does not fall back to the built-in page, as a missing key does.
    for (const char *direccion : {"file:///etc/passwd", "javascript:alert(1)", "", "/usr/bin/xterm",
                                  "http://portal.tremora.example/caLoginVor.asp", "https:///sin-servidor"}) {
        clave("WWWCas", QString::fromLatin1(direccion));
        m_abiertas.clear();
        // The answer is yes in all these cases. What changes is that nothing reaches the desktop
        // and one box is shown instead.
        EXPECT_TRUE(preguntar(QStringLiteral("C"), [](F_TELVORA &w) { hijo<QPushButton>(w, QStringLiteral("cmd(0)"))->click(); }));
        EXPECT_TRUE(m_abiertas.isEmpty()) << direccion;
        EXPECT_EQ(cajas().size(), 1) << direccion;
    }
    // The same server and page as the http address refused above, so it is the scheme that makes
    // the difference.
    clave("WWWCas", QStringLiteral("https://portal.tremora.example/caLoginVor.asp"));
    EXPECT_TRUE(preguntar(QStringLiteral("C"), [](F_TELVORA &w) { hijo<QPushButton>(w, QStringLiteral("cmd(0)"))->click(); }));
    EXPECT_EQ(m_abiertas, QStringList{QStringLiteral("https://portal.tremora.example/caLoginVor.asp")});
}

// ---- Payment form ----------------------------------------------------------------------------

class GrabadorPrueba : public iGrabDatosBanco {
public:
    // What the saver answers; false plays a saver that refuses the data.
    bool respuesta = true;
    // One entry per call, including the refused ones.
    QStringList recibido;
    bool boomem_bas() override
    {
        // The fields are read at the moment of the call, so the window must have filled them in
        // before. The order is nif, account, check digits, entity, branch and language, which is
        // not the order of the boxes on screen.
        recibido << QStringList{strNif, strCuenta, strDC, strEntidad, strSucursal, strIdioma}.join(u'|');
        return respuesta;
    }
};

// The two check digits of an account code.
QString digitosControl(const QString &entidad, const QString &sucursal, const QString &cuenta)
{
    // One weight for each of ten digits, so `digito` needs a text of exactly ten.
    const int pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    auto digito = [&](const QString &diez) {
        int suma = 0;
        for (int i = 0; i < 10; ++i)
            suma += diez[i].digitValue() * pesos[i];
        // The remainder runs from 0 to 10, so d runs from 1 to 11. The two values with two digits
        // are brought down to one: 11 becomes 0 and 10 becomes 1.
        const int d = 11 - suma % 11;
        return QString::number(d == 11 ? 0 : d == 10 ? 1 : d);
    };
    // The entity and branch make eight digits and get "00" in front to reach ten. For 2095 and
    // 0611 the sum is 154, the remainder 0 and the digit 0. For 1234567890 the sum is 280, the
    // remainder 5 and the digit 6. Together they give "06".
    return digito(QStringLiteral("00") + entidad + sucursal) + digito(cuenta);
}

class PaymentForm : public Dialogos {
protected:
    // The windows reach the saver through the manager, and the fixture keeps its own pointer to
    // change its answer and read what it was given.
    void SetUp() override
    {
        m_gestor.strIdioma = QStringLiteral("C");
        m_grabador = std::make_shared<GrabadorPrueba>();
        m_gestor.objGrabDatosBanco = m_grabador;
    }
    clsGesPresentacion m_gestor;
    std::shared_ptr<GrabadorPrueba> m_grabador;
    // Worked out once for the account used in these tests: "06".
    const QString m_dc = digitosControl(QStringLiteral("2095"), QStringLiteral("0611"), QStringLiteral("1234567890"));
};

TEST_F(PaymentForm, PaymentFormChangeWindowChecksAndSaves)
{
    F_CAMBIARFP w;
    w.objGesPresentacion = &m_gestor;
    w.strNif = QStringLiteral("B48000019");
    w.booDomiciliacion = true;
    // Fills in the four parts in screen order and accepts. What happens next depends on the check
    // digits and on the saver's answer.
    auto cuenta = [&](QDialog *d, const QString &dc) {
        hijo<QLineEdit>(*d, QStringLiteral("Txt(0)"))->setText(QStringLiteral("2095"));
        hijo<QLineEdit>(*d, QStringLiteral("Txt(1)"))->setText(QStringLiteral("0611"));
        hijo<QLineEdit>(*d, QStringLiteral("Txt(2)"))->setText(dc);
        hijo<QLineEdit>(*d, QStringLiteral("Txt(3)"))->setText(QStringLiteral("1234567890"));
        hijo<QPushButton>(*d, QStringLiteral("cmd(0)"))->click();
    };
    // Wrong check digits: the message, the window stays, nothing saved.
    const QString malo = m_dc == u"00" ? QStringLiteral("11") : QStringLiteral("00");
    withModal([&] { w.exec(); }, [&](QDialog *d) {
        cuenta(d, malo);
        EXPECT_TRUE(d->isVisible());
        // The close box does nothing: only the buttons end it.
        d->close();
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_FALSE(w.booAceptar);
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Tremorako Lurralde Batzarra|Datos Bancarios Incorrectos")});
    // The check comes before the saver, so wrong digits do not reach it.
    EXPECT_TRUE(m_grabador->recibido.isEmpty());
    // A saver that refuses keeps the window open.
    m_grabador->respuesta = false;
    withModal([&] { w.exec(); }, [&](QDialog *d) {
        cuenta(d, m_dc);
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_FALSE(w.booAceptar);
    m_grabador->respuesta = true;
    // The refused attempt was recorded as well and would appear in front of the one expected
    // below.
    m_grabador->recibido.clear();
    withModal([&] { w.exec(); }, [&](QDialog *d) {
        cuenta(d, m_dc);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(w.booAceptar);
    // The full entry is B48000019|1234567890|06|2095|0611|C.
    EXPECT_EQ(m_grabador->recibido, QStringList{QStringLiteral("B48000019|1234567890|") + m_dc + QStringLiteral("|2095|0611|C")});
    // A payment letter hands four empty parts; letters cannot be typed into the boxes.
    m_grabador->recibido.clear();
    withModal([&] { w.exec(); }, [&](QDialog *d) {
        QLineEdit *entidad = hijo<QLineEdit>(*d, QStringLiteral("Txt(0)"));
        // The same window object is shown again and still has the account accepted last time.
        EXPECT_EQ(entidad->text(), QStringLiteral("2095"));
        hijo<QRadioButton>(*d, QStringLiteral("Opt(1)"))->setChecked(true);
        // Choosing the payment letter empties the boxes and locks them at once, before accepting.
        EXPECT_EQ(entidad->text(), QString());
        EXPECT_FALSE(entidad->isEnabled());
        hijo<QRadioButton>(*d, QStringLiteral("Opt(0)"))->setChecked(true);
        // Sent as key strokes so that the box can filter them; of "a1 b" the digit alone remains.
        QTest::keyClicks(entidad, QStringLiteral("a1 b"));
        EXPECT_EQ(entidad->text(), QStringLiteral("1"));
        // Going back to the letter must drop the digit just typed, or it would reach the saver.
        hijo<QRadioButton>(*d, QStringLiteral("Opt(1)"))->setChecked(true);
        hijo<QPushButton>(*d, QStringLiteral("cmd(0)"))->click();
    });
    EXPECT_TRUE(w.booAceptar);
    EXPECT_FALSE(w.booDomiciliacion);
    // Five bars in a row around four empty parts. The accept went through, so empty bank data are
    // allowed for a payment letter.
    EXPECT_EQ(m_grabador->recibido, QStringList{QStringLiteral("B48000019|||||C")});
}

TEST_F(PaymentForm, PaymentFormNoticeShowsTheFormAndTakesASavedChange)
{
    F_AVISOFORMAPAGO w;
    w.objGesPresentacion = &m_gestor;
    w.booDomiciliacion = true;
    // The blanks around the entity must not show in the label checked below.
    w.strEntidad = QStringLiteral(" 2095 ");
    w.strSucursal = QStringLiteral("0611");
    w.strDC = m_dc;
    w.strCuenta = QStringLiteral("1234567890");
    withModal([&] { w.exec(); }, [&](QDialog *d) {
        EXPECT_EQ(hijo<QLabel>(*d, QStringLiteral("Lbl(1)"))->text(), QStringLiteral("Domiciliación"));
        EXPECT_EQ(hijo<QLabel>(*d, QStringLiteral("Lbl(2)"))->text(), QStringLiteral("2095-0611-") + m_dc + QStringLiteral("-1234567890"));
        // Lbl(3) belongs to the payment letter: hidden for a direct debit, visible after the
        // change.
        EXPECT_FALSE(hijo<QLabel>(*d, QStringLiteral("Lbl(3)"))->isVisible());
        // The change window, switched to a payment letter and accepted.
        withModal([&] { hijo<QPushButton>(*d, QStringLiteral("Cmd(1)"))->click(); }, [&](QDialog *cambio) {
            // Runs on the inner window, opened from the notice by a click that does not return
            // until the change ends. `d` is still the notice and `cambio` the change.
            hijo<QRadioButton>(*cambio, QStringLiteral("Opt(1)"))->setChecked(true);
            hijo<QPushButton>(*cambio, QStringLiteral("cmd(0)"))->click();
        });
        EXPECT_TRUE(d->isVisible());
        // The labels are refreshed as soon as the change window closes, with the notice still
        // open.
        EXPECT_EQ(hijo<QLabel>(*d, QStringLiteral("Lbl(1)"))->text(), QStringLiteral("Carta de Pago"));
        EXPECT_TRUE(hijo<QLabel>(*d, QStringLiteral("Lbl(3)"))->isVisible());
        hijo<QPushButton>(*d, QStringLiteral("Cmd(2)"))->click();
    });
    // Cmd(2) leaves the notice without accepting, but the change was already saved. Both facts
    // reach the caller separately, as booAceptar false and booModificado true.
    EXPECT_FALSE(w.booAceptar);
    EXPECT_TRUE(w.booModificado);
    EXPECT_FALSE(w.booDomiciliacion);
    // Joined together, the four parts can be empty only if each of them is.
    EXPECT_EQ(w.strEntidad + w.strSucursal + w.strDC + w.strCuenta, QString());
    // Set between two showings of the same object, so the window has to apply it every time it is
    // shown.
    w.booNoCambiarFP = true;
    withModal([&] { w.exec(); }, [&](QDialog *d) {
        EXPECT_FALSE(hijo<QPushButton>(*d, QStringLiteral("Cmd(1)"))->isEnabled());
        hijo<QPushButton>(*d, QStringLiteral("Cmd(0)"))->click();
    });
    EXPECT_TRUE(w.booAceptar);
}

// The windows the manager makes for itself know it: its language, its saver, the caller's window.
TEST_F(PaymentForm, TheManagersOwnWindowsSpeakItsLanguageAndSaveThroughItsSaver)
{
    m_gestor.strIdioma = QStringLiteral("E");
    // A visible window to begin with, as the test follows it being hidden and shown again.
    QWidget llamador;
    llamador.show();
    bool oculto = false;
    withModal([&] { m_gestor.MostrarFormularioAvisoCartaPago(&llamador); }, [&](QDialog *d) {
        // Noted while the notice is up, because by the time the call returns the caller's window
        // is back.
        oculto = !llamador.isVisible();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Ordainketa Mota"));
        hijo<QPushButton>(*d, QStringLiteral("Cmd(0)"))->click();
    });
    EXPECT_TRUE(oculto);
    EXPECT_TRUE(llamador.isVisible());
    // Called without a caller's window, which is optional here.
    withModal([&] { m_gestor.MostrarFormularioCambiarFP(); }, [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Ordainketa Mota"));
        hijo<QRadioButton>(*d, QStringLiteral("Opt(0)"))->setChecked(true);
        hijo<QLineEdit>(*d, QStringLiteral("Txt(0)"))->setText(QStringLiteral("2095"));
        hijo<QLineEdit>(*d, QStringLiteral("Txt(1)"))->setText(QStringLiteral("0611"));
        hijo<QLineEdit>(*d, QStringLiteral("Txt(2)"))->setText(m_dc);
        hijo<QLineEdit>(*d, QStringLiteral("Txt(3)"))->setText(QStringLiteral("1234567890"));
        hijo<QPushButton>(*d, QStringLiteral("cmd(0)"))->click();
        EXPECT_FALSE(d->isVisible());
    });
    // The first part is empty because this test gives the manager no nif; the language is the
    // manager's own.
    EXPECT_EQ(m_grabador->recibido, QStringList{QStringLiteral("|1234567890|") + m_dc + QStringLiteral("|2095|0611|E")});
}

TEST_F(PaymentForm, PaymentLetterWarningListsItsRows)
{
    // No rows, one row and several: the three layouts the window has to deal with.
    for (int filas : {0, 1, 3}) {
        F_CARTAPAGO w;
        // An empty language gives the Basque captions, which is why "&SI" is expected with three
        // rows alone.
        w.strIdioma = filas == 3 ? QStringLiteral("C") : QString();
        w.booSiUnica = filas == 1;
        for (int i = 1; i <= filas; ++i) {
            Collection fila;
            fila.add(QStringLiteral("Modelo 349 - %1").arg(i));
            fila.add(QStringLiteral("B4800001%1").arg(i));
            w.colMensajes.add(fila);
        }
        int alto = 0;
        withModal([&] { w.exec(); }, [&](QDialog *d) {
            alto = d->height();
            // With a single row there is nothing to choose between, so the third button is hidden.
            EXPECT_EQ(hijo<QPushButton>(*d, QStringLiteral("Cmd(2)"))->isVisible(), filas != 1);
            EXPECT_EQ(hijo<QPushButton>(*d, QStringLiteral("Cmd(0)"))->text(), filas == 3 ? QStringLiteral("&SI") : QStringLiteral("&Bai"));
            hijo<QPushButton>(*d, QStringLiteral("Cmd(1)"))->click();
        });
        // The window reports the index of the button pressed, here Cmd(1).
        EXPECT_EQ(w.intBoton(), 1);
        // The height of a row is that of its label plus a gap; 50 / 15 is a whole-number division
        // and gives 3.
        const int h = w.descripciones().front()->height() + 50 / 15;
        // The base height, 2625 / 15 = 175, already counts one row. Three rows give 175 + 2h, and
        // none gives 175 - h.
        EXPECT_EQ(alto, 2625 / 15 + h * (filas - 1)) << filas;
        if (filas == 0) {
            // With no rows the first label stays in place with its initial text.
            EXPECT_EQ(w.descripciones().front()->text(), QStringLiteral("Modelo_"));
            continue;
        }
        // An ASSERT, because back() below needs at least one element.
        ASSERT_EQ(int(w.identificativos().size()), filas);
        EXPECT_EQ(w.identificativos().back()->text(), QStringLiteral("B4800001%1").arg(filas));
        // Starts at 1 to compare each row with the one above it; rows must go down the window
        // without sharing a line.
        for (int i = 1; i < filas; ++i)
            EXPECT_GT(w.descripciones()[size_t(i)]->y(), w.descripciones()[size_t(i - 1)]->y());
    }
}

}  // namespace

namespace {

// Every dialog of a presentation, in both languages, passes the shared layout check.
TEST_F(PaymentForm, TheDialogsPassTheLayoutCheckInBothLanguages)
{
    // And none leaves a caption in Castilian.
    QMap<QString, QMap<QString, QString>> castellano;
    // The Castilian round stores the texts of each window under its name and the Basque round
    // compares against them. "C" therefore has to come first, and a window must use the same name
    // in both rounds.
    auto comprobar = [&castellano](QWidget *w, const char *nombre, const QString &idioma) {
        EXPECT_EQ(testsupport::defectosDisposicion(w).join(u'\n'), QString()) << nombre << " " << idioma.toStdString();
        if (idioma == u"C")
            castellano[QString::fromLatin1(nombre)] = testsupport::textosVisibles(w);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano.value(QString::fromLatin1(nombre)), testsupport::textosVisibles(w),
                                                     {QStringLiteral("Tremorako Lurralde Batzarra"), QStringLiteral("Telvora")}),
                      QStringList())
                << nombre;
        // With QORVA_GRAB_DIR set, a picture of each window is also saved there, for instance
        // F_CAMBIARFP_E.png. The folder must exist already, as saving an image does not create it.
        if (qEnvironmentVariableIsSet("QORVA_GRAB_DIR"))
            w->grab().save(qEnvironmentVariable("QORVA_GRAB_DIR") + u'/' + QString::fromLatin1(nombre) + u'_' + idioma + ".png");
    };
    // Kept to be put back at the end, since the language set in the loop belongs to the whole
    // process.
    const QString idiomaAnterior = idiomaEjecucion().strCodigo();
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        m_gestor.strIdioma = idioma;
        platform::setIdiomaEjecucion(idioma);  // as the program sets it
        for (bool impresion : {true, false}) {
            F_IMPRESORA opciones;
            opciones.strIdioma = idioma;
            opciones.booImpresion = impresion;
            opciones.booHabilPrevisualizacion = false;
            opciones.setStrValorParametro(QStringLiteral("FIN"), QStringLiteral("/tmp/Telvora/2011T01cE000001.349"));
            // The two roads have different captions, so each goes under its own name in the
            // comparison.
            withModal([&] { opciones.exec(); }, [&](QDialog *d) { comprobar(d, impresion ? "F_IMPRESORA_P" : "F_IMPRESORA_I", idioma); });
        }
        frmProgreso progreso;
        // These texts come from the caller and not from the window, so they are given here in the
        // language of the round.
        progreso.setStrTitulo(idioma == u"C" ? QStringLiteral("Presentación") : QStringLiteral("Aurkezpena"));
        progreso.setStrCancelar(idioma == u"C" ? QStringLiteral("Cancelar") : QStringLiteral("Utzi"));
        progreso.show();
        progreso.setLngTotal(4);
        progreso.lngIncremento = 1;
        progreso.Avanzar(QStringLiteral("LIEFERANT GMBH"));
        comprobar(&progreso, "frmProgreso", idioma);
        // The window ignores a close request, so this is the way to take it down before the next
        // one.
        progreso.Descargar();
        F_TELVORA portal;
        // Queued before the call below, which blocks; it runs once that call starts to process
        // events. Closing the window there is what lets the call return.
        QTimer::singleShot(0, [&] {
            comprobar(&portal, "F_TELVORA", idioma);
            portal.close();
        });
        KVG_FINI::EscribirINI(m_dir.filePath(QStringLiteral("t.ini")), QStringLiteral("Telvora"), QStringLiteral("WWWCas"),
                              QStringLiteral("https://www.tremora.example/telvora/caLoginVor.asp"));
        portal.booConectarTelvora(idioma, QString(), QString(), QString(), m_dir.filePath(QStringLiteral("t.ini")));
        F_CAMBIARFP cambio;
        // The window takes its language from the manager, set at the start of the round.
        cambio.objGesPresentacion = &m_gestor;
        withModal([&] { cambio.exec(); }, [&](QDialog *d) { comprobar(d, "F_CAMBIARFP", idioma); });
        F_AVISOFORMAPAGO aviso;
        aviso.objGesPresentacion = &m_gestor;
        withModal([&] { aviso.exec(); }, [&](QDialog *d) { comprobar(d, "F_AVISOFORMAPAGO", idioma); });
        F_CARTAPAGO carta;
        carta.strIdioma = idioma;
        Collection fila;
        // The row is data supplied by the caller, so it has to be translated here or it would
        // count as a text left in Castilian.
        fila.add(idioma == u"C" ? QStringLiteral("Modelo 349 - 2011 1T") : QStringLiteral("349 Eredua - 2011 1T"));
        fila.add(QStringLiteral("B48000019"));
        carta.colMensajes.add(fila);
        withModal([&] { carta.exec(); }, [&](QDialog *d) { comprobar(d, "F_CARTAPAGO", idioma); });
    }
    platform::setIdiomaEjecucion(idiomaAnterior);
}

}  // namespace
