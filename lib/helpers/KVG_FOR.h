#pragma once
// KVG_FOR: conversions between the texts of screens, files and the database and the numbers
// the programs compute with. Amounts have three forms:
//  - database form: optional "-", integer digits without leading zeros and, only when there are
//    decimals, "." and the decimals without trailing zeros ("-1234.5", "0.07", "12"; zero "0");
//  - memory form: a Currency value;
//  - screen form: optional "-", integer digits grouped in threes by ".", "," and the wanted
//    number of decimals ("1.234.567,50"); zero is the empty text.
// The amount mode "E" keeps two decimals, "P" none; any other mode rounds to whole units.
//
// Every function but strCeroSiVacio traps its failures: an information box titled
// "Funciones generales de conversión de formatos:" + the function's name, and the function
// goes on with what it had computed. Text that is no number converts to zero without a box.
// Screen numbers always use the Spanish conventions ("," decimal, "." thousands), never the
// machine's locale.

#include "Currency.h"

#include <QString>
#include <cstdint>

namespace KVG_FOR {

// Database form to memory form: strFormalizarValorBaseDatos, split at ".", curCrearCurrency.
Currency curBAS_VAL(const QString &amount, const QString &mode);
// Memory form to database form (rounded as the mode says).
QString strCurrencyVAL_BAS(Currency value, const QString &mode);
// Memory form to screen form (0 decimals in mode "P", 2 otherwise, thousands grouped).
QString strCurrencyVAL_PAN(Currency value, const QString &mode);
// Database form to screen form.
QString strCurrencyBAS_PAN(const QString &amount, const QString &mode);

// Any notation to database form: only the last non-digit separates integer and decimals.
QString strFormalizarValorBaseDatos(const QString &number);
// Splits at the last `separator` (one character) into sign ("+" or "-"), integer digits and
// decimal digits, each "0" when without digits; leading / trailing zeros dropped.
void voidTrocearNumero(const QString &number, QString &sign, QString &integerDigits, QString &decimalDigits,
                       const QString &separator);
// Sign, integer digits and decimal digits to a value: 2 decimals rounded half up in mode "E",
// whole units otherwise; integer digits beyond the range count as 0 (after the box).
Currency curCrearCurrency(const QString &sign, const QString &integerDigits, const QString &decimalDigits,
                          const QString &mode);
// The decimal digits rounded half up to `decimals` places, as a fraction (449, 1 -> 0.4).
double strRedondearDecimales(const QString &decimalDigits, int16_t decimals);
// base to the power exponent; 0 for a negative exponent.
double lngPotencia(int32_t base, int16_t exponent);
// Sign, integer and decimal digits in screen form with `decimals` places (cut, not rounded).
QString StrValorPantalla(const QString &sign, const QString &integerDigits, const QString &decimalDigits,
                         int16_t decimals, bool groupThousands);
// The separator between groups of three characters, from the right.
QString strIncorporarSeparadoresDeMiles(const QString &digits, const QString &separator);
// The digits of the text in order; "0" when it has none.
QString strEliminarCaracteresNoNumericos(const QString &text);
// Without leading / trailing "0", keeping at least one character.
QString strEliminarCerosIzquierda(const QString &text);
QString strEliminarCerosDerecha(const QString &text);
// The trimmed text, "0" when empty. Never reports.
QString strCeroSiVacio(const QString &text);

// What the user typed, with either separator, split into sign ("+", "-" or empty), integer
// digits and decimal digits as typed: "," is the separator when present, else "." when it
// occurs exactly once; every other character is skipped.
void voidTrocearNumeroAutomatico(const QString &number, QString &sign, QString &integerDigits,
                                 QString &decimalDigits);
// A stored text as a 32-bit integer: an empty text or one that is not a number (sign, digits,
// "." thousands separators, "," and decimals) gives 0 silently; decimals round half to even;
// a number beyond the range shows the overflow box and gives 0.
int32_t lngBAS_VAL(const QString &text);
// Puts `separator` before the last `decimals` characters of the trimmed text, padding with
// "0" when shorter ("5" -> "0.05", "45" -> ".45", "" -> "0.00"); the text itself for 0 places.
QString insertarseparadordecimales(const QString &text, const QString &separator, int16_t decimals);
// An amount field of a file: mode "E" holds hundredths without separator; any other mode is
// read as it stands. Then curBAS_VAL with the same mode.
Currency curFic_VAL(const QString &amount, const QString &mode);

}  // namespace KVG_FOR
