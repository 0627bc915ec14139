// Runs the real start-up in each language and saves pictures of what the user sees: the start
// screen, the introduction, the information screen, the main window with a menu open, the
// enquiry screen.

#include "F_INICIO.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "Pictures.h"
#include "shell/ShellFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

using PicturesTest = ShellTest;

TEST_F(PicturesTest, startScreenInformationAndMainWindow)
{
    const QString carpeta = pictures::folder();
    // Xvfb has no window manager to draw title bars: each picture's window caption goes to a
    // text file beside it.
    QFile titulos(QDir(carpeta).filePath(QStringLiteral("titulos.txt")));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    auto pantalla = [&](const QString &p_strNombre) {
        QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(carpeta).filePath(p_strNombre));
        const QWidget *ventana = QApplication::activeModalWidget();
        if (!ventana)
            ventana = QORVA_MAIN::frmMdi.data();
        titulos.write((p_strNombre + QStringLiteral(": ") + (ventana ? ventana->windowTitle() : QString()) + u'\n')
                          .toUtf8());
    };
    ASSERT_TRUE(QDir().mkpath(ruta(QStringLiteral("_HTML"))));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=" + idioma.toLatin1() + "\r\n[Instalacion]\r\nPrimeraVez=N\r\n"));
        reiniciarModales();
        alMostrarModal([&](QWidget *ventana) {
            QTest::qWait(300);
            pantalla(idioma + u'_' + ventana->objectName() + QStringLiteral(".png"));
        });
        // The start screen is taken at its first step's progress text (its window is mapped by
        // then), once the display has drawn it.
        bool inicio = false;
        QTimer vigia;
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget *ventana : QApplication::topLevelWidgets())
                if (qobject_cast<F_INICIO *>(ventana) && ventana->isVisible() && !inicio &&
                    ventana->findChild<QLabel *>(QStringLiteral("lblMensaje"))->text().startsWith(u"Abriendo")) {
                    inicio = true;
                    vigia.stop();
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
                    ventana->repaint();
                    QTest::qWait(100);
                    pantalla(idioma + QStringLiteral("_F_INICIO.png"));
                }
        });
        vigia.start();
        ASSERT_TRUE(m_programa.arrancar());
        EXPECT_TRUE(inicio);
        // No window manager under Xvfb gives the main window the focus a desktop would: activate
        // it as one, so that its first activation opens the introduction and information screens.
        QORVA_MAIN::frmMdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return modales().size() >= 2; }, 10000));
        QTest::qWait(300);
        Mdi &ventana = *QORVA_MAIN::frmMdi;
        auto *ayuda = ventana.findChild<QMenu *>(QStringLiteral("mnuUtil(0)"));
        ventana.menuBar()->setActiveAction(ayuda->menuAction());
        QTest::qWait(300);
        pantalla(idioma + QStringLiteral("_MDI_menu.png"));
        ayuda->close();
        ventana.item(QStringLiteral("mnuAyCons"))->trigger();
        m_programa.terminar();
    }
}
