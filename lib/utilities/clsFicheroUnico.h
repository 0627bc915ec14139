#pragma once
// clsFicheroUnico: reserves a numbered name in a folder (prefix, a code of fixed width filled
// with zeros, extension) by holding the file open under an exclusive lock. Codes are tried
// upwards from a first code; the first file that can be created or opened and locked is
// emptied and kept open until booCerrar or booBorrar. Holders are told apart by the lock
// (an open-file-description lock, so it separates two objects of one program as well as two
// programs, also on a network folder): a file held by another holder is passed over; a file
// that exists but that nobody holds is taken and emptied.
//
// The file is emptied only once the lock is held, so a holder never loses what it wrote to
// another that tries the same name. Links are never followed and only plain files are taken;
// a file made here is readable by its owner alone.
//
// When the object ends it runs booBorrar: the file it holds is closed and deleted.
// No operation shows anything or passes a failure on.

#include "Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

class clsFicheroUnico {
public:
    clsFicheroUnico() = default;
    ~clsFicheroUnico();
    clsFicheroUnico(const clsFicheroUnico &) = delete;
    clsFicheroUnico &operator=(const clsFicheroUnico &) = delete;

    // The start of every name, and the length of prefix and code together: set freely.
    QString strPrefijo;
    int16_t intLongitud = 0;

    // True while the reserved file is held open.
    bool booAbierto() const { return m_handle >= 0; }

    // The extension: empty, or a text that begins with ".". Setting a blank value, "." alone,
    // or a value with a second "." leaves it unchanged; a value without the leading "." gets
    // one put before it.
    QString strFileExt() const { return m_fileExt; }
    void setStrFileExt(const QString &p_strFileExt);

    // The folder: empty, or a path ending in "/". Setting a blank value leaves it unchanged;
    // another is stored as FuncionesBasicas::strAddBS gives it.
    QString strPath() const { return m_path; }
    void setStrPath(const QString &p_strPath);

    // The name reserved last, without folder, and its code; kept after closing and deleting.
    QString strFileName() const { return m_fileName; }
    QString strCodigo() const { return m_code; }

    // Applies the arguments given, in order (folder and extension through their setting rules,
    // prefix as text, length as a 16-bit integer), then reserves the first free name from the
    // first code (0 when omitted) up to the largest code of the width (length less the
    // prefix's length): the code text is the code filled with zeros to the width, or its last
    // width digits. Answers the full path of the file held, or the empty text when: a file is
    // already held (nothing changes), an argument does not convert, the folder is blank or is
    // no existing folder, the width is below 1, no code up to the largest is free, or a name
    // cannot be made for a reason that is not another holder (a name too long, a full disk,
    // a quota, an I/O error: the search ends at once and errno says why).
    QString strCrear(const std::optional<Variant> &p_strPath = std::nullopt,
                     const std::optional<Variant> &p_strPrefijo = std::nullopt,
                     const std::optional<Variant> &p_intLongitud = std::nullopt,
                     const std::optional<Variant> &p_strFileExt = std::nullopt,
                     const std::optional<Variant> &p_intCodigoInicio = std::nullopt);

    // Closes the held file, which frees its name for others: true when a file was held.
    bool booCerrar();

    // Deletes the file reserved last and closes it: true when it was deleted. A file no longer
    // held is deleted only when no other holder has taken it since.
    bool booBorrar();

private:
    enum class Attempt { Taken, Busy, Hopeless };
    Attempt takeName(const QString &fullPath);

    int m_handle = -1;
    QString m_fileExt;
    QString m_path;
    QString m_fileName;
    QString m_code;
    QString m_reservedPath;  // full path of the name reserved last
};
