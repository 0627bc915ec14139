// Bank account codes: parts stored through their masks, control digits computed again.
#include "clsValBanco.h"

#include <gtest/gtest.h>

namespace {

struct AccountCase {
    const char *entity;
    const char *branch;
    const char *control;
    const char *account;
    bool valid;
};

void PrintTo(const AccountCase &c, std::ostream *os)
{
    *os << c.entity << " " << c.branch << " " << c.control << " " << c.account;
}

class AccountCases : public ::testing::TestWithParam<AccountCase> {};

TEST_P(AccountCases, controlDigitsDecide)
{
    const AccountCase &c = GetParam();
    clsValBanco bank;
    // The order the payment-form window uses.
    bank.strCuenta(QString::fromUtf8(c.account));
    bank.strDC(QString::fromUtf8(c.control));
    bank.strSucursal(QString::fromUtf8(c.branch));
    bank.strEntidad(QString::fromUtf8(c.entity));
    EXPECT_EQ(bank.booValidar(), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, AccountCases,
    ::testing::Values(
        AccountCase{"1234", "5678", "06", "1234567890", true}, AccountCase{"1234", "5678", "6", "1234567890", true},
        AccountCase{"1234", "5678", "60", "1234567890", false}, AccountCase{"1234", "5678", "07", "1234567890", false},
        AccountCase{"1234", "5678", "16", "1234567890", false},
        // First sum divisible by 11 gives 0; a remainder of 1 gives 10, written 1.
        AccountCase{"1234", "5678", "01", "1000000000", true},
        AccountCase{" 1234 ", "5678", " 06", "1234567890 ", true},
        // Zeros: a zero entity or account is refused, a zero branch is not.
        AccountCase{"0000", "5678", "06", "1234567890", false}, AccountCase{"1234", "5678", "00", "0000000000", false},
        AccountCase{"0049", "0000", "06", "1234567890", true}, AccountCase{"0049", "0000", "16", "1234567890", false},
        AccountCase{"49", "0", "6", "1234567890", true}, AccountCase{"2100", "0418", "45", "0200051332", true},
        AccountCase{"2100", "0418", "44", "0200051332", false},
        // Parts that are not their width in digits never make a valid account, even with the
        // control digits a letter counted as 0 or a fifth entity digit would give.
        AccountCase{"1204", "5678", "46", "1234567890", true}, AccountCase{"12A4", "5678", "46", "1234567890", false},
        AccountCase{"1234", "5678", "00", "1234507890", true}, AccountCase{"1234", "5678", "00", "12345A7890", false},
        AccountCase{"12345", "5678", "56", "1234567890", false}, AccountCase{"ABCD", "5678", "06", "1234567890", false},
        AccountCase{"1234", "5678", "06", "ABCDEFGHIJ", false}, AccountCase{"1234", "5678", "XX", "1234567890", false},
        AccountCase{"-1234", "5678", "06", "1234567890", false}));

TEST(ValBancoTest, newValidatorHoldsZerosAndRefuses)
{
    clsValBanco bank;
    EXPECT_EQ(bank.strEntidad(), QStringLiteral("0000"));
    EXPECT_EQ(bank.strSucursal(), QStringLiteral("0000"));
    EXPECT_EQ(bank.strDC(), QStringLiteral("00"));
    EXPECT_EQ(bank.strCuenta(), QStringLiteral("0000000000"));
    EXPECT_FALSE(bank.booValidar());
}

TEST(ValBancoTest, partsAreStoredThroughTheirMask)
{
    clsValBanco bank;
    bank.strEntidad(QStringLiteral("49"));
    EXPECT_EQ(bank.strEntidad(), QStringLiteral("0049"));
    bank.strEntidad(QStringLiteral("12345"));
    EXPECT_EQ(bank.strEntidad(), QStringLiteral("12345")) << "a longer number is not cut";
    bank.strEntidad(QStringLiteral("ABCD"));
    EXPECT_EQ(bank.strEntidad(), QStringLiteral("ABCD"));
    bank.strEntidad(QString());
    EXPECT_EQ(bank.strEntidad(), QString());
    bank.strDC(QStringLiteral("6"));
    EXPECT_EQ(bank.strDC(), QStringLiteral("06"));
    bank.strSucursal(QStringLiteral(" 7 "));
    EXPECT_EQ(bank.strSucursal(), QStringLiteral("0007"));
    bank.strCuenta(QStringLiteral("1234567890"));
    EXPECT_EQ(bank.strCuenta(), QStringLiteral("1234567890"));
    bank.strCuenta(QStringLiteral("42.6"));
    EXPECT_EQ(bank.strCuenta(), QStringLiteral("0000000043"));
}

}  // namespace
