#pragma once
// Putting a new database file in place of another without ever leaving neither: the new file
// is built beside the old one, synced to disk, given the old file's permissions and renamed
// over it in one step. While a file is being replaced the program holds it exclusively, so no
// other program has it open (the storage engine refuses an exclusive open while anyone has
// the file open, and refuses every open while it is held).
// Functions answer false with a description in the user's language; none shows a box.

#include <QString>
#include <memory>

namespace platform {
class Database;
}

namespace backup {

// Holds `p_strRuta` exclusively (a read of it rolls back what a crash of a writer left half
// done). Null with `p_strError` set when another program has it open or it cannot be opened.
std::unique_ptr<platform::Database> retenerExclusiva(const QString &p_strRuta, QString &p_strError);

// A new, empty, unique file in the folder of `p_strJunto`, readable by the owner alone, named
// "QORVA_TMP_<unique>.TMP" so that a later start knows it for a leftover
// (borrarTemporalesAbandonados, and the start-up's sweep of platform::leftovers, which
// remembers the file until it is let go; a database made in it keeps its journal in memory, so
// none is made beside it). While this program lives the file is marked as in use (a lock
// that ends with the process) until borrarTemporal(), soltarTemporal() or booSustituir() (once
// it has renamed the file) lets it go.
// Empty text with `p_strError` set on failure.
QString strTemporalJunto(const QString &p_strJunto, QString &p_strError);

// Removes a file made by strTemporalJunto and lets go of its mark. The caller has no
// connection open on it (closing the mark's descriptor would drop that connection's locks).
void borrarTemporal(const QString &p_strTemporal);

// Lets go of the in-use mark of a file made by strTemporalJunto and kept under another name
// (renamed). Same precondition as borrarTemporal().
void soltarTemporal(const QString &p_strTemporal);

// Removes from `p_strCarpeta` the files of strTemporalJunto that a program ended before
// removing them (killed, or its disk full), with their journals. A file whose program still
// runs is left alone. Answers how many files were removed.
int borrarTemporalesAbandonados(const QString &p_strCarpeta);

// Copies the bytes of `p_strOrigen` over `p_strDestino` (both existing) and syncs them.
bool booCopiarBytes(const QString &p_strOrigen, const QString &p_strDestino, QString &p_strError);

// True when `p_strFichero` and the folder of `p_strDestino` are on one file system, so that the
// file can be renamed to the destination.
bool booMismoSistemaArchivos(const QString &p_strFichero, const QString &p_strDestino);

// Syncs `p_strNuevo`, gives it the permissions of `p_strDestino` (when that exists) and renames
// it over `p_strDestino`; the folder is synced afterwards. On failure `p_strNuevo` is left.
bool booSustituir(const QString &p_strNuevo, const QString &p_strDestino, QString &p_strError);

// Keeps `p_strActual` as it is in the folder `p_strCarpeta` (created when missing; refused when
// it is a link) under the first free name `p_strBase` + n + ".BAK", n = 1, 2, 3 …: a hard link
// when the file system allows one (no copy, same permissions), else a copy with the same
// permissions. Answers the path; empty text with `p_strError` set on failure.
// An existing folder is used only when it is the user's own or belongs to the group of the
// folder it lies in, and no one outside that group can write in it; otherwise nothing is kept
// and `p_strError` says why.
QString strConservarCopia(const QString &p_strActual, const QString &p_strCarpeta, const QString &p_strBase,
                          QString &p_strError);

}  // namespace backup
