// The main window's parameters command: the parameters window over the program's own settings
// file, in the window's language, with the program's name and version in its header.

#include "B_Utilidades_Comun.h"
#include "F_APP_PARAM.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Opens the parameters window from a main window built by hand, without the program's full
// start-up, once in each language. The fixture loads the shared managers, creates the window and
// registers it as the global one; the test then triggers the command, reads and operates the modal
// window from a handler, and checks the settings file afterwards. Window and managers are global
// state, so each turn must release them before the next begins.
class mnuParamsTest : public ShellTest {
protected:
    Mdi &abrir(const QString &p_strIdioma)
    {
        // The managers come first, since the main window is created and shown on top of them.
        cargarGestores();
        auto *ventana = new Mdi();
        // The global pointer and the language are set before Show, so that whatever runs during
        // the showing already finds them.
        QORVA_MAIN::frmMdi = ventana;
        ventana->setStrIdioma(p_strIdioma);
        // Armed before Show, in case showing the window brings up a modal one that would hold the
        // test.
        alMostrarModal();
        ventana->Show();
        return *ventana;
    }
};

TEST_F(mnuParamsTest, theWindowWritesTheProgramsSettingsFile)
{
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("QORVA_2010")), "programa"));
    for (const QString idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        Mdi &ventana = abrir(idioma);
        // The opposite of the value expected at the end, so an untouched file fails the test.
        escribirIni(QStringLiteral("Actualizacion"), QStringLiteral("Automatica"), QStringLiteral("S"));
        QString titulo, cabecera, fichero;
        bool copia = false;
        // Called during the trigger below, while the window exists; the captured variables carry
        // its texts to the checks. A modal window of another type is ignored here, but the list of
        // modals checked later would still show it.
        alMostrarModal([&](QWidget *p_Modal) {
            auto *parametros = qobject_cast<F_APP_PARAM *>(p_Modal);
            if (!parametros)
                return;
            titulo = parametros->windowTitle();
            cabecera = parametros->findChild<QLabel *>(QStringLiteral("lblAplicacion"))->text();
            fichero = parametros->findChild<QLabel *>(QStringLiteral("lblArchivoConfiguracion"))->text();
            copia = parametros->findChild<QLabel *>(QStringLiteral("lblOpcion(2)"))->isEnabled();
            // Selecting the option alone is not enough: the button clicked next makes the window
            // store it and close.
            parametros->findChild<QRadioButton *>(QStringLiteral("optComprobar(2)"))->click();
            parametros->findChild<QPushButton *>(QStringLiteral("cmd(0)"))->click();
        });
        limpiarCajas();
        // Forgets the modal windows seen while the main window was opening, as the list below must
        // hold the parameters window and nothing else.
        reiniciarModales();
        ASSERT_TRUE(ventana.item(QStringLiteral("mnuParams"))->isEnabled());
        ventana.item(QStringLiteral("mnuParams"))->trigger();
        EXPECT_EQ(modales(), QStringList{QStringLiteral("F_APP_PARAM")});
        EXPECT_EQ(titulo, idioma == u"E" ? QStringLiteral("Aplikazioaren konfigurazioa")
                                         : QStringLiteral("Configuración de la aplicación"));
        EXPECT_TRUE(cabecera.startsWith(QStringLiteral("QORVA_2010\n"))) << cabecera.toStdString();
        EXPECT_TRUE(cabecera.endsWith(QStringLiteral("     v%1.%2").arg(B_Utilidades_Comun::lngVersionMayor()).arg(B_Utilidades_Comun::lngVersionMenor())))
            << cabecera.toStdString();
        EXPECT_EQ(fichero, QORVA_MAIN::strFicheroINI());
        EXPECT_TRUE(copia);
        EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("Automatica")), QStringLiteral("N"));
        EXPECT_EQ(box().shown().size(), 1) << cajas().join(u'\n').toStdString();
        // Undone in the reverse order of abrir: the window goes while the managers it may use
        // still exist, and the next turn loads fresh ones.
        delete QORVA_MAIN::frmMdi.data();
        QORVA_MAIN::LiberarGestores();
    }
}

}  // namespace
