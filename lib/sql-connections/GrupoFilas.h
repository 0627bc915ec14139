#pragma once
// The definition rows of INTERFACES_BAS arrive ordered by connection, table and field, each
// row a keyed collection of texts read by position. A connection is a run of rows with the same
// first value, a table within it a run with the same second one: both are taken apart here.

#include "Collection.h"

#include <QString>

// Moves the run of rows at the front of `p_Filas` whose first value, trimmed and in capitals,
// equals that of the first row into a new collection, dropping that value from each moved row;
// `p_strNombre` receives the shared value. Throws RunError for a row that is not a collection.
Collection colTomarGrupo(Collection &p_Filas, QString &p_strNombre);
