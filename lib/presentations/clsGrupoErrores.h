#pragma once
// clsGrupoErrores: one group of an error tree (clsArbolErrores): its key, its parent's key,
// its text, whether its node opens expanded, its kind, the keys of its child groups (each
// stored as item and key, in the order added) and its own error items. An error item is a
// collection of three texts without keys: description, field, value.

#include "Collection.h"

#include <QString>
#include <cstdint>

class clsGrupoErrores : public ObjectBase {
public:
    QString strClave;
    QString strClavePadre;
    QString strDescripcion;
    bool booDesplegado = false;
    QString strTipoGrupo;
    Collection colHijos;
    Collection colErrores;

    // 3 "INFORMATIVO", 2 "GRUPO", 1 "ERROR" (trimmed, any case), 0 anything else.
    int16_t intImagen() const;
    void AgregarError(const QString &p_strMensaje, const QString &p_strCampo, const QString &p_strValor);
    // Own items plus those of every group below, looked up in the tree's `p_colErrores`. A
    // failure shows its description in a box titled "lngNumeroErrores" and gives 0.
    int32_t lngNumeroErrores(const Collection &p_colErrores) const;
    // Removes the child key (trimmed, upper case); a missing one is shown under "Eliminar Hijo".
    void EliminarHijo(const QString &p_strClave);
};
