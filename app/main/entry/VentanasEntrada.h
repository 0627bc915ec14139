#pragma once
// Hands the entry screens to the main window: its presenter command opens F_PRESENTADOR.
// The program calls this once before the start-up builds the main window.

namespace entrada {

void RegistrarVentanas();

}  // namespace entrada
