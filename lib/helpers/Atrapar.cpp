#include "Atrapar.h"

#include "HelperSupport.h"
#include "RunError.h"

#include <exception>

namespace helpers {

bool atrapar(const QString &p_strTitulo, const std::function<void()> &p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const std::exception &error) {
        reportFailure(p_strTitulo, RunError::describe(error));
    }
    return false;
}

bool sinAviso(const std::function<void()> &p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const std::exception &) {
    }
    return false;
}

Collection coleccionDe(const Variant &p_valor)
{
    std::optional<Collection> coleccion = p_valor.toCollection();
    if (!coleccion)
        throw RunError::fromNumber(kErrObjectRequired);
    return *coleccion;
}

}  // namespace helpers
