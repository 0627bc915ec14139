#pragma once
// Programa: the main program's life around its event loop, the one routine both the program
// file and the tests start it with. Arrancar does everything before the loop: an update swap
// cut short is undone, the presentation the shell opens by name is registered, the session's end
// request is wired, and the start-up sequence runs (QORVA_MAIN::Main), whose main window
// receives the commands given here. Terminar does everything after it.
//
// Needs a QApplication. One thread. Failures are the start-up's own: its boxes, then false.

#include "ComandosMdi.h"

#include <memory>

namespace programa {

// Answers whether the main window is open; when not, the start-up has told the user why and
// released what it built, and the caller ends after Terminar(false).
bool Arrancar(std::shared_ptr<ComandosMdi> p_Comandos = ComandosMdiReales());

// After the event loop (`p_booArrancado`) or a failed start: the network slot and locks are
// given up while the storage engine still stands; after a run, an update staged by it goes in
// place.
void Terminar(bool p_booArrancado);

}  // namespace programa
