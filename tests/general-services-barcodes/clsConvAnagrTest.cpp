// Anagram letters of full names: the administration derives the same letters from its
// records, so each rule is checked as a row, the odd ones too.

#include "clsConvAnagr.h"

#include "MessageBox.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// Follows full names through clsConvAnagr: abbreviations, accents and odd characters are
// normalised, the name is split into two surnames and a given name, and the letters are taken from
// those parts. The last test covers names with nothing in them.
TEST(Anagram, namesGiveTheirLetters)
{
    // Normally 4 letters come from the first surname, 3 from the second and 1 from the given name:
    // GARC, LOP, J. Without a second surname the given name gives 3, as in RUIZJUA, and short
    // parts are not filled up. A hyphen splits the first surname for the letters, so GARCIA-LOPEZ
    // MARTIN gives GARC, LOP, M. "DE LA" succeeds with no letters at all.
    const struct {
        QString name, first, second, given, anagram;
    } cases[] = {
        {"GARCIA LOPEZ JUAN", "GARCIA ", "LOPEZ ", "JUAN ", "GARCLOPJ"},
        {"DE LA FUENTE GARCIA JUAN", "FUENTE ", "GARCIA ", "JUAN ", "FUENGARJ"},
        {"RUIZ JUAN", "RUIZ ", "", "JUAN ", "RUIZJUA"},
        {"GIL PEREZ ANA", "GIL ", "PEREZ ", "ANA ", "GILPERA"},
        {"Álvarez Peña José", "ALVAREZ ", "PEÑA ", "JOSE ", "ALVAPEÑJ"},
        {"FDEZ GLEZ JOSE", "FERNANDEZ ", "GONZALEZ ", "JOSE ", "FERNGONJ"},
        {"GRREZ TORREZ ANA", "GUTIERAMIREZ ", "TORAMIREZ ", "ANA ", "GUTITORA"},
        {"GARCIA-LOPEZ MARTIN JUAN", "GARCIA-LOPEZ ", "MARTIN ", "JUAN ", "GARCLOPM"},
        {"!GARCIA LOPEZ", " ", "GARCIA ", "LOPEZ ", "GARCLOP"},
        {"  garcia   lopez  juan  ", "GARCIA ", "LOPEZ ", "JUAN ", "GARCLOPJ"},
        {"MU#OZ PI ANA", "MUÑOZ ", "PI ", "ANA ", "MUÑOPIA"},
        {"DE LA", "LA ", "", "", ""},
    };
    const clsConvAnagr converter;
    for (const auto &c : cases) {
        QString given, first, second, anagram;
        // The given name comes first among the outputs, before both surnames, unlike in the rows
        // above.
        EXPECT_TRUE(converter.booDescomponerNombre(c.name, given, first, second)) << c.name.toStdString();
        EXPECT_EQ(first, c.first) << c.name.toStdString();
        EXPECT_EQ(second, c.second) << c.name.toStdString();
        EXPECT_EQ(given, c.given) << c.name.toStdString();
        EXPECT_TRUE(converter.booGenerarAnagrama(c.name, anagram));
        EXPECT_EQ(anagram, c.anagram) << c.name.toStdString();
    }
}

TEST(Anagram, normalisingSlashesSubstitutesAndControlCharacters)
{
    // A slash becomes Ñ after a letter, unless a digit follows; S/N is kept as it stands.
    const struct {
        QString name, normalised;
    } cases[] = {
        {"MU/OZ", "MUÑOZ"},       {"MU#OZ", "MUÑOZ"},     {"A / B", "A / B"},      {"S/N", "S/N"},
        {"A/1", "A/1"},           {"1/A", "1/A"},         {"C/ MAYOR", "CÑ MAYOR"}, {"/ABC", "/ABC"},
        {"AB/", "ABÑ"},           {"A{B}C\\D", "AÑBÑCÑD"}, {"O'NEIL", "O NEIL"},    {"A\tB\"C%D&E", "A B C D E"},
        {"ñandú", "ÑANDU"},       {"ýÿ", "YŸ"},           {"FCO", "FRANCISCO"},    {"MTNEZ", "MARTINEZ"},
    };
    const clsConvAnagr converter;
    for (const auto &c : cases)
        EXPECT_EQ(converter.strSustituirNombres(c.name), c.normalised) << c.name.toStdString();
    // Called directly, ÿ becomes Y, whereas strSustituirNombres above turns it into Ÿ.
    EXPECT_EQ(converter.strEquivalencias("âÅéÈíÌôÕûÚñÝÿÑç"), "AAEEIIOOUUÑYYÑç");
}

TEST(Anagram, blankNamesFailQuietlyAndLeaveTheOutputs)
{
    platform::ScopedMessageBox box;
    const clsConvAnagr converter;
    for (const QString &name : {QString(), QString("    ")}) {
        QString given = "g", first = "f", second = "s", anagram = "x";
        EXPECT_FALSE(converter.booDescomponerNombre(name, given, first, second));
        EXPECT_EQ(given + first + second, "gfs");
        EXPECT_FALSE(converter.booGenerarAnagrama(name, anagram));
        // Unlike the three name parts, the anagram is emptied on failure.
        EXPECT_EQ(anagram, "");
    }
    EXPECT_TRUE(box->shown().isEmpty());
}
