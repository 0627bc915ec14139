// Signature check of update packages over libsodium.

#include "FirmaPaquete.h"

#include <QFile>
#include <sodium.h>

namespace platform {

QByteArray bytesHex(const QString &p_strHex, int p_intBytes)
{
    if (p_strHex.size() != 2 * p_intBytes)
        return {};
    // QByteArray::fromHex skips characters that are not digits, so they are refused here first: 64
    // characters with two stray ones would otherwise give 31 bytes instead of an error.
    for (const QChar c : p_strHex) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return {};
    }
    return QByteArray::fromHex(p_strHex.toLatin1());
}

ResultadoFirma verificarFirmaFichero(const QString &p_strRuta, const QString &p_strFirmaHex,
                                     const QString &p_strClavePublicaHex)
{
    if (p_strClavePublicaHex.trimmed().isEmpty())
        return ResultadoFirma::SinClave;
    const QByteArray clave = bytesHex(p_strClavePublicaHex.trimmed(), crypto_sign_PUBLICKEYBYTES);
    // An empty result can only mean a malformed text, since the length asked for is not zero. A
    // blank key was already told apart above.
    if (clave.isEmpty())
        return ResultadoFirma::ClaveMala;
    QByteArray firma = bytesHex(p_strFirmaHex.trimmed(), crypto_sign_BYTES);
    if (firma.isEmpty())
        return ResultadoFirma::FirmaMala;
    // A repeated call returns 1, which is no failure; only a negative result is.
    if (sodium_init() < 0)
        return ResultadoFirma::NoSeLee;
    QFile fichero(p_strRuta);
    if (!fichero.open(QIODevice::ReadOnly))
        return ResultadoFirma::NoSeLee;
    crypto_sign_state estado;
    crypto_sign_init(&estado);
    QByteArray bloque(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 leidos = fichero.read(bloque.data(), bloque.size());
        if (leidos < 0)
            return ResultadoFirma::NoSeLee;
        if (leidos == 0)
            break;
        // Only the bytes just read are hashed: the last block is usually shorter than the 65536
        // bytes of the buffer, whose rest is stale or uninitialised.
        crypto_sign_update(&estado, reinterpret_cast<const unsigned char *>(bloque.constData()),
                           static_cast<unsigned long long>(leidos));
    }
    const int resultado = crypto_sign_final_verify(&estado, reinterpret_cast<unsigned char *>(firma.data()),
                                                   reinterpret_cast<const unsigned char *>(clave.constData()));
    return resultado == 0 ? ResultadoFirma::Valida : ResultadoFirma::NoCoincide;
}

}  // namespace platform
