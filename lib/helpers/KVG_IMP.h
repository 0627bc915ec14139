#pragma once
// KVG_IMP: one line of text on the program's printer (SystemPrinter) in a fixed-pitch font.

#include <QString>
#include <cstdint>

namespace KVG_IMP {

// Prints `text` at the printer's current position in Courier New, asked for by the name of its
// metric twin "Liberation Mono" (or "Courier" where the system has neither) at `size` points, bold or not, over a transparent background,
// and moves to the start of the next line. Neither begins nor ends the document: the caller
// ends it (SystemPrinter::endDoc). Failures are passed over silently.
void ImprimirCadena(bool bold, const QString &text, int32_t size);

}  // namespace KVG_IMP
