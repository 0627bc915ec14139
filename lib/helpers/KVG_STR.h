#pragma once
// KVG_STR: the general text helpers (splitting, digit test, fixed-width justification,
// searching from the end, delimited and quoted texts). Positions count characters from 1;
// texts of any length are handled (no 16-bit position limit). Blanks are U+0020 only.
// The helpers that trap failures show them in an information box titled
// "Funciones generales de cadenas de caracteres:" followed by the helper's name, then go on.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace KVG_STR {

// Kind codes of strJustificar: 33 numeric, anything else text (31 by convention).
constexpr int16_t kJustifyNumeric = 33;
constexpr int16_t kJustifyText = 31;
// Alignment codes: 10 right (padding on the left), 11 left, 12 centre; others add no padding.
constexpr int16_t kAlignRight = 10;
constexpr int16_t kAlignLeft = 11;
constexpr int16_t kAlignCentre = 12;

// Splits `text` at the first occurrence of the separator's first character ("|" when the
// separator is empty). Found: true, the parts before and after it. Not found: true with the
// whole text first and an empty second part, or false with both empty when the text is empty.
// `trim` removes blanks around both parts.
bool DividirCadena(const QString &text, const QString &separator, QString &first, QString &second,
                   bool trim = false);

// Empties `collection` and fills it with the parts of `text` split at `separator` (as
// DividirCadena): "a,b,,c" gives four items, a trailing separator adds no empty item, an empty
// text gives none. `trim` trims every part; `keyed` adds each part under its own text as key
// (a part already present is reported and skipped). Then pads with empty items up to
// `minimumCount`, unless a failure was reported.
void DescomponerCadena(const QString &text, const QString &separator, Collection &collection,
                       int16_t minimumCount, bool trim, bool keyed);

// True when every character is one of 0-9; an empty text gives true.
bool booTodoDigitos(const QString &text);
bool booTodoDigitos(QStringView text);

// True when every character is white space (QChar::isSpace, so what trimming removes); an
// empty text gives true. It stops at the first other character: a padded record is told from
// a blank line at once.
bool booTodoEspacios(QStringView text);

// strJustificar with the text kind (31).
QString JustificarTexto(const QString &text, int16_t alignment, int32_t length);

// Fits a value to `length` characters: trimmed; the numeric kind (33) drops a leading sign,
// keeps the rightmost characters when too long and pads with "0"; other kinds keep the
// leftmost characters and pad with blanks; `alignment` places the padding (see above).
// A negative length is reported and gives the trimmed value.
QString strJustificar(const QString &value, int16_t kind, int16_t alignment, int32_t length);

// 1-based position of the last occurrence of the first character of `character` in `text`;
// 0 when absent or when `character` is empty.
int32_t strBurcarCaracterDesdeElFinal(const QString &text, const QString &character);

// The text between the first occurrence of `start` and the next occurrence of `end` after it
// ("<V>12</V>" with "<V>", "</V>" gives "12"); empty when either is missing or nothing lies
// between them.
QString strExtraerTextoDelimitado(const QString &text, const QString &start, const QString &end);

// Removes double quotes (and the blanks they leave) from the start and then from the end of a
// text; a text that neither begins nor ends with a quote comes back unchanged.
QString strQuitarComillas(const QString &text);

// Replaces in place every character a fixed-record file cannot carry (Windows-1252 codes):
// control characters, quotes, brackets, caret, grave accent, braces, bar, tilde and the
// characters the code page lacks become blanks; accented letters their capital base letter;
// "#" and "*" blanks, "<" ">" parentheses and a-z capitals when asked. The length never
// changes. True when no step failed.
bool booConvertir_Cadena_HOST(QString &p_strTexto, bool p_booAsteriscoABlanco, bool p_booAngulosAParentesis,
                              bool p_booAlmohadillaABlanco, bool p_booMayusculas);
// The program's version as the printed forms show it: "V" major "." minor, "." revision when
// above 0, then " 1" or " 2" as the KVO flag is set or not (left out when unknown), then "-" and
// the suffix when it is not blank ("V1.0 2-2010").
QString strVersionPrograma(std::optional<bool> p_booKvo, const QString &p_strSufijo);

}  // namespace KVG_STR
