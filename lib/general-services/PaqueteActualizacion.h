#pragma once
// Update packages: checking one, staging its files in the program folder, and putting the staged
// files in place when the program ends.
//
// A package is a flat zip archive: A00000.DAT lists one file a line ("alias | name | folder
// below the program folder | X when executable", "\" and "/" both level separators, CR LF,
// Windows-1252), VERSION.DAT holds "major.minor.revision", the files travel as A00001.DAT and
// on. Only a package signed under the shipped key, of the announced size, whose version is the
// index's and above the running one, and whose every entry lands on a program file, is staged.
//
// Staging builds a private folder inside the program folder and renames it to
// _ActualizacionPendiente only when complete, so a half-made staging is never taken. The swap
// writes a journal first (every file and folder it will touch), sets each old file aside,
// renames each new one into place, then marks the journal done. Any failure, and a journal
// found unfinished at the next start, puts every old file back: the program is always the whole
// old one or the whole new one.

#include "clsActualizacion.h"

#include <QString>

class clsGesMsgDll;

namespace actualizacion {

enum class Rechazo {
    Ninguno,
    SinClave,      // no public key shipped: nothing can be installed
    Firma,         // not signed under the shipped key (or changed since)
    Tamano,        // not of the announced size
    Danado,        // not a readable package (archive, list or VERSION.DAT)
    Version,       // VERSION.DAT not the index's, or not above the running version
    Entrada,       // an entry that does not land on a program file
    NoEscribible,  // the program folder (or a folder below it) cannot be written
    Preparacion,   // the staging could not be written
    Colocacion,    // the swap failed: every old file was put back
};

struct Resultado {
    Rechazo rechazo = Rechazo::Ninguno;
    QString strDetalle;  // the entry, folder or value concerned
    explicit operator bool() const { return rechazo == Rechazo::Ninguno; }
};

// The staging folder's name, inside the program folder.
inline constexpr char16_t kCarpetaPendiente[] = u"_ActualizacionPendiente";
QString strCarpetaPendiente(const QString &p_strCarpetaPrograma);

// Size, then signature under `p_strClave` against the index's FIRMA.
Resultado verificarArchivo(const QString &p_strArchivo, const clsActualizacion &p_Indice, const QString &p_strClave);

// Checks the package again on a private copy, then its contents, and stages it.
Resultado prepararActualizacion(const QString &p_strPaquete, const clsActualizacion &p_Indice, const QString &p_strClave,
                                const VersionPrograma &p_Actual, const QString &p_strCarpetaPrograma);

// Whether an update is staged and waiting for the program's end.
bool booHayPendiente(const QString &p_strCarpetaPrograma);
// Whether this run staged it: only the run that staged an update puts it in place.
bool booPreparadaEnEstaEjecucion();

// At the program's real end: puts an update staged by this run in place; a failure is told to
// the user in the language given (the old program stays whole).
void ColocarAlTerminar(const QString &p_strCarpetaPrograma, const QString &p_strIdioma);

// Puts the staged files in place (nothing staged: nothing done, success). A failure puts every
// old file back and answers what went wrong.
Resultado aplicarPendiente(const QString &p_strCarpetaPrograma);

// At start: an interrupted swap is rolled back (or, when it had finished, tidied up), and a
// staging that never reached its swap is dropped. Answers false when something could not be
// put back (the journal then stays for the next start).
bool booRecuperarInterrumpida(const QString &p_strCarpetaPrograma);

// The message text of a refusal, in the table's language.
QString strTextoRechazo(const Resultado &p_Resultado, const clsGesMsgDll *p_objMensajes);

}  // namespace actualizacion
