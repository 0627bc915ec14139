#pragma once
// KVG_FOR_FIC: fixed-width text records described by keyed collections, built from the rows of
// a definition table. A format holds record definitions; a record definition its fields in
// order; a field a name, a type code ("NUM" numeric, anything else text), a length and a fixed
// value, and whether that fixed value tells which record a line is.
//
// Shapes (every name and fixed value stored trimmed and upper-cased; keys without case):
//   format:  FTO_NOM (text), FTO_REGS (records in the order added, each under its REG_NOM)
//   record:  REG_NOM, REG_CPOS (all fields, in order), REG_CPOS_TIPO (the type-defining ones;
//            the same field collections, so positions set on one are seen through both)
//   field:   CPO_NOM, CPO_TIP, CPO_LON (long; 0 runs to the end of the line when read and
//            leaves the value unfitted when written), CPO_VAL, CPO_DEFINE_TIPO (Boolean),
//            POS_INI and POS_FIN (1-based, inclusive) once ObtenerValoresCalculados ran.
//
// The module has no state: formats live in the caller's collections. Calling order: format;
// per record colNuevoRegistro + booAgregarRegistro; per field colNuevoCampo with its record;
// then ObtenerValoresCalculados once. Reading a line needs the positions; writing does not.
//
// Failures: every function traps its failures and shows them in an information box titled
// with its own name (the inner look-ups show fixed texts without a title), then answers
// nothing, the empty text or false. Window thread.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace KVG_FOR_FIC {

std::optional<Collection> colNuevoFormato(const QString &p_strNombre);
std::optional<Collection> colNuevoRegistro(const QString &p_strNombre);
// A new field; with a record it is first added to it (booAgregarCampo), and a refusal gives
// nothing.
std::optional<Collection> colNuevoCampo(const QString &p_strNombre, const QString &p_strTipo, int32_t p_lngLongitud,
                                        const QString &p_strValor, bool p_booDefineTipo, Collection *p_colRegistro);

std::optional<Collection> colRegistrosFormato(const Collection &p_colFormato);
std::optional<Collection> colCamposRegistro(const Collection &p_colRegistro);
std::optional<Collection> colCamposTipoRegistro(const Collection &p_colRegistro);
// The record under the trimmed, upper-cased name; nothing (with a box) when absent.
std::optional<Collection> colRecuperarRegistro(const Collection &p_colFormato, const QString &p_strNombre);

// False (box) when a record or field of that name is already there.
bool booAgregarRegistro(Collection &p_colFormato, const Collection &p_colRegistro);
bool booAgregarCampo(Collection &p_colRegistro, const Collection &p_colCampo);

// The record line from values keyed by field name: type-defining fields write their fixed
// value; a missing value shows two boxes and is written as the fitting of the empty text.
QString strGenerarRegistro(const Collection &p_colRegistro, const Collection &p_colValores);
// The value fitted to the field: "NUM" keeps its digits, zero-filled on the left or cut to
// its rightmost digits; text is trimmed, blank-filled on the right or cut to its leftmost
// characters; length 0 only drops or trims.
QString strValorCampo(const Collection &p_colCampo, const QString &p_strValor);
// Whether the value fits the field without losing a character: for "NUM", its digits are no
// more than the length; for text, the trimmed value is no longer. A length of 0 takes anything.
bool booValorCabeEnCampo(const Collection &p_colCampo, const QString &p_strValor);

// The first record (in the order added) whose type-defining fields all read their fixed value
// exactly in the line; its name goes to p_strRegistro. False, without a box, when none.
bool booIdentificarRegistro(const Collection &p_colFormato, const QString &p_strLinea, QString &p_strRegistro);
// The line's field values, trimmed, in field order under their names.
std::optional<Collection> colValoresRegistro(const QString &p_strLinea, const Collection &p_colRegistro);
QString strExtraerCampoRegistro(const QString &p_strLinea, const Collection &p_colCampo);

// Adds POS_INI and POS_FIN to every field of every record.
void ObtenerValoresCalculados(Collection &p_colFormato);

// Copies p_lngLongitud bytes of the file from the 1-based position p_lngInicio, in blocks of
// 5000 bytes. To a file (p_booAFichero): p_strDestino is replaced, or, when empty, becomes a
// new temporary file "KVO..."; otherwise into p_strDestino as text, one character per byte.
// A source that ends before the stretch does is a failure. A source that cannot be opened
// leaves the destination file untouched.
bool booExtraerCadenadeFichero(const QString &p_strOrigen, int64_t p_lngInicio, int64_t p_lngLongitud,
                               QString &p_strDestino, bool p_booAFichero);

}  // namespace KVG_FOR_FIC
