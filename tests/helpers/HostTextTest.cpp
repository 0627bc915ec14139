// The host-text reduction, checked over every code of the ANSI code page with each option.
#include "CodePage.h"
#include "KVG_STR.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// What the code becomes with the options off (asterisk, angle brackets, number sign, case),
// written from the rule table rather than from the code.
QChar expectedPlain(int code)
{
    auto in = [code](int low, int high) { return code >= low && code <= high; };
    if (code < 32 || code == 34 || code == 39 || code == 91 || code == 93 || code == 94 || code == 96
        || in(123, 127))
        return u' ';
    if (code < 128)
        return QChar(code);
    if (code == 128 || in(200, 203) || in(232, 235))
        return u'E';
    if (code == 165 || code == 208 || code == 209 || code == 241)
        return QChar(0xD1);
    if (in(192, 198) || in(224, 230))
        return u'A';
    if (in(204, 207) || in(236, 239))
        return u'I';
    if (in(210, 214) || in(242, 246) || code == 240)
        return u'O';
    if (in(217, 220) || in(249, 252))
        return u'U';
    if (code == 162 || code == 169 || code == 199 || code == 231)
        return u'C';
    if (code == 163)
        return u'L';
    if (code == 174)
        return u'R';
    if (code == 215)
        return u'X';
    if (code == 216 || code == 248)
        return u'0';
    if (code == 221 || code == 253 || code == 255)
        return u'Y';
    if (code == 222 || code == 254)
        return u'P';
    if (code == 223)
        return u'B';
    if (code == 247)
        return u'/';
    return u' ';
}

TEST(HostText, everyAnsiCodeWithEveryOption)
{
    for (int options = 0; options < 16; ++options) {
        const bool asterisk = options & 1, angles = options & 2, hash = options & 4, upper = options & 8;
        for (int code = 0; code < 256; ++code) {
            const char byte = char(code);
            QString text = platform::fromAnsi(QByteArrayView(&byte, 1));
            QChar expected = expectedPlain(code);
            if (code == 42 && asterisk)
                expected = u' ';
            if (code == 35 && hash)
                expected = u' ';
            if (angles && code == 60)
                expected = u'(';
            if (angles && code == 62)
                expected = u')';
            if (upper && code >= 97 && code <= 122)
                expected = QChar(code - 32);
            EXPECT_TRUE(KVG_STR::booConvertir_Cadena_HOST(text, asterisk, angles, hash, upper));
            ASSERT_EQ(text.size(), 1);
            EXPECT_EQ(text[0], expected) << "code " << code << " options " << options;
        }
    }
}

TEST(HostText, everyCodeInsideALongLineIsReducedAsAlone)
{
    // Lines are long runs of blanks, digits and capitals; each code placed at every position
    // of a block of sixteen among them comes out as it does alone: every byte of the code page,
    // and characters beyond it at the edges of the narrowing to bytes.
    const QString run = QStringLiteral("0123 ABCXYZ ,-./9 ");
    QList<QChar> characters;
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        characters << platform::fromAnsi(QByteArrayView(&byte, 1)).at(0);
    }
    for (char16_t unit : {0x100, 0x120, 0x141, 0x7FFF, 0x8000, 0x8020, 0x8041, 0xFF20, 0xFFFF})
        characters << QChar(unit);
    for (int options : {0, 15}) {
        const bool on = options != 0;
        for (const QChar character : characters) {
            const int code = character.unicode();
            QString alone(character);
            KVG_STR::booConvertir_Cadena_HOST(alone, on, on, on, on);
            for (int at = 0; at < 17; ++at) {
                const QString before = run.left(at) + run;
                QString line = before + character + run + run.left(at);
                EXPECT_TRUE(KVG_STR::booConvertir_Cadena_HOST(line, on, on, on, on));
                ASSERT_EQ(line, before + alone + run + run.left(at)) << "code " << code << " at " << at;
            }
        }
    }
}

TEST(HostText, aNameComesOutInCapitalsOfTheSameLength)
{
    QString name = QStringLiteral("Muñoz Ibáñez & Cía., S.L.-\tÑandú");
    const qsizetype length = name.size();
    EXPECT_TRUE(KVG_STR::booConvertir_Cadena_HOST(name, true, true, true, true));
    EXPECT_EQ(name, QStringLiteral("MUÑOZ IBAÑEZ & CIA., S.L.- ÑANDU"));
    EXPECT_EQ(name.size(), length);
    QString empty;
    EXPECT_TRUE(KVG_STR::booConvertir_Cadena_HOST(empty, true, true, true, true));
    EXPECT_TRUE(empty.isEmpty());
    // A character outside the code page cannot travel: a blank, length kept.
    QString foreign = QStringLiteral("A漢B");
    KVG_STR::booConvertir_Cadena_HOST(foreign, true, true, true, true);
    EXPECT_EQ(foreign, QStringLiteral("A B"));
}

}  // namespace
