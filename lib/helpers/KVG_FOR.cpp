#include "KVG_FOR.h"

#include "HelperSupport.h"
#include "RunError.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

using helpers::trimBlanks;

namespace KVG_FOR {

namespace {

// Runs the step; a failure is shown under the module's title and the routine goes on.
void trap(const char *routine, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Funciones generales de conversión de formatos:") +
                                   QString::fromLatin1(routine),
                               RunError::describe(error));
    }
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allZeros(QStringView digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

Currency required(std::optional<Currency> value)
{
    if (!value)
        throw RunError::fromNumber(kErrOverflow);
    return *value;
}

// Amounts are read for every field of every imported record. A plain one, blanks around
// "[-|+]digits[.digits]", is read here in one pass to exactly what the chain of curBAS_VAL
// gives: whole units, and the decimals cut to the mode's places and rounded half up on the
// next digit. Anything else (other separators, blanks after the sign, no digit, more than
// 14 integer digits, where the chain can overflow) is left to the chain.
std::optional<Currency> importeSimple(const QString &amount, int places)
{
    const QString text = trimBlanks(amount);
    qsizetype i = 0;
    const qsizetype end = text.size();
    if (i == end)
        return Currency();
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }
    bool anyDigit = false;
    int significant = 0;
    int64_t units = 0;
    for (; i < end && isDigit(text[i]); ++i) {
        anyDigit = true;
        const int digit = text[i].unicode() - u'0';
        if (units == 0 && digit == 0)
            continue;
        if (++significant > 14)
            return std::nullopt;
        units = units * 10 + digit;
    }
    int64_t kept = 0;
    if (i < end && text[i] == u'.') {
        ++i;
        int position = 0;
        bool roundUp = false;
        for (; i < end && isDigit(text[i]); ++i, ++position) {
            anyDigit = true;
            const int digit = text[i].unicode() - u'0';
            if (position < places)
                kept = kept * 10 + digit;
            else if (position == places)
                roundUp = digit >= 5;
        }
        for (int p = std::min(position, places); p < places; ++p)
            kept *= 10;
        if (roundUp)
            ++kept;
    }
    if (i != end || !anyDigit)
        return std::nullopt;
    int64_t scale = Currency::kScale;
    for (int p = 0; p < places; ++p)
        scale /= 10;
    const int64_t raw = units * Currency::kScale + kept * scale;
    return Currency::fromRaw(negative ? -raw : raw);
}

int lugaresDelModo(const QString &mode) { return mode == QLatin1String("E") ? 2 : 0; }

}  // namespace

QString strEliminarCaracteresNoNumericos(const QString &text)
{
    QString digits;
    trap("strEliminarCaracteresNoNumericos", [&] {
        for (QChar c : text)
            if (isDigit(c))
                digits += c;
    });
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

QString strEliminarCerosIzquierda(const QString &text)
{
    QString result = text;
    trap("strEliminarCerosIzquierda", [&] {
        int start = 0;
        while (result.size() - start > 1 && result.at(start) == u'0')
            ++start;
        result = result.mid(start);
    });
    return result;
}

QString strEliminarCerosDerecha(const QString &text)
{
    QString result = text;
    trap("strEliminarCerosDerecha", [&] {
        int length = int(result.size());
        while (length > 1 && result.at(length - 1) == u'0')
            --length;
        result.truncate(length);
    });
    return result;
}

QString strCeroSiVacio(const QString &text)
{
    const QString trimmed = trimBlanks(text);
    return trimmed.isEmpty() ? QStringLiteral("0") : trimmed;
}

QString strFormalizarValorBaseDatos(const QString &number)
{
    QString result = QStringLiteral("0");
    trap("strFormalizarValorBaseDatos", [&] {
        QString text = trimBlanks(number);
        if (text.isEmpty())
            return;
        QString sign;
        if (text.front() == u'-' || text.front() == u'+') {
            sign = text.front() == u'-' ? QStringLiteral("-") : QString();
            text = trimBlanks(text.mid(1));
        }
        if (text.isEmpty())
            return;
        int separator = -1;
        for (int i = int(text.size()) - 1; i >= 0; --i)
            if (!isDigit(text.at(i))) {
                separator = i;
                break;
            }
        QString integerPart;
        QString decimalPart;
        if (separator >= 0) {
            integerPart = QStringLiteral("0") + text.left(separator);
            decimalPart = text.mid(separator + 1) + QStringLiteral("0");
        } else {
            integerPart = text;
            decimalPart = QStringLiteral("0");
        }
        integerPart = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(integerPart));
        decimalPart = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimalPart));
        if (decimalPart != QLatin1String("0"))
            result = sign + integerPart + u'.' + decimalPart;
        else if (integerPart != QLatin1String("0"))
            result = sign + integerPart;
    });
    return result;
}

void voidTrocearNumero(const QString &number, QString &sign, QString &integerDigits, QString &decimalDigits,
                       const QString &separator)
{
    sign = QStringLiteral("+");
    integerDigits = QStringLiteral("0");
    decimalDigits = QStringLiteral("0");
    trap("voidTrocearNumero", [&] {
        QString text = trimBlanks(number);
        if (text.isEmpty())
            return;
        if (text.front() == u'+' || text.front() == u'-') {
            sign = text.front();
            text = trimBlanks(text.mid(1));
        }
        const int position = separator.size() == 1 ? int(text.lastIndexOf(separator.front())) : -1;
        if (position >= 0) {
            const QString padded = QStringLiteral("0") + text + QStringLiteral("0");
            integerDigits = padded.left(position + 1);
            decimalDigits = padded.mid(position + 2);
        } else {
            integerDigits = text;
        }
        integerDigits = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(integerDigits));
        decimalDigits = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimalDigits));
    });
}

double lngPotencia(int32_t base, int16_t exponent)
{
    double result = 0;
    trap("lngPotencia", [&] {
        if (exponent < 0)
            result = 0;
        else if (exponent == 0)
            result = 1;
        else
            result = double(base) * lngPotencia(base, int16_t(exponent - 1));
    });
    return result;
}

double strRedondearDecimales(const QString &decimalDigits, int16_t decimals)
{
    double result = 0;
    trap("strRedondearDecimales", [&] {
        const QString digits = strEliminarCaracteresNoNumericos(decimalDigits);
        const int places = std::max<int>(0, decimals);
        QString kept = digits.left(places).leftJustified(places, u'0');
        double value = kept.isEmpty() ? 0 : kept.toDouble();
        // Half of a unit of the last kept place: the first dropped digit is 5 or more.
        if (digits.size() > places && digits.at(places) >= u'5')
            value += 1;
        result = value / lngPotencia(10, int16_t(places));
    });
    return result;
}

Currency curCrearCurrency(const QString &sign, const QString &integerDigits, const QString &decimalDigits,
                          const QString &mode)
{
    Currency value;
    trap("curCrearCurrency", [&] {
        value = Currency();
        if (!integerDigits.isEmpty())
            value = required(Currency::fromText(integerDigits));
    });
    trap("curCrearCurrency", [&] {
        const int16_t decimals = mode == QLatin1String("E") ? 2 : 0;
        value = required(value.plus(required(Currency::fromDouble(strRedondearDecimales(decimalDigits, decimals)))));
    });
    if (sign == QLatin1String("-"))
        value = value.negated();
    return value;
}

Currency curBAS_VAL(const QString &amount, const QString &mode)
{
    if (const std::optional<Currency> simple = importeSimple(amount, lugaresDelModo(mode)))
        return *simple;
    Currency value;
    trap("curBAS_VAL", [&] {
        QString sign;
        QString integerDigits;
        QString decimalDigits;
        voidTrocearNumero(strFormalizarValorBaseDatos(amount), sign, integerDigits, decimalDigits,
                          QStringLiteral("."));
        value = curCrearCurrency(sign, integerDigits, decimalDigits, mode);
    });
    return value;
}

QString strCurrencyVAL_BAS(Currency value, const QString &mode)
{
    QString result = QStringLiteral("0");
    trap("strCurrencyVAL_BAS", [&] {
        result = strFormalizarValorBaseDatos(curBAS_VAL(value.toString(), mode).toString());
    });
    return result;
}

QString strIncorporarSeparadoresDeMiles(const QString &digits, const QString &separator)
{
    QString result;
    trap("strIncorporarSeparadoresDeMiles", [&] {
        const QString text = trimBlanks(digits);
        int count = 0;
        for (int i = int(text.size()) - 1; i >= 0; --i) {
            result.prepend(text.at(i));
            if (++count % 3 == 0 && i > 0)
                result.prepend(separator);
        }
    });
    return result;
}

QString StrValorPantalla(const QString &sign, const QString &integerDigits, const QString &decimalDigits,
                         int16_t decimals, bool groupThousands)
{
    QString result;
    trap("StrValorPantalla", [&] {
        const QString shownSign = sign == QLatin1String("-") ? sign : QString();
        QString integerPart = strEliminarCerosIzquierda(strCeroSiVacio(integerDigits));
        if (groupThousands)
            integerPart = strIncorporarSeparadoresDeMiles(integerPart, QStringLiteral("."));
        if (decimals < 1) {
            if (!allZeros(strEliminarCerosIzquierda(strCeroSiVacio(integerDigits))))
                result = shownSign + integerPart;
            return;
        }
        QString decimalPart = strEliminarCerosDerecha(strCeroSiVacio(decimalDigits));
        if (allZeros(strEliminarCerosIzquierda(strCeroSiVacio(integerDigits))) && allZeros(decimalPart))
            return;
        decimalPart = decimalPart.left(decimals).leftJustified(decimals, u'0');
        result = shownSign + integerPart + u',' + decimalPart;
    });
    return result;
}

QString strCurrencyVAL_PAN(Currency value, const QString &mode)
{
    QString result;
    trap("strCurrencyVAL_PAN", [&] {
        QString sign;
        QString integerDigits;
        QString decimalDigits;
        voidTrocearNumero(strCurrencyVAL_BAS(value, mode), sign, integerDigits, decimalDigits, QStringLiteral("."));
        result = StrValorPantalla(sign, integerDigits, decimalDigits, mode == QLatin1String("P") ? 0 : 2, true);
    });
    return result;
}

QString strCurrencyBAS_PAN(const QString &amount, const QString &mode)
{
    QString result;
    trap("strCurrencyBAS_PAN", [&] { result = strCurrencyVAL_PAN(curBAS_VAL(amount, mode), mode); });
    return result;
}

void voidTrocearNumeroAutomatico(const QString &number, QString &sign, QString &integerDigits,
                                 QString &decimalDigits)
{
    sign.clear();
    integerDigits.clear();
    decimalDigits.clear();
    trap("voidTrocearNumero", [&] {
        const QString text = trimBlanks(number);
        if (text.isEmpty())
            return;
        QChar separator = u',';
        if (!text.contains(u',')) {
            int points = 0;
            for (QChar c : text)
                if (c == u'.' && ++points > 1)
                    break;
            separator = points == 1 ? u'.' : u',';
        }
        if (text.front() == u'+' || text.front() == u'-')
            sign = text.front();
        bool inDecimals = false;
        for (QChar c : text) {
            if (isDigit(c))
                (inDecimals ? decimalDigits : integerDigits) += c;
            else if (c == separator)
                inDecimals = true;
        }
    });
}

int32_t lngBAS_VAL(const QString &text)
{
    int32_t result = 0;
    trap("lngBAS_VAL", [&] {
        // Read for the years and sequences of every imported record: the text is read in place.
        QStringView body = trimBlanks(QStringView(text));
        if (body.isEmpty())
            return;
        // A number as the screens write it: sign, digits with "." between thousands, "," and
        // decimals.
        bool negative = false;
        if (body.front() == u'+' || body.front() == u'-') {
            negative = body.front() == u'-';
            body = body.mid(1);
        }
        const qsizetype comma = body.indexOf(u',');
        const QStringView integerPart = comma < 0 ? body : body.left(comma);
        const QStringView decimalDigits = comma < 0 ? QStringView() : body.mid(comma + 1);
        const bool readable = std::all_of(integerPart.begin(), integerPart.end(),
                                          [](QChar c) { return isDigit(c) || c == u'.'; })
                              && std::all_of(decimalDigits.begin(), decimalDigits.end(), isDigit);
        if (!readable)
            return;  // not a number: 0, silently
        QString withoutSeparators;
        QStringView units = integerPart;
        if (integerPart.contains(u'.')) {
            withoutSeparators = integerPart.toString().remove(u'.');
            units = withoutSeparators;
        }
        if (units.isEmpty() && decimalDigits.isEmpty())
            return;
        while (units.size() > 1 && units.front() == u'0')
            units = units.mid(1);
        if (units.size() > 10)
            throw RunError::fromNumber(kErrOverflow);
        int64_t value = units.isEmpty() ? 0 : units.toLongLong();
        // Halves go to the even neighbour.
        if (!decimalDigits.isEmpty()) {
            const QChar first = decimalDigits.front();
            const bool restNonZero = !allZeros(decimalDigits.mid(1));
            if (first > u'5' || (first == u'5' && (restNonZero || value % 2 == 1)))
                ++value;
        }
        if (negative)
            value = -value;
        if (value < INT32_MIN || value > INT32_MAX)
            throw RunError::fromNumber(kErrOverflow);
        result = int32_t(value);
    });
    return result;
}

QString insertarseparadordecimales(const QString &text, const QString &separator, int16_t decimals)
{
    QString result;
    trap("insertarseparadordecimales", [&] {
        const QString trimmed = trimBlanks(text);
        if (decimals <= 0) {
            result = trimmed;
            return;
        }
        if (trimmed.size() < decimals) {
            result = QStringLiteral("0") + separator + QString(decimals - trimmed.size(), u'0') + trimmed;
            return;
        }
        result = trimmed.left(trimmed.size() - decimals) + separator + trimmed.right(decimals);
    });
    return result;
}

Currency curFic_VAL(const QString &amount, const QString &mode)
{
    if (mode == QLatin1String("E")) {
        // Hundredths without separator, the usual file field: every digit counts, so up to 16
        // significant ones stay inside the chain's range.
        const QString text = trimBlanks(amount);
        int64_t hundredths = 0;
        int significant = 0;
        qsizetype i = 0;
        for (; i < text.size() && isDigit(text.at(i)) && significant <= 16; ++i) {
            const int digit = text.at(i).unicode() - u'0';
            if (hundredths == 0 && digit == 0)
                continue;
            ++significant;
            hundredths = hundredths * 10 + digit;
        }
        if (i == text.size() && significant <= 16)
            return Currency::fromRaw(hundredths * (Currency::kScale / 100));
    } else if (const std::optional<Currency> simple = importeSimple(amount, 0)) {
        return *simple;
    }
    Currency value;
    trap("curFic_VAL", [&] {
        const QString text =
            mode == QLatin1String("E") ? insertarseparadordecimales(amount, QStringLiteral("."), 2) : trimBlanks(amount);
        value = curBAS_VAL(text, mode);
    });
    return value;
}

}  // namespace KVG_FOR
