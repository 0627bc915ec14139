#include "CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct CodePageCase {
    const char *text;   // UTF-8
    QByteArray bytes;   // in the code page
};

TEST(CodePageTest, ansiIsWindows1252IncludingItsExtraRow)
{
    const CodePageCase cases[] = {
        {"OrigenGrabación", QByteArray("OrigenGrabaci\xF3n")},
        {"€", QByteArray("\x80")},
        {"Ñandú, año", QByteArray("\xD1" "and\xFA" ", a\xF1o")},
        {"‚ƒ„…†‡ˆ‰Š‹Œ", QByteArray("\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C")},
        {"‘’“”•–—˜™š›œžŸ", QByteArray("\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F")},
        {"\u00A0¿ÿ", QByteArray("\xA0\xBF\xFF")},
    };
    for (const CodePageCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(toAnsi(text), c.bytes) << c.text;
        EXPECT_EQ(fromAnsi(c.bytes), text) << c.text;
    }
}

TEST(CodePageTest, oemIsCodePage850)
{
    const CodePageCase cases[] = {
        {"OrigenGrabación", QByteArray("OrigenGrabaci\xA2n")},
        {"ñÑçÇáéíóúü", QByteArray("\xA4\xA5\x87\x80\xA0\x82\xA1\xA2\xA3\x81")},
        {"ÁÉÍÓÚ", QByteArray("\xB5\x90\xD6\xE0\xE9")},
        {"ª º ¿ ¡ ı", QByteArray("\xA6 \xA7 \xA8 \xAD \xD5")},
        {"═║╔█░", QByteArray("\xCD\xBA\xC9\xDB\xB0")},
        {"\u00A0■", QByteArray("\xFF\xFE")},
    };
    // "€" has no place in code page 850; "ı" is its 0xD5.
    EXPECT_EQ(toOem(QStringLiteral("€")), QByteArray("?"));
    EXPECT_EQ(fromOem(QByteArray("\xD5")), QStringLiteral("ı"));
    for (const CodePageCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(toOem(text), c.bytes) << c.text;
        EXPECT_EQ(fromOem(c.bytes), text) << c.text;
    }
}

TEST(CodePageTest, everyByteRoundTripsThroughBothPages)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
    EXPECT_EQ(toOem(fromOem(all)), all);
    // The bytes Windows-1252 leaves undefined stand for the control characters of their number.
    EXPECT_EQ(fromAnsi(QByteArray("\x81\x8D\x8F\x90\x9D")), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
}

TEST(CodePageTest, unmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toAnsi(QStringLiteral("a─b")), QByteArray("a?b"));
    EXPECT_EQ(toAnsi(QStringLiteral("ı")), QByteArray("?"));
    EXPECT_EQ(toOem(QStringLiteral("a“b”")), QByteArray("a?b?"));
    // A character outside the basic plane is one character: one "?".
    EXPECT_EQ(toAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_EQ(toAnsi(QString()), QByteArray());
}

TEST(CodePageTest, convertsBytesBetweenOemAndAnsi)
{
    EXPECT_EQ(oemToAnsi(QByteArray("Espa\xA4" "a \x80")), QByteArray("Espa\xF1" "a \xC7"));
    EXPECT_EQ(ansiToOem(QByteArray("Espa\xF1" "a \xC7")), QByteArray("Espa\xA4" "a \x80"));
    // A box-drawing character of the OEM page has no ANSI form; the euro has no OEM form.
    EXPECT_EQ(oemToAnsi(QByteArray("\xCD")), QByteArray("?"));
    EXPECT_EQ(ansiToOem(QByteArray("\x80")), QByteArray("?"));
}

}  // namespace

TEST(CodePageTest, longTextsKeepEachCharactersByteAroundTheirAsciiRuns)
{
    // A character outside ASCII, a pair of surrogates and a line end placed across every
    // position of a block of sixteen.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (int desde = 0; desde < 34; ++desde) {
        SCOPED_TRACE(desde);
        const QString texto = QString(desde, u'a') + QStringLiteral("\u00d1") + QString(15, u'b') + emoji
                              + QString(desde % 17, u'c') + QStringLiteral("\u20ac\r\n") + QString(40, u'd');
        const QByteArray cola = QByteArray(15, 'b') + '?' + QByteArray(desde % 17, 'c');
        EXPECT_EQ(toAnsi(texto), QByteArray(desde, 'a') + "\xd1" + cola + "\x80\r\n" + QByteArray(40, 'd'));
        EXPECT_EQ(toOem(texto), QByteArray(desde, 'a') + "\xa5" + cola + "?\r\n" + QByteArray(40, 'd'));
    }
}
