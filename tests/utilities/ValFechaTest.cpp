// Dates as text: both orders, separators, the century of short years, the checks and layouts.
#include "MessageBox.h"
#include "clsValFecha.h"

#include <gtest/gtest.h>

namespace {

clsValFecha::Clock clockAtYear(int year)
{
    return [year] { return QDate(year, 6, 15); };
}

struct DateCase {
    const char *value;
    tipFormatoFecha order;
    int clockYear;
    bool formatCorrect;
    bool valueCorrect;
    int error;
    int yearWithCentury;  // read only when the format is correct
};

void PrintTo(const DateCase &c, std::ostream *os) { *os << "'" << c.value << "' order " << int(c.order); }

class DateCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateCases, outcomeMatches)
{
    const DateCase &c = GetParam();
    clsValFecha date(clockAtYear(c.clockYear));
    date.Formato(c.order);
    date.strValor(QString::fromUtf8(c.value));
    EXPECT_EQ(date.booFmt_Correcto(), c.formatCorrect);
    EXPECT_EQ(date.booVal_Correcto(), c.valueCorrect);
    EXPECT_EQ(date.intError(), c.error);
    EXPECT_EQ(date.intAno_con_siglo(), c.formatCorrect ? c.yearWithCentury : 0);
}

constexpr tipFormatoFecha D = tipffDDMMAAAA;
constexpr tipFormatoFecha Y = tipffaaaammdd;

INSTANTIATE_TEST_SUITE_P(
    Checks, DateCases,
    ::testing::Values(
        DateCase{"5/3/2010", D, 2010, true, true, 0, 2010}, DateCase{"31/4/2010", D, 2010, true, false, 14, 2010},
        DateCase{"31/2/2012", D, 2010, true, false, 14, 2012}, DateCase{"30/2/2012", D, 2010, true, false, 15, 2012},
        DateCase{"29/2/2011", D, 2010, true, false, 16, 2011}, DateCase{"29/2/1900", D, 2010, true, false, 16, 1900},
        DateCase{"29/2/2012", D, 2010, true, true, 0, 2012}, DateCase{"29/2/2000", D, 2010, true, true, 0, 2000},
        DateCase{"31/12/2010", D, 2010, true, true, 0, 2010}, DateCase{"31/11/2010", D, 2010, true, false, 14, 2010},
        DateCase{"0/1/2010", D, 2010, true, false, 10, 2010}, DateCase{"32/1/2010", D, 2010, true, false, 10, 2010},
        DateCase{"1/13/2010", D, 2010, true, false, 11, 2010}, DateCase{"1/0/2010", D, 2010, true, false, 11, 2010},
        DateCase{"1/1/2501", D, 2010, true, false, 12, 2501}, DateCase{"1/1/1499", D, 2010, true, false, 13, 1499},
        DateCase{"1/1/2500", D, 2010, true, true, 0, 2500}, DateCase{"1/1/0000", D, 2010, true, false, 13, 0}));

INSTANTIATE_TEST_SUITE_P(
    Splitting, DateCases,
    ::testing::Values(
        DateCase{"01012010", D, 2010, true, true, 0, 2010}, DateCase{"010110", D, 2010, true, true, 0, 2010},
        DateCase{"01/012010", D, 2010, true, true, 0, 2010}, DateCase{"0101/2010", D, 2010, false, false, 2, 0},
        DateCase{"1-1/2010", D, 2010, false, false, 2, 0}, DateCase{"1.1.2010", D, 2010, true, true, 0, 2010},
        DateCase{"1 1 2010", D, 2010, false, false, 1, 0}, DateCase{"1/1/20101", D, 2010, false, false, 4, 0},
        DateCase{"1/1/2010x", D, 2010, false, false, 3, 0}, DateCase{"1/1/2010/", D, 2010, false, false, 3, 0},
        DateCase{"x/1/2010", D, 2010, false, false, 1, 0}, DateCase{"/1/2010", D, 2010, false, false, 1, 0},
        DateCase{"1//2010", D, 2010, false, false, 2, 0}, DateCase{"1/1/", D, 2010, false, false, 3, 0},
        DateCase{"2010-03-05", D, 2010, false, false, 2, 0}, DateCase{"2010-03-05", Y, 2010, true, true, 0, 2010},
        DateCase{"2010/3/5", Y, 2010, true, true, 0, 2010}, DateCase{"20100305", Y, 2010, true, true, 0, 2010},
        DateCase{"2010/03-05", Y, 2010, false, false, 2, 0}, DateCase{"10/03/05", Y, 2010, false, false, 1, 0},
        DateCase{"2010//03/05", Y, 2010, true, true, 0, 2010}, DateCase{"2010-03-05-", Y, 2010, false, false, 1, 0},
        DateCase{"2010-03-055", Y, 2010, false, false, 4, 0}, DateCase{"", D, 2010, false, false, 0, 0},
        DateCase{"1/1/2010", tipFormatoFecha(7), 2010, false, false, 0, 0}));

INSTANTIATE_TEST_SUITE_P(
    Century, DateCases,
    ::testing::Values(DateCase{"1/1/5", D, 2010, true, true, 0, 2005}, DateCase{"1/1/010", D, 2010, true, true, 0, 2010},
                      DateCase{"1/1/499", D, 2010, true, true, 0, 2499}, DateCase{"1/1/999", D, 2010, true, true, 0, 1999},
                      DateCase{"1/1/10", D, 2010, true, true, 0, 2010}, DateCase{"1/1/11", D, 2010, true, true, 0, 2011},
                      DateCase{"1/1/12", D, 2010, true, true, 0, 1912}, DateCase{"1/1/00", D, 2010, true, true, 0, 2000},
                      DateCase{"1/1/99", D, 2010, true, true, 0, 1999}, DateCase{"1/1/21", D, 1999, true, true, 0, 2021},
                      DateCase{"1/1/22", D, 1999, true, true, 0, 1922}, DateCase{"1/1/21", D, 2000, true, true, 0, 2021},
                      DateCase{"1/1/27", D, 2026, true, true, 0, 2027}, DateCase{"1/1/28", D, 2026, true, true, 0, 1928}));

TEST(ValFechaTest, partsAndLayoutsOfADateWithSeparators)
{
    clsValFecha date(clockAtYear(2010));
    date.strValor(QStringLiteral("5/3/10"));
    EXPECT_EQ(date.intDia(), 5);
    EXPECT_EQ(date.intMes(), 3);
    EXPECT_EQ(date.intAno(), 10);
    EXPECT_EQ(date.intAno_con_siglo(), 2010);
    EXPECT_EQ(date.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(date.intNum_Digitos_Mes(), 1);
    EXPECT_EQ(date.intNum_Digitos_Ano(), 2);
    EXPECT_EQ(date.strDia(), QStringLiteral("5"));
    EXPECT_EQ(date.strMes(), QStringLiteral("3"));
    EXPECT_EQ(date.strAno(), QStringLiteral("10"));
    EXPECT_EQ(date.strAno_con_Siglo(), QStringLiteral("2010"));
    EXPECT_EQ(date.strAno_aaaa(), QStringLiteral("2010"));
    EXPECT_EQ(date.strAno_aa(), QStringLiteral("10"));
    EXPECT_EQ(date.strDia_dd(), QStringLiteral("05"));
    EXPECT_EQ(date.strMes_mm(), QStringLiteral("03"));
    EXPECT_TRUE(date.booHay_Separador());
    EXPECT_EQ(date.strSeparador(), QStringLiteral("/"));
    EXPECT_EQ(date.strFecha_ddmmaa(), QStringLiteral("050310"));
    EXPECT_EQ(date.strFecha_aammdd().toString(), QStringLiteral("100305"));
    EXPECT_EQ(date.strFecha_ddmmaaaa(), QStringLiteral("05032010"));
    EXPECT_EQ(date.strFecha(), QStringLiteral("05032010"));
    EXPECT_EQ(date.strFecha_aaaammdd(), QStringLiteral("20100305"));
    EXPECT_EQ(date.strFechaS_ddmmaa(), QStringLiteral("05/03/10"));
    EXPECT_EQ(date.strFechaS_ddmmaa(Variant(QStringLiteral("-"))), QStringLiteral("05-03-10"));
    EXPECT_EQ(date.strFechaS_ddmmaa(Variant(QStringLiteral(".:"))), QStringLiteral("05.03.10"));
    EXPECT_EQ(date.strFechaS_ddmmaa(Variant(QStringLiteral(" "))), QStringLiteral("05/03/10"));
    EXPECT_EQ(date.strFechaS_ddmmaaaa(), QStringLiteral("05/03/2010"));
    EXPECT_EQ(date.strFechaS(), QStringLiteral("05/03/2010"));
    EXPECT_EQ(date.strFechaS_aammdd(), QStringLiteral("10/03/05"));
    EXPECT_EQ(date.strFechaS_aaaammdd(Variant(QStringLiteral("."))), QStringLiteral("2010.03.05"));
    EXPECT_TRUE(date.booVal_Correcto());
    EXPECT_EQ(date.intError(), 0);
}

TEST(ValFechaTest, dateWithoutSeparatorsUsesTheSlashInItsLayouts)
{
    clsValFecha date(clockAtYear(2010));
    date.strValor(QStringLiteral("050310"));
    EXPECT_FALSE(date.booHay_Separador());
    EXPECT_EQ(date.strSeparador(), QStringLiteral("0"));
    EXPECT_EQ(date.strFecha_ddmmaaaa(), QStringLiteral("05032010"));
    EXPECT_EQ(date.strFechaS_ddmmaa(), QStringLiteral("05/03/10"));
    EXPECT_EQ(date.strFechaS_ddmmaaaa(Variant(QStringLiteral(" "))), QStringLiteral("05/03/2010"));

    date.Formato(tipffaaaammdd);
    date.strValor(QStringLiteral("20100305"));
    EXPECT_EQ(date.strFecha(), QStringLiteral("20100305"));
    EXPECT_EQ(date.strFechaS(), QStringLiteral("2010/03/05"));
}

TEST(ValFechaTest, anyNonDigitSeparatesWhenTheListIsEmpty)
{
    clsValFecha date(clockAtYear(2010));
    date.strValor(QStringLiteral("1 1 2010"));
    EXPECT_EQ(date.intError(), 1);
    date.strSeparadores_Validos(QString());
    EXPECT_TRUE(date.booVal_Correcto());
    EXPECT_EQ(date.strFechaS_ddmmaaaa(), QStringLiteral("01 01 2010"));
}

TEST(ValFechaTest, withoutAValueEveryPartIsEmpty)
{
    clsValFecha date(clockAtYear(2010));
    date.strValor(QStringLiteral("1/1/2010"));
    date.strValor(QString());
    EXPECT_FALSE(date.booFmt_Correcto());
    EXPECT_FALSE(date.booVal_Correcto());
    EXPECT_EQ(date.intError(), 0);
    EXPECT_EQ(date.strFecha_ddmmaa(), QString());
    EXPECT_TRUE(date.strFecha_aammdd().isEmpty()) << "an Empty variant, not a text";
    EXPECT_EQ(date.strFechaS_ddmmaaaa(), QString());
    EXPECT_EQ(date.intDia(), 0);
    EXPECT_EQ(date.strSeparador(), QString());

    // An invalid format hides the parts the same way.
    date.strValor(QStringLiteral("1/1/20x"));
    EXPECT_TRUE(date.strFecha_aammdd().isEmpty());
    EXPECT_EQ(date.strAno_aa(), QString());
    EXPECT_EQ(date.intMes(), 0);
}

TEST(ValFechaTest, changingASettingAnalysesTheHeldValueAgain)
{
    clsValFecha date(clockAtYear(2010));
    date.strValor(QStringLiteral("2010-03-05"));
    EXPECT_EQ(date.intError(), 2);
    date.Formato(tipffaaaammdd);
    EXPECT_TRUE(date.booVal_Correcto());
    EXPECT_EQ(date.intDia(), 5);

    date.Formato(tipffDDMMAAAA);
    date.strValor(QStringLiteral("1/1/1999"));
    ASSERT_TRUE(date.booVal_Correcto());
    date.intAno_Menor_Valido(2000);
    EXPECT_EQ(date.intAno_Menor_Valido(), 2000);
    EXPECT_EQ(date.intError(), 13);
    date.intAno_Menor_Valido(1500);
    EXPECT_TRUE(date.booVal_Correcto());
}

TEST(ValFechaTest, yearBoundsOutsideTheirRangeAreIgnored)
{
    clsValFecha date(clockAtYear(2010));
    date.intAno_Mayor_Valido(2600);
    EXPECT_EQ(date.intAno_Mayor_Valido(), 2500);
    date.intAno_Menor_Valido(2500);
    EXPECT_EQ(date.intAno_Menor_Valido(), 1500);
    date.intAno_Menor_Valido(1499);
    EXPECT_EQ(date.intAno_Menor_Valido(), 1500);
    date.intAno_Mayor_Valido(1500);
    EXPECT_EQ(date.intAno_Mayor_Valido(), 2500);
    date.intAno_Mayor_Valido(2100);
    EXPECT_EQ(date.intAno_Mayor_Valido(), 2100);
    date.strValor(QStringLiteral("1/1/2101"));
    EXPECT_EQ(date.intError(), 12);
}

TEST(ValFechaTest, theSameTextIsNotAnalysedAgainWhenTheYearTurns)
{
    int year = 2010;
    clsValFecha date([&year] { return QDate(year, 12, 31); });
    date.strValor(QStringLiteral("1/1/12"));
    EXPECT_EQ(date.intAno_con_siglo(), 1912);
    year = 2011;
    date.strValor(QStringLiteral("1/1/12"));
    EXPECT_EQ(date.intAno_con_siglo(), 1912);
    date.strValor(QStringLiteral("2/1/12"));
    EXPECT_EQ(date.intAno_con_siglo(), 2012);
}

TEST(ValFechaTest, aSeparatorThatIsNoTextIsTrappedAndShown)
{
    platform::ScopedMessageBox box;
    clsValFecha date(clockAtYear(2010));
    date.strValor(QStringLiteral("1/1/2010"));
    EXPECT_EQ(date.strFechaS_ddmmaa(Variant::null()), QString());
    EXPECT_EQ(date.intError(), 100);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Get_strFechaS_ddmmaa"));
    EXPECT_TRUE(box->shown()[0].text.startsWith(QStringLiteral("[94]:")));
}

}  // namespace
