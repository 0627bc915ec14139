/*
 * Checks number text character by character before converting it: fixedNumber gives a value or
 * nullopt, and wholeNumber turns that into a rounded int32_t or a thrown RunError. The report
 * functions forward to helpers, an exception being put into words first by RunError::describe.
 */
#include "FileSupport.h"

#include "HelperSupport.h"
#include "RunError.h"
#include "Variant.h"

#include <limits>

namespace files {

std::optional<double> fixedNumber(const QString &text)
{
    const QString trimmed = helpers::trimBlanks(text);
    int position = 0;
    if (position < trimmed.size() && (trimmed[position] == u'+' || trimmed[position] == u'-'))
        ++position;
    int digits = 0;
    bool point = false;
    for (; position < trimmed.size(); ++position) {
        const QChar character = trimmed[position];
        if (character >= u'0' && character <= u'9')
            ++digits;
        else if (character == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // Blank text, a lone sign and a lone point get this far without a digit; "5." and ".5" pass.
    if (digits == 0)
        return std::nullopt;
    return Val(trimmed);
}

int32_t wholeNumber(const QString &text)
{
    const std::optional<double> number = fixedNumber(text);
    if (!number)
        throw RunError::fromNumber(kErrTypeMismatch);
    const double rounded = roundHalfEven(*number);
    // Tested as a double because casting an out-of-range value is undefined: 2147483647.5 rounds
    // to 2147483648 and throws.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw RunError::fromNumber(kErrOverflow);
    return int32_t(rounded);
}

void reportFailure(const QString &title, const QString &description)
{
    helpers::reportFailure(title, description);
}

void reportFailure(const QString &title, const std::exception &error)
{
    helpers::reportFailure(title, RunError::describe(error));
}

void reportPlain(const QString &text) { helpers::reportPlain(QString(), text); }

}  // namespace files
