// Text as the engine compares it (case and accents ignored, Ñ after N), LIKE, and the
// functions registered on every connection.
#include "StorageFixture.h"
#include "StorageFunctions.h"

#include <QHash>

#include <cstring>
#include <random>

using platform::Bindings;

// Checks that text is compared in the same way wherever it is compared: in the functions called
// directly, in hash keys, and in SQL through the JET collation and LIKE. compareJetText is the
// yardstick: the UTF-8 comparison must give the same sign, and two keys must be equal exactly when
// it gives 0. Fixed tables cover the known cases and random texts the paths between plain ASCII
// and everything else, so a change to the weights must keep all of these in step. The last tests
// run the SQL functions and check their results and error numbers.
TEST(StorageText, comparisonIgnoresCaseAndAccentsWithEnyeBetweenNAndO)
{
    struct Case {
        const char *left;
        const char *right;
        int sign;
    };
    // Ñ is a letter of its own and not an N with a mark: "nz" comes before "ña" although z follows
    // a. Ç and ü, in contrast, equal their plain letters.
    const Case cases[] = {
        {"Álava", "ALAVA", 0},  {"ñandu", "ÑANDU", 0}, {"nube", "ñandu", -1}, {"ñandu", "oca", -1},
        {"nz", "ña", -1},       {"Ç", "c", 0},         {"pingüino", "PINGUINO", 0},
        {"abc", "abcd", -1},    {"b", "Á", 1},         {"n\u0303o", "ño", 0},  // decomposed tilde
        {"", "", 0},            {"A1", "a2", -1},
    };
    for (const Case &c : cases) {
        const int result = platform::compareJetText(QString::fromUtf8(c.left), QString::fromUtf8(c.right));
        // Only the sign of a comparison has meaning; this turns any integer into 1, 0 or -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.left << " vs " << c.right;
        // Swapping the texts must swap the sign, otherwise sorting would depend on the order in
        // which rows are met.
        const int reverse = platform::compareJetText(QString::fromUtf8(c.right), QString::fromUtf8(c.left));
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.right << " vs " << c.left;
        // Keys are only held to being equal or different; nothing here relies on their order.
        EXPECT_EQ(platform::jetKey(QString::fromUtf8(c.left)) == platform::jetKey(QString::fromUtf8(c.right)),
                  c.sign == 0)
            << c.left << " vs " << c.right;
        // Lengths are in bytes and not in characters: "ña" counts 3.
        const int utf8 = platform::compareJetUtf8(c.left, int(strlen(c.left)), c.right, int(strlen(c.right)));
        EXPECT_EQ((utf8 > 0) - (utf8 < 0), c.sign) << c.left << " vs " << c.right << " (UTF-8)";
    }
}

// A key appended to another keeps what was there, for plain ASCII and for the weights of
// anything else (which the appending reaches after starting on the ASCII way).
TEST(StorageText, aKeyAppendedAfterAnotherLeavesTheFirstAsItWas)
{
    const QString before = platform::jetKey(QStringLiteral("NIF 12"));
    // "abÁlava" leaves ASCII at its third character, when part of its key may already be written.
    // Starting over must go back only to the end of the earlier key, not to the start of the
    // string.
    for (const char *text : {"plain", "ab\u00c1lava", "\u00f1andu", "", "n\u0303o"}) {
        QString key = before;
        platform::appendJetKey(key, QString::fromUtf8(text));
        EXPECT_EQ(key, before + platform::jetKey(QString::fromUtf8(text))) << text;
    }
}

// The UTF-8 comparison settles plain ASCII on its own and hands anything else to the weights
// part-way: both must order every pair as the comparison of the decoded texts does.
TEST(StorageText, utf8ComparisonOrdersAsTheTextComparisonOnRandomTexts)
{
    // The seed is fixed, so a failing pair comes up again on the next run.
    std::mt19937 random(349);
    // The signs [ and _ have codes 91 and 95, between Z (90) and a (97), so they sort differently
    // if one path folds letters to upper case and the other to lower case. The zero character
    // checks that lengths are obeyed and that no path stops at a terminator.
    const QStringList ascii = {"a", "A", "n", "N", "z", "Z", "0", "9", " ", "_", "[", "~", QString(QChar(0))};
    // The lone combining tilde can land after an n and form a decomposed ñ. The last entry takes
    // two UTF-16 units but four UTF-8 bytes.
    const QStringList other = {"ñ", "Ñ", "\u0303", "á", "Ü", "ç", "€", "\U0001F600"};
    auto pieces = [&](bool plain) {
        QStringList t;
        for (int n = int(random() % 20); n > 0; --n) {
            const QStringList &pool = !plain && random() % 4 == 0 ? other : ascii;
            t << pool.at(qsizetype(random() % pool.size()));
        }
        return t;
    };
    for (int round = 0; round < 20000; ++round) {
        const bool plain = round % 2 == 0;
        const QStringList leftPieces = pieces(plain);
        // Often the same text with one piece changed or more added, so that long equal runs
        // are compared too.
        QStringList rightPieces = random() % 2 ? leftPieces : pieces(plain);
        // The test for an empty list must come before the modulo by its size. The replacement may
        // be an empty list as well, and value() then supplies "n".
        if (random() % 2 && !rightPieces.isEmpty())
            rightPieces[qsizetype(random() % rightPieces.size())] = pieces(plain).value(0, QStringLiteral("n"));
        else
            rightPieces += pieces(plain);
        const QString left = leftPieces.join(QString());
        const QString right = rightPieces.join(QString());
        // The bytes stay in locals so that the pointers passed below remain valid and a failure
        // can print them as hex, which also shows zero characters.
        const QByteArray l = left.toUtf8();
        const QByteArray r = right.toUtf8();
        const int expected = platform::compareJetText(left, right);
        const int actual = platform::compareJetUtf8(l.constData(), int(l.size()), r.constData(), int(r.size()));
        ASSERT_EQ((actual > 0) - (actual < 0), (expected > 0) - (expected < 0))
            << l.toHex().constData() << " vs " << r.toHex().constData();
    }
}

// Hash keys of plain ASCII are made apart from the others: a text's key must equal the key
// of every text that compares equal to it (other case, accents, decomposed Ñ), and differ
// from the key of every other.
TEST(StorageText, keysAreEqualExactlyWhenTextsCompareEqual)
{
    std::mt19937 random(48);
    const QString ascii = QStringLiteral("aAnNcCuUzZ09 _[~");
    // Texts equal under the comparison to each ASCII letter above, some not ASCII.
    const QHash<QChar, QStringList> equals = {
        {u'a', {"A", "á", "À", "a\u0301"}}, {u'n', {"N", "n"}}, {u'c', {"C", "ç", "Ç"}},
        {u'u', {"U", "ü", "Ú"}},           {u'z', {"Z"}},
    };
    auto asciiText = [&] {
        QString t;
        // Between 0 and 23 characters, about one in ten of them zero, so a key may not end at the
        // first zero.
        for (int n = int(random() % 24); n > 0; --n)
            t += random() % 10 == 0 ? QChar(0) : ascii.at(qsizetype(random() % ascii.size()));
        return t;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString left = asciiText();
        QString equal;
        for (QChar c : left) {
            // Digits, signs and the zero character have no entry and are copied unchanged. A
            // letter with an entry is kept about half of the time, and "a" with a combining accent
            // makes the new text longer than the first.
            const QStringList choices = equals.value(c.toLower());
            equal += choices.isEmpty() || random() % 2 ? QString(c) : choices.at(qsizetype(random() % choices.size()));
        }
        ASSERT_EQ(platform::compareJetText(left, equal), 0) << qPrintable(equal);
        ASSERT_EQ(platform::jetKey(left), platform::jetKey(equal)) << qPrintable(left) << " / " << qPrintable(equal);
        // Half of the time the other text is a near miss, the equal text with an ñ at its end,
        // because two unrelated random texts would seldom share a long start.
        const QString other = random() % 2 ? asciiText() : equal + QStringLiteral("ñ");
        ASSERT_EQ(platform::jetKey(left) == platform::jetKey(other), platform::compareJetText(left, other) == 0)
            << qPrintable(left) << " / " << qPrintable(other);
    }
}

TEST_F(StorageTest, queriesCompareSortAndMatchTextAsTheEngineDid)
{
    auto db = createDatabase(QStringLiteral(
        "CREATE TABLE NOMBRES (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(20) COLLATE JET);"
        "INSERT INTO NOMBRES VALUES (1, 'oca'), (2, 'ñandu'), (3, 'Nube'), (4, 'Álava'), (5, 'zorro'), (6, 'Ñu'),"
        "  (7, 'ALAVA'), (8, '50%');"));
    ASSERT_TRUE(db);
    auto column = [&](const QString &sql, const Bindings &params = {}) {
        QStringList values;
        for (platform::Recordset rows = db->openRecordset(sql, params); !rows.eof(); rows.moveNext())
            values << rows.text(0);
        return values;
    };
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM NOMBRES WHERE NOMBRE = 'alava' ORDER BY ID")), QStringList({"4", "7"}));
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM NOMBRES WHERE NOMBRE = ?"), Bindings{QStringLiteral("ÑANDU")}),
              QStringList({"2"}));
    // ALAVA is left out because it ties with Álava, and the order between equal names is not
    // fixed.
    EXPECT_EQ(column(QStringLiteral("SELECT NOMBRE FROM NOMBRES WHERE ID NOT IN (7, 8) ORDER BY NOMBRE")),
              QStringList({"Álava", "Nube", "ñandu", "Ñu", "oca", "zorro"}));
    // Eight rows give seven names, since Álava and ALAVA count as one.
    EXPECT_EQ(column(QStringLiteral("SELECT count(DISTINCT NOMBRE) FROM NOMBRES")), QStringList({"7"}));
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM NOMBRES WHERE NOMBRE LIKE 'ÑA%' OR NOMBRE LIKE '_lava' ORDER BY ID")),
              QStringList({"2", "4", "7"}));
    // ñandu and Ñu do not match, because their first letter is not an N.
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM NOMBRES WHERE NOMBRE LIKE 'n%' ORDER BY ID")), QStringList({"3"}));
    // The ! makes the second % an ordinary character, so the pattern finds names that end in a
    // percent sign.
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM NOMBRES WHERE NOMBRE LIKE '%!%' ESCAPE '!'")), QStringList({"8"}));
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM NOMBRES WHERE NOMBRE LIKE ? ORDER BY ID"), Bindings{QStringLiteral("%a%a%")}),
              QStringList({"4", "7"}));
}

TEST_F(StorageTest, engineFunctionsGiveTheResultsTheSystemsSqlExpects)
{
    auto db = createDatabase(QString());
    ASSERT_TRUE(db);
    struct Case {
        const char *expression;
        const char *text;  // canonical text of the result; "<null>" for Null
    };
    // CLNG and CINT round halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while
    // FORMAT turns 2.5 into 3. LEN counts characters, 3 for 'año', and TRUE is 1, not -1. LEFT and
    // RIGHT are join keywords in SQL, hence the brackets or quotes around them.
    const Case cases[] = {
        {"UCASE('ñandú')", "ÑANDÚ"},           {"LCASE('ÁLAVA')", "álava"},       {"upper('ç')", "Ç"},
        {"MID('abcdef', 2, 3)", "bcd"},        {"MID('abcdef', 4)", "def"},      {"MID('abc', 9, 2)", ""},
        {"[LEFT]('abcdef', 2)", "ab"},         {"[RIGHT]('abcdef', 2)", "ef"},   {"\"left\"('ab', 5)", "ab"},
        {"LEN('año')", "3"},                   {"LEN(NULL)", "<null>"},           {"LEN(12.5)", "4"},
        {"TRIM('  a b  ')", "a b"},            {"LTRIM('  a ')", "a "},           {"RTRIM(' a  ')", " a"},
        {"NZ(NULL)", ""},                      {"NZ(NULL, 0)", "0"},             {"NZ('x', 0)", "x"},
        {"VAL('  12.5abc')", "12.5"},          {"VAL('abc')", "0"},              {"VAL(' &H1F')", "31"},
        {"CSTR(12.0)", "12"},                  {"CSTR(0.1)", "0.1"},             {"CLNG('2.5')", "2"},
        {"CLNG(3.5)", "4"},                    {"CINT(-2.5)", "-2"},             {"CDBL('1.25')", "1.25"},
        {"CCUR(1.23456)", "1.2346"},           {"FORMAT(7, '0000')", "0007"},     {"FORMAT(-3.14159, '0.00')", "-3.14"},
        {"FORMAT(2.5, '0')", "3"},             {"FORMAT(0.5, '#.##')", ".5"},
        {"FORMAT('2011-03-04', 'dd/mm/yyyy')", "04/03/2011"},
        {"FORMAT('2011-03-04 05:06:07', 'yyyymmdd hh:nn:ss')", "20110304 05:06:07"},
        {"YEAR('2011-03-04')", "2011"},        {"MONTH('2011-03-04')", "3"},     {"DAY('04/03/2011')", "4"},
        {"YEAR(NULL)", "<null>"},              {"IIF(1 = 1, 'si', 'no')", "si"},  {"TRUE + TRUE", "2"},
        {"length(DATE())", "10"},              {"length(NOW())", "19"},
        {"DATE() = FORMAT(NOW(), 'yyyy-mm-dd')", "1"},
    };
    for (const Case &c : cases) {
        platform::Recordset row = db->openRecordset(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression));
        // Null has to be asked for first: its text is empty, just like the genuine empty result of
        // NZ(NULL).
        const QString got = row.isNull(0) ? QStringLiteral("<null>") : row.text(0);
        EXPECT_EQ(got, QString::fromUtf8(c.text)) << c.expression;
    }
}

TEST_F(StorageTest, engineFunctionsReportBadArgumentsByNumber)
{
    auto db = createDatabase(QString());
    ASSERT_TRUE(db);
    struct Case {
        const char *expression;
        int number;
    };
    // The overflow cases pass the limits of 32 bits (2147483647) and 16 bits (32767). MID counts
    // from 1, so a start of 0 is an error, whereas a start beyond the end gives empty text in the
    // test above.
    const Case cases[] = {
        {"CLNG('abc')", platform::kEngineTypeMismatch},  {"CLNG(3000000000)", platform::kEngineNumericOverflow},
        {"CINT(40000)", platform::kEngineNumericOverflow}, {"CLNG(NULL)", kErrInvalidUseOfNull},
        {"CSTR(NULL)", kErrInvalidUseOfNull},            {"MID('abc', 0)", kErrInvalidProcedureCall},
        {"[LEFT]('abc', -1)", kErrInvalidProcedureCall},  {"YEAR('no es fecha')", platform::kEngineTypeMismatch},
        {"FORMAT(1, 'xyz?')", kErrInvalidProcedureCall}, {"NOEXISTE(1)", platform::kEngineUndefinedFunction},
    };
    // Opening alone must raise the error; no value is read from the row.
    for (const Case &c : cases)
        EXPECT_EQ(engineNumberOf([&] { db->openRecordset(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression)); }),
                  c.number)
            << c.expression;
}
