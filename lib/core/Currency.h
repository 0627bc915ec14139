#pragma once
// Fixed-point amount: a signed 64-bit count of ten-thousandths (four decimals).
// Amounts are never summed or compared as double. Every operation that can leave the
// range reports it (std::nullopt) instead of wrapping.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static std::optional<Currency> fromUnits(int64_t units);
    // Rounds to four decimals, halves to even; nullopt when out of range or not finite.
    static std::optional<Currency> fromDouble(double value);
    // Reads "[-+]digits[.digits]" (blanks around allowed); the decimal separator is
    // p_decimalSeparator, thousands separators are p_groupSeparator (0 = none accepted).
    // More than four decimals round half to even. nullopt when the text is not a number
    // or does not fit.
    static std::optional<Currency> fromText(const QString &text, QChar decimalSeparator = u'.',
                                            QChar groupSeparator = QChar());

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / kScale; }
    // Shortest text with "." as decimal point: "12.5", "-0.0001", "3".
    QString toString() const;
    // Fixed number of decimals (0..4), rounding half to even, with the given separator.
    QString toFixed(int decimals, QChar decimalSeparator = u'.') const;

    std::optional<Currency> plus(Currency other) const;
    std::optional<Currency> minus(Currency other) const;
    std::optional<Currency> times(int64_t factor) const;
    Currency negated() const { return fromRaw(-m_raw); }
    // Whole number nearest to the value, halves to even.
    int64_t roundedUnits() const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    int64_t m_raw = 0;
};
