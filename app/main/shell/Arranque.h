#pragma once
// The main program's start-up and end of session: the steps that build the shared objects of
// QORVA_MAIN.h, open the main window, and close it again when the desktop asks.

#include "ComandosMdi.h"

#include <QString>
#include <memory>

namespace QORVA_MAIN {

// How long the start-up waits for the backup tool before it ends it (milliseconds).
extern int lngLimiteCopiaSeguridadMs;

// The program's entry point: runs the start-up sequence once. When every step succeeded the
// main window is open (frmMdi) and the caller runs the event loop; otherwise the final box
// "No se pudo iniciar correctamente ..." was shown, everything built was released, and no
// window is left open. Answers whether the main window was opened. The main window receives
// the program's own commands (ComandosMdiReales), or `p_Comandos`.
bool Main();
bool Main(std::shared_ptr<ComandosMdi> p_Comandos);

// The end of the session (platform::onEndRequest): every modal window still open is closed,
// its name written to the error output, then the main window, whose closing releases the shared
// objects as the user's closing does; the event loop then ends. A request that comes before
// the main window is shown waits for it: the caller runs TerminarSiPedido once Main returned.
// While a child window is open the main window refuses to close, as it does for the user, and
// the program goes on.
void PedirFin();
void TerminarSiPedido();

// On the first run of the first workstation: finds last year's write database and offers to
// copy its persons, presenter, declarants and operators (F_RD349). False when the copy could
// not be made and the program must end at once (the offer then comes again next start).
// Label "Recuperar Datos Ejercicio Anterior".
bool RecuperarDatosEjercicioAnterior(const QString &strIdioma);

// Whether the file is last year's write database: it opens read-only (a Jet file of the Windows
// edition or one of ours) and holds PERSONAS, PRESENTADORES, DECLARANTES and OPERADORES with the
// columns the recovery copies. Shows nothing.
bool booEsBDAnterior(const QString &p_strRuta);

}  // namespace QORVA_MAIN
