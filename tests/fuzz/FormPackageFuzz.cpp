// A form package ("CIN") installed from any bytes: the first input byte picks the road. Even:
// the rest is the package's index A00000.DAT, packed here with two files beside it, so that the
// index reader is reached past the archive. Odd: the rest is the whole archive. Installing must
// refuse or succeed, never crash, overrun or write outside the package's own folder.
#include "FuzzSupport.h"
#include "ZipArchive.h"
#include "clsInstalacionCIN.h"

#include <QDir>
#include <QDirIterator>

namespace {

bool poner(const QString &ruta, const QByteArray &datos)
{
    return fuzzsupport::write(ruta, reinterpret_cast<const uint8_t *>(datos.constData()), size_t(datos.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString raiz = fuzzsupport::path(QStringLiteral("cin"));
    const QString formularios = raiz + QStringLiteral("/formularios");
    const QString trabajo = raiz + QStringLiteral("/trabajo");
    QDir(raiz).removeRecursively();
    QDir().mkpath(formularios);
    QDir().mkpath(trabajo);
    const QString archivo = formularios + QStringLiteral("/IMPRESOS.CIN");
    if (data[0] % 2 == 0) {
        QStringList entradas;
        const std::pair<const char *, QByteArray> ficheros[] = {
            {"A00000.DAT", resto}, {"A00001.DAT", "<svg/>"}, {"A00002.DAT", "hoja 2"}};
        for (const auto &[nombre, contenido] : ficheros) {
            poner(trabajo + u'/' + QString::fromLatin1(nombre), contenido);
            entradas << trabajo + u'/' + QString::fromLatin1(nombre);
        }
        if (platform::zip::writeArchive(archivo, entradas, QString()))
            return 0;
    } else if (!poner(archivo, resto)) {
        return 0;
    }
    clsInstalacionCIN instalacion;
    instalacion.booInstalarPaquete_CIN(archivo);
    // Nothing lands beside the package but its folder and its mark.
    for (const QString &nombre : QDir(formularios).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (nombre != u"IMPRESOS.CIN" && nombre != u"IMPRESOS" && nombre != u"IMPRESOS.ini")
            std::abort();
    return 0;
}
