#pragma once
// clsFiltroDeclaraciones: the filters of the declaration list: the values its three boxes
// offer (exercise, period in the run's language, kind of declaration), read from
// DECLARACION_COMBOS of the read database in their ORDEN, and the list's WHERE for a declarant
// and the conditions chosen, every text value written as an SQL literal. No state, no window.

#include "Collection.h"

#include <QString>

namespace platform {
class Database;
}

class clsFiltroDeclaraciones {
public:
    enum class Filtro { Ejercicio = 0, Periodo = 1, TipoDeclaracion = 2 };

    // The filter's rows, each with VALOR (and ORDEN for the periods), Basque periods when
    // `p_booEuskera`. False when the query could not be run (the storage interface has shown
    // its box); rows read before a failure stay.
    static bool booLeerValores(platform::Database &p_Lectura, Filtro p_Filtro, bool p_booEuskera, Collection &p_Filas);

    // "NIF =<nif> AND <CAMPO><OPERADOR><VALOR> AND ...": each condition a collection with CAMPO
    // and OPERADOR (the program's), VALOR, and TIPO_VALOR ("STR": a text literal; else the
    // value's leading number).
    static QString strComponer(const QString &p_strNif, const Collection &p_colCondiciones);
};
