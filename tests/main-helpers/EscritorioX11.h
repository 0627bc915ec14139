#pragma once
// EscritorioX11: what the tests that run on a real X server with a window manager
// (scripts/xvfb-tests.sh) ask of the desktop, past the toolkit: a click of the server's own
// pointer, which goes through the window manager as the user's does, and the order in which the
// window manager stacks the windows of every program on the display. On another platform every
// answer is empty or false, and the caller falls back to the toolkit.

#include <QList>
#include <QPoint>
#include <cstdint>

namespace escritorioX11 {

// True when the tests run under X11 with a window manager.
bool disponible();

// A left click of the X server's pointer (XTest) at the screen point `p_global`; false when
// there is no X server to click on.
bool clic(const QPoint &p_global);

// The windows the window manager manages, bottom to top (_NET_CLIENT_LIST_STACKING).
QList<uint32_t> pila();
// The process that shows the window (_NET_WM_PID), 0 when it does not say.
int64_t proceso(uint32_t p_lngVentana);
// The owner the window names (WM_TRANSIENT_FOR), 0 when none.
uint32_t propietaria(uint32_t p_lngVentana);
// Asks the window to close as its title bar's close box would (WM_DELETE_WINDOW).
void cerrar(uint32_t p_lngVentana);

}  // namespace escritorioX11
