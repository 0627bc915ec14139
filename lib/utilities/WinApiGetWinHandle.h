#pragma once
// WinApiGetWinHandle: the main window of a running process, and the process of a window.
//
// A Linux desktop does not let one program list the windows of another (Wayland gives no such
// list, and the process mark X11 window managers publish is a hint that any program may set),
// so the search covers the windows this program itself shows: the process of one of its
// top-level windows is its own identifier, and the main window of its own identifier is its
// first shown top-level window that has no parent or owner, in the order Qt lists them (Qt
// keeps no stacking order). Any other process answers 0, as a process without a window of
// its own does. A handle is the window's platform identifier, cut to 32 bits.
// Nothing here fails or shows a message; without a GUI application every answer is 0.

#include <cstdint>

namespace WinApiGetWinHandle {

// The identifier of the process that owns the window `p_hWnd`; 0 when it is no window of ours.
int32_t lngProcesoDeVentana(int32_t p_hWnd);

// The handle of the main window of the process `p_lngProcessId`, or 0 when none is found.
int32_t lngVentanaDeProceso(int32_t p_lngProcessId);

}  // namespace WinApiGetWinHandle
