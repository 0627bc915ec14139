#pragma once
// The password of the online files: one setting, [Visor] ClaveInternet of the viewer's
// settings file "Visor.ini", read by the print module that writes the archives and by the
// viewer that opens them, with one default when the setting is absent. Silent; reentrant.
#include <QString>

namespace gdll {

inline const QString kClaveInternetDefecto = QStringLiteral("Quarvent Soli Meridaxo");

// The setting in p_strFicheroVisor; the default when the file or the key is absent.
QString strClaveInternet(const QString &p_strFicheroVisor);

// Where the main program keeps "Visor.ini" for the program folder p_strCarpetaPrograma: that
// folder when it is writable, else the per-user folder (platform::writableProgramFile's rule,
// without creating anything). Empty when neither can be used.
QString strFicheroVisor(const QString &p_strCarpetaPrograma);

}  // namespace gdll
