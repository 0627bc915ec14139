#pragma once
// B_Conversiones: the value of one field between the screen and memory. Memory holds typed
// values ("CUR" currency, "LNG" 32-bit whole number, "STR" text, "BOO" Boolean); controls hold
// texts, with "," as decimal separator and "." between thousands. strMEM_PAN shows a memory
// value under a field format; varPAN_MEM reads a control's text back into the property's
// memory type. The amount, text, date and Boolean forms are the object manager's (FCC.h).
//
// A text read back must give the value it showed: a whole number shown with thousands
// separators reads back whole ("1.234.567" as 1234567, the negative "1.234-" as -1234), and
// "1.234,50" as 1234.5. A typed amount whose points cannot be told apart as thousands separators or as one
// decimal point ("1.2.3", "1,5.2") is refused with a message rather than changed, and so is a
// whole number beyond 32 bits: varPAN_MEM then answers Empty, and the caller stores nothing.
//
// Failures are trapped in each function and shown in an information box titled "MEM->PAN",
// "LNG->PAN (long)", "PAN->MEM", "PAN->MEM (long)", "PAN->MEM (string)", "PAN->MEM (boolean)",
// with an empty title (strPuntoAComa) or "booConvertir_Cadena_HOST".

#include "Currency.h"
#include "KVG_STR.h"
#include "Variant.h"

#include <QString>
#include <cstdint>

namespace B_Conversiones {

// The text of a memory value for a control: a whole number by strLNG_PAN_Long, an amount
// with the format's decimals, a text by its generic format and length, a Boolean "S"/"N".
// Another kind of value shows "Variable de tipo no tratable '<n>'" and gives "".
QString strMEM_PAN(const Variant &p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales, bool p_booMostrarCero,
                   bool p_booCodigo, bool p_booSeparadoresMiles, const QString &p_strFormatoGenerico,
                   bool p_booCerosIZQ, bool p_booCerosDER);

// A whole number for a control: "" for 0 unless shown; as a code (length above 0) the digits
// without sign, cut to the length or filled with "0" on the left or the right; with thousands
// separators "1.234.567", a negative one with its sign after the digits ("1.234-").
QString strLNG_PAN_Long(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                        bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER, bool p_booCerosIZQ);

// The control's text as a value of the memory type. `p_strTexto` is left trimmed (and with
// the decimal point made a comma for an amount whose format takes a point as comma).
// `p_curSigno` is -1 when negatives are allowed; otherwise a negative becomes 0. Empty after
// a refused text (see above); the trimmed text for an unknown memory type. A refused amount's
// message names the field `p_strCampo` (its caption) when one is given.
Variant varPAN_MEM(QString &p_strTexto, const QString &p_strTipoMemoria, int32_t p_lngLongitud,
                   int32_t p_lngDecimales, const QString &p_strFormatoGenerico, bool p_booPuntoComa,
                   Currency p_curSigno, const QString &p_strCampo = {});

// A whole number from a screen text: "1.234.567", "-1.234" and "1.234-" by their thousands
// groups, a trailing "-" as the sign; otherwise the leading number (blanks skipped, "." as
// decimal point) rounded half to even, 0 when there is none. Beyond 32 bits: a box, 0 and
// `p_booCorrecto` false.
int32_t lngPAN_MEM_Long(const QString &p_strTexto, bool *p_booCorrecto = nullptr);

// The trimmed text; with a length above 0 a date ("FECHA") or time ("HORA") is normalised
// ("" when it is none) and any other text is cut to the length.
QString strPAN_MEM_String(const QString &p_strTexto, int32_t p_lngLongitud, const QString &p_strFormatoGenerico);

// True for "S" (trimmed, any case).
bool booPAN_MEM_Boolean(const QString &p_strTexto);

// A text with exactly one "." and no "," gets that point replaced by ","; others unchanged.
QString strPuntoAComa(const QString &p_strTexto);

// The host-text reduction lives with the text helpers (KVG_STR), shared with the import manager.
using KVG_STR::booConvertir_Cadena_HOST;
// The screen's choice: asterisks and hashes to blanks, angle brackets and case kept.
bool booConvertirCadenaPantalla(QString &p_strTexto);

}  // namespace B_Conversiones
