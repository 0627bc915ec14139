#pragma once
// Texts of the messages that this library adds to the ones of its interface: they speak the
// language of the message boxes ("E" Basque, any other value Castilian).

#include <QString>

namespace storage {

QString textoIdioma(const char *p_castellano, const char *p_euskera);

}  // namespace storage
