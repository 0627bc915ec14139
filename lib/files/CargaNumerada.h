#pragma once
// Loading the numbered children of a custom format definition: the formats of a file, the
// fields of a format.

#include "Collection.h"
#include "FileSupport.h"
#include "RunError.h"

#include <memory>

namespace files {

// Children 1 to p_lngCuantos, each made and loaded by p_cargar(child, number) and kept in
// p_colHijos under its name. One that fails to load is left out; one whose name is taken is
// reported under p_strTitulo and left out. False when any was left out.
template <class T, class Cargar>
bool booCargarNumerados(Collection &p_colHijos, int32_t p_lngCuantos, const QString &p_strTitulo, Cargar p_cargar)
{
    bool passed = true;
    for (int32_t number = 1; number <= p_lngCuantos; ++number) {
        auto child = std::make_shared<T>();
        if (!p_cargar(*child, number)) {
            passed = false;
            continue;
        }
        if (!p_colHijos.tryAdd(Variant(std::shared_ptr<ObjectBase>(child)), child->strNombre)) {
            reportFailure(p_strTitulo, RunError::standardDescription(kErrDuplicateKey));
            passed = false;
        }
    }
    return passed;
}

}  // namespace files
