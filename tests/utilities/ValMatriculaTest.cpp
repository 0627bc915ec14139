// Vehicle plates: the nine layouts, the province codes, separators and error codes.
#include "clsValMatricula.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct PlateCase {
    const char *input;
    bool formatCorrect;
    bool valueCorrect;
    int error;
    const char *layout;
    const char *province;
    const char *withSeparators;
};

void PrintTo(const PlateCase &c, std::ostream *os) { *os << "'" << c.input << "'"; }

class PlateCases : public ::testing::TestWithParam<PlateCase> {};

TEST_P(PlateCases, outcomeMatches)
{
    const PlateCase &c = GetParam();
    clsValMatricula plate;
    plate.strValor(QString::fromUtf8(c.input));
    EXPECT_EQ(plate.booFmt_Correcto(), c.formatCorrect);
    EXPECT_EQ(plate.booVal_Correcto(), c.valueCorrect);
    EXPECT_EQ(plate.intError(), c.error);
    EXPECT_EQ(plate.strFormato(), QString::fromUtf8(c.layout));
    EXPECT_EQ(plate.strProvincia(), QString::fromUtf8(c.province));
    EXPECT_EQ(plate.strMatriculaS(), QString::fromUtf8(c.withSeparators));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlateCases,
    ::testing::Values(PlateCase{"1234BCD", true, true, 0, "2N", "", "1234-BCD"},
                      PlateCase{"E-1234-BCD", true, true, 0, "2E", "", "E-1234-BCD"},
                      PlateCase{"R1234BCD", true, true, 0, "2R", "", "R-1234-BCD"},
                      PlateCase{"C-1234BCD", true, true, 0, "2C", "", "C-1234-BCD"},
                      PlateCase{"M 1234AB", true, true, 0, "11", "M", "M -1234-AB"},
                      PlateCase{"MA-1234-AB", true, true, 0, "11", "MA", "MA-1234-AB"},
                      PlateCase{"MA-1234AB", true, true, 0, "11", "MA", "MA-1234-AB"},
                      PlateCase{"M 12345VE", true, true, 0, "14", "M", "M -12345-VE"},
                      PlateCase{"M 12345R", true, true, 0, "15", "M", "M -12345-R"},
                      PlateCase{"M 12345A", true, true, 0, "12", "M", "M -12345-A"},
                      PlateCase{"M 123456", true, true, 0, "13", "M", "M -123456"},
                      PlateCase{" M1234AB", true, true, 0, "11", "M", " M-1234-AB"}));

INSTANTIATE_TEST_SUITE_P(
    NoLayout, PlateCases,
    ::testing::Values(PlateCase{"M-1234-AB", true, false, 0, "", "", "M-1234-AB"},
                      PlateCase{"X1234BCD", true, false, 0, "", "", "X-1234-BCD"},
                      PlateCase{"1234B D", true, false, 0, "", "", "1234-B D"},
                      PlateCase{"M 12345AB", true, false, 0, "", "", "M -12345-AB"},
                      PlateCase{"XX1234AB", true, false, 0, "11", "", "XX-1234-AB"},
                      PlateCase{"GE1234AB", true, false, 0, "11", "", "GE-1234-AB"},
                      PlateCase{"  1234AB", true, false, 0, "11", "", "  1234-AB"}));

INSTANTIATE_TEST_SUITE_P(
    Errors, PlateCases,
    ::testing::Values(PlateCase{"1234 BCD", false, false, 4, "", "", ""}, PlateCase{"1234-BCD", false, false, 3, "", "", ""},
                      PlateCase{"MA1234-AB", false, false, 3, "", "", ""}, PlateCase{"m 1234ab", false, false, 1, "", "", ""},
                      PlateCase{"MA/1234/AB", false, false, 1, "", "", ""},
                      PlateCase{"M 1234567AB", false, false, 3, "", "", ""},
                      PlateCase{"M 1234ABCD", false, false, 4, "", "", ""}, PlateCase{"-1234BCD", false, false, 1, "", "", ""},
                      PlateCase{" -1234BCD", false, false, 1, "", "", ""}, PlateCase{"ABC1234", false, false, 2, "", "", ""},
                      PlateCase{"MA-", false, false, 2, "", "", ""}, PlateCase{"1234BCD-", false, false, 3, "", "", ""},
                      PlateCase{"", false, false, 0, "", "", ""}));

TEST(ValMatriculaTest, everyProvinceCodeIsAcceptedAndTheOldFormsAreNot)
{
    const QStringList codes = QStringLiteral(
        "A AB AL AV B BA BI BU C CA CC CE CO CR CS CU GC GI GR GU H HU IB J L LE LO LU M MA ML MU NA "
        "O OU P PO S SA SE SG SO SS T TE TF TO V VA VI Z ZA").split(u' ');
    ASSERT_EQ(codes.size(), 52);
    clsValMatricula plate;
    for (const QString &code : codes) {
        plate.strValor(code.leftJustified(2, u' ') + QStringLiteral("123456"));
        EXPECT_TRUE(plate.booVal_Correcto()) << qPrintable(code);
        EXPECT_EQ(plate.strProvincia(), code);
    }
    for (const char *old : {"GE", "PM", "OR", "ma", "Q "}) {
        plate.strValor(QString::fromLatin1(old) + QStringLiteral("123456"));
        EXPECT_FALSE(plate.booVal_Correcto()) << old;
        EXPECT_EQ(plate.strProvincia(), QString());
    }
}

TEST(ValMatriculaTest, partsOfARightPlate)
{
    clsValMatricula plate;
    plate.strValor(QStringLiteral("M 1234AB"));
    EXPECT_EQ(plate.strMatricula(), QStringLiteral("M 1234AB"));
    EXPECT_EQ(plate.strPrefijo(), QStringLiteral("M "));
    EXPECT_EQ(plate.strDigitos(), QStringLiteral("1234"));
    EXPECT_EQ(plate.strSufijo(), QStringLiteral("AB"));
    EXPECT_EQ(plate.intNum_Car_Prefijo(), 2);
    EXPECT_EQ(plate.intNum_Digitos(), 4);
    EXPECT_EQ(plate.intNum_Car_Sufijo(), 2);
    EXPECT_TRUE(plate.booHay_Espacio_Prefijo());
    EXPECT_FALSE(plate.booHay_Espacio_Sufijo());
    EXPECT_FALSE(plate.booHay_Separador());
    EXPECT_EQ(plate.strSeparador(), QStringLiteral("0"));

    plate.strValor(QStringLiteral("1234BCD"));
    EXPECT_EQ(plate.intNum_Car_Prefijo(), 0);
    EXPECT_EQ(plate.strMatricula(), QStringLiteral("1234BCD"));
}

TEST(ValMatriculaTest, changingTheSeparatorsAnalysesTheHeldValueAgain)
{
    clsValMatricula plate;
    plate.strValor(QStringLiteral("MA/1234/AB"));
    EXPECT_EQ(plate.intError(), 1);
    plate.strSeparadores_Validos(QString());
    EXPECT_TRUE(plate.booVal_Correcto());
    EXPECT_EQ(plate.strSeparador(), QStringLiteral("/"));
    EXPECT_EQ(plate.strMatriculaS(), QStringLiteral("MA/1234/AB"));
    plate.strSeparadores_Validos(QStringLiteral("*"));
    EXPECT_EQ(plate.intError(), 1);
    EXPECT_EQ(plate.strSeparadores_Validos(), QStringLiteral("*"));
}

TEST(ValMatriculaTest, anEmptyValueHidesThePartsButKeepsLayoutAndProvince)
{
    clsValMatricula plate;
    plate.strValor(QStringLiteral("MA-1234-AB"));
    plate.strValor(QString());
    EXPECT_EQ(plate.strValor(), QString());
    EXPECT_FALSE(plate.booFmt_Correcto());
    EXPECT_EQ(plate.intError(), 0);
    EXPECT_EQ(plate.strMatriculaS(), QString());
    EXPECT_EQ(plate.strPrefijo(), QString());
    EXPECT_EQ(plate.strSeparador(), QString());
    EXPECT_EQ(plate.intNum_Digitos(), 0);
    EXPECT_FALSE(plate.booHay_Separador());
    EXPECT_EQ(plate.strFormato(), QStringLiteral("11"));
    EXPECT_EQ(plate.strProvincia(), QStringLiteral("MA"));
}

}  // namespace
