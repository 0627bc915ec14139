// With QORVA_SCREENSHOT set to a folder, runs the real start-up in each language and saves
// pictures of what the user sees: the start screen, the introduction, the information screen,
// the main window with a menu open, the enquiry screen. Run under a real display (Xvfb).

#include "F_INICIO.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

using PicturesTest = ShellTest;

TEST_F(PicturesTest, picturesOfTheWindowsOnRequest)
{
    const QString carpeta = qEnvironmentVariable("QORVA_SCREENSHOT");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "QORVA_SCREENSHOT not set";
    auto pantalla = [&](const QString &p_strNombre) {
        QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(carpeta).filePath(p_strNombre));
    };
    ASSERT_TRUE(QDir().mkpath(ruta(QStringLiteral("_HTML"))));
    for (const QString idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=" + idioma.toLatin1() + "\r\n[Instalacion]\r\nPrimeraVez=N\r\n"));
        reiniciarModales();
        alMostrarModal([&](QWidget *ventana) {
            QTest::qWait(300);
            pantalla(idioma + u'_' + ventana->objectName() + QStringLiteral(".png"));
        });
        bool inicio = false;
        QTimer::singleShot(0, [&] {
            for (QWidget *ventana : QApplication::topLevelWidgets())
                if (qobject_cast<F_INICIO *>(ventana) && ventana->isVisible() && !inicio) {
                    inicio = true;
                    pantalla(idioma + QStringLiteral("_F_INICIO.png"));
                }
        });
        ASSERT_TRUE(QORVA_MAIN::Main());
        ASSERT_TRUE(QTest::qWaitFor([&] { return modales().size() >= 2; }, 10000));
        QTest::qWait(300);
        Mdi &ventana = *QORVA_MAIN::frmMdi;
        auto *ayuda = ventana.findChild<QMenu *>(QStringLiteral("mnuUtil(0)"));
        ventana.menuBar()->setActiveAction(ayuda->menuAction());
        QTest::qWait(300);
        pantalla(idioma + QStringLiteral("_MDI_menu.png"));
        ayuda->close();
        ventana.item(QStringLiteral("mnuAyCons"))->trigger();
        delete QORVA_MAIN::frmMdi.data();
        QORVA_MAIN::LiberarGestores();
    }
}
