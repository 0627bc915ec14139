#pragma once
// Every part of one registered error in one language, as objPropiedades fills it. Data only.
// colValoresAdicionales is the registered error's own collection, not a copy.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

class clsPropiedadesError : public ObjectBase {
public:
    QString strObjeto_Nombre;
    QString strObjeto_Descripcion;
    QString strObjeto_Index;
    QString strCampo_Nombre;
    QString strCampo_Index;
    QString strCampo_Descripcion;
    QString strCampo_Valor;
    QString strCampoAdicional_Nombre;
    QString strCampoAdicional_Index;
    QString strCampoAdicional_Descripcion;
    QString strCampoAdicional_Valor;
    QString strError_Tipo;
    int32_t strError_Codigo = 0;  // a number, whatever its prefix says
    QString strError_Descripcion;
    QString strTextoComplementario;
    // Nothing until filled.
    std::optional<Collection> colValoresAdicionales;
};
