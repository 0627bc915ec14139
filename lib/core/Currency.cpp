/*
 * Fixed-point money arithmetic on a 64-bit integer that counts ten-thousandths, so 1.5 is held as
 * 15000. The from* functions scale their input into that raw count, and the arithmetic works on
 * raw counts directly; both give nullopt instead of a wrapped result when the range is exceeded.
 * Wherever digits must be dropped, halves go to the even neighbour, so text, double and formatted
 * output follow one rounding rule.
 */
#include "Currency.h"

#include "DigitosSimples.h"
#include "Variant.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// As a double this literal becomes exactly 2^63, one above the largest int64_t, which is why
// fromDouble rejects it with >= but still accepts -2^63.
constexpr double kMaxRaw = 9223372036854775807.0;

// Divides with rounding of halves to even (the divisor is positive).
int64_t divideHalfEven(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    int64_t remainder = value % divisor;
    const int64_t twice = std::abs(remainder) * 2;
    // The sign comes from value because a quotient of 0 has lost it: -6 / 10 gives 0 remainder -6,
    // then -1. On a tie only an odd quotient moves: 25 / 10 stays 2, 35 / 10 becomes 4.
    if (twice > divisor || (twice == divisor && (quotient % 2 != 0)))
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

}  // namespace

std::optional<Currency> Currency::fromUnits(int64_t units)
{
    int64_t raw = 0;
    if (__builtin_mul_overflow(units, kScale, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double scaled = roundHalfEven(value * double(kScale));
    // Must precede the cast: converting a double outside the int64_t range is undefined.
    if (scaled >= kMaxRaw || scaled < -kMaxRaw)
        return std::nullopt;
    return fromRaw(int64_t(scaled));
}

std::optional<Currency> Currency::fromText(const QString &text, QChar decimalSeparator, QChar groupSeparator)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The amount fields of a record are plain whole numbers: read them without the general steps.
    if (const std::optional<int64_t> unidades = digitosSimples(trimmed))
        return fromUnits(*unidades);
    int pos = 0;
    bool negative = false;
    if (trimmed[0] == u'-' || trimmed[0] == u'+') {
        negative = trimmed[0] == u'-';
        pos = 1;
    }
    // Integer and fraction digits are accumulated exactly; extra fraction digits round half to even.
    int64_t integerPart = 0;
    bool anyDigit = false;
    bool seenSeparator = false;
    QString fraction;
    for (; pos < trimmed.size(); ++pos) {
        const QChar c = trimmed[pos];
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            if (seenSeparator) {
                fraction.append(c);
            } else if (__builtin_mul_overflow(integerPart, 10, &integerPart)
                       || __builtin_add_overflow(integerPart, c.digitValue(), &integerPart)) {
                return std::nullopt;
            }
        } else if (c == decimalSeparator && !seenSeparator) {
            // A second decimal separator, or a group separator after the first, falls through to
            // the rejection below.
            seenSeparator = true;
        } else if (!groupSeparator.isNull() && c == groupSeparator && !seenSeparator) {
            // Group separators are skipped without checking their spacing, so with ',' as group
            // "1,2,34" reads as 1234.
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Keep four decimals plus enough to round: pad, then round the tail half to even.
    QString digits = fraction.leftJustified(4, u'0');
    int64_t fractionRaw = digits.left(4).toLongLong();
    const QString tail = digits.mid(4);
    if (!tail.isEmpty()) {
        const QChar first = tail[0];
        const bool restNonZero = tail.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // "0.00005" is a tie on an even 0 and stays 0; "0.00015" goes to 2; "0.000051" is past the
        // half and goes to 1.
        if (first > u'5' || (first == u'5' && (restNonZero || (fractionRaw % 2 != 0))))
            ++fractionRaw;
    }
    int64_t raw = 0;
    // fractionRaw can have been rounded up to 10000 ("0.99995"); adding it here carries into the
    // whole part.
    if (__builtin_mul_overflow(integerPart, kScale, &raw) || __builtin_add_overflow(raw, fractionRaw, &raw))
        return std::nullopt;
    return fromRaw(negative ? -raw : raw);
}

QString Currency::toString() const
{
    // Trimming below looks for '.', so it relies on the separator toFixed uses by default.
    QString text = toFixed(4);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString Currency::toFixed(int decimals, QChar decimalSeparator) const
{
    decimals = std::clamp(decimals, 0, 4);
    int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    const int64_t scaled = divideHalfEven(m_raw, divisor);
    int64_t unitScale = 1;
    for (int i = 0; i < decimals; ++i)
        unitScale *= 10;
    // Taken after rounding, so -0.004 at two decimals prints "0.00" without a minus.
    const bool negative = scaled < 0;
    // Work in unsigned to cover the most negative value.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    QString text = QString::number(magnitude / uint64_t(unitScale));
    if (decimals > 0) {
        text.append(decimalSeparator);
        // Padding restores leading zeros of the fraction: 105 hundredths give 1 and 5, printed
        // "1.05".
        text.append(QString::number(magnitude % uint64_t(unitScale)).rightJustified(decimals, u'0'));
    }
    if (negative)
        text.prepend(u'-');
    return text;
}

std::optional<Currency> Currency::plus(Currency other) const
{
    int64_t raw = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

std::optional<Currency> Currency::minus(Currency other) const
{
    int64_t raw = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

// The factor is a plain whole number, not a scaled one, so the product needs no division back.
std::optional<Currency> Currency::times(int64_t factor) const
{
    int64_t raw = 0;
    if (__builtin_mul_overflow(m_raw, factor, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

int64_t Currency::roundedUnits() const { return divideHalfEven(m_raw, kScale); }
