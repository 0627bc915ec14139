#pragma once
// Helper module of the file processor: fixed-width pieces of report lines and the section
// check of a data file made of "INI", data and "FIR" records.

#include <QString>
#include <cstdint>

namespace ModFunction {

// The text left-aligned in `width`: unchanged when exactly as long; padded with blanks on the
// right when shorter; when longer, cut to its first `width` characters if `cut`, else whole.
QString strAjustarTexto(int16_t width, const QString &text, bool cut);

// The number's decimal digits (with "-" when negative; 0 gives the empty text), cut to its
// first `width` characters when longer, else right-aligned with blanks in front.
QString strAjustarNumero(int32_t value, int width);

// Section check. State " ": "INI" moves to "I" (true), anything else false. State "I": "INI"
// or "FIR" false, anything else moves to "D" (true). State "D": "INI" moves to "I", "FIR" to
// " " (both true), anything else false. Any other state answers false. Exact comparisons;
// the state changes only on a true answer.
bool booCambioSeccion(const QString &kind, QString &state);

}  // namespace ModFunction
