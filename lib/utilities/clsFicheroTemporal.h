#pragma once
// clsFicheroTemporal: makes a new, empty temporary file with a name no other file has,
// remembers its name, can empty it again and delete it. The file is created at once, unique
// and readable by its owner alone (platform::createTempFile), in the folder strPath names or,
// when that is blank, in the per-user temporary folder; so no other program can take or
// foresee the name, whatever index the caller gives.
//
// The object does not delete its file when it ends: the caller owns the file on disk.
// No operation shows anything or passes a failure on.

#include "Variant.h"

#include <QString>
#include <optional>

class clsFicheroTemporal {
public:
    // Deletes the file made (a failed deletion is ignored) and forgets it; nothing without one.
    void Borrar();

    bool booCreado() const { return m_created; }

    // Empties the file made (making it again, empty, when it was removed): true on success;
    // false when no file was made or it cannot be opened.
    bool booReCrear();

    // Makes a new temporary file and answers its full path: the folder, "/", the first three
    // characters of the prefix ("_$$" when omitted), a unique part and ".TMP". A name made
    // before is forgotten (its file stays on disk). When strPath is blank it becomes p_strPath
    // or, when that is blank too, the per-user temporary folder; a folder already set is kept.
    // The index must convert to a 16-bit integer; the file is made unique whatever its value.
    // The empty text (nothing made, strPath kept as set) on failure: a folder that does not
    // exist or cannot be written, an index that does not convert.
    QString strCrear(const QString &p_strPath = QString(), const std::optional<Variant> &p_strPrefijo = std::nullopt,
                     const std::optional<Variant> &p_intIndice = std::nullopt);

    // The full name of the file made, or the empty text while none is made.
    QString strNF_Temporal() const { return m_fileName; }

    QString strPath() const { return m_path; }
    void setStrPath(const QString &p_strPath) { m_path = p_strPath; }

private:
    bool m_created = false;
    QString m_fileName;
    QString m_path;
};
