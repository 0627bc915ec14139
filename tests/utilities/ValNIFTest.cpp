// Tax identification numbers: formats, control characters, the 28 kinds, padding, error codes.
#include "clsValNIF.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <utility>
#include <vector>

namespace {

using KindRead = bool (clsValNIF::*)() const;

const std::vector<std::pair<QString, KindRead>> &kindReads()
{
    static const std::vector<std::pair<QString, KindRead>> reads = {
        {QStringLiteral("PFNormal"), &clsValNIF::booPFNormal},
        {QStringLiteral("PFMenorDeEdad"), &clsValNIF::booPFMenorDeEdad},
        {QStringLiteral("PFResidenteEnExtranjero"), &clsValNIF::booPFResidenteEnExtranjero},
        {QStringLiteral("PFExtranjeroConNie"), &clsValNIF::booPFExtranjeroConNie},
        {QStringLiteral("PFExtranjeroConNie_X"), &clsValNIF::booPFExtranjeroConNie_X},
        {QStringLiteral("PFExtranjeroConNie_Y"), &clsValNIF::booPFExtranjeroConNie_Y},
        {QStringLiteral("PFExtranjeroConNie_Z"), &clsValNIF::booPFExtranjeroConNie_Z},
        {QStringLiteral("PFExtranjeroConNieNoResidente"), &clsValNIF::booPFExtranjeroConNieNoResidente},
        {QStringLiteral("PFExtranjeroSinNie"), &clsValNIF::booPFExtranjeroSinNie},
        {QStringLiteral("PJSociedadAnonima"), &clsValNIF::booPJSociedadAnonima},
        {QStringLiteral("PJSociedadLimitada"), &clsValNIF::booPJSociedadLimitada},
        {QStringLiteral("PJSociedadColectiva"), &clsValNIF::booPJSociedadColectiva},
        {QStringLiteral("PJSociedadComanditaria"), &clsValNIF::booPJSociedadComanditaria},
        {QStringLiteral("PJComunidadDeBienes"), &clsValNIF::booPJComunidadDeBienes},
        {QStringLiteral("PJSociedadCooperativa"), &clsValNIF::booPJSociedadCooperativa},
        {QStringLiteral("PJAsociacion"), &clsValNIF::booPJAsociacion},
        {QStringLiteral("PJSociedadCivil"), &clsValNIF::booPJSociedadCivil},
        {QStringLiteral("PJComunidadDePropietarios"), &clsValNIF::booPJComunidadDePropietarios},
        {QStringLiteral("PJEntidadRegimenAtribucionRentas"), &clsValNIF::booPJEntidadRegimenAtribucionRentas},
        {QStringLiteral("PJEntidadNoResidente"), &clsValNIF::booPJEntidadNoResidente},
        {QStringLiteral("PJCorporacionLocal"), &clsValNIF::booPJCorporacionLocal},
        {QStringLiteral("PJOrganismoAutonomo"), &clsValNIF::booPJOrganismoAutonomo},
        {QStringLiteral("PJOrganoDeLaAdministracion"), &clsValNIF::booPJOrganoDeLaAdministracion},
        {QStringLiteral("PJOrganismoEstatalLocal"), &clsValNIF::booPJOrganismoEstatalLocal},
        {QStringLiteral("PJUnionTemporalEmpresas"), &clsValNIF::booPJUnionTemporalEmpresas},
        {QStringLiteral("PJOtrasAsociaciones"), &clsValNIF::booPJOtrasAsociaciones},
        {QStringLiteral("PJEstablecimientoNOResidente"), &clsValNIF::booPJEstablecimientoNOResidente},
        {QStringLiteral("PJInstitucionReligiosa"), &clsValNIF::booPJInstitucionReligiosa},
    };
    return reads;
}

// The kind reads that answer true, joined by blanks.
QString trueKinds(const clsValNIF &nif)
{
    QStringList names;
    for (const auto &[name, read] : kindReads())
        if ((nif.*read)())
            names << name;
    return names.join(u' ');
}

enum class Through { Either, Person, Entity };

struct NifCase {
    const char *input;
    Through through;
    bool autoFormat;
    int revision;
    const char *held;  // strValor afterwards
    bool formatCorrect;
    bool valueCorrect;
    int error;
    bool person;
    bool entity;
    const char *letter;
    const char *digit;
    const char *kinds;
};

void PrintTo(const NifCase &c, std::ostream *os) { *os << c.input; }

class NifCases : public ::testing::TestWithParam<NifCase> {};

TEST_P(NifCases, outcomeMatches)
{
    const NifCase &c = GetParam();
    clsValNIF nif;
    nif.booAutoFormato(c.autoFormat);
    nif.intAppRevision(int16_t(c.revision));
    const QString input = QString::fromUtf8(c.input);
    switch (c.through) {
    case Through::Either: nif.strValor(input); break;
    case Through::Person: nif.strValorNIF(input); break;
    case Through::Entity: nif.strValorCIF(input); break;
    }
    EXPECT_EQ(nif.strValor(), QString::fromUtf8(c.held));
    EXPECT_EQ(nif.booFmt_Correcto(), c.formatCorrect);
    EXPECT_EQ(nif.booVal_Correcto(), c.valueCorrect);
    EXPECT_EQ(nif.intError(), c.error);
    EXPECT_EQ(nif.booPF(), c.person);
    EXPECT_EQ(nif.booPJ(), c.entity);
    EXPECT_EQ(nif.strLetra_Control(), QString::fromUtf8(c.letter));
    EXPECT_EQ(nif.strDigito_Control(), QString::fromUtf8(c.digit));
    EXPECT_EQ(trueKinds(nif), QString::fromUtf8(c.kinds));
}

constexpr Through E = Through::Either;

INSTANTIATE_TEST_SUITE_P(
    NaturalPersons, NifCases,
    ::testing::Values(
        NifCase{"12345678Z", E, false, 0, "12345678Z", true, true, 0, true, false, "Z", "", "PFNormal"},
        NifCase{"12345678A", E, false, 0, "12345678A", true, false, 0, true, false, "Z", "", "PFNormal"},
        NifCase{"00000000T", E, false, 0, "00000000T", true, true, 0, true, false, "T", "", "PFNormal"},
        // The number 1 takes the letter its remainder gives, as every other number does.
        NifCase{"00000001R", E, false, 0, "00000001R", true, true, 0, true, false, "R", "", "PFNormal"},
        NifCase{"K1234567L", E, false, 0, "K1234567L", true, true, 0, true, false, "L", "", "PFMenorDeEdad"},
        NifCase{"L1234567L", E, false, 0, "L1234567L", true, true, 0, true, false, "L", "",
                "PFResidenteEnExtranjero"},
        NifCase{"X1234567L", E, false, 0, "X1234567L", true, true, 0, true, false, "L", "",
                "PFExtranjeroConNie PFExtranjeroConNie_X"},
        NifCase{"Y1234567X", E, false, 0, "Y1234567X", true, true, 0, true, false, "X", "",
                "PFExtranjeroConNie PFExtranjeroConNie_Y"},
        NifCase{"Z1234567R", E, false, 0, "Z1234567R", true, true, 0, true, false, "R", "",
                "PFExtranjeroConNie PFExtranjeroConNie_Z"},
        NifCase{"M1234567L", E, false, 0, "M1234567L", true, true, 0, true, false, "L", "",
                "PFExtranjeroConNieNoResidente"},
        NifCase{"T1234567L", E, false, 0, "T1234567L", true, true, 0, true, false, "L", "", "PFExtranjeroSinNie"},
        NifCase{" 12345678z ", E, false, 0, "12345678Z", true, true, 0, true, false, "Z", "", "PFNormal"}));

INSTANTIATE_TEST_SUITE_P(
    Entities, NifCases,
    ::testing::Values(
        NifCase{"A12345674", E, false, 0, "A12345674", true, true, 0, false, true, "D", "4", "PJSociedadAnonima"},
        NifCase{"B12345674", E, false, 0, "B12345674", true, true, 0, false, true, "D", "4", "PJSociedadLimitada"},
        NifCase{"C12345674", E, false, 0, "C12345674", true, true, 0, false, true, "D", "4", "PJSociedadColectiva"},
        NifCase{"D12345674", E, false, 0, "D12345674", true, true, 0, false, true, "D", "4",
                "PJSociedadComanditaria"},
        NifCase{"E12345674", E, false, 0, "E12345674", true, true, 0, false, true, "D", "4",
                "PJComunidadDeBienes PJEntidadRegimenAtribucionRentas"},
        NifCase{"F12345674", E, false, 0, "F12345674", true, true, 0, false, true, "D", "4",
                "PJSociedadCooperativa"},
        NifCase{"G12345674", E, false, 0, "G12345674", true, true, 0, false, true, "D", "4", "PJAsociacion"},
        NifCase{"H12345674", E, false, 0, "H12345674", true, true, 0, false, true, "D", "4",
                "PJComunidadDePropietarios"},
        NifCase{"J12345674", E, false, 0, "J12345674", true, true, 0, false, true, "D", "4",
                "PJSociedadCivil PJEntidadRegimenAtribucionRentas"},
        NifCase{"U12345674", E, false, 0, "U12345674", true, true, 0, false, true, "D", "4",
                "PJUnionTemporalEmpresas"},
        NifCase{"V12345674", E, false, 0, "V12345674", true, true, 0, false, true, "D", "4", "PJOtrasAsociaciones"},
        NifCase{"N1234567D", E, false, 0, "N1234567D", true, true, 0, false, true, "D", "", "PJEntidadNoResidente"},
        NifCase{"W1234567D", E, false, 0, "W1234567D", true, true, 0, false, true, "D", "",
                "PJEntidadNoResidente PJEstablecimientoNOResidente"},
        NifCase{"P1234567D", E, false, 0, "P1234567D", true, true, 0, false, true, "D", "4",
                "PJCorporacionLocal PJOrganismoEstatalLocal"},
        NifCase{"Q1234567D", E, false, 0, "Q1234567D", true, true, 0, false, true, "D", "4",
                "PJOrganismoAutonomo PJOrganismoEstatalLocal"},
        NifCase{"S1234567D", E, false, 0, "S1234567D", true, true, 0, false, true, "D", "4",
                "PJOrganoDeLaAdministracion PJOrganismoEstatalLocal"},
        NifCase{"R1234567D", E, false, 0, "R1234567D", true, true, 0, false, true, "D", "4",
                "PJInstitucionReligiosa"},
        // Control digit 0 takes the letter J; a doubled digit above 4 adds its two digits.
        NifCase{"B00000000", E, false, 0, "B00000000", true, true, 0, false, true, "J", "0", "PJSociedadLimitada"},
        NifCase{"B99999997", E, false, 0, "B99999997", true, true, 0, false, true, "G", "7", "PJSociedadLimitada"},
        // The wrong kind of control character.
        NifCase{"A1234567D", E, false, 0, "A1234567D", true, false, 4, false, true, "D", "4", "PJSociedadAnonima"},
        NifCase{"P12345674", E, false, 0, "P12345674", true, false, 4, false, true, "D", "4",
                "PJCorporacionLocal PJOrganismoEstatalLocal"},
        NifCase{"N12345674", E, false, 0, "N12345674", true, false, 4, false, true, "D", "", "PJEntidadNoResidente"}));

INSTANTIATE_TEST_SUITE_P(
    Errors, NifCases,
    ::testing::Values(
        NifCase{"1234567890", E, false, 0, "1234567890", false, false, 1, false, false, "", "", ""},
        NifCase{"1234567", E, false, 0, "1234567", false, false, 2, false, false, "", "", ""},
        NifCase{"1X3456789", E, false, 0, "1X3456789", false, false, 3, false, false, "", "", ""},
        NifCase{"\xC3\x91" "1234567L", E, false, 0, "\xC3\x91" "1234567L", false, false, 4, false, false, "", "", ""},
        NifCase{"A12B45674", E, false, 0, "A12B45674", false, false, 5, false, false, "", "", ""},
        NifCase{"", E, false, 0, "", false, false, 0, false, false, "", "", ""},
        NifCase{"   ", E, false, 0, "", false, false, 0, false, false, "", "", ""},
        // One kind only.
        NifCase{"X12B4567L", Through::Person, false, 0, "X12B4567L", false, false, 5, false, false, "", "", ""},
        NifCase{"A12345674", Through::Person, false, 0, "A12345674", false, false, 4, false, false, "", "", ""},
        NifCase{"12345678Z", Through::Entity, false, 0, "12345678Z", false, false, 3, false, false, "", "", ""},
        NifCase{"X1234567L", Through::Entity, false, 0, "X1234567L", false, false, 4, false, false, "", "", ""},
        NifCase{"A12345674", Through::Entity, false, 0, "A12345674", true, true, 0, false, true, "D", "4",
                "PJSociedadAnonima"}));

INSTANTIATE_TEST_SUITE_P(
    Padding, NifCases,
    ::testing::Values(
        NifCase{"1234567L", E, true, 0, "01234567L", true, true, 0, true, false, "L", "", "PFNormal"},
        NifCase{"1234567", E, true, 0, "01234567", false, false, 2, false, false, "", "", ""},
        NifCase{"1r", E, true, 0, "00000001R", true, true, 0, true, false, "R", "", "PFNormal"},
        NifCase{"X123P", E, true, 0, "X0000123P", true, true, 0, true, false, "P", "",
                "PFExtranjeroConNie PFExtranjeroConNie_X"},
        NifCase{"b0", E, true, 0, "B00000000", true, true, 0, false, true, "J", "0", "PJSociedadLimitada"},
        NifCase{"12345678Z", E, true, 0, "12345678Z", true, true, 0, true, false, "Z", "", "PFNormal"},
        NifCase{"1234567L", E, false, 0, "1234567L", false, false, 2, false, false, "", "", ""}));

INSTANTIATE_TEST_SUITE_P(
    TestPrefix, NifCases,
    ::testing::Values(
        NifCase{"GAMU12345", E, false, 0, "GAMU12345", false, false, 5, false, false, "", "", ""},
        NifCase{"GAMU12345", E, false, 1, "GAMU12345", true, true, 0, true, true, "", "", ""},
        NifCase{"GAMUXYZ!?", Through::Person, false, 3, "GAMUXYZ!?", true, true, 0, true, true, "", "", ""},
        NifCase{"GAMU12345", Through::Entity, false, 1, "GAMU12345", true, true, 0, false, true, "", "",
                "PJAsociacion"},
        NifCase{"GAMU1234", E, false, 1, "GAMU1234", false, false, 2, false, false, "", "", ""}));

TEST(ValNIFTest, acceptAllModeTakesAnyValueUnpaddedAndSwitchingBackAnalysesAgain)
{
    clsValNIF nif;
    nif.booAutoFormato(true);
    nif.booDesconocido(true);
    nif.strValor(QStringLiteral("abc"));
    EXPECT_EQ(nif.strValor(), QStringLiteral("ABC"));
    EXPECT_TRUE(nif.booFmt_Correcto());
    EXPECT_TRUE(nif.booVal_Correcto());
    EXPECT_EQ(nif.intError(), 0);
    EXPECT_FALSE(nif.booPF());
    EXPECT_FALSE(nif.booPJ());

    // A number of either kind still tells its kind in accept-all mode.
    nif.strValor(QStringLiteral("12345678A"));
    EXPECT_TRUE(nif.booVal_Correcto());
    EXPECT_TRUE(nif.booPF());
    EXPECT_TRUE(nif.booPFNormal());

    nif.booAutoFormato(false);
    nif.booDesconocido(false);
    EXPECT_EQ(nif.strValor(), QStringLiteral("12345678A"));
    EXPECT_TRUE(nif.booFmt_Correcto());
    EXPECT_FALSE(nif.booVal_Correcto());

    // Switching it on again re-analyses the held value at once.
    nif.booDesconocido(true);
    EXPECT_TRUE(nif.booVal_Correcto());
}

TEST(ValNIFTest, sameValueTwiceIsNotAnalysedAgainEvenAfterTheRevisionChanged)
{
    clsValNIF nif;
    nif.strValor(QStringLiteral("GAMU12345"));
    EXPECT_FALSE(nif.booVal_Correcto());
    nif.intAppRevision(1);
    nif.strValor(QStringLiteral("gamu12345 "));
    EXPECT_FALSE(nif.booVal_Correcto());
    EXPECT_EQ(nif.intError(), 5);
    // A different value is analysed under the new revision.
    nif.strValor(QStringLiteral("GAMU12346"));
    EXPECT_TRUE(nif.booVal_Correcto());
}

TEST(ValNIFTest, emptyValueAfterACorrectOneClearsEveryRead)
{
    clsValNIF nif;
    nif.strValor(QStringLiteral("A12345674"));
    ASSERT_TRUE(nif.booVal_Correcto());
    nif.strValor(QString());
    EXPECT_EQ(nif.strValor(), QString());
    EXPECT_FALSE(nif.booFmt_Correcto());
    EXPECT_FALSE(nif.booVal_Correcto());
    EXPECT_FALSE(nif.booPJ());
    EXPECT_EQ(nif.strDigito_Control(), QString());
    EXPECT_EQ(nif.strLetra_Control(), QString());
    EXPECT_EQ(trueKinds(nif), QString());
    EXPECT_EQ(nif.intError(), 0);
}

}  // namespace
