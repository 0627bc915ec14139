#pragma once
// clsDatosInforme: the reads of the backup report: the definition of its list's columns (a
// table of the read database ordered by ORDEN) and the rows of one of the report's stored
// queries (the presenter, the declarants). Names are the program's own, never the user's.
// No state, no window. Each answers false when the query could not be run (the storage
// interface has shown its box); rows read before a failure stay in `p_Filas`.

#include "Collection.h"

#include <QString>

namespace platform {
class Database;
}

class clsDatosInforme {
public:
    // The rows of `p_strTabla` ordered by ORDEN, each with its fields by name.
    static bool booLeerCampos(platform::Database &p_Bd, const QString &p_strTabla, Collection &p_Filas);
    // Every row of the stored query (or table) `p_strConsulta`, each with its fields by name.
    static bool booLeerConsulta(platform::Database &p_Bd, const QString &p_strConsulta, Collection &p_Filas);
};
