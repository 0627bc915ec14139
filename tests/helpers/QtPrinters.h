/*
 * Writes a QString between double quotes and a QStringList as a braced, comma-separated list of
 * such texts. The list printer relies on the stream operator, and an empty list gives {}.
 */
#pragma once
// Lets GoogleTest print Qt texts in failure messages.

#include <QString>
#include <QStringList>
#include <ostream>

inline std::ostream &operator<<(std::ostream &stream, const QString &text)
{
    return stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QString &text, std::ostream *stream) { *stream << text; }

inline void PrintTo(const QStringList &list, std::ostream *stream)
{
    *stream << '{';
    for (qsizetype index = 0; index < list.size(); ++index)
        *stream << (index ? ", " : "") << list[index];
    *stream << '}';
}
