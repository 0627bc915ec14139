// The main window among the desktop's windows, from the program's start-up: a window the main
// window waits for (the selection window, the viewer, a box of the print module's process) stays
// in front of it when the user clicks the greyed main window; the caption after a language
// switch with a maximised list; leaving the program with a declaration open. The stacking cases
// need a window manager: they run under scripts/xvfb-tests.sh and are skipped elsewhere.
#include "presentation/PresentacionFixture.h"

#include "EscritorioX11.h"
#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "Mdi.h"
#include "Process.h"
#include "ProfileFile.h"
#include "QORVA_MAIN.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

class DesktopRoad : public PresentacionTest {
protected:
    void SetUp() override
    {
        m_booArrancarEnSetUp = false;
        PresentacionTest::SetUp();
        prepararPrograma({}, true);
        ASSERT_FALSE(HasFatalFailure());
        arrancarPrograma();
        ASSERT_FALSE(HasFatalFailure());
        presentador();
        declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2);
        box().setDefaultAnswer(platform::MsgAnswer::Ok);
        Mdi &principal = *m_programa.ventana();
        principal.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal, 30000));
    }

    Mdi &principal() { return *m_programa.ventana(); }

    // A point of the main window's empty work area, in screen coordinates: the top left corner,
    // where the windows of the libraries, centred in the area, never lie.
    QPoint puntoVacio() { return principal().mdiArea()->viewport()->mapToGlobal(QPoint(6, 6)); }

    // The shown top-level window of that class, once the window manager has it.
    static QWidget *esperarVentana(const char *p_strClase)
    {
        QWidget *ventana = nullptr;
        const bool vista = QTest::qWaitFor(
            [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->inherits(p_strClase) && w->isVisible())
                        ventana = w;
                return ventana && escritorioX11::pila().contains(uint32_t(ventana->winId()));
            },
            30000);
        return vista ? ventana : nullptr;
    }

    // Where the window manager stacks the window: -1 when it does not manage it.
    static qsizetype altura(uint32_t p_lngVentana) { return escritorioX11::pila().indexOf(p_lngVentana); }

    static QMdiSubWindow *hijaDe(QWidget *p_ventana)
    {
        for (QWidget *w = p_ventana; w; w = w->parentWidget())
            if (auto *hija = qobject_cast<QMdiSubWindow *>(w))
                return hija;
        return nullptr;
    }

    template <class T>
    T *esperarHija()
    {
        T *ventana = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (T *w : principal().findChildren<T *>())
                    if (w->isVisible())
                        ventana = w;
                return ventana != nullptr;
            },
            30000))
            << T::staticMetaObject.className();
        return ventana;
    }
};

TEST_F(DesktopRoad, aClickOnTheGreyedMainWindowLeavesTheWindowItWaitsForInFront)
{
    if (!escritorioX11::disponible())
        GTEST_SKIP() << "the window manager's stacking is looked at under scripts/xvfb-tests.sh";
    struct Caso {
        const char *comando;
        const char *clase;
        const char *salir;
    };
    for (const Caso &caso : {Caso{"mnuImpresos", "F_SELECCION", "cmd(4)"}, Caso{"mnuVisor", "F_PANTALLA_VISOR", "cmd(3)"}}) {
        SCOPED_TRACE(caso.clase);
        bool vista = false;
        bool griseada = false;
        qsizetype ventanaAltura = -1;
        qsizetype principalAltura = -1;
        QTimer::singleShot(0, [&] {
            QWidget *ventana = esperarVentana(caso.clase);
            if (!ventana)
                return;
            vista = true;
            griseada = !principal().isEnabled();
            QTest::qWait(300);
            // The user clicks the main window's empty area, as one does on a window that seems
            // to hang.
            escritorioX11::clic(puntoVacio());
            QTest::qWait(300);
            ventanaAltura = altura(uint32_t(ventana->winId()));
            principalAltura = altura(uint32_t(principal().winId()));
            if (auto *salir = ventana->findChild<QAbstractButton *>(QString::fromLatin1(caso.salir)))
                salir->click();
            else
                ventana->close();
        });
        principal().item(QString::fromLatin1(caso.comando))->trigger();
        EXPECT_TRUE(vista);
        EXPECT_TRUE(griseada);
        EXPECT_GE(principalAltura, 0);
        EXPECT_GT(ventanaAltura, principalAltura);
        cajas();
    }
}

TEST_F(DesktopRoad, theBoxOfThePrintModuleStaysInFrontOfTheMainWindowThatWaitsForIt)
{
    if (!escritorioX11::disponible())
        GTEST_SKIP() << "the window manager's stacking is looked at under scripts/xvfb-tests.sh";
    // A run whose data file is missing: the module says so in a box and waits for the user.
    const QString parametros = m_programa.raiz() + QStringLiteral("/parametros.txt");
    ASSERT_TRUE(platform::writeProfileString(parametros, QStringLiteral("Parametros"), QStringLiteral("FICHERODATOS"),
                                             m_programa.raiz() + QStringLiteral("/no-existe.txt")));
    ASSERT_TRUE(platform::writeProfileString(parametros, QStringLiteral("Parametros"), QStringLiteral("FICHEROERRORES"),
                                             m_programa.raiz() + QStringLiteral("/errores.txt")));
    ASSERT_TRUE(platform::writeProfileString(parametros, QStringLiteral("Parametros"), QStringLiteral("IDIOMA"),
                                             QStringLiteral("C")));

    const int64_t propio = QCoreApplication::applicationPid();
    QList<uint32_t> cajasModulo;
    QList<qsizetype> alturas;
    qsizetype principalAltura = -1;
    QList<uint32_t> propietarias;
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        cajasModulo.clear();
        for (uint32_t ventana : escritorioX11::pila()) {
            const int64_t proceso = escritorioX11::proceso(ventana);
            if (proceso != 0 && proceso != propio)
                cajasModulo << ventana;
        }
        if (cajasModulo.isEmpty())
            return;
        vigia.stop();
        QTest::qWait(300);
        escritorioX11::clic(puntoVacio());
        QTest::qWait(300);
        principalAltura = altura(uint32_t(principal().winId()));
        for (uint32_t caja : cajasModulo) {
            alturas << altura(caja);
            propietarias << escritorioX11::propietaria(caja);
        }
        for (uint32_t caja : cajasModulo)
            escritorioX11::cerrar(caja);
    });
    vigia.start();
    const platform::ProcessResult resultado =
        platform::runAndWait(m_programa.ruta(QStringLiteral("MODIMP/ZHM61510")), {parametros}, QString(), 60000);
    EXPECT_TRUE(resultado.finished) << resultado.error.toStdString();
    ASSERT_FALSE(cajasModulo.isEmpty());
    EXPECT_GE(principalAltura, 0);
    for (qsizetype i = 0; i < alturas.size(); ++i) {
        EXPECT_GT(alturas[i], principalAltura);
        EXPECT_EQ(propietarias[i], uint32_t(principal().winId()));
    }
}

TEST_F(DesktopRoad, afterALanguageSwitchWithAMaximisedListTheCaptionIsTheNewLanguagesWithTheVersionOnce)
{
    Mdi &ventana = principal();
    // The caption of each language as the main window shows it with no child window.
    ventana.item(QStringLiteral("mnuIdEus"))->trigger();
    const QString euskera = ventana.windowTitle();
    ventana.item(QStringLiteral("mnuIdCas"))->trigger();
    const QString castellano = ventana.windowTitle();
    ASSERT_NE(euskera, castellano);
    ASSERT_TRUE(castellano.endsWith(QStringLiteral(" (v1.0)")));

    // The declarant list opens maximised: its title joins the main window's.
    ventana.item(QStringLiteral("MnuDec"), 1)->trigger();
    auto *lista = esperarHija<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(lista);
    QMdiSubWindow *hija = hijaDe(lista);
    ASSERT_TRUE(hija && hija->isMaximized());
    const QString union_ = QCoreApplication::translate("QMdiSubWindow", "%1 - [%2]");
    const QString tituloLista = hija->windowTitle();
    QCoreApplication::processEvents();
    EXPECT_EQ(ventana.windowTitle(), union_.arg(castellano, tituloLista));

    ventana.item(QStringLiteral("mnuIdEus"))->trigger();
    QCoreApplication::processEvents();
    // The open list keeps its language; the caption is the new one, with the version once.
    EXPECT_EQ(hija->windowTitle(), tituloLista);
    EXPECT_EQ(ventana.windowTitle(), union_.arg(euskera, tituloLista));
    EXPECT_EQ(ventana.windowTitle().count(QStringLiteral("(v1.0)")), 1);

    // Back to a window of its own size, and then gone: the main window's own caption.
    hija->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(ventana.windowTitle(), euskera);
    lista->cmd(4)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.mdiArea()->subWindowList().isEmpty(); }, 30000));
    EXPECT_EQ(ventana.windowTitle(), euskera);
}

TEST_F(DesktopRoad, leavingWithADeclarationOpenClosesEveryWindowAndEndsTheProgramAtTheFirstYes)
{
    QPointer<Mdi> ventana(&principal());
    ventana->item(QStringLiteral("MnuDec"), 1)->trigger();
    auto *declarantes = esperarHija<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    declarantes->cmd(3)->click();
    auto *declaraciones = esperarHija<F_DECLARACION_LISTA>();
    ASSERT_TRUE(declaraciones);

    // The declaration window opens inside the list's command, which waits for it: the user
    // chooses Declarante > Salir there and answers Yes to closing the windows.
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        if (!esperarHija<F_DECLARACION>())
            return;
        abierta = true;
        box().clear();
        box().queueAnswer(platform::MsgAnswer::Yes);
        ventana->item(QStringLiteral("MnuDec"), 3)->trigger();
    });
    declaraciones->cmd(1)->click();
    ASSERT_TRUE(abierta);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ventana || !ventana->isVisible(); }, 30000));
    EXPECT_FALSE(QORVA_MAIN::objBDLectura);
    EXPECT_FALSE(QORVA_MAIN::objBDEscritura);
    // One question, answered once.
    EXPECT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().pendingAnswers(), 0);
}

TEST_F(DesktopRoad, aListWindowHasNoCloseBoxAndLeavesByItsOwnCommand)
{
    Mdi &ventana = principal();
    ventana.item(QStringLiteral("MnuDec"), 1)->trigger();
    auto *declarantes = esperarHija<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    declarantes->cmd(3)->click();
    auto *declaraciones = esperarHija<F_DECLARACION_LISTA>();
    ASSERT_TRUE(declaraciones);
    {
        QMdiSubWindow *hija = hijaDe(declaraciones);
        ASSERT_TRUE(hija);
        EXPECT_FALSE(hija->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(hija->windowFlags() & Qt::WindowSystemMenuHint);
        // Ctrl+F4 closes no list: the user leaves through its Salir.
        QTest::keyClick(declaraciones, Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(declaraciones->isVisible());
    }
    declaraciones->cmd(5)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.findChildren<F_DECLARACION_LISTA *>().isEmpty(); }, 30000));
    // Back on the declarant list, opened maximised: neither its corner of the menu bar nor its
    // title offers a close box.
    declarantes = esperarHija<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    QMdiSubWindow *hija = hijaDe(declarantes);
    ASSERT_TRUE(hija && hija->isMaximized());
    EXPECT_FALSE(hija->windowFlags() & Qt::WindowCloseButtonHint);
    QTest::keyClick(declarantes, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(declarantes->isVisible());
    QTest::keyClick(declarantes, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.mdiArea()->subWindowList().isEmpty(); }, 30000));
}

}  // namespace
