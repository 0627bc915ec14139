#pragma once
// Equality without regard to case, as QStringView::compare(Qt::CaseInsensitive) tells it, for
// the keys and codes compared on every record: ASCII is folded here and only a text with other
// characters goes to Qt.

#include <QStringView>

inline bool igualSinCaso(QStringView a, QStringView b)
{
    // Case folding keeps the number of units, so texts of different length never match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0, length = a.size(); i < length; ++i) {
        const char16_t p = a[i].unicode();
        const char16_t q = b[i].unicode();
        if (p == q)
            continue;
        if (p >= 128 || q >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;  // some letters outside ASCII fold into it
        if ((p | 0x20) != (q | 0x20) || (p | 0x20) < u'a' || (p | 0x20) > u'z')
            return false;
    }
    return true;
}
