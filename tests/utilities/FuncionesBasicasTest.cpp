// The basic functions: paths, blank tests, alignment, rounding, splitting, replacing, settings
// keys, code pages and collections, as tables of cases.

#include "FuncionesBasicas.h"
#include "RunError.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace FuncionesBasicas;

namespace {

struct TextCase {
    const char *input;
    const char *expected;
};

QString q(const char *text) { return QString::fromUtf8(text); }

}  // namespace

// A text counts as blank when it is empty or made of spaces alone. The tab case guards against a
// general whitespace test, which would accept it.
TEST(FuncionesBasicas, BlankTestCountsOnlySpacesAsBlanks)
{
    EXPECT_TRUE(booStrVacio(""));
    EXPECT_TRUE(booStrVacio("   "));
    EXPECT_FALSE(booStrVacio("\t"));
    EXPECT_FALSE(booStrVacio(" a "));
}

TEST(FuncionesBasicas, AddSeparatorTrimsKeepsLettersAndEndsInOneSlash)
{
    // Outer blanks go first, then a slash is added only where none ends the text, so "/" stays
    // single. An empty path becomes "/", which is the root folder, not the current one.
    const TextCase cases[] = {
        {" /home/Datos ", "/home/Datos/"},
        {"/home/Datos/", "/home/Datos/"},
        {"/", "/"},
        {"", "/"},
        {"datos", "datos/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(strAddBS(q(c.input)), q(c.expected)) << c.input;
}

// The sign takes one place of the width and the digits share the rest: "-12" in 5 leaves four
// places, so the result is "-0012" on the right and "-1200" on the left. When the digits do not
// fit, right alignment keeps the last ones (345) and left alignment the first (123). "+7" in 1 has
// room for the sign alone. Only the first character of the fill is used.
TEST(FuncionesBasicas, NumberAlignmentKeepsTheSignFirst)
{
    struct Case {
        bool right;
        const char *number;
        int16_t width;
        const char *fill;
        const char *expected;
    } const cases[] = {
        {true, "-12", 5, "0", "-0012"},
        {true, "12345", 3, "0", "345"},
        {true, "+7", 1, "0", "+"},
        {true, "7", 3, "*-", "**7"},
        {true, "7", 3, "", "7"},        // no fill: unfilled
        {true, "-123", 0, "0", "-123"},  // negative room: uncut
        {true, "12", 2, "0", "12"},
        {false, "-12", 5, "0", "-1200"},
        {false, "12345", 3, "0", "123"},
        {false, "+7", 1, "0", "+"},
    };
    for (const auto &c : cases) {
        const QString result = c.right ? strAlinNumeroDer(q(c.number), c.width, q(c.fill))
                                       : strAlinNumeroIzq(q(c.number), c.width, q(c.fill));
        EXPECT_EQ(result, q(c.expected)) << c.number << " width " << c.width << (c.right ? " right" : " left");
    }
}

TEST(FuncionesBasicas, TextAlignmentFillsOrCuts)
{
    EXPECT_EQ(strAlinCadenaCen("ab", 3, "-"), "-ab");
    // The right side gets half of the fill, a half being rounded to the even number, and the left
    // side gets the rest. Widths 3, 5, 7 and 9 leave 1, 3, 5 and 7 characters to fill, of which 0,
    // 2, 2 and 4 go to the right. The longer side therefore changes from one odd width to the
    // next.
    EXPECT_EQ(strAlinCadenaCen("ab", 5, "-"), "-ab--");
    EXPECT_EQ(strAlinCadenaCen("ab", 7, "-"), "---ab--");
    EXPECT_EQ(strAlinCadenaCen("ab", 9, "-"), "---ab----");
    EXPECT_EQ(strAlinCadenaCen("abcdef", 3, "-"), "abc");
    // Cutting for right alignment keeps the end of the text, while centring and left alignment
    // keep its start.
    EXPECT_EQ(strAlinCadenaDer("abcdef", 3, " "), "def");
    EXPECT_EQ(strAlinCadenaIzq("abcdef", 3, " "), "abc");
    EXPECT_EQ(strAlinCadenaIzq("abcdef", 0, " "), "");
    EXPECT_EQ(strAlinCadenaDer("abcdef", 0, " "), "");
    EXPECT_EQ(strAlinCadenaIzq("ab", 4, "xy"), "abxx");
    EXPECT_EQ(strAlinCadenaDer("ab", 4, "."), "..ab");
    // Failures leave the text unchanged.
    EXPECT_EQ(strAlinCadenaIzq("ab", 4, ""), "ab");
    EXPECT_EQ(strAlinCadenaCen("ab", 4, ""), "ab");
    EXPECT_EQ(strAlinCadenaDer("abc", -1, " "), "abc");
}

TEST(FuncionesBasicas, DoubleRoundingTakesHalvesUpwardsAndTruncationCutsDownwards)
{
    struct Case {
        double number;
        int16_t decimals;
        double expected;
    };
    // The results follow floor(number * 10^decimals + 0.5) scaled back, so halves go up even below
    // zero: -2.5 gives -2, and -2.51 gives -3. The double nearest to 1.005 lies just under it, so
    // two decimals give 1 and not 1.01. Negative decimals round to tens or hundreds: 1250 at -2
    // gives 12.5, then 13, then 1300.
    const Case rounding[] = {
        {2.5, 0, 3},         {-2.5, 0, -2},     {-2.51, 0, -3},      {1234, -2, 1200},
        {1250, -2, 1300},    {1.005, 2, 1},     {1.2345, 3, 1.235},  {7, 3, 7},
        {12.5, -1, 10},      {0.05, 1, 0.1},
    };
    for (const auto &c : rounding)
        EXPECT_DOUBLE_EQ(dblRound(c.number, c.decimals), c.expected) << c.number << " to " << c.decimals;
    // 10 to the 400th is beyond the range of a double, and the answer is then 0 rather than an
    // infinity or an error.
    EXPECT_EQ(dblRound(1.5, 400), 0.0);  // the scale overflows

    // Cutting goes towards the lower number, not towards zero, so -2.55 becomes -2.6. With
    // negative decimals the whole number 1234 comes back as it is, while 1299.9 is cut to 1200;
    // dblRound in contrast turns 1234 into 1200.
    const Case truncation[] = {
        {2.45, 1, 2.4}, {-2.55, 1, -2.6}, {1234, -2, 1234}, {1299.9, -2, 1200}, {3.999, 0, 3},
    };
    for (const auto &c : truncation)
        EXPECT_DOUBLE_EQ(dblTruncar(c.number, c.decimals), c.expected) << c.number << " to " << c.decimals;

    EXPECT_EQ(dblMax(1, 2), 2);
    EXPECT_EQ(dblMin(1, 2), 1);
    EXPECT_EQ(dblMax(-0.5, -1), -0.5);
}

TEST(FuncionesBasicas, CurrencyRoundingWorksOnTenThousandths)
{
    // Halves go up as in dblRound, but on exact decimals: 1.2350 gives 1.24 and -1.2350 gives
    // -1.23. Scaled values keep four decimals themselves, so 5000.0001 at -4 becomes 0.5000, a
    // half, and rounds up to 10000, while 123.45 becomes 0.0123 and ends as 0.
    struct Case {
        const char *number;
        int16_t decimals;
        const char *expected;
    } const cases[] = {
        {"1.2345", 2, "1.23"}, {"1.2350", 2, "1.24"}, {"-1.2350", 2, "-1.23"}, {"2.5", 0, "3"},
        {"-2.5", 0, "-2"},     {"1250", -2, "1300"},  {"1249.99", -2, "1200"}, {"7", 2, "7"},
        {"1.2345", 3, "1.235"}, {"-1.2345", 3, "-1.234"}, {"1.2345", 4, "1.2345"}, {"123.45", -4, "0"}, {"5000.0001", -4, "10000"},
    };
    for (const auto &c : cases) {
        const Currency number = *Currency::fromText(q(c.number));
        EXPECT_EQ(curRound(number, c.decimals), *Currency::fromText(q(c.expected))) << c.number << " to " << c.decimals;
    }
    // Scales a currency value cannot hold give 0.
    EXPECT_EQ(curRound(*Currency::fromText("1.5"), -5), Currency());
    EXPECT_EQ(curRound(*Currency::fromText("1.5"), 15), Currency());
    // The scale of 10000 is fine by itself here; it is the number multiplied by it that no longer
    // fits.
    EXPECT_EQ(curRound(*Currency::fromText("900000000000.5"), 4), Currency());  // the product overflows
}

TEST(FuncionesBasicas, SplittingAtASeparator)
{
    struct Case {
        const char *line;
        const char *separator;
        QStringList parts;
    };
    // A separator at the end adds no empty part, but one at the start or in the middle does:
    // "a;;b;" gives "a", "" and "b". A separator may be longer than one character and is matched
    // whole.
    const Case cases[] = {
        {"a;;b;", ";", {"a", "", "b"}},
        {";a", ";", {"", "a"}},
        {"", ";", {""}},
        {"uno, dos", ", ", {"uno", "dos"}},
        {"abc", "", {"abc"}},  // an empty separator does not split
        {"a;b", ":", {"a;b"}},
    };
    for (const auto &c : cases) {
        // Old entries, so that a call which added to the list instead of replacing it would fail.
        QStringList parts{"stale", "stale"};
        const int count = intTrocear(q(c.line), q(c.separator), parts);
        EXPECT_EQ(parts, c.parts) << c.line;
        // An empty line counts as 0 parts although the list holds one empty text. The count and
        // the size of the list therefore differ in this one case.
        EXPECT_EQ(count, q(c.line).isEmpty() ? 0 : int(c.parts.size())) << c.line;
    }
}

TEST(FuncionesBasicas, SplittingHasNoLengthLimit)
{
    // Longer than 32767, the largest 16-bit integer, so positions inside the line need a wider
    // type.
    const QString longPart(40000, u'x');
    QStringList parts;
    EXPECT_EQ(intTrocear(longPart + ";b", ";", parts), 2);
    EXPECT_EQ(parts.at(0).size(), 40000);
    EXPECT_EQ(parts.at(1), "b");
}

TEST(FuncionesBasicas, ReplacingCountsDownAndRestartsAtTheTextPutIn)
{
    // Each search takes one from the count, including the last one that finds nothing, and the
    // work stops at 0. From -1, two replacements and a failed search end at -4. The next search
    // starts where the new text begins: "a" to "ba" twice gives "ba", then "bba", and "abb"
    // shrinks to "ab", then "a". An empty text or an empty search leaves the count untouched.
    struct Case {
        const char *where;
        const char *what;
        const char *with;
        bool caseSensitive;
        int16_t count;
        const char *expected;
        int16_t countAfter;
    } const cases[] = {
        {"aXbXc", "x", "-", true, 1, "aXbXc", 0},
        {"aXbXc", "x", "-", false, 1, "a-bXc", 0},
        {"aXbXc", "x", "-", false, -1, "a-b-c", -4},
        {"a", "a", "ba", true, 2, "bba", 0},
        {"abb", "ab", "a", true, 2, "a", 0},
        {"", "a", "b", true, 1, "", 1},
        {"abc", "", "x", true, 1, "abc", 1},
        {"abc", "b", "x", true, 0, "abc", 0},
    };
    for (const auto &c : cases) {
        int16_t count = c.count;
        EXPECT_EQ(strSustituirString(q(c.where), q(c.what), q(c.with), c.caseSensitive, count), q(c.expected))
            << c.where << " " << c.what << " " << c.with;
        EXPECT_EQ(count, c.countAfter) << c.where;
    }
}

TEST(FuncionesBasicas, ReplacingThatFindsItsOwnOutputEndsWithAnOverflow)
{
    // Starting at -1 the count never meets 0, and each "aa" put in offers a new "a" to find. What
    // ends the loop is the 16-bit count running below -32768.
    int16_t count = -1;
    try {
        // The count is passed by reference, so it has to be a variable and not a literal.
        strSustituirString("a", "a", "aa", true, count);
        FAIL() << "no overflow";
    } catch (const RunError &error) {
        EXPECT_EQ(error.number(), kErrOverflow);
    }
}

TEST(FuncionesBasicas, SettingsKeysAreReadWrittenAndListed)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("prueba.ini");
    ASSERT_TRUE(testsupport::writeFile(file, "; comentario\r\n[Datos]\r\nUno=1\r\nDos = dos  \r\n[Otra]\r\nTres=3\r\n"));

    QStringList names;
    EXPECT_EQ(INI_intLeerSeccion(file, "datos", names), 2);
    // Section names match in any case, but the keys are returned as they are spelled in the file,
    // without the blanks before the equals sign.
    EXPECT_EQ(names, QStringList({"Uno", "Dos"}));
    EXPECT_EQ(INI_intLeerSeccion(file, "Nada", names), 0);
    // With nothing found the list holds one empty text and the count is 0, as when intTrocear
    // splits an empty line. Rely on the count, not on the size.
    EXPECT_EQ(names, QStringList({""}));
    EXPECT_EQ(INI_intLeerSeccion(folder.filePath("falta.ini"), "Datos", names), 0);

    // The file has blanks on both sides of this value, and they are not part of it.
    EXPECT_EQ(strLeerINI(file, "DATOS", "dos", "def"), "dos");
    EXPECT_EQ(strLeerINI(file, "Datos", "Cuatro", "def"), "def");
    EXPECT_EQ(strLeerINI(folder.filePath("falta.ini"), "Datos", "Uno", "x"), "x");

    // A long path survives whole.
    const QString longValue = "/datos/" + QString(300, u'c');
    // Returns 1 when written, 0 when not. The key is new, so it is added to the existing section.
    EXPECT_EQ(INI_intEscribirString(file, "Otra", "Ruta", longValue), 1);
    EXPECT_EQ(strLeerINI(file, "otra", "RUTA", ""), longValue);
    EXPECT_EQ(strLeerINI(file, "Otra", "Tres", ""), "3");
    // A write must leave the rest of the file alone, including the comment line and the line ends.
    EXPECT_TRUE(testsupport::readFile(file).startsWith("; comentario\r\n[Datos]\r\n"));

    // A folder cannot be written as a file.
    EXPECT_EQ(INI_intEscribirString(folder.path(), "Otra", "Clave", "v"), 0);
}

TEST(FuncionesBasicas, CodePageConversionMapsCharacterForCharacter)
{
    // Code page 850 bytes read as Windows-1252 characters, and the characters they stand for.
    const struct {
        QString oem;
        QString ansi;
    } cases[] = {
        {QString(QChar(0xA4)), QString(u'ñ')},   // 0xA4: "ñ" in 850, "¤" in 1252
        {QString(QChar(0xA5)), QString(u'Ñ')},
        {QString(u'€'), QString(u'Ç')},  // 0x80: "Ç" in 850, "€" in 1252
        {QString(QChar(0xA0)) + "BC", QString(u'á') + "BC"},
        {"abc 123", "abc 123"},
    };
    // Each pair is checked in both directions, so for these characters one conversion undoes the
    // other. Plain ASCII text passes through unchanged.
    for (const auto &c : cases) {
        EXPECT_EQ(strOemToAnsi(c.oem), c.ansi) << c.ansi.toStdString();
        EXPECT_EQ(strAnsiToOem(c.ansi), c.oem) << c.ansi.toStdString();
    }
    EXPECT_EQ(strOemToAnsi("").size(), 0);
}

TEST(FuncionesBasicas, FoldersNamesAndFiles)
{
    QTemporaryDir folder;
    qputenv("QORVA_TEMP_DIR", QFile::encodeName(folder.filePath("temporal")));
    EXPECT_EQ(strGetTempPath(), folder.filePath("temporal") + "/");
    // Nothing has created this folder before, so asking for the temporary path must have made it.
    // That path ends in a slash, while the Windows folder below comes without one.
    EXPECT_TRUE(QFileInfo(folder.filePath("temporal")).isDir());
    // The variable belongs to the whole process. Left set, it would point later tests at a folder
    // that is deleted when this one ends.
    qunsetenv("QORVA_TEMP_DIR");

    qputenv("QORVA_WINDOWS_DIR", QFile::encodeName(folder.filePath("windows")));
    EXPECT_EQ(strGetWindowsDirectory(), folder.filePath("windows"));
    EXPECT_TRUE(strGetSystemDirectory().startsWith(folder.filePath("windows")));
    qunsetenv("QORVA_WINDOWS_DIR");

    EXPECT_FALSE(strGetComputerName().isEmpty());

    // Folders count as existing too, so a true result does not mean that the path can be read as a
    // file.
    EXPECT_TRUE(booExisteFile(folder.path()));
    EXPECT_FALSE(booExisteFile(folder.filePath("falta.txt")));
    EXPECT_FALSE(booExisteFile("   "));
    ASSERT_TRUE(testsupport::writeFile(folder.filePath("a.txt"), "x"));
    EXPECT_TRUE(booExisteFile(folder.filePath("a.txt")));

    EXPECT_EQ(strGetShortFileName("  "), "");
    // A path that does not exist comes back as it was given, whereas for an existing file a "/./"
    // inside the path is removed.
    EXPECT_EQ(strGetShortFileName(folder.filePath("falta.txt")), folder.filePath("falta.txt"));
    EXPECT_EQ(strGetShortFileName(folder.path() + "/./a.txt"), QDir::cleanPath(folder.filePath("a.txt")));
}

TEST(FuncionesBasicas, EmptyingCollectionsCountsTheItems)
{
    Collection items;
    items.add(Variant("a"), "A");
    items.add(Variant("b"));
    EXPECT_EQ(lngClearColeccion(&items), 2);
    EXPECT_EQ(items.count(), 0);
    items.add(Variant("again"), "A");  // keys can be used again
    // No collection is a valid argument and counts as having no items.
    EXPECT_EQ(lngClearColeccion(nullptr), 0);

    // This copy shares its items with the original, it does not duplicate them; clone() is the
    // call for an independent one.
    std::optional<Collection> held = items;
    EXPECT_EQ(lngBorrarColeccion(held), 1);
    EXPECT_FALSE(held.has_value());
    EXPECT_EQ(items.count(), 0);  // the caller's other reference sees the same, emptied collection
    // The first call also reset the optional, so a second one finds nothing to empty and returns
    // 0.
    EXPECT_EQ(lngBorrarColeccion(held), 0);
}
