#pragma once
// The declarant list's attached-documents options (menu items mnuDAdjuntos(1) to (3)): each
// starts one attached-documents component with the selected declarant's tax id and name and
// its representative's identity and address.
//
// Components are loaded as ComponentesAdjuntos.h says. One that is not installed (or cannot be
// loaded) gives one box titled "mnuDAdjuntos" saying so, and nothing is called.

#include "Collection.h"
#include "ComponentesAdjuntos.h"

#include <QString>
#include <memory>
#include <optional>

namespace adjuntos {

// The click of mnuDAdjuntos(p_intIndice) with the list's selected row (C010_NIF): nothing when
// no row is selected. `p_strCarpeta` is the program folder, where both the components and the
// read database are.
void mnuDAdjuntos_Click(int p_intIndice, const std::optional<Collection> &p_colElemento, const QString &p_strIdioma,
                        const QString &p_strCarpeta);

}  // namespace adjuntos
