/*
 * Stores the presenter form's opening function in Mdi::abrirPresentador for the main window.
 */
#include "VentanasEntrada.h"

#include "F_PRESENTADOR.h"
#include "Mdi.h"

namespace entrada {

void RegistrarVentanas() { Mdi::abrirPresentador = &F_PRESENTADOR::AbrirPresentador; }

}  // namespace entrada
