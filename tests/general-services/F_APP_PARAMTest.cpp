// The application parameters window, offscreen over a settings file of the test's own folder:
// texts in each language, what it reads, the checks and writes of accept, cancel, the delete
// button, the folder and settings-file buttons, and Gestionar's modal run.

#include "F_APP_PARAM.h"
#include "F_ESC_CARPETA.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "Process.h"
#include "ServicesFixture.h"
#include "clsGesMsgDll.h"
#include "clsGesParamApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// Drives the F_APP_PARAM window through its named child widgets and judges it by what the widgets
// show, what the message boxes in m_box recorded and which bytes the settings file ends up with. A
// case usually writes its settings and opens a window with abrir(), then clicks or types through
// the small helpers, and finally compares. Both paths are set up afresh for each case in SetUp(),
// and m_strIni ties the window to the file that is read back. Where the code under test blocks in
// a modal run, alAbrirse() has to be called first, because its timer does the clicking while the
// blocking call is running.
class F_APP_PARAMTest : public ServicesFixture {
protected:
    // The program file gets real contents because the window's header takes its date from that
    // file. The settings file is only named here and not created, so that a case can also start
    // with none.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_strIni = path(QStringLiteral("QORVA_2010.INI"));
        m_strExe = path(QStringLiteral("QORVA_2010"));
        write(m_strExe, "programa");
    }

    // Builds a window over m_strIni and returns it already shown. A null p_ini writes nothing and
    // leaves on disk whatever was there, while an empty literal such as "" is not null and writes
    // an empty file. Everything is assigned between construction and show(), and cases read the
    // widgets as soon as this returns, so values that must differ from these have to be set on a
    // window built by hand.
    std::unique_ptr<F_APP_PARAM> abrir(const QByteArray &p_ini, const char *p_idioma = "C", bool p_booTRUSK = true)
    {
        if (!p_ini.isNull())
            write(m_strIni, p_ini);
        auto tabla = std::make_shared<clsGesMsgDll>();
        tabla->strIdioma = QString::fromLatin1(p_idioma);
        CargarMensajesParametros(*tabla);
        auto ventana = std::make_unique<F_APP_PARAM>();
        ventana->objGesMsg = tabla;
        ventana->booHabilitarTRUSK = p_booTRUSK;
        ventana->strBaseDatosEscritura = QStringLiteral("/datos/QORVAW10.MDB");
        ventana->strBaseDatosRed = QStringLiteral("/programa/QORVAN10.MDB");
        ventana->strIni = m_strIni;
        ventana->strArchivoExe = m_strExe;
        // These three numbers come back in the header as "v1.2.3".
        ventana->lngAppMajor = 1;
        ventana->lngAppMinor = 2;
        ventana->lngAppRevision = 3;
        ventana->show();
        return ventana;
    }

    // Finds a descendant by object name and type together, so a widget of the right name but
    // another type counts as missing. The index in names such as "cmd(0)" is plain text within the
    // name. EXPECT is used because ASSERT needs a function returning void; the message carries the
    // name that was looked for.
    template <typename T>
    static T *control(QWidget &p_Ventana, const QString &p_strNombre)
    {
        T *encontrado = p_Ventana.findChild<T *>(p_strNombre);
        EXPECT_TRUE(encontrado) << p_strNombre.toStdString();
        return encontrado;
    }
    static QRadioButton *opcion(QWidget &p_Ventana, const char *p_nombre) { return control<QRadioButton>(p_Ventana, QString::fromLatin1(p_nombre)); }
    static QLineEdit *caja(QWidget &p_Ventana, const char *p_nombre) { return control<QLineEdit>(p_Ventana, QString::fromLatin1(p_nombre)); }
    // Looking for the common button base class lets one helper serve push buttons and tool buttons
    // alike. click() does nothing on a disabled button, so a case must first bring the window to a
    // state where the button is enabled.
    static void pulsar(QWidget &p_Ventana, const char *p_nombre)
    {
        control<QAbstractButton>(p_Ventana, QString::fromLatin1(p_nombre))->click();
    }
    // The page selectors are labels, which have no click(), so the page is chosen with a real left
    // mouse click on the label.
    static void elegirPagina(QWidget &p_Ventana, int p_intPagina)
    {
        QTest::mouseClick(control<QLabel>(p_Ventana, QStringLiteral("lblOpcion(%1)").arg(p_intPagina)), Qt::LeftButton);
    }
    // Gives the index of the one visible page, -1 when none is visible and 99 when more than one
    // is. With pages 0 and 2 both visible the value goes from -1 to 0 and then to 99, which equals
    // no page index, so a comparison with the expected page fails. isVisible() is also false while
    // the window itself is hidden, so this is meaningful only on a shown window.
    static int paginaVisible(QWidget &p_Ventana)
    {
        int visible = -1;
        for (int i = 0; i < 4; ++i)
            if (control<QWidget>(p_Ventana, QStringLiteral("fraOpciones(%1)").arg(i))->isVisible())
                visible = visible == -1 ? i : 99;
        return visible;
    }

    // The next modal window of type T is handed to `p_accion`, looked for every 20 ms; after 10 s
    // whatever modal window is open is closed, so that no case waits on a window.
    template <typename T>
    void alAbrirse(const std::function<void(T *)> &p_accion)
    {
        // Owned by m_guardia, so a timer still running when the case ends is destroyed with the
        // fixture and cannot tick into the next case.
        auto *reloj = new QTimer(&m_guardia);
        // 500 ticks of 20 ms make the 10 s. The count sits behind a shared pointer because values
        // captured by a lambda that is not mutable cannot be changed, while what they point to
        // can.
        auto intentos = std::make_shared<int>(500);
        QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, intentos, p_accion] {
            // A modal window of another type fails the cast and only uses up a try, so the wait
            // goes on until the right type comes to the front.
            if (auto *modal = qobject_cast<T *>(QApplication::activeModalWidget())) {
                // Stopped before the action runs: clicks inside p_accion may process events, and
                // another tick would then run the action a second time on the same window.
                reloj->stop();
                p_accion(modal);
            } else if (--*intentos <= 0) {
                reloj->stop();
                if (QWidget *otra = QApplication::activeModalWidget())
                    otra->close();
            }
        });
        // Ticks arrive only while an event loop runs, normally that of the modal window itself,
        // which is why this call must come before the one that opens the window.
        reloj->start(20);
    }

    // abrir() reads this member when it is called, so a case that wants its settings elsewhere
    // changes it beforehand.
    QString m_strIni;
    QString m_strExe;
    QObject m_guardia;
};

// Only the exact letter "E" gives Basque; the empty language and a lower-case "e" must show the
// Castilian texts. Rows without descripcion1 check the captions of the opening page and stop
// there, while the "C" and "E" rows walk through every page.
TEST_F(F_APP_PARAMTest, ShowsItsTextsInEachLanguageAndEveryPagePassesTheLayoutCheck)
{
    const struct {
        const char *idioma;
        const char *titulo;
        const char *opciones[4];
        const char *aceptar;
        const char *comprobar[3];  // the update options, which carry no access letter
        const char *descripcion1;
    } casos[] = {
        {"C", "Configuración de la aplicación",
         {"Actualizaciones automáticas", "Tipo de instalación de la aplicación", "Copia de seguridad automática",
          "Archivo de configuración"},
         "&Aceptar", {"Comprobar siempre", "Comprobar cada cierto número de días", "No comprobar nunca"},
         "Permite modificar el tipo de instalación del programa"},
        {"", "Configuración de la aplicación", {"Actualizaciones automáticas", nullptr, nullptr, nullptr}, "&Aceptar",
         {"Comprobar siempre", "Comprobar cada cierto número de días", "No comprobar nunca"}, nullptr},
        {"e", "Configuración de la aplicación", {"Actualizaciones automáticas", nullptr, nullptr, nullptr}, "&Aceptar",
         {"Comprobar siempre", "Comprobar cada cierto número de días", "No comprobar nunca"}, nullptr},
        {"E", "Aplikazioaren konfigurazioa",
         {"Egunerapen automatikoak", "Aplikazioaren instalazio-mota", "Segurtasun kopia automatikoa", "Konfiguraziorako fitxategia"},
         "&Onartu", {"Egiaztatu beti", "Noizbehinka egiaztatu", "Inoiz ez egiaztatu"},
         "Programaren instalazio-mota aldatzen uzten du"},
    };
    // Castilian captions by page, filled by the "C" row and compared in the "E" row, so "C" has to
    // stay ahead of "E" in the table.
    QMap<int, QMap<QString, QString>> castellano;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        auto ventana = abrir("[Actualizacion]\r\nAutomatica=S\r\nPeriodo=7\r\n", caso.idioma);
        EXPECT_EQ(ventana->windowTitle(), QString::fromUtf8(caso.titulo));
        for (int i = 0; i < 4; ++i)
            if (caso.opciones[i]) {
                EXPECT_EQ(control<QLabel>(*ventana, QStringLiteral("lblOpcion(%1)").arg(i))->text(), QString::fromUtf8(caso.opciones[i]));
            }
        EXPECT_EQ(control<QPushButton>(*ventana, QStringLiteral("cmd(0)"))->text(), QString::fromUtf8(caso.aceptar));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(control<QRadioButton>(*ventana, QStringLiteral("optComprobar(%1)").arg(i))->text(),
                      QString::fromUtf8(caso.comprobar[i]));
        // Page 0 is the one showing when the window opens, whatever the language.
        EXPECT_EQ(paginaVisible(*ventana), 0);
        if (!caso.descripcion1)
            continue;
        // Walked from 3 down to 0 because page 0 is already showing: starting there, the first
        // click would change nothing and prove nothing.
        for (int pagina = 3; pagina >= 0; --pagina) {
            elegirPagina(*ventana, pagina);
            EXPECT_EQ(paginaVisible(*ventana), pagina);
            // Exactly one selector is bold, the one of the current page, so the previous page's
            // label must have lost its bold too.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(control<QLabel>(*ventana, QStringLiteral("lblOpcion(%1)").arg(i))->font().bold(), i == pagina);
            // Controls are named by base name and index, with -1 for a name that carries no index,
            // such as lblDescripcion.
            const QStringList defectos = testsupport::defectosDisposicion(
                ventana.get(), {{QStringLiteral("lblOpcion"), 3}, {QStringLiteral("imgOpc"), 3}, {QStringLiteral("cmd"), 0},
                                {QStringLiteral("cmd"), 1}, {QStringLiteral("lblDescripcion"), -1}});
            EXPECT_TRUE(defectos.isEmpty()) << pagina << ": " << defectos.join(u'\n').toStdString();
            // No caption of the page left in Castilian.
            if (QLatin1String(caso.idioma) == u"C")
                castellano[pagina] = testsupport::textosVisibles(ventana.get());
            else if (QLatin1String(caso.idioma) == u"E") {
                EXPECT_EQ(testsupport::textosSinTraducir(castellano[pagina], testsupport::textosVisibles(ventana.get())), QStringList())
                    << pagina;
            }
            if (pagina == 1) {
                EXPECT_EQ(control<QLabel>(*ventana, QStringLiteral("lblDescripcion"))->text(), QString::fromUtf8(caso.descripcion1));
            }
        }
        // The pointer over an option underlines it; leaving it underlines none.
        QLabel *segunda = control<QLabel>(*ventana, QStringLiteral("lblOpcion(2)"));
        // The events are sent straight to the label because no real pointer moves offscreen.
        // sendEvent() returns after the label has handled the event, so the font can be checked on
        // the next line.
        QEvent entrar(QEvent::Enter), salir(QEvent::Leave);
        QApplication::sendEvent(segunda, &entrar);
        EXPECT_TRUE(segunda->font().underline());
        QApplication::sendEvent(segunda, &salir);
        EXPECT_FALSE(segunda->font().underline());
    }
}

TEST_F(F_APP_PARAMTest, TheHeaderNamesTheProgramItsDateAndVersion)
{
    // Taken from the file itself, since SetUp() has just written it and its date is that of the
    // run.
    const QString fecha = QFileInfo(m_strExe).lastModified().toString(QStringLiteral("dd/MM/yyyy"));
    // Writes an empty settings file, so the header is shown to depend on the members set by
    // abrir() and not on any key.
    auto ventana = abrir("");
    EXPECT_EQ(control<QLabel>(*ventana, QStringLiteral("lblAplicacion"))->text(),
              QStringLiteral("QORVA_2010\n") + fecha + QStringLiteral("     v1.2.3"));
    // A revision of 0 is left out, so 1.2.0 reads "v1.2". Without a program name, or with the name
    // of a file that does not exist, the whole label stays empty, including the version.
    const struct {
        QString exe;
        long revision;
        QString esperado;
    } casos[] = {{m_strExe, 0, QStringLiteral("QORVA_2010\n") + fecha + QStringLiteral("     v1.2")},
                 {QString(), 3, QString()},
                 {path(QStringLiteral("no-existe")), 3, QString()}};
    for (const auto &caso : casos) {
        // Built by hand because abrir() fixes the program file and the version and shows the
        // window before returning. No message table is given either, so the header must do without
        // one.
        F_APP_PARAM otra;
        otra.strIni = m_strIni;
        otra.strArchivoExe = caso.exe;
        otra.lngAppMajor = 1;
        otra.lngAppMinor = 2;
        otra.lngAppRevision = caso.revision;
        otra.show();
        EXPECT_EQ(control<QLabel>(otra, QStringLiteral("lblAplicacion"))->text(), caso.esperado);
    }
}

// Both halves in the table go to the even neighbour: a Periodo of 2.5 loads as 2 and one of 3.5 as
// 4. A Periodo that is not a number counts as absent, which selects option 0, and with
// Automatica=N the days are not shown even if present. "s" and "red" are accepted in lower case,
// but NETWORK is no known type and loads as a local installation, with its folder still shown in a
// disabled box.
TEST_F(F_APP_PARAMTest, LoadingSelectsWhatTheSettingsSay)
{
    const struct {
        QByteArray ini;  // null: no settings file
        const char *comprobar;
        const char *dias;
        bool red;
        const char *carpeta;
        bool trusk;
    } casos[] = {
        {QByteArray(), "optComprobar(2)", "", false, "", false},
        {"[Actualizacion]\r\nAutomatica=s\r\nPeriodo=7\r\n", "optComprobar(1)", "7", false, "", false},
        {"[Actualizacion]\r\nAutomatica=N\r\nPeriodo=7\r\n", "optComprobar(2)", "", false, "", false},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=abc\r\n", "optComprobar(0)", "", false, "", false},
        {"[Actualizacion]\r\nAutomatica=S\r\n", "optComprobar(0)", "", false, "", false},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=2.5\r\n", "optComprobar(1)", "2", false, "", false},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=3.5\r\n", "optComprobar(1)", "4", false, "", false},
        {"[Instalacion]\r\nTipoInstalacion=red\r\nCarpetaRed=/srv/qorva\r\n[TRUSK]\r\nActiva=s\r\n", "optComprobar(2)", "",
         true, "/srv/qorva", true},
        {"[Instalacion]\r\nTipoInstalacion=NETWORK\r\nCarpetaRed=/srv/qorva\r\n", "optComprobar(2)", "", false, "/srv/qorva",
         false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ini.toStdString());
        // abrir() writes nothing for a null text, so the file of an earlier row has to go first or
        // the row without settings would load it.
        QFile::remove(m_strIni);
        auto ventana = abrir(caso.ini);
        EXPECT_TRUE(opcion(*ventana, caso.comprobar)->isChecked());
        EXPECT_EQ(caja(*ventana, "txtIntervalo")->text(), QString::fromLatin1(caso.dias));
        // The days box can be edited only with option 1, the one that checks every given number of
        // days.
        EXPECT_EQ(caja(*ventana, "txtIntervalo")->isEnabled(), QByteArray(caso.comprobar) == "optComprobar(1)");
        // Option 0 is the local installation and option 1 the network one; the folder box and its
        // button follow the latter.
        EXPECT_TRUE(opcion(*ventana, caso.red ? "optTipoInstalacion(1)" : "optTipoInstalacion(0)")->isChecked());
        EXPECT_EQ(caja(*ventana, "txtCarpetaRed")->text(), QString::fromLatin1(caso.carpeta));
        EXPECT_EQ(caja(*ventana, "txtCarpetaRed")->isEnabled(), caso.red);
        EXPECT_EQ(control<QPushButton>(*ventana, QStringLiteral("cmdCarpetaRed"))->isEnabled(), caso.red);
        EXPECT_EQ(control<QCheckBox>(*ventana, QStringLiteral("chkTRUSK"))->isChecked(), caso.trusk);
        // The path is shown in the row without a settings file as well.
        EXPECT_EQ(control<QLabel>(*ventana, QStringLiteral("lblArchivoConfiguracion"))->text(), m_strIni);
    }
}

TEST_F(F_APP_PARAMTest, AcceptChecksBeforeWritingAndWritesEveryKey)
{
    const QString red = path(QStringLiteral("red"));
    ASSERT_TRUE(QDir().mkpath(red));
    write(red + QStringLiteral("/QORVAN10.MDB"), "n");
    // This folder has one of the two databases a network installation needs and completa has both,
    // so the first is refused and the second saved. The message expected for mitad lists both
    // paths, including that of the file it does contain.
    const QString mitad = path(QStringLiteral("mitad"));
    ASSERT_TRUE(QDir().mkpath(mitad));
    write(mitad + QStringLiteral("/QORVAN10.MDB"), "n");
    const QString completa = path(QStringLiteral("completa"));
    ASSERT_TRUE(QDir().mkpath(completa));
    write(completa + QStringLiteral("/QORVAN10.MDB"), "n");
    write(completa + QStringLiteral("/QORVAW10.MDB"), "w");

    // The notice shown after a successful save. A refusal also shows one box, so each row expects
    // exactly one and its text tells the two outcomes apart.
    const QString texto25 = QStringLiteral("Para que tengan efecto los cambios, debe reiniciar la aplicación");
    // The days are rounded before they are judged: 0.4 becomes 0 and is refused like 0 itself,
    // while 2.5 is saved as 2. The folder is checked only for a network installation, so the local
    // row keeps /antes although nothing here creates it. A folder made only of blanks counts as no
    // folder.
    const struct {
        const char *caso;
        const char *comprobar;
        QString dias;
        bool red;
        QString carpeta;
        QString mensaje;  // empty: saved
        // The page the window must jump to so that the user sees the field at fault; it is not
        // looked at in rows that save.
        int pagina;
        QStringList claves;  // what the file holds after a save
    } casos[] = {
        {"days empty", "optComprobar(1)", QString(), false, QString(), QStringLiteral("Debe introducir un número de días superior a Cero"), 0, {}},
        {"days 0", "optComprobar(1)", QStringLiteral("0"), false, QString(), QStringLiteral("Debe introducir un número de días superior a Cero"), 0, {}},
        {"days -3", "optComprobar(1)", QStringLiteral("-3"), false, QString(), QStringLiteral("Debe introducir un número de días superior a Cero"), 0, {}},
        {"days 0.4", "optComprobar(1)", QStringLiteral("0.4"), false, QString(), QStringLiteral("Debe introducir un número de días superior a Cero"), 0, {}},
        {"folder of blanks", "optComprobar(0)", QString(), true, QStringLiteral("   "),
         QStringLiteral("Debe indicar la carpeta de Red de Instalación de la aplicación"), 1, {}},
        {"missing folder", "optComprobar(0)", QString(), true, path(QStringLiteral("no-existe")),
         QStringLiteral("No se encuentra la carpeta de Red"), 1, {}},
        {"one database", "optComprobar(0)", QString(), true, mitad,
         QStringLiteral("La carpeta de Red seleccionada no contiene una instalación en Red\r\n\r\n"
                        "No se han encontrado los archivos necesarios\r\n\r\n") +
             mitad + QStringLiteral("/QORVAN10.MDB\r\n") + mitad + QStringLiteral("/QORVAW10.MDB"),
         1, {}},
        {"days 2.5", "optComprobar(1)", QStringLiteral("2.5"), false, QStringLiteral("/antes"), QString(), 0,
         {QStringLiteral("Automatica=S"), QStringLiteral("Periodo=2"), QStringLiteral("TipoInstalacion=LOCAL"),
          QStringLiteral("CarpetaRed=/antes"), QStringLiteral("Activa=N")}},
        {"always", "optComprobar(0)", QString(), false, QString(), QString(), 0,
         {QStringLiteral("Automatica=S"), QStringLiteral("Periodo="), QStringLiteral("CarpetaRed="), QStringLiteral("Activa=N")}},
        {"never, network with blanks", "optComprobar(2)", QString(), true, QStringLiteral("  ") + completa, QString(), 0,
         {QStringLiteral("Automatica=N"), QStringLiteral("Periodo="), QStringLiteral("TipoInstalacion=RED"),
          QStringLiteral("CarpetaRed=") + completa}},  // the settings file keeps no blanks around a value
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // NETWORK is a value the window does not write: a save turns it into LOCAL or RED. A
        // refusal that touched the file after all would therefore show up as changed bytes.
        const QByteArray antes = "[Instalacion]\r\nTipoInstalacion=NETWORK\r\n";
        QFile::remove(m_strIni);
        auto ventana = abrir(antes);
        // Cleared so that the count of one below covers only what accepting shows.
        m_box->clear();
        opcion(*ventana, caso.comprobar)->click();
        caja(*ventana, "txtIntervalo")->setText(caso.dias);
        // setText() does not emit editingFinished(), which normally comes with Enter or the loss
        // of focus, so it is emitted by hand for the window to treat the text as typed.
        emit caja(*ventana, "txtIntervalo")->editingFinished();
        opcion(*ventana, caso.red ? "optTipoInstalacion(1)" : "optTipoInstalacion(0)")->click();
        caja(*ventana, "txtCarpetaRed")->setText(caso.carpeta);
        // Moves to a page that no refusal belongs to, so that ending on page 0 or 1 can only be
        // the work of the accept button.
        elegirPagina(*ventana, 3);
        pulsar(*ventana, "cmd(0)");
        ASSERT_EQ(m_box->shown().size(), 1);
        // From here on caja is the recorded message box and hides the helper of the same name.
        const auto &caja = m_box->shown().constFirst();
        EXPECT_EQ(caja.title, QStringLiteral("Configuración de la aplicación"));
        if (caso.mensaje.isEmpty()) {
            EXPECT_EQ(caja.text, texto25);
            EXPECT_EQ(caja.icon, platform::MsgIcon::Exclamation);
            EXPECT_FALSE(ventana->isVisible());
            const QString escrito = QString::fromLatin1(read(m_strIni));
            // Matching up to the line end makes each value exact: "Periodo=" proves the value
            // empty, and "Periodo=2" would not match a line holding 2.5.
            for (const QString &clave : caso.claves)
                EXPECT_TRUE(escrito.contains(clave + QStringLiteral("\r\n"))) << clave.toStdString() << "\n" << escrito.toStdString();
        } else {
            EXPECT_EQ(caja.text, caso.mensaje);
            EXPECT_EQ(caja.icon, platform::MsgIcon::Information);
            EXPECT_TRUE(ventana->isVisible());
            EXPECT_EQ(paginaVisible(*ventana), caso.pagina);
            // Byte for byte the same, so the checks come before the first key is written and no
            // half-saved settings can remain.
            EXPECT_EQ(read(m_strIni), antes);
        }
    }
}

// Something is changed on three pages first, so there are real edits to lose. Neither way out may
// write them or ask about them: the file keeps its bytes and no message box appears.
TEST_F(F_APP_PARAMTest, CancelAndTheCloseBoxWriteNothing)
{
    const QByteArray antes = "[Actualizacion]\r\nAutomatica=S\r\nPeriodo=5\r\n[TRUSK]\r\nActiva=N\r\n";
    for (const bool cajaCierre : {false, true}) {
        auto ventana = abrir(antes);
        opcion(*ventana, "optComprobar(2)")->click();
        opcion(*ventana, "optTipoInstalacion(1)")->click();
        caja(*ventana, "txtCarpetaRed")->setText(path(QString()));
        control<QCheckBox>(*ventana, QStringLiteral("chkTRUSK"))->click();
        if (cajaCierre)
            ventana->close();
        else
            pulsar(*ventana, "cmd(1)");
        EXPECT_FALSE(ventana->isVisible());
        EXPECT_EQ(read(m_strIni), antes);
        EXPECT_TRUE(m_box->shown().isEmpty());
    }
}

// Passes false for booHabilitarTRUSK, which disables the selector and icon of page 2; a click
// there must leave page 0 showing. Both S and N are tried because a save that wrote a fixed value
// would still pass with one of them.
TEST_F(F_APP_PARAMTest, WithoutTheBackupPageItsSettingIsWrittenBackAsLoaded)
{
    for (const char *activa : {"S", "N"}) {
        auto ventana = abrir(QByteArray("[TRUSK]\r\nActiva=") + activa + "\r\n", "C", false);
        EXPECT_FALSE(control<QLabel>(*ventana, QStringLiteral("lblOpcion(2)"))->isEnabled());
        EXPECT_FALSE(control<QLabel>(*ventana, QStringLiteral("imgOpc(2)"))->isEnabled());
        elegirPagina(*ventana, 2);
        EXPECT_EQ(paginaVisible(*ventana), 0);
        pulsar(*ventana, "cmd(0)");
        EXPECT_TRUE(read(m_strIni).contains(QByteArray("Activa=") + activa + "\r\n"));
    }
}

// With no file configured the button says nothing, and an absent file is reported at once without
// a question. Otherwise it asks first; a Yes ends in the notice that the file is gone for a
// regular file, or that it could not be deleted for a link or a folder.
TEST_F(F_APP_PARAMTest, TheDeleteButtonRemovesOnlyTheRegularCopyFile)
{
    const QString copia = path(QStringLiteral("copias/TRUSK.DAT"));
    const QString destino = path(QStringLiteral("otro/AJENO.DAT"));
    const QString enlace = path(QStringLiteral("copias/ENLACE.DAT"));
    const QString carpeta = path(QStringLiteral("copias/CARPETA"));
    const QString texto27 = QStringLiteral("El archivo ya está eliminado");
    const QString texto28 = QStringLiteral("¿Desea eliminar el archivo de copia de seguridad automática?");
    const QString texto29 = QStringLiteral("No se pudo eliminar el archivo");
    const struct {
        const char *caso;
        QString archivo;
        QList<platform::MsgAnswer> respuestas;
        QStringList textos;
        bool queda;  // the file named stays
    } casos[] = {
        {"no key", QString(), {}, {}, false},
        {"absent", path(QStringLiteral("copias/NO.DAT")), {}, {texto27}, false},
        {"answered No", copia, {platform::MsgAnswer::No}, {texto28}, true},
        {"answered Yes", copia, {platform::MsgAnswer::Yes}, {texto28, texto27}, false},
        {"a link", enlace, {platform::MsgAnswer::Yes}, {texto28, texto29}, true},
        {"a folder", carpeta, {platform::MsgAnswer::Yes}, {texto28, texto29}, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Everything is made again for each row, because the row answered Yes removes the copy.
        write(copia, "copia");
        write(destino, "ajeno");
        // QFile::link() fails when the link's name is already taken, so the link of the previous
        // row is removed first.
        QFile::remove(enlace);
        ASSERT_TRUE(QFile::link(destino, enlace));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        // The row without a name writes a file that lacks the ArchivoTRUSK key altogether, not one
        // with an empty value.
        auto ventana = abrir(caso.archivo.isEmpty() ? QByteArray("[TRUSK]\r\nActiva=S\r\n")
                                                    : "[TRUSK]\r\nArchivoTRUSK=" + caso.archivo.toUtf8() + "\r\n");
        m_box->clear();
        // Queued in the order the questions come; rows that expect no question queue nothing.
        for (const auto respuesta : caso.respuestas)
            m_box->queueAnswer(respuesta);
        elegirPagina(*ventana, 2);
        pulsar(*ventana, "cmdTRUSK");
        EXPECT_EQ(m_box->texts(), caso.textos);
        for (const auto &caja : m_box->shown())
            EXPECT_EQ(caja.title, QStringLiteral("Configuración de la aplicación"));
        if (!caso.archivo.isEmpty()) {
            // exists() follows a link to its target, so isSymLink() is added: a link whose target
            // had disappeared would still count as staying.
            EXPECT_EQ(QFileInfo(caso.archivo).exists() || QFileInfo(caso.archivo).isSymLink(), caso.queda);
        }
        // What a link points to is never touched.
        EXPECT_EQ(read(destino), "ajeno");
        EXPECT_TRUE(ventana->isVisible());
    }
}

// The chooser starts from the text of the box or, when that is empty, from the folder of the
// settings file. In the empty case the start carries a trailing "/", which opens the folder
// itself, and the path accepted comes back without it. Cancelling leaves the box as it was.
TEST_F(F_APP_PARAMTest, TheFolderButtonStartsFromTheBoxOrTheSettingsFolder)
{
    const QString red = QDir::cleanPath(path(QStringLiteral("red")));
    ASSERT_TRUE(QDir().mkpath(red));
    const struct {
        const char *caso;
        QString caja;
        bool aceptar;
        QString inicio;
        QString resultado;
    } casos[] = {
        {"empty box, accepted", QString(), true, path(QString()) + u'/', QDir::cleanPath(path(QString()))},
        {"box, accepted", red, true, red, red},
        {"box, cancelled", red, false, red, red},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The network type is set so that the folder button is enabled when the window opens. The
        // "E" is there to be found again in the chooser, which must receive the caller's language.
        auto ventana = abrir("[Instalacion]\r\nTipoInstalacion=RED\r\n", "E");
        caja(*ventana, "txtCarpetaRed")->setText(caso.caja);
        // Filled inside the modal run and compared after it. If the chooser did not open they stay
        // empty and the comparisons fail.
        QString inicio, idioma;
        // Armed before the button is pressed, because that press does not return until the chooser
        // has closed.
        alAbrirse<F_ESC_CARPETA>([&](F_ESC_CARPETA *p_Eleccion) {
            inicio = p_Eleccion->strCarpeta;
            idioma = p_Eleccion->strIdioma;
            // Button 0 accepts and button 1 cancels, as in the parameters window itself.
            p_Eleccion->findChild<QPushButton *>(caso.aceptar ? QStringLiteral("cmd(0)") : QStringLiteral("cmd(1)"))->click();
        });
        elegirPagina(*ventana, 1);
        pulsar(*ventana, "cmdCarpetaRed");
        EXPECT_EQ(inicio, caso.inicio);
        EXPECT_EQ(idioma, QStringLiteral("E"));
        EXPECT_EQ(caja(*ventana, "txtCarpetaRed")->text(), caso.resultado);
    }
}

TEST_F(F_APP_PARAMTest, TheSettingsFileButtonOpensItWithoutAsking)
{
    QStringList abiertos;
    // Takes the place of the real desktop call, so the path is recorded and no program is
    // launched. Returning true tells the window that the file was opened.
    const auto anterior = platform::setDesktopOpenHook([&](const QString &p_strRuta) {
        abiertos << p_strRuta;
        return true;
    });
    m_strIni = path(QStringLiteral("program/QORVA_2010.INI"));  // the settings file beside the program
    auto ventana = abrir("[Opciones]\r\nIdioma=C\r\n");
    elegirPagina(*ventana, 3);
    pulsar(*ventana, "cmdArchivoConfiguracion");
    // Put back before the checks, since the hook refers to abiertos, which lives only as long as
    // this case.
    platform::setDesktopOpenHook(anterior);
    EXPECT_EQ(abiertos, QStringList{m_strIni});
    EXPECT_TRUE(m_box->shown().isEmpty());
}

using clsGesParamAppTest = F_APP_PARAMTest;

// Gestionar() returns only once its window is closed, so the action that reads and operates the
// window is armed first and its findings are checked afterwards.
TEST_F(clsGesParamAppTest, GestionarShowsTheWindowModallyInTheCallersLanguage)
{
    write(m_strIni, "[TRUSK]\r\nActiva=S\r\n");
    // Both start at the opposite of what is expected, so an action that did not run fails the
    // checks on them.
    bool visto = false, paginaCopia = true;
    QString titulo, cabecera;
    alAbrirse<F_APP_PARAM>([&](F_APP_PARAM *p_Ventana) {
        visto = true;
        titulo = p_Ventana->windowTitle();
        cabecera = p_Ventana->findChild<QLabel *>(QStringLiteral("lblAplicacion"))->text();
        paginaCopia = p_Ventana->findChild<QLabel *>(QStringLiteral("lblOpcion(2)"))->isEnabled();
        // Chooses not to check for updates and accepts, which saves and ends the modal run.
        p_Ventana->findChild<QRadioButton *>(QStringLiteral("optComprobar(2)"))->click();
        p_Ventana->findChild<QPushButton *>(QStringLiteral("cmd(0)"))->click();
    });
    // False stands for a disabled backup page, as in the fourth row of members abrir() sets, and
    // it must still be false afterwards.
    bool booTRUSK = false;
    clsGesParamApp().Gestionar(QStringLiteral("E"), m_strIni, QStringLiteral("/datos/QORVAW10.MDB"),
                               QStringLiteral("/programa/QORVAN10.MDB"), m_strExe, 4, 5, 0, booTRUSK);
    EXPECT_TRUE(visto);
    EXPECT_FALSE(booTRUSK);
    EXPECT_EQ(titulo, QStringLiteral("Aplikazioaren konfigurazioa"));
    // The call passes 4, 5 and 0, and the zero revision is dropped, giving "v4.5".
    EXPECT_TRUE(cabecera.endsWith(QStringLiteral("     v4.5"))) << cabecera.toStdString();
    EXPECT_FALSE(paginaCopia);
    // The blank at the end belongs to the Basque text and is compared too.
    EXPECT_EQ(m_box->texts(), QStringList{QStringLiteral("Aldaketek eragina izan dezaten, aplikazioa berrabiarazi behar duzu ")});
    EXPECT_TRUE(read(m_strIni).contains("Automatica=N\r\n"));
    // The backup setting survives the save although its page was disabled.
    EXPECT_TRUE(read(m_strIni).contains("Activa=S\r\n"));
}

}  // namespace
