// The progress manager and its window: the bar and its percentage label at the edge values,
// the cancel question from the button and from the close box, the languages, and a manager
// without a window answering the same readings; a SIGTERM closing the box that waits.
#include "LayoutCheck.h"
#include "MessageBox.h"
#include "clsGestorProgreso.h"
#include "frmProgreso.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

using gpro::clsGestorProgreso;
using gpro::frmProgreso;

namespace {

// The percentage is widened to 64 bits before scaling, so the multiplication is done in 64 bits
// and the result is a raw amount that the tests can compare exactly through raw().
Currency por(int p_intPorcentaje) { return Currency::fromRaw(int64_t(p_intPorcentaje) * Currency::kScale); }

class clsGestorProgresoTest : public testing::Test {
protected:
    platform::ScopedMessageBox m_box;
};

TEST_F(clsGestorProgresoTest, BarAndLabelFollowThePercentage)
{
    const int barraCompleta = frmProgreso::kAnchoBarra / frmProgreso::kTwipsPorPixel;
    // Widths are cut down, not rounded: 166 pixels at 50% put the full bar near 332, whose 6% is
    // about 19.9 and is expected as 19. leido is the percentage read back, which stops at 100 when
    // 150 is set.
    struct Caso {
        int porcentaje;
        bool visible;
        const char *texto;
        int anchoBarra;
        bool alBorde;   // label at the bar's left edge
        bool azul;
        int leido;
    };
    // The step from 1 to 6 covers the change of label placement: at 1% the label keeps to the
    // bar's left edge without the blue background, and from 6% on it is centred on the bar in
    // blue.
    const Caso casos[] = {
        {0, false, "", 0, true, false, 0},
        {1, true, "1%", 3, true, false, 1},
        {6, true, "6%", 19, false, true, 6},
        {50, true, "50%", 166, false, true, 50},
        {150, true, "100%", barraCompleta, false, true, 100},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.porcentaje);
        clsGestorProgreso gestor;
        gestor.setStrIdioma(QStringLiteral("C"));
        gestor.Mostrar();
        // Going through 40 first makes the zero case a real return to nothing: the bar has been
        // drawn and must be hidden again, so a window that merely starts out hidden does not
        // satisfy it.
        if (caso.porcentaje == 0)
            gestor.setCurProgreso(por(40));
        gestor.setCurProgreso(por(caso.porcentaje));
        frmProgreso *ventana = gestor.ventana();
        ASSERT_NE(ventana, nullptr);
        QLabel *barra = ventana->lblProgreso();
        QLabel *etiqueta = ventana->lblPorcentajeProgreso();
        EXPECT_EQ(barra->isVisible(), caso.visible);
        EXPECT_EQ(etiqueta->isVisible(), caso.visible);
        EXPECT_EQ(barra->width(), caso.anchoBarra);
        EXPECT_EQ(gestor.curProgreso().raw(), por(caso.leido).raw());
        // At zero the label has no text or colour worth reading, but its position still counts: it
        // must be back at the bar's left edge after having been moved by the 40%.
        if (!caso.visible) {
            EXPECT_EQ(etiqueta->x(), barra->x());
            continue;
        }
        EXPECT_EQ(etiqueta->text(), QString::fromLatin1(caso.texto));
        const QColor fondo = etiqueta->palette().color(QPalette::Window);
        EXPECT_EQ(fondo == QColor(0, 0, 0xFF), caso.azul);
        // Both halves are integer divisions taken separately, as the position must match to the
        // pixel: a 19 pixel bar contributes 9, from which half the label's width is then
        // subtracted.
        if (caso.alBorde)
            EXPECT_EQ(etiqueta->x(), barra->x());
        else
            EXPECT_EQ(etiqueta->x(), barra->x() + caso.anchoBarra / 2 - etiqueta->width() / 2);
    }
}

TEST_F(clsGestorProgresoTest, TheWindowIsPaintedBeforeMostrarReturnsToTheRunsWork)
{
    // The run works on at once without letting window events run: what the window shows by
    // then is what the user sees until the first step reports.
    struct Pinturas : QObject {
        QWidget *ventana = nullptr;
        int veces = 0;
        // Installed on the application, the filter sees the events of every object in this thread,
        // so it keeps to widgets whose top-level window is the progress window. Paints of child
        // widgets count too.
        bool eventFilter(QObject *p_objeto, QEvent *p_evento) override
        {
            if (p_evento->type() == QEvent::Paint && ventana && p_objeto->isWidgetType()
                && static_cast<QWidget *>(p_objeto)->window() == ventana)
                ++veces;
            // False lets the event go on to its receiver; true would swallow the very paint being
            // counted.
            return false;
        }
    } pinturas;
    clsGestorProgreso gestor;
    gestor.setStrIdioma(QStringLiteral("C"));
    gestor.setStrTituloProceso(QStringLiteral("Tremorako Lurralde Batzarra (2011)"));
    // The window exists before Mostrar is called, which lets the filter know its target before the
    // first paint can come.
    pinturas.ventana = gestor.ventana();
    ASSERT_NE(pinturas.ventana, nullptr);
    qApp->installEventFilter(&pinturas);
    gestor.Mostrar();
    // The filter goes before the checks, and the test runs no event loop of its own, so the paints
    // counted are those that happened inside Mostrar.
    qApp->removeEventFilter(&pinturas);
    EXPECT_GT(pinturas.veces, 0);
    EXPECT_TRUE(pinturas.ventana->isVisible());
}

TEST_F(clsGestorProgresoTest, CancelIsAskedFromTheButtonAndTheCloseBox)
{
    // The two ways of cancelling differ in what happens to the window after a Yes: the button
    // leaves it open, the close box lets it close. A No keeps it open and the run uncancelled in
    // both.
    struct Caso {
        bool desdeCierre;
        platform::MsgAnswer respuesta;
        bool cancelado;
        bool abierta;
    };
    const Caso casos[] = {
        {false, platform::MsgAnswer::Yes, true, true},
        {false, platform::MsgAnswer::No, false, true},
        {true, platform::MsgAnswer::Yes, true, false},
        {true, platform::MsgAnswer::No, false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.desdeCierre ? "close box" : "button");
        // A box for each case makes the count of questions start from zero, so the size of 1 below
        // belongs to this case alone.
        platform::ScopedMessageBox box;
        clsGestorProgreso gestor;
        gestor.setStrIdioma(QStringLiteral("C"));
        gestor.setStrTituloProceso(QStringLiteral("Tremorako Lurralde Batzarra (2011)"));
        gestor.Mostrar();
        // The answer has to be waiting before the click or the close, because the question is put
        // and answered inside that call.
        box->queueAnswer(caso.respuesta);
        if (caso.desdeCierre)
            gestor.ventana()->close();
        else
            gestor.ventana()->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->click();
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown().first().text, QStringLiteral("¿Está Vd. seguro que desea cancelar el proceso?"));
        EXPECT_EQ(box->shown().first().title, QStringLiteral("Tremorako Lurralde Batzarra (2011)"));
        EXPECT_EQ(box->shown().first().buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(gestor.booCancelado(), caso.cancelado);
        EXPECT_EQ(gestor.ventana()->isVisible(), caso.abierta);
    }
}

TEST_F(clsGestorProgresoTest, TheRunsQuestionAndLanguageAreUsedAndReleaseAsksNothing)
{
    // The second code has spaces around it and is in lower case, and must still give the Spanish
    // button: the language is read trimmed and without regard to case.
    for (const auto &[idioma, boton] : {std::pair{"E", "&Ezeztatu"}, std::pair{" c ", "&Cancelar"}}) {
        platform::ScopedMessageBox box;
        {
            // The manager lives in an inner block while the box outlives it. The count after the
            // block therefore shows whether destroying the manager with its window still open put
            // a second question.
            clsGestorProgreso gestor;
            gestor.setStrIdioma(QString::fromLatin1(idioma));
            gestor.setStrMensajeCancelacion(QStringLiteral("Prozesua eten nahi duzu?"));
            gestor.setStrProcesoEnCurso(QStringLiteral("Paso"));
            gestor.setStrProcesoGeneral(QStringLiteral("General"));
            gestor.Mostrar();
            frmProgreso *ventana = gestor.ventana();
            EXPECT_EQ(ventana->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->text(), QString::fromLatin1(boton));
            EXPECT_EQ(ventana->lblProceso()->text(), QStringLiteral("Paso"));
            EXPECT_EQ(ventana->lblProcesoGeneral()->text(), QStringLiteral("General"));
            EXPECT_TRUE(testsupport::defectosDisposicion(ventana).isEmpty())
                << testsupport::defectosDisposicion(ventana).join(u'\n').toStdString();
            box->queueAnswer(platform::MsgAnswer::No);
            ventana->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->click();
            ASSERT_EQ(box->shown().size(), 1);
            EXPECT_EQ(box->shown().first().text, QStringLiteral("Prozesua eten nahi duzu?"));
        }
        EXPECT_EQ(box->shown().size(), 1);
    }
}

TEST_F(clsGestorProgresoTest, WithoutAWindowTheReadingsAreTheSame)
{
    clsGestorProgreso gestor(false);
    gestor.setStrIdioma(QStringLiteral("C"));
    gestor.Mostrar();
    EXPECT_EQ(gestor.ventana(), nullptr);
    // 150 must read back as 100, the same limit the window case has; the other values must come
    // back unchanged.
    for (int porcentaje : {0, 1, 33, 50, 99, 100, 150}) {
        gestor.setCurProgreso(por(porcentaje));
        EXPECT_EQ(gestor.curProgreso().raw(), por(std::min(porcentaje, 100)).raw()) << porcentaje;
    }
    EXPECT_FALSE(gestor.booCancelado());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

}  // namespace

namespace {

// The signal comes while the first box waits, and its Cancel shows that the wait was broken. The
// second box gets no signal of its own, and the manager is built after both, so their results show
// that the cancel is kept for the process and not in one object.
TEST(clsGestorProgresoSenales, ASigtermClosesTheBoxThatWaitsAndEveryBoxAfter)
{
    // A cancel by signal holds for the rest of its process: the run is a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the verdict out of the child process: 0 when both boxes gave Cancel
    // and the new manager reads as cancelled, 1 for any other result, 3 when the 60 second timer
    // had to end the wait. Both timers need the event loop of the open box to fire.
    EXPECT_EXIT(
        {
            clsGestorProgreso::InstalarSenales();
            // A box that stayed open would hold the run for ever.
            QTimer::singleShot(60000, [] { std::_Exit(3); });
            QTimer::singleShot(100, [] { ::kill(::getpid(), SIGTERM); });
            platform::QtMessageBox cajas;
            const platform::MsgAnswer espera = cajas.show(QStringLiteral("Generar Ficheros"), QStringLiteral("El disco está lleno"),
                                                          platform::MsgIcon::Critical, platform::MsgButtons::RetryCancel);
            const platform::MsgAnswer despues = cajas.show(QStringLiteral("Generar Ficheros"), QStringLiteral("El disco está lleno"),
                                                           platform::MsgIcon::Critical, platform::MsgButtons::RetryCancel);
            const clsGestorProgreso progreso(false);
            std::_Exit(espera == platform::MsgAnswer::Cancel && despues == platform::MsgAnswer::Cancel && progreso.booCancelado()
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
