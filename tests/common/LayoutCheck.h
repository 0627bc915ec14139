#pragma once
// The layout check of the windows: a caption wider than its control (label, button, option,
// frame title, list heading, the window's title in its title bar), a wrapped label too small
// for its text, a text box, a closed combo box's choice or a list cell (of the first
// screenful of rows) that shows its text cut without showing it whole as a tooltip, sibling
// controls that overlap, a window that does not fit the smallest screen (1024 x 768, less a task
// bar), or a required control
// (name, index; -1 outside an array) that the window lacks; on a window without a title bar,
// also a text closer than 4 pixels to its edge or lower than its line. Empty when the window
// passes. The window must be shown.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {
QStringList defectosDisposicion(QWidget *p_ventana, const QList<QPair<QString, int>> &p_lstRequeridos = {});
// The layout check of a printed listing, read back from its PDF file at the font it was printed
// in: each of `p_lstTextos` (a heading, a value) must stand whole on one line, blanks inside it
// as one; no word may overlap another or run past the sheet. Empty when the listing passes.
QStringList defectosListado(const QString &p_strPdf, const QStringList &p_lstTextos);
}  // namespace testsupport
