/*
 * Keeps a single road in a function-local static; registering another destroys the previous one,
 * and Registrado lends a pointer that stays null beforehand.
 */
#include "iCaminoSalida.h"

namespace zhm {

namespace {

std::unique_ptr<iCaminoSalida> &caminoRegistrado()
{
    static std::unique_ptr<iCaminoSalida> camino;
    return camino;
}

}  // namespace

void iCaminoSalida::Registrar(std::unique_ptr<iCaminoSalida> p_camino) { caminoRegistrado() = std::move(p_camino); }

iCaminoSalida *iCaminoSalida::Registrado() { return caminoRegistrado().get(); }

}  // namespace zhm
