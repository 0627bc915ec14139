// The progress window: loading, steps, automatic restart, fast finish and the cancel flag.
#include "F_AVANCE.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the progress window from outside: limits and switches are set as fields before show loads
// the window, Incrementar and Avanzar move the bar, and Descargar closes it. The message label and
// the cancel button are found by object name, so renaming either in the window makes findChild
// return null here.
QString mensaje(F_AVANCE &w) { return w.findChild<QLabel *>(QStringLiteral("lblMensaje"))->text(); }
QPushButton *cancelar(F_AVANCE &w) { return w.findChild<QPushButton *>(QStringLiteral("cmdCancelar")); }

TEST(ProgressWindow, defaultsAndStepsBeforeTheLoad)
{
    F_AVANCE w;
    w.Incrementar(50, QStringLiteral("antes"));  // not loaded: nothing changes
    w.show();
    EXPECT_EQ(w.minimoBarra(), 1);
    EXPECT_EQ(w.maximoBarra(), 100);
    EXPECT_EQ(w.valorBarra(), 1);
    EXPECT_TRUE(cancelar(w)->isVisible());
    EXPECT_FALSE(cancelar(w)->isEnabled());
    EXPECT_EQ(cancelar(w)->text(), QString());
    EXPECT_EQ(mensaje(w), QString());
    w.Descargar(false);
    EXPECT_FALSE(w.isVisible());
}

TEST(ProgressWindow, stepsAsATable)
{
    struct Case {
        const char *name;
        int32_t min, max, start, step;
        bool reverse;
        int32_t expected;
    };
    // Traced: 8 + 5 would be 13 and stops at 10; a full bar with restart goes back to 1 and then
    // adds 2, giving 3; 5 - 3 is 2, below the limit of 5, so the bar stays. A maximum equal to the
    // minimum of 1 is replaced by 100, so 1 + 1 gives 2.
    const Case cases[] = {
        {"plain step", 1, 10, 1, 3, false, 4},
        {"overshoot stops at the end", 1, 10, 8, 5, false, 10},
        {"full bar without restart stays", 1, 10, 10, 2, false, 10},
        {"full bar with restart starts again and steps", 1, 10, 10, 2, true, 3},
        {"below the lower limit is refused", 5, 10, 5, -3, false, 5},
        {"a maximum of 1 leaves 1 to 100", 1, 1, 1, 1, false, 2},
    };
    for (const Case &c : cases) {
        F_AVANCE w;
        w.lngMinimo = c.min;
        w.lngMaximo = c.max;
        w.booAutoReverse = c.reverse;
        w.show();
        // Brings the bar from its loaded value to the start value; a step of 0 still sets the
        // message.
        w.Incrementar(c.start - w.valorBarra(), QStringLiteral("x"));
        // kSinCambio keeps the message, whereas the empty string passed further down clears it, so
        // the two cannot be exchanged.
        w.Incrementar(c.step, F_AVANCE::kSinCambio);
        EXPECT_EQ(w.valorBarra(), c.expected) << c.name;
        EXPECT_EQ(mensaje(w), QStringLiteral("x")) << c.name;
        w.Incrementar(0, QString());
        EXPECT_EQ(mensaje(w), QString()) << c.name;
        w.Descargar(false);
    }
}

TEST(ProgressWindow, fastFinishRunsToTheEndAndStopsOnAStepThatCannotMove)
{
    F_AVANCE w;
    w.lngMaximo = 40;
    w.booHabilitarCancelar = true;
    w.show();
    w.Avanzar(QStringLiteral("mitad"));
    // The fast finish fills the bar to 40 before closing, keeps the last message and disables the
    // cancel button even though it was enabled.
    w.Descargar(true);
    EXPECT_EQ(w.valorBarra(), 40);
    EXPECT_FALSE(cancelar(w)->isEnabled());
    EXPECT_EQ(mensaje(w), QStringLiteral("mitad"));
    EXPECT_FALSE(w.isVisible());

    F_AVANCE parado;
    parado.lngIncremento = 0;
    parado.show();
    parado.Descargar(true);  // returns instead of looping for ever
    EXPECT_EQ(parado.valorBarra(), 1);
}

TEST(ProgressWindow, cancelOnlyRaisesTheFlagAndTheTimerAdvances)
{
    F_AVANCE w;
    w.booHabilitarCancelar = true;
    w.booAutoIncremento = true;
    w.dblSegundos = 0.01;
    w.lngIncremento = 5;
    w.setStrCancelar(QStringLiteral("Cancelar"));
    w.show();
    QTest::mouseClick(cancelar(w), Qt::LeftButton);
    EXPECT_TRUE(w.booCancelarPulsado);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(cancelar(w)->text(), QStringLiteral("Cancelar"));
    // qWaitFor runs the event loop, without which the timer could not fire. The 5000 ms are only
    // an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.valorBarra() > 1; }, 5000));
    w.close();  // no close button: only Descargar closes it
    EXPECT_TRUE(w.isVisible());
    w.Descargar(false);
}

}  // namespace
