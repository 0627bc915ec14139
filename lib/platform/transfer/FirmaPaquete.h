#pragma once
// The publisher's signature of an update package: Ed25519ph (the file's SHA-512 signed), checked
// by streaming the file, so a package of any size is read once in small blocks. Keys and
// signatures travel as hexadecimal text (64 and 128 digits, either case).

#include <QByteArray>
#include <QString>

namespace platform {

enum class ResultadoFirma {
    Valida,
    SinClave,      // no public key given: every package is refused
    ClaveMala,     // the key is not 64 hexadecimal digits
    FirmaMala,     // the signature is not 128 hexadecimal digits
    NoSeLee,       // the file cannot be read to its end
    NoCoincide,    // the file is not what the key's owner signed
};

// The bytes of a hexadecimal text of exactly `p_intBytes` bytes; empty when it is anything else.
QByteArray bytesHex(const QString &p_strHex, int p_intBytes);

ResultadoFirma verificarFirmaFichero(const QString &p_strRuta, const QString &p_strFirmaHex,
                                     const QString &p_strClavePublicaHex);

}  // namespace platform
