/*
 * Owns one gate for the whole process; Registrada lends it without ownership, so replacing it ends
 * the life of pointers handed out earlier.
 */
#include "iPuertaLectura.h"

namespace zhm {

namespace {

std::unique_ptr<iPuertaLectura> &puertaRegistrada()
{
    static std::unique_ptr<iPuertaLectura> puerta;
    return puerta;
}

}  // namespace

void iPuertaLectura::Registrar(std::unique_ptr<iPuertaLectura> p_puerta) { puertaRegistrada() = std::move(p_puerta); }

iPuertaLectura *iPuertaLectura::Registrada() { return puertaRegistrada().get(); }

}  // namespace zhm
