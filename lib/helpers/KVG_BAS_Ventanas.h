#pragma once
// The KVG_BAS routines that work on a window rather than a database (the query helpers are in
// KVG_BAS.h, beside the storage): the state of its controls around a long operation, and the
// main program's two questions about the previous exercise's data.

#include "Collection.h"

#include <cstdint>

class QWidget;

namespace KVG_BAS {

// Control state around a long operation. A state list holds one record per control of the
// window (FormControls.h: widgets and actions, in creation order), without key, each a keyed
// collection of "NAME" (text), "INDEX" (32-bit, -1 outside a control array) and "ENABLED"
// (the control's own flag). None shows a message: a control that cannot be read, found again
// or set is passed over.

// Empties `states`, records every control that has an enabled state and, with `disable`,
// disables every recorded control.
void GuardarEstadoControles(QWidget *window, Collection &states, bool disable);
// Gives every recorded control its recorded state (mode 3); `states` stays as it was.
void RecuperarEstadoControles(QWidget *window, const Collection &states);
// Modes of EstablecerEstadoControles: 1 enables, 2 disables, 3 puts the recorded state back;
// any other changes nothing.
constexpr int32_t kEnableAll = 1;
constexpr int32_t kDisableAll = 2;
constexpr int32_t kRestoreRecorded = 3;
void EstablecerEstadoControles(QWidget *window, const Collection &states, int32_t mode);

// The main program's questions about the previous exercise's data (Castilian only): whether to
// try to recover it though its installation was not found (Yes answers true), and the notice
// that a chosen file is not last year's database.
bool booPreguntarRecuperarEjAnterior();
void AvisarBdNoEjAnterior();

}  // namespace KVG_BAS
