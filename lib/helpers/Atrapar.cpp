/*
 * Turns whatever a step throws into a number and a description, so that the caller can report it
 * and go on. The atrapar below catches every type and lets falloActual sort it; a failure thrown
 * by the handler itself still reaches the caller.
 */
#include "Atrapar.h"

#include "HelperSupport.h"
#include "RunError.h"

#include <exception>
#include <new>

namespace helpers {

void avisarFallo(const QString &p_strTitulo, const std::exception &p_error)
{
    reportFailure(p_strTitulo, RunError::describe(p_error));
}

Fallo falloActual()
{
    try {
        // Rethrowing gives the caught exception its type back; with none being handled it would
        // end the program. bad_alloc is caught ahead of std::exception, which would otherwise take
        // it and answer 5 instead of 7.
        throw;
    } catch (const RunError &error) {
        return {error.number(), error.description()};
    } catch (const std::bad_alloc &) {
        return {kErrOutOfMemory, RunError::standardDescription(kErrOutOfMemory)};
    } catch (const std::exception &error) {
        return {kErrInvalidProcedureCall, QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {kErrInvalidProcedureCall, RunError::standardDescription(kErrInvalidProcedureCall)};
    }
}

bool atrapar(const std::function<void()> &p_paso, const std::function<void(const Fallo &)> &p_alFallar)
{
    try {
        p_paso();
        return true;
    } catch (...) {
        const Fallo fallo = falloActual();
        if (p_alFallar)
            p_alFallar(fallo);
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
