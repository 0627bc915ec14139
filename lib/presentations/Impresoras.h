#pragma once
// The printer list of the windows that print (error tree, text viewer): the installed printers
// with the current one selected; where none is installed, one entry for the PDF output, so
// that a listing can still be printed (SystemPrinter then writes a PDF file).

class QComboBox;

namespace gpre {

// Fills `list` (emptied first). True when it holds an entry to print on.
bool CargarComboImpresoras(QComboBox *list);
// Makes the selected entry the printer of the next document (nothing selected: unchanged).
void SeleccionarImpresora(const QComboBox *list);

}  // namespace gpre
