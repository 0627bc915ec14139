// Safe replacement of database files.

#include "ReemplazoBD.h"

#include "Folders.h"
#include "HelperSupport.h"
#include "RunLeftovers.h"
#include "StorageEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

bool sincronizar(const QString &p_strRuta, bool p_booCarpeta)
{
    const int descriptor = ::open(QFile::encodeName(p_strRuta).constData(),
                                  (p_booCarpeta ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool hecho = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return hecho;
}

QString describir(const QString &p_strRuta, int p_intErrno)
{
    return p_strRuta + QStringLiteral(": ") + helpers::systemErrorDescription(p_intErrno);
}

// The temporary files' names, and the byte whose lock marks one as in use: an open-file-
// description lock, which the system drops when the process ends however it ends, on a byte
// far past anything SQLite or the storage engine locks.
const QString kPrefijoTemporal = QStringLiteral("QORVA_TMP_");
const QString kSufijoTemporal = QStringLiteral(".TMP");
constexpr off_t kByteEnUso = (off_t(1) << 40) + 16;

bool bloquear(int p_intDescriptor, short p_Tipo)
{
    struct flock bloqueo = {};
    bloqueo.l_type = p_Tipo;
    bloqueo.l_whence = SEEK_SET;
    bloqueo.l_start = kByteEnUso;
    bloqueo.l_len = 1;
    return ::fcntl(p_intDescriptor, F_OFD_SETLK, &bloqueo) == 0;
}

// The descriptors that hold the in-use marks of this program's temporary files, by path.
std::mutex &mutexMarcas()
{
    static std::mutex mutex;
    return mutex;
}
QHash<QString, int> &marcas()
{
    static QHash<QString, int> abiertas;
    return abiertas;
}

}  // namespace

std::unique_ptr<platform::Database> retenerExclusiva(const QString &p_strRuta, QString &p_strError)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(p_strRuta, true, false, error);
    if (!bd) {
        p_strError = error.number == platform::kEngineDatabaseInUse
                         ? helpers::localized(QStringLiteral("La base de datos '%1' está abierta en otro programa. "
                                                             "Ciérrelo y vuelva a intentarlo; no se ha modificado nada."),
                                              QStringLiteral("'%1' datu-basea beste programa batek du irekita. Itxi "
                                                             "ezazu eta saiatu berriro; ez da ezer aldatu."))
                               .arg(p_strRuta)
                         : error.description;
        return nullptr;
    }
    try {
        bd->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const std::exception &fallo) {
        p_strError = RunError::describe(fallo);
        return nullptr;
    }
    return bd;
}

QString strTemporalJunto(const QString &p_strJunto, QString &p_strError)
{
    const QString carpeta = QFileInfo(p_strJunto).absolutePath();
    // A name taken between its creation and its mark is one a cleaner is removing: take another.
    for (int intento = 0; intento < 8; ++intento) {
        // Wherever it is (beside a backup the user chose too), a killed run leaves it to the
        // next start: it is remembered before it exists. No journal is ever made beside it: a
        // work database keeps its journal in memory.
        int descriptor = -1;
        const QString ruta = platform::leftovers::makeFile(carpeta, kPrefijoTemporal, kSufijoTemporal, &descriptor);
        if (ruta.isEmpty())
            break;
        if (!bloquear(descriptor, F_RDLCK)) {
            ::close(descriptor);
            platform::leftovers::forget(ruta);
            continue;
        }
        std::lock_guard guardia(mutexMarcas());
        marcas().insert(ruta, descriptor);
        return ruta;
    }
    p_strError = helpers::localized(QStringLiteral("No se puede crear un archivo temporal en la carpeta '%1'."),
                                    QStringLiteral("Ezin da aldi baterako fitxategirik sortu '%1' karpetan."))
                     .arg(carpeta);
    return {};
}

void soltarTemporal(const QString &p_strTemporal)
{
    platform::leftovers::forget(p_strTemporal);
    std::lock_guard guardia(mutexMarcas());
    const auto marca = marcas().constFind(p_strTemporal);
    if (marca == marcas().cend())
        return;
    ::close(marca.value());
    marcas().erase(marca);
}

void borrarTemporal(const QString &p_strTemporal)
{
    if (p_strTemporal.isEmpty())
        return;
    QFile::remove(p_strTemporal);
    soltarTemporal(p_strTemporal);
}

int borrarTemporalesAbandonados(const QString &p_strCarpeta)
{
    const QDir carpeta(p_strCarpeta);
    const QStringList nombres =
        carpeta.entryList({kPrefijoTemporal + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    int borrados = 0;
    auto borrar = [&](const QString &p_strNombre) {
        if (::unlink(QFile::encodeName(carpeta.filePath(p_strNombre)).constData()) == 0)
            ++borrados;
    };
    const QStringList acompanantes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    for (const QString &nombre : nombres) {
        if (!nombre.endsWith(kSufijoTemporal))
            continue;
        // Only a file no running program marks: holding the mark ourselves while removing it
        // keeps a program that is just creating it from taking it meanwhile.
        const int descriptor = ::open(QFile::encodeName(carpeta.filePath(nombre)).constData(),
                                      O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        struct stat estado = {};
        if (::fstat(descriptor, &estado) == 0 && S_ISREG(estado.st_mode) && bloquear(descriptor, F_WRLCK)) {
            for (const QString &acompanante : acompanantes)
                if (nombres.contains(nombre + acompanante))
                    borrar(nombre + acompanante);
            borrar(nombre);
        }
        ::close(descriptor);
    }
    // Journals whose database is gone (renamed into place or removed) serve nothing.
    for (const QString &nombre : nombres)
        for (const QString &acompanante : acompanantes)
            if (nombre.endsWith(kSufijoTemporal + acompanante) && !carpeta.exists(nombre.chopped(acompanante.size())))
                borrar(nombre);
    // A transaction across attached databases leaves a super-journal named after the connection's
    // main database ("<name>-mj…"); once that database is gone nothing reads it again.
    const QString super = kSufijoTemporal + QStringLiteral("-mj");
    for (const QString &nombre : nombres) {
        const qsizetype fin = nombre.indexOf(super);
        if (fin > 0 && !carpeta.exists(nombre.left(fin + kSufijoTemporal.size())))
            borrar(nombre);
    }
    return borrados;
}

bool booCopiarBytes(const QString &p_strOrigen, const QString &p_strDestino, QString &p_strError)
{
    QFile origen(p_strOrigen);
    QFile destino(p_strDestino);
    if (!origen.open(QIODevice::ReadOnly)) {
        p_strError = p_strOrigen + QStringLiteral(": ") + origen.errorString();
        return false;
    }
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        p_strError = p_strDestino + QStringLiteral(": ") + destino.errorString();
        return false;
    }
    QByteArray bloque;
    while (!(bloque = origen.read(1 << 20)).isEmpty()) {
        if (destino.write(bloque) != bloque.size()) {
            p_strError = p_strDestino + QStringLiteral(": ") + destino.errorString();
            return false;
        }
    }
    if (origen.error() != QFileDevice::NoError) {
        p_strError = p_strOrigen + QStringLiteral(": ") + origen.errorString();
        return false;
    }
    // The last bytes may still sit in the buffer: a disk that refuses them is a failed copy.
    if (!destino.flush()) {
        p_strError = p_strDestino + QStringLiteral(": ") + destino.errorString();
        return false;
    }
    if (::fsync(destino.handle()) != 0) {
        p_strError = describir(p_strDestino, errno);
        return false;
    }
    return true;
}

bool booMismoSistemaArchivos(const QString &p_strFichero, const QString &p_strDestino)
{
    struct stat fichero = {};
    struct stat carpeta = {};
    return ::stat(QFile::encodeName(p_strFichero).constData(), &fichero) == 0 &&
           ::stat(QFile::encodeName(QFileInfo(p_strDestino).absolutePath()).constData(), &carpeta) == 0 &&
           fichero.st_dev == carpeta.st_dev;
}

bool booSustituir(const QString &p_strNuevo, const QString &p_strDestino, QString &p_strError)
{
    const QByteArray nuevo = QFile::encodeName(p_strNuevo);
    const QByteArray destino = QFile::encodeName(p_strDestino);
    if (!sincronizar(p_strNuevo, false)) {
        p_strError = describir(p_strNuevo, errno);
        return false;
    }
    struct stat anterior = {};
    if (::stat(destino.constData(), &anterior) == 0) {
        // The other accounts of a shared folder go on working on it: its group stays.
        (void)!::chown(nuevo.constData(), uid_t(-1), anterior.st_gid);
        ::chmod(nuevo.constData(), anterior.st_mode & 07777);
    }
    if (std::rename(nuevo.constData(), destino.constData()) != 0) {
        p_strError = describir(p_strDestino, errno);
        return false;
    }
    soltarTemporal(p_strNuevo);
    sincronizar(QFileInfo(p_strDestino).absolutePath(), true);
    return true;
}

QString strConservarCopia(const QString &p_strActual, const QString &p_strCarpeta, const QString &p_strBase,
                          QString &p_strError)
{
    const QByteArray carpeta = QFile::encodeName(p_strCarpeta);
    // Every account of the work folder keeps its copies here too.
    if (!platform::makeSharedFolder(p_strCarpeta) && errno != EEXIST) {
        p_strError = describir(p_strCarpeta, errno);
        return {};
    }
    struct stat datos = {};
    if (::lstat(carpeta.constData(), &datos) != 0 || !S_ISDIR(datos.st_mode)) {
        p_strError = describir(p_strCarpeta, ENOTDIR);
        return {};
    }
    // The folder is used through what is checked: a descriptor of it, never its name again.
    const int carpetaAbierta = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (carpetaAbierta < 0 || ::fstat(carpetaAbierta, &datos) != 0) {
        if (carpetaAbierta >= 0)
            ::close(carpetaAbierta);
        p_strError = describir(p_strCarpeta, ENOTDIR);
        return {};
    }
    struct Cerrar {
        int descriptor;
        ~Cerrar() { ::close(descriptor); }
    } cerrar{carpetaAbierta};
    // The user's database is kept there: the folder must be the user's own or the work folder's
    // group's, and no one outside that group may write in it, or another account could take the
    // copy away or fill its names first.
    struct stat trabajo = {};
    const bool delGrupo =
        ::stat(QFile::encodeName(QFileInfo(p_strCarpeta).absolutePath()).constData(), &trabajo) == 0 &&
        datos.st_gid == trabajo.st_gid;
    if ((datos.st_uid != ::geteuid() && !delGrupo) || (datos.st_mode & S_IWOTH) != 0 ||
        ((datos.st_mode & S_IWGRP) != 0 && !delGrupo)) {
        p_strError = helpers::localized(QStringLiteral("La carpeta '%1', donde se guarda la base de datos actual antes "
                                                       "de sustituirla, es de otro usuario o la pueden modificar otros "
                                                       "usuarios: no se sustituye la base de datos. No se ha modificado "
                                                       "nada."),
                                        QStringLiteral("'%1' karpeta, uneko datu-basea ordeztu aurretik gordetzen den "
                                                       "lekua, beste erabiltzaile batena da edo beste erabiltzaile "
                                                       "batzuek alda dezakete: ez da datu-basea ordezten. Ez da ezer "
                                                       "aldatu."))
                         .arg(p_strCarpeta);
        return {};
    }
    struct stat actual = {};
    const QByteArray origen = QFile::encodeName(p_strActual);
    if (::stat(origen.constData(), &actual) != 0) {
        p_strError = describir(p_strActual, errno);
        return {};
    }
    for (int numero = 1; numero <= 32767; ++numero) {
        const QString nombre = p_strBase + QString::number(numero) + QStringLiteral(".BAK");
        const QString ruta = p_strCarpeta + QLatin1Char('/') + nombre;
        const QByteArray destino = QFile::encodeName(nombre);
        if (::linkat(AT_FDCWD, origen.constData(), carpetaAbierta, destino.constData(), 0) == 0) {
            ::fsync(carpetaAbierta);
            return ruta;
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links: a copy, made new under this name only.
        const int descriptor = ::openat(carpetaAbierta, destino.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            p_strError = describir(ruta, errno);
            return {};
        }
        ::fchmod(descriptor, actual.st_mode & 07777);
        ::close(descriptor);
        if (!booCopiarBytes(p_strActual, ruta, p_strError)) {
            ::unlinkat(carpetaAbierta, destino.constData(), 0);
            return {};
        }
        return ruta;
    }
    p_strError = describir(p_strCarpeta, EEXIST);
    return {};
}

}  // namespace backup
