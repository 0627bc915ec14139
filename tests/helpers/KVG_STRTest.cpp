// Text helpers: tables of cases from the edges that callers depend on (separators at the ends,
// justification kinds and alignments, delimiters and quotes, very long texts).

#include "HelpersFixture.h"
#include "KVG_STR.h"

#include <gtest/gtest.h>

using namespace KVG_STR;

// Checks the KVG_STR text helpers with tables of inputs and expected results, most of them on the
// edges: empty texts, separators at the ends, lengths that do not fit. Several tests add texts of
// 40000 characters, past the 32767 that a signed 16-bit position can hold. The tests use no
// fixture, so the two that expect messages create a ScopedMessageBox of their own and read the
// reports from it.
TEST(HelpersStrings, DividirCadenaCases)
{
    // The cut is at the first separator only, and just the first character of the separator
    // counts: ";x" cuts at ";". An empty separator still cuts "a|b" at the bar. A text without a
    // separator is a success with everything in the first part; only the empty text returns false.
    struct Case {
        QString text, separator;
        bool trim;
        bool result;
        QString first, second;
    } cases[] = {
        {"abc", "|", false, true, "abc", ""},
        {"|abc", "|", false, true, "", "abc"},
        {"abc|", "|", false, true, "abc", ""},
        {"", "|", false, false, "", ""},
        {"a|b", "", false, true, "a", "b"},
        {"a;b|c", ";x", false, true, "a", "b|c"},
        {" a ; b ; c", ";", true, true, "a", "b ; c"},
        {" a ; b ", ";", false, true, " a ", " b "},
    };
    for (const auto &each : cases) {
        // Stale values show that both parts are written even when the result is false.
        QString first = "stale", second = "stale";
        EXPECT_EQ(DividirCadena(each.text, each.separator, first, second, each.trim), each.result) << each.text;
        EXPECT_EQ(first, each.first) << each.text;
        EXPECT_EQ(second, each.second) << each.text;
    }
}

TEST(HelpersStrings, DividirCadenaFindsSeparatorBeyondSixteenBitPositions)
{
    const QString text = QString(40000, u'x') + "|tail";
    QString first, second;
    EXPECT_TRUE(DividirCadena(text, "|", first, second));
    EXPECT_EQ(first.size(), 40000);
    EXPECT_EQ(second, "tail");
}

TEST(HelpersStrings, DescomponerCadenaCases)
{
    // A separator at the end adds no empty item, though one at the start or in the middle does.
    // When trimming, a last piece of blanks is dropped as well: "a,  " gives just "a". The minimum
    // fills up with empty items, so "x" with 3 becomes three.
    struct Case {
        QString text, separator;
        int16_t minimum;
        bool trim;
        QStringList expected;
    } cases[] = {
        {"a,b,,c", ",", 0, false, {"a", "b", "", "c"}},
        {"a,b,", ",", 0, false, {"a", "b"}},
        {",a", ",", 0, false, {"", "a"}},
        {"a, b ,c", ",", 0, true, {"a", "b", "c"}},
        {"a, b ,c", ",", 0, false, {"a", " b ", "c"}},
        {"x", ",", 3, false, {"x", "", ""}},
        {"", ",", 0, false, {}},
        {"a,  ", ",", 0, true, {"a"}},
    };
    for (const auto &each : cases) {
        Collection collection;
        // An item left from before proves that the collection is emptied first.
        collection.add(Variant("old"), "OLD");
        DescomponerCadena(each.text, each.separator, collection, each.minimum, each.trim, false);
        EXPECT_EQ(texts(collection), each.expected) << each.text;
    }
}

TEST(HelpersStrings, DescomponerCadenaKeyedSkipsDuplicateAndDropsPadding)
{
    platform::ScopedMessageBox box;
    Collection collection;
    // Keys ignore case, so "b" collides with "B": it is reported and left out, and the reading
    // goes on to "c". After a collision the minimum of 6 is not filled up, and three items remain.
    DescomponerCadena("a,B,b,c", ",", collection, 6, false, true);
    EXPECT_EQ(texts(collection), (QStringList{"a", "B", "c"}));
    EXPECT_TRUE(collection.contains("A"));
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown()[0].title, "Funciones generales de cadenas de caracteres:DescomponerCadena");

    box->clear();
    // Without a collision the two empty items are added, and they do not clash with each other as
    // keys.
    DescomponerCadena("a,b", ",", collection, 4, false, true);
    EXPECT_EQ(texts(collection), (QStringList{"a", "b", "", ""}));
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST(HelpersStrings, TodoDigitosCases)
{
    EXPECT_TRUE(booTodoDigitos("0123"));
    EXPECT_FALSE(booTodoDigitos("12a"));
    EXPECT_FALSE(booTodoDigitos(" 1"));
    // Empty text counts as all digits, so a caller that needs a number has to test for emptiness
    // itself.
    EXPECT_TRUE(booTodoDigitos(""));
    EXPECT_FALSE(booTodoDigitos("١٢"));  // other scripts' digits are not 0-9
    EXPECT_TRUE(booTodoDigitos(QString(40000, u'7')));
    // The odd character is the very last, so a check that stopped early would miss it.
    EXPECT_FALSE(booTodoDigitos(QString(40000, u'7') + "x"));
}

// The blank-line test of the readers: it must answer as trimming does for every character,
// alone, after a long run of blanks and between other white space.
TEST(HelpersStrings, TodoEspaciosAnswersAsTrimming)
{
    EXPECT_TRUE(booTodoEspacios(QString()));
    EXPECT_TRUE(booTodoEspacios(QString(500, u' ')));
    EXPECT_FALSE(booTodoEspacios(QStringLiteral("2") + QString(499, u' ')));
    // The counter is wider than 16 bits because a char16_t could never exceed 0xFFFF and the loop
    // would not end.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar character{char16_t(unit)};
        for (const QString &text : {QString(character), QString(350, u' ') + character,
                                    QStringLiteral("\t") + character + QStringLiteral("\r\n")}) {
            // An ASSERT, so that the first character that disagrees ends the test instead of
            // flooding the output.
            ASSERT_EQ(booTodoEspacios(text), QStringView(text).trimmed().isEmpty()) << "U+" << std::hex << unsigned(unit);
        }
    }
}

TEST(HelpersStrings, JustificarCases)
{
    // Numbers lose their sign and, when too long, their left digits: "123456" in 4 gives "3456".
    // Texts are cut on the right even when aligned right. Centring puts the odd place after the
    // value: "AB" in 5 has three to fill, one before and two after. An unknown alignment, 13 here,
    // adds no padding.
    struct Case {
        QString value;
        int16_t kind, alignment;
        int32_t length;
        QString expected;
    } cases[] = {
        {"7", kJustifyNumeric, kAlignRight, 3, "007"},
        {"+5", kJustifyNumeric, kAlignRight, 4, "0005"},
        {"-12", kJustifyNumeric, kAlignRight, 4, "0012"},
        {"123456", kJustifyNumeric, kAlignRight, 4, "3456"},
        {"", kJustifyNumeric, kAlignRight, 2, "00"},
        {"AB", kJustifyNumeric, kAlignCentre, 5, "0AB00"},
        {"7", kJustifyNumeric, kAlignLeft, 3, "700"},
        {"AB", kJustifyText, kAlignLeft, 4, "AB  "},
        {"AB", kJustifyText, kAlignRight, 4, "  AB"},
        {"AB", kJustifyText, kAlignCentre, 5, " AB  "},
        {"ABCDEF", kJustifyText, kAlignRight, 4, "ABCD"},
        {"AB", kJustifyText, 13, 4, "AB"},
        {"AB", kJustifyText, kAlignLeft, 0, ""},
        {"  AB  ", 0, kAlignLeft, 3, "AB "},
        {"ABC D", kJustifyText, kAlignLeft, 4, "ABC "},  // cut then trimmed then padded
        {"+", kJustifyNumeric, kAlignRight, 2, "00"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(strJustificar(each.value, each.kind, each.alignment, each.length), each.expected)
            << each.value.toStdString() << " kind " << each.kind << " align " << each.alignment;
    EXPECT_EQ(JustificarTexto("7", kAlignRight, 3), "  7");
}

TEST(HelpersStrings, JustificarNegativeLengthIsReportedAndGivesTrimmedValue)
{
    platform::ScopedMessageBox box;
    // The value is still cleaned as a number, losing blanks and sign, but it is neither cut nor
    // filled.
    EXPECT_EQ(strJustificar(" -7 ", kJustifyNumeric, kAlignRight, -1), "7");
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown()[0].title, "Funciones generales de cadenas de caracteres:strJustificar");
}

TEST(HelpersStrings, BuscarCaracterDesdeElFinalCases)
{
    // Positions count from 1, which leaves 0 free to mean not found. Only the first character of
    // the search text matters: "\X" finds the last backslash, at 5.
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("/a/b.txt", "/"), 3);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("C:\\A\\B.TXT", "\\X"), 5);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("abc", ""), 0);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("abc", "z"), 0);
    EXPECT_EQ(strBurcarCaracterDesdeElFinal("", "a"), 0);
}

TEST(HelpersStrings, ExtraerTextoDelimitadoCases)
{
    // The first pair wins when there are several. A missing delimiter gives the same empty text as
    // an empty value, so the result cannot tell the two apart.
    struct Case {
        QString text, start, end, expected;
    } cases[] = {
        {"<VALUE>12</VALUE>", "<VALUE>", "</VALUE>", "12"},
        {"x<A>1</A><A>2</A>", "<A>", "</A>", "1"},
        {"abc<A>", "<A>", "</A>", ""},       // start delimiter at the very end
        {"<A></A>", "<A>", "</A>", ""},      // nothing between
        {"<A>12", "<A>", "</A>", ""},        // no end delimiter
        {"12</A>", "<A>", "</A>", ""},       // no start delimiter
        {"", "<A>", "</A>", ""},
    };
    for (const auto &each : cases)
        EXPECT_EQ(strExtraerTextoDelimitado(each.text, each.start, each.end), each.expected) << each.text;

    const QString longText = QString(40000, u'x') + "<V>far</V>";
    EXPECT_EQ(strExtraerTextoDelimitado(longText, "<V>", "</V>"), "far");
    // Here the value itself is long, which tests the length taken and not the position where it
    // starts.
    const QString longInside = "<V>" + QString(40000, u'y') + "</V>";
    EXPECT_EQ(strExtraerTextoDelimitado(longInside, "<V>", "</V>").size(), 40000);
}

TEST(HelpersStrings, QuitarComillasCases)
{
    // A quote counts only as the very first or last character, so blanks outside the quotes leave
    // the text untouched. Blanks are trimmed only once a quote has been removed: "abc" followed by
    // a quote and a blank keeps both. An opening quote is removed even without a closing one.
    struct Case {
        QString text, expected;
    } cases[] = {
        {"\"abc\"", "abc"},
        {"\"\"", ""},
        {" \"abc\" ", " \"abc\" "},
        {"\"abc", "abc"},
        {"abc\" ", "abc\" "},
        {"\" a b \"", "a b"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto &each : cases)
        EXPECT_EQ(strQuitarComillas(each.text), each.expected) << each.text;
}
