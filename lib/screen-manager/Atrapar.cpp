/*
 * Runs a step and turns a RunError thrown inside it into a false result, with or without a message
 * box; exceptions of other types pass on to the caller.
 */
#include "Atrapar.h"

#include "HelperSupport.h"
#include "RunError.h"

namespace gpan {

bool atrapar(const QString &p_strTitulo, const std::function<void()> &p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const RunError &error) {
        helpers::reportFailure(p_strTitulo, error.description());
    }
    return false;
}

bool sinAviso(const std::function<void()> &p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const RunError &) {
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

}  // namespace gpan
