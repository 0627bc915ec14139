#pragma once
// Character classes of the validators' rules: a digit is 0 to 9 and a letter a capital A to Z
// only (no other scripts, no lower case, no accents), whatever Unicode calls them.

#include <QString>

namespace validatortext {

inline bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
inline bool isCapitalLetter(QChar c) { return c >= u'A' && c <= u'Z'; }

// True when every character is a digit (the empty text too).
inline bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// Zeros in front of the text until it has `width` characters; a longer text is left whole.
inline QString zeroPaddedFront(const QString &text, qsizetype width)
{
    return text.size() >= width ? text : QString(width - text.size(), u'0') + text;
}

}  // namespace validatortext
