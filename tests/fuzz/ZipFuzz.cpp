// Any bytes as an archive: online files, update packages and form packages are all opened
// through the one archive reader. Listing and extracting must refuse or succeed, never crash,
// overrun or write outside the folder given.
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("entrada.zip"));
    const QString destino = carpeta.filePath(QStringLiteral("destino"));
    {
        QFile fichero(archivo);
        if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        fichero.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    const platform::zip::ArchiveReader lector(archivo);
    platform::zip::ZipFailure fallo;
    const int entradas = lector.entryCount(fallo);
    for (int i = 0; i < entradas && i < 64; ++i)
        lector.entryName(i, fallo);
    lector.extractAll(destino, QStringLiteral("clave"));
    return 0;
}
