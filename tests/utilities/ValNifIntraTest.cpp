// Intra-community VAT numbers: lengths and digits by member state.
#include "ClsValNifIntra.h"
#include "MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    ::testing::Values(IntraCase{"DK", "12345678", true}, IntraCase{"DK", "1234567A", false},
                      IntraCase{"DK", " 12345678 ", true}, IntraCase{"DK", "1234 5678", false},
                      IntraCase{"DK", "DK12345678", false}, IntraCase{"DK", "\t12345678", false},
                      IntraCase{" DE ", "123456789", true}, IntraCase{"CZ", "1234567X9", false},
                      IntraCase{"CZ", "A12345678", false}, IntraCase{"SE", "123456789A12", false},
                      IntraCase{"RO", "12", true}, IntraCase{"RO", "1", false}));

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

TEST(ValNifIntraTest, everyStateTakesExactlyItsLengthsAndItsCharacters)
{
    struct Rule {
        const char *code;
        std::vector<int> lengths;
        bool digitsOnly;
    };
    const std::vector<Rule> rules = {
        {"DK", {8}, true},      {"FI", {8}, true},          {"LU", {8}, true},           {"SI", {8}, true},
        {"HU", {8}, true},      {"MT", {8}, true},          {"CZ", {8, 9, 10}, true},    {"IE", {8}, false},
        {"AT", {9}, false},     {"CY", {9}, false},         {"DE", {9}, true},           {"EL", {9}, true},
        {"PT", {9}, true},      {"EE", {9}, true},          {"BG", {9, 10}, true},       {"LT", {9, 12}, true},
        {"PL", {10}, true},     {"SK", {10}, true},         {"BE", {10}, true},
        {"RO", {2, 3, 4, 5, 6, 7, 8, 9, 10}, true},         {"FR", {11}, false},         {"IT", {11}, true},
        {"LV", {11}, true},     {"NL", {12}, false},        {"SE", {12}, true},          {"GB", {5, 9, 12}, false},
    };
    ClsValNifIntra validator;
    for (const Rule &rule : rules) {
        validator.strCodPais(QString::fromLatin1(rule.code));
        for (int length = 0; length <= 14; ++length) {
            const bool lengthAccepted =
                std::find(rule.lengths.begin(), rule.lengths.end(), length) != rule.lengths.end();
            validator.strNifIntraComunitario(QString(length, u'7'));
            EXPECT_EQ(validator.booValidarNifIntracomunitario(), lengthAccepted) << rule.code << " " << length;
            if (length == 0)
                continue;
            validator.strNifIntraComunitario(QString(length - 1, u'7') + QLatin1Char('Q'));
            EXPECT_EQ(validator.booValidarNifIntracomunitario(), lengthAccepted && !rule.digitsOnly)
                << rule.code << " " << length << " with a letter";
        }
    }
}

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
