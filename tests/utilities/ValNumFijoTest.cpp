// Fixed numbers: seven digits and a control letter, with an optional type letter.
#include "clsValNumFijo.h"

#include <gtest/gtest.h>

namespace {

struct FixedCase {
    const char *input;
    bool autoFormat;
    const char *held;
    bool formatCorrect;
    bool valueCorrect;
    int error;
    const char *letter;
    const char *type;
};

void PrintTo(const FixedCase &c, std::ostream *os) { *os << "'" << c.input << "' auto " << c.autoFormat; }

class FixedCases : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedCases, outcomeMatches)
{
    const FixedCase &c = GetParam();
    clsValNumFijo fixed;
    fixed.booAutoFormato(c.autoFormat);
    fixed.strValor(QString::fromUtf8(c.input));
    EXPECT_EQ(fixed.strValor(), QString::fromUtf8(c.held));
    EXPECT_EQ(fixed.booFmtCorrecto(), c.formatCorrect);
    EXPECT_EQ(fixed.booValCorrecto(), c.valueCorrect);
    EXPECT_EQ(fixed.intError(), c.error);
    EXPECT_EQ(fixed.strLetraControl(), QString::fromUtf8(c.letter));
    EXPECT_EQ(fixed.strTipo().toString(), QString::fromUtf8(c.type));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FixedCases,
    ::testing::Values(
        FixedCase{"1234567E", false, "1234567E", true, true, 0, "E", ""},
        FixedCase{"X1234567E", false, "X1234567E", true, true, 0, "E", "X"},
        FixedCase{"1234567A", false, "1234567A", true, false, 0, "E", ""},
        FixedCase{" x1234567e ", false, "X1234567E", true, true, 0, "E", "X"},
        // Sums under 10 keep their zero: 05 and 08 read as 508.
        FixedCase{"0000000C", false, "0000000C", true, true, 0, "C", ""},
        FixedCase{"12345678E", false, "12345678E", false, false, 1, "", ""},
        FixedCase{"X12345678E", false, "X12345678E", false, false, 1, "", ""},
        FixedCase{"123456E", false, "123456E", false, false, 2, "", ""},
        FixedCase{"XA234567E", false, "XA234567E", false, false, 5, "", ""},
        FixedCase{"1234A67E", false, "1234A67E", false, false, 5, "", ""},
        FixedCase{"", false, "", false, false, 0, "", ""}));

INSTANTIATE_TEST_SUITE_P(
    Filling, FixedCases,
    ::testing::Values(FixedCase{"123456P", true, "0123456P", true, true, 0, "P", ""},
                      FixedCase{"12345", true, "0012345", false, false, 2, "", ""},
                      FixedCase{"1234567E", true, "1234567E", true, true, 0, "E", ""},
                      FixedCase{"X123E", true, "X123E", false, false, 2, "", ""}));

TEST(ValNumFijoTest, typeLetterOutlivesTheValueAndTheSameValueIsAnalysedOnce)
{
    clsValNumFijo fixed;
    fixed.strValor(QStringLiteral("X1234567E"));
    fixed.strValor(QString());
    EXPECT_FALSE(fixed.booFmtCorrecto());
    EXPECT_EQ(fixed.strValor(), QString());
    EXPECT_EQ(fixed.strLetraControl(), QString());
    EXPECT_EQ(fixed.intError(), 0);
    EXPECT_EQ(fixed.strTipo().toString(), QStringLiteral("X"));

    fixed.strValor(QStringLiteral("1234567E"));
    fixed.booAutoFormato(true);
    fixed.strValor(QStringLiteral("1234567e"));
    EXPECT_TRUE(fixed.booValCorrecto());
    EXPECT_EQ(fixed.strTipo().toString(), QString());
}

}  // namespace
