// The package signature: a file signed with the test's own key passes; any other key, a changed
// byte, a cut file or a malformed key or signature is refused.

#include "FirmaPaquete.h"
#include "PaquetePrueba.h"
#include "ServicesFixture.h"

#include <sodium.h>

namespace {

using paqueteprueba::ParClaves;
using platform::ResultadoFirma;

// Each test writes its package into the fixture's folder, signs the same bytes in memory with a
// key pair made on the spot, and checks the exact result. A wrong refusal therefore fails too, not
// just a wrong acceptance.
class FirmaPaqueteTest : public ServicesFixture {};

TEST_F(FirmaPaqueteTest, OnlyTheSignedBytesUnderTheShippedKeyPass)
{
    const ParClaves editor;
    const ParClaves otro;
    // Larger than one read block, so the streaming is exercised.
    const QByteArray paquete = randomBytes(200000, 7);
    const QString ruta = path(QStringLiteral("p.zip"));
    write(ruta, paquete);
    const QString firma = editor.strFirmar(paquete);
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, editor.strPublica), ResultadoFirma::Valida);
    // Key and signature travel as hex text, and upper-case digits must decode to the same bytes.
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma.toUpper(), editor.strPublica.toUpper()), ResultadoFirma::Valida);
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, otro.strPublica), ResultadoFirma::NoCoincide);
    // This signature is genuine for these bytes, but it was made with the other pair's secret key.
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, otro.strFirmar(paquete), editor.strPublica), ResultadoFirma::NoCoincide);

    QByteArray cambiado = paquete;
    // One bit flips and the size stays 200000, so only reading the content can reveal the change.
    cambiado[123456] = char(cambiado[123456] ^ 1);
    write(ruta, cambiado);
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, editor.strPublica), ResultadoFirma::NoCoincide);
    // Cut from the original bytes, not from the altered copy, so the missing last byte is the only
    // difference.
    write(ruta, paquete.left(paquete.size() - 1));
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, editor.strPublica), ResultadoFirma::NoCoincide);
    // A plain signature of the bytes (not the pre-hashed form) is not accepted either.
    write(ruta, paquete);
    // The raw signature becomes hex of the usual length, so it gets past the format check and must
    // fail as a mismatch, not as FirmaMala.
    unsigned char plana[crypto_sign_BYTES];
    crypto_sign_detached(plana, nullptr, reinterpret_cast<const unsigned char *>(paquete.constData()), paquete.size(),
                         reinterpret_cast<const unsigned char *>(editor.secreta.constData()));
    EXPECT_EQ(platform::verificarFirmaFichero(
                  ruta, QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(plana), sizeof plana).toHex()),
                  editor.strPublica),
              ResultadoFirma::NoCoincide);
}

TEST_F(FirmaPaqueteTest, MissingOrMalformedKeysAndSignaturesAreRefused)
{
    const ParClaves editor;
    const QString ruta = path(QStringLiteral("p.zip"));
    write(ruta, "datos");
    const QString firma = editor.strFirmar("datos");
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, QString()), ResultadoFirma::SinClave);
    // A key of blanks counts as no key at all, not as a malformed one.
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, QStringLiteral("   ")), ResultadoFirma::SinClave);
    // 62 digits still decode to whole bytes (31 instead of 32), so the length itself has to be
    // checked.
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, editor.strPublica.left(62)), ResultadoFirma::ClaveMala);
    // Here the length is right, 64 characters, but g is no hex digit.
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, editor.strPublica.left(63) + u'g'), ResultadoFirma::ClaveMala);
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma.left(126), editor.strPublica), ResultadoFirma::FirmaMala);
    // An empty signature has no result of its own, unlike an empty key: it is reported as
    // malformed.
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, QString(), editor.strPublica), ResultadoFirma::FirmaMala);
    EXPECT_EQ(platform::verificarFirmaFichero(path(QStringLiteral("no.zip")), firma, editor.strPublica),
              ResultadoFirma::NoSeLee);
    // The same file, signature and key pass untouched, so each refusal above comes from the one
    // argument that was changed.
    EXPECT_EQ(platform::verificarFirmaFichero(ruta, firma, editor.strPublica), ResultadoFirma::Valida);
}

}  // namespace
