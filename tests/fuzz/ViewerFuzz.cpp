// Any bytes loaded into the file viewer, as the search command loads a file; the first input byte
// picks the road. 0: the rest is a diskette data file. 1: the rest is the entry of an online
// file, packed here under the online files' password, so that the entry's reader is reached
// past the archive. 2: the rest is the whole online archive, its declaration read first. The
// tree must be built or the file refused, never a crash or overrun; nothing extracted stays.
#include "ClaveInternet.h"
#include "F_PANTALLA_VISOR.h"
#include "FuzzSupport.h"
#include "ZipArchive.h"
#include "clsVisor.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static clsVisor *visor = [] {
        auto *nuevo = new clsVisor;
        nuevo->strFicheroConfiguracion = fuzzsupport::path(QStringLiteral("Visor.ini"));
        nuevo->strFormatoDesconocido = QStringLiteral("9");
        nuevo->strBDL = fuzzsupport::distDir() + QStringLiteral("/QORVAR10.MDB");
        nuevo->strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
        nuevo->strMascaraFicDisquete = QStringLiteral("*.*");
        nuevo->strMascaraFicInternet = QStringLiteral("*.349");
        if (!nuevo->booInicializar())
            std::abort();
        return nuevo;
    }();
    static F_PANTALLA_VISOR *ventana = new F_PANTALLA_VISOR(visor);
    if (size == 0)
        return 0;
    const int camino = data[0] % 3;
    const QString carpeta = fuzzsupport::path(QStringLiteral("ficheros"));
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    QString archivo = carpeta + QStringLiteral("/DATOS.TXT");
    if (camino == 0) {
        if (!fuzzsupport::write(archivo, data + 1, size - 1))
            return 0;
    } else if (camino == 1) {
        const QString entrada = carpeta + QStringLiteral("/M349.XML");
        archivo = carpeta + QStringLiteral("/M349.349");
        if (!fuzzsupport::write(entrada, data + 1, size - 1) ||
            platform::zip::writeArchive(archivo, {entrada}, gdll::kClaveInternetDefecto))
            return 0;
        QFile::remove(entrada);
    } else {
        archivo = carpeta + QStringLiteral("/M349.349");
        if (!fuzzsupport::write(archivo, data + 1, size - 1))
            return 0;
    }
    ventana->CargarFichero(archivo);
    // The online entry is extracted for the loading alone.
    const QStringList quedan = QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (quedan != QStringList{QFileInfo(archivo).fileName()})
        std::abort();
    return 0;
}
