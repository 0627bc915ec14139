#pragma once
// WinApiGetWinHandle: the main window of a running process, and the process of a window.
//
// In an X11 session the windows of every program on the display are searched: the client list
// the window manager publishes (_NET_CLIENT_LIST, top of the stacking order first), or without a
// window manager the top-level windows of the root in stacking order; a window's process is its
// _NET_WM_PID, taken only when the window says it runs on this machine (WM_CLIENT_MACHINE). A main
// window is one that is shown and has no owner (WM_TRANSIENT_FOR). Wayland and the offscreen
// platform give no list of other programs' windows, so there the search covers the windows this
// program itself shows: the process of one of its top-level windows is its own identifier, and
// the main window of its own identifier is its first shown top-level window that has no parent
// or owner, in the order Qt lists them. Any other process answers 0 there, as a process without
// a window does. A handle is the window's platform identifier, cut to 32 bits.
// Nothing here fails or shows a message; without a GUI application every answer is 0.

#include <cstdint>

namespace WinApiGetWinHandle {

// The identifier of the process that owns the window `p_hWnd`; 0 when it is not known.
int32_t lngProcesoDeVentana(int32_t p_hWnd);

// The handle of the main window of the process `p_lngProcessId`, or 0 when none is found.
int32_t lngVentanaDeProceso(int32_t p_lngProcessId);

}  // namespace WinApiGetWinHandle
