#pragma once
// The layout check of a window: a caption wider than its control (label, button, option, frame
// title), a text box or wrapped label too small for its text, sibling controls that overlap, or
// a window wider than kAnchoPantalla. Empty when the window passes. The window must be shown.

#include <QStringList>

class QWidget;

namespace testsupport {

// The narrowest screen the windows must fit.
inline constexpr int kAnchoPantalla = 1280;

QStringList defectosDisposicion(QWidget *p_ventana);

}  // namespace testsupport
