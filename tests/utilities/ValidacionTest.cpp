// The validators' common state: when a new value resets the outcome and what may be read when.
#include "MessageBox.h"
#include "RunError.h"
#include "clsValidacion.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Plays an owner that analysed the held value and found it as given.
void analyse(clsValidacion &state, bool formatCorrect, bool valueCorrect)
{
    ASSERT_TRUE(state.booValor_Iniciado() && state.booValor_Cambiado());
    state.booFormato_Correcto(formatCorrect);
    state.booValor_Correcto(valueCorrect);
    state.booValor_Cambiado(false);
}

TEST(ValidacionTest, newStateHoldsNothingAndReadsFalse)
{
    clsValidacion state;
    EXPECT_EQ(state.strValor(), QString());
    EXPECT_FALSE(state.booValor_Iniciado());
    EXPECT_FALSE(state.booValor_Cambiado());
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_FALSE(state.booValor_Correcto());
    EXPECT_FALSE(state.booProvincia_Correcto());
    EXPECT_EQ(state.intError(), 0);
}

TEST(ValidacionTest, sameTextAfterAnalysisChangesNothingButBeforeItResetsAgain)
{
    clsValidacion state;
    state.strValor(QStringLiteral("abc"));
    state.booFormato_Correcto(true);
    state.intError(3);
    // Still pending: the same text resets the outcome once more.
    state.strValor(QStringLiteral("abc"));
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_EQ(state.intError(), 0);
    EXPECT_TRUE(state.booValor_Cambiado());

    analyse(state, true, true);
    state.strValor(QStringLiteral("abc"));
    EXPECT_FALSE(state.booValor_Cambiado());
    EXPECT_TRUE(state.booValor_Correcto());

    // A difference of case is a new value.
    state.strValor(QStringLiteral("ABC"));
    EXPECT_TRUE(state.booValor_Cambiado());
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_EQ(state.strValor(), QStringLiteral("ABC"));
}

TEST(ValidacionTest, emptyTextLeavesNoValueAndKeepsTheChangedMark)
{
    clsValidacion state;
    state.strValor(QStringLiteral("x"));
    analyse(state, true, true);
    state.intError(7);
    state.strValor(QString());
    EXPECT_EQ(state.strValor(), QString());
    EXPECT_FALSE(state.booValor_Iniciado());
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_FALSE(state.booValor_Correcto());
    EXPECT_EQ(state.intError(), 0);
    EXPECT_FALSE(state.booValor_Cambiado());
}

TEST(ValidacionTest, guardedReadsFollowTheFormatFlag)
{
    clsValidacion state;
    state.strValor(QStringLiteral("x"));
    state.booValor_Correcto(true);
    state.booProvincia_Correcto(true);
    EXPECT_FALSE(state.booValor_Correcto()) << "value outcome shown while the format is not correct";
    EXPECT_FALSE(state.booProvincia_Correcto());

    state.booFormato_Correcto(true);
    EXPECT_TRUE(state.booValor_Correcto());
    EXPECT_TRUE(state.booProvincia_Correcto());

    // Clearing the format clears the value flag for good; the province flag survives.
    state.booFormato_Correcto(false);
    state.booFormato_Correcto(true);
    EXPECT_FALSE(state.booValor_Correcto());
    EXPECT_TRUE(state.booProvincia_Correcto());
}

TEST(ValidacionTest, aCorrectOutcomeClearsTheErrorCode)
{
    clsValidacion state;
    state.strValor(QStringLiteral("x"));
    state.intError(4);
    state.booValor_Correcto(true);
    EXPECT_EQ(state.intError(), 0);
    state.intError(4);
    state.booProvincia_Correcto(true);
    EXPECT_EQ(state.intError(), 0);
    state.intError(4);
    state.booValor_Correcto(false);
    EXPECT_EQ(state.intError(), 4);
}

TEST(ValidacionTest, startingAgainKeepsTheErrorCode)
{
    clsValidacion state;
    state.strValor(QStringLiteral("x"));
    state.booFormato_Correcto(true);
    state.intTag(5);
    state.strTag(QStringLiteral("t"));
    state.intError(9);
    state.Iniciar_Propiedades();
    EXPECT_EQ(state.strValor(), QString());
    EXPECT_FALSE(state.booValor_Iniciado());
    EXPECT_FALSE(state.booFormato_Correcto());
    EXPECT_EQ(state.intTag(), 0);
    EXPECT_EQ(state.strTag(), QString());
    EXPECT_EQ(state.intError(), 9);
}

TEST(ValidacionTest, trapShowsTheErrorBoxAndAnswersNeutral)
{
    platform::ScopedMessageBox box;
    int recorded = 0;
    const int answer = helpers::atraparValor(
        -1, []() -> int { throw RunError::fromNumber(kErrOverflow); },
        validacion::avisar(QStringLiteral("[ValFecha]Analizar"),
                           [&](const validacion::TrappedFailure &failure) { recorded = failure.numero; }));
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(recorded, 6);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("[ValFecha]Analizar"));
    EXPECT_EQ(box->shown()[0].text, QStringLiteral("[6]:Desbordamiento"));

    // Running out of memory is reported as such, and a number past 16 bits keeps code 100.
    helpers::atraparValor(false, []() -> bool { throw std::bad_alloc(); },
                          validacion::avisar(QStringLiteral("t"),
                                             [&](const validacion::TrappedFailure &failure) { recorded = failure.numero; }));
    EXPECT_EQ(recorded, 7);
    EXPECT_EQ(validacion::errorCodeOf({70000, QString()}), 100);
    EXPECT_EQ(validacion::errorCodeOf({13, QString()}), 13);
}

}  // namespace
