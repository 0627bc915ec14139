/*
 * Converts between UTF-16 text and the two code pages through lookup tables. Each CodePageTable
 * holds a forward array from byte to character and a reverse array from character to byte, filled
 * from the forward one. ansiTable and oemTable build their table at the first call, and the public
 * functions work through one of them; oemToAnsi and ansiToOem use both, with Unicode as the middle
 * step. Once built, the tables are only read.
 */
#include "CodePage.h"

#include <array>
#include <cstdint>


namespace platform {

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control character of the same number, as on Windows.
constexpr std::array<char16_t, 32> kAnsiHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code page 850 bytes 0x80..0xFF (0x00..0x7F are ASCII).
constexpr std::array<char16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// One code page: the 256 characters of its bytes and the reverse map for the BMP.
class CodePageTable {
public:
    CodePageTable(char16_t firstHigh, const char16_t *high, int highCount)
    {
        m_toUnicode.fill(0);
        for (int byte = 0; byte < 256; ++byte)
            m_toUnicode[byte] = char16_t(byte);
        // Windows-1252 replaces just 0x80..0x9F, so 0xA0..0xFF keep the identity mapping, as in
        // Latin-1; code page 850 replaces the whole upper half.
        for (int i = 0; i < highCount; ++i)
            m_toUnicode[firstHigh + i] = high[i];
        // -1 means no byte, which is why the entries are int16_t: 0 to 255 are all real bytes.
        m_fromUnicode.fill(-1);
        // Runs after the high characters are in place, so in Windows-1252 U+20AC maps to 0x80 and
        // U+0080 stays at -1.
        for (int byte = 0; byte < 256; ++byte)
            m_fromUnicode[m_toUnicode[byte]] = int16_t(byte);
    }

    QString decode(QByteArrayView bytes) const
    {
        QString text(bytes.size(), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        const char *in = bytes.data();
        const qsizetype size = bytes.size();
        // Plain char may be signed: without the cast, byte 0xE9 could index at -23.
        for (qsizetype i = 0; i < size; ++i)
            out[i] = m_toUnicode[uint8_t(in[i])];
        return text;
    }

    QByteArray encode(QStringView text) const
    {
        // One byte per UTF-16 unit is the upper bound; a surrogate pair gives one byte for two
        // units, and truncate cuts the surplus.
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char *out = bytes.data();
        qsizetype written = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            // A character outside the BMP is one character: one "?", not two.
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size()
                && QChar::isLowSurrogate(text[i + 1].unicode())) {
                out[written++] = '?';
                ++i;
                continue;
            }
            // A lone surrogate gets here too and becomes "?", as neither table holds one.
            const int16_t byte = m_fromUnicode[unit];
            out[written++] = byte < 0 ? '?' : char(byte);
        }
        bytes.truncate(written);
        return bytes;
    }

    char16_t at(uint8_t byte) const { return m_toUnicode[byte]; }
    int16_t byteOf(char16_t character) const { return m_fromUnicode[character]; }

private:
    std::array<char16_t, 256> m_toUnicode;
    std::array<int16_t, 65536> m_fromUnicode;
};

// The reverse map alone takes 128 KB, so one static table serves all callers; C++ makes its
// construction thread-safe.
const CodePageTable &ansiTable()
{
    static const CodePageTable table(0x80, kAnsiHigh.data(), int(kAnsiHigh.size()));
    return table;
}

const CodePageTable &oemTable()
{
    static const CodePageTable table(0x80, kOemHigh.data(), int(kOemHigh.size()));
    return table;
}

// The output is as long as the input. OEM 0x82 is U+00E9 and becomes ANSI 0xE9; OEM 0xC4 is
// U+2500, which Windows-1252 lacks, and becomes "?".
QByteArray translate(QByteArrayView bytes, const CodePageTable &from, const CodePageTable &to)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    char *target = out.data();
    for (const char byte : bytes) {
        const int16_t mapped = to.byteOf(from.at(uint8_t(byte)));
        *target++ = mapped < 0 ? '?' : char(mapped);
    }
    return out;
}

}  // namespace

QByteArray toAnsi(QStringView text) { return ansiTable().encode(text); }

// A real "?" has a byte and passes, which looking for "?" in toAnsi's output could not tell from a
// loss. A surrogate pair fails at its first half; empty text passes.
bool fitsAnsi(QStringView text)
{
    const CodePageTable &table = ansiTable();
    for (const QChar character : text) {
        if (table.byteOf(character.unicode()) < 0)
            return false;
    }
    return true;
}
QString fromAnsi(QByteArrayView bytes) { return ansiTable().decode(bytes); }
QByteArray toOem(QStringView text) { return oemTable().encode(text); }
QString fromOem(QByteArrayView bytes) { return oemTable().decode(bytes); }

QByteArray oemToAnsi(QByteArrayView oemBytes) { return translate(oemBytes, oemTable(), ansiTable()); }
QByteArray ansiToOem(QByteArrayView ansiBytes) { return translate(ansiBytes, ansiTable(), oemTable()); }

}  // namespace platform
