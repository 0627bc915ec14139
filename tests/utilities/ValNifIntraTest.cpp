// Intra-community VAT numbers: lengths and digits by member state.
#include "ClsValNifIntra.h"
#include "MessageBox.h"

#include <gtest/gtest.h>

namespace {

struct IntraCase {
    const char *code;
    const char *number;
    bool valid;
};

void PrintTo(const IntraCase &c, std::ostream *os) { *os << "'" << c.code << "' '" << c.number << "'"; }

class IntraCases : public ::testing::TestWithParam<IntraCase> {};

TEST_P(IntraCases, ruleOfTheStateDecides)
{
    platform::ScopedMessageBox box;
    ClsValNifIntra validator;
    validator.strCodPais(QString::fromUtf8(GetParam().code));
    validator.strNifIntraComunitario(QString::fromUtf8(GetParam().number));
    EXPECT_EQ(validator.booValidarNifIntracomunitario(), GetParam().valid);
    EXPECT_TRUE(box->shown().isEmpty()) << "a refusal shows nothing";
}

INSTANTIATE_TEST_SUITE_P(
    DigitsOnly, IntraCases,
    ::testing::Values(
        IntraCase{"DK", "12345678", true}, IntraCase{"DK", "1234567", false}, IntraCase{"DK", "1234567A", false},
        IntraCase{"DK", " 12345678 ", true}, IntraCase{"DK", "1234 5678", false},
        IntraCase{"DK", "DK12345678", false}, IntraCase{"FI", "12345678", true}, IntraCase{"LU", "12345678", true},
        IntraCase{"SI", "12345678", true}, IntraCase{"HU", "12345678", true}, IntraCase{"MT", "123456789", false},
        IntraCase{"CZ", "12345678", true}, IntraCase{"CZ", "123456789", true}, IntraCase{"CZ", "1234567890", true},
        IntraCase{"CZ", "12345678901", false}, IntraCase{"CZ", "1234567X9", false},
        IntraCase{"DE", "123456789", true}, IntraCase{" DE ", "123456789", true}, IntraCase{"EL", "123456789", true},
        IntraCase{"PT", "12345678", false}, IntraCase{"EE", "12345678A", false}, IntraCase{"BG", "123456789", true},
        IntraCase{"BG", "1234567890", true}, IntraCase{"BG", "12345678", false}, IntraCase{"LT", "123456789", true},
        IntraCase{"LT", "123456789012", true}, IntraCase{"LT", "1234567890", false},
        IntraCase{"PL", "1234567890", true}, IntraCase{"SK", "1234567890", true}, IntraCase{"BE", "123456789", false},
        IntraCase{"RO", "12", true}, IntraCase{"RO", "1234567890", true}, IntraCase{"RO", "1", false},
        IntraCase{"RO", "12345678901", false}, IntraCase{"IT", "12345678901", true},
        IntraCase{"LV", "1234567890A", false}, IntraCase{"SE", "123456789012", true},
        IntraCase{"SE", "123456789A12", false}));

INSTANTIATE_TEST_SUITE_P(
    AnyCharacters, IntraCases,
    ::testing::Values(IntraCase{"IE", "1234567A", true}, IntraCase{"IE", "1234567", false},
                      IntraCase{"AT", "U12345678", true}, IntraCase{"AT", "U1234567", false},
                      IntraCase{"CY", "1234567 L", true}, IntraCase{"FR", "AB123456789", true},
                      IntraCase{"FR", "123456789", false}, IntraCase{"NL", "123456789B01", true},
                      IntraCase{"GB", "AB123", true}, IntraCase{"GB", "123 56789", true},
                      IntraCase{"GB", "GD123456789X", true}, IntraCase{"GB", "1234567890", false}));

INSTANTIATE_TEST_SUITE_P(
    CodesWithoutRule, IntraCases,
    ::testing::Values(IntraCase{"de", "123456789", false}, IntraCase{"ES", "12345678Z", false},
                      IntraCase{"GR", "123456789", false}, IntraCase{"", "12345678", false},
                      IntraCase{"XX", "12345678", false}, IntraCase{"D E", "123456789", false}));

TEST(ValNifIntraTest, newValidatorChecksByTheRuleOfDenmark)
{
    ClsValNifIntra validator;
    EXPECT_EQ(validator.strCodPais(), QStringLiteral("DK"));
    validator.strNifIntraComunitario(QStringLiteral("12345678"));
    EXPECT_TRUE(validator.booValidarNifIntracomunitario());
}

TEST(ValNifIntraTest, emptyNumberIsRefusedForEveryCode)
{
    ClsValNifIntra validator;
    for (const char *code : {"DK", "CZ", "IE", "AT", "DE", "BG", "LT", "PL", "RO", "FR", "IT", "NL", "SE", "GB"}) {
        validator.strCodPais(QString::fromLatin1(code));
        validator.strNifIntraComunitario(QString());
        EXPECT_FALSE(validator.booValidarNifIntracomunitario()) << code;
        validator.strNifIntraComunitario(QStringLiteral("   "));
        EXPECT_FALSE(validator.booValidarNifIntracomunitario()) << code;
    }
}

TEST(ValNifIntraTest, propertiesKeepTheirTextAndOneValidatorChecksManyPairs)
{
    ClsValNifIntra validator;
    validator.strNifIntraComunitario(QStringLiteral(" 123456789 "));
    validator.strCodPais(QStringLiteral(" DE"));
    EXPECT_EQ(validator.strCodPais(), QStringLiteral(" DE"));
    EXPECT_EQ(validator.strNifIntraComunitario(), QStringLiteral(" 123456789 "));
    EXPECT_TRUE(validator.booValidarNifIntracomunitario());
    validator.strCodPais(QStringLiteral("FI"));
    EXPECT_FALSE(validator.booValidarNifIntracomunitario());
    validator.strNifIntraComunitario(QStringLiteral("12345678"));
    EXPECT_TRUE(validator.booValidarNifIntracomunitario());
}

}  // namespace
