#pragma once
// B_FUN_IMAGEN's run log: the lines that the printed-form document classes note while they load
// or save a package, stored at the end of the operation as a base64 file in the own-order
// alphabet (clsB64), and the engine's test for a development version.
//
// A run log is an ordered collection of lines without keys, owned by the caller; none
// (std::nullopt) until its first line. A line is "[" + TYPE + "]:[" + context + "]:" + message,
// the type ("ERR", "INF") upper-cased and trimmed, context and message as given.
//
// The log file is "<name>.LOG" beside the program when its folder is writable, else in the
// per-user folder (platform::writableProgramFile); readable by its owner alone. The coding is
// obfuscation, not protection: do not note secrets in a run log.
//
// None of these routines shows a message; a line that cannot be added is dropped, and a step of
// GuardarLog that fails is passed over (its temporary file is still deleted). Window thread.

#include "Collection.h"

#include <QString>
#include <optional>

namespace B_FUN_IMAGEN {

// The log switch, false when the library is loaded; the printed-form document manager copies
// its own switch into it. While it is false no line is added and a log stays none.
inline bool booLogActivo = false;

void AgregarLineaLog(const QString &p_strMensaje, const QString &p_strTipo, const QString &p_strContexto,
                     std::optional<Collection> &p_colLog);
// An error line; an execution error has "[EJEC]:" in front of its message.
void AgregarErrorLog(const QString &p_strMensaje, const QString &p_strContexto, std::optional<Collection> &p_colLog,
                     bool p_booErrorEjecucion = false);
void AgregarInformacionLog(const QString &p_strMensaje, const QString &p_strContexto,
                           std::optional<Collection> &p_colLog);
// Every item of `p_colMensajes`, in order, as an error line of the context.
void AgregarErroresLog(const QString &p_strContexto, const Collection &p_colMensajes,
                       std::optional<Collection> &p_colLog);

// Replaces "<p_strNombre>.LOG" with the coded lines of the log (an empty file for a log that
// is none). The log itself is left as it is.
void GuardarLog(const std::optional<Collection> &p_colLog, const QString &p_strNombre);
// The path GuardarLog writes for that name; empty when no folder can be used.
QString strRutaLog(const QString &p_strNombre);

// True when the revision of the engine library's version is 1 or more.
bool booVersionDesarrollo();

}  // namespace B_FUN_IMAGEN
