#pragma once
// clsKvoMD5: marks a file with the keyed system digest of its content and verifies such a
// mark. The mark line is 35 bytes at the very end of the file: "Z", the 32 digits of the
// keyed digest of every byte before the line, carriage return, line feed.
//
// The default key is shared by every build and counterpart that writes or verifies marks; it
// is a secret, so it is no part of the code: it is read, when the object is made, from the
// settings file "KVOMD5.INI" (section "MD5", key "Clave") in the program folder, or in the
// folder above it (the print module runs from MODIMP inside the program folder). When that
// setting is missing, marking and verifying fail with kErrClaveNoConfigurada until the
// caller sets a key. The key is never logged or shown.
//
// Marking and verifying never throw and never show a message (MsgBoxError does, on request);
// the outcome is in intError: 0, −2 for a mark that does not match, or a failure number.
// A failed marking leaves the given file as it was. Single-threaded.

#include "clsMD5.h"

#include <QString>
#include <cstdint>

class clsKvoMD5 {
public:
    // Failure number of a missing default-key setting.
    static constexpr int16_t kErrClaveNoConfigurada = 1001;
    static constexpr int16_t kErrClaveIncorrecta = -2;

    clsKvoMD5();

    // True (the default): a temporary copy receives the mark; False: the file itself.
    bool booUtilizarTemporal = true;

    // The 32 digits read by the last verification.
    QString strMarcaFichero() const { return m_storedDigest; }
    // The digest computed by the last operation.
    QString strMD5() const { return m_digestText; }
    // Sets the key: longer than 64 characters is refused (information box titled "KVO", the
    // key stays); empty means marks without key block; else padded with blanks to 64.
    void setStrClave(const QString &key);
    // The file that received the last mark.
    QString strFicheroCodificado() const { return m_markedFile; }
    int16_t intError() const { return m_error; }
    bool booClaveIncorrecta() const { return m_error == kErrClaveIncorrecta; }
    // Text for intError, in the user's language where the text is ours.
    QString strError() const;
    // Shows strError in an information box titled "MD5" when intError is not 0.
    void MsgBoxError() const;

    // Appends the mark line to a temporary copy of the file (booUtilizarTemporal) or to the
    // file itself. False with intError on failure; the given file is then unchanged.
    bool booCodificarFichero(const QString &p_strFichero);
    // Recomputes the keyed digest of all but the last 35 bytes and compares it with the
    // digits of the mark line. False with −2 on a mismatch, a failure number otherwise.
    bool booDeCodificarFichero(const QString &p_strFichero);
    // Deletes the temporary copy that the last marking made; a failure is shown. Does
    // nothing when the last mark went to the given file itself.
    void DestruirFicheroTemporal();

private:
    bool keyUsable();
    bool readable(const QString &path);
    bool appendMark(const QString &target);

    clsMD5 m_digest;
    QString m_key;              // empty, or 64 characters
    bool m_keyConfigured = true;
    bool m_markedCopy = false;  // strFicheroCodificado is a temporary copy made here
    QString m_markedFile;
    int16_t m_error = 0;
    QString m_digestText;
    QString m_storedDigest;
};
