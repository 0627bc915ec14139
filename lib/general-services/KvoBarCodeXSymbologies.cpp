// The symbology painters of KvoBarCodeX and their tables (the published ones).

#include "CodePage.h"
#include "KvoBarCodeX.h"
#include "RunError.h"

namespace {

[[noreturn]] void outOfRange() { throw RunError::fromNumber(kErrSubscriptOutOfRange); }

// The result is flat, with each key followed by its pattern, so items must come in twos. The
// position of a key is often also its check value, so the order of a table's entries matters as
// much as their content.
QStringList pairs(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromLatin1(item);
    return list;
}

// Nine elements per character, bar first and bar last. The index is the check value: digits 0 to
// 9, letters 10 to 35, then the signs up to "%" at 42. "*" sits at 43, beyond the reach of a
// modulo 43 remainder, so it can never come out as a check character.
const QStringList &code39()
{
    static const QStringList table = pairs({
        "0", "nnnwwnwnn", "1", "wnnwnnnnw", "2", "nnwwnnnnw", "3", "wnwwnnnnn", "4", "nnnwwnnnw",
        "5", "wnnwwnnnn", "6", "nnwwwnnnn", "7", "nnnwnnwnw", "8", "wnnwnnwnn", "9", "nnwwnnwnn",
        "A", "wnnnnwnnw", "B", "nnwnnwnnw", "C", "wnwnnwnnn", "D", "nnnnwwnnw", "E", "wnnnwwnnn",
        "F", "nnwnwwnnn", "G", "nnnnnwwnw", "H", "wnnnnwwnn", "I", "nnwnnwwnn", "J", "nnnnwwwnn",
        "K", "wnnnnnnww", "L", "nnwnnnnww", "M", "wnwnnnnwn", "N", "nnnnwnnww", "O", "wnnnwnnwn",
        "P", "nnwnwnnwn", "Q", "nnnnnnwww", "R", "wnnnnnwwn", "S", "nnwnnnwwn", "T", "nnnnwnwwn",
        "U", "wwnnnnnnw", "V", "nwwnnnnnw", "W", "wwwnnnnnn", "X", "nwnnwnnnw", "Y", "wwnnwnnnn",
        "Z", "nwwnwnnnn", "-", "nwnnnnwnw", ".", "wwnnnnwnn", " ", "nwwnnnwnn", "$", "nwnwnwnnn",
        "/", "nwnwnnnwn", "+", "nwnnnwnwn", "%", "nnnwnwnwn", "*", "nwnnwnwnn",
    });
    return table;
}

// Character code 0 to 127 to its Code 39 characters.
const QStringList &code39FullAscii()
{
    static const QStringList table = [] {
        QStringList list;
        // The order of the branches matters: the wider ranges further down rely on the single
        // characters above them having been taken already. Code 33 gives "/A", 59 gives "%F", 91
        // gives "%K", 97 gives "+A" and 127 gives "%T".
        for (int code = 0; code < 128; ++code) {
            QString text;
            if (code == 0)
                text = QStringLiteral("%U");
            else if (code <= 26)
                text = QStringLiteral("$") + QChar(u'A' + code - 1);
            else if (code <= 31)
                text = QStringLiteral("%") + QChar(u'A' + code - 27);
            else if (code == ' ' || code == '-' || code == '.' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
                text = QChar(code);
            else if (code <= 44 || code == 47)
                text = QStringLiteral("/") + QChar(u'A' + code - 33);
            else if (code == ':')
                text = QStringLiteral("/Z");
            else if (code <= 63)
                text = QStringLiteral("%") + QChar(u'F' + code - 59);
            else if (code == '@')
                text = QStringLiteral("%V");
            else if (code <= 95)
                text = QStringLiteral("%") + QChar(u'K' + code - 91);
            else if (code == '`')
                text = QStringLiteral("%W");
            else if (code <= 122)
                text = QStringLiteral("+") + QChar(u'A' + code - 97);
            else
                text = QStringLiteral("%") + QChar(u'P' + code - 123);
            list << text;
        }
        return list;
    }();
    return table;
}

// The digits are element widths in modules, nine to a character: "131112" is 1+3+1+1+1+2. The
// index is the check value used modulo 47. The four shift characters hold 43 to 46 under
// two-character keys, so that no single data character can match them.
const QStringList &code93()
{
    static const QStringList table = pairs({
        "0", "131112", "1", "111213", "2", "111312", "3", "111411", "4", "121113", "5", "121212",
        "6", "121311", "7", "111114", "8", "131211", "9", "141111", "A", "211113", "B", "211212",
        "C", "211311", "D", "221112", "E", "221211", "F", "231111", "G", "112113", "H", "112212",
        "I", "112311", "J", "122112", "K", "132111", "L", "111123", "M", "111222", "N", "111321",
        "O", "121122", "P", "131121", "Q", "212112", "R", "212211", "S", "211122", "T", "211221",
        "U", "221121", "V", "222111", "W", "112122", "X", "112221", "Y", "122121", "Z", "123111",
        "-", "121131", ".", "311112", " ", "311211", "$", "321111", "/", "112131", "+", "113121",
        "%", "211131", "_1", "121221", "_2", "312111", "_3", "311121", "_4", "122211",
    });
    return table;
}

// The Code 39 full-ASCII texts with the shifts written as the Code 93 tokens.
const QStringList &code93FullAscii()
{
    static const QStringList table = [] {
        QStringList list;
        for (const QString &text : code39FullAscii()) {
            if (text.size() == 1) {
                list << text;
                continue;
            }
            // Only the shift sign is replaced and the letter stays: "+A" for a small a becomes
            // "_4A". Entries of one character were passed through above, so text[1] exists here.
            const char shift = text[0].toLatin1();
            const char *token = shift == '$' ? "_1" : shift == '%' ? "_2" : shift == '/' ? "_3" : "_4";
            list << QLatin1String(token) + text[1];
        }
        return list;
    }();
    return table;
}

// Seven elements per character, bar first and bar last. Indexes 0 to 15 are the data characters
// and the possible check values; the start and stop letters A to D follow at 16 to 19 and so never
// result from modulo 16.
const QStringList &codabar()
{
    static const QStringList table = pairs({
        "0", "nnnnnww", "1", "nnnnwwn", "2", "nnnwnnw", "3", "wwnnnnn", "4", "nnwnnwn",
        "5", "wnnnnwn", "6", "nwnnnnw", "7", "nwnnwnn", "8", "nwwnnnn", "9", "wnnwnnn",
        "-", "nnnwwnn", "$", "nnwwnnn", ":", "wnnnwnw", "/", "wnwnnnw", ".", "wnwnwnn",
        "+", "nnwnwnw", "A", "nnwwnwn", "B", "nwnwnnw", "C", "nnnwnww", "D", "nnnwwwn",
    });
    return table;
}

// Indexed by symbol value, 0 to 102. The start patterns (values 103 to 105) and the stop pattern
// are not in here; the painters pass those as literals.
const QStringList &code128Patterns()
{
    static const QStringList table = pairs({
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
        "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
        "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
        "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
        "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
        "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
        "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
        "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
        "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
        "114131", "311141", "411131",
    });
    return table;
}

// Both ends are included. The tokens stand for values that have no printable character, and their
// underscore form keeps them apart from one-character and two-digit entries.
QStringList code128Tokens(int from, int to)
{
    QStringList list;
    for (int value = from; value <= to; ++value)
        list << QStringLiteral("_%1").arg(value);
    return list;
}

// The position in the list is the symbol value: 0 to 63 are the characters from space to
// underscore, 64 to 95 the control characters 0 to 31, and 96 to 102 the function tokens.
const QStringList &code128SetA()
{
    static const QStringList table = [] {
        QStringList list;
        for (int value = 0; value < 64; ++value)
            list << QString(QChar(32 + value));
        for (int value = 64; value < 96; ++value)
            list << QString(QChar(value - 64));
        return list + code128Tokens(96, 102);
    }();
    return table;
}

const QStringList &code128SetB()
{
    // Value 92 is the vertical bar, as the standard has it.
    static const QStringList table = [] {
        QStringList list;
        // The 95 characters from space to tilde take values 0 to 94, so a digit d has value 16 +
        // d. The tokens start one earlier than in set A, at 95, to keep position and value equal.
        for (int value = 0; value < 95; ++value)
            list << QString(QChar(32 + value));
        return list + code128Tokens(95, 102);
    }();
    return table;
}

// Values 0 to 99 are the digit pairs "00" to "99". The leading zero is needed because lookups
// compare two characters of the barcode: "07" must match, while "7" must not.
const QStringList &code128SetC()
{
    static const QStringList table = [] {
        QStringList list;
        for (int value = 0; value < 100; ++value)
            list << QString::number(value).rightJustified(2, u'0');
        return list + code128Tokens(100, 102);
    }();
    return table;
}

// Two of the five elements of each digit are wide. The table holds widths without colours, so one
// painter can put them into bars alone and another into bars and spaces in turn.
const QStringList &twoOfFive()
{
    static const QStringList table = pairs({"0", "nnwwn", "1", "wnnnw", "2", "nwnnw", "3", "wwnnn", "4", "nnwnw",
                                            "5", "wnwnn", "6", "nwwnn", "7", "nnnww", "8", "wnnwn", "9", "nwnwn"});
    return table;
}

const QStringList &msi()
{
    static const QStringList table = [] {
        QStringList list;
        for (int digit = 0; digit < 10; ++digit) {
            QString widths;
            // Each bit, highest first, is a bar and a space: 1 is wide then narrow, 0 is narrow
            // then wide. Digit 5 is 0101 and gives "nwwnnwwn".
            for (int bit = 3; bit >= 0; --bit)
                widths += (digit >> bit) & 1 ? QStringLiteral("wn") : QStringLiteral("nw");
            list << QString::number(digit) << widths;
        }
        return list;
    }();
    return table;
}

// The dash at index 10 completes the values 0 to 10 of the modulo 11 check characters. Patterns
// have five elements, bar first; the painter adds the narrow space that parts one character from
// the next.
const QStringList &code11()
{
    static const QStringList table = pairs({"0", "nnnnw", "1", "wnnnw", "2", "nwnnw", "3", "wwnnn", "4", "nnwnw", "5", "wnwnn",
                                            "6", "nwwnn", "7", "nnnww", "8", "wnnwn", "9", "wnnnn", "-", "nnwnn"});
    return table;
}

// Widths in modules, seven to a digit. Left-hand and right-hand digits share them; only the colour
// order passed by the painter differs.
const QStringList &upcSetA()
{
    static const QStringList table = pairs({"0", "3211", "1", "2221", "2", "2122", "3", "1411", "4", "1132",
                                            "5", "1231", "6", "1114", "7", "1312", "8", "1213", "9", "3112"});
    return table;
}

// Each pattern is the one of set A read backwards: "0" is 3211 there and 1123 here. Mixing the two
// sets lets a symbol carry one more digit without extra bars.
const QStringList &upcSetB()
{
    static const QStringList table = pairs({"0", "1123", "1", "1222", "2", "2212", "3", "1141", "4", "2311",
                                            "5", "1321", "6", "4111", "7", "2131", "8", "3121", "9", "2113"});
    return table;
}

// Row n belongs to leading digit n. A row covers only five digits, because the first digit painted
// in the left half is always from set A.
const QStringList kEan13Parity = {"AAAAA", "ABABB", "ABBAB", "ABBBA", "BAABB", "BBAAB", "BBBAA", "BABAB", "BABBA", "BBABA"};
// Chosen by the check digit. E takes the digit from set B, O from set A.
const QStringList kUpceParity0 = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO", "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};
// Row by row the opposite of the table for system 0, with E and O exchanged, which is how a reader
// tells the two number systems apart.
const QStringList kUpceParity1 = {"OOOEEE", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE", "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};
const QStringList kSupplement5Parity = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO", "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};

// One character per bar, 1 for tall and 0 for short, with two tall bars in each digit.
const QStringList &postnet()
{
    static const QStringList table = pairs({"0", "11000", "1", "00011", "2", "00101", "3", "00110", "4", "01001",
                                            "5", "01010", "6", "01100", "7", "10001", "8", "10010", "9", "10100"});
    return table;
}

int16_t count(const QStringList &pairTable) { return int16_t(pairTable.size() / 2); }

// No range check: "7" gives 7 but "-" gives -3. A caller that uses the result as an index has to
// test the character or the result first.
int digitValue(QChar c) { return c.unicode() - '0'; }

// The ANSI code of a character (Windows-1252), or -1 when it has none.
int ansiCode(QChar c)
{
    const QChar text[1] = {c};
    if (!platform::fitsAnsi(QStringView(text, 1)))
        return -1;
    // The cast to unsigned keeps codes 128 to 255 positive where char is signed; otherwise they
    // could be mistaken for the -1 of a missing character.
    return uchar(platform::toAnsi(QStringView(text, 1)).at(0));
}

}  // namespace

// The match is exact and case-sensitive, so a small letter is absent from the Code 39 and Code 93
// tables. The index returned doubles as the check value in Code 39, Code 93, Codabar and Code 11.
int16_t KvoBarCodeX::findChar(const QStringList &table, int16_t count, const QString &c)
{
    for (int16_t i = 0; i < count && 2 * i < table.size(); ++i)
        if (table[2 * i] == c)
            return i;
    return -1;
}

void KvoBarCodeX::findInArray(const QStringList &list, int16_t count, const QString &c, int16_t &result)
{
    // Set before the search, so callers may pass a variable without a value and can test for a
    // negative result. The position found is the Code 128 symbol value.
    result = -1;
    for (int16_t i = 0; i < count && i < list.size(); ++i)
        if (list[i] == c) {
            result = i;
            return;
        }
}

// For characters that must be encodable: an absent key raises the error instead of returning an
// empty pattern. Painters that skip unknown characters look them up with findChar first. The
// returned reference lives as long as the table, and the tables here are static.
const QString &KvoBarCodeX::pattern(const QStringList &table, const QString &key) const
{
    const int16_t index = findChar(table, count(table), key);
    if (index < 0)
        outOfRange();
    return table[2 * index + 1];
}

// ---- numeric and retail ----

void KvoBarCodeX::paintPostNetChar(const QString &bits, int16_t y)
{
    for (const QChar bit : bits) {
        // All bars share one bottom edge at y + m_postnetTall, and a short bar starts lower. With
        // heights 20 and 10 and y = 10, a tall bar covers 10 to 30 and a short one 20 to 30.
        const int top = bit == u'1' ? y : to16(int(y) + m_postnetTall - m_postnetShort);
        fill(m_posX, top, m_narrowWidth, to16(int(y) + m_postnetTall - top), m_foreColor);
        m_posX = to16(int(m_posX) + m_narrowWidth + m_wideWidth);
    }
}

void KvoBarCodeX::paintPOSTNET()
{
    // A single tall bar frames the code at the start and again at the end.
    paintPostNetChar(QStringLiteral("1"), m_posY);
    int sum = 0;
    for (const QChar c : m_barcode)
        sum += digitValue(c);
    QString digits = m_barcode;
    // The check digit brings the digit sum to a multiple of ten: "12345" sums to 15 and gets 5.
    // The outer modulo turns 10 into 0 when the sum is one already.
    if (m_checkCharacter)
        digits += QString::number((10 - sum % 10) % 10);
    for (const QChar c : digits)
        paintPostNetChar(pattern(postnet(), QString(c)), m_posY);
    paintPostNetChar(QStringLiteral("1"), m_posY);
}

namespace {

// Weights 3 (rightmost), 1, 3, ... over the digits.
int mod10Check(const QString &digits)
{
    int sum = 0, weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digitValue(digits[i]) * weight;
        // Alternates between 3 and 1. Counting starts at the right because the digit next to the
        // check digit has weight 3 whatever the length. "12345678901" sums to 98, so its check
        // digit is 2; an empty string gives 0.
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

}  // namespace

void KvoBarCodeX::paintInterleaved25()
{
    QString digits = m_barcode;
    // Digits are drawn in pairs, so the total including the check digit must be even. With a check
    // digit, "1234" becomes "01234" and then "012348"; without one it stays as it is.
    if ((m_checkCharacter && digits.size() % 2 == 0) || (!m_checkCharacter && digits.size() % 2 == 1))
        digits.prepend(u'0');
    if (m_checkCharacter)
        digits += QString::number(mod10Check(digits));
    paintChar(QStringLiteral("bwbw"), QStringLiteral("nnnn"));
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const QString &first = pattern(twoOfFive(), QString(digits[i]));
        const QString &second = pattern(twoOfFive(), QString(digits[i + 1]));
        // The first digit of the pair sets the bars, the second the spaces between them. For "12",
        // wnnnw and nwnnw interleave to wn, nw, nn, nn, ww.
        for (int k = 0; k < 5; ++k)
            paintChar(QStringLiteral("bw"), QString(first[k]) + second[k]);
    }
    paintChar(QStringLiteral("bwb"), QStringLiteral("wnn"));
    // The text shows the digits as encoded, with the padding zero and the check digit.
    m_textToDraw = digits;
}

void KvoBarCodeX::paintIND25()
{
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("wwwwnw"));
    QString digits;
    // Only the bars carry the digit; each space has the same wide width.
    const auto drawDigit = [&](const QString &widths) {
        for (const QChar w : widths)
            paintChar(QStringLiteral("bw"), QString(w) + u'w');
    };
    for (const QChar c : m_barcode) {
        // Characters that are not digits are left out of the symbol, and since digits collects
        // only what was drawn, also out of the check sum.
        if (findChar(twoOfFive(), 10, QString(c)) < 0)
            continue;
        digits += c;
        drawDigit(pattern(twoOfFive(), QString(c)));
    }
    if (m_checkCharacter)
        drawDigit(pattern(twoOfFive(), QString::number(mod10Check(digits))));
    paintChar(QStringLiteral("bwbwb"), QStringLiteral("wwnww"));
}

void KvoBarCodeX::paintMAT25()
{
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("wnnnnn"));
    for (const QChar c : m_barcode)
        if (findChar(twoOfFive(), 10, QString(c)) >= 0)
            paintChar(QStringLiteral("bwbwbw"), pattern(twoOfFive(), QString(c)) + u'n');
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("wnnnnn"));
}

QString KvoBarCodeX::UPCEANCheck(const QString &s) { return QString::number(mod10Check(s)); }

// The position is taken after the guard is painted, so it marks where the left-hand digits begin.
void KvoBarCodeX::paintRetailStart()
{
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), m_posY);
    m_leftGuardBar = m_posX;
}

void KvoBarCodeX::paintCentreGuard()
{
    m_centreGuardStart = m_posX;
    paintGuardChar(QStringLiteral("wbwbw"), QStringLiteral("nnnnn"), m_posY);
    m_centreGuardEnd = m_posX;
}

// The supplement comes by value because paintSup2 and paintSup5 take a reference and may replace
// the text. Both recorded positions enclose the right guard only; the supplement is painted after
// them.
void KvoBarCodeX::paintRetailEnd(const QString &colours, const QString &widths, QString supplement)
{
    m_rightGuardStart = m_posX;
    paintGuardChar(colours, widths, m_posY);
    m_rightGuardEnd = m_posX;
    // The two-digit supplement wins when both are switched on. With neither on, paintSup5 is
    // called and returns at once.
    m_supplement2 ? paintSup2(supplement) : paintSup5(supplement);
}

void KvoBarCodeX::paintRetailCharacters(qsizetype from, qsizetype to, bool leftHand)
{
    // Left-hand digits start with a space because a guard ending in a bar precedes them;
    // right-hand digits start with a bar because the centre guard ends in a space. A character
    // that is not a digit raises the error from pattern().
    for (qsizetype i = from; i < to; ++i)
        paintChar(leftHand ? QStringLiteral("wbwb") : QStringLiteral("bwbw"), pattern(upcSetA(), QString(m_barcode[i])));
}

void KvoBarCodeX::paintUPCA()
{
    // The check digit is stored in m_barcode itself. The next paint finds twelve characters and
    // adds nothing, so repeated painting does not lengthen the code.
    if (m_checkCharacter && m_barcode.size() == 11)
        m_barcode += UPCEANCheck(m_barcode);
    paintRetailStart();
    // The limit keeps the loop inside a code shorter than six characters; such a code also gets no
    // centre guard and no right half.
    paintRetailCharacters(0, std::min<qsizetype>(6, m_barcode.size()), true);
    if (m_barcode.size() >= 6) {
        paintCentreGuard();
        paintRetailCharacters(6, m_barcode.size(), false);
    }
    paintRetailEnd(QStringLiteral("bwb"), QStringLiteral("nnn"), m_barcode.mid(1, m_supplement2 ? 3 : 6));
}

void KvoBarCodeX::paintEAN13()
{
    if (m_checkCharacter && m_barcode.size() == 12)
        m_barcode += UPCEANCheck(m_barcode);
    // Tested after the check digit was added. A code still too short paints nothing, and the
    // positions indexed below rely on this return.
    if (m_barcode.size() < 13)
        return;
    paintRetailStart();
    // The first digit gets no bars of its own; it only selects the parity row. For 4 the row is
    // "BAABB", and the six left-hand digits use sets A, B, A, A, B, B.
    const int first = m_barcode[0].isDigit() ? digitValue(m_barcode[0]) : 0;
    const QString &parity = kEan13Parity[first];
    paintRetailCharacters(1, 2, true);
    // Starts at character 2 because character 1 has just been drawn from set A; hence the offset
    // into the five-letter parity row.
    for (int i = 2; i < 7; ++i)
        paintChar(QStringLiteral("wbwb"), pattern(parity[i - 2] == u'B' ? upcSetB() : upcSetA(), QString(m_barcode[i])));
    paintCentreGuard();
    paintRetailCharacters(7, 13, false);
    paintRetailEnd(QStringLiteral("bwb"), QStringLiteral("nnn"), m_barcode.mid(2, m_supplement2 ? 2 : 5));
}

void KvoBarCodeX::paintEAN8()
{
    if (m_checkCharacter && m_barcode.size() == 7)
        m_barcode += UPCEANCheck(m_barcode);
    // Both halves below take four digits at fixed positions, so a shorter code is turned away
    // before anything is painted.
    if (m_barcode.size() < 8)
        return;
    paintRetailStart();
    paintRetailCharacters(0, 4, true);
    paintCentreGuard();
    paintRetailCharacters(4, 8, false);
    paintRetailEnd(QStringLiteral("bwb"), QStringLiteral("nnn"), m_barcode.mid(2, m_supplement2 ? 2 : 5));
}

void KvoBarCodeX::paintUPCE()
{
    if (m_checkCharacter && m_barcode.size() == 11)
        m_barcode += UPCEANCheck(m_barcode);
    // The input is the full twelve-digit UPC-A number, which is shortened below. Eleven digits
    // reach this length through the check digit when m_checkCharacter is on.
    if (m_barcode.size() < 12)
        return;
    // Positions count from 1, as digits of the UPC-A number are usually numbered; the lambda
    // converts them to string indexes.
    const auto chars = [&](std::initializer_list<int> positions) {
        QString text;
        for (const int p : positions)
            text += m_barcode[p - 1];
        return text;
    };
    const int check = digitValue(m_barcode[11]);
    const QString m456 = m_barcode.mid(3, 3), m56 = m_barcode.mid(4, 2);
    QString six;
    // For digits, exactly one of the four cases applies, and the sixth character tells the reader
    // which zeros were dropped. "012000003455" has "000" at digits 4 to 6, so digits 2, 3, 9, 10,
    // 11 and 4 give "123450".
    if (m456 == QLatin1String("000") || m456 == QLatin1String("100") || m456 == QLatin1String("200"))
        six = chars({2, 3, 9, 10, 11, 4});
    // Digits 4 to 6 from 300 to 900: three leading digits and the last two are kept, marked by a
    // 3.
    if (m456.size() == 3 && m456[0] >= u'3' && m456[0] <= u'9' && m456.mid(1) == QLatin1String("00"))
        six = chars({2, 3, 4, 10, 11}) + u'3';
    // Digit 6 is zero and digit 5 is not: four leading digits and the last one are kept, marked by
    // a 4.
    if (m56.size() == 2 && m56[0] >= u'1' && m56[0] <= u'9' && m56[1] == u'0')
        six = chars({2, 3, 4, 5, 11}) + u'4';
    // No zero to drop at digit 6, so all five leading digits stay and digit 11 itself takes the
    // sixth place.
    if (m_barcode[5] != u'0')
        six = chars({2, 3, 4, 5, 6, 11});
    m_textToDraw = six;
    // The code's own number system digit chooses the parities; the property serves codes
    // that begin with another digit.
    const QChar system = m_barcode[0];
    const bool systemOne = system == u'1' || (system != u'0' && barUPCESytem() == 1);
    // The check digit indexes the parity table, so it has to be a digit. The test stands before
    // the first bar is painted, so a refused code leaves no partial symbol.
    if (check < 0 || check > 9)
        outOfRange();
    // The check digit is not drawn as a character; the order of sets A and B expresses it. With
    // system 0 and check digit 5 the row is "EOOEEO".
    const QString &parity = (systemOne ? kUpceParity1 : kUpceParity0)[check];
    paintRetailStart();
    for (qsizetype i = 0; i < six.size(); ++i)
        paintChar(QStringLiteral("wbwb"), pattern(parity[i] == u'E' ? upcSetB() : upcSetA(), QString(six[i])));
    // The closing guard begins with a space, since the last digit ended with a bar.
    paintRetailEnd(QStringLiteral("wbwbwb"), QStringLiteral("nnnnnn"), six.left(m_supplement2 ? 2 : 5));
}

void KvoBarCodeX::paintSup2(QString &chars)
{
    if (!m_supplement2)
        return;
    // A supplement text of its own replaces the characters the caller cut out of the main code.
    if (!m_supplement.isEmpty())
        chars = m_supplement;
    paintSupplement(chars, 2);
}

void KvoBarCodeX::paintSup5(QString &chars)
{
    if (m_supplement2 || !m_supplement5)
        return;
    if (!m_supplement.isEmpty())
        chars = m_supplement;
    paintSupplement(chars, 5);
}

void KvoBarCodeX::paintSupplement(QString chars, int digits)
{
    // This overwrites the stored margin at each paint. A height factor of 1 gives 0; a factor of 2
    // with bars 50 pixels high gives -50, which moves the top up.
    m_supTopMargin = to16((1 - int(m_supHeight)) * int(m_barPixelHeight));
    if (m_supplementText.isEmpty())
        m_supplementText = chars;
    // Another length draws no supplement bars, and the recorded supplement positions keep their
    // values.
    if (chars.size() != digits)
        return;
    m_posX = to16(int(m_posX) + m_supSeparation);
    m_supplementStart = m_posX;
    QString parity;
    if (digits == 2) {
        // The two digits read as a number, modulo 4, choose the row: "23" leaves 3 and both digits
        // come from set B. Both are tested first, as the result is used as an index.
        static const QStringList kTwo = {"OO", "OE", "EO", "EE"};
        if (!chars[0].isDigit() || !chars[1].isDigit())
            outOfRange();
        parity = kTwo[(digitValue(chars[0]) * 10 + digitValue(chars[1])) % 4];
    } else {
        int s = 0;
        for (int i = 0; i < 5; ++i) {
            if (!chars[i].isDigit())
                outOfRange();
            // Weights are 3, 9, 3, 9, 3 from the left. "52495" gives 15+18+12+81+15 = 141, so row
            // 1, "EOEOO", applies.
            s += digitValue(chars[i]) * (i % 2 == 0 ? 3 : 9);
        }
        parity = kSupplement5Parity[s % 10];
    }
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("112"), m_posY);
    for (int i = 0; i < digits; ++i) {
        // A narrow space and bar part the digits. None goes before the first digit, because the
        // supplement's own start guard is already there.
        if (i > 0)
            paintGuardChar(QStringLiteral("wb"), QStringLiteral("11"), m_posY);
        paintGuardChar(QStringLiteral("wbwb"), pattern(parity[i] == u'E' ? upcSetB() : upcSetA(), QString(chars[i])), m_posY);
    }
    m_supplementEnd = m_posX;
}

void KvoBarCodeX::paintMSI()
{
    paintChar(QStringLiteral("bw"), QStringLiteral("wn"));
    QString digits;
    for (const QChar c : m_barcode) {
        if (findChar(msi(), 10, QString(c)) < 0)
            continue;
        digits += c;
        paintChar(QStringLiteral("bwbwbwbw"), pattern(msi(), QString(c)));
    }
    QString odd;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counted from the right end, so the last digit is always odd. The digits in odd places
        // are joined into one number, the others are summed directly. For "1234567" that is 1357
        // and 2+4+6 = 12.
        const bool oddFromRight = (digits.size() - i) % 2 == 1;
        if (oddFromRight)
            odd += digits[i];
        else
            sum += digitValue(digits[i]);
    }
    // Doubling the odd-position number digit by digit, with carries, as exact arithmetic.
    QString doubled;
    // Works on the text, so a long barcode cannot overflow an integer. 1357 doubles to 2714, whose
    // digits add 14 to the 12 above; 26 then gives check digit 4.
    int carry = 0;
    for (qsizetype i = odd.size() - 1; i >= 0; --i) {
        const int d = digitValue(odd[i]) * 2 + carry;
        doubled.prepend(QChar(u'0' + d % 10));
        carry = d / 10;
    }
    if (carry)
        doubled.prepend(QChar(u'0' + carry));
    for (const QChar c : doubled)
        sum += digitValue(c);
    const QString check = QString::number((10 - sum % 10) % 10);
    if (m_checkCharacter) {
        paintChar(QStringLiteral("bwbwbwbw"), pattern(msi(), check));
        m_textToDraw = m_barcode + check;
    }
    paintChar(QStringLiteral("bwb"), QStringLiteral("nwn"));
}

void KvoBarCodeX::paintCODE11()
{
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("nnwwnn"));
    QString kept;
    for (const QChar c : m_barcode) {
        if (findChar(code11(), 11, QString(c)) < 0)
            continue;
        kept += c;
        paintChar(QStringLiteral("bwbwbw"), pattern(code11(), QString(c)) + u'n');
    }
    const auto value = [](QChar c) { return c == u'-' ? 10 : digitValue(c); };
    int c = 0, k = 0;
    for (qsizetype i = kept.size() - 1, position = 0; i >= 0; --i, ++position) {
        // The first check character weights the data 1 to 10 from the right and starts again at 1.
        // "123-45" gives 5+8+30+12+10+6 = 71, and 71 modulo 11 is 5.
        c += value(kept[i]) * int(position % 10 + 1);
    }
    c %= 11;
    // The second check character covers the first one as well. That one stands rightmost with
    // weight 1, so the data start at weight 2, and weights repeat after 9. "123-45" gives 5+96 =
    // 101, which leaves 2.
    k = c;
    for (qsizetype i = kept.size() - 1, position = 0; i >= 0; --i, ++position)
        k += value(kept[i]) * int((position + 1) % 9 + 1);
    k %= 11;
    const auto character = [](int v) { return v == 10 ? QStringLiteral("-") : QString::number(v); };
    if (m_checkCharacter) {
        paintChar(QStringLiteral("bwbwbw"), pattern(code11(), character(c)) + u'n');
        m_textToDraw = m_barcode + character(c);
        // The second check character is drawn only for barcodes longer than ten characters.
        if (m_barcode.size() > 10) {
            paintChar(QStringLiteral("bwbwbw"), pattern(code11(), character(k)) + u'n');
            m_textToDraw += character(k);
        }
    }
    paintChar(QStringLiteral("bwbwb"), QStringLiteral("nnwwn"));
}

// ---- alphanumeric ----

void KvoBarCodeX::paintCode39Symbol(const QString &characters)
{
    // Each character begins and ends with a bar, so without a gap two bars would merge into one.
    // The minimum of 1 keeps the gap there when either factor is zero or negative.
    const int16_t gap = std::max<int16_t>(1, to16(int(m_iSize) * m_xSize));
    const auto drawGap = [&] { addBar(gap, false, m_posY); };
    paintChar(QStringLiteral("bwbwbwbwb"), pattern(code39(), QStringLiteral("*")));
    drawGap();
    int sum = 0;
    for (const QChar c : characters) {
        const int16_t index = findChar(code39(), count(code39()), QString(c));
        // A character outside the table is neither drawn nor counted, so the check character
        // matches what is in the symbol.
        if (index < 0)
            continue;
        paintChar(QStringLiteral("bwbwbwbwb"), code39()[2 * index + 1]);
        drawGap();
        sum += index;
    }
    if (m_checkCharacter) {
        // The remainder is itself a table index. "ABC" sums to 10+11+12 = 33, which is "X".
        const int value = sum % 43;
        paintChar(QStringLiteral("bwbwbwbwb"), code39()[2 * value + 1]);
        drawGap();
        m_textToDraw = m_barcode + code39()[2 * value];
    }
    paintChar(QStringLiteral("bwbwbwbwb"), pattern(code39(), QStringLiteral("*")));
}

void KvoBarCodeX::paintBAR39() { paintCode39Symbol(m_barcode); }

void KvoBarCodeX::paintBAR39Ext()
{
    QString characters;
    for (const QChar c : m_barcode) {
        const int code = ansiCode(c);
        // The full-ASCII table has 128 entries, so higher codes and characters without an ANSI
        // code are dropped. The check character is later computed over the expanded text, in which
        // a small a counts as "+" and "A".
        if (code >= 0 && code < 128)
            characters += code39FullAscii()[code];
    }
    paintCode39Symbol(characters);
}

void KvoBarCodeX::paintCode93Symbol(const QStringList &keys)
{
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("111141"));
    std::vector<int> values;
    for (const QString &key : keys) {
        const int16_t index = findChar(code93(), count(code93()), key);
        if (index < 0)
            continue;
        paintChar(QStringLiteral("bwbwbw"), code93()[2 * index + 1]);
        values.push_back(index);
    }
    // Sums in 32 bits: long data stay encodable.
    int64_t c = 0, k = 0;
    const auto n = int64_t(values.size());
    for (int64_t i = 0; i < n; ++i) {
        const int64_t fromRight = n - 1 - i;
        // Weights run from the right, 1 to 20 for the first check character and 2 to 15 for the
        // second, which then wraps to 1 because the first one takes the rightmost place. "TEST93"
        // gives 464, and modulo 47 that is 41, "+".
        c += values[size_t(i)] * (fromRight % 20 + 1);
        k += values[size_t(i)] * ((fromRight + 1) % 15 + 1);
    }
    c %= 47;
    // The first check character joins with weight 1 and must already be reduced modulo 47. For
    // "TEST93" the total is 617, which leaves 6.
    k = (k + c) % 47;
    if (m_checkCharacter) {
        paintChar(QStringLiteral("bwbwbw"), code93()[2 * c + 1]);
        paintChar(QStringLiteral("bwbwbw"), code93()[2 * k + 1]);
        m_textToDraw = m_barcode + code93()[2 * c][0] + code93()[2 * k][0];
    }
    // The start pattern again, with one more bar that closes the last space.
    paintChar(QStringLiteral("bwbwbwb"), QStringLiteral("1111411"));
}

void KvoBarCodeX::paintBAR93()
{
    QStringList keys;
    for (const QChar c : m_barcode)
        keys << QString(c);
    paintCode93Symbol(keys);
}

void KvoBarCodeX::paintBAR93Ext()
{
    // A shifted character is two symbol characters: the shift token, then its letter.
    QStringList keys;
    for (const QChar c : m_barcode) {
        const int code = ansiCode(c);
        if (code < 0 || code > 127)
            continue;
        const QString &text = code93FullAscii()[code];
        // Three characters mean a token and its letter, so "_4A" becomes "_4" and "A". They must
        // be separate keys, because each is drawn and weighted as a symbol character of its own.
        if (text.size() == 3)
            keys << text.left(2) << text.mid(2);
        else
            keys << text;
    }
    paintCode93Symbol(keys);
}

void KvoBarCodeX::paintCODABAR()
{
    const int16_t start = findChar(codabar(), count(codabar()), m_codabarStart);
    if (start < 0)
        outOfRange();
    // The added narrow space parts this character from the next, as patterns end in a bar. An
    // unknown start character was refused above, before anything was drawn.
    paintChar(QStringLiteral("bwbwbwbw"), codabar()[2 * start + 1] + u'n');
    // Start and stop characters count towards the check sum. An unknown stop counts as 0 here so
    // as not to spoil the sum with -1; pattern() raises the error when the stop is drawn at the
    // end.
    int sum = start + std::max<int>(0, findChar(codabar(), count(codabar()), m_codabarStop));
    for (const QChar c : m_barcode) {
        const int16_t index = findChar(codabar(), count(codabar()), QString(c));
        if (index < 0)
            continue;
        paintChar(QStringLiteral("bwbwbwbw"), codabar()[2 * index + 1] + u'n');
        sum += index;
    }
    if (m_checkCharacter) {
        // Fills the sum up to a multiple of 16. With start A (16), stop B (17) and data "123" the
        // sum is 39, so the check value is 9.
        const int value = (16 - sum % 16) % 16;
        paintChar(QStringLiteral("bwbwbwbw"), codabar()[2 * value + 1] + u'n');
        m_textToDraw = m_barcode + codabar()[2 * value];
    }
    paintChar(QStringLiteral("bwbwbwb"), pattern(codabar(), m_codabarStop));
}

// Draws one symbol character and counts it, so the check sum cannot drift from what is painted.
// The value must be 0 to 102. Callers start with the start character's value as the sum and with
// weight 1.
void KvoBarCodeX::drawCode128Value(int value, int32_t &sum, int32_t &weight)
{
    paintChar(QStringLiteral("bwbwbw"), code128Patterns()[value]);
    // Products and sums in 32 bits: long data stay encodable.
    sum += weight * value;
    ++weight;
}

void KvoBarCodeX::paintCode128()
{
    // Set A also serves any setting other than 1 and 2.
    const QStringList *set = &code128SetA();
    int start = 103;
    QString startWidths = QStringLiteral("211412");
    if (m_code128Set == 1) {
        set = &code128SetB();
        start = 104;
        startWidths = QStringLiteral("211214");
    } else if (m_code128Set == 2) {
        set = &code128SetC();
        start = 105;
        startWidths = QStringLiteral("211232");
    }
    paintChar(QStringLiteral("bwbwbw"), startWidths);
    int32_t sum = start, weight = 1;
    if (m_code128Set == 2) {
        qsizetype i = 0;
        for (; i + 1 < m_barcode.size(); i += 2) {
            int16_t value;
            findInArray(*set, int16_t(set->size()), m_barcode.mid(i, 2), value);
            // A pair that is not two digits is not found and is skipped whole.
            if (value >= 0 && value < 100)
                drawCode128Value(value, sum, weight);
        }
        if (i < m_barcode.size()) {
            // A single digit left over cannot be written in set C, so value 100 switches to set B
            // for it. "123" is drawn as 12, 100, 19; the sum 105+12+200+57 = 374 leaves check
            // value 65.
            drawCode128Value(100, sum, weight);
            const int digit = m_barcode[i].isDigit() ? digitValue(m_barcode[i]) : 0;
            drawCode128Value(16 + digit, sum, weight);
        }
    } else {
        for (const QChar c : m_barcode) {
            int16_t value;
            findInArray(*set, int16_t(set->size()), QString(c), value);
            if (value >= 0)
                drawCode128Value(value, sum, weight);
        }
    }
    paintChar(QStringLiteral("bwbwbw"), code128Patterns()[sum % 103]);
    // Seven elements rather than six: the stop pattern ends with an extra bar.
    paintChar(QStringLiteral("bwbwbwb"), QStringLiteral("2331112"));
}

void KvoBarCodeX::paintEAN128()
{
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("211232"));
    int32_t sum = 105, weight = 1;
    bool setC = true;
    // The property itself is changed and stays at set C after the paint.
    m_code128Set = 2;
    const auto setBValue = [](const QString &c) {
        int16_t value;
        findInArray(code128SetB(), int16_t(code128SetB().size()), c, value);
        return value >= 0 ? value : int16_t(3);  // "#" for what set B lacks
    };
    for (qsizetype i = 0; i < m_barcode.size(); ++i) {
        QString current = m_barcode.mid(i, 1);
        // The conversion works on the argument, so the returned copy is not needed. From here on
        // current may be a token such as "_102" instead of one character.
        convertCode128ControlChar(current);
        // The function character FNC1 directly after the start character is what marks the symbol
        // as EAN-128. It is counted with weight 1.
        if (i == 0)
            drawCode128Value(102, sum, weight);
        // Tried at each character while in set B. With "A12345" the run at "1" has five digits, so
        // "1" stays in set B; at "2" four are left and value 99 switches. After the start the
        // values are 102, 100, 33, 17, 99, 23, 45.
        if (!setC && booCambiarModoC(m_barcode, int16_t(i))) {
            drawCode128Value(99, sum, weight);
            setC = true;
        }
        if (setC) {
            // Two digits make one symbol, so the second is consumed here as well.
            if (isDigit(current) && i + 1 < m_barcode.size() && isDigit(m_barcode.mid(i + 1, 1))) {
                drawCode128Value(m_barcode.mid(i, 2).toInt(), sum, weight);
                ++i;
                continue;
            }
            int16_t value;
            findInArray(code128SetC(), int16_t(code128SetC().size()), current, value);
            // A token that set C also has, such as "_102", is drawn without leaving the set.
            if (!isDigit(current) && value >= 0) {
                drawCode128Value(value, sum, weight);
                continue;
            }
            // Whatever set C cannot hold, including a digit without a partner, is drawn after a
            // switch to set B.
            drawCode128Value(100, sum, weight);
            drawCode128Value(setBValue(current), sum, weight);
            setC = false;
        } else {
            drawCode128Value(setBValue(current), sum, weight);
        }
    }
    paintChar(QStringLiteral("bwbwbw"), code128Patterns()[sum % 103]);
    paintChar(QStringLiteral("bwbwbwb"), QStringLiteral("2331112"));
}

// Single characters with these five ANSI codes stand for function characters and become the tokens
// used in the set tables: code 202 becomes "_102". Any other text is left as it is. The argument
// is changed and also returned.
QString KvoBarCodeX::convertCode128ControlChar(QString &c)
{
    if (c.size() == 1) {
        switch (ansiCode(c[0])) {
        case 202: c = QStringLiteral("_102"); break;
        case 201: c = QStringLiteral("_101"); break;
        case 200: c = QStringLiteral("_100"); break;
        case 197: c = QStringLiteral("_97"); break;
        case 196: c = QStringLiteral("_96"); break;
        default: break;
        }
    }
    return c;
}

// Compares whole strings, so it is meant for a single character: "12" would pass and "95" would
// not. Tokens fail because the underscore sorts after "9", and an empty text fails too.
bool KvoBarCodeX::isDigit(const QString &s) { return s >= QLatin1String("0") && s <= QLatin1String("9"); }

bool KvoBarCodeX::booCambiarModoC(const QString &s, int16_t start)
{
    int digits = 0;
    for (qsizetype i = start; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
        ++digits;
    // Switching costs a symbol, so a run must have at least four digits to be worth it, and an
    // even number so that none is left over. "1234" qualifies, "12" and "12345" do not.
    return digits % 2 == 0 && digits >= 4;
}

// A negative start counts as 0. The answer 9999 means that no small letter follows.
int16_t KvoBarCodeX::getNextLowerCase(const QString &s, int16_t start)
{
    for (qsizetype i = std::max<int16_t>(start, 0); i < s.size(); ++i)
        if (s[i] >= u'a' && s[i] <= u'z')
            return int16_t(i);
    return 9999;
}

// Finds characters below the space, with the same treatment of the start and the same answer of
// 9999 when there are none.
int16_t KvoBarCodeX::getNextControlChar(const QString &s, int16_t start)
{
    for (qsizetype i = std::max<int16_t>(start, 0); i < s.size(); ++i)
        if (s[i] < u' ')
            return int16_t(i);
    return 9999;
}
