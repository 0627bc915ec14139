// Update packages: check, staging and the journaled swap.

#include "PaqueteActualizacion.h"

#include "CodePage.h"
#include "FirmaPaquete.h"
#include "Folders.h"
#include "MensajesActualizacion.h"
#include "MessageBox.h"
#include "ZipArchive.h"
#include "clsGesMsgDll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace actualizacion {

namespace {

// The staging folder holds LISTA (one line for each file to install), "nuevo" (the new files under
// their final relative paths), "anterior" (old files moved aside during the swap) and DIARIO (the
// swap's journal). Which of them exist tells a later start how far things got: LISTA without
// DIARIO is a staging not yet applied, while DIARIO means a swap may have changed the program
// folder.
const QString kLista = QStringLiteral("LISTA");
const QString kDiario = QStringLiteral("DIARIO");
const QString kNuevo = QStringLiteral("nuevo");
const QString kAnterior = QStringLiteral("anterior");
// booLeerDiario compares this first line exactly, so changing it makes a journal already on disk
// unreadable, and an interrupted swap could then no longer be undone.
const QByteArray kCabeceraDiario = "QORVA-DIARIO 1";
// Set once prepararActualizacion has put a staging in place, and cleared by ColocarAlTerminar. It
// lives in memory only, so a staging left by an earlier run does not set it.
bool g_booPreparada = false;

// One file to install. leerLista fills all three fields from the package; leerPlan leaves the
// alias empty, because by then the file is stored under its own path in "nuevo".
struct Entrada {
    QString strAlias;
    QString strRuta;  // relative to the program folder, "/"-separated
    bool booEjecutable = false;
};

QByteArray nativo(const QString &p_strRuta) { return QFile::encodeName(p_strRuta); }

// 0 when the path does not exist; the lstat mode otherwise (links are not followed).
mode_t modo(const QString &p_strRuta)
{
    struct stat datos {};
    return ::lstat(nativo(p_strRuta).constData(), &datos) == 0 ? datos.st_mode : 0;
}

bool booEsCarpeta(const QString &p_strRuta) { return S_ISDIR(modo(p_strRuta)); }
bool booEsFichero(const QString &p_strRuta) { return S_ISREG(modo(p_strRuta)); }

// rename replaces an existing target in one step but works only within one file system, and there
// is no fallback to copying. That is why the staging folder is made inside the program folder.
bool booRenombrar(const QString &p_strDe, const QString &p_strA)
{
    return ::rename(nativo(p_strDe).constData(), nativo(p_strA).constData()) == 0;
}

// Also used on folders: a read-only descriptor is enough for fsync, and syncing a folder puts on
// disk the names created, renamed or removed directly in it.
bool booSincronizar(const QString &p_strRuta)
{
    const int descriptor = ::open(nativo(p_strRuta).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool hecho = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return hecho;
}

bool booEscribir(const QString &p_strRuta, const QByteArray &p_Datos, QIODevice::OpenMode p_Modo = QIODevice::WriteOnly)
{
    QFile fichero(p_strRuta);
    // flush hands Qt's buffer to the system and the fsync below puts it on disk. The order
    // matters, since fsync knows nothing of bytes still held by QFile.
    if (!fichero.open(p_Modo) || fichero.write(p_Datos) != p_Datos.size() || !fichero.flush())
        return false;
    return ::fsync(fichero.handle()) == 0;
}

// Copies into an existing or new file; with `p_booDurable`, on disk before it answers.
bool booCopiar(const QString &p_strDe, const QString &p_strA, bool p_booDurable = false)
{
    QFile origen(p_strDe);
    QFile destino(p_strA);
    if (!origen.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Copies in blocks of 1 MiB, so the size of a package does not decide the memory used. A
    // failure part way leaves a partial target; both callers copy into something a Temporal owns,
    // which removes it.
    QByteArray bloque(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 leidos = origen.read(bloque.data(), bloque.size());
        if (leidos < 0)
            return false;
        if (leidos == 0)
            break;
        if (destino.write(bloque.constData(), leidos) != leidos)
            return false;
    }
    return destino.flush() && (!p_booDurable || ::fdatasync(destino.handle()) == 0);
}

// A level of a path: not empty, no ".", "..", separator, NUL or drive letter.
bool booNivelValido(const QString &p_strNivel)
{
    static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:$"));
    return !p_strNivel.isEmpty() && p_strNivel != u"." && p_strNivel != u".." && !p_strNivel.contains(u'/') &&
           !p_strNivel.contains(u'\\') && !p_strNivel.contains(QChar(0)) && !unidad.match(p_strNivel).hasMatch();
}

// The user's data, settings and work folders are never a package's to touch, nor the key and
// authority that every later package is checked against.
bool booProtegida(const QStringList &p_Niveles)
{
    static const QStringList carpetas = {QStringLiteral("_bak"), QStringLiteral("_TmpCs"), QStringLiteral("Descargas"),
                                         QStringLiteral("_Usuarios")};
    static const QStringList ficheros = {QStringLiteral("QORVAW10.MDB"), QStringLiteral("QORVAN10.MDB"),
                                         QStringLiteral("QORVA_2010.INI"), QStringLiteral("ACTUALIZACIONES.INI")};
    // The folder names count only as the first level: "Descargas/a.dat" is refused,
    // "docs/Descargas/a.dat" is not. The file names below count at any depth, so
    // "docs/qorvaw10.mdb" is refused too. Case is ignored in both tests.
    const QString primero = p_Niveles.first();
    if (carpetas.contains(primero, Qt::CaseInsensitive) ||
        primero.startsWith(QString::fromUtf16(kCarpetaPendiente), Qt::CaseInsensitive))
        return true;
    const QString nombre = p_Niveles.last();
    return ficheros.contains(nombre, Qt::CaseInsensitive) || nombre.endsWith(QStringLiteral(".TRUSK"), Qt::CaseInsensitive);
}

// A relative path that stays below the program folder on a program file; empty otherwise.
QString strRutaSegura(const QString &p_strRuta)
{
    // split keeps empty levels, so "a//b", "/a" and "a/" are all refused by booNivelValido. It
    // also gives at least one level for an empty path, which booProtegida needs for first() and
    // last().
    const QStringList niveles = p_strRuta.split(u'/');
    for (const QString &nivel : niveles)
        if (!booNivelValido(nivel))
            return {};
    return booProtegida(niveles) ? QString() : niveles.join(u'/');
}

// The folder field ("\" or "/" between levels, none leading) and the name, as one relative path.
QString strRutaEntrada(const QString &p_strCarpeta, const QString &p_strNombre)
{
    // For example, folder "lib\x" with name "uno.so" gives "lib/x/uno.so". A folder that ends in a
    // separator gives an empty level and is refused, and a name may not bring separators of its
    // own.
    QString carpeta = p_strCarpeta;
    carpeta.replace(u'\\', u'/');
    if (carpeta.startsWith(u'/') || p_strNombre.contains(u'/') || p_strNombre.contains(u'\\'))
        return {};
    return strRutaSegura(carpeta.isEmpty() ? p_strNombre : carpeta + u'/' + p_strNombre);
}

QString strUnir(const QString &p_strCarpeta, const QString &p_strRelativa) { return p_strCarpeta + u'/' + p_strRelativa; }

// Every level of the target already there must be a real folder we may write in, and the target
// itself absent or a regular file: nothing is ever written through a link.
Resultado comprobarDestino(const QString &p_strPrograma, const QString &p_strRelativa)
{
    const QStringList niveles = p_strRelativa.split(u'/');
    QString actual = p_strPrograma;
    // The deepest folder that already exists, which is where a missing level would be created. For
    // "lib/x/uno.so" with only "lib" present, the loop stops at "x" and the write permission is
    // tested on "lib".
    QString ultimaExistente = p_strPrograma;
    for (qsizetype i = 0; i + 1 < niveles.size(); ++i) {
        actual = strUnir(actual, niveles[i]);
        const mode_t m = modo(actual);
        if (m == 0)
            break;
        if (!S_ISDIR(m))
            return {Rechazo::Entrada, p_strRelativa};
        ultimaExistente = actual;
    }
    // modo does not follow links, so a symbolic link is neither a folder nor a regular file here
    // and is refused, both as a level and as the target.
    const mode_t m = modo(strUnir(p_strPrograma, p_strRelativa));
    if (m != 0 && !S_ISREG(m))
        return {Rechazo::Entrada, p_strRelativa};
    // Creating, renaming or removing a name needs write and search permission on its folder, not
    // on the file, so a read-only target file does not stop the swap.
    if (::access(nativo(ultimaExistente).constData(), W_OK | X_OK) != 0)
        return {Rechazo::NoEscribible, ultimaExistente};
    return {};
}

// "major.minor.revision" and nothing else.
bool booLeerVersion(const QByteArray &p_Texto, VersionPrograma &p_Version)
{
    // At most nine digits for each part keeps the largest value, 999999999, within an int, so the
    // toInt calls below cannot overflow.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})$"));
    const QRegularExpressionMatch partes = forma.match(QString::fromLatin1(p_Texto).trimmed());
    if (!partes.hasMatch())
        return false;
    p_Version = {partes.captured(1).toInt(), partes.captured(2).toInt(), partes.captured(3).toInt()};
    return true;
}

// The package's list, every line checked; a line that is not a whole entry refuses the package.
Resultado leerLista(const QString &p_strCarpeta, QList<Entrada> &p_Entradas)
{
    QFile lista(strUnir(p_strCarpeta, QStringLiteral("A00000.DAT")));
    if (!booEsFichero(lista.fileName()) || !lista.open(QIODevice::ReadOnly))
        return {Rechazo::Danado, QStringLiteral("A00000.DAT")};
    static const QRegularExpression alias(QStringLiteral("^A\\d{5}\\.DAT$"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> destinos;
    const QString texto = platform::fromAnsi(lista.readAll());
    for (QString linea : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (linea.trimmed().isEmpty())
            continue;
        // A line is alias|name|folder|mark, and the last fields may be left out.
        // "A00001.DAT|uno.so|lib\x|X" installs A00001.DAT as "lib/x/uno.so", executable;
        // "A00002.DAT|dos.txt" is padded to four fields and goes to the program folder itself, not
        // executable.
        QStringList campos = linea.split(u'|');
        for (QString &campo : campos)
            campo = campo.trimmed();
        while (campos.size() < 4)
            campos.append(QString());
        Entrada entrada;
        entrada.strAlias = campos[0];
        entrada.strRuta = strRutaEntrada(campos[2], campos[1]);
        const QString marca = campos[3].toUpper();
        entrada.booEjecutable = marca == u"X";
        // Built only for the refusal message, from the text as the list gives it, because strRuta
        // is empty when the path was refused.
        const QString nombre = campos[2].isEmpty() ? campos[1] : campos[2] + u'\\' + campos[1];
        // The list may not name itself as a file to install, each alias must exist as a regular
        // file in the extracted package, and a target path may appear only once: in the swap a
        // second entry would find its file in "nuevo" already moved.
        if (campos.size() > 4 || !alias.match(entrada.strAlias).hasMatch() ||
            entrada.strAlias.compare(QStringLiteral("A00000.DAT"), Qt::CaseInsensitive) == 0 ||
            !booEsFichero(strUnir(p_strCarpeta, entrada.strAlias)) || entrada.strRuta.isEmpty() ||
            (!marca.isEmpty() && marca != u"X") || destinos.contains(entrada.strRuta))
            return {Rechazo::Entrada, nombre};
        destinos.insert(entrada.strRuta);
        p_Entradas.append(entrada);
    }
    if (p_Entradas.isEmpty())
        return {Rechazo::Danado, QStringLiteral("A00000.DAT")};
    return {};
}

// A private folder or file, removed when the scope ends.
struct Temporal {
    // Empty means there is nothing to remove: either creation failed, or the owner cleared it to
    // keep the folder.
    QString strRuta;
    bool booCarpeta = false;
    ~Temporal()
    {
        if (strRuta.isEmpty())
            return;
        if (booCarpeta)
            QDir(strRuta).removeRecursively();
        else
            QFile::remove(strRuta);
    }
};

// Reads back the LISTA that prepararActualizacion wrote, as "X|lib/x/uno.so" or "-|dos.txt". The
// paths go through strRutaSegura again because the file has been on disk since, perhaps across
// runs. One bad line or an empty plan leaves p_booValido false.
QList<Entrada> leerPlan(const QString &p_strPendiente, bool &p_booValido)
{
    p_booValido = false;
    QList<Entrada> entradas;
    QFile plan(strUnir(p_strPendiente, kLista));
    if (!booEsFichero(plan.fileName()) || !plan.open(QIODevice::ReadOnly))
        return entradas;
    for (const QByteArray &linea : plan.readAll().split('\n')) {
        if (linea.isEmpty())
            continue;
        const QString ruta = strRutaSegura(QString::fromUtf8(linea.mid(2)));
        if (linea.size() < 3 || linea[1] != '|' || ruta.isEmpty())
            return {};
        entradas.append({QString(), ruta, linea[0] == 'X'});
    }
    p_booValido = !entradas.isEmpty();
    return entradas;
}

// What the swap is about to do, recorded before its first change. As text, "D|lib/x" is a folder
// to make, "F|1|a.so" a file that replaces an old one, "F|0|b.so" a file that is new, and "FIN"
// says the swap was completed.
struct Diario {
    QStringList carpetas;            // made by the swap, in making order
    QList<QPair<bool, QString>> ficheros;  // (an old file was there, path), in swap order
    bool booTerminado = false;
};

bool booLeerDiario(const QString &p_strFichero, Diario &p_Diario)
{
    QFile fichero(p_strFichero);
    if (!fichero.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lineas = fichero.readAll().split('\n');
    if (lineas.isEmpty() || lineas.first() != kCabeceraDiario)
        return false;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray &linea = lineas[i];
        if (linea.isEmpty())
            continue;
        // Once this is read, recovery no longer undoes anything and only tidies up.
        if (linea == "FIN") {
            p_Diario.booTerminado = true;
            continue;
        }
        QString ruta;
        if (linea.startsWith("D|")) {
            ruta = strRutaSegura(QString::fromUtf8(linea.mid(2)));
            if (!ruta.isEmpty())
                p_Diario.carpetas.append(ruta);
        } else if (linea.startsWith("F|1|") || linea.startsWith("F|0|")) {
            // A file may sit in a folder the swap made, whose name is not a program file's: each
            // file path is checked as a file path.
            ruta = strRutaSegura(QString::fromUtf8(linea.mid(4)));
            if (!ruta.isEmpty())
                p_Diario.ficheros.append({linea[2] == '1', ruta});
        } else if (i + 1 == lineas.size()) {
            // A last line cut by the end of the process: the swap never finished.
            continue;
        }
        // An unknown line or a refused path makes the whole journal unusable. The caller then
        // undoes nothing, rather than acting on part of the record.
        if (ruta.isEmpty())
            return false;
    }
    return true;
}

// Removes the staging folder; the journal goes last, so an interrupted tidy-up is finished by
// the next start.
bool booRecoger(const QString &p_strPendiente)
{
    // A failure does not stop the clean-up, so as much as possible goes, but it does keep the
    // journal and the folder for a later attempt.
    bool hecho = true;
    for (const QString &carpeta : {kNuevo, kAnterior}) {
        const QString ruta = strUnir(p_strPendiente, carpeta);
        if (modo(ruta) != 0)
            hecho = QDir(ruta).removeRecursively() && hecho;
    }
    const QDir pendiente(p_strPendiente);
    for (const QString &nombre : pendiente.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (nombre != kDiario)
            hecho = QFile::remove(pendiente.filePath(nombre)) && hecho;
    if (!hecho)
        return false;
    const QString diario = strUnir(p_strPendiente, kDiario);
    if (modo(diario) != 0 && !QFile::remove(diario))
        return false;
    // rmdir removes only an empty folder, so anything unexpected left inside makes the result
    // false instead of being deleted.
    return ::rmdir(nativo(p_strPendiente).constData()) == 0;
}

// Puts back every old file the journal names and removes what the swap added.
bool booDeshacer(const QString &p_strPrograma, const QString &p_strPendiente, const Diario &p_Diario)
{
    bool hecho = true;
    // Three cases. If an old file is in "anterior", it is renamed back over whatever is at the
    // target. If there was no old file and the new one has left "nuevo", the target is the added
    // file and is deleted. If the new file is still in "nuevo", that entry had not been swapped
    // and the target is left alone. Since the state is read from disk, an undo that was itself cut
    // short can be run again.
    for (auto fichero = p_Diario.ficheros.crbegin(); fichero != p_Diario.ficheros.crend(); ++fichero) {
        const QString destino = strUnir(p_strPrograma, fichero->second);
        const QString apartado = strUnir(strUnir(p_strPendiente, kAnterior), fichero->second);
        if (modo(apartado) != 0) {
            hecho = booRenombrar(apartado, destino) && hecho;
        } else if (!fichero->first && modo(strUnir(strUnir(p_strPendiente, kNuevo), fichero->second)) == 0 &&
                   booEsFichero(destino)) {
            // A new file already moved in: it goes.
            hecho = ::unlink(nativo(destino).constData()) == 0 && hecho;
        }
    }
    // Folders were journaled parents first, so going backwards removes "lib/x" before "lib". It
    // has to follow the file loop, because rmdir refuses a folder that still has something in it.
    for (auto carpeta = p_Diario.carpetas.crbegin(); carpeta != p_Diario.carpetas.crend(); ++carpeta) {
        const QString ruta = strUnir(p_strPrograma, *carpeta);
        if (booEsCarpeta(ruta) && ::rmdir(nativo(ruta).constData()) != 0)
            hecho = false;
    }
    booSincronizar(p_strPrograma);
    return hecho;
}

// The package's executable mark counts only for a file that replaces nothing. Otherwise the old
// mode decides: 0757 becomes 0755 once the write bit for others is taken away.
mode_t modoNuevo(mode_t p_Anterior, bool p_booEjecutable)
{
    // The replaced file's permissions, never set-id, sticky or world-writable.
    if (p_Anterior != 0)
        return p_Anterior & 0777 & ~mode_t(S_IWOTH);
    return p_booEjecutable ? 0755 : 0644;
}

}  // namespace

QString strCarpetaPendiente(const QString &p_strCarpetaPrograma)
{
    return strUnir(p_strCarpetaPrograma, QString::fromUtf16(kCarpetaPendiente));
}

Resultado verificarArchivo(const QString &p_strArchivo, const clsActualizacion &p_Indice, const QString &p_strClave)
{
    if (p_strClave.trimmed().isEmpty())
        return {Rechazo::SinClave, {}};
    const QFileInfo datos(p_strArchivo);
    // The size is compared first because it is cheap and needs no read of the contents. The detail
    // carries the size found, although strTextoRechazo shows a fixed text for this case.
    if (!datos.isFile() || datos.size() != p_Indice.lngSize)
        return {Rechazo::Tamano, QString::number(datos.size())};
    switch (platform::verificarFirmaFichero(p_strArchivo, p_Indice.strFirma, p_strClave)) {
    case platform::ResultadoFirma::Valida:
        return {};
    case platform::ResultadoFirma::SinClave:
    case platform::ResultadoFirma::ClaveMala:
        return {Rechazo::SinClave, {}};
    case platform::ResultadoFirma::NoSeLee:
        return {Rechazo::Danado, {}};
    case platform::ResultadoFirma::FirmaMala:
    case platform::ResultadoFirma::NoCoincide:
        break;
    }
    return {Rechazo::Firma, {}};
}

// Nothing in the program folder's own files changes here; the result is only a complete staging
// folder for aplicarPendiente. The order counts: signature before extraction, then version, list
// and targets, and only then the staging. Each early return lets the Temporal objects remove what
// was made so far.
Resultado prepararActualizacion(const QString &p_strPaquete, const clsActualizacion &p_Indice, const QString &p_strClave,
                                const VersionPrograma &p_Actual, const QString &p_strCarpetaPrograma)
{
    if (p_strClave.trimmed().isEmpty())
        return {Rechazo::SinClave, {}};
    // Checked again on a copy no one else can change between the check and the use.
    Temporal copia{platform::createTempFile(QStringLiteral("ACT")), false};
    if (copia.strRuta.isEmpty() || !booCopiar(p_strPaquete, copia.strRuta))
        return {Rechazo::Danado, p_strPaquete};
    if (Resultado verificado = verificarArchivo(copia.strRuta, p_Indice, p_strClave); !verificado)
        return verificado;

    Temporal extraido{platform::createTempFolder(QStringLiteral("ACT")), true};
    if (extraido.strRuta.isEmpty())
        return {Rechazo::Preparacion, {}};
    const platform::zip::ZipFailure fallo = platform::zip::extractAll(copia.strRuta, extraido.strRuta, QString());
    if (fallo.kind == platform::zip::ZipFailure::UnsafeEntry)
        return {Rechazo::Entrada, fallo.subject};
    if (fallo)
        return {Rechazo::Danado, fallo.subject};

    QFile version(strUnir(extraido.strRuta, QStringLiteral("VERSION.DAT")));
    VersionPrograma paquete;
    if (!booEsFichero(version.fileName()) || !version.open(QIODevice::ReadOnly) || !booLeerVersion(version.read(64), paquete))
        return {Rechazo::Danado, QStringLiteral("VERSION.DAT")};
    const QString texto = QStringLiteral("%1.%2.%3").arg(paquete.lngMajor).arg(paquete.lngMinor).arg(paquete.lngRevision);
    // The package must be exactly the version announced and higher than the installed one. With
    // 2.1.0 announced and 2.0.9 installed, a 2.1.0 package passes; with 2.1.0 already installed
    // the comparison gives 0 and it is refused.
    if (compararVersiones(paquete, p_Indice.version()) != 0 || compararVersiones(paquete, p_Actual) <= 0)
        return {Rechazo::Version, texto};

    QList<Entrada> entradas;
    if (Resultado lista = leerLista(extraido.strRuta, entradas); !lista)
        return lista;

    const QByteArray programa = nativo(p_strCarpetaPrograma);
    if (!booEsCarpeta(p_strCarpetaPrograma) || ::access(programa.constData(), W_OK | X_OK) != 0)
        return {Rechazo::NoEscribible, p_strCarpetaPrograma};
    for (const Entrada &entrada : entradas)
        if (Resultado destino = comprobarDestino(p_strCarpetaPrograma, entrada.strRuta); !destino)
            return destino;

    // A swap left half-done or an older staging goes first.
    if (!booRecuperarInterrumpida(p_strCarpetaPrograma) || modo(strCarpetaPendiente(p_strCarpetaPrograma)) != 0)
        return {Rechazo::Preparacion, strCarpetaPendiente(p_strCarpetaPrograma)};
    // mkdtemp replaces the six X in this buffer and makes a folder only this user can enter. The
    // name keeps the prefix that booRecuperarInterrumpida deletes, so that call has to come before
    // this one, or it would remove the new staging.
    QByteArray plantilla = nativo(strCarpetaPendiente(p_strCarpetaPrograma) + QStringLiteral(".XXXXXX"));
    if (!::mkdtemp(plantilla.data()))
        return {Rechazo::NoEscribible, p_strCarpetaPrograma};
    Temporal preparado{QFile::decodeName(plantilla), true};
    QByteArray plan;
    for (const Entrada &entrada : entradas) {
        const QString destino = strUnir(strUnir(preparado.strRuta, kNuevo), entrada.strRuta);
        if (!QDir().mkpath(QFileInfo(destino).path()) ||
            !booCopiar(strUnir(extraido.strRuta, entrada.strAlias), destino, true))
            return {Rechazo::Preparacion, entrada.strRuta};
        // leerPlan reads this format by position: mark, "|", then the path from the third byte.
        plan += (entrada.booEjecutable ? "X|" : "-|") + entrada.strRuta.toUtf8() + '\n';
    }
    // The staged files are on disk (synced one by one above) before a journal can name them.
    if (!booEscribir(strUnir(preparado.strRuta, kLista), plan) ||
        !booRenombrar(preparado.strRuta, strCarpetaPendiente(p_strCarpetaPrograma)))
        return {Rechazo::Preparacion, strCarpetaPendiente(p_strCarpetaPrograma)};
    // The folder now has its final name and must outlive this call, so the guard gives up
    // ownership.
    preparado.strRuta.clear();
    booSincronizar(p_strCarpetaPrograma);
    g_booPreparada = true;
    return {};
}

bool booHayPendiente(const QString &p_strCarpetaPrograma)
{
    const QString pendiente = strCarpetaPendiente(p_strCarpetaPrograma);
    // A journal means a swap has already begun, and that is a case for booRecuperarInterrumpida,
    // not a staging waiting to be applied.
    return booEsCarpeta(pendiente) && booEsFichero(strUnir(pendiente, kLista)) && modo(strUnir(pendiente, kDiario)) == 0;
}

bool booPreparadaEnEstaEjecucion()
{
    return g_booPreparada;
}

void ColocarAlTerminar(const QString &p_strCarpetaPrograma, const QString &p_strIdioma)
{
    if (!g_booPreparada)
        return;
    // Cleared before the attempt, so a second call does nothing whatever the outcome of the first.
    g_booPreparada = false;
    const Resultado colocado = aplicarPendiente(p_strCarpetaPrograma);
    if (colocado)
        return;
    clsGesMsgDll mensajes;
    mensajes.strIdioma = p_strIdioma;
    CargarMensajesActualizacion(mensajes);
    platform::messageBox().show(QStringLiteral("Tremorako Lurralde Batzarra"), strTextoRechazo(colocado, &mensajes),
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

Resultado aplicarPendiente(const QString &p_strCarpetaPrograma)
{
    const QString pendiente = strCarpetaPendiente(p_strCarpetaPrograma);
    if (!booEsCarpeta(pendiente))
        return {};
    // A swap that already has a journal is not started again: recovery is run and the call answers
    // Colocacion, whatever the recovery returned.
    if (modo(strUnir(pendiente, kDiario)) != 0) {
        booRecuperarInterrumpida(p_strCarpetaPrograma);
        return {Rechazo::Colocacion, pendiente};
    }
    bool valido = false;
    const QList<Entrada> entradas = leerPlan(pendiente, valido);
    if (!valido) {
        booRecoger(pendiente);
        return {Rechazo::Danado, pendiente};
    }
    // Everything is checked, and the journal written, before the first change.
    Diario diario;
    QSet<QString> carpetas;
    // The targets were checked during preparation, but the program folder may have changed since.
    // Until the journal is in place nothing has been altered there, so a failure here only has to
    // discard the staging.
    for (const Entrada &entrada : entradas) {
        if (Resultado destino = comprobarDestino(p_strCarpetaPrograma, entrada.strRuta); !destino) {
            booRecoger(pendiente);
            return destino;
        }
        if (!booEsFichero(strUnir(strUnir(pendiente, kNuevo), entrada.strRuta))) {
            booRecoger(pendiente);
            return {Rechazo::Danado, entrada.strRuta};
        }
        const QStringList niveles = entrada.strRuta.split(u'/');
        QString relativa;
        for (qsizetype i = 0; i + 1 < niveles.size(); ++i) {
            relativa = relativa.isEmpty() ? niveles[i] : relativa + u'/' + niveles[i];
            // For "lib/x/uno.so" with "lib" present, only "lib/x" is recorded, and once, even if
            // several files go there. Parents come before children, as mkdir needs below.
            if (!carpetas.contains(relativa) && modo(strUnir(p_strCarpetaPrograma, relativa)) == 0) {
                carpetas.insert(relativa);
                diario.carpetas.append(relativa);
            }
        }
        // One element for each entry and in the same order; the swap loop reads diario.ficheros[i]
        // beside entradas[i] and depends on it.
        diario.ficheros.append({booEsFichero(strUnir(p_strCarpetaPrograma, entrada.strRuta)), entrada.strRuta});
    }
    QByteArray texto = kCabeceraDiario + '\n';
    for (const QString &carpeta : diario.carpetas)
        texto += "D|" + carpeta.toUtf8() + '\n';
    for (const auto &fichero : diario.ficheros)
        texto += (fichero.first ? "F|1|" : "F|0|") + fichero.second.toUtf8() + '\n';
    // Written under a temporary name and then renamed, so DIARIO appears whole or not at all.
    // Syncing the staging folder puts that name on disk before the first change to the program
    // folder.
    const QString ficheroDiario = strUnir(pendiente, kDiario);
    if (!booEscribir(ficheroDiario + QStringLiteral(".tmp"), texto) ||
        !booRenombrar(ficheroDiario + QStringLiteral(".tmp"), ficheroDiario) || !booSincronizar(pendiente)) {
        booRecoger(pendiente);
        return {Rechazo::Colocacion, ficheroDiario};
    }

    QString fallo;
    // A non-empty fallo is the stop signal for every later step, and it also becomes the detail of
    // the answer.
    for (const QString &carpeta : diario.carpetas)
        if (fallo.isEmpty() && ::mkdir(nativo(strUnir(p_strCarpetaPrograma, carpeta)).constData(), 0755) != 0)
            fallo = carpeta;
    for (qsizetype i = 0; fallo.isEmpty() && i < entradas.size(); ++i) {
        const QString &relativa = entradas[i].strRuta;
        const QString destino = strUnir(p_strCarpetaPrograma, relativa);
        const QString nuevo = strUnir(strUnir(pendiente, kNuevo), relativa);
        const QString apartado = strUnir(strUnir(pendiente, kAnterior), relativa);
        const mode_t anterior = diario.ficheros[i].first ? modo(destino) : 0;
        // The order inside this condition is the swap itself: set the mode while the file is still
        // staged, move the old file aside, move the new one in. If the process ends between the
        // two renames the target is missing, but the old file is in "anterior", where booDeshacer
        // finds it.
        if (::chmod(nativo(nuevo).constData(), modoNuevo(anterior, entradas[i].booEjecutable)) != 0 ||
            (anterior != 0 && (!QDir().mkpath(QFileInfo(apartado).path()) || !booRenombrar(destino, apartado))) ||
            !booRenombrar(nuevo, destino))
            fallo = relativa;
    }
    // FIN is written last, because from then on a restart keeps the new files instead of putting
    // the old ones back.
    if (fallo.isEmpty() && (!booSincronizar(p_strCarpetaPrograma) ||
                            !booEscribir(ficheroDiario, "FIN\n", QIODevice::WriteOnly | QIODevice::Append)))
        fallo = ficheroDiario;
    if (!fallo.isEmpty()) {
        // The staging is discarded only after a full undo. Otherwise it stays, with the journal
        // and the old files, so that booRecuperarInterrumpida can try again.
        if (booDeshacer(p_strCarpetaPrograma, pendiente, diario))
            booRecoger(pendiente);
        return {Rechazo::Colocacion, fallo};
    }
    // The result is not needed: the swap is done, and if the journal is left behind its FIN line
    // lets the next recovery finish the tidy-up.
    booRecoger(pendiente);
    return {};
}

// Returns true only when no staging folder remains. It can be called at any start, since with
// nothing pending it only clears leftovers of preparations.
bool booRecuperarInterrumpida(const QString &p_strCarpetaPrograma)
{
    const QString pendiente = strCarpetaPendiente(p_strCarpetaPrograma);
    // A preparation cut short leaves only its own private folder.
    const QDir programa(p_strCarpetaPrograma);
    const QString prefijo = QString::fromUtf16(kCarpetaPendiente) + u'.';
    for (const QString &nombre : programa.entryList({prefijo + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (booEsCarpeta(programa.filePath(nombre)))
            QDir(programa.filePath(nombre)).removeRecursively();
    if (!booEsCarpeta(pendiente))
        return true;
    const QString ficheroDiario = strUnir(pendiente, kDiario);
    // Without a journal the swap never touched the program, so the staging is simply dropped, even
    // a complete one. A caller that wants to install it must ask booHayPendiente and apply it
    // before calling this.
    if (modo(ficheroDiario) == 0)
        return booRecoger(pendiente);
    Diario diario;
    // With no readable journal there is no way to tell what was changed, so everything is kept,
    // including the old files in "anterior".
    if (!booLeerDiario(ficheroDiario, diario))
        return false;
    if (!diario.booTerminado && !booDeshacer(p_strCarpetaPrograma, pendiente, diario))
        return false;
    return booRecoger(pendiente);
}

QString strTextoRechazo(const Resultado &p_Resultado, const clsGesMsgDll *p_objMensajes)
{
    // With a table, the message is looked up by code and the Spanish text is the default; without
    // one, the result is that Spanish text with "$" in front.
    auto texto = [&](long p_lngCodigo, const char *p_Defecto) {
        const QString defecto = QString::fromUtf8(p_Defecto);
        return p_objMensajes ? p_objMensajes->strMensaje(p_lngCodigo, defecto) : QStringLiteral("$") + defecto;
    };
    QString mensaje;
    switch (p_Resultado.rechazo) {
    case Rechazo::Ninguno:
        return {};
    case Rechazo::SinClave:
        mensaje = texto(74, "No hay ninguna clave pública del editor instalada: no se puede comprobar ni instalar ninguna actualización");
        break;
    case Rechazo::Firma:
        mensaje = texto(75, "El archivo de actualización no lleva una firma válida del editor");
        break;
    case Rechazo::Tamano:
        // Returns at once, so neither the table nor the detail is used for this case.
        return QStringLiteral("Tamaño del archivo Incorrecto.");
    case Rechazo::Danado:
        mensaje = texto(55, "El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo");
        break;
    case Rechazo::Version:
        mensaje = texto(76, "La versión del archivo de actualización no es la anunciada o no es superior a la instalada");
        break;
    case Rechazo::Entrada:
        mensaje = texto(77, "El archivo de actualización contiene un archivo que no se puede instalar");
        break;
    case Rechazo::NoEscribible:
        mensaje = texto(78, "No se puede escribir en la carpeta del programa; la aplicación no se ha modificado");
        break;
    case Rechazo::Preparacion:
        mensaje = texto(79, "No se pudo preparar la actualización; la aplicación no se ha modificado");
        break;
    case Rechazo::Colocacion:
        mensaje = texto(80, "No se pudo instalar la actualización; la aplicación sigue en su versión anterior");
        break;
    }
    // With the detail "VERSION.DAT" the message is followed by a colon, a blank line and
    // 'VERSION.DAT' in quotes; without a detail it just gets a full stop.
    return p_Resultado.strDetalle.isEmpty() ? mensaje + u'.'
                                            : mensaje + QStringLiteral(":\r\n\r\n'") + p_Resultado.strDetalle + QStringLiteral("'.");
}

}  // namespace actualizacion
