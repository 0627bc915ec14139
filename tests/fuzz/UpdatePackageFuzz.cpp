// An update package signed under the key the program ships, whose contents are any bytes: the
// first input byte picks the road. Even: the rest is the package's VERSION.DAT (up to the first
// line end) and its list A00000.DAT, packed here with three files beside them, so that the list
// and version readers are reached past the signature. Odd: the rest is the whole archive. Staging
// and then the swap run into an installed program of its own; each must refuse or succeed and
// leave that program whole, never crash, overrun or write outside it.
#include "FuzzSupport.h"
#include "PaqueteActualizacion.h"
#include "ZipArchive.h"
#include "clsActualizacion.h"

#include <QDir>
#include <sodium.h>

namespace {

struct Editor {
    QString publica;
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    Editor()
    {
        if (sodium_init() < 0)
            std::abort();
        unsigned char clave[crypto_sign_PUBLICKEYBYTES];
        crypto_sign_keypair(clave, secreta);
        publica = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(clave), sizeof clave).toHex());
    }
    QString firmar(const QByteArray &datos) const
    {
        crypto_sign_state estado;
        crypto_sign_init(&estado);
        crypto_sign_update(&estado, reinterpret_cast<const unsigned char *>(datos.constData()), size_t(datos.size()));
        unsigned char firma[crypto_sign_BYTES];
        crypto_sign_final_create(&estado, firma, nullptr, secreta);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(firma), sizeof firma).toHex());
    }
};

bool poner(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    return fuzzsupport::write(ruta, reinterpret_cast<const uint8_t *>(datos.constData()), size_t(datos.size()));
}

QByteArray leer(const QString &ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Editor editor;
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString trabajo = fuzzsupport::path(QStringLiteral("paquete"));
    const QString programa = fuzzsupport::path(QStringLiteral("programa"));
    QDir(trabajo).removeRecursively();
    QDir(programa).removeRecursively();
    QDir().mkpath(trabajo);
    poner(programa + QStringLiteral("/QORVA_2010"), "programa 1.2.3");
    poner(programa + QStringLiteral("/LIB/libZH61510_GDLL.so"), "biblioteca 1.2.3");
    poner(programa + QStringLiteral("/QORVAW10.MDB"), "datos del usuario");

    const QString archivo = trabajo + QStringLiteral("/paquete.zip");
    if (data[0] % 2 == 0) {
        const qsizetype fin = resto.indexOf('\n');
        const QByteArray version = fin < 0 ? resto : resto.left(fin + 1);
        const QByteArray lista = fin < 0 ? QByteArray() : resto.mid(fin + 1);
        QStringList entradas;
        const std::pair<const char *, QByteArray> ficheros[] = {
            {"A00000.DAT", lista}, {"VERSION.DAT", version}, {"A00001.DAT", "programa 1.2.4"},
            {"A00002.DAT", "biblioteca 1.2.4"}, {"A00003.DAT", "ayuda 1.2.4"}};
        for (const auto &[nombre, contenido] : ficheros) {
            const QString ruta = trabajo + u'/' + QString::fromLatin1(nombre);
            poner(ruta, contenido);
            entradas << ruta;
        }
        if (platform::zip::writeArchive(archivo, entradas, QString()))
            return 0;
    } else if (!poner(archivo, resto)) {
        return 0;
    }

    const QByteArray paquete = leer(archivo);
    const QByteArray textoIndice = "[CURRENT VERSION]\r\nCHECK=4834\r\nAPPMAJOR=1\r\nAPPMINOR=2\r\nAPPREVISION=4\r\n"
                                   "FILE=https://tremora.example/p.zip\r\nSIZE=" + QByteArray::number(paquete.size()) +
                                   "\r\nDATE=15/03/2011\r\nFIRMA=" + editor.firmar(paquete).toLatin1() +
                                   "\r\n[INF/C]\r\nCorrecciones\r\n[INF/E]\r\nZuzenketak\r\n";
    const QString rutaIndice = trabajo + QStringLiteral("/indice.iav");
    poner(rutaIndice, textoIndice);
    clsActualizacion indice;
    if (!indice.booCargarArchivoIAV(rutaIndice))
        std::abort();  // the harness's own index must read
    const actualizacion::Resultado preparado =
        actualizacion::prepararActualizacion(archivo, indice, editor.publica, {1, 2, 3}, programa);
    if (preparado) {
        actualizacion::aplicarPendiente(programa);
        actualizacion::booRecuperarInterrumpida(programa);
    } else if (actualizacion::booHayPendiente(programa)) {
        std::abort();  // a refused package stages nothing
    }
    // Whatever happened, the user's data stays as it was.
    if (leer(programa + QStringLiteral("/QORVAW10.MDB")) != "datos del usuario")
        std::abort();
    return 0;
}
