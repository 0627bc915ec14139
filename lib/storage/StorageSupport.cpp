#include "StorageSupport.h"

#include "MessageBox.h"
#include "RunError.h"

namespace storage {

QString textoIdioma(const char *p_castellano, const char *p_euskera)
{
    return QString::fromUtf8(platform::messageBoxLanguage() == QLatin1String("E") ? p_euskera : p_castellano);
}

QString descripcionDe(const std::exception &p_error)
{
    if (const auto *run = dynamic_cast<const RunError *>(&p_error))
        return run->description();
    return QString::fromLocal8Bit(p_error.what());
}

Collection comoColeccion(const Variant &p_valor)
{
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
