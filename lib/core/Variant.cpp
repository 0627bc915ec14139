#include "Variant.h"

#include "Collection.h"
#include "DigitosSimples.h"
#include "RunError.h"

#include <QRegularExpression>
#include <typeinfo>
#include <cfenv>
#include <cmath>
#include <limits>

ObjectBase::~ObjectBase() = default;

// The Variant shares the collection's data instead of copying it; toCollection makes the way back.
Variant::Variant(const Collection &collection) : m_value(std::static_pointer_cast<ObjectBase>(collection.data())) {}

namespace {

// Writes the number only on failure, and accepts a null pointer from callers that don't need it.
// On success the caller's variable stays untouched, so it must be initialised beforehand.
template <class T> std::optional<T> fail(int *error, int number)
{
    if (error)
        *error = number;
    return std::nullopt;
}

// Reads an "&H" / "&O" literal; 16-bit when it fits in four hex (six octal) digits, as the
// original read them, so "&HFFFF" is -1.
std::optional<double> readRadixLiteral(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : digits) {
        // Any character that is no digit or letter A to F becomes 99, which the base test below
        // refuses along with an 8 in an octal text.
        const int d = c.isDigit() ? c.digitValue() : (c.toUpper().unicode() >= 'A' && c.toUpper().unicode() <= 'F' ? c.toUpper().unicode() - 'A' + 10 : 99);
        if (d >= base)
            return std::nullopt;
        value = value * uint64_t(base) + uint64_t(d);
        // Testing after each digit keeps the 64-bit accumulator from overflowing, however long the
        // text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // The count of digits matters as well as the value: "FFFF" gives -1, but "0FFFF" has five
    // digits and gives 65535.
    if (value <= 0xFFFF && ((base == 16 && digits.size() <= 4) || (base == 8 && digits.size() <= 6)))
        return double(int16_t(uint16_t(value)));
    // The 32-bit pattern is read as signed, so "FFFFFFFF" gives -1 and "80000000" gives
    // -2147483648.
    return double(int32_t(uint32_t(value)));
}

// Length of the decimal number at the start of text (sign, digits, one ".", exponent); 0 when none.
qsizetype decimalPrefixLength(QStringView text)
{
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    qsizetype digits = 0;
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
            ++pos;
            ++digits;
        }
    }
    // A sign or a point alone is no number, while ".5" and "5." both count.
    if (digits == 0)
        return 0;
    // The exponent is tried with a separate index and joins the length only if it has digits:
    // "12e" gives 2, "12e3" gives 4. The letter D is accepted like E.
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E' || text[pos] == u'd' || text[pos] == u'D')) {
        qsizetype exp = pos + 1;
        if (exp < text.size() && (text[exp] == u'+' || text[exp] == u'-'))
            ++exp;
        qsizetype expDigits = 0;
        while (exp < text.size() && text[exp].isDigit() && text[exp].unicode() < 128) {
            ++exp;
            ++expDigits;
        }
        if (expDigits > 0)
            pos = exp;
    }
    return pos;
}

double parseDecimal(QStringView text)
{
    // Plain whole numbers (the codes, years and counts of every record) are exact in a double:
    // no need for the locale-aware conversion.
    if (const std::optional<int64_t> entero = digitosSimples(text))
        return double(*entero);
    QString normalized = text.toString();
    normalized.replace(u'd', u'e').replace(u'D', u'e');
    return normalized.toDouble();
}

std::optional<double> numberFromVariantText(const QString &text) { return textToNumber(text); }

}  // namespace

// Reads the number at the start of a text and ignores what follows; text with no leading number
// gives 0, never an error. Blanks are removed even between digits, so "1 2 abc" gives 12.
double Val(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact.append(c);
    if (compact.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
        || compact.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = compact[1].toUpper() == u'H' ? 16 : 8;
        // The run may include letters that are no digits of the base. Trying ever shorter lengths
        // finds the longest readable part: "&HFFZ" fails with three characters, then "FF" gives
        // 255.
        qsizetype end = 2;
        while (end < compact.size() && compact[end].isLetterOrNumber() && compact[end].unicode() < 128)
            ++end;
        // Take the longest run of valid digits.
        for (qsizetype len = end - 2; len > 0; --len)
            if (auto value = readRadixLiteral(QStringView(compact).mid(2, len), base))
                return *value;
        return 0.0;
    }
    const qsizetype length = decimalPrefixLength(compact);
    if (length == 0)
        return 0.0;
    return parseDecimal(QStringView(compact).left(length));
}

// Unlike Val, refuses text with anything left over: "12abc" and "1 2" give nothing, as does blank
// text. Only blanks around the number are ignored.
std::optional<double> textToNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const std::optional<int64_t> entero = digitosSimples(trimmed))
        return double(*entero);
    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return readRadixLiteral(QStringView(trimmed).mid(2), 16);
    if (trimmed.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return readRadixLiteral(QStringView(trimmed).mid(2), 8);
    // Comparing the prefix length with the full size is what rejects trailing characters.
    if (decimalPrefixLength(trimmed) != trimmed.size())
        return std::nullopt;
    const double value = parseDecimal(trimmed);
    // An exponent too large for a double, as in "1e999", ends here instead of passing on infinity.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Works from the floor, so negative halves follow the same rule: 2.5 gives 2, 3.5 gives 4, and
// -2.5 has floor -3, which is odd, and gives -2.
double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff > 0.5)
        return floorValue + 1.0;
    if (diff < 0.5)
        return floorValue;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

double roundHalfEven(double value, int decimals)
{
    // A count of decimals outside 0 to 15 leaves the value as it is.
    if (!std::isfinite(value) || decimals < 0 || decimals > 15)
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double floorValue = std::floor(scaled);
    const double diff = scaled - floorValue;
    // A value written with a half in decimal may sit a hair off 0.5 in binary.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(scaled));
    double rounded;
    // 1.015 to two decimals scales to just under 101.5. The tolerance treats it as a half, and
    // since 101 is odd the result is 1.02; a plain comparison would give 1.01.
    if (std::fabs(diff - 0.5) <= tolerance)
        rounded = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    else
        rounded = diff > 0.5 ? floorValue + 1.0 : floorValue;
    return rounded / scale;
}

QString doubleToText(double value)
{
    // Negative zero also equals 0.0, so it prints without a sign.
    if (value == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    // Rewrites the exponent with a capital E, an explicit sign and at least two digits: 1e+20
    // becomes 1E+20.
    if (e >= 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const QChar sign = exponent[0] == u'-' ? u'-' : u'+';
        if (exponent[0] == u'-' || exponent[0] == u'+')
            exponent.remove(0, 1);
        exponent = exponent.rightJustified(2, u'0');
        text = mantissa + u'E' + sign + exponent;
    }
    return text;
}

bool Variant::isNumeric() const
{
    switch (type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency:
    case VarType::Double:
        return true;
    case VarType::String:
        return textToNumber(*peek<QString>()).has_value();
    default:
        return false;
    }
}

// Only a Date or readable date text counts; a number answers false even though toDate would accept
// it.
bool Variant::isDate() const
{
    if (type() == VarType::Date)
        return true;
    if (type() == VarType::String)
        return DateValue::fromText(*peek<QString>()).has_value();
    return false;
}

std::optional<bool> Variant::toBool(int *error) const
{
    switch (type()) {
    case VarType::Empty: return false;
    case VarType::Null: return fail<bool>(error, kErrInvalidUseOfNull);
    case VarType::Boolean: return *peek<bool>();
    case VarType::Integer: return *peek<int16_t>() != 0;
    case VarType::Long: return *peek<int32_t>() != 0;
    case VarType::Currency: return peek<Currency>()->raw() != 0;
    case VarType::Double: return *peek<double>() != 0.0;
    case VarType::Date: return peek<DateValue>()->serial() != 0.0;
    case VarType::String: {
        // The words are tried before the number, in English and Castilian whatever the run's
        // language. Blank text matches neither and is a type mismatch, whereas Empty is false.
        const QString text = peek<QString>()->trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
            return false;
        if (auto number = numberFromVariantText(text))
            return *number != 0.0;
        return fail<bool>(error, kErrTypeMismatch);
    }
    case VarType::Object: return fail<bool>(error, kErrTypeMismatch);
    }
    return fail<bool>(error, kErrTypeMismatch);
}

std::optional<double> Variant::toDouble(int *error) const
{
    switch (type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: return fail<double>(error, kErrInvalidUseOfNull);
    // True is -1, so toLong, toInteger and toCurrency give -1 for it as well.
    case VarType::Boolean: return *peek<bool>() ? -1.0 : 0.0;
    case VarType::Integer: return double(*peek<int16_t>());
    case VarType::Long: return double(*peek<int32_t>());
    case VarType::Currency: return peek<Currency>()->toDouble();
    case VarType::Double: return *peek<double>();
    case VarType::Date: return peek<DateValue>()->serial();
    case VarType::String:
        if (auto number = numberFromVariantText(*peek<QString>()))
            return *number;
        return fail<double>(error, kErrTypeMismatch);
    case VarType::Object: return fail<double>(error, kErrTypeMismatch);
    }
    return fail<double>(error, kErrTypeMismatch);
}

// Halves round to even, for a Currency through roundedUnits and for the rest through
// roundHalfEven.
std::optional<int32_t> Variant::toLong(int *error) const
{
    if (type() == VarType::Long)
        return *peek<int32_t>();
    if (type() == VarType::Currency) {
        // Stays in 64-bit integers, so a large amount loses nothing by passing through a double.
        const int64_t units = peek<Currency>()->roundedUnits();
        if (units > std::numeric_limits<int32_t>::max() || units < std::numeric_limits<int32_t>::min())
            return fail<int32_t>(error, kErrOverflow);
        return int32_t(units);
    }
    auto number = toDouble(error);
    if (!number)
        return std::nullopt;
    const double rounded = roundHalfEven(*number);
    // The range is tested after rounding: 2147483647.4 fits, while 2147483647.5 rounds to
    // 2147483648 and overflows. The test must precede the cast, which is undefined for a value out
    // of range.
    if (!std::isfinite(rounded) || rounded > 2147483647.0 || rounded < -2147483648.0)
        return fail<int32_t>(error, kErrOverflow);
    return int32_t(rounded);
}

std::optional<int16_t> Variant::toInteger(int *error) const
{
    // Rounding is already done by toLong, so 32767.5 arrives as 32768 and overflows here. Errors
    // from toLong pass through unchanged.
    auto value = toLong(error);
    if (!value)
        return std::nullopt;
    if (*value > 32767 || *value < -32768)
        return fail<int16_t>(error, kErrOverflow);
    return int16_t(*value);
}

std::optional<Currency> Variant::toCurrency(int *error) const
{
    switch (type()) {
    case VarType::Currency: return *peek<Currency>();
    case VarType::Integer: return Currency::fromUnits(*peek<int16_t>());
    case VarType::Long: return Currency::fromUnits(*peek<int32_t>());
    case VarType::String: {
        // Exact decimal reading first, so long amounts keep every digit.
        if (auto exact = Currency::fromText(*peek<QString>()))
            return exact;
        // Takes the forms the exact reading leaves, such as "&H10" or "1e3". It also separates the
        // errors: a number too large for a Currency is an overflow, other text a type mismatch.
        if (auto number = numberFromVariantText(*peek<QString>())) {
            if (auto value = Currency::fromDouble(*number))
                return value;
            return fail<Currency>(error, kErrOverflow);
        }
        return fail<Currency>(error, kErrTypeMismatch);
    }
    default: {
        auto number = toDouble(error);
        if (!number)
            return std::nullopt;
        if (auto value = Currency::fromDouble(*number))
            return value;
        return fail<Currency>(error, kErrOverflow);
    }
    }
}

std::optional<DateValue> Variant::toDate(int *error) const
{
    switch (type()) {
    case VarType::Date: return *peek<DateValue>();
    case VarType::Null: return fail<DateValue>(error, kErrInvalidUseOfNull);
    // Text must be written as a date; "40000" is a type mismatch here, though the number 40000
    // converts.
    case VarType::String:
        if (auto date = DateValue::fromText(*peek<QString>()))
            return date;
        return fail<DateValue>(error, kErrTypeMismatch);
    case VarType::Object: return fail<DateValue>(error, kErrTypeMismatch);
    default: {
        // Empty arrives as 0 and gives the epoch day, 30/12/1899.
        auto number = toDouble(error);
        if (!number)
            return std::nullopt;
        if (*number < -657434.0 || *number > 2958465.999999)  // years 100 to 9999
            return fail<DateValue>(error, kErrOverflow);
        return DateValue::fromSerial(*number);
    }
    }
}

// Strict counterpart of toString, which gives an empty text for Null and Object where this reports
// an error. Empty gives an empty text in both.
std::optional<QString> Variant::toText(int *error) const
{
    if (isNull())
        return fail<QString>(error, kErrInvalidUseOfNull);
    if (isObject())
        return fail<QString>(error, kErrTypeMismatch);
    return toString();
}

namespace {

// An error number still at 0 means the conversion failed without naming a reason, and is thrown as
// a type mismatch.
template <class T> T orThrow(std::optional<T> value, int error)
{
    if (!value)
        throw RunError::fromNumber(error == 0 ? kErrTypeMismatch : error);
    return *value;
}

}  // namespace

// In these wrappers the conversion is a statement of its own because the order in which arguments
// are evaluated is unspecified: within a single call, e could be copied before the conversion had
// set it.
bool Variant::asBool() const { int e = 0; auto v = toBool(&e); return orThrow(v, e); }
int16_t Variant::asInteger() const { int e = 0; auto v = toInteger(&e); return orThrow(v, e); }
int32_t Variant::asLong() const { int e = 0; auto v = toLong(&e); return orThrow(v, e); }
Currency Variant::asCurrency() const { int e = 0; auto v = toCurrency(&e); return orThrow(v, e); }
double Variant::asDouble() const { int e = 0; auto v = toDouble(&e); return orThrow(v, e); }
DateValue Variant::asDate() const { int e = 0; auto v = toDate(&e); return orThrow(v, e); }
QString Variant::asText() const { int e = 0; auto v = toText(&e); return orThrow(v, e); }

QString Variant::toString() const
{
    switch (type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Object: return QString();
    case VarType::Boolean: return *peek<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer: return QString::number(*peek<int16_t>());
    case VarType::Long: return QString::number(*peek<int32_t>());
    case VarType::Currency: return peek<Currency>()->toString();
    case VarType::Double: return doubleToText(*peek<double>());
    case VarType::Date: return peek<DateValue>()->toString();
    case VarType::String: return *peek<QString>();
    }
    return QString();
}

// The caller becomes a co-owner of the object; a value of another type gives a null pointer.
std::shared_ptr<ObjectBase> Variant::object() const
{
    if (auto p = peek<std::shared_ptr<ObjectBase>>())
        return *p;
    return nullptr;
}

std::optional<Collection> Variant::toCollection() const
{
    const auto *object = peek<std::shared_ptr<ObjectBase>>();
    // An Object value may hold a null pointer, so both levels are tested before typeid
    // dereferences it.
    if (!object || !*object)
        return std::nullopt;
    const ObjectBase &held = **object;
    // An exact type match, which a class derived from CollectionData would not pass. It is what
    // makes the unchecked static cast below valid.
    if (typeid(held) == typeid(CollectionData))
        return Collection(std::static_pointer_cast<CollectionData>(*object));
    return std::nullopt;
}

// Compares the stored values directly, without the conversions above.
bool Variant::sameAs(const Variant &other) const { return m_value == other.m_value; }

QString Variant::typeName() const
{
    // Indexed by the numeric value of VarType, so the order must follow that enumeration and a new
    // type needs its name at the matching place.
    static const char *const names[] = {"Empty",    "Null",   "Boolean", "Integer", "Long",
                                        "Currency", "Double", "Date",    "String",  "Object"};
    return QString::fromLatin1(names[int(type())]);
}
