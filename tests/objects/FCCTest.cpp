// The value conversions between memory, database, screen and file forms.

#include "DefinicionesPrueba.h"
#include "FCC.h"
#include "MessageBox.h"
#include "QtTranslations.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Runs tables of cases through the conversion functions and compares the returned value, the
// success flag and the boxes that a ScopedMessageBox recorded. Expected amounts are built with
// cur, which reads a point as the decimal mark, so they do not pass through the conversion being
// checked. Where a flag is handed over it starts as true, so a false can only come from the call.
// A refused value typically shows as an empty text or a zero, a false flag and a box. Most tables
// are local to their test; this row type serves the first one.
struct ImportePantalla {
    const char *valor;
    bool miles;
    int decimales;
    bool mostrarCero;
    const char *esperado;
};

// Whether a zero is hidden is decided on the amount before rounding: 0 gives an empty text, while
// 0.004 at two decimals still shows "0,00". Halves move away from zero on both sides, so 2.345 and
// -2.345 give 2,35 and -2,35.
TEST(ConversionesValor, amountsToScreenRoundHalfAwayFromZeroAndHideAnExactZero)
{
    // The odd decimals matter too: 7 behaves like 4, the digits a currency holds, and -1 behaves
    // like 0, so 1.5 becomes 2. Rounding comes before grouping, as 1234567.5 without decimals
    // gives 1.234.568, and -0.004 loses its minus once it rounds to zero.
    const ImportePantalla casos[] = {
        {"0", true, 2, false, ""},
        {"0", true, 2, true, "0,00"},
        {"0.004", false, 2, false, "0,00"},
        {"-0.004", false, 2, false, "0,00"},
        {"2.345", false, 2, false, "2,35"},
        {"-2.345", false, 2, false, "-2,35"},
        {"2.3449", false, 2, false, "2,34"},
        {"0.5", false, 0, false, "1"},
        {"-0.5", false, 0, false, "-1"},
        {"1.2345", false, 4, false, "1,2345"},
        {"1.2345", false, 7, false, "1,2345"},
        {"1.5", false, -1, false, "2"},
        {"1234567.5", true, 2, false, "1.234.567,50"},
        {"1234567.5", true, 0, false, "1.234.568"},
        {"-1234.5", true, 2, false, "-1.234,50"},
        {"-1234.5", true, 0, false, "-1.235"},
        {"-1234.5", false, 1, false, "-1234,5"},
    };
    platform::ScopedMessageBox box;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.valor);
        bool correcto = true;
        EXPECT_EQ(strCurrencyMEM_PAN(cur(caso.valor), caso.miles, int16_t(caso.decimales), caso.mostrarCero,
                                     &correcto),
                  QString::fromUtf8(caso.esperado));
        EXPECT_TRUE(correcto);
    }
    // One recorder spans the whole table, so a box from a single row fails here, after the trace
    // that would name the row has gone.
    EXPECT_TRUE(box->shown().isEmpty());
}

// These forms have no thousands separators and round as the screen does (-0.5 without decimals is
// -1). An exact zero becomes an empty text, but 0.004 is written as "0.00", so an empty text
// stands for a true zero only.
TEST(ConversionesValor, databaseAndFileFormsUseAPointAndLeaveZeroEmpty)
{
    EXPECT_EQ(strCurrencyMEM_BAS(cur("1234.5"), 2), QStringLiteral("1234.50"));
    EXPECT_EQ(strCurrencyMEM_BAS(cur("0"), 2), QString());
    EXPECT_EQ(strCurrencyMEM_BAS(cur("-0.5"), 0), QStringLiteral("-1"));
    EXPECT_EQ(strCurrencyMEM_BAS(cur("0.004"), 2), QStringLiteral("0.00"));
    EXPECT_EQ(strCurrencyMEM_BAS(cur("1234567.891"), 2), QStringLiteral("1234567.89"));
    EXPECT_EQ(strCurrencyMEM_FIC(cur("12.5"), 2), QStringLiteral("12.50"));
    // Only the point goes; the sign and the digits stay. 12.50 becomes 1250, so whoever reads the
    // result must know how many decimals it carries.
    EXPECT_EQ(strQuitarPuntoDecimal(QStringLiteral("12.50")), QStringLiteral("1250"));
    EXPECT_EQ(strQuitarPuntoDecimal(QStringLiteral("-5.50")), QStringLiteral("-550"));
    EXPECT_EQ(strQuitarPuntoDecimal(QString()), QString());
    EXPECT_EQ(strQuitarPuntoDecimal(QStringLiteral("125")), QStringLiteral("125"));
}

TEST(ConversionesValor, screenAndDatabaseTextsReadAsAmounts)
{
    struct Caso {
        const char *texto;
        int decimales;
        const char *esperado;
    };
    // Digits past the fourth decimal are cut before any rounding: 1,99999 stays 1.9999 and does
    // not become 2. Rounding to the requested decimals comes after that, so -7,125 at two gives
    // -7.13. Letters and a misplaced sign are skipped (12-3 reads as 123), and a sign alone is 0.
    // The last row is the largest amount a currency can hold.
    const Caso pantalla[] = {
        {"+5", 2, "5"},          {"-", 2, "0"},          {"12-3", 2, "123"},       {"1,23456", 4, "1.2345"},
        {"1,99999", 4, "1.9999"}, {"1.234.567,891", 2, "1234567.89"}, {"12abc,5", 2, "12.5"}, {"", 2, "0"},
        {"  -7,125 ", 2, "-7.13"}, {"922337203685477,5807", 4, "922337203685477.5807"},
    };
    for (const auto &caso : pantalla) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(curCurrencyPAN_MEM(QString::fromLatin1(caso.texto), caso.decimales), cur(caso.esperado));
    }
    // Database text may use a comma or a point as decimal mark. With several points the last one
    // counts: 1.234.5 reads as 1234.5, whereas on the screen a point only groups thousands.
    const Caso base[] = {
        {"1234.5", 2, "1234.5"}, {"1234,5", 2, "1234.5"}, {"1.234.5", 2, "1234.5"}, {"", 2, "0"},
        {"-0.125", 2, "-0.13"},  {"7", 0, "7"},
    };
    for (const auto &caso : base) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(curCurrencyBAS_MEM(QString::fromLatin1(caso.texto), caso.decimales), cur(caso.esperado));
    }
}

// An amount beyond the currency range used to keep only its fraction (or become 0) as if it
// were a real value: now the caller learns of it.
TEST(ConversionesValor, anAmountBeyondTheCurrencyRangeIsReportedNotTruncated)
{
    // The second text is just one ten-thousandth above the largest currency, 922337203685477.5807,
    // so it checks the exact limit. The third does not fit 64 bits even before the four decimals
    // are added.
    const char *const demasiado[] = {"1234567890123456,75", "922337203685477,5808", "99999999999999999999"};
    for (const char *texto : demasiado) {
        SCOPED_TRACE(texto);
        // A new recorder for each text makes the count below mean one box per call.
        platform::ScopedMessageBox box;
        bool correcto = true;
        EXPECT_EQ(curCurrencyPAN_MEM(QString::fromLatin1(texto), 2, &correcto), Currency());
        EXPECT_FALSE(correcto);
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown()[0].text, QStringLiteral("Importe demasiado grande"));
        EXPECT_EQ(box->shown()[0].icon, platform::MsgIcon::Information);
    }
    // Reading from the database has the same limit. Only the result and the flag are checked here;
    // the recorder just takes in what is shown.
    platform::ScopedMessageBox box;
    bool correcto = true;
    EXPECT_EQ(curCurrencyBAS_MEM(QStringLiteral("1234567890123456.5"), 2, &correcto), Currency());
    EXPECT_FALSE(correcto);
}

TEST(ConversionesValor, roundingTheLargestAmountUpFailsUnderRedondear)
{
    platform::ScopedMessageBox box;
    bool correcto = true;
    // The raw value counts ten-thousandths, so this is 922337203685477.5807. Rounded to a whole
    // number it would be 922337203685478, whose raw form, 9223372036854780000, is above the 64-bit
    // maximum.
    const Currency mayor = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(curRedondear(mayor, 0, &correcto), Currency());
    EXPECT_FALSE(correcto);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Redondear"));
    // The screen form of it fails too, rather than show 0.
    correcto = true;
    EXPECT_EQ(strCurrencyMEM_PAN(mayor, true, 0, false, &correcto), QString());
    EXPECT_FALSE(correcto);
    // Rounding that does not carry past the range is fine.
    correcto = true;
    // At four decimals there is nothing to round. At two, .5807 goes down to .58, so nothing is
    // carried.
    EXPECT_EQ(curRedondear(mayor, 4, &correcto), mayor);
    EXPECT_EQ(strCurrencyMEM_PAN(mayor, true, 2, false, &correcto), QStringLiteral("922.337.203.685.477,58"));
    EXPECT_TRUE(correcto);
}

TEST(ConversionesValor, numberPartsAndThousandsSeparators)
{
    QString signo, entero, decimal;
    // The fraction is cut to the requested two digits, not rounded: 5678 gives 56, not 57. Outer
    // spaces and thousands points are dropped.
    SepararNumeroEnPartes(QStringLiteral(" -1.234,5678 "), QStringLiteral(","), signo, entero, decimal, 2);
    EXPECT_EQ(signo, QStringLiteral("-"));
    EXPECT_EQ(entero, QStringLiteral("1234"));
    EXPECT_EQ(decimal, QStringLiteral("56"));
    // The three variables still hold the parts of the previous number, so this also shows that
    // every output is written again. A lone plus leaves no sign and "0" in both other parts.
    SepararNumeroEnPartes(QStringLiteral("+"), QStringLiteral(","), signo, entero, decimal, 4);
    EXPECT_EQ(signo, QString());
    EXPECT_EQ(entero, QStringLiteral("0"));
    EXPECT_EQ(decimal, QStringLiteral("0"));

    EXPECT_EQ(strPonerSeparadoresMiles(QStringLiteral("1234567")), QStringLiteral("1.234.567"));
    EXPECT_EQ(strPonerSeparadoresMiles(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(strPonerSeparadoresMiles(QString()), QString());
    // A plus is dropped and a minus kept. The sign does not count as a digit when grouping, so
    // -123456 gives -123.456 with no point after the minus.
    EXPECT_EQ(strPonerSeparadoresMiles(QStringLiteral("+1234")), QStringLiteral("1.234"));
    EXPECT_EQ(strPonerSeparadoresMiles(QStringLiteral("-123456")), QStringLiteral("-123.456"));
    EXPECT_EQ(strSeparadorDecimal(), QStringLiteral(","));
    EXPECT_EQ(strSeparadorMiles(), QStringLiteral("."));
}

TEST(ConversionesValor, wholeNumbersFromTheDatabase)
{
    struct Caso {
        const char *texto;
        int longitud;
        int32_t esperado;
    };
    // Halves go to the even neighbour here, unlike amounts: 2.5 gives 2 and 3.5 gives 4. A length
    // of 0 means no limit, and outer spaces do not count towards it, so " 1234 " fits in 4.
    const Caso casos[] = {{"2.5", 0, 2}, {"3.5", 0, 4}, {"12abc", 0, 12}, {"", 0, 0},
                          {" 1234 ", 4, 1234}, {"-2147483648", 0, std::numeric_limits<int32_t>::min()}};
    platform::ScopedMessageBox box;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        bool correcto = true;
        EXPECT_EQ(lngLongBAS_MEM(QString::fromLatin1(caso.texto), caso.longitud, &correcto), caso.esperado);
        EXPECT_TRUE(correcto);
    }
    EXPECT_TRUE(box->shown().isEmpty());
}

// A stored number longer than the property used to be cut (123456 became 1234); a number
// beyond 32 bits gives the overflow. Both are refused with a box.
TEST(ConversionesValor, aStoredWholeNumberThatDoesNotFitIsRefused)
{
    struct Caso {
        const char *texto;
        int longitud;
    };
    // The first row breaks the length limit. The second has no limit (0) and fails because
    // 99999999999 is above 2147483647. The rows name their type because the loop could not deduce
    // it from bare braces.
    for (const Caso &caso : {Caso{"123456", 4}, Caso{"99999999999", 0}}) {
        SCOPED_TRACE(caso.texto);
        platform::ScopedMessageBox box;
        bool correcto = true;
        EXPECT_EQ(lngLongBAS_MEM(QString::fromLatin1(caso.texto), caso.longitud, &correcto), 0);
        EXPECT_FALSE(correcto);
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown()[0].title, QStringLiteral("(long) BAS -> MEM"));
    }
    // The refused text is quoted as it was stored, even when it looks like a placeholder.
    platform::ScopedMessageBox box;
    // The value is chosen to catch texts filled in with chained arg calls: the second call would
    // replace the %1 inside the quoted value with 3. The flag is left out here, as it is optional.
    EXPECT_EQ(lngLongBAS_MEM(QStringLiteral("%1%2"), 3), 0);
    EXPECT_EQ(box->texts(), QStringList{"El valor '%1%2' no cabe en la longitud 3 del campo."});
}

// The box speaks the user's language: the title stays, the text follows the language.
TEST(ConversionesValor, aRefusedWholeNumberIsExplainedInTheUsersLanguage)
{
    struct Caso {
        const char *idioma;
        const char *texto;
        int longitud;
        const char *esperado;
    };
    const Caso casos[] = {
        {"C", "123456", 4, "El valor '123456' no cabe en la longitud 4 del campo."},
        {"E", "123456", 4, "'123456' balioa ez da sartzen eremuaren 4 luzeran."},
        {"C", "99999999999", 0, "Desbordamiento"},
        {"E", "99999999999", 0, "Gainezkatzea"},
    };
    for (const Caso &caso : casos) {
        // The first operand has to be a std::string, since two plain character pointers cannot be
        // added.
        SCOPED_TRACE(std::string(caso.idioma) + " " + caso.texto);
        platform::ScopedMessageBox box;
        platform::setIdiomaEjecucion(QString::fromLatin1(caso.idioma));
        bool correcto = true;
        const int32_t valor = lngLongBAS_MEM(QString::fromLatin1(caso.texto), caso.longitud, &correcto);
        // The language is put back before the checks, because a failing ASSERT leaves the test at
        // once and later tests would then run in the wrong language.
        platform::setIdiomaEjecucion(QStringLiteral("C"));
        EXPECT_EQ(valor, 0);
        EXPECT_FALSE(correcto);
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown()[0].title, QStringLiteral("(long) BAS -> MEM"));
        EXPECT_EQ(box->shown()[0].text, QString::fromUtf8(caso.esperado));
    }
}

// What reading would refuse is refused at writing, with the same words: a saved row can
// always be loaded again.
TEST(ConversionesValor, aWholeNumberIsWrittenOnlyWhenItCanBeReadBack)
{
    struct Caso {
        int32_t valor;
        int longitud;
        const char *texto;  // "" when refused
    };
    // The minus takes up a place: -99 fits in 3, while -100 needs four characters and is refused
    // although it has only three digits.
    const Caso casos[] = {{999, 3, "999"}, {1000, 3, ""}, {-99, 3, "-99"}, {-100, 3, ""}, {123456, 0, "123456"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.valor);
        platform::ScopedMessageBox box;
        bool escrito = true;
        const QString texto = strMEM_BAS(Variant(caso.valor), caso.longitud, &escrito);
        EXPECT_EQ(texto, QString::fromLatin1(caso.texto));
        bool leido = true;
        const int32_t valor = lngLongBAS_MEM(QString::number(caso.valor), caso.longitud, &leido);
        EXPECT_EQ(escrito, leido);
        // This holds because no row has the value 0: an accepted zero is also written as an empty
        // text.
        EXPECT_EQ(escrito, !texto.isEmpty());
        if (leido) {
            EXPECT_EQ(valor, caso.valor);
        }
        // A refused value gives two boxes, the first from writing and the second from reading, and
        // their texts must be equal.
        ASSERT_EQ(box->shown().size(), escrito ? 0 : 2);
        if (!escrito) {
            EXPECT_EQ(box->shown()[0].text, box->shown()[1].text);
        }
    }
}

TEST(ConversionesValor, wholeNumbersToScreen)
{
    platform::ScopedMessageBox box;
    // The three flags are, in order, show a zero, group the thousands and fill with zeros up to
    // the width in the second argument.
    EXPECT_EQ(strLongMEM_PAN(0, 0, false, false, false), QString());
    EXPECT_EQ(strLongMEM_PAN(0, 0, true, false, false), QStringLiteral("0"));
    EXPECT_EQ(strLongMEM_PAN(42, 5, false, false, true), QStringLiteral("00042"));
    EXPECT_EQ(strLongMEM_PAN(-42, 5, false, false, false), QStringLiteral("-42"));
    EXPECT_EQ(strLongMEM_PAN(1234567, 0, false, true, false), QStringLiteral("1.234.567"));
    EXPECT_EQ(strLongMEM_PAN(-1234, 0, false, true, false), QStringLiteral("-1.234"));
    // A negative width counts as no width: nothing is filled and nothing is refused.
    EXPECT_EQ(strLongMEM_PAN(1234, -3, false, false, true), QStringLiteral("1234"));
    EXPECT_TRUE(box->shown().isEmpty());
}

// Zero filling used to drop the sign (-42 became 00042) and cut long values (123456 became
// 1234): a value that does not fit is refused instead.
TEST(ConversionesValor, zeroFillingRefusesASignOrTooManyDigits)
{
    struct Caso {
        int32_t valor;
        int ancho;
    };
    // Any negative value is refused when filling, whether the width has room to spare (-42 in 5)
    // or just fits the text (-42 in 3).
    for (const Caso &caso : {Caso{-42, 5}, Caso{-42, 3}, Caso{123456, 4}}) {
        SCOPED_TRACE(caso.valor);
        platform::ScopedMessageBox box;
        bool correcto = true;
        EXPECT_EQ(strLongMEM_PAN(caso.valor, caso.ancho, false, false, true, &correcto), QString());
        EXPECT_FALSE(correcto);
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown()[0].title, QStringLiteral("LNG->PAN (long)"));
    }
}

TEST(ConversionesValor, yesNoAndTexts)
{
    // Spaces and case are ignored, but the text must be the single letter: "SI" reads as false.
    for (const char *verdadero : {"S", "s", " S "})
        EXPECT_TRUE(booBooleanBAS_MEM(QString::fromLatin1(verdadero))) << verdadero;
    for (const char *falso : {"SI", "N", "-1", ""})
        EXPECT_FALSE(booBooleanBAS_MEM(QString::fromLatin1(falso))) << falso;
    EXPECT_EQ(strBooleanMEM_PAN(true), QStringLiteral("S"));
    EXPECT_EQ(strBooleanMEM_PAN(false), QStringLiteral("N"));

    EXPECT_EQ(strStringBAS_MEM(QStringLiteral("  abcdef "), 3, QStringLiteral("TXT")), QStringLiteral("abc"));
    // Trimming happens before and after the cut: "ab  cd" cut to three is "ab " and ends as "ab".
    EXPECT_EQ(strStringBAS_MEM(QStringLiteral(" ab  cd"), 3, QStringLiteral("TXT")), QStringLiteral("ab"));
    // The third argument is the kind of data, matched without regard to spaces or case. A length
    // of 0 cuts nothing.
    EXPECT_EQ(strStringBAS_MEM(QStringLiteral("2010-03-15"), 0, QStringLiteral(" fec ")), QStringLiteral("15-03-2010"));
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral(" abc "), 0, QString(), false, false, false), QStringLiteral("abc"));
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral(" abcdef "), 3, QString(), false, false, false), QStringLiteral("abc"));
    // The flags are fill, zeros on the right and zeros on the left. Each side gets its zeros from
    // the original length, so 12 in width 5 gets three on both sides when both are asked, and ends
    // eight characters long.
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral("12"), 5, QString(), true, false, true), QStringLiteral("00012"));
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral("12"), 5, QString(), true, true, false), QStringLiteral("12000"));
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral("12"), 5, QString(), true, true, true), QStringLiteral("00012000"));
    // A text with anything but digits is left unfilled.
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral("1a"), 5, QString(), true, false, true), QStringLiteral("1a"));
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral("15/3/10"), 10, QStringLiteral("fecha"), false, false, false),
              QStringLiteral("15-03-2010"));
    EXPECT_EQ(strStringMEM_PAN(QStringLiteral("9:5"), 8, QStringLiteral(" HORA"), false, false, false),
              QStringLiteral("09:05:00"));
    // An empty text passes as digits only, so a caller that needs a number has to test for
    // emptiness as well.
    EXPECT_TRUE(booSoloDigitos(QString()));
    EXPECT_FALSE(booSoloDigitos(QStringLiteral("12 3")));
}

TEST(ConversionesValor, memoryValuesToDatabaseTextByKind)
{
    platform::ScopedMessageBox box;
    // What the second argument means depends on the kind of value: the length limit for whole
    // numbers and texts, the number of decimals for amounts. A zero of either numeric kind is
    // written empty, but false is written as "N".
    EXPECT_EQ(strMEM_BAS(Variant(int32_t(0)), 9), QString());
    EXPECT_EQ(strMEM_BAS(Variant(int32_t(-12)), 9), QStringLiteral("-12"));
    EXPECT_EQ(strMEM_BAS(Variant(Currency()), 2), QString());
    EXPECT_EQ(strMEM_BAS(Variant(cur("1234.5")), 2), QStringLiteral("1234.50"));
    EXPECT_EQ(strMEM_BAS(Variant(QStringLiteral("  abc  ")), 2), QStringLiteral("ab"));
    EXPECT_EQ(strMEM_BAS(Variant(true), 1), QStringLiteral("S"));
    EXPECT_EQ(strMEM_BAS(Variant(false), 1), QStringLiteral("N"));
    EXPECT_TRUE(box->shown().isEmpty());

    struct Caso {
        Variant valor;
        const char *numero;
    };
    // The number quoted in the box is the variant's type number. Whole numbers are accepted only
    // as 32 bits, so a 16-bit 3 is refused although its value would fit.
    const Caso noTratables[] = {{Variant(2.5), "5"}, {Variant(), "0"}, {Variant::null(), "1"},
                                {Variant(int16_t(3)), "2"}};
    for (const auto &caso : noTratables) {
        SCOPED_TRACE(caso.numero);
        platform::ScopedMessageBox otra;
        bool correcto = true;
        EXPECT_EQ(strMEM_BAS(caso.valor, 9, &correcto), QString());
        EXPECT_FALSE(correcto);
        ASSERT_EQ(otra->shown().size(), 1);
        EXPECT_EQ(otra->shown()[0].text,
                  QStringLiteral("Variable de tipo no tratable '%1'").arg(QString::fromLatin1(caso.numero)));
    }
}

TEST(ConversionesValor, datesNormaliseToDayMonthYear)
{
    struct Caso {
        const char *texto;
        const char *esperado;
    };
    // Two-digit years up to 50 fall in 2000 and later ones in 1900: 50 is 2050, 51 is 1951. Three
    // digits are taken as they stand (150 is year 0150), and a missing year is 2000. Without
    // separators, six or eight digits are split as day, month, year. Days that do not exist, such
    // as 29/02/2011, give an empty text.
    const Caso casos[] = {
        {"31/12/99", "31-12-1999"}, {"31/02/2010", ""},         {"1/1/50", "01-01-2050"},
        {"1/1/51", "01-01-1951"},   {"15/03", "15-03-2000"},    {"15/13/2010", ""},
        {"15 03 2010", ""},         {"1/3/10", "01-03-2010"},   {"150310", "15-03-2010"},
        {"15032010", "15-03-2010"}, {"15.03.99", "15-03-1999"}, {"29-02-2012", "29-02-2012"},
        {"29/02/2011", ""},         {"", ""},                   {"  5-7-2021 ", "05-07-2021"},
        {"0/3/2010", ""},           {"1/1/150", "01-01-0150"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(strNormalizarFecha(QString::fromLatin1(caso.texto)), QString::fromLatin1(caso.esperado));
    }
    int dia = 0, mes = 0, anio = 0;
    DescomponerFecha(QStringLiteral("15/03"), dia, mes, anio);
    EXPECT_EQ(dia, 15);
    EXPECT_EQ(mes, 3);
    EXPECT_EQ(anio, 2000);

    EXPECT_EQ(strFechaBAS_MEM(QStringLiteral("2010-03-15")), QStringLiteral("15-03-2010"));
    // The database form is strict: month and day need two digits each, so this gives an empty text
    // and is not repaired.
    EXPECT_EQ(strFechaBAS_MEM(QStringLiteral("2010-3-15")), QString());
    EXPECT_EQ(strFechaBAS_MEM(QString()), QString());
    EXPECT_EQ(strFechaMEM_BAS(QStringLiteral("15-03-2010")), QStringLiteral("2010-03-15"));
    EXPECT_EQ(strFechaMEM_BAS(QStringLiteral("31-02-2010")), QString());
    // Only eight plain digits can be inverted; the same date with hyphens gives an empty text.
    EXPECT_EQ(strInvertirFecha(QStringLiteral("15032010")), QStringLiteral("20100315"));
    EXPECT_EQ(strInvertirFecha(QStringLiteral("15-03-2010")), QString());
    EXPECT_EQ(strFormatearFecha(QStringLiteral("05/03/2010")), QStringLiteral("05-03-2010"));
    EXPECT_EQ(strFormatearFecha(QStringLiteral("no es fecha")), QString());
}

TEST(ConversionesValor, timesAcceptEveryMinuteAndSecondUpTo59)
{
    struct Caso {
        const char *texto;
        const char *esperado;
    };
    // Missing parts count as zero, so 7 becomes 07:00:00, but an empty text stays empty and does
    // not turn into midnight.
    const Caso casos[] = {{"9:5:7", "09:05:07"}, {"23:59:59", "23:59:59"}, {"00:59:00", "00:59:00"},
                          {"24:00:00", ""},      {"12:60:00", ""},         {"12:00:60", ""},
                          {"12:59", "12:59:00"}, {"", ""},                 {" 7 ", "07:00:00"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(strNormalizarHora(QString::fromLatin1(caso.texto)), QString::fromLatin1(caso.esperado));
    }
    int horas = 0, minutos = 0, segundos = 0;
    // Characters that are not digits are skipped inside a part, so "1x2" is read as 12, and the
    // absent seconds come back as 0.
    DescomponerHora(QStringLiteral("1x2:3"), horas, minutos, segundos);
    EXPECT_EQ(horas, 12);
    EXPECT_EQ(minutos, 3);
    EXPECT_EQ(segundos, 0);
}

}  // namespace
