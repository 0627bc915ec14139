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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// Where the run of characters from p_lngDesde that booConvertir_Cadena_HOST keeps under every
// option (blanks, digits, capitals, ",-./") ends, taken sixteen and then eight at a time: the
// place of the first block of eight with another character, or the last place where eight no
// longer fit. With p_bytes, the run's characters (ASCII, their own bytes) are written at the
// same places there. Inline: it runs for every character the conversions meet.
inline qsizetype lngFinBloquesHostIguales(QStringView p_strTexto, qsizetype p_lngDesde, char *p_bytes = nullptr)
{
    qsizetype i = p_lngDesde;
#if defined(__SSE2__)
    // Blanks, digits, capitals and ",-./" stand for themselves whatever the options. Sixteen
    // are told on their codes narrowed to bytes: a code beyond 255 narrows to 0 or 255, neither
    // of which stands for itself.
    const char16_t *texto = p_strTexto.utf16();
    const qsizetype longitud = p_strTexto.size();
    const __m128i blancoByte = _mm_set1_epi8(0x20);
    const __m128i antesCifrasByte = _mm_set1_epi8(0x2B);
    const __m128i trasCifrasByte = _mm_set1_epi8(0x3A);
    const __m128i antesMayusculasByte = _mm_set1_epi8(0x40);
    const __m128i trasMayusculasByte = _mm_set1_epi8(0x5B);
    while (i + 16 <= longitud) {
        const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i)),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i + 8)));
        const __m128i iguales = _mm_or_si128(
            _mm_cmpeq_epi8(bytes, blancoByte),
            _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(bytes, antesCifrasByte), _mm_cmplt_epi8(bytes, trasCifrasByte)),
                         _mm_and_si128(_mm_cmpgt_epi8(bytes, antesMayusculasByte),
                                       _mm_cmplt_epi8(bytes, trasMayusculasByte))));
        if (_mm_movemask_epi8(iguales) != 0xFFFF)
            break;
        if (p_bytes)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p_bytes + i), bytes);
        i += 16;
    }
    const __m128i blanco = _mm_set1_epi16(0x20);
    const __m128i antesCifras = _mm_set1_epi16(0x2B);
    const __m128i trasCifras = _mm_set1_epi16(0x3A);
    const __m128i antesMayusculas = _mm_set1_epi16(0x40);
    const __m128i trasMayusculas = _mm_set1_epi16(0x5B);
    while (i + 8 <= longitud) {
        const __m128i bloque = _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i));
        const __m128i iguales = _mm_or_si128(
            _mm_cmpeq_epi16(bloque, blanco),
            _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi16(bloque, antesCifras), _mm_cmplt_epi16(bloque, trasCifras)),
                         _mm_and_si128(_mm_cmpgt_epi16(bloque, antesMayusculas), _mm_cmplt_epi16(bloque, trasMayusculas))));
        if (_mm_movemask_epi8(iguales) != 0xFFFF)
            break;
        if (p_bytes)
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p_bytes + i), _mm_packus_epi16(bloque, bloque));
        i += 8;
    }
#endif
    return i;
}

// The program's version as the printed forms show it: "V" major "." minor, "." revision when
// above 0, then " 1" or " 2" as the KVO flag is set or not (left out when unknown), then "-" and
// the suffix when it is not blank ("V1.0 2-2010").
QString strVersionPrograma(std::optional<bool> p_booKvo, const QString &p_strSufijo);

}  // namespace KVG_STR
