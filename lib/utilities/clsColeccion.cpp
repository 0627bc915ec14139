#include "clsColeccion.h"

#include "CollectionLookup.h"
#include "FuncionesBasicas.h"

void clsColeccion::Add(const Variant &p_varItem, const QString &p_strClave)
{
    colElementos.tryAdd(p_varItem, FuncionesBasicas::booStrVacio(p_strClave) ? QString() : p_strClave);
}

void clsColeccion::Remove(const Variant &p_varClave)
{
    const int position = positionOfKeyOrPosition(colElementos, p_varClave);
    if (position > 0)
        colElementos.removeAt(position);
}

Variant clsColeccion::Item(const Variant &p_varClave) const
{
    const Variant *item = findByKeyOrPosition(colElementos, p_varClave);
    return item ? *item : Variant();
}

QString clsColeccion::strClave(int32_t p_lngIndice) const
{
    if (p_lngIndice < 1 || p_lngIndice > colElementos.count())
        return QString();
    return colElementos.key(p_lngIndice);
}

int32_t clsColeccion::lngIndice(const QString &p_strClave) const
{
    return p_strClave.isEmpty() ? 0 : colElementos.indexOf(p_strClave);
}

int32_t clsColeccion::lngCount() const { return colElementos.count(); }

void clsColeccion::Clear() { FuncionesBasicas::lngClearColeccion(&colElementos); }
