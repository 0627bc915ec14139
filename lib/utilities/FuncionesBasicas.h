#pragma once
// FuncionesBasicas: the utility library's basic functions (system folders, blank tests,
// alignment of numbers and texts to a width, rounding, settings files, splitting and
// replacing in texts, emptying collections, code-page conversion). The public class General
// publishes each of them; the library's own classes call them directly.
//
// Linux forms of the original's Windows habits: paths keep their letters and end in "/"
// (strAddBS), the temporary, "Windows" and system folders are the platform layer's per-user
// folders, a short path name is the clean absolute path, the OEM and ANSI code pages are code
// page 850 and Windows-1252.
//
// Every function traps its own failures, shows nothing and answers the value its comment
// gives; only strSustituirString passes a failure (its counter overflow) to the caller.
// Text arrays are QStringLists: position 1 of the original is index 0.

#include "Collection.h"
#include "Currency.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace FuncionesBasicas {

// Sleeps the calling thread; 0 or less returns at once.
void Parar(int32_t p_lngMilliseconds);

// The per-user temporary folder, ending in "/"; empty text when it cannot be had.
QString strGetTempPath();

// True for an empty text or one of blanks only (a tab is not a blank).
bool booStrVacio(const QString &p_strString);

// The path with the blanks at both ends removed, ending in exactly one "/" ("" gives "/").
// The letters are kept: Linux paths are compared with case.
QString strAddBS(const QString &p_strPath);

// A signed number text aligned right to `p_intLong` characters: the sign ("+" or "-") stays
// first, the digits are filled before with the first character of the fill, or only their
// last characters kept when too long. An empty fill leaves them unfilled, a negative room
// leaves them uncut. Nothing checks that the digits are digits.
QString strAlinNumeroDer(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno);
// As strAlinNumeroDer with the fill after the digits and their first characters kept.
QString strAlinNumeroIzq(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno);

// A text filled after (Izq), before (Der) or around (Cen) with the first character of the
// fill up to the width, or cut to its first (Izq, Cen) or last (Der) width characters.
// Centring puts the missing count halved, halves to even, on the right and the rest on the
// left. An empty fill when filling is needed, or a negative width, gives the text unchanged.
QString strAlinCadenaIzq(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno);
QString strAlinCadenaCen(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno);
QString strAlinCadenaDer(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno);

double dblMax(double p_dblNumero1, double p_dblNumero2);
double dblMin(double p_dblNumero1, double p_dblNumero2);

// Rounds to `p_intDecimales` decimals (negative: to tens, hundreds...), halves towards plus
// infinity (2.5 -> 3, -2.5 -> -2), computed in doubles as the original did (1.005 to two
// decimals gives 1). 0 when the scale or the result is not a finite number.
double dblRound(double p_dblNumero, int16_t p_intDecimales);
// Cuts to `p_intDecimales` decimals downwards (-2.55 to one decimal gives -2.6); a whole
// number is answered unchanged; the number unchanged when the computation fails.
double dblTruncar(double p_dblNumero, int16_t p_intDecimales);
// dblRound on a currency value, exactly on its ten-thousandths. 0 when the scale cannot be
// held as a currency value (decimals below -4 or above 14) or the product overflows.
Currency curRound(Currency p_curNumero, int16_t p_intDecimales);

// True when a file or folder exists at the path; false for an empty or blank path.
bool booExisteFile(const QString &p_strFile);

// The key names of a section of a settings file, in file order, into `p_strEntradas`, and
// their count. A missing file or section gives 0 and an array of one empty element.
int INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion, QStringList &p_strEntradas);
// The value of a key of a settings file, or the default when the file, the section or the
// key is missing. Values of any length come back whole.
QString strLeerINI(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strEntrada,
                   const QString &p_strDefecto);
// Writes a key of a settings file (file, section and key made as needed): 1 on success, 0 not.
int16_t INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion,
                              const QString &p_strEntrada, const QString &p_strValor);

// The parts of a line between occurrences of the separator (compared exactly), into
// `p_strDestino`, and their count: two separators in a row give an empty part, a leading one
// an empty first part, a trailing one no empty last part; the empty line gives 0 and an array
// of one empty element. An empty separator does not split: a non-empty line is one part.
int intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino);

// The per-user folders that stand for the Windows and system folders; empty text on failure.
QString strGetWindowsDirectory();
QString strGetSystemDirectory();

// Empties the collection and answers how many items it held; 0 for no collection.
int32_t lngClearColeccion(Collection *p_col);
// lngClearColeccion, then the caller's reference is dropped; 0 for no collection.
int32_t lngBorrarColeccion(std::optional<Collection> &p_col);

// The text from the OEM code page (850) to the ANSI one (Windows-1252) and back, character for
// character: the text's characters stand for the bytes of the one code page and come back as
// the characters of those bytes in the other. The text unchanged when it cannot be converted.
QString strOemToAnsi(const QString &p_strOEM);
QString strAnsiToOem(const QString &p_strANSI);

// The computer's host name; empty text when the system gives none.
QString strGetComputerName();

// The short form of a path: empty for an empty or blank path; the clean absolute path of an
// existing one; the path itself when it does not exist.
QString strGetShortFileName(const QString &p_strFileName);

// The text with occurrences of `p_strOrigen` replaced by `p_strDestino`, from the left, each
// search starting at the text just put in; exact or without regard to letter case. At most
// `p_intVeces` replacements (counted down in the caller's variable, once per search, found or
// not); a negative count means no limit. The empty text gives the empty text; an empty
// `p_strOrigen` or a count of 0 gives the text unchanged. Throws RunError(kErrOverflow) when counting down
// would pass -32768, as the 16-bit counter of the original did: that bound is what stops a
// replacement that finds its own output again and again.
QString strSustituirString(const QString &p_strDonde, const QString &p_strOrigen, const QString &p_strDestino,
                           bool p_booCaseSensitive, int16_t &p_intVeces);

}  // namespace FuncionesBasicas
