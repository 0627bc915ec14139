/*
 * Defines the two list-window factories, both empty until other code assigns them.
 */
#include "ListasDeclaracion.h"

namespace entrada {

std::function<std::unique_ptr<VentanaListaOperaciones>()> fabricaListaOperaciones;
std::function<std::unique_ptr<VentanaListaRectificaciones>()> fabricaListaRectificaciones;

}  // namespace entrada
