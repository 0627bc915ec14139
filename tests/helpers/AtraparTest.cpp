// Trap and go on: a failing step is shown under the operation's label (or passed over) and
// the caller learns that the step did not run through.
#include "Atrapar.h"
#include "MessageBox.h"
#include "RunError.h"

#include <gtest/gtest.h>
#include <functional>
#include <new>
#include <stdexcept>

TEST(Atrapar, aFailingStepIsShownUnderTheLabelAndTheCallerGoesOn)
{
    platform::ScopedMessageBox box;
    int steps = 0;
    EXPECT_TRUE(helpers::atrapar(QStringLiteral("Paso"), [&] { ++steps; }));
    EXPECT_FALSE(helpers::atrapar(QStringLiteral("Topes Importes"), [&] { throw RunError::fromNumber(kErrOverflow); }));
    EXPECT_FALSE(helpers::atrapar(QStringLiteral("Otro"), [&] { throw std::out_of_range("fuera de rango"); }));
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(box->shown().size(), 2);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Topes Importes"));
    EXPECT_EQ(box->shown()[0].text, RunError::standardDescription(kErrOverflow));
    EXPECT_EQ(box->shown()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(box->shown()[1].text, QStringLiteral("fuera de rango"));

    // A silent step shows nothing, and the screen manager's names reach the same helpers.
    EXPECT_FALSE(helpers::sinAviso([] { throw RunError::fromNumber(kErrSubscriptOutOfRange); }));
    EXPECT_FALSE(gpan::atrapar(QStringLiteral("Pantalla"), [] { (void)helpers::coleccionDe(Variant(1)); }));
    ASSERT_EQ(box->shown().size(), 3);
    EXPECT_EQ(box->shown()[2].text, RunError::standardDescription(kErrObjectRequired));
}

TEST(Atrapar, aStepWithAnAnswerGivesItOrTheNeutralOneAndHandsEveryFailureOver)
{
    struct Caso {
        std::function<int()> paso;
        int respuesta;
        int numero;  // 0: no failure
        QString descripcion;
    };
    const Caso casos[] = {
        {[] { return 4; }, 4, 0, {}},
        {[]() -> int { throw RunError::fromNumber(kErrOverflow); }, -1, kErrOverflow,
         RunError::standardDescription(kErrOverflow)},
        {[]() -> int { throw std::bad_alloc(); }, -1, kErrOutOfMemory, RunError::standardDescription(kErrOutOfMemory)},
        {[]() -> int { throw std::out_of_range("fuera de rango"); }, -1, kErrInvalidProcedureCall,
         QStringLiteral("fuera de rango")},
        // Not even a standard exception gets past the trap.
        {[]() -> int { throw 3; }, -1, kErrInvalidProcedureCall, RunError::standardDescription(kErrInvalidProcedureCall)},
    };
    for (const Caso &caso : casos) {
        helpers::Fallo visto;
        EXPECT_EQ(helpers::atraparValor(-1, caso.paso, [&](const helpers::Fallo &fallo) { visto = fallo; }),
                  caso.respuesta);
        EXPECT_EQ(visto.numero, caso.numero);
        EXPECT_EQ(visto.descripcion, caso.descripcion);
    }
    // Without a receiver the failure is passed over.
    EXPECT_EQ(helpers::atraparValor(-1, []() -> int { throw 3; }, {}), -1);
}
