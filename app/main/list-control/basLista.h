#pragma once
// basLista: text fitting for the printed listing of the list control.

#include <QString>
#include <cstdint>

namespace basLista {

// Fits a text to `width` characters: trimmed; kind 33 numeric (a leading sign dropped, the
// last characters kept when too long, "0" as fill), any other kind text (the first characters
// kept, blanks as fill); alignment 0 left, 1 right, 2 centre, anything else unpadded.
QString strAjustar(const QString &text, int kind, int alignment, int32_t width);

}  // namespace basLista
