// The user's main road from the program's start-up: the declarants, their declarations, one
// declaration presented online from its own window, then every window closed with the user's
// commands and the program ended from its menu. These cases also run under a real X server with a
// window manager (scripts/xvfb-tests.sh), where activation and stacking are the window manager's.
#include "presentation/PresentacionFixture.h"

#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "F_IMPRESORA.h"
#include "Mdi.h"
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
    principal.item(QStringLiteral("MnuDec"), 1)->trigger();
    F_DECLARANTE_LISTA *declarantes = esperar<F_DECLARANTE_LISTA>(principal);
    ASSERT_TRUE(declarantes);
    declarantes->cmd(3)->click();
    F_DECLARACION_LISTA *declaraciones = esperar<F_DECLARACION_LISTA>(principal);
    ASSERT_TRUE(declaraciones);

    // The declaration window waits inside the list's command: what the user does there runs
    // from a timer, as the user's clicks run from the event loop.
    bool presentada = false;
    QString activa, encima, foco;
    QStringList vistas;
    QTimer::singleShot(0, [&] {
        F_DECLARACION *declaracion = esperar<F_DECLARACION>(principal);
        if (!declaracion)
            return;
        {
            // The print options filled and accepted, the portal offer declined, any other
            // window closed.
            Usuario usuario;
            usuario.responder(QStringLiteral("F_IMPRESORA"), [](QWidget &w) { aceptarOpciones(static_cast<F_IMPRESORA &>(w)); });
            usuario.responder(QStringLiteral("F_TELVORA"), [](QWidget &w) {
                w.findChild<QAbstractButton *>(QStringLiteral("cmd(1)"))->click();
            });
            // A real click: the button takes the focus, as under the user's pointer.
            QTest::mouseClick(declaracion->cmd(4), Qt::LeftButton);
            vistas = usuario.vistas;
        }
        QTest::qWait(100);
        presentada = !filas(QStringLiteral("SELECT NIF FROM DECLARACIONES WHERE DESTINO = 'I'")).isEmpty();
        QMdiSubWindow *suya = hijaDe(declaracion);
        QMdiSubWindow *actual = principal.mdiArea()->activeSubWindow();
        activa = actual && actual->widget() ? QString::fromLatin1(actual->widget()->metaObject()->className()) : QString();
        const QList<QMdiSubWindow *> pila = principal.mdiArea()->subWindowList(QMdiArea::StackingOrder);
        encima = pila.isEmpty() || !pila.last()->widget() ? QString()
                                                            : QString::fromLatin1(pila.last()->widget()->metaObject()->className());
        QWidget *enfocado = QApplication::focusWidget();
        foco = enfocado && hijaDe(enfocado) == suya ? QStringLiteral("F_DECLARACION")
               : enfocado && hijaDe(enfocado) && hijaDe(enfocado)->widget()
                   ? QString::fromLatin1(hijaDe(enfocado)->widget()->metaObject()->className())
                   : QString();
        // The user closes the declaration with its own command.
        declaracion->cmd(5)->click();
    });
    declaraciones->cmd(1)->click();
    EXPECT_TRUE(presentada) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(vistas.contains(QStringLiteral("F_IMPRESORA"))) << vistas.join(u' ').toStdString();
    EXPECT_EQ(activa, QStringLiteral("F_DECLARACION"));
    EXPECT_EQ(encima, QStringLiteral("F_DECLARACION"));
    EXPECT_EQ(foco, QStringLiteral("F_DECLARACION"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !principal.findChild<F_DECLARACION *>() || !principal.findChild<F_DECLARACION *>()->isVisible(); }, 30000));

    // Back to the declarants, whose window the user closes; then Declarante > Salir.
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

INSTANTIATE_TEST_SUITE_P(Languages, MainRoad, ::testing::Values("C", "E"));

}  // namespace
