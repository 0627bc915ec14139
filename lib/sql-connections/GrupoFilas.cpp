/*
 * Splits rows off an ordered collection one group at a time, so repeated calls walk all of it.
 */
#include "GrupoFilas.h"

#include "HelperSupport.h"
#include "StorageSupport.h"

Collection colTomarGrupo(Collection &p_Filas, QString &p_strNombre)
{
    Collection grupo;
    p_strNombre = helpers::upperTrim(storage::comoColeccion(p_Filas.item(1)).item(1).toString());
    while (!p_Filas.isEmpty()) {
        Collection fila = storage::comoColeccion(p_Filas.item(1));
        if (helpers::upperTrim(fila.item(1).toString()) != p_strNombre)
            break;
        // Position 1 of the moved row becomes its next column.
        fila.removeAt(1);
        grupo.add(Variant(fila));
        p_Filas.removeAt(1);
    }
    return grupo;
}
