/*
 * Gives a SQLite connection the JET text order, its LIKE and a set of scalar functions, and offers
 * the same comparison to C++ callers. Text passes from a source that yields code points to a
 * stream that yields weights, and the collation, the keys and the pattern matcher all work on
 * those weights, so they agree on which texts are equal. SQL arguments become Variant or QString
 * values, and failures go back as messages that carry an error number. The table of weights is
 * built once and shared; the rest keeps no changing state between calls. A connection must be
 * registered before it prepares statements that use these names.
 */
#include "StorageFunctions.h"

#include "RunError.h"
#include "StorageEngine.h"
#include "Variant.h"

#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
namespace {

// ---------------------------------------------------------------------------------------------
// Weights of the JET comparison. A letter's weight is its base letter (accents removed,
// upper case) times two; Ñ takes the odd slot right after N. Combining marks weigh nothing.

constexpr char32_t kCombiningTilde = 0x0303;

// Reduces a character to its base by following canonical decompositions. For example é (U+00E9)
// becomes e, then E (0x45), and weighs 0x8A. Ñ gives 0x9D, between N (0x9C) and O (0x9E).
uint32_t computeWeight(char32_t codePoint)
{
    // Tested first, because the decomposition below would turn Ñ into a plain N.
    if (codePoint == 0x00D1 || codePoint == 0x00F1)  // Ñ ñ
        return (uint32_t('N') << 1) | 1u;
    char32_t base = codePoint;
    // Some characters need more than one pass: U+1EA5 gives â, which then gives a.
    for (int depth = 0; depth < 4; ++depth) {
        // Compatibility forms such as ligatures and superscripts are not taken apart and keep a
        // weight of their own.
        if (QChar::decompositionTag(base) != QChar::Canonical)
            break;
        const QString decomposed = QChar::decomposition(base);
        if (decomposed.isEmpty())
            break;
        // The first code point of a canonical decomposition is the base; the marks after it are
        // dropped. It may take two UTF-16 units.
        base = decomposed.at(0).isHighSurrogate() && decomposed.size() > 1
                   ? QChar::surrogateToUcs4(decomposed.at(0), decomposed.at(1))
                   : decomposed.at(0).unicode();
    }
    if (QChar::category(base) == QChar::Mark_NonSpacing)
        return 0;
    // The shift leaves the low bit free, and that bit is what tells Ñ from N.
    return uint32_t(QChar::toUpper(base)) << 1;
}

// Weights for the 65,536 code points of the basic plane, about 256 KB, computed on first use.
// Initialization of a local static is thread-safe in C++, and the table is not changed afterwards.
const std::vector<uint32_t> &basicPlaneWeights()
{
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> weights(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c)
            weights[c] = computeWeight(c);
        return weights;
    }();
    return table;
}

inline uint32_t weightOf(char32_t codePoint)
{
    // ASCII skips the table but gets the same weight that computeWeight would give.
    if (codePoint < 0x80) {
        if (codePoint >= 'a' && codePoint <= 'z')
            codePoint -= 'a' - 'A';
        return uint32_t(codePoint) << 1;
    }
    if (codePoint < 0x10000)
        return basicPlaneWeights()[codePoint];
    // Beyond the basic plane the code point itself is the weight, without folding of case or
    // accents. The largest result is 0x21FFFE.
    return uint32_t(codePoint) << 1;
}

// Code points of UTF-8 bytes; a byte that does not start a valid sequence stands for itself.
class Utf8Source {
public:
    Utf8Source(const unsigned char *bytes, int length) : m_pos(bytes), m_end(bytes + length) {}
    bool atEnd() const { return m_pos >= m_end; }
    // Must not be called at the end, since it reads a byte without checking.
    char32_t next()
    {
        const unsigned char lead = *m_pos++;
        if (lead < 0x80)
            return lead;
        // Number of continuation bytes the lead byte announces; a stray continuation byte (0x80 to
        // 0xBF) gives 0.
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // A sequence cut off by the end of the text is not decoded, which keeps the reads below
        // within bounds.
        if (extra == 0 || m_end - m_pos < extra)
            return lead;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. The bytes C3 91 give 3, then 3 * 64 + 0x11 = 0xD1, which is Ñ.
        char32_t value = lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            // The position has not moved past the lead yet, so after a broken sequence the
            // following bytes are read again on their own.
            if ((m_pos[i] & 0xC0) != 0x80)
                return lead;
            value = (value << 6) | (m_pos[i] & 0x3F);
        }
        // Moves on only once every continuation byte has been accepted.
        m_pos += extra;
        return value;
    }

private:
    const unsigned char *m_pos;
    const unsigned char *m_end;
};

// Code points of UTF-16 text; a surrogate without its partner stands for itself. It holds a view,
// so the text must outlive the source.
class Utf16Source {
public:
    explicit Utf16Source(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    char32_t next()
    {
        const QChar c = m_text.at(m_pos++);
        if (c.isHighSurrogate() && m_pos < m_text.size() && m_text.at(m_pos).isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_text.at(m_pos++));
        return c.unicode();
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Weights of a text one by one, combining marks dropped, N + combining tilde read as Ñ.
template <class Source> class WeightStream {
public:
    // Loads the first weight at once, so current() is valid from the start unless atEnd() is true.
    explicit WeightStream(Source source) : m_source(source) { advance(); }
    bool atEnd() const { return !m_hasCurrent; }
    uint32_t current() const { return m_current; }
    // Steps to the next code point that weighs something. Telling N from Ñ takes one code point of
    // look-ahead, which waits in m_pending when it is not the tilde.
    void advance()
    {
        m_hasCurrent = false;
        while (m_pending || !m_source.atEnd()) {
            // Zero in m_pending means that nothing waits. A NUL read ahead is lost that way, which
            // changes nothing because NUL weighs nothing.
            const char32_t c = m_pending ? m_pending : m_source.next();
            m_pending = 0;
            const uint32_t weight = weightOf(c);
            if (weight == 0)
                continue;
            m_current = weight;
            m_hasCurrent = true;
            // N followed by the combining tilde becomes 0x9C | 1 = 0x9D, the weight of the
            // precomposed Ñ.
            if (weight == uint32_t('N') << 1 && !m_source.atEnd()) {
                const char32_t following = m_source.next();
                if (following == kCombiningTilde)
                    m_current |= 1u;
                else
                    m_pending = following;
            }
            return;
        }
    }

private:
    Source m_source;
    char32_t m_pending = 0;
    uint32_t m_current = 0;
    bool m_hasCurrent = false;
};

// Compares weight by weight and returns -1, 0 or 1; a text that is a prefix of the other sorts
// first. The streams are taken by value because comparing uses them up. "Pérez" and "PEREZ" give
// 0.
template <class Source> int compareStreams(WeightStream<Source> left, WeightStream<Source> right)
{
    while (!left.atEnd() && !right.atEnd()) {
        if (left.current() != right.current())
            return left.current() < right.current() ? -1 : 1;
        left.advance();
        right.advance();
    }
    if (left.atEnd() && right.atEnd())
        return 0;
    return left.atEnd() ? -1 : 1;
}

// A byte of plain ASCII text that weighs something (NUL weighs nothing).
inline bool plainAscii(unsigned char byte) { return byte - 1u < 0x7Fu; }
// Changes a to z only, so it does not depend on the locale.
inline unsigned char upperAscii(unsigned char byte) { return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte; }

// SQLite's callback for the JET collation. Lengths are in bytes, and the texts need not end in
// NUL.
int jetCollation(void *, int leftLength, const void *left, int rightLength, const void *right)
{
    // Plain ASCII weighs as its upper-case bytes: the common case is settled without the
    // weight streams, which take over at the first other byte.
    const auto *l = static_cast<const unsigned char *>(left);
    const auto *r = static_cast<const unsigned char *>(right);
    const int common = std::min(leftLength, rightLength);
    int i = 0;
    // Stops at the first byte of either text that is not plain ASCII, or at a NUL, which the
    // streams must skip.
    for (; i < common && plainAscii(l[i]) && plainAscii(r[i]); ++i) {
        const unsigned char a = upperAscii(l[i]);
        const unsigned char b = upperAscii(r[i]);
        // Different letters settle the order even if a tilde follows one of them, since Ñ still
        // lies between N and O.
        if (a != b)
            return a < b ? -1 : 1;
    }
    // One text is now a prefix of the other, or they are equal.
    if (i == common) {
        if (leftLength == rightLength)
            return 0;
        // A plain byte next in the longer text has weight, so that text is greater. Anything else
        // may weigh nothing or turn a final N into Ñ, which is left to the streams.
        if (plainAscii(leftLength > rightLength ? l[i] : r[i]))
            return leftLength > rightLength ? 1 : -1;
    }
    // An N just before may still take a combining tilde from what follows.
    const int from = i > 0 && upperAscii(l[i - 1]) == 'N' ? i - 1 : i;
    // Both texts weigh the same up to here, and the bytes before are all ASCII, so restarting at
    // this point neither loses a difference nor splits a character.
    return compareStreams(WeightStream<Utf8Source>(Utf8Source(l + from, leftLength - from)),
                          WeightStream<Utf8Source>(Utf8Source(r + from, rightLength - from)));
}

std::vector<uint32_t> weightsOf(QStringView text)
{
    std::vector<uint32_t> weights;
    // An upper bound: no UTF-16 unit yields more than one weight.
    weights.reserve(size_t(text.size()));
    for (WeightStream<Utf16Source> stream{Utf16Source(text)}; !stream.atEnd(); stream.advance())
        weights.push_back(stream.current());
    return weights;
}

// ---------------------------------------------------------------------------------------------
// Values between SQLite and Variant.

QString textOf(sqlite3_value *value)
{
    // The text must be requested before its length, because the request may convert the value and
    // change its byte count.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

// Maps SQLite's storage classes to the types the conversions expect.
Variant variantOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        // Integers within 32 bits stay integers; larger ones become Double, so 3000000000 arrives
        // as 3000000000.0.
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
            return Variant(int32_t(number));
        return Variant(double(number));
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_value_double(value));
    case SQLITE_NULL:
        return Variant::null();
    // Latin-1 maps each byte of a blob to one character, so no byte is merged or rejected.
    case SQLITE_BLOB:
        return Variant(QString::fromLatin1(static_cast<const char *>(sqlite3_value_blob(value)),
                                           sqlite3_value_bytes(value)));
    default:
        return Variant(textOf(value));
    }
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the array is destroyed
    // on return.
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// sqlite3_result_error takes just a message, so the error number travels inside it: prefix,
// number, "] " and then the description.
void resultError(sqlite3_context *context, int number, const QString &description)
{
    const QByteArray message =
        (QString::fromLatin1(kFunctionErrorPrefix) + QString::number(number) + QStringLiteral("] ") + description)
            .toUtf8();
    sqlite3_result_error(context, message.constData(), int(message.size()));
}

// Conversion failures of core's Variant (6, 13, 94) as the engine reports them in a query.
void resultConversionError(sqlite3_context *context, int vbError, const char *function)
{
    const QString name = QString::fromLatin1(function);
    // Overflow is reported under the engine's number and a misused Null under its own. Whatever is
    // left counts as a type mismatch.
    switch (vbError) {
    case kErrOverflow:
        resultError(context, kEngineNumericOverflow,
                    QStringLiteral("Desbordamiento del campo numérico en %1.").arg(name));
        break;
    case kErrInvalidUseOfNull:
        resultError(context, kErrInvalidUseOfNull, RunError::standardDescription(kErrInvalidUseOfNull));
        break;
    default:
        resultError(context, kEngineTypeMismatch,
                    QStringLiteral("No coinciden los tipos de datos en la expresión de criterios (%1).").arg(name));
        break;
    }
}

void resultInvalidArgument(sqlite3_context *context, const char *function)
{
    resultError(context, kErrInvalidProcedureCall,
                RunError::standardDescription(kErrInvalidProcedureCall) + QStringLiteral(" (%1)").arg(QLatin1String(function)));
}

// Looks at the first argument; Null in a later one is left to the function that reads it.
bool anyNull(int argc, sqlite3_value **argv)
{
    // The count is tested first so that argv is not read when there are no arguments.
    return argc > 0 && sqlite3_value_type(argv[0]) == SQLITE_NULL;
}

// The text a function reads from a number or text value: numbers in their canonical form.
QString argumentText(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return doubleToText(sqlite3_value_double(value));
    default:
        return textOf(value);
    }
}

// Reads a position or length into `count`. On false the SQL error is already set, so the caller
// must return without setting another result.
bool readCount(sqlite3_context *context, sqlite3_value *value, const char *function, qsizetype &count)
{
    const Variant number = variantOf(value);
    int error = 0;
    const std::optional<int32_t> converted = number.toLong(&error);
    if (!converted) {
        resultConversionError(context, error, function);
        return false;
    }
    count = *converted;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The functions.

void caseFunction(sqlite3_context *context, int argc, sqlite3_value **argv, bool upper)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    // Covers blobs too: anything that is not text is returned unchanged and keeps its type.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, argv[0]);  // numbers have no case
        return;
    }
    const QString text = textOf(argv[0]);
    resultText(context, upper ? text.toUpper() : text.toLower());
}

void upperFunction(sqlite3_context *c, int argc, sqlite3_value **argv) { caseFunction(c, argc, argv, true); }
void lowerFunction(sqlite3_context *c, int argc, sqlite3_value **argv) { caseFunction(c, argc, argv, false); }

void midFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = argumentText(argv[0]);
    qsizetype start = 0;
    // Without a third argument the length is that of the whole text, enough to reach the end from
    // any start.
    qsizetype length = text.size();
    if (!readCount(context, argv[1], "MID", start))
        return;
    if (argc > 2 && !readCount(context, argv[2], "MID", length))
        return;
    if (start < 1 || length < 0) {
        resultInvalidArgument(context, "MID");
        return;
    }
    // SQL positions start at 1 and Qt's at 0: MID('ABCDE', 2, 3) takes mid(1, 3), "BCD". A start
    // past the end gives empty text, not Null.
    resultText(context, text.mid(start - 1, length));
}

void leftRightFunction(sqlite3_context *context, int argc, sqlite3_value **argv, bool left)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = argumentText(argv[0]);
    qsizetype count = 0;
    if (!readCount(context, argv[1], left ? "LEFT" : "RIGHT", count))
        return;
    // Zero is allowed and gives empty text; a count above the length gives the whole text.
    if (count < 0) {
        resultInvalidArgument(context, left ? "LEFT" : "RIGHT");
        return;
    }
    resultText(context, left ? text.left(count) : text.right(count));
}

void leftFunction(sqlite3_context *c, int argc, sqlite3_value **argv) { leftRightFunction(c, argc, argv, true); }
void rightFunction(sqlite3_context *c, int argc, sqlite3_value **argv) { leftRightFunction(c, argc, argv, false); }

void lenFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    // Counts UTF-16 units, so a character beyond the basic plane counts as two. For a number it is
    // the length of its text: LEN(1234) is 4.
    sqlite3_result_int64(context, argumentText(argv[0]).size());
}

// Passes the chosen value through with its type untouched. Without a replacement, Null becomes
// empty text.
void nzFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(context, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(context, argv[1]);
    else
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

void valFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    // The result is a floating-point value even when the text holds a whole number.
    sqlite3_result_double(context, Val(argumentText(argv[0])));
}

void cstrFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        // Null is an error here, where functions such as UCASE or LEN return Null.
        resultConversionError(context, kErrInvalidUseOfNull, "CSTR");
        return;
    }
    resultText(context, argumentText(argv[0]));
}

enum class NumberKind { Long, Integer, Double, Currency };

// Shared body of the numeric conversions. A successful case sets its result and returns, so
// reaching the end of the switch means that the conversion failed and left its reason in `error`.
void conversionFunction(sqlite3_context *context, sqlite3_value **argv, NumberKind kind, const char *name)
{
    // Null is an invalid use of Null, as in the programs' own conversions.
    const Variant value = variantOf(argv[0]);
    int error = 0;
    switch (kind) {
    case NumberKind::Long:
        if (const auto converted = value.toLong(&error))
            return sqlite3_result_int64(context, *converted);
        break;
    case NumberKind::Integer:
        if (const auto converted = value.toInteger(&error))
            return sqlite3_result_int64(context, *converted);
        break;
    case NumberKind::Double:
        if (const auto converted = value.toDouble(&error))
            return sqlite3_result_double(context, *converted);
        break;
    case NumberKind::Currency:
        // SQLite has no fixed-point type, so a Currency goes back as a floating-point value.
        if (const auto converted = value.toCurrency(&error))
            return sqlite3_result_double(context, converted->toDouble());
        break;
    }
    resultConversionError(context, error, name);
}

void clngFunction(sqlite3_context *c, int, sqlite3_value **argv) { conversionFunction(c, argv, NumberKind::Long, "CLNG"); }
void cintFunction(sqlite3_context *c, int, sqlite3_value **argv) { conversionFunction(c, argv, NumberKind::Integer, "CINT"); }
void cdblFunction(sqlite3_context *c, int, sqlite3_value **argv) { conversionFunction(c, argv, NumberKind::Double, "CDBL"); }
void cccurFunction(sqlite3_context *c, int, sqlite3_value **argv) { conversionFunction(c, argv, NumberKind::Currency, "CCUR"); }

// Reads text as a written date and numbers as a date serial. Null and blobs give no date, as does
// text that cannot be read as one.
std::optional<DateValue> dateArgument(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_TEXT)
        return DateValue::fromText(textOf(value));
    if (sqlite3_value_type(value) == SQLITE_INTEGER || sqlite3_value_type(value) == SQLITE_FLOAT)
        return DateValue::fromSerial(sqlite3_value_double(value));
    return std::nullopt;
}

// Number patterns: 0 (a digit always shown), # (a digit shown when significant), one ".".
QString formatNumber(double value, const QString &pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);
    // Zeros before the point set the minimum number of whole digits; # adds none.
    const int minimumWhole = int(wholePattern.count(QLatin1Char('0')));
    const int decimals = int(fractionPattern.size());
    // Decimals up to the last 0 are kept even when they are zeros. "0.0#" has two decimals and one
    // required; without a 0 the -1 from lastIndexOf becomes 0.
    const int requiredDecimals = int(fractionPattern.lastIndexOf(QLatin1Char('0')) + 1);

    // Half away from zero, as the format function rounds.
    const double scale = std::pow(10.0, decimals);
    // Works on the absolute value and puts the sign back at the end, so -2.5 with "0" gives -3.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString fraction = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Drops trailing zeros that only a # asked for: 0.5 with "#.##" goes from "50" to "5".
    while (fraction.size() > requiredDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Without a 0 before the point a zero whole part is not shown, so that same 0.5 comes out as
    // ".5".
    if (whole == QLatin1String("0") && minimumWhole == 0)
        whole.clear();
    while (whole.size() < minimumWhole)
        whole.prepend(QLatin1Char('0'));
    QString result = whole;
    // The point goes when no decimals are left, so 3 with "0.##" gives "3"; a pattern that ends in
    // the point keeps it.
    if (point >= 0 && (!fraction.isEmpty() || pattern.endsWith(QLatin1Char('.'))))
        result += QLatin1Char('.') + fraction;
    // A value that rounds to zero loses its sign: -0.004 with "0.00" gives "0.00".
    const bool negative = value < 0 && rounded != 0.0;
    return negative ? QLatin1Char('-') + result : result;
}

// Date patterns: yyyy, yy, mm, m, dd, d, hh, h, nn, n, ss, s; other characters as written.
QString formatDate(const DateValue &date, const QString &pattern)
{
    const QDateTime moment = date.dateTime();
    QString result;
    for (qsizetype i = 0; i < pattern.size();) {
        // Letters match in either case, so "YYYY" and "yyyy" mean the same.
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        // Takes the whole run of one letter as a unit. 5 March 2024 with "dd/mm/yy" gives
        // "05/03/24".
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        // Pads with zeros up to the width but does not cut: month 12 with "m" still gives "12".
        auto number = [&](int value, qsizetype width) {
            result += QStringLiteral("%1").arg(value, int(width), 10, QLatin1Char('0'));
        };
        // Four or more letters give the full year, and one to three give its last two digits.
        if (c == u'y')
            result += run >= 4 ? QStringLiteral("%1").arg(moment.date().year(), 4, 10, QLatin1Char('0'))
                               : QStringLiteral("%1").arg(moment.date().year() % 100, 2, 10, QLatin1Char('0'));
        else if (c == u'm')
            number(moment.date().month(), run >= 2 ? 2 : 1);
        else if (c == u'd')
            number(moment.date().day(), run >= 2 ? 2 : 1);
        else if (c == u'h')
            number(moment.time().hour(), run >= 2 ? 2 : 1);
        else if (c == u'n')
            number(moment.time().minute(), run >= 2 ? 2 : 1);
        else if (c == u's')
            number(moment.time().second(), run >= 2 ? 2 : 1);
        else
            result += pattern.mid(i, run);
        // The run is at least 1, so the loop moves forward on each pass.
        i += run;
    }
    return result;
}

// The pattern, not the value, decides between number and date: FORMAT(1, '0.00') reads a number
// and FORMAT(1, 'yyyy') a date serial.
void formatFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    const QString pattern = argumentText(argv[1]);
    static const QRegularExpression numberPattern(QStringLiteral(R"(^[0#]*(\.[0#]*)?$)"));
    // The look-ahead requires at least one date letter, so a pattern of separators alone is
    // refused.
    static const QRegularExpression datePattern(QStringLiteral(R"(^(?=.*[ymdhns])[ymdhns/\-.: ]+$)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // The number expression also matches an empty pattern, hence the separate test; an empty
    // pattern ends as an invalid argument.
    if (!pattern.isEmpty() && numberPattern.match(pattern).hasMatch()) {
        int error = 0;
        const std::optional<double> number = variantOf(argv[0]).toDouble(&error);
        if (!number)
            return resultConversionError(context, error, "FORMAT");
        return resultText(context, formatNumber(*number, pattern));
    }
    if (datePattern.match(pattern).hasMatch()) {
        const std::optional<DateValue> date = dateArgument(argv[0]);
        if (!date)
            return resultConversionError(context, kErrTypeMismatch, "FORMAT");
        return resultText(context, formatDate(*date, pattern));
    }
    resultInvalidArgument(context, "FORMAT");
}

void nowFunction(sqlite3_context *context, int, sqlite3_value **)
{
    // Local time as text with the largest unit first, so that comparing such texts follows the
    // order of time.
    resultText(context, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void dateFunction(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

enum class DatePart { Year, Month, Day };

void datePartFunction(sqlite3_context *context, int argc, sqlite3_value **argv, DatePart part, const char *name)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    const std::optional<DateValue> date = dateArgument(argv[0]);
    // Null has already been answered, so a missing date here means a value that cannot be read as
    // one.
    if (!date)
        return resultConversionError(context, kErrTypeMismatch, name);
    const QDate day = date->date();
    sqlite3_result_int(context, part == DatePart::Year ? day.year() : part == DatePart::Month ? day.month() : day.day());
}

void yearFunction(sqlite3_context *c, int argc, sqlite3_value **argv) { datePartFunction(c, argc, argv, DatePart::Year, "YEAR"); }
void monthFunction(sqlite3_context *c, int argc, sqlite3_value **argv) { datePartFunction(c, argc, argv, DatePart::Month, "MONTH"); }
void dayFunction(sqlite3_context *c, int argc, sqlite3_value **argv) { datePartFunction(c, argc, argv, DatePart::Day, "DAY"); }

// SQLite calls this for the LIKE operator with the pattern first: `x LIKE y` arrives as like(y,
// x).
void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // Null in any argument makes the result Null, so each one is tested here and not just the
    // first.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL
        || (argc > 2 && sqlite3_value_type(argv[2]) == SQLITE_NULL)) {
        sqlite3_result_null(context);
        return;
    }
    QChar escape;
    if (argc > 2) {
        const QString escapeText = textOf(argv[2]);
        // The length is in UTF-16 units, so an escape character beyond the basic plane is refused
        // as well.
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText.at(0);
    }
    sqlite3_result_int(context, jetLike(argumentText(argv[0]), argumentText(argv[1]), escape) ? 1 : 0);
}

// One registration with SQLite: a name with an exact argument count. A function with an optional
// argument has one entry for each count.
struct FunctionEntry {
    const char *name;
    int argumentCount;
    // Tells SQLite that equal arguments give equal results, which lets it reuse a result and
    // accept the function in an index.
    bool deterministic;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

// UPPER, LOWER and LIKE take the place of SQLite's own functions for these argument counts. NOW
// and DATE read the clock and so must not be marked deterministic.
constexpr FunctionEntry kFunctions[] = {
    {"UCASE", 1, true, upperFunction},   {"LCASE", 1, true, lowerFunction},
    {"UPPER", 1, true, upperFunction},   {"LOWER", 1, true, lowerFunction},
    {"MID", 2, true, midFunction},       {"MID", 3, true, midFunction},
    {"LEFT", 2, true, leftFunction},     {"RIGHT", 2, true, rightFunction},
    {"LEN", 1, true, lenFunction},       {"NZ", 1, true, nzFunction},
    {"NZ", 2, true, nzFunction},         {"VAL", 1, true, valFunction},
    {"CSTR", 1, true, cstrFunction},     {"CLNG", 1, true, clngFunction},
    {"CINT", 1, true, cintFunction},     {"CDBL", 1, true, cdblFunction},
    {"CCUR", 1, true, cccurFunction},    {"FORMAT", 2, true, formatFunction},
    {"NOW", 0, false, nowFunction},      {"DATE", 0, false, dateFunction},
    {"YEAR", 1, true, yearFunction},     {"MONTH", 1, true, monthFunction},
    {"DAY", 1, true, dayFunction},       {"LIKE", 2, true, likeFunction},
    {"LIKE", 3, true, likeFunction},
};

}  // namespace

// The order of the JET collation for texts held in memory as UTF-16; negative, zero or positive as
// left sorts before, with or after right.
int compareJetText(QStringView left, QStringView right)
{
    return compareStreams(WeightStream<Utf16Source>(Utf16Source(left)), WeightStream<Utf16Source>(Utf16Source(right)));
}

// Goes through the collation callback itself, so its answer is the one SQLite gets. Lengths are in
// bytes.
int compareJetUtf8(const char *left, int leftLength, const char *right, int rightLength)
{
    return jetCollation(nullptr, leftLength, left, rightLength, right);
}

// Appends a key whose unit-by-unit comparison gives the order of compareJetText. Each weight takes
// two UTF-16 units, high half first; "ña" appends 0, 0x9D, 0, 0x82. What `key` already held stays
// in front. `text` must not be a view into `key`, whose buffer may move.
void appendJetKey(QString &key, QStringView text)
{
    const qsizetype start = key.size();
    // Plain ASCII, the usual case: a character weighs its upper-case code times two, NUL nothing.
    key.resize(start + text.size() * 2);
    // Taken after the resize, which may have moved the buffer.
    char16_t *out = reinterpret_cast<char16_t *>(key.data()) + start;
    qsizetype length = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            break;
        // A skipped NUL writes nothing, so the output length is counted apart from the input
        // position.
        if (c == 0)
            continue;
        out[length++] = 0;
        out[length++] = char16_t(upperAscii(static_cast<unsigned char>(c)) << 1);
    }
    // Cuts off the room reserved for characters that were not written.
    key.truncate(start + length);
    if (i == text.size())
        return;
    // At the first character beyond ASCII the work starts over, because a combining tilde there
    // can change the N already written.
    key.truncate(start);
    for (WeightStream<Utf16Source> stream{Utf16Source(text)}; !stream.atEnd(); stream.advance()) {
        const uint32_t weight = stream.current();
        key.append(QChar(char16_t(weight >> 16))).append(QChar(char16_t(weight & 0xFFFFu)));
    }
}

// Two texts have the same key exactly when compareJetText gives 0, so keys can stand in for texts
// in exact lookups.
QString jetKey(QStringView text)
{
    QString key;
    appendJetKey(key, text);
    return key;
}

// Matches a whole text against a pattern by weights, so case and accents do not count but Ñ
// differs from N. A null `escape` means that there is none.
bool jetLike(QStringView pattern, QStringView text, QChar escape)
{
    // Pattern tokens: a weight, or one of the two wildcards.
    constexpr uint32_t kAnyRun = 0xFFFFFFFFu;
    // Both markers lie far above the largest weight, 0x21FFFE, so no character can be taken for a
    // wildcard.
    constexpr uint32_t kAnyOne = 0xFFFFFFFEu;
    std::vector<uint32_t> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // The character after an escape is taken literally, wildcard or not. An escape at the very
        // end has nothing to protect and goes on to the branches below.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            ++i;
            qsizetype length = 1;
            // Keeps both halves of a surrogate pair together, so that they weigh as one character.
            if (pattern.at(i).isHighSurrogate() && i + 1 < pattern.size())
                length = 2;
            for (uint32_t weight : weightsOf(pattern.mid(i, length)))
                tokens.push_back(weight);
            i += length - 1;
        } else if (c == u'%') {
            // Consecutive % signs match the same as one, so they are merged.
            if (tokens.empty() || tokens.back() != kAnyRun)
                tokens.push_back(kAnyRun);
        } else if (c == u'_') {
            // Matches one weight, not one UTF-16 unit: an e with a separate accent counts as a
            // single character.
            tokens.push_back(kAnyOne);
        } else {
            // Converts a whole literal stretch at once so that an N and a combining tilde after it
            // are read together as Ñ.
            qsizetype end = i + 1;
            while (end < pattern.size() && pattern.at(end) != u'%' && pattern.at(end) != u'_'
                   && (escape.isNull() || pattern.at(end) != escape))
                ++end;
            for (uint32_t weight : weightsOf(pattern.mid(i, end - i)))
                tokens.push_back(weight);
            // Stops one short because the loop adds one.
            i = end - 1;
        }
    }
    const std::vector<uint32_t> subject = weightsOf(text);

    // Greedy matching with one back-tracking point: the last %.
    size_t t = 0, s = 0;
    // SIZE_MAX means that no % has been met, so a mismatch is final.
    size_t starToken = SIZE_MAX, starSubject = 0;
    while (s < subject.size()) {
        // Wildcards cannot equal a subject weight, so a % does not match here and falls to the
        // next branch.
        if (t < tokens.size() && (tokens[t] == kAnyOne || tokens[t] == subject[s])) {
            ++t;
            ++s;
        } else if (t < tokens.size() && tokens[t] == kAnyRun) {
            // A % first tries to match nothing, and its place is kept for a retry.
            starToken = t++;
            starSubject = s;
        } else if (starToken != SIZE_MAX) {
            // Lets the last % take one weight more and tries again. For "a%b" on "acbb" it takes
            // C, matches the first B, finds text left over, takes that B too and ends on the
            // second. Earlier % signs need no retry, since their shortest match leaves the most
            // text.
            t = starToken + 1;
            s = ++starSubject;
        } else {
            return false;
        }
    }
    // With the text used up, a remaining % can still match nothing: "AB%" matches "AB".
    while (t < tokens.size() && tokens[t] == kAnyRun)
        ++t;
    return t == tokens.size();
}

// Adds the collation and the functions to this one connection; every other connection needs its
// own call. It stops at the first failure, and what was registered before that stays.
bool registerStorageFunctions(sqlite3 *connection)
{
    if (sqlite3_create_collation_v2(connection, "JET", SQLITE_UTF8, nullptr, jetCollation, nullptr) != SQLITE_OK)
        return false;
    for (const FunctionEntry &entry : kFunctions) {
        // SQLITE_UTF8 asks for text in UTF-8, the form the callbacks read.
        const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(connection, entry.name, entry.argumentCount, flags, nullptr, entry.function,
                                       nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    return true;
}

}  // namespace platform
