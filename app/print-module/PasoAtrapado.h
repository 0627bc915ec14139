#pragma once
// The checks run several trapped steps for every line of a data file. This runs a step in
// place, without making a std::function or its title's text; only a failure goes on to
// helpers::atrapar, which shows it under the title as it always did.
#include "Atrapar.h"

#include <QString>

#include <exception>
#include <utility>

namespace zhm {

// True when the step ran through; a std::exception thrown by it is shown under the title (none
// for a null title).
template <class Paso>
bool atraparPaso(const char16_t *p_strTitulo, Paso &&p_paso)
{
    try {
        std::forward<Paso>(p_paso)();
        return true;
    } catch (const std::exception &) {
        const std::exception_ptr fallo = std::current_exception();
        return helpers::atrapar(QString::fromUtf16(p_strTitulo), [&] { std::rethrow_exception(fallo); });
    }
}

// The same, a failure passed over as helpers::sinAviso does.
template <class Paso>
bool sinAvisoPaso(Paso &&p_paso)
{
    try {
        std::forward<Paso>(p_paso)();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

}  // namespace zhm
