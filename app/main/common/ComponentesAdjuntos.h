#pragma once
// The attached-documents components (a rectification letter, the answer to a requirement,
// attached documents): optional plug-ins the program does not ship; one is installed by putting
// its file into the program folder. Used by the main window's documents commands and by the
// declarant list.
//
// A component is loaded only by its absolute path in the given folder, never from a search path
// or the working folder.

#include "iDocumentoAdjunto.h"

#include <QString>
#include <memory>

namespace adjuntos {

// The component file of a menu item (1 rectification letter, 2 answer to a requirement, 3
// attached documents); empty for any other index.
QString strFicheroComponente(int p_intIndice);

// Loads the component file `p_strNombre` of the folder `p_strCarpeta`, which must be an
// absolute path, and creates a document object. Nothing, with the reason in `p_strError`, when
// the folder is not absolute, the file is not there or is not such a component.
std::unique_ptr<iDocumentoAdjunto> CrearComponente(const QString &p_strCarpeta, const QString &p_strNombre,
                                                  QString &p_strError);

}  // namespace adjuntos
