#pragma once
// The file dialog as the programs show it: the toolkit's own (the desktop's would speak the
// system's language), with the kind of each file and its date told in the run's language
// (idiomaEjecucion()) instead of the system's names ("Folder", "Zip archive", "Dec").

class QFileDialog;

namespace platform {

// Prepares `p_Dialogo` before it is shown; call it once, after its options are set.
void prepararDialogoFicheros(QFileDialog &p_Dialogo);

}  // namespace platform
