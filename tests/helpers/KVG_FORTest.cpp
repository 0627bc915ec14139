// Format conversions: amounts between database, memory and screen forms, the typed number
// split, stored integers and file amounts.

#include "HelperSupport.h"
#include "HelpersFixture.h"
#include "KVG_FOR.h"

namespace {

// Drives the KVG_FOR conversions with tables of texts and expected results, first the whole
// database-to-screen path and then its pieces. Mode "E" keeps two decimals, while the other modes
// tried round to whole units. m_box gathers the message boxes a conversion raises, so the tests
// tell text that quietly counts as zero from a number too large, which is reported. The last test
// rebuilds the amount readers from the public pieces and requires the same value and the same
// number of boxes for thousands of texts.
class FormatConversions : public HelpersFixture {};

QString amount(Currency value) { return value.toFixed(2); }

}  // namespace

TEST_F(FormatConversions, databaseFormToScreenForm)
{
    // A half is rounded away from zero, so -0.005 becomes -0,01. Zero and unreadable text both
    // give a blank field, and so does 0.4 in mode "P", because it is rounded to 0 before the blank
    // is chosen. Mode "X" rounds as "P" does, 1234.5 to 1235, yet still writes ",00".
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"1234.5", "E", "1.234,50"}, {"1234,567", "E", "1.234,57"}, {"-0.005", "E", "-0,01"},
        {"-0.5", "E", "-0,50"},      {"1000000", "E", "1.000.000,00"}, {"0", "E", ""},
        {"", "E", ""},               {"abc", "E", ""},            {"1234.5", "P", "1.235"},
        {"0.4", "P", ""},            {"1234.5", "X", "1.235,00"},
    };
    for (const auto &[input, mode, screen] : cases)
        EXPECT_EQ(KVG_FOR::strCurrencyBAS_PAN(QString::fromLatin1(input), QString::fromLatin1(mode)),
                  QString::fromLatin1(screen))
            << input << " " << mode;
    // Even "abc" must turn into a blank without a message.
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(FormatConversions, theSmallerPiecesOfTheChain)
{
    EXPECT_EQ(KVG_FOR::strCurrencyVAL_BAS(*Currency::fromText("1234.5678"), "E"), "1234.57");
    // A value that rounds to zero loses its sign: "0", not "-0".
    EXPECT_EQ(KVG_FOR::strCurrencyVAL_BAS(*Currency::fromText("-0.004"), "E"), "0");
    EXPECT_EQ(KVG_FOR::strCurrencyVAL_BAS(*Currency::fromText("12"), "E"), "12");
    // A lone point is kept as the decimal mark, so "1.234" stays 1.234; once a comma follows, the
    // point only groups thousands and "1.234,56" becomes 1234.56. A sign after the digits is
    // dropped, not applied: "12-" gives 12.
    const std::pair<const char *, const char *> formal[] = {
        {" +007,50 ", "7.5"}, {"-0,00", "0"}, {"12-", "12"}, {"1.234", "1.234"}, {"1.234,56", "1234.56"}, {"", "0"}};
    for (const auto &[input, result] : formal)
        EXPECT_EQ(KVG_FOR::strFormalizarValorBaseDatos(QString::fromLatin1(input)), QString::fromLatin1(result)) << input;
    QString sign, integer, decimals;
    KVG_FOR::voidTrocearNumero("-12,50", sign, integer, decimals, ",");
    EXPECT_EQ(QStringList({sign, integer, decimals}), QStringList({"-", "12", "5"}));
    // With "." as separator the comma is merely dropped and its digits run on: "-12,50" becomes
    // 1250 with decimals "0".
    KVG_FOR::voidTrocearNumero("-12,50", sign, integer, decimals, ".");
    EXPECT_EQ(QStringList({sign, integer, decimals}), QStringList({"-", "1250", "0"}));
    // This splitter always fills the three parts here: "+" for a missing sign and "0" for missing
    // decimals.
    KVG_FOR::voidTrocearNumero("12,", sign, integer, decimals, ",");
    EXPECT_EQ(QStringList({sign, integer, decimals}), QStringList({"+", "12", "0"}));
    // The digits are read as a fraction and rounded once: .449 to one place is 0.4, whereas
    // rounding by steps through .45 would give 0.5.
    EXPECT_DOUBLE_EQ(KVG_FOR::strRedondearDecimales("449", 1), 0.4);
    EXPECT_DOUBLE_EQ(KVG_FOR::strRedondearDecimales("45", 1), 0.5);
    EXPECT_DOUBLE_EQ(KVG_FOR::strRedondearDecimales("5", 0), 1);
    EXPECT_DOUBLE_EQ(KVG_FOR::strRedondearDecimales("7", 2), 0.7);
    // The result can reach 1, as .995 does at two places, so whoever joins it to an integer part
    // has to add it, not append its digits.
    EXPECT_DOUBLE_EQ(KVG_FOR::strRedondearDecimales("995", 2), 1.0);
    EXPECT_EQ(KVG_FOR::strIncorporarSeparadoresDeMiles("1234", "."), "1.234");
    EXPECT_EQ(KVG_FOR::strIncorporarSeparadoresDeMiles("", "."), "");
    // One zero must survive, or the number would turn into an empty text.
    EXPECT_EQ(KVG_FOR::strEliminarCerosIzquierda("000"), "0");
    EXPECT_EQ(KVG_FOR::strEliminarCerosDerecha("1200"), "12");
    EXPECT_EQ(KVG_FOR::strEliminarCaracteresNoNumericos("a-b"), "0");
    // A negative exponent gives 0, not 0.1.
    EXPECT_DOUBLE_EQ(KVG_FOR::lngPotencia(10, -1), 0);
    EXPECT_DOUBLE_EQ(KVG_FOR::lngPotencia(10, 3), 1000);
}

TEST_F(FormatConversions, integerDigitsBeyondTheCurrencyRangeCountAsZero)
{
    // Only the integer part is given up: the sign and the decimals still count, so twenty nines
    // with decimals "5" end as -0.50, together with one box.
    EXPECT_EQ(amount(KVG_FOR::curCrearCurrency("-", "99999999999999999999", "5", "E")), "-0.50");
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, "Funciones generales de conversión de formatos:curCrearCurrency");
}

TEST_F(FormatConversions, aTypedNumberIsSplitByTheSeparatorItHolds)
{
    struct Case {
        const char *text;
        const char *sign;
        const char *integer;
        const char *decimals;
    };
    // A single point is a decimal mark ("-12.5"), a repeated one groups thousands ("1.234.567").
    // With several commas the first one splits and the later ones vanish: "1,2,3" gives 1 and 23.
    // Unlike voidTrocearNumero, zeros are kept and missing parts stay empty.
    const Case cases[] = {
        {"1.234,56", "", "1234", "56"}, {"-12.5", "-", "12", "5"}, {"1.234.567", "", "1234567", ""},
        {"+,5", "+", "", "5"},          {"0012,500", "", "0012", "500"}, {"12 345", "", "12345", ""},
        {"   ", "", "", ""},            {"1,2,3", "", "1", "23"},
    };
    for (const Case &c : cases) {
        // The "x" left in each part proves that all three are overwritten, even for a blank text.
        QString sign = "x", integer = "x", decimals = "x";
        KVG_FOR::voidTrocearNumeroAutomatico(QString::fromLatin1(c.text), sign, integer, decimals);
        EXPECT_EQ(QStringList({sign, integer, decimals}),
                  QStringList({QString::fromLatin1(c.sign), QString::fromLatin1(c.integer), QString::fromLatin1(c.decimals)}))
            << c.text;
    }
}

TEST_F(FormatConversions, storedIntegersUseTheSpanishConventionsWhateverTheLocale)
{
    // Here a point never marks decimals: "1.234" is 1234. Exact halves go to the even neighbour,
    // so "2,5" gives 2 and "3,5" gives 4, while "2,51" is past the half and gives 3. A second
    // comma, or a point after the comma, makes the whole text count as 0.
    const std::pair<const char *, int32_t> cases[] = {
        {" 0042 ", 42}, {"-7", -7}, {"", 0}, {"12a", 0}, {"1.234", 1234}, {"2,5", 2}, {"3,5", 4}, {"2,51", 3},
        {"12.5.", 125}, {"-", 0}, {"1e3", 0}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {",6", 1}, {"-,6", -1}, {",5", 0}, {"2,50", 2}, {"1.235,5", 1236}, {"1,2,3", 0}, {"1,2.3", 0}, {".", 0},
        {"+", 0}, {"00000000000012", 12},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(KVG_FOR::lngBAS_VAL(QString::fromLatin1(text)), value) << text;
    // Malformed text gives 0 in silence; only a number outside 32 bits is reported.
    EXPECT_TRUE(m_box->shown().isEmpty());
    for (const char *beyond : {"3000000000", "2147483648", "99999999999999999999"}) {
        // Cleared for each text, so that the count of one below belongs to this text alone.
        m_box->clear();
        EXPECT_EQ(KVG_FOR::lngBAS_VAL(QString::fromLatin1(beyond)), 0) << beyond;
        ASSERT_EQ(m_box->shown().size(), 1) << beyond;
        EXPECT_EQ(m_box->shown().first().title, "Funciones generales de conversión de formatos:lngBAS_VAL");
    }
}

TEST_F(FormatConversions, decimalSeparatorsAndFileAmounts)
{
    // A single digit is filled up to "0.05", but two digits give ".45" without a zero in front.
    // With no places asked for, the text is only trimmed.
    const std::tuple<const char *, const char *, int, const char *> inserted[] = {
        {"12345", ".", 2, "123.45"}, {"5", ".", 2, "0.05"}, {"45", ".", 2, ".45"},
        {"", ".", 2, "0.00"},        {" 7 ", ".", 0, "7"},  {"123", ",", 1, "12,3"},
    };
    for (const auto &[text, separator, places, result] : inserted)
        EXPECT_EQ(KVG_FOR::insertarseparadordecimales(QString::fromLatin1(text), QString::fromLatin1(separator),
                                                      int16_t(places)),
                  QString::fromLatin1(result))
            << text;
    // In mode "E" the last two digits are the decimals: "00150" is 1.50. In the other modes the
    // text is in whole units and is rounded, 12.5 to 13.00 and 12.49 to 12.00.
    const std::tuple<const char *, const char *, const char *> files[] = {
        {"12345", "E", "123.45"}, {"00150", "E", "1.50"}, {"-150", "E", "-1.50"}, {"5", "E", "0.05"},
        {"", "E", "0.00"},        {"12345", "P", "12345.00"}, {"12.5", "P", "13.00"}, {"12.49", "", "12.00"},
    };
    for (const auto &[text, mode, value] : files)
        EXPECT_EQ(amount(KVG_FOR::curFic_VAL(QString::fromLatin1(text), QString::fromLatin1(mode))),
                  QString::fromLatin1(value))
            << text << " " << mode;
    EXPECT_TRUE(m_box->shown().isEmpty());
}

namespace {

// The conversion chain the amount readers stand for, step by step through the public pieces.
Currency porLaCadena(const QString &p_strImporte, const QString &p_strModo)
{
    QString sign, integer, decimals;
    // The text is put into point form first, which is why the split can use "." whatever separator
    // was typed.
    KVG_FOR::voidTrocearNumero(KVG_FOR::strFormalizarValorBaseDatos(p_strImporte), sign, integer, decimals, ".");
    return KVG_FOR::curCrearCurrency(sign, integer, decimals, p_strModo);
}

Currency ficheroPorLaCadena(const QString &p_strImporte, const QString &p_strModo)
{
    // Only mode "E" has its decimals implied by position; in the others a point already in the
    // text must keep its meaning, so nothing is inserted.
    return porLaCadena(p_strModo == u"E" ? KVG_FOR::insertarseparadordecimales(p_strImporte, ".", 2)
                                         : helpers::trimBlanks(p_strImporte),
                       p_strModo);
}

}  // namespace

// Amounts of plain form are read in one pass: every text must give what the whole chain
// gives, with the same boxes.
TEST_F(FormatConversions, amountsReadDirectlyAgreeWithTheWholeChain)
{
    QStringList textos = {
        "", " ", "   ", "0", "00000", "-0", "+0", "-0.00", "12345", "000000012345", " 12345 ", "-12345", "+12345",
        "- 12345", "12345-", "1.5", "1.49", "1.50", "1.005", "1.004", "1.995", "-1.995", "0.5", "-0.5", ".5", "5.",
        "-.5", "+.", ".", "-", "+", "--5", "+-5", "1.2.3", "1,5", "1.234,56", "12 34", "1a", "abc", "1e3", "\t12",
        "12\t", "99999999999999", "999999999999999", "99999999999999.995", "-99999999999999.99",
        "9999999999999999", "99999999999999999", "00000000000000000000000012", "922337203685477", "\u00bd",
        "\u0661\u0662", "00000000000000000000",
    };
    // Digits, signs, separators and blanks in every order, of every length up to five.
    const QString letras = QStringLiteral("05 9-.+,");
    // Each n is written in base 8, lowest digit first, and each digit picks a character: 332 is 4,
    // 1, 5 and gives "-5.".
    for (int n = 0; n < 8 * 8 * 8 * 8 * 8; ++n) {
        QString texto;
        for (int resto = n; resto > 0; resto /= 8)
            texto += letras.at(resto % 8);
        textos << texto;
    }
    // The same value and the same boxes as the chain.
    const auto comparar = [&](const QString &p_strTexto, const QString &p_strModo, auto p_lector, auto p_cadena) {
        m_box->clear();
        const Currency esperado = p_cadena(p_strTexto, p_strModo);
        // The count is kept before the boxes are cleared for the direct reader; without that
        // second clearing its own count would include the chain's.
        const qsizetype cajas = m_box->shown().size();
        m_box->clear();
        // raw() compares the stored value itself, so a difference that two decimals would hide
        // still shows.
        EXPECT_EQ(p_lector(p_strTexto, p_strModo).raw(), esperado.raw()) << "'" << p_strTexto << "' " << p_strModo;
        EXPECT_EQ(m_box->shown().size(), cajas) << "'" << p_strTexto << "' " << p_strModo;
    };
    // The empty mode goes through the same branch as "P" in ficheroPorLaCadena. Three modes and
    // two readers make nearly 200,000 comparisons.
    for (const QString &modo : {QStringLiteral("E"), QStringLiteral("P"), QString()}) {
        for (const QString &texto : textos) {
            comparar(texto, modo, KVG_FOR::curFic_VAL, ficheroPorLaCadena);
            comparar(texto, modo, KVG_FOR::curBAS_VAL, porLaCadena);
        }
    }
}
