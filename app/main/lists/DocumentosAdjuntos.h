#pragma once
// The declarant list's attached-documents options (menu items mnuDAdjuntos(1) to (3)): each
// starts one attached-documents component with the selected declarant's tax id and name and
// its representative's identity and address.
//
// A component is loaded only by its absolute path in the program folder, never from a search
// path or the working folder. One that is not installed (or cannot be loaded) gives one box
// titled "mnuDAdjuntos" saying so, and nothing is called.

#include "Collection.h"
#include "iDocumentoAdjunto.h"

#include <QString>
#include <memory>
#include <optional>

namespace adjuntos {

// The component file of a menu item (1 rectification letter, 2 answer to a requirement, 3
// attached documents); empty for any other index.
QString strFicheroComponente(int p_intIndice);

// Loads the component file `p_strNombre` of the folder `p_strCarpeta`, which must be an
// absolute path, and creates a document object. Nothing, with the reason in `p_strError`, when
// the folder is not absolute, the file is not there or is not such a component.
std::unique_ptr<iDocumentoAdjunto> CrearComponente(const QString &p_strCarpeta, const QString &p_strNombre,
                                                  QString &p_strError);

// The click of mnuDAdjuntos(p_intIndice) with the list's selected row (C010_NIF): nothing when
// no row is selected. `p_strCarpeta` is the program folder, where both the components and the
// read database are.
void mnuDAdjuntos_Click(int p_intIndice, const std::optional<Collection> &p_colElemento, const QString &p_strIdioma,
                        const QString &p_strCarpeta);

}  // namespace adjuntos
