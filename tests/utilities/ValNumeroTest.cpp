// Numbers as text: sign, leading zeros, integer and decimal parts, separators, error codes.
#include "MessageBox.h"
#include "clsValNumero.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char *value;
    const char *separators;
    bool valid;
    int error;
    const char *integerDigits;
    int integerCount;
    int leadingZeros;
    const char *sign;
    bool negative;
    bool positive;
    bool decimal;
    const char *separator;
    const char *decimalDigits;
    int decimalCount;
    double decimalValue;
    double value_;
    bool zero;
    const char *grouped;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << "'" << c.value << "' under '" << c.separators << "'"; }

class NumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberCases, partsMatch)
{
    const NumberCase &c = GetParam();
    clsValNumero number;
    number.strSeparadores_Decimales_Validos(QString::fromUtf8(c.separators));
    number.strValor(QString::fromUtf8(c.value));
    EXPECT_EQ(number.booFmt_Correcto(), c.valid);
    EXPECT_EQ(number.booVal_Correcto(), c.valid);
    EXPECT_EQ(number.intError(), c.error);
    EXPECT_EQ(number.strValor_Entero(), QString::fromUtf8(c.integerDigits));
    EXPECT_EQ(number.intNum_Enteros(), c.integerCount);
    EXPECT_EQ(number.intNum_Ceros_Izquierda(), c.leadingZeros);
    EXPECT_EQ(number.strSigno(), QString::fromUtf8(c.sign));
    EXPECT_EQ(number.booTiene_Signo(), *c.sign != 0);
    EXPECT_EQ(number.booNegativo(), c.negative);
    EXPECT_EQ(number.booPositivo(), c.positive);
    EXPECT_EQ(number.booEs_Decimal(), c.decimal);
    EXPECT_EQ(number.strSeparador_Decimal(), QString::fromUtf8(c.separator));
    EXPECT_EQ(number.strValor_Decimal(), QString::fromUtf8(c.decimalDigits));
    EXPECT_EQ(number.intNum_Decimales(), c.decimalCount);
    EXPECT_DOUBLE_EQ(number.dblValor_Decimal(), c.decimalValue);
    EXPECT_DOUBLE_EQ(number.dblValor_Numerico(), c.value_);
    EXPECT_DOUBLE_EQ(number.dblValor_Entero(), c.valid ? QString::fromUtf8(c.integerDigits).toDouble() : 0.0);
    EXPECT_EQ(number.booEs_Cero(), c.zero);
    EXPECT_EQ(number.strEntero_con_miles(), QString::fromUtf8(c.grouped));
}

INSTANTIATE_TEST_SUITE_P(
    Valid, NumberCases,
    ::testing::Values(
        NumberCase{"1234", ".,", true, 0, "1234", 4, 0, "", false, true, false, " ", "", 0, 0, 1234, false, "1.234"},
        NumberCase{"-0012,50", ".,", true, 0, "12", 2, 2, "-", true, false, true, ",", "50", 2, 50, -12.5, false, "12"},
        NumberCase{"000", ".,", true, 0, "0", 1, 2, "", false, true, false, " ", "", 0, 0, 0, true, "0"},
        NumberCase{"0", ".,", true, 0, "0", 1, 0, "", false, true, false, " ", "", 0, 0, 0, true, "0"},
        NumberCase{"100", ".,", true, 0, "100", 3, 0, "", false, true, false, " ", "", 0, 0, 100, false, "100"},
        NumberCase{"1234567.05", ".,", true, 0, "1234567", 7, 0, "", false, true, true, ".", "05", 2, 5, 1234567.05,
                   false, "1.234.567"},
        NumberCase{"+", ".,", true, 0, "", 0, 0, "+", false, true, false, " ", "", 0, 0, 0, true, ""},
        NumberCase{"-", ".,", true, 0, "", 0, 0, "-", true, false, false, " ", "", 0, 0, 0, true, ""},
        NumberCase{" ", ".,", true, 0, "", 0, 0, " ", false, true, false, " ", "", 0, 0, 0, true, ""},
        NumberCase{" 12", ".,", true, 0, "12", 2, 0, " ", false, true, false, " ", "", 0, 0, 12, false, "12"},
        NumberCase{"-0", ".,", true, 0, "0", 1, 0, "-", true, false, false, " ", "", 0, 0, 0, true, "0"},
        NumberCase{"-,5", ".,", true, 0, "", 0, 0, "-", true, false, true, ",", "5", 1, 5, -0.5, false, ""},
        NumberCase{"5,", ".,", true, 0, "5", 1, 0, "", false, true, true, ",", "", 0, 0, 5, false, "5"},
        NumberCase{"12a34", "", true, 0, "12", 2, 0, "", false, true, true, "a", "34", 2, 34, 12.34, false, "12"},
        NumberCase{"7,25", ",", true, 0, "7", 1, 0, "", false, true, true, ",", "25", 2, 25, 7.25, false, "7"}));

INSTANTIATE_TEST_SUITE_P(
    Invalid, NumberCases,
    ::testing::Values(
        NumberCase{",5", ".,", false, 1, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""},
        NumberCase{"a12", ".,", false, 1, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""},
        NumberCase{"12a", ".,", false, 2, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""},
        NumberCase{"12 ", ".,", false, 2, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""},
        NumberCase{"12.5", ",", false, 2, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""},
        NumberCase{"1.234,56", ".,", false, 3, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""},
        NumberCase{"1,2x", ".,", false, 3, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""},
        NumberCase{"", ".,", false, 0, "", 0, 0, "", false, false, false, "", "", 0, 0, 0, false, ""}));

TEST(ValNumeroTest, thousandsSeparatorIsTheFirstCharacterOfTheArgument)
{
    clsValNumero number;
    number.strValor(QStringLiteral("1234567"));
    EXPECT_EQ(number.strEntero_con_miles(), QStringLiteral("1.234.567"));
    EXPECT_EQ(number.strEntero_con_miles(Variant(QStringLiteral(" "))), QStringLiteral("1 234 567"));
    EXPECT_EQ(number.strEntero_con_miles(Variant(QStringLiteral(",;"))), QStringLiteral("1,234,567"));
    EXPECT_EQ(number.strEntero_con_miles(Variant(QString())), QStringLiteral("1234567"));
    number.strValor(QStringLiteral("1234"));
    EXPECT_EQ(number.strEntero_con_miles(Variant(QStringLiteral(","))), QStringLiteral("1,234"));
}

TEST(ValNumeroTest, changingTheSeparatorsAnalysesTheHeldValueAgain)
{
    clsValNumero number;
    number.strValor(QStringLiteral("12,5"));
    ASSERT_TRUE(number.booVal_Correcto());
    number.strSeparadores_Decimales_Validos(QStringLiteral("."));
    EXPECT_FALSE(number.booFmt_Correcto());
    EXPECT_EQ(number.intError(), 2);
    EXPECT_EQ(number.strValor(), QStringLiteral("12,5"));
    number.strSeparadores_Decimales_Validos(QString());
    EXPECT_TRUE(number.booVal_Correcto());
    EXPECT_DOUBLE_EQ(number.dblValor_Numerico(), 12.5);
}

TEST(ValNumeroTest, sameValueKeepsItsResultsAndEmptyValueClearsThem)
{
    clsValNumero number;
    number.strValor(QStringLiteral("-3,5"));
    number.strValor(QStringLiteral("-3,5"));
    EXPECT_TRUE(number.booVal_Correcto());
    EXPECT_DOUBLE_EQ(number.dblValor_Numerico(), -3.5);
    number.strValor(QString());
    EXPECT_FALSE(number.booFmt_Correcto());
    EXPECT_EQ(number.strValor(), QString());
    EXPECT_EQ(number.intError(), 0);
    EXPECT_DOUBLE_EQ(number.dblValor_Numerico(), 0.0);
    EXPECT_FALSE(number.booPositivo());
}

TEST(ValNumeroTest, overflowsAreTrappedShownAndLeaveCode100)
{
    platform::ScopedMessageBox box;
    clsValNumero number;
    // An integer part too large for a double.
    number.strValor(QString(400, u'9'));
    EXPECT_FALSE(number.booFmt_Correcto());
    EXPECT_EQ(number.intError(), 100);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Analizar"));
    EXPECT_EQ(box->shown()[0].text, QStringLiteral("[6]:Desbordamiento"));

    // More decimals than a 16-bit count holds.
    number.strValor(QStringLiteral("1,") + QString(40000, u'1'));
    EXPECT_FALSE(number.booFmt_Correcto());
    EXPECT_EQ(number.intError(), 100);
    EXPECT_EQ(box->shown().size(), 2);

    // A separator argument that is no text.
    number.strValor(QStringLiteral("1234"));
    ASSERT_TRUE(number.booVal_Correcto());
    EXPECT_EQ(number.strEntero_con_miles(Variant::null()), QString());
    EXPECT_EQ(number.intError(), 100);
    ASSERT_EQ(box->shown().size(), 3);
    EXPECT_EQ(box->shown()[2].title, QStringLiteral("[ValNumero]strEntero_con_miles"));
    EXPECT_TRUE(box->shown()[2].text.startsWith(QStringLiteral("[94]:")));
}

}  // namespace
