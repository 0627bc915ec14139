// Any bytes as a backup file (".KVO") chosen for a restore: the header and entry lines are read
// and checked, every body is expanded into a new folder, and the database found last is checked
// as a restore checks it (the engine's integrity check on the read-only, reading-only
// connection, then its design against the shipped empty one). Each step must refuse or succeed,
// never crash, overrun or write outside the folder given.
#include "FuzzSupport.h"
#include "clsGestorCopiaSeguridad.h"

#include <QDir>

namespace {

class Lector : public clsGestorCopiaSeguridad {
public:
    void leer(const QString &archivo, const QString &carpeta)
    {
        if (!booRecuperarCabeceras(archivo))
            return;
        QString ultimo;
        if (!booRecomponerFicheros(archivo, false, carpeta, ultimo) || ultimo.isEmpty())
            return;
        bool cancelado = false;
        booAceptarContenido(archivo, ultimo, cancelado);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start(true);
    // The work folder holds the current write database, as at a restore.
    const QString trabajo = fuzzsupport::path(QStringLiteral("trabajo"));
    QDir().mkpath(trabajo);
    if (!QFile::copy(fuzzsupport::distDir() + QStringLiteral("/QORVAW10VB.MDB"), trabajo + QStringLiteral("/QORVAW10.MDB")))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString archivo = fuzzsupport::path(QStringLiteral("copia.KVO"));
    const QString carpeta = fuzzsupport::path(QStringLiteral("restaurada"));
    const QString trabajo = fuzzsupport::path(QStringLiteral("trabajo"));
    if (!fuzzsupport::write(archivo, data, size))
        return 0;
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    Lector lector;
    lector.strClave = QStringLiteral("CLAVE349");
    lector.strCarpetaTrabajo = trabajo;
    lector.strBDPlantilla = fuzzsupport::distDir() + QStringLiteral("/QORVAW10VB.MDB");
    lector.leer(archivo, carpeta);
    // Expanded bodies land in the folder given and nowhere else.
    if (QDir(trabajo).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) != QStringList{QStringLiteral("QORVAW10.MDB")})
        std::abort();
    return 0;
}
