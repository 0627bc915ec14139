// The two roads that start a presentation: the main window's command and the declaration
// window's present buttons.
#include "presentation/PresentacionFixture.h"

#include "F_DECLARACION.h"
#include "F_IMPRESORA.h"
#include "F_SELECCION.h"
#include "Mdi.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "TestSupport.h"
#include "clsDeclaracion.h"
#include "clsGestorPantallas.h"
#include "clsGestorRed.h"
#include "clsInterfazAlmacDAO36.h"
#include "iPresentacion.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace {

// A presentation object that counts its calls and answers as told.
class PresentacionContada : public iPresentacion {
public:
    int validaciones = 0;
    int realizaciones = 0;
    bool validar = true;
    bool telvora = false;
    QStringList mensajes;
    bool booValidarSeleccion(Collection &, const QString &, Collection &p_colMensajes, bool) override
    {
        ++validaciones;
        for (const QString &m : mensajes)
            p_colMensajes.add(m);
        return validar;
    }
    bool booRealizarPresentacion(Collection &, const QString &, bool &p_booRefrescar, clsGesPresentacion *) override
    {
        ++realizaciones;
        p_booRefrescar = true;
        booTelvorraMostrado = telvora;
        return true;
    }
};

class PresentationCommand : public PresentacionTest {
protected:
    void SetUp() override
    {
        PresentacionTest::SetUp();
        iPresentacion::fabrica = [this] {
            ++m_creadas;
            return std::unique_ptr<iPresentacion>(std::make_unique<ClsPresentacion>());
        };
        box().setDefaultAnswer(platform::MsgAnswer::Ok);
    }
    void TearDown() override
    {
        iPresentacion::fabrica = nullptr;
        m_programa.comandos().abrirPresentador = nullptr;
        PresentacionTest::TearDown();
    }
    // Chooses the menu item of the main window the start-up opened; the selection window, once
    // shown, is inspected and closed.
    void presentar()
    {
        m_ventana = m_programa.ventana();
        ASSERT_NE(m_ventana, nullptr);
        m_seleccion.clear();
        QTimer buscar;
        QObject::connect(&buscar, &QTimer::timeout, [&] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->reject();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *s = qobject_cast<F_SELECCION *>(w); s && s->isVisible()) {
                    m_seleccion << s->windowTitle();
                    m_principalInactiva = !m_ventana->isEnabled() && m_ventana->booOcupado();
                    s->close();
                }
        });
        buscar.start(10);
        m_ventana->item(QStringLiteral("mnuImpresos"))->trigger();
        buscar.stop();
        QApplication::processEvents();
    }
    Mdi *m_ventana = nullptr;
    int m_creadas = 0;
    QStringList m_seleccion;
    bool m_principalInactiva = false;
};

TEST_F(PresentationCommand, RefusedWhileAnotherUserWorksThenWithoutAPresenterThenTheSelectionWindow)
{
    // The start-up holds the first user slot of the working folder and the lock database.
    const QString bdRed = ruta(QStringLiteral("QORVAN10.MDB"));
    const QString usuarios = ruta(QStringLiteral("_Usuarios"));
    ASSERT_TRUE(QORVA_MAIN::objGestorRed);
    auto otroPrograma = [&](QProcess &p_proceso) {
        p_proceso.start(QStringLiteral(RED_HOLDER), {usuarios, bdRed});
        EXPECT_TRUE(p_proceso.waitForStarted(5000));
        while (!p_proceso.canReadLine())
            if (!p_proceso.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(p_proceso.readLine()).trimmed();
    };
    QProcess otro;
    ASSERT_EQ(otroPrograma(otro), QStringLiteral("slot Usuario_0002.TXT"));
    presentar();
    EXPECT_EQ(cajas(), QStringList{m_ventana->windowTitle() + u'|' + mensaje(QStringLiteral("PAN"), 34, QStringLiteral("C"))});
    EXPECT_EQ(m_creadas, 0);
    EXPECT_TRUE(m_seleccion.isEmpty());
    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(5000));

    // No presenter: the message, then the presenter command.
    int presentadores = 0;
    m_programa.comandos().abrirPresentador = [&](QWidget *, const QString &) { ++presentadores; };
    presentar();
    EXPECT_EQ(cajas(), QStringList{m_ventana->windowTitle() + u'|' + mensaje(QStringLiteral("VAL"), 6, QStringLiteral("C"))});
    EXPECT_EQ(presentadores, 1);
    EXPECT_EQ(m_creadas, 0);

    // With a presenter: the selection window titled ("PAN", 37) over the disabled main window.
    presentador();
    presentar();
    EXPECT_EQ(m_creadas, 1);
    EXPECT_EQ(m_seleccion, QStringList{mensaje(QStringLiteral("PAN"), 37, QStringLiteral("C"))});
    EXPECT_TRUE(m_principalInactiva);
    EXPECT_TRUE(m_ventana->isEnabled());
    EXPECT_FALSE(m_ventana->booOcupado());
    // The exclusive access is kept afterwards: another program cannot connect.
    QProcess tercero;
    EXPECT_EQ(otroPrograma(tercero), QStringLiteral("noconnect"));
    EXPECT_TRUE(tercero.waitForFinished(5000));
}

class DeclarationFormPresent : public PresentacionTest {
protected:
    void SetUp() override
    {
        PresentacionTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        iPresentacion::fabrica = [this] {
            auto p = std::make_unique<PresentacionContada>();
            p->validar = m_validar;
            p->mensajes = m_mensajes;
            p->telvora = m_telvora;
            m_ultima = p.get();
            return std::unique_ptr<iPresentacion>(std::move(p));
        };
        declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    }
    void TearDown() override
    {
        iPresentacion::fabrica = nullptr;
        PresentacionTest::TearDown();
    }
    std::unique_ptr<F_DECLARACION> ventana()
    {
        auto f = std::make_unique<F_DECLARACION>();
        f->strIdioma = QStringLiteral("C");
        Collection datos = datosPantalla(nif(1));
        f->Datos = datos;
        f->show();
        return f;
    }
    bool m_validar = true;
    bool m_telvora = false;
    QStringList m_mensajes;
    PresentacionContada *m_ultima = nullptr;
};

TEST_F(DeclarationFormPresent, ButtonsCheckSaveAndPresentTheDeclaration)
{
    auto f = ventana();
    for (int i : {3, 4})
        EXPECT_TRUE(f->cmd(i)->isEnabled());
    // A refused check: one box per message, nothing saved.
    m_validar = false;
    m_mensajes = {QStringLiteral("primero"), QStringLiteral("segundo")};
    sql(QStringLiteral("CREATE TRIGGER VIGILA BEFORE UPDATE ON DECLARACIONES BEGIN SELECT RAISE(ABORT, 'saved'); END"));
    f->cmd(3)->click();
    EXPECT_EQ(cajas(), (QStringList{QStringLiteral("ERROR|primero"), QStringLiteral("ERROR|segundo")}));
    // A passing check whose save fails presents nothing.
    m_validar = true;
    m_mensajes.clear();
    f->cmd(4)->click();
    ASSERT_NE(m_ultima, nullptr);
    EXPECT_EQ(m_ultima->validaciones, 1);
    EXPECT_EQ(m_ultima->realizaciones, 0);
    EXPECT_FALSE(cajas().isEmpty());
    sql(QStringLiteral("DROP TRIGGER VIGILA"));
    // Saved and presented; the controls come back.
    f->cmd(4)->click();
    EXPECT_EQ(m_ultima->realizaciones, 1);
    EXPECT_TRUE(f->cmd(3)->isEnabled());
    EXPECT_TRUE(f->cmd(5)->isEnabled());
}

// After a presentation the form takes the focus back, unless the portal was offered: then the
// focus stays where the user's answer left it (here another window of the program).
TEST_F(DeclarationFormPresent, TheFocusFollowsThePortalAnswer)
{
    auto f = ventana();
    QWidget otra;
    otra.show();
    for (bool telvora : {false, true}) {
        m_telvora = telvora;
        otra.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &otra);
        f->cmd(4)->click();
        ASSERT_NE(m_ultima, nullptr);
        ASSERT_EQ(m_ultima->realizaciones, 1);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), telvora ? &otra : static_cast<QWidget *>(f.get())) << telvora;
    }
}

}  // namespace
