#pragma once
// FCC: the value conversions between the four forms in which the system handles a value:
//  - memory (MEM): the typed value of an object instance (currency, long, Boolean, text;
//    dates are text "DD-MM-YYYY");
//  - database (BAS): the text that goes into SQL and that a row set hands back ("." as
//    decimal point, no grouping, zero and the empty text stand for NULL, dates
//    "YYYY-MM-DD", yes/no "S"/"N");
//  - screen (PAN): "," as decimal separator and "." for thousands whatever the locale;
//  - file (FIC): as the database form; dates "YYYYMMDD".
//
// Every amount is a Currency (four decimals in a 64-bit integer) and is handled with integer
// arithmetic; the number of decimals N is clamped to 0..4 everywhere. Rounding is half away
// from zero.
//
// Failures: an operation with a title (see FCC.cpp) reports a failure in an information box
// titled with it and returns its fallback (0 or the empty text). So that callers can tell a
// failure from a real zero, those operations also answer through the optional
// `p_booCorrecto`, which is set to false on failure and left alone otherwise. A value that
// does not fit (an amount beyond the currency range, a stored whole number longer than the
// property's length, a zero-filled number that would lose its sign or digits) is refused,
// never cut or changed.
//
// Texts handed in are never changed. No state beyond the decimal separator, which is ",".

#include "Currency.h"
#include "Variant.h"

#include <QString>
#include <cstdint>

// --- Amounts ---------------------------------------------------------------------------

// Database text (either "." or "," as decimal point; the last "." is the decimal point)
// to currency rounded to p_intDecimales. The empty text gives 0.
Currency curCurrencyBAS_MEM(const QString &p_strValor, int p_intDecimales, bool *p_booCorrecto = nullptr);
// Currency to database text: "-1234.50"; zero gives the empty text.
QString strCurrencyMEM_BAS(Currency p_curValor, int p_intDecimales, bool *p_booCorrecto = nullptr);
// Screen text to currency: sign, digits, "," as decimal separator; every other character is
// skipped ("1.234.567,891" -> 1234567.891 before rounding). Decimals beyond four are cut,
// then the value is rounded to p_intDecimales. The empty text gives 0.
Currency curCurrencyPAN_MEM(const QString &p_strValor, int p_intDecimales, bool *p_booCorrecto = nullptr);
// Currency to screen text with exactly N decimals; a value of exactly 0 gives the empty text
// unless p_booMostrarCero.
QString strCurrencyMEM_PAN(Currency p_curValor, bool p_booSeparadorMiles, int16_t p_intDecimales,
                           bool p_booMostrarCero, bool *p_booCorrecto = nullptr);
// Groups a digit text in threes with the thousands separator; a leading "+" is dropped and a
// leading "-" stays in front of the grouped digits.
QString strPonerSeparadoresMiles(const QString &p_strValor);
// Splits a number text into sign ("-" or empty), integer digits and decimal digits ("0" when
// there are none); characters that are neither digits nor the separator are skipped. With
// p_intMaxDecimales above 0 the decimal digits are cut to it.
void SepararNumeroEnPartes(const QString &p_strNumero, const QString &p_strSeparadorDecimal, QString &p_strSigno,
                           QString &p_strEntero, QString &p_strDecimal, int16_t p_intMaxDecimales);
// Rounds half away from zero to p_intDecimales (clamped to 0..4).
Currency curRedondear(Currency p_curValor, int16_t p_intDecimales, bool *p_booCorrecto = nullptr);
// Sign, integer digits and decimal digits to currency. Beyond the currency range the box
// "Importe demasiado grande" is shown and the result is 0.
Currency curFormarCurrency(const QString &p_strSigno, const QString &p_strEntero, const QString &p_strDecimal,
                           bool *p_booCorrecto = nullptr);
QString strSeparadorDecimal();  // always ","
QString strSeparadorMiles();    // "," when the decimal separator is ".", else "."
// Currency to file text: the database form.
QString strCurrencyMEM_FIC(Currency p_curValor, int p_intDecimales, bool *p_booCorrecto = nullptr);
// Removes the first "." ("12.50" -> "1250"); a text without a point is given back unchanged.
QString strQuitarPuntoDecimal(const QString &p_strValor);

// --- Dates and times (silent: a text that is not a date gives the empty text) ------------

// Reads day, month and year from a date text: six or eight digits are read as DDMMYY /
// DDMMYYYY, otherwise "-", "/" or "." separate the parts. Years 0..50 become 2000..2050,
// 51..99 become 1951..1999; an unreadable part is 0.
void DescomponerFecha(const QString &p_strFecha, int &p_intDia, int &p_intMes, int &p_intAnio);
// The text read as a calendar date, day first, written "DD-MM-YYYY"; empty when it is none.
QString strFormatearFecha(const QString &p_strFecha);
// Any accepted date form to "DD-MM-YYYY"; the empty text for a text that is not a real date.
QString strNormalizarFecha(const QString &p_strFecha);
// "DDMMYYYY" (any eight characters) to "YYYYMMDD"; another length gives the empty text.
QString strInvertirFecha(const QString &p_strFecha);
// Memory date to database date "YYYY-MM-DD"; empty when the date is not valid.
QString strFechaMEM_BAS(const QString &p_strFecha);
// Database date "YYYY-MM-DD" to memory date "DD-MM-YYYY"; empty for any other text.
QString strFechaBAS_MEM(const QString &p_strFecha);
// Reads hours, minutes and seconds separated by ":"; an unreadable part is 0.
void DescomponerHora(const QString &p_strHora, int &p_intHoras, int &p_intMinutos, int &p_intSegundos);
// "H:M:S" to "HH:MM:SS" when hours are 0..23 and minutes and seconds 0..59; else empty.
QString strNormalizarHora(const QString &p_strHora);

// --- Texts, whole numbers and yes/no ----------------------------------------------------

// Memory value to database text: long and currency as their database forms (zero empty),
// text trimmed and cut to p_lngNumero, Boolean "S"/"N". A long whose text is longer than
// p_lngNumero (when above 0) is refused as lngLongBAS_MEM would refuse it on reading: the same
// message, the empty text and p_booCorrecto false. Another kind of value shows
// "Variable de tipo no tratable '<n>'" and gives the empty text (and p_booCorrecto false).
QString strMEM_BAS(const Variant &p_varValor, int32_t p_lngNumero, bool *p_booCorrecto = nullptr);
// Database text to memory text: trimmed; for the database type "FEC" the date conversion;
// otherwise cut to p_lngLongitud when that is above 0.
QString strStringBAS_MEM(const QString &p_strValor, int32_t p_lngLongitud, const QString &p_strTipoBD);
// Database text to long: the leading number, rounded half to even. A text longer than
// p_lngLongitud (when above 0) or a number outside 32 bits is refused: box, 0, failure.
int32_t lngLongBAS_MEM(const QString &p_strValor, int32_t p_lngLongitud, bool *p_booCorrecto = nullptr);
// "S" in any case, blanks around allowed, is true; everything else false.
bool booBooleanBAS_MEM(const QString &p_strValor);
QString strBooleanMEM_PAN(bool p_booValor);  // "S" / "N"
// Text to screen: trimmed; with p_lngLongitud of 1 or more, "FECHA" and "HORA" normalise a
// date or a time, otherwise a longer text is cut to the length and a shorter all-digit text
// may be zero-filled on either side.
QString strStringMEM_PAN(const QString &p_strValor, int32_t p_lngLongitud, const QString &p_strFormato,
                         bool p_booRellenar, bool p_booCerosDerecha, bool p_booCerosIzquierda);
bool booSoloDigitos(const QString &p_strValor);  // the empty text gives true
// Long to screen text; zero is empty unless p_booMostrarCero. With p_booRellenarCeros and a
// width above 0 the digits are zero-filled on the left to the width; a negative value or
// one with more digits than the width is refused (box, empty text, failure).
QString strLongMEM_PAN(int32_t p_lngValor, int32_t p_lngAncho, bool p_booMostrarCero, bool p_booSeparadorMiles,
                       bool p_booRellenarCeros, bool *p_booCorrecto = nullptr);

// --- Values of a data-file record (the print module's FIC -> MEM) -----------------------
// True for "S" or "X" (trimmed, any case); anything else, the empty text included, is false.
bool booFIC_MEM(const QString &p_strValor);
// The text as a whole number: "." or "," as decimal point, halves rounded to the even number.
// The empty text gives 0; a text that is no number gives 0 and the box "PAN->MEM (long)".
int32_t lngFIC_MEM(const QString &p_strValor, bool *p_booCorrecto = nullptr);
// The text without its leading and trailing blanks.
QString strFIC_MEM(const QString &p_strValor);
// Every "." becomes ",", then curCurrencyPAN_MEM: every digit after the first separator is a
// decimal, only four count, rounded half away from zero to p_lngDecimales.
Currency curFIC_MEM(const QString &p_strValor, int32_t p_lngDecimales, bool *p_booCorrecto = nullptr);
// A path shortened to a printed field of `p_lngAncho` characters: the path when it is shorter;
// else its first element, "/..." and its tail; the last element alone when even that does not
// fit; "#" repeated when the last element does not fit either. Expects a width of 0 or more.
QString strAcortarRuta(const QString &p_strRuta, int32_t p_lngAncho);
