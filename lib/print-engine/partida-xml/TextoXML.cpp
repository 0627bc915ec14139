/*
 * Prepares text for the partida file in two separate steps: strEscaparXML guards a value that goes
 * between tags, and bytesLineaXML encodes a whole finished line, leaving its markup alone.
 */
#include "TextoXML.h"

#include <algorithm>

namespace B_FUN_IMAGEN {

QString strEscaparXML(const QString &p_strTexto)
{
    QString result;
    result.reserve(p_strTexto.size());
    for (const QChar c : p_strTexto) {
        switch (c.unicode()) {
        case u'&': result += QStringLiteral("&amp;"); break;
        case u'<': result += QStringLiteral("&lt;"); break;
        case u'>': result += QStringLiteral("&gt;"); break;
        case u'\'': result += QStringLiteral("&apos;"); break;
        case u'"': result += QStringLiteral("&quot;"); break;
        default: result += c;
        }
    }
    return result;
}

QByteArray bytesLineaXML(const QString &p_strLinea)
{
    if (std::all_of(p_strLinea.cbegin(), p_strLinea.cend(), [](QChar c) { return c.unicode() <= 0xFF; }))
        return p_strLinea.toLatin1();
    QByteArray out;
    out.reserve(p_strLinea.size());
    for (qsizetype i = 0; i < p_strLinea.size(); ++i) {
        // A surrogate pair is joined into one number, so U+1F600 becomes "&#128512;", and the
        // extra step of i passes its second half. A high surrogate that ends the line has no
        // partner to read and is written by its own number.
        const char32_t c = p_strLinea.at(i).isHighSurrogate() && i + 1 < p_strLinea.size()
                               ? QChar::surrogateToUcs4(p_strLinea.at(i), p_strLinea.at(i + 1))
                               : p_strLinea.at(i).unicode();
        if (c > 0xFFFF)
            ++i;
        if (c <= 0xFF)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}

}  // namespace B_FUN_IMAGEN
