#pragma once
// The toolkit's own texts (file dialogs, standard buttons, edit menus) in the programs' language:
// Qt's Castilian translation as Debian installs it, and a small Basque file of ours built into the
// library, since Qt ships none for Basque.

#include "Idioma.h"

#include <QString>

namespace platform {

// Makes `p_Idioma` the run's language (idiomaEjecucion()): the programs' texts, the boxes'
// buttons, the standard failure texts and the toolkit's own dialogs and menus speak it from now on.
void setIdiomaEjecucion(const Idioma &p_Idioma);
// The same from a settings or parameter code ("E" Basque, anything else Castilian).
void setIdiomaEjecucion(const QString &p_strCodigo);

// Installs the toolkit translation of `language` ("E" Basque, anything else Castilian) in place
// of the one installed before; does nothing without an application or when it is already in.
// Answers whether the translation is in (false when its file is missing).
bool setToolkitLanguage(const QString &language);

}  // namespace platform
