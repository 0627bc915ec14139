// Value conversions between screen texts and memory values.

#include "B_Conversiones.h"
#include "FCC.h"
#include "MessageBox.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace B_Conversiones;

namespace {

// The sign argument is a number: a negative one lets negative values through, while zero turns
// them into zero. In the tests below "-5" read as LNG gives -5 with kConSigno and 0 with
// kSinSigno.
const Currency kConSigno = Currency::fromRaw(-Currency::kScale);
const Currency kSinSigno;

// The result of the parse is dereferenced unchecked, so a text given here must be a valid amount.
// It is written with a decimal point and no thousands separators, unlike the screen texts.
Currency importe(const char *texto) { return *Currency::fromText(QString::fromLatin1(texto)); }

// GoogleTest builds a new fixture object for each test, so the messages counted in m_box come from
// the running test alone.
class GpanConversiones : public ::testing::Test {
protected:
    platform::ScopedMessageBox m_box;
};

TEST_F(GpanConversiones, wholeNumbersOnScreen)
{
    struct Caso {
        int32_t valor;
        int32_t longitud;
        bool mostrarCero, separadores, codigo, cerosDer, cerosIzq;
        const char *texto;
    };
    // With codigo set, the length rules: 42 padded on the left to 5 gives 00042, padded on the
    // right 42000, and the left wins when both are asked for. A code that is too long keeps its
    // first digits (123456 in 4 is 1234) and loses its sign. Without codigo the length cuts
    // nothing, and separators move the minus to the end, as in 1.234-.
    const Caso casos[] = {
        {0, 0, false, false, false, false, false, ""},
        {0, 0, true, false, false, false, false, "0"},
        {42, 5, false, false, true, false, true, "00042"},
        {42, 5, false, false, true, true, false, "42000"},
        {42, 5, false, false, true, true, true, "00042"},
        {123456, 4, false, false, true, false, false, "1234"},
        {-42, 3, false, false, true, false, true, "042"},
        {123456, 3, false, false, false, false, false, "123456"},
        {1234567, 0, false, true, false, false, false, "1.234.567"},
        {-1234, 0, false, true, false, false, false, "1.234-"},
        {-12, 0, false, false, false, false, false, "-12"},
        {999, 0, false, true, false, false, false, "999"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(strLNG_PAN_Long(c.valor, c.longitud, c.mostrarCero, c.separadores, c.codigo, c.cerosDer, c.cerosIzq),
                  QString::fromLatin1(c.texto))
            << c.valor;
}

TEST_F(GpanConversiones, memoryToScreenByKind)
{
    // Zero shows as an empty text unless the fourth argument asks for it to be shown.
    EXPECT_EQ(strMEM_PAN(Variant(int32_t(0)), 9, 0, false, false, false, {}, false, false), QString());
    EXPECT_EQ(strMEM_PAN(Variant(int32_t(0)), 9, 0, true, false, false, {}, false, false), QStringLiteral("0"));
    // An amount is filled up to its two decimals, so 1234.5 becomes 1.234,50. The sixth argument
    // adds the thousands points.
    EXPECT_EQ(strMEM_PAN(Variant(importe("1234.5")), 13, 2, false, false, true, QStringLiteral("IMPORTE"), false, false),
              QStringLiteral("1.234,50"));
    EXPECT_EQ(strMEM_PAN(Variant(importe("-0.5")), 13, 2, false, false, false, QStringLiteral("NUMERO"), false, false),
              QStringLiteral("-0,50"));
    EXPECT_EQ(strMEM_PAN(Variant(QStringLiteral("7")), 5, 0, false, true, false, QStringLiteral("CODIGO"), true, false),
              QStringLiteral("00007"));
    // Dates are read day first and a two-digit year is completed: 1/2/11 is the first of February
    // 2011.
    EXPECT_EQ(strMEM_PAN(Variant(QStringLiteral("1/2/11")), 10, 0, false, false, false, QStringLiteral("FECHA"), false,
                         false),
              QStringLiteral("01-02-2011"));
    EXPECT_EQ(strMEM_PAN(Variant(true), 1, 0, false, false, false, {}, false, false), QStringLiteral("S"));
    EXPECT_EQ(strMEM_PAN(Variant(false), 1, 0, false, false, false, {}, false, false), QStringLiteral("N"));
    EXPECT_TRUE(m_box->shown().isEmpty());

    // A double and an empty variant are not converted: the result is an empty text and a message
    // quoting the number of the variant's type, 5 and 0 here.
    EXPECT_EQ(strMEM_PAN(Variant(1.5), 1, 0, false, false, false, {}, false, false), QString());
    EXPECT_EQ(strMEM_PAN(Variant(), 1, 0, false, false, false, {}, false, false), QString());
    EXPECT_EQ(m_box->texts(), (QStringList{QStringLiteral("Variable de tipo no tratable '5'"),
                                           QStringLiteral("Variable de tipo no tratable '0'")}));
}

TEST_F(GpanConversiones, wholeNumbersReadBackWhatTheyShowed)
{
    struct Caso {
        const char *texto;
        int32_t valor;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Points that separate
    // groups of three are dropped, so 1.234 is 1234, but 12.34.5 is not grouped that way and ends
    // as 12. The minus may stand at either end, spaces may stand inside the number, and a text
    // without a number reads as 0.
    const Caso casos[] = {{"12abc", 12}, {"2.5", 2},         {"3.5", 4},         {"abc", 0},    {"", 0},
                          {" 42 ", 42},  {"1.234.567", 1234567}, {"1.234-", -1234}, {"-1.234", -1234},
                          {"1.234", 1234}, {"12-", -12},     {"-7", -7},         {"1 2", 12},   {"12.34.5", 12}};
    for (const Caso &c : casos) {
        // Starts as true, so the check below shows that a conversion that works does not clear it,
        // even for "abc" or an empty text.
        bool correcto = true;
        EXPECT_EQ(lngPAN_MEM_Long(QString::fromLatin1(c.texto), &correcto), c.valor) << c.texto;
        EXPECT_TRUE(correcto) << c.texto;
    }
    // Every shown whole number, negatives with separators included, reads back as itself.
    for (int32_t valor : {0, 7, 999, 1000, -1000, 1234567, -1234567, 2147483647, -2147483647}) {
        for (bool separadores : {false, true}) {
            // Zero is asked to be shown, so that 0 has a text of its own. With separators -1000 is
            // written 1.000- and without them -1000, and both must read back as the same number.
            const QString texto = strLNG_PAN_Long(valor, 0, true, separadores, false, false, false);
            EXPECT_EQ(lngPAN_MEM_Long(texto), valor) << texto.toStdString();
        }
    }
    EXPECT_TRUE(m_box->shown().isEmpty());

    // 3000000000 is above the 32-bit maximum of 2147483647. It is not cut to fit: the result is 0,
    // the flag turns false and one message is shown.
    bool correcto = true;
    EXPECT_EQ(lngPAN_MEM_Long(QStringLiteral("3000000000"), &correcto), 0);
    EXPECT_FALSE(correcto);
    // An assert rather than an expectation, because the next line indexes the list and must not
    // run when it is empty.
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("PAN->MEM (long)"));
}

TEST_F(GpanConversiones, screenToMemoryByType)
{
    // varPAN_MEM takes the text by reference and leaves it trimmed. The minus stays in the text
    // even though the value returned is 0, so the second call can read the same variable with the
    // sign allowed.
    QString texto = QStringLiteral("  -5 ");
    EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("LNG"), 9, 0, QStringLiteral("NUMERO"), false, kSinSigno)
                    .sameAs(Variant(int32_t(0))));
    EXPECT_EQ(texto, QStringLiteral("-5"));
    // The type name is matched without regard to case or outer spaces.
    EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral(" lng "), 9, 0, QString(), false, kConSigno)
                    .sameAs(Variant(int32_t(-5))));

    // Only the single letter S, in either case and with or without spaces around it, reads as
    // true.
    for (const char *si : {"S", "s", " S "}) {
        texto = QString::fromLatin1(si);
        EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("BOO"), 1, 0, QString(), false, kSinSigno).sameAs(Variant(true)));
    }
    // The word SI is false as well: the whole trimmed text is compared, not its first letter.
    for (const char *no : {"N", "SI", ""}) {
        texto = QString::fromLatin1(no);
        EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("BOO"), 1, 0, QString(), false, kSinSigno).sameAs(Variant(false)));
    }

    // Trimming comes before cutting to the length. In the other order the three characters kept
    // would include the leading space.
    texto = QStringLiteral(" ABCDEF ");
    EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("STR"), 3, 0, QStringLiteral("TEXTO"), false, kSinSigno)
                    .sameAs(Variant(QStringLiteral("ABC"))));
    // The text is set afresh because the call above may have changed it. A length of 0 means no
    // cut.
    texto = QStringLiteral(" ABCDEF ");
    EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("STR"), 0, 0, QStringLiteral("TEXTO"), false, kSinSigno)
                    .sameAs(Variant(QStringLiteral("ABCDEF"))));
    // A date that does not exist gives an empty string without a message, as the check after the
    // next case confirms.
    texto = QStringLiteral("31/02/2011");
    EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("STR"), 10, 0, QStringLiteral("FECHA"), false, kSinSigno)
                    .sameAs(Variant(QString())));
    // A time is completed to hours, minutes and seconds of two digits each.
    texto = QStringLiteral("9:5");
    EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("STR"), 8, 0, QStringLiteral("HORA"), false, kSinSigno)
                    .sameAs(Variant(QStringLiteral("09:05:00"))));
    EXPECT_TRUE(m_box->shown().isEmpty());

    // An unknown type still hands back the trimmed text as a string, and the message names the
    // type.
    texto = QStringLiteral(" x ");
    EXPECT_TRUE(varPAN_MEM(texto, QStringLiteral("DAT"), 1, 0, QString(), false, kSinSigno)
                    .sameAs(Variant(QStringLiteral("x"))));
    EXPECT_EQ(m_box->texts(), QStringList{QStringLiteral("Variable de tipo no tratable 'DAT'")});
}

TEST_F(GpanConversiones, amountsNeverChangeSilently)
{
    struct Caso {
        const char *texto;
        bool puntoComa;
        int decimales;
        const char *importe;  // nullptr: refused with a message
        // What the variable passed by reference must hold after the call.
        const char *textoDejado;
    };
    // Decimals beyond the field's two are rounded, a half going away from zero: 1.234.567,891
    // gives 1234567.89 and -0,005 gives -0.01. A refused text has points that do not form groups
    // of three, as in 1.2.3, a point after the comma, or a letter. An empty text is a zero amount,
    // not a refusal.
    const Caso casos[] = {
        {"1.234,50", false, 2, "1234.5", "1.234,50"},
        {"1.234.567,891", false, 2, "1234567.89", "1.234.567,891"},
        {"12,5", false, 2, "12.5", "12,5"},
        {"12.5", false, 2, "12.5", "12.5"},     // a lone point is the decimal point
        {"12.5", true, 2, "12.5", "12,5"},      // and the format may make it the comma
        {"1.234", false, 2, "1234", "1.234"},   // grouped in thousands: a whole amount
        {"1.234", true, 2, "1.23", "1,234"},    // unless the point stands for the comma
        {"1.234", true, 0, "1234", "1.234"},    // in a field without decimals it cannot
        {"1.234.5", true, 2, nullptr, "1.234.5"},
        {"1.2.3", false, 2, nullptr, "1.2.3"},
        {"1,5.2", false, 2, nullptr, "1,5.2"},
        {"12.34,5", false, 2, nullptr, "12.34,5"},
        {"12a", false, 2, nullptr, "12a"},
        {"1.234,50-", false, 2, "-1234.5", "1.234,50-"},
        {"-0,005", false, 2, "-0.01", "-0,005"},
        {"", false, 2, "0", ""},
        {",5", false, 2, "0.5", ",5"},
    };
    for (const Caso &c : casos) {
        // Each case counts its own messages, so those of the case before must go first.
        m_box->clear();
        QString texto = QString::fromLatin1(c.texto);
        const Variant valor = varPAN_MEM(texto, QStringLiteral("CUR"), 15, c.decimales, QStringLiteral("IMPORTE"),
                                         c.puntoComa, kConSigno);
        // The text changes only where a lone point is turned into a comma. A refused text stays as
        // it was typed.
        EXPECT_EQ(texto, QString::fromLatin1(c.textoDejado)) << c.texto;
        if (c.importe) {
            EXPECT_TRUE(valor.sameAs(Variant(importe(c.importe)))) << c.texto << " -> " << valor.toString().toStdString();
            EXPECT_TRUE(m_box->shown().isEmpty()) << c.texto;
        } else {
            // An empty variant tells a refused text from a real zero, which comes back as an
            // amount.
            EXPECT_TRUE(valor.isEmpty()) << c.texto;
            ASSERT_EQ(m_box->shown().size(), 1) << c.texto;
            EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("PAN->MEM"));
            EXPECT_TRUE(m_box->shown()[0].text.contains(QString::fromLatin1(c.texto)));
        }
    }
    // Without the sign allowed, a negative amount becomes zero and is still a Currency.
    QString negativo = QStringLiteral("-3,25");
    EXPECT_TRUE(varPAN_MEM(negativo, QStringLiteral("CUR"), 15, 2, QString(), false, kSinSigno)
                    .sameAs(Variant(Currency())));
}

TEST_F(GpanConversiones, everyShownAmountReadsBackAsItself)
{
    for (const char *valor : {"0", "0.01", "-0.01", "999.99", "1000", "-1234.5", "1234567.89", "-922337203685.47"}) {
        for (bool separadores : {false, true}) {
            // The shown text has a comma for its decimals, as in 1.234,50, so reading points as
            // commas must make no difference.
            for (bool puntoComa : {false, true}) {
                // Built again for each combination, because varPAN_MEM may rewrite the text it is
                // given.
                QString texto = strMEM_PAN(Variant(importe(valor)), 21, 2, true, false, separadores,
                                           QStringLiteral("IMPORTE"), false, false);
                const Variant leido = varPAN_MEM(texto, QStringLiteral("CUR"), 21, 2, QStringLiteral("IMPORTE"),
                                                 puntoComa, kConSigno);
                EXPECT_TRUE(leido.sameAs(Variant(importe(valor)))) << valor << " shown as " << texto.toStdString();
            }
        }
        // A field without decimals shows whole amounts grouped by points.
        QString entero = strMEM_PAN(Variant(importe(valor)), 21, 0, true, false, true, QStringLiteral("NUMERO"), false,
                                    false);
        // With no decimals a point cannot stand for the comma even though the flag is set: 999.99
        // is shown as 1.000 and must read back as 1000, not 1.
        const Variant leido = varPAN_MEM(entero, QStringLiteral("CUR"), 21, 0, QStringLiteral("NUMERO"), true, kConSigno);
        // The decimals are lost on the way to the screen, so the expected value is the rounded
        // amount.
        EXPECT_TRUE(leido.sameAs(Variant(curRedondear(importe(valor), 0)))) << valor;
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(GpanConversiones, pointAsComma)
{
    // Only a lone point becomes a comma. Several points are taken as thousands separators, and a
    // text that already has a comma is left alone.
    EXPECT_EQ(strPuntoAComa(QStringLiteral("12.50")), QStringLiteral("12,50"));
    EXPECT_EQ(strPuntoAComa(QStringLiteral("1.234.567")), QStringLiteral("1.234.567"));
    EXPECT_EQ(strPuntoAComa(QStringLiteral("1,5")), QStringLiteral("1,5"));
    EXPECT_EQ(strPuntoAComa(QStringLiteral("15")), QStringLiteral("15"));
}

TEST_F(GpanConversiones, hostTextKeepsItsLength)
{
    // Each character is replaced by exactly one other, so the text keeps its length. Accented
    // letters lose the accent and come out as capitals, ñ becomes Ñ, and quotes, brackets, the tab
    // and the other signs refused here become spaces. Plain lower-case letters stay as they are.
    QString texto = QStringLiteral("ñíO'Brien \"#*\" <a&b> Çé€ß¿\t[x]");
    const qsizetype longitud = texto.size();
    EXPECT_TRUE(booConvertirCadenaPantalla(texto));
    EXPECT_EQ(texto.size(), longitud);
    EXPECT_EQ(texto, QStringLiteral("ÑIO Brien      <a&b> CEEB   x "));

    // With these flags the plain letters become capitals too, angle brackets turn into round ones
    // and # and * are kept. A character with no counterpart still takes up one space.
    texto = QStringLiteral("a<b>#*ü漢");
    EXPECT_TRUE(booConvertir_Cadena_HOST(texto, false, true, false, true));
    EXPECT_EQ(texto, QStringLiteral("A(B)#*U "));
}

}  // namespace
