#pragma once
// The printer list of the windows that print (error tree, text viewer, draft print options):
// the installed printers of the process's printer list (SystemPrinter::installedPrinters, which
// tests replace), with one of them selected; where none is installed, one entry for the PDF
// output, so that a document can still be printed (SystemPrinter then writes a PDF file).

#include <QString>

class QComboBox;

namespace helpers {

// Fills `list` (emptied first) and selects the printer of that device name (case and blanks
// aside; the last match wins), or, for an empty name, the current printer; otherwise the
// first entry. True when it holds an entry to print on.
bool CargarComboImpresoras(QComboBox *list, const QString &preferida = QString());
// The device name of the selected entry; empty for the PDF entry or no selection.
QString strImpresoraElegida(const QComboBox *list);
// Makes the selected entry the printer of the next document (nothing selected: unchanged).
void SeleccionarImpresora(const QComboBox *list);

}  // namespace helpers
