#pragma once
// Reading and writing one property of the instance that a data set holds under its object
// name, through the object manager (which shows its own box for a property it cannot give).
#include "Atrapar.h"
#include "Collection.h"
#include "clsgestorObjetos.h"

#include <QString>

namespace zhm::valores {

// The instance of the data set (keyed by object name); throws when the set lacks it.
inline Collection instancia(const Collection &p_colDatos, const QString &p_strObjeto)
{
    return helpers::coleccionDe(p_colDatos.item(p_strObjeto));
}

// The property's value, or `T{}` when the manager cannot give it.
template <class T>
T leer(clsgestorObjetos &p_objGestorObjetos, const Collection &p_colDatos, const QString &p_strObjeto,
       const QString &p_strPropiedad)
{
    T valor{};
    p_objGestorObjetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia(p_colDatos, p_strObjeto));
    return valor;
}

template <class T>
void escribir(clsgestorObjetos &p_objGestorObjetos, Collection &p_colDatos, const QString &p_strObjeto,
              const QString &p_strPropiedad, const T &p_valor)
{
    Collection objeto = instancia(p_colDatos, p_strObjeto);
    p_objGestorObjetos.AsignarValor(p_strObjeto, p_strPropiedad, Variant(p_valor), objeto);
}

}  // namespace zhm::valores
