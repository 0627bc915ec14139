/*
 * Decides whether an SQLite value fits the declared type of its column, and moves currency amounts
 * into and out of SQLite's storage. columnRuleOf() turns a declaration into a rule, and
 * misfitNumber() holds a value against it, answering 0 for a fit or an engine error number.
 * bindCurrency() stores an amount as an integer, a real or a blob of text, whichever keeps it
 * exact; currencyFromReal() and currencyFromText() read the last two back, and misfitNumber()
 * accepts the same three forms. The forms must therefore change together.
 */
#include "StorageColumns.h"

#include "StorageEngine.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The largest amount, as a real: anything at or beyond it does not fit.
constexpr double kCurrencyLimit = 922337203685477.5808;

// Both bounds are inclusive. It separates a number too large for the column from one of the wrong
// sort: for a Byte, 300 overflows, while 2.5 or a text is a type mismatch.
int wholeMisfit(sqlite3_value *value, qint64 low, qint64 high)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const qint64 number = sqlite3_value_int64(value);
        return number >= low && number <= high ? 0 : kEngineNumericOverflow;
    }
    case SQLITE_FLOAT: {
        // The column's affinity made a whole real an integer already: what is left has
        // decimals or is beyond 64 bits.
        const double number = sqlite3_value_double(value);
        // The half unit puts a fraction on the side to which it would round: for a Byte, 255.4 is
        // a mismatch and 255.6 an overflow.
        if (!std::isfinite(number) || number < double(low) - 0.5 || number > double(high) + 0.5)
            return kEngineNumericOverflow;
        return kEngineTypeMismatch;
    }
    default:
        return kEngineTypeMismatch;
    }
}

// The limit itself still fits. For a Single, 1e39 overflows though SQLite can store it; infinity
// overflows for both real types.
int realMisfit(sqlite3_value *value, double limit)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return std::fabs(double(sqlite3_value_int64(value))) <= limit ? 0 : kEngineNumericOverflow;
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(value);
        return std::isfinite(number) && std::fabs(number) <= limit ? 0 : kEngineNumericOverflow;
    }
    default:
        return kEngineTypeMismatch;
    }
}

// The length is passed explicitly, so a zero byte inside the value does not cut the text short.
QString valueText(sqlite3_value *value)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

}  // namespace

ColumnRule columnRuleOf(const QString &name, const QString &declaredType)
{
    // Only the start is anchored, so what follows the type is ignored: "TEXT(50) NOT NULL" gives
    // TEXT and 50.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)\s*\))?)"));
    ColumnRule rule;
    rule.name = name;
    const QRegularExpressionMatch match = pattern.match(declaredType);
    if (!match.hasMatch())
        return rule;
    const QString base = match.captured(1).toUpper();
    static const std::array<std::pair<const char *, ColumnType>, 10> types{{
        {"TEXT", ColumnType::Text},
        {"LONGTEXT", ColumnType::LongText},
        {"LONG", ColumnType::Long},
        {"INTEGER", ColumnType::Integer},
        {"BYTE", ColumnType::Byte},
        {"CURRENCY", ColumnType::Currency},
        {"DOUBLE", ColumnType::Double},
        {"SINGLE", ColumnType::Single},
        {"DATETIME", ColumnType::DateTime},
        {"YESNO", ColumnType::YesNo},
    }};
    // The whole word is compared, so LONGTEXT is not taken for LONG. A word outside the list
    // leaves the type as a new ColumnRule has it.
    for (const auto &[typeName, type] : types) {
        if (base == QLatin1String(typeName))
            rule.type = type;
    }
    // A TEXT without a number gets 0 here, which misfitNumber() reads as no limit.
    if (rule.type == ColumnType::Text)
        rule.size = match.captured(2).toInt();
    return rule;
}

// The pattern checks the shape, QDate and QTime the meaning: 2024-02-29 passes, 2023-02-29 and an
// hour of 24 do not. The time may be absent, but not partly given.
bool isStoredDate(const QString &text)
{
    static const QRegularExpression date(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?: (\d{2}):(\d{2}):(\d{2}))?$)"));
    const QRegularExpressionMatch match = date.match(text);
    return match.hasMatch()
           && QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()).isValid()
           && (match.captured(4).isEmpty()
               || QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt()).isValid());
}

int misfitNumber(const ColumnRule &rule, sqlite3_value *value)
{
    const int storage = sqlite3_value_type(value);
    // NULL fits every type here; whether a column requires a value is not judged.
    if (storage == SQLITE_NULL)
        return 0;
    switch (rule.type) {
    case ColumnType::Unchecked:
        return 0;
    case ColumnType::Text:
        if (storage == SQLITE_BLOB)
            return kEngineTypeMismatch;
        if (rule.size <= 0)
            return 0;
        // A text has no more UTF-16 characters than UTF-8 bytes: most are settled by their bytes
        // (counted in UTF-8 whatever the database's encoding).
        if (sqlite3_value_bytes(value) <= rule.size)
            return 0;
        // Only now is the text converted and counted. In a column of size 3, "año" has 4 bytes but
        // 3 characters and fits.
        return valueText(value).size() > rule.size ? kEngineFieldTooSmall : 0;
    case ColumnType::LongText:
        return storage == SQLITE_BLOB ? kEngineTypeMismatch : 0;
    case ColumnType::Long:
        return wholeMisfit(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    case ColumnType::Integer:
        return wholeMisfit(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    case ColumnType::Byte:
        return wholeMisfit(value, 0, 255);
    // Any 64-bit integer passes, not just two values; fractions and texts do not.
    case ColumnType::YesNo:
        return wholeMisfit(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case ColumnType::Currency:
        // Accepts what bindCurrency() writes: whole amounts as integers, others as reals or blobs.
        // A TEXT value is refused even if it looks like a number.
        switch (storage) {
        case SQLITE_INTEGER:
            return Currency::fromUnits(sqlite3_value_int64(value)) ? 0 : kEngineNumericOverflow;
        case SQLITE_FLOAT: {
            const double number = sqlite3_value_double(value);
            return std::isfinite(number) && std::fabs(number) < kCurrencyLimit ? 0 : kEngineNumericOverflow;
        }
        case SQLITE_BLOB:
            return currencyFromText(valueText(value)) ? 0 : kEngineTypeMismatch;
        default:
            return kEngineTypeMismatch;
        }
    case ColumnType::Double:
        return realMisfit(value, std::numeric_limits<double>::max());
    case ColumnType::Single:
        return realMisfit(value, double(FLT_MAX));
    case ColumnType::DateTime:
        return storage == SQLITE_TEXT && isStoredDate(valueText(value)) ? 0 : kEngineTypeMismatch;
    }
    return 0;
}

std::optional<Currency> currencyFromReal(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= kCurrencyLimit)
        return std::nullopt;
    // The shortest decimal that reads back as this real is the one that was written.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    // to_chars writes no closing zero, so the length comes from its end pointer.
    return Currency::fromText(QString::fromLatin1(buffer, int(end - buffer)));
}

// Admits digits with an optional minus and decimals after a point: "-12.50" passes, while ".5",
// "+3", "1e5" and "1,5" give an empty result before Currency sees them.
std::optional<Currency> currencyFromText(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    return Currency::fromText(text);
}

// Tries the simplest form first: 12 is bound as an integer and 12.5 as a real. The result is
// SQLite's own code.
int bindCurrency(sqlite3_stmt *statement, int index, Currency amount)
{
    if (amount.raw() % Currency::kScale == 0)
        return sqlite3_bind_int64(statement, index, amount.raw() / Currency::kScale);
    const double real = amount.toDouble();
    // The real is used only if it reads back as the same amount. Near 900000000000000 neighbouring
    // reals lie 0.125 apart, so 900000000000000.1234 comes back different and goes on to the blob.
    if (currencyFromReal(real) == amount)
        return sqlite3_bind_double(statement, index, real);
    const QByteArray text = amount.toString().toLatin1();
    // A blob, because column affinity could turn a numeric text into a real and lose the digits.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since `text` is gone once this returns.
    return sqlite3_bind_blob(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

}  // namespace platform
