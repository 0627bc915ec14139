/*
 * Writes numbers as grouped text and reads such text back. The formatting overloads all end in one
 * text-based step that swaps the decimal point for a comma and groups the whole part. The Variant
 * overload first chooses between Currency and double, depending on the value's type, whether it
 * converts, and the decimals asked for.
 */
#include "NumberFormat.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace helpers {

namespace {

// Digits of a non-negative whole-number text with "." every three from the right.
QString groupThousands(const QString &digits)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        // `count - i` digits are still to come: "1234567" gets a dot at i = 1 (six left) and i = 4
        // (three left), giving "1.234.567".
        if (i > 0 && (count - i) % 3 == 0)
            grouped.append(u'.');
        grouped.append(digits.at(i));
    }
    return grouped;
}

// "-1234.5000" style text (point, optional sign) under the grouped pattern.
QString groupFixedText(QString fixed)
{
    // The sign comes off before grouping, which counts every character: "-123" would turn into
    // "-.123".
    bool negative = fixed.startsWith(u'-');
    if (negative)
        fixed.remove(0, 1);
    const qsizetype point = fixed.indexOf(u'.');
    const QString whole = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    QString result = groupThousands(whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty())
        result += u',' + fraction;
    // "-0,00" reads as zero: no sign, as the pattern prints it.
    if (negative && result.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        result.prepend(u'-');
    return result;
}

}  // namespace

QString formatGrouped(Currency value, int decimals)
{
    if (decimals <= 4)
        return groupFixedText(value.toFixed(decimals));
    // Beyond four decimals only zeros are added: 1.2345 with six gives "1,234500".
    QString fixed = value.toFixed(4);
    return groupFixedText(fixed + QString(decimals - 4, u'0'));
}

std::optional<double> groupedTextToNumber(const QString &text)
{
    // The order decides texts valid both ways: "1.234" is 1.234 here, not 1234.
    if (auto canonical = textToNumber(text))
        return canonical;
    if (auto screen = Currency::fromText(text.trimmed(), u',', u'.'))
        return screen->toDouble();
    return std::nullopt;
}

std::optional<QString> formatGrouped(const Variant &value, int decimals)
{
    // Out-of-range requests are adjusted, not refused: 12 becomes 9, -1 becomes 0.
    decimals = std::clamp(decimals, 0, 9);
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Object:
    case VarType::Date:
        return std::nullopt;
    case VarType::Currency:
        return formatGrouped(*value.peek<Currency>(), decimals);
    case VarType::String: {
        // The canonical form first: a stored "1.234" is one and a bit, not a thousand.
        if (auto canonical = Currency::fromText(value.peek<QString>()->trimmed()); canonical && decimals <= 4)
            return formatGrouped(*canonical, decimals);
        if (auto screen = Currency::fromText(value.peek<QString>()->trimmed(), u',', u'.'); screen && decimals <= 4)
            return formatGrouped(*screen, decimals);
        auto number = textToNumber(*value.peek<QString>());
        if (!number)
            return std::nullopt;
        return groupFixedText(QString::number(*number, 'f', decimals));
    }
    default:
        break;
    }
    if (auto currency = value.toCurrency(); currency && decimals <= 4)
        return formatGrouped(*currency, decimals);
    // Reached with more than four decimals or when there is no Currency; infinities and NaN have
    // no digits to group.
    auto number = value.toDouble();
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // Rounding comes before the text is made, so a tie goes to the even digit: 0.015625 with five
    // decimals gives "0,01562".
    return groupFixedText(QString::number(roundHalfEven(*number, decimals), 'f', decimals));
}

}  // namespace helpers
