#pragma once
// clsCampoConsulta: one column of the backup content report, loaded from a row of the read
// database's table COPIASEGURIDAD_CAMPOS (CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS,
// TIT_CAS, TIT_EUS, VISIBLE). Titles and descriptions are the Castilian ones for strIdioma "C"
// exactly, the Basque ones otherwise. A row lacking a column is refused under
// "Cargar Valores de Campo". In its own namespace: the presentation library has a column class of
// the same name.

#include "Collection.h"

#include <QString>
#include <cstdint>

namespace backup {

class clsCampoConsulta {
public:
    QString strNombre;
    QString strTipo;
    int32_t lngLongitud = 0;
    QString strAlinecion;
    QString strDescripcion;
    QString strTitulo;
    bool booVisible = false;
    QString strIdioma;

    // Loads the column from a row keyed by the upper-case field names; false after a box when a
    // column is missing.
    bool booCargar(const Collection &p_colFila);
    // 2 centre for "C", 1 right for "D", 0 left otherwise.
    int32_t lngColAlignment() const;
    // An amount column: the type begins with "IM".
    bool booImporte() const { return strTipo.left(2) == u"IM"; }
};

}  // namespace backup
