#pragma once
// The layout check every window must pass: a caption wider than its control (label, button,
// option, frame title), a text box or wrapped label too small for its text, sibling controls
// that overlap, or a window wider than the narrowest screen. Empty when the window passes. The
// window must be shown and its events processed.

#include <QStringList>

class QWidget;

namespace testsupport {

QStringList defectosDisposicion(QWidget *p_ventana, int p_intAnchoPantalla);

}  // namespace testsupport
