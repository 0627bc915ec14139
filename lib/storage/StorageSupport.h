#pragma once
// Small pieces that the storage interface and the connection manager share: the language of
// the messages they add, the description of a trapped failure, and keyed collections read
// from or made for their callers.

#include "Collection.h"

#include <QString>
#include <exception>
#include <initializer_list>

namespace storage {

// The text in the language of the message boxes ("E" Basque, any other value Castilian), for
// the messages that this code adds to the ones of its interface.
QString textoIdioma(const char *p_castellano, const char *p_euskera);

// What a trapped failure tells the user: a RunError's description, else the exception's text.
QString descripcionDe(const std::exception &p_error);

// The collection a value refers to; throws RunError 424 when it refers to none.
Collection comoColeccion(const Variant &p_valor);

// An unkeyed collection of the texts, in order.
Collection listaTextos(std::initializer_list<QString> p_textos);

}  // namespace storage
