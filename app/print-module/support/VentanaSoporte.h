#pragma once
// The print module's form of the folder window (F_SELECDIRECT, in the helpers) in which the user
// chooses the folder that receives the support file: its caption, its two main buttons and the
// text of a drive that is not ready (followed by ": " and the volume) are messages 301, 302, 303
// and 306 of the print module's message table in the window's language; a drive that is not
// ready asks Retry or Cancel (title "Drive Change"), Cancel returns the drive list to the open
// folder's volume; a first folder that cannot be opened leaves the home folder open. The window
// stays above the others, centred on the screen; other failures are shown in boxes titled
// "Form Load", "cmdAceptar_Click", "CmdCrearCarpeta_Click" or "Dir List Box".

#include "F_SELECDIRECT.h"

namespace gmi {
class clsGestorMensajes;
}

namespace gsal {

using ::F_SELECDIRECT;

// The form, with texts from `p_GestorMensajes` (none: empty texts).
F_SELECDIRECT::Forma formaVentanaSoporte(const gmi::clsGestorMensajes *p_GestorMensajes);

}  // namespace gsal
