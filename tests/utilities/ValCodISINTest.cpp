// ISIN codes: length, leading letters and the check digit.
#include "clsValCodISIN.h"

#include <gtest/gtest.h>

namespace {

struct IsinCase {
    const char *value;
    bool lengthRight;
    bool valid;
    const char *checkDigit;
};

void PrintTo(const IsinCase &c, std::ostream *os) { *os << "'" << c.value << "'"; }

class IsinCases : public ::testing::TestWithParam<IsinCase> {};

TEST_P(IsinCases, outcomeMatches)
{
    const IsinCase &c = GetParam();
    clsValCodISIN isin;
    isin.strValor(QString::fromUtf8(c.value));
    EXPECT_EQ(isin.strValor(), QString::fromUtf8(c.value));
    EXPECT_EQ(isin.booFmtCorrecto(), c.lengthRight);
    EXPECT_EQ(isin.booValCorrecto(), c.valid);
    EXPECT_EQ(isin.strNumeroControl(), QString::fromUtf8(c.checkDigit));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, IsinCases,
    ::testing::Values(
        IsinCase{"US0378331005", true, true, "5"}, IsinCase{"ES0113900J37", true, true, "7"},
        IsinCase{"GB0002634946", true, true, "6"}, IsinCase{"DE000BAY0017", true, true, "7"},
        IsinCase{"es0113900j37", true, true, "7"}, IsinCase{"US0378331006", true, false, "5"},
        IsinCase{"ES0000000000", true, false, "2"}, IsinCase{"ES0000000002", true, true, "2"},
        // Leading characters must be letters whatever the check digit says.
        IsinCase{"1S0378331000", true, false, "0"}, IsinCase{"U10378331009", true, false, "9"},
        // A letter as twelfth character never matches.
        IsinCase{"US037833100A", true, false, "5"},
        // Characters other than digits and letters add nothing.
        IsinCase{"US03783-3100", true, false, "8"}, IsinCase{"US03783-3108", true, true, "8"},
        IsinCase{"US037833100", false, false, ""}, IsinCase{"US03783310055", false, false, ""},
        IsinCase{" US0378331005", false, false, ""}, IsinCase{"", false, false, ""},
        IsinCase{"!!!!!!!!!!!!", true, false, "0"}));

}  // namespace
