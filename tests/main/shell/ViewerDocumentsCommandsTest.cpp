// The main window's viewer command, its documents commands and its parameters command: the
// viewer shown while the main window waits busy and disabled; an outside component handed the
// read database and run, or one box when it is not installed; the parameters window over the
// program's own settings file, in the window's language.

#include "B_Utilidades_Comun.h"
#include "F_APP_PARAM.h"
#include "F_PANTALLA_VISOR.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// These tests start the whole program, trigger the menu commands of its main window and check what
// each left behind: windows, message boxes, settings and files. A triggered command may keep the
// test waiting inside its own window, so the code that looks at that window runs from timers or
// from a handler given to alMostrarModal before the trigger. Results travel out through local
// variables captured by reference and are checked after the trigger returns. The boxes are emptied
// just before a command, so that the later counts belong to it alone.
class CommandsTest : public ShellTest {
protected:
    // The main window of the program started in the language (the user's last choice in the
    // settings file).
    Mdi &abrir(const QString &p_strIdioma = QStringLiteral("C"))
    {
        // The language has to be in the settings file before arrancar, as the start-up takes it
        // from there.
        escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"), p_strIdioma);
        alMostrarModal();
        // The ASSERT_ macros return without a value and cannot stand in a function that returns a
        // reference, so a failed start is recorded with ADD_FAILURE, along with the boxes it
        // showed.
        if (!m_programa.arrancar() || !QORVA_MAIN::frmMdi)
            ADD_FAILURE() << "the start-up did not open the main window: " << cajas().join(u'\n').toStdString();
        return *QORVA_MAIN::frmMdi;
    }
};

// Empty fixtures that give each command its own suite name while sharing abrir.
class mnuVisorTest : public CommandsTest {};
class mnuContestacionTest : public CommandsTest {};
class mnuParamsTest : public CommandsTest {};

// The list of top-level widgets holds hidden windows too, hence the check on isVisible. Gives
// nullptr when no viewer is on the screen, which the tests also use to prove that it has gone.
F_PANTALLA_VISOR *visorAbierto()
{
    for (QWidget *ventana : QApplication::topLevelWidgets())
        if (auto *visor = qobject_cast<F_PANTALLA_VISOR *>(ventana); visor && visor->isVisible())
            return visor;
    return nullptr;
}

TEST_F(mnuVisorTest, theMainWindowWaitsBusyAndDisabledWhileTheViewerShows)
{
    Mdi &ventana = abrir();
    ASSERT_TRUE(ventana.item(QStringLiteral("mnuVisor"))->isEnabled());
    // Each flag starts at the value that fails its check below, so a viewer that never shows
    // cannot pass: cerradaMdi starts true because close() is expected to give false.
    bool visto = false, ocupada = false, deshabilitada = false, cerradaMdi = true;
    QRect marcoVisor, area;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        F_PANTALLA_VISOR *visor = visorAbierto();
        // A viewer still busy is left alone and looked at again on the next tick, 20 ms later.
        if (!visor || visor->booOcupado())
            return;
        visto = true;
        // It opens inside the main window's work area, not over its title and menu.
        const QWidget *trabajo = ventana.mdiArea()->viewport();
        // Both rectangles are in screen coordinates: the viewport's corner is mapped to them, and
        // frameGeometry of a top-level window already uses them and includes its frame. The check
        // on contains therefore covers the title bar and borders of the viewer.
        area = QRect(trabajo->mapToGlobal(QPoint(0, 0)), trabajo->size());
        marcoVisor = visor->frameGeometry();
        ocupada = ventana.booOcupado();
        deshabilitada = !ventana.isEnabled();
        // Has to come before the viewer is closed, since the refusal is expected only while it
        // shows.
        cerradaMdi = ventana.close();  // refused while the viewer shows
        // Lets the waiting trigger below return.
        visor->close();
    });
    vigia.start();
    QObject guardia;  // ends the safety timer with this test
    // The watch passes over a viewer that stays busy, and the trigger would then never return.
    // After 20 seconds this closes it whatever its state. Without guardia as its context the shot
    // would outlive the test and could close the viewer of a later one.
    QTimer::singleShot(20000, &guardia, [&] {
        if (F_PANTALLA_VISOR *visor = visorAbierto())
            visor->close();
    });
    limpiarCajas();
    // Returns once the viewer has closed; the timers run meanwhile in the event loop of that wait.
    ventana.item(QStringLiteral("mnuVisor"))->trigger();
    vigia.stop();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(area.contains(marcoVisor)) << marcoVisor.x() << "," << marcoVisor.y() << " " << marcoVisor.width() << "x"
                                           << marcoVisor.height();
    EXPECT_TRUE(ocupada);
    EXPECT_TRUE(deshabilitada);
    EXPECT_FALSE(cerradaMdi);
    // The busy mark and the disabling must both be undone by the time the command returns.
    EXPECT_FALSE(ventana.booOcupado());
    EXPECT_TRUE(ventana.isEnabled());
    EXPECT_EQ(visorAbierto(), nullptr);
    EXPECT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
}

TEST_F(mnuVisorTest, aViewerThatCannotStartShowsNoWindow)
{
    Mdi &ventana = abrir();
    // Removed only after the start-up, so that the viewer command is the one to miss it.
    ASSERT_TRUE(QFile::remove(ruta(QStringLiteral("QORVAR10.MDB"))));
    bool visto = false;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // A viewer that shows against expectation is closed at once: the test then fails on visto
        // instead of waiting for ever.
        if (F_PANTALLA_VISOR *visor = visorAbierto()) {
            visto = true;
            visor->close();
        }
    });
    vigia.start();
    limpiarCajas();
    ventana.item(QStringLiteral("mnuVisor"))->trigger();
    vigia.stop();
    EXPECT_FALSE(visto);
    // The failed start must release the main window just as a normal close of the viewer does.
    EXPECT_TRUE(ventana.isEnabled());
    EXPECT_FALSE(ventana.booOcupado());
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_TRUE(box().shown().first().text.startsWith(QLatin1String("Falta (o no existe) la base de datos de lectura.")));
}

TEST_F(mnuContestacionTest, withoutTheComponentOneBoxSaysSo)
{
    Mdi &ventana = abrir(QStringLiteral("E"));
    for (const char *orden : {"mnuContestacion", "mnuEscrito"}) {
        limpiarCajas();
        ventana.item(QString::fromLatin1(orden))->trigger();
        ASSERT_EQ(box().shown().size(), 1) << orden;
        // The title is the name of the command, which proves that the box came from the one just
        // triggered.
        EXPECT_EQ(box().shown().first().title, QString::fromLatin1(orden));
        EXPECT_TRUE(box().shown().first().text.startsWith(QLatin1String("Erantsitako agirien osagaia"))) << orden;
    }
    // The command answered the trigger above although its menu entry is not visible in this state.
    EXPECT_FALSE(ventana.item(QStringLiteral("mnuEscrito"))->isVisible());
    // The test component of the next test leaves its calls in this file; none here means that
    // nothing was run.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("registro.txt"))));
}

TEST_F(mnuContestacionTest, theComponentGetsTheReadDatabaseAndRuns)
{
    // One test library stands in for both components, copied under the two file names that the
    // commands look for in the program folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(COMPONENTE_ADJUNTOS_PRUEBA), ruta(QStringLiteral("QORVA_ADJ_REQUERIMIENTO.so"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(COMPONENTE_ADJUNTOS_PRUEBA), ruta(QStringLiteral("QORVA_ADJ_CARTA.so"))));
    // The last value that the component receives: "1" when the revision number is above zero, "0"
    // otherwise.
    const QString prueba = B_Utilidades_Comun::lngVersionRevision() > 0 ? QStringLiteral("1") : QStringLiteral("0");
    struct Case {
        QString idioma, orden;
    };
    Mdi &ventana = abrir();
    limpiarCajas();
    for (const Case &c : {Case{QStringLiteral("C"), QStringLiteral("mnuContestacion")},
                          Case{QStringLiteral("E"), QStringLiteral("mnuEscrito")}}) {
        // The whole file is compared below, so the log of the first command must not be there to
        // answer for the second.
        QFile::remove(ruta(QStringLiteral("registro.txt")));
        // The language changes on the open window, without a new start, and the component must get
        // the new one.
        ventana.setStrIdioma(c.idioma);
        ventana.item(c.orden)->trigger();
        EXPECT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
        // The order of the lines matters: the database path is handed over before the run. With
        // revision 0 the first case logs strRutaBDLectura| and the path, then Ejecutar|C|349|0.
        EXPECT_EQ(QString::fromUtf8(testsupport::readFile(ruta(QStringLiteral("registro.txt")))),
                  QStringLiteral("strRutaBDLectura|") + ruta(QStringLiteral("QORVAR10.MDB")) + QStringLiteral("\nEjecutar|") +
                      c.idioma + QStringLiteral("|349|") + prueba + u'\n')
            << c.orden.toStdString();
    }
}

TEST_F(mnuParamsTest, theWindowWritesTheProgramsSettingsFile)
{
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("QORVA_2010")), "programa"));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        Mdi &ventana = abrir(idioma);
        // Set to S so that the N found at the end can only come from the parameters window.
        escribirIni(QStringLiteral("Actualizacion"), QStringLiteral("Automatica"), QStringLiteral("S"));
        QString titulo, cabecera, fichero;
        bool copia = false;
        // Runs while the window is shown, inside the trigger below. Its labels are copied out here
        // because they are read through the live window; any other modal window is left alone.
        alMostrarModal([&](QWidget *p_Modal) {
            auto *parametros = qobject_cast<F_APP_PARAM *>(p_Modal);
            if (!parametros)
                return;
            titulo = parametros->windowTitle();
            cabecera = parametros->findChild<QLabel *>(QStringLiteral("lblAplicacion"))->text();
            fichero = parametros->findChild<QLabel *>(QStringLiteral("lblArchivoConfiguracion"))->text();
            copia = parametros->findChild<QLabel *>(QStringLiteral("lblOpcion(2)"))->isEnabled();
            // The choice and the button are clicked in this order, as the button is what stores
            // the choice and ends the window.
            parametros->findChild<QRadioButton *>(QStringLiteral("optComprobar(2)"))->click();
            parametros->findChild<QPushButton *>(QStringLiteral("cmd(0)"))->click();
        });
        limpiarCajas();
        reiniciarModales();
        ASSERT_TRUE(ventana.item(QStringLiteral("mnuParams"))->isEnabled());
        ventana.item(QStringLiteral("mnuParams"))->trigger();
        // The start screens of a newly shown main window may come before or, under load, after it.
        QStringList vistas = modales();
        vistas.removeAll(QStringLiteral("F_ESCUDO"));
        vistas.removeAll(QStringLiteral("F_INFOR"));
        EXPECT_EQ(vistas, QStringList{QStringLiteral("F_APP_PARAM")}) << modales().join(u',').toStdString();
        EXPECT_EQ(titulo, idioma == u"E" ? QStringLiteral("Aplikazioaren konfigurazioa")
                                         : QStringLiteral("Configuración de la aplicación"));
        EXPECT_TRUE(cabecera.startsWith(QStringLiteral("QORVA_2010\n"))) << cabecera.toStdString();
        // With major version 3 and minor version 2 the header would have to end in five spaces and
        // v3.2.
        EXPECT_TRUE(cabecera.endsWith(QStringLiteral("     v%1.%2").arg(B_Utilidades_Comun::lngVersionMayor()).arg(B_Utilidades_Comun::lngVersionMenor())))
            << cabecera.toStdString();
        EXPECT_EQ(fichero, QORVA_MAIN::strFicheroINI());
        EXPECT_TRUE(copia);
        EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("Automatica")), QStringLiteral("N"));
        EXPECT_EQ(box().shown().size(), 1) << cajas().join(u'\n').toStdString();
        // The next turn starts the program again, in the other language, so this one has to end
        // first.
        m_programa.terminar();
    }
}

}  // namespace
