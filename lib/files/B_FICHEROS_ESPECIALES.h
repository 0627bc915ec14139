#pragma once
// Brace records: a short list of values on one line, each between braces, separated by
// commas ("{1250},{DATOS.TXT},{Datos del ejercicio}"). No escape: a value never holds "}".

#include "Collection.h"

#include <QString>

namespace B_FICHEROS_ESPECIALES {

// The items, trimmed, each between braces, joined by commas; the empty text for no item.
// Failures: box "Componer Registro", the empty text.
QString strComponerRegistroLlaves(const Collection &p_colDatos);
// Empties p_colDatos and adds the braced values, trimmed, in order. A value left unclosed is
// dropped; after a closing brace everything up to the next comma is skipped. Failures: box
// "Descomponer Registro", false, the values added so far stay.
bool booDescomponerRegistroLlaves(const QString &p_strRegistro, Collection &p_colDatos);

}  // namespace B_FICHEROS_ESPECIALES
