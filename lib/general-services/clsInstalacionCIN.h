#pragma once
// clsInstalacionCIN: makes and installs "CIN" packages. A package P (folder F, name N) is a flat
// zip archive: the index A00000.DAT ("alias | name | sub-folder" per line, Windows-1252, CR LF;
// sub-levels separated by "\" or "/") and the files A00001.DAT, A00002.DAT ... It installs into
// the folder F/N and is marked installed in P's ".ini" (section CIN, key HASH: the package
// file's date, time and length), so an unchanged package is not installed twice.
//
// Installing never works in place: the archive is unpacked into a private temporary folder, the
// index is checked whole (an entry with "..", an absolute path, an empty name, or landing
// outside F/N refuses the whole package before anything is written beside it; the archive layer
// refuses links and unsafe entry names), the new folder is built beside F/N and only then put in
// its place. Any failure leaves the old folder as it was, removes what was built and writes no
// mark.
//
// Making a package is a developer tool: it runs only when the environment variable
// QORVA_CIN_DESARROLLO names a folder holding DESARROLLO.INI; otherwise it answers false
// without a message. Its work folder is that folder's "Trabajo" sub-folder.
//
// Messages are information boxes without a title of their own; nothing is thrown.

#include <QString>

class clsInstalacionCIN {
public:
    clsInstalacionCIN();

    bool booInstalarPaquete_CIN(const QString &p_strArchivoCIN);
    bool booGenerarPaquete_CIN(const QString &p_strArchivoCIN);
    // Installs when the file exists, else makes it; the results are dropped.
    void GestionarArchivoCIN(const QString &p_strArchivoCIN);

    // The package's fingerprint: "yyyyMMdd-hhmmss-" and its length in twelve digits; that of
    // 1 January 2000 with length 0 for a file that does not exist.
    static QString strCalcularHash(const QString &p_strArchivoCIN);

    static const char *const kVariableDesarrollo;  // "QORVA_CIN_DESARROLLO"
};
