// The user's main road from the program's start-up: the declarants, their declarations, one
// declaration presented online from its own window, then every window closed with the user's
// commands and the program ended from its menu; a presentation from the selection window opened
// over the declaration window, after which one click on the declaration is enough. These cases
// also run under a real X server with a window manager (scripts/xvfb-tests.sh), where activation
// and stacking are the window manager's and the clicks are the X server's own pointer.
#include "presentation/PresentacionFixture.h"

#include "EscritorioX11.h"

#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "F_IMPRESORA.h"
#include "Mdi.h"
#include "Process.h"
#include "QORVA_MAIN.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QGuiApplication>
#include <QTreeWidget>
#include <QMenuBar>
#include <QWindow>

namespace {

class MainRoad : public PresentacionTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        PresentacionTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        presentador();
        declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2);
        box().setDefaultAnswer(platform::MsgAnswer::Ok);
        Mdi &principal = *m_programa.ventana();
        if (QString::fromLatin1(GetParam()) == u"E")
            principal.item(QStringLiteral("mnuIdEus"))->trigger();
        principal.showNormal();
        principal.resize(1024, 700);
        principal.activateWindow();
        QTest::qWait(50);
    }

    template <class T>
    T *esperar(Mdi &p_Principal)
    {
        T *ventana = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (T *w : p_Principal.findChildren<T *>())
                    if (w->isVisible())
                        ventana = w;
                return ventana != nullptr;
            },
            30000))
            << T::staticMetaObject.className();
        QTest::qWait(20);
        return ventana;
    }

    // A click that goes the user's way: to the window through the platform, where a window
    // that is blocked or not yet given back its input drops it.
    static void clicReal(QWidget *p_widget) { clicReal(p_widget, p_widget ? p_widget->rect().center() : QPoint()); }
    // The same at a point of the widget (a menu bar's item).
    static void clicReal(QWidget *p_widget, const QPoint &p_punto)
    {
        ASSERT_NE(p_widget, nullptr);
        if (escritorioX11::clic(p_widget->mapToGlobal(p_punto)))
            return;
        QWindow *ventana = p_widget->window()->windowHandle();
        ASSERT_NE(ventana, nullptr);
        const QPoint punto = ventana->mapFromGlobal(p_widget->mapToGlobal(p_punto));
        QTest::mouseClick(ventana, Qt::LeftButton, {}, punto);
    }
    // Declarante > the declarants list, then the first declarant's declarations.
    void abrirDeclaraciones(Mdi &p_Principal, F_DECLARANTE_LISTA *&p_Declarantes, F_DECLARACION_LISTA *&p_Declaraciones)
    {
        p_Principal.item(QStringLiteral("MnuDec"), 1)->trigger();
        p_Declarantes = esperar<F_DECLARANTE_LISTA>(p_Principal);
        if (!p_Declarantes)
            return;
        p_Declarantes->cmd(3)->click();
        p_Declaraciones = esperar<F_DECLARACION_LISTA>(p_Principal);
    }

    F_DECLARACION_LISTA *abrirDeclaraciones(Mdi &p_Principal)
    {
        F_DECLARANTE_LISTA *declarantes = nullptr;
        F_DECLARACION_LISTA *declaraciones = nullptr;
        abrirDeclaraciones(p_Principal, declarantes, declaraciones);
        return declaraciones;
    }

    static QMdiSubWindow *hijaDe(QWidget *p_ventana)
    {
        for (QWidget *w = p_ventana; w; w = w->parentWidget())
            if (auto *hija = qobject_cast<QMdiSubWindow *>(w))
                return hija;
        return nullptr;
    }
};

TEST_P(MainRoad, PresentOnlineFromTheDeclarationWindowThenCloseEveryWindowAndLeave)
{
    Mdi &principal = *m_programa.ventana();
    F_DECLARANTE_LISTA *declarantes = nullptr;
    F_DECLARACION_LISTA *declaraciones = nullptr;
    abrirDeclaraciones(principal, declarantes, declaraciones);
    ASSERT_TRUE(declarantes);
    ASSERT_TRUE(declaraciones);

    // The declaration window waits inside the list's command: what the user does there runs
    // from a timer, as the user's clicks run from the event loop.
    bool presentada = false;
    bool cerradaAlPrimerClic = false;
    QString activa, encima, foco, portal;
    QStringList vistas;
    QTimer::singleShot(0, [&] {
        F_DECLARACION *declaracion = esperar<F_DECLARACION>(principal);
        if (!declaracion)
            return;
        {
            // Everything accepted, as the user did: the print options filled, the portal offer
            // taken (the desktop is handed its address), any other window closed. The portal
            // taken is what left the declaration behind the list: the window then gives the
            // desktop its turn and takes neither the activation nor the focus back itself.
            const auto escritorio = platform::setDesktopOpenHook([&](const QString &p_strDireccion) {
                portal = p_strDireccion;
                return true;
            });
            Usuario usuario;
            usuario.responder(QStringLiteral("F_IMPRESORA"), [](QWidget &w) { aceptarOpciones(static_cast<F_IMPRESORA &>(w)); });
            usuario.responder(QStringLiteral("F_TELVORA"), [](QWidget &w) {
                w.findChild<QAbstractButton *>(QStringLiteral("cmd(0)"))->click();
            });
            // A real click: the button takes the focus, as under the user's pointer.
            QTest::mouseClick(declaracion->cmd(4), Qt::LeftButton);
            vistas = usuario.vistas;
            platform::setDesktopOpenHook(escritorio);
        }
        QTest::qWait(100);
        presentada = !filas(QStringLiteral("SELECT NIF FROM DECLARACIONES WHERE DESTINO = 'I'")).isEmpty();
        QMdiSubWindow *suya = hijaDe(declaracion);
        QMdiSubWindow *actual = principal.mdiArea()->activeSubWindow();
        activa = actual && actual->widget() ? QString::fromLatin1(actual->widget()->metaObject()->className()) : QString();
        const QList<QMdiSubWindow *> pila = principal.mdiArea()->subWindowList(QMdiArea::StackingOrder);
        encima = pila.isEmpty() || !pila.last()->widget() ? QString()
                                                            : QString::fromLatin1(pila.last()->widget()->metaObject()->className());
        // The main window's own focus, which its keys reach once it is active again (the
        // desktop's browser may have the activation now).
        QWidget *enfocado = principal.focusWidget();
        foco = enfocado && hijaDe(enfocado) == suya ? QStringLiteral("F_DECLARACION")
               : enfocado && hijaDe(enfocado) && hijaDe(enfocado)->widget()
                   ? QString::fromLatin1(hijaDe(enfocado)->widget()->metaObject()->className())
                   : QString();
        // The user closes the declaration with its own command, under the pointer: a
        // declaration left behind another window does not get the click.
        clicReal(declaracion->cmd(5));
        cerradaAlPrimerClic = QTest::qWaitFor([&] { return !declaracion->isVisible(); }, 2000);
        if (!cerradaAlPrimerClic)
            declaracion->cmd(5)->click();
    });
    declaraciones->cmd(1)->click();
    EXPECT_TRUE(presentada) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(vistas.contains(QStringLiteral("F_IMPRESORA"))) << vistas.join(u' ').toStdString();
    EXPECT_TRUE(portal.startsWith(QStringLiteral("https://"))) << portal.toStdString();
    EXPECT_EQ(activa, QStringLiteral("F_DECLARACION"));
    EXPECT_EQ(encima, QStringLiteral("F_DECLARACION"));
    EXPECT_EQ(foco, QStringLiteral("F_DECLARACION"));
    EXPECT_TRUE(cerradaAlPrimerClic);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !principal.findChild<F_DECLARACION *>() || !principal.findChild<F_DECLARACION *>()->isVisible(); }, 30000));

    // The list is live again and closes at its own command; back to the declarants, whose
    // window the user closes; then Declarante > Salir.
    clicReal(declaraciones->cmd(5));
    const bool listaCerrada = QTest::qWaitFor([&] { return !principal.findChild<F_DECLARACION_LISTA *>(); }, 2000);
    EXPECT_TRUE(listaCerrada);
    if (!listaCerrada)
        declaraciones->cmd(5)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !principal.findChild<F_DECLARACION_LISTA *>(); }, 30000));
    declarantes = esperar<F_DECLARANTE_LISTA>(principal);
    ASSERT_TRUE(declarantes);
    hijaDe(declarantes)->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return principal.mdiArea()->subWindowList().isEmpty(); }, 30000));
    QPointer<Mdi> vivo(&principal);
    principal.item(QStringLiteral("MnuDec"), 3)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vivo || !vivo->isVisible(); }, 30000));
    cajas();
}

TEST_P(MainRoad, TheFirstClickOnTheDeclarationWindowAfterTheSelectionWindowClosesIsTaken)
{
    Mdi &principal = *m_programa.ventana();
    F_DECLARACION_LISTA *declaraciones = abrirDeclaraciones(principal);
    ASSERT_TRUE(declaraciones);

    bool seleccionVista = false;
    bool presentadaEnSeleccion = false;
    bool seleccionCerrada = false;
    bool cerradaAlPrimerClic = false;
    QTimer::singleShot(0, [&] {
        F_DECLARACION *declaracion = esperar<F_DECLARACION>(principal);
        if (!declaracion)
            return;
        // The selection window, opened from the menu while the declaration is open, is left
        // with its own exit button under the pointer.
        // Watched for without waiting: the click that opens it has yet to be made.
        QTimer vigia;
        vigia.setInterval(50);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget *seleccion = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits("F_SELECCION") && w->isVisible())
                    seleccion = w;
            if (!seleccion)
                return;
            vigia.stop();
            seleccionVista = true;
            // The declaration presented online from the selection window first.
            QTimer::singleShot(100, [&, seleccion] {
                auto *lista = seleccion->findChild<QTreeWidget *>();
                if (lista && lista->topLevelItemCount() > 0)
                    lista->topLevelItem(0)->setSelected(true);
                Usuario usuario;
                usuario.responder(QStringLiteral("F_IMPRESORA"), [](QWidget &w) { aceptarOpciones(static_cast<F_IMPRESORA &>(w)); });
                usuario.responder(QStringLiteral("F_TELVORA"), [](QWidget &w) {
                    w.findChild<QAbstractButton *>(QStringLiteral("cmd(1)"))->click();
                });
                clicReal(seleccion->findChild<QAbstractButton *>(QStringLiteral("cmd(2)")));
                presentadaEnSeleccion = !filas(QStringLiteral("SELECT NIF FROM DECLARACIONES WHERE DESTINO = 'I'")).isEmpty();
                QTest::qWait(100);
                clicReal(seleccion->findChild<QAbstractButton *>(QStringLiteral("cmd(4)")));
                // A click that did not reach the window must not leave the test waiting on it.
                seleccionCerrada = QTest::qWaitFor([&] { return !seleccion->isVisible(); }, 2000);
                if (!seleccionCerrada)
                    seleccion->close();
            });
        });
        vigia.start();
        // Opened as the user opens it: a click on its item of the main window's menu bar.
        QMenuBar *barra = principal.menuBar();
        clicReal(barra, barra->actionGeometry(principal.item(QStringLiteral("mnuImpresos"))).center());
        // What failed there the checks at the end say; the declaration is closed all the same.
        seleccionCerrada = QTest::qWaitFor([&] { return seleccionVista; }, 30000) &&
                           QTest::qWaitFor([&] { return seleccionCerrada; }, 60000);
        QTest::qWait(200);
        // One click on the declaration's own exit button closes it.
        clicReal(declaracion->cmd(5));
        cerradaAlPrimerClic = QTest::qWaitFor([&] { return !declaracion->isVisible(); }, 2000);
        if (!cerradaAlPrimerClic)
            declaracion->cmd(5)->click();
    });
    declaraciones->cmd(1)->click();
    EXPECT_TRUE(seleccionVista);
    EXPECT_TRUE(presentadaEnSeleccion) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(seleccionCerrada);
    EXPECT_TRUE(cerradaAlPrimerClic);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !principal.findChild<F_DECLARACION *>() || !principal.findChild<F_DECLARACION *>()->isVisible(); }, 30000));
    declaraciones->cmd(5)->click();
    cajas();
}

INSTANTIATE_TEST_SUITE_P(Languages, MainRoad, ::testing::Values("C", "E"));

}  // namespace
