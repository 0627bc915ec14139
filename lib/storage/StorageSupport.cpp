/*
 * Wraps message language, failure description and Collection handling in small functions that keep
 * no state of their own.
 */
#include "StorageSupport.h"

#include "HelperSupport.h"
#include "RunError.h"

namespace storage {

QString textoIdioma(const char *p_castellano, const char *p_euskera)
{
    return helpers::localized(QString::fromUtf8(p_castellano), QString::fromUtf8(p_euskera));
}

QString descripcionDe(const std::exception &p_error) { return RunError::describe(p_error); }

Collection comoColeccion(const Variant &p_valor)
{
    // A value without a collection becomes an exception, so callers with a catch report it instead
    // of working on an absent collection.
    std::optional<Collection> coleccion = p_valor.toCollection();
    if (!coleccion)
        throw RunError::fromNumber(kErrObjectRequired);
    return *coleccion;
}

Collection listaTextos(std::initializer_list<QString> p_textos)
{
    Collection lista;
    for (const QString &texto : p_textos)
        lista.add(Variant(texto));
    return lista;
}

}  // namespace storage
