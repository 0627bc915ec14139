// Install packages: installed through a folder built beside the old one, made from a folder.

#include "clsInstalacionCIN.h"

#include "CodePage.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsCompresorZip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <optional>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

const char *const clsInstalacionCIN::kVariableDesarrollo = "QORVA_CIN_DESARROLLO";

namespace {

const QString kIndice = QStringLiteral("A00000.DAT");
const QString kSeccion = QStringLiteral("CIN");
const QString kClave = QStringLiteral("HASH");
const QString kFicheroDesarrollo = QStringLiteral("DESARROLLO.INI");
const QString kCarpetaTrabajo = QStringLiteral("Trabajo");

void aviso(const QString &p_strTexto)
{
    platform::messageBox().show(QString(), p_strTexto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

bool pregunta(const QString &p_strTexto)
{
    return platform::messageBox().show(QString(), p_strTexto, platform::MsgIcon::Question, platform::MsgButtons::YesNo) ==
           platform::MsgAnswer::Yes;
}

QByteArray ruta8(const QString &p_strRuta) { return QFile::encodeName(p_strRuta); }

// Looks at the entry itself with lstat, so a link whose target is gone still counts as existing.
bool booExisteEntrada(const QString &p_strRuta)
{
    struct stat info {};
    return ::lstat(ruta8(p_strRuta).constData(), &info) == 0;
}

bool booEsEnlace(const QString &p_strRuta)
{
    struct stat info {};
    return ::lstat(ruta8(p_strRuta).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// True for a regular file only; a link to one answers false, because lstat doesn't follow it.
bool booEsFicheroNormal(const QString &p_strRuta)
{
    struct stat info {};
    return ::lstat(ruta8(p_strRuta).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The second of the clock plus a random number from 001 to 100 (the upper bound 101 is exclusive).
// Two names can still clash within one second, which is why the caller has to try again.
QString strNombreUnico()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
           QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1, 101), 3, 10, QLatin1Char('0'));
}

// A new folder of a unique name below `p_strPadre` (made with every missing level); two runs in
// one second never share one. Empty when none can be made.
QString strCrearCarpetaUnica(const QString &p_strPadre, const QString &p_strPrefijo, mode_t p_modo = 0700)
{
    if (!KVG_FIC::booCrearRutaCompleta(p_strPadre))
        return {};
    // Only a name already taken is worth another try; any other error, such as a missing
    // permission, would come back each time and ends the loop at once.
    for (int intintento = 0; intintento < 200; ++intintento) {
        const QString carpeta = KVG_FIC::strComponerRuta(p_strPadre, p_strPrefijo + strNombreUnico());
        // mkdir both tests and takes the name in one step. Checking first and creating later would
        // let two runs settle on the same folder.
        if (::mkdir(ruta8(carpeta).constData(), p_modo) == 0)
            return carpeta;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// Removes a folder this class made, never following a link.
void BorrarCarpetaPropia(const QString &p_strCarpeta)
{
    if (p_strCarpeta.isEmpty() || !booExisteEntrada(p_strCarpeta))
        return;
    // For a link only the link goes; what it points to stays untouched. An empty or vanished path
    // was already passed over above, so callers may hand in a folder that was never made.
    if (booEsEnlace(p_strCarpeta))
        ::unlink(ruta8(p_strCarpeta).constData());
    else
        KVG_FIC::booEliminarCarpeta(p_strCarpeta, true);
}

QString strCarpetaPaquete(const QString &p_strArchivoCIN)
{
    return KVG_FIC::strComponerRuta(KVG_FIC::strExtraerRuta(p_strArchivoCIN, true),
                                    KVG_FIC::strExtraerNombreSinExtension(p_strArchivoCIN));
}

QString strFicheroMarca(const QString &p_strArchivoCIN)
{
    return KVG_FIC::strCambiarExtension(p_strArchivoCIN, QStringLiteral("ini"));
}

// Installed means that the mark file exists and holds the fingerprint the package has now. The
// default for a missing key is empty and the fingerprint never is, so a mark file without the key
// doesn't count.
bool booPaqueteInstalado(const QString &p_strArchivoCIN)
{
    const QString marca = strFicheroMarca(p_strArchivoCIN);
    return KVG_FIC::booExisteFichero(marca) &&
           KVG_FINI::strLeerINI(marca, kSeccion, kClave, QString()) == clsInstalacionCIN::strCalcularHash(p_strArchivoCIN);
}

// Copies a file into place, making its folder first; with `p_booBorrarOrigen` the source goes.
bool booTrasladarFichero(const QString &p_strOrigen, const QString &p_strDestino, bool p_booBorrarOrigen)
{
    const QString carpeta = KVG_FIC::strExtraerRuta(p_strDestino, true);
    if (!KVG_FIC::booExisteCarpeta(carpeta) && !KVG_FIC::booCrearRutaCompleta(carpeta)) {
        aviso(QStringLiteral("No se pudo crear la carpeta '") + carpeta + QStringLiteral("'."));
        return false;
    }
    // When the copy fails the source is kept; it is deleted only once the copy has reported
    // success.
    if (!KVG_FIC::booCopiarFichero(p_strOrigen, p_strDestino))
        return false;
    if (p_booBorrarOrigen)
        KVG_FIC::booBorrarFichero(p_strOrigen);
    return true;
}

// A plain name of one level: not empty, no separator, not "." or "..".
bool booNombreSimple(const QString &p_strNombre)
{
    // Besides separators, a zero character is refused, since the C calls that take these paths
    // would end the name there.
    return !p_strNombre.isEmpty() && p_strNombre != u"." && p_strNombre != u".." && !p_strNombre.contains(u'/') &&
           !p_strNombre.contains(u'\\') && !p_strNombre.contains(QChar(0));
}

// The levels of an index's sub-folder ("\" and "/" both separate); nothing when a level is ".."
// or ".", when the text is rooted or names a drive.
std::optional<QStringList> nivelesSubruta(const QString &p_strSubruta)
{
    if (p_strSubruta.startsWith(u'/') || p_strSubruta.startsWith(u'\\') ||
        QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(p_strSubruta).hasMatch())
        return std::nullopt;
    QStringList niveles;
    // "a\b//c/" gives a, b, c, as empty levels are skipped. Each level is trimmed before the
    // check, so " .. " is refused just like "..". An empty text gives an empty list, meaning the
    // package folder itself, which differs from the refusal.
    for (const QString &nivel : p_strSubruta.split(QRegularExpression(QStringLiteral("[\\\\/]")))) {
        const QString limpio = nivel.trimmed();
        if (limpio.isEmpty())
            continue;
        if (!booNombreSimple(limpio))
            return std::nullopt;
        niveles << limpio;
    }
    return niveles;
}

// One index line that passed the checks: the file's name in the archive, its real name and the
// levels of its sub-folder below the package folder.
struct Registro {
    QString strAlias;
    QString strNombre;
    QStringList lstNiveles;
};

// The fields of one index line: split at "|", each trimmed; a trailing "|" adds nothing, and a
// line that ran out of fields gets one empty field last. Fewer than three: not a file line.
std::optional<QStringList> camposLinea(const QString &p_strLinea)
{
    if (p_strLinea.trimmed().isEmpty())
        return std::nullopt;
    QStringList campos = p_strLinea.split(u'|');
    for (QString &campo : campos)
        campo = campo.trimmed();
    // A file without a sub-folder is written as "A00001.DAT | x.txt | ". It splits into three
    // fields, loses the empty last one here and gets it back below, ending with three again. A
    // lone "A00001.DAT" only grows to two fields and is passed over.
    if (campos.size() > 1 && campos.constLast().isEmpty())
        campos.removeLast();
    if (campos.size() < 3)
        campos << QString();
    if (campos.size() < 3)
        return std::nullopt;
    return campos;
}

QStringList lineasTexto(const QByteArray &p_bytes)
{
    QString texto = platform::fromAnsi(p_bytes);
    // CR LF must be joined before the lone CR is replaced; the other way round each CR LF would
    // turn into two line ends.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto.split(u'\n');
}

}  // namespace

clsInstalacionCIN::clsInstalacionCIN() = default;

QString clsInstalacionCIN::strCalcularHash(const QString &p_strArchivoCIN)
{
    QDateTime momento(QDate(2000, 1, 1), QTime(0, 0, 0));
    qint64 longitud = 0;
    const QFileInfo info(p_strArchivoCIN);
    if (KVG_FIC::booExisteFichero(p_strArchivoCIN)) {
        momento = info.lastModified();
        longitud = info.size();
    }
    // A length of 1234 is written as 000000001234. The contents aren't read, so a package whose
    // time changes counts as a different one even when its bytes are the same.
    return momento.toString(QStringLiteral("yyyyMMdd-hhmmss-")) + QStringLiteral("%1").arg(longitud, 12, 10, QLatin1Char('0'));
}

bool clsInstalacionCIN::booInstalarPaquete_CIN(const QString &p_strArchivoCIN)
{
    // One flag carries the outcome through all the steps: each step runs only while it is false,
    // and control then falls through to the cleanup and the final message at the end. Both work
    // folders are declared outside the try block so that the cleanup also reaches them after an
    // exception.
    bool booFallo = false;
    const QString carpetaPaquete = strCarpetaPaquete(p_strArchivoCIN);
    QString temporal;
    QString nueva;
    try {
        if (!KVG_FIC::booExisteFichero(p_strArchivoCIN)) {
            aviso(QStringLiteral("No se encontró el paquete de instalación: '") + p_strArchivoCIN + QStringLiteral("'."));
            booFallo = true;
        }
        // This early return is possible without cleanup because no folder has been made yet. It
        // has to stay ahead of the first strCrearCarpetaUnica.
        if (booPaqueteInstalado(p_strArchivoCIN))
            return !booFallo;

        if (!booFallo) {
            // Made with the default mode 0700, so only the current user can get at the unpacked
            // files.
            temporal = strCrearCarpetaUnica(KVG_FIC::strDirectorioTemporal(), QString());
            if (temporal.isEmpty()) {
                aviso(QStringLiteral("No se puede crear la carpeta '") + KVG_FIC::strDirectorioTemporal() + QStringLiteral("'."));
                booFallo = true;
            }
        }
        if (!booFallo) {
            clsCompresorZip zip;
            if (!zip.booDescomprimir(p_strArchivoCIN, temporal)) {
                aviso(QStringLiteral("No se pudo descomprimir el paquete de instalación '") + p_strArchivoCIN + QStringLiteral("'."));
                booFallo = true;
            }
        }
        const QString indice = KVG_FIC::strComponerRuta(temporal, kIndice);
        // The index has to be a regular file; a link or a folder of that name is refused before it
        // is opened.
        if (!booFallo && !booEsFicheroNormal(indice)) {
            aviso(QStringLiteral("No se encuentra el archivo de índices '") + indice + QStringLiteral("'."));
            booFallo = true;
        }

        // The whole index is read and checked before anything is written beside the target.
        QList<Registro> registros;
        if (!booFallo) {
            QFile fichero(indice);
            if (!fichero.open(QIODevice::ReadOnly)) {
                aviso(QStringLiteral("No se encuentra el archivo de índices '") + indice + QStringLiteral("'."));
                booFallo = true;
            }
            // After a failed open the loop gets empty bytes, which give a single empty line that
            // camposLinea turns away, so nothing is registered.
            for (const QString &linea : lineasTexto(booFallo ? QByteArray() : fichero.readAll())) {
                const auto campos = camposLinea(linea);
                if (!campos)
                    continue;
                const auto niveles = nivelesSubruta(campos->at(2));
                // One bad entry refuses the whole package. The sub-folder is judged by
                // nivelesSubruta, while alias and name must each be a single plain name, because
                // they are joined to folder paths further down.
                if (!booNombreSimple(campos->at(0)) || !booNombreSimple(campos->at(1)) || !niveles) {
                    aviso(QStringLiteral("El paquete de instalación '") + p_strArchivoCIN +
                          QStringLiteral("' lleva una entrada no permitida: '") + linea.trimmed() + QStringLiteral("'."));
                    booFallo = true;
                    break;
                }
                registros.append({campos->at(0), campos->at(1), *niveles});
            }
        }

        if (!booFallo) {
            // Built in the same parent as the target, so the later rename stays within one
            // directory and needs no copying. For a folder N the name is ".N_" followed by the
            // unique part. Mode 0777, reduced by the process's umask, is used because this folder
            // becomes the installed one, unlike the private temporary folder.
            nueva = strCrearCarpetaUnica(KVG_FIC::strExtraerRuta(QDir::cleanPath(carpetaPaquete), true),
                                         u'.' + KVG_FIC::strExtraerNombreFichero(QDir::cleanPath(carpetaPaquete)) + u'_', 0777);
            if (nueva.isEmpty()) {
                aviso(QStringLiteral("No se puede crear la carpeta '") + carpetaPaquete + QStringLiteral("'."));
                booFallo = true;
            }
        }
        for (const Registro &registro : std::as_const(registros)) {
            if (booFallo)
                break;
            // The line "A00001.DAT | x.txt | a\b" takes A00001.DAT from the temporary folder and
            // puts it at a/b/x.txt below the new folder.
            const QString origen = KVG_FIC::strComponerRuta(temporal, registro.strAlias);
            QString destino = nueva;
            for (const QString &nivel : registro.lstNiveles)
                destino = KVG_FIC::strComponerRuta(destino, nivel);
            // The check that follows compares with "/" added to the new folder's path, so a
            // neighbour whose name merely begins the same way doesn't pass as being inside. Both
            // paths are cleaned first, as the comparison is one of plain text.
            destino = KVG_FIC::strComponerRuta(destino, registro.strNombre);
            // The archive holds no links, but a name the index repeats as a folder could be one.
            if (!QDir::cleanPath(destino).startsWith(QDir::cleanPath(nueva) + u'/') ||
                (booExisteEntrada(origen) && !booEsFicheroNormal(origen)) ||
                !booTrasladarFichero(origen, destino, true))
                booFallo = true;
        }

        // The swap: the old folder goes aside, the new one takes its name, then the old one goes.
        if (!booFallo) {
            QString aparte;
            if (booExisteEntrada(carpetaPaquete)) {
                // Derived from the new folder's unique name with ".old" added, and placed beside
                // it, so that this move is also a rename within one directory.
                aparte = KVG_FIC::strComponerRuta(KVG_FIC::strExtraerRuta(nueva, true),
                                                  KVG_FIC::strExtraerNombreFichero(nueva) + QStringLiteral(".old"));
                // The old folder must move away first: rename can't put a directory over one that
                // still has contents. Until this call succeeds nothing at the target has changed.
                if (::rename(ruta8(carpetaPaquete).constData(), ruta8(aparte).constData()) != 0) {
                    aviso(QStringLiteral("No se pudo eliminar la carpeta '") + carpetaPaquete + QStringLiteral("'."));
                    booFallo = true;
                }
            }
            if (!booFallo && ::rename(ruta8(nueva).constData(), ruta8(carpetaPaquete).constData()) != 0) {
                // The new folder couldn't take the name, so the old one is moved back. With aparte
                // empty there was no earlier folder to restore.
                if (!aparte.isEmpty())
                    ::rename(ruta8(aparte).constData(), ruta8(carpetaPaquete).constData());
                aviso(QStringLiteral("No se puede crear la carpeta '") + carpetaPaquete + QStringLiteral("'."));
                booFallo = true;
            }
            if (!booFallo) {
                // The built folder now bears the package's name and is no longer a work folder;
                // with the variable emptied, the cleanup at the end passes over it.
                nueva.clear();
                BorrarCarpetaPropia(aparte);
                // Remains of the old folder count as a failure: the new files are in place, but no
                // mark is written, so the next call installs the package again.
                if (!aparte.isEmpty() && booExisteEntrada(aparte)) {
                    aviso(QStringLiteral("No se pudo eliminar la carpeta '") + aparte + QStringLiteral("'."));
                    booFallo = true;
                }
            }
        }
    } catch (const std::exception &fallo) {
        platform::messageBox().show(QStringLiteral("booInstalarPaquete_CIN"), RunError::describe(fallo),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        booFallo = true;
    }
    // Reached after success, failure and exception alike. A path that is empty or no longer exists
    // is simply passed over.
    BorrarCarpetaPropia(nueva);
    BorrarCarpetaPropia(temporal);
    // The mark comes last, only after everything succeeded. Written earlier, it would make the
    // next call take a half-finished installation for a complete one.
    if (booFallo)
        aviso(QStringLiteral("No se pudo instalar correctamente el paquete '") + p_strArchivoCIN + QStringLiteral("'."));
    else
        KVG_FINI::EscribirINI(strFicheroMarca(p_strArchivoCIN), kSeccion, kClave, strCalcularHash(p_strArchivoCIN));
    return !booFallo;
}

bool clsInstalacionCIN::booGenerarPaquete_CIN(const QString &p_strArchivoCIN)
{
    // The folder alone isn't enough; DESARROLLO.INI must be in it too. This check comes before the
    // question, so on other machines a missing package leads to no dialog here.
    const QString desarrollo = qEnvironmentVariable(kVariableDesarrollo);
    if (desarrollo.trimmed().isEmpty() || !KVG_FIC::booExisteCarpeta(desarrollo) ||
        !KVG_FIC::booExisteFichero(KVG_FIC::strComponerRuta(desarrollo, kFicheroDesarrollo)))
        return false;

    const QString carpetaPaquete = strCarpetaPaquete(p_strArchivoCIN);
    if (!pregunta(QStringLiteral("Se va a generar el paquete de instalación '") + p_strArchivoCIN +
                  QStringLiteral("' de la carpeta '") + carpetaPaquete + QStringLiteral("'.\r\n¿Desea continuar?")))
        return false;

    bool booFallo = false;
    QString trabajo;
    try {
        const QString padre = KVG_FIC::strComponerRuta(desarrollo, kCarpetaTrabajo);
        trabajo = strCrearCarpetaUnica(padre, QString());
        if (trabajo.isEmpty()) {
            aviso(QStringLiteral("No se pudo crear '") + padre + QStringLiteral("'."));
            booFallo = true;
        }
        Collection lista;
        // The existence test comes first, so listing is only tried on a folder that is there.
        if (!booFallo && (!KVG_FIC::booExisteCarpeta(carpetaPaquete) ||
                          !KVG_FIC::booObtenerListaArchivos(carpetaPaquete, QStringLiteral("*.*"), lista, true, 0, true))) {
            aviso(QStringLiteral("No se pudo recuperar la lista de archivos a comprimir de la carpeta '") + carpetaPaquete +
                  QStringLiteral("'."));
            booFallo = true;
        }

        // Links a source file to its numbered copy in the work folder and keeps the texts for its
        // index line.
        struct Fichero {
            QString strOrigen, strDestino, strSubruta, strNombre, strAlias;
        };
        QList<Fichero> ficheros;
        const QString base = QDir::cleanPath(carpetaPaquete);
        // The collection counts from 1, and so do the aliases: the first file becomes A00001.DAT,
        // and A00000.DAT stays free for the index.
        for (int intNumero = 1; !booFallo && intNumero <= lista.count(); ++intNumero) {
            const QString ruta = lista.item(intNumero).toString();
            const QString carpeta = KVG_FIC::strExtraerRuta(ruta, true);
            const QString nombre = KVG_FIC::strExtraerNombreFichero(ruta);
            // The index holds each name and sub-folder in one Windows-1252 line split at "|".
            const bool dentro = carpeta == base || carpeta.startsWith(base + u'/');
            // With the package folder /p/N, a file in /p/N/a/b leaves "/a/b" after the cut;
            // section drops the empty part before the first "/", giving "a/b", stored as "a\b". A
            // file directly in /p/N gives an empty text.
            const QString subruta = dentro ? carpeta.mid(base.size()).section(u'/', 1).replace(u'/', u'\\').trimmed() : QString();
            // A backslash is legal in a Linux file name, but the installing side reads it as a
            // level separator in the sub-folder and refuses it in a name, so such a file stops the
            // whole package here.
            if (!dentro || !platform::fitsAnsi(ruta) || ruta.contains(u'|') || ruta.contains(u'\\')) {
                platform::messageBox().show(QString(), QStringLiteral("Error al recuperar archivo: ") + ruta +
                                                           QStringLiteral(" (Ruta incorrecta)."),
                                            platform::MsgIcon::None, platform::MsgButtons::Ok);
                booFallo = true;
                break;
            }
            const QString alias = QStringLiteral("A%1.DAT").arg(intNumero, 5, 10, QLatin1Char('0'));
            ficheros.append({ruta, KVG_FIC::strComponerRuta(trabajo, alias), subruta, nombre, alias});
        }

        const QString indice = KVG_FIC::strComponerRuta(trabajo, kIndice);
        if (!booFallo) {
            QByteArray texto;
            // Copying and indexing go together, so the index lists only files whose copy
            // succeeded; the first failed copy ends the loop and no index is written.
            for (const Fichero &fichero : std::as_const(ficheros)) {
                if (!KVG_FIC::booCopiarFichero(fichero.strOrigen, fichero.strDestino)) {
                    booFallo = true;
                    break;
                }
                texto += platform::toAnsi(fichero.strAlias + QStringLiteral(" | ") + fichero.strNombre + QStringLiteral(" | ") +
                                          fichero.strSubruta + QStringLiteral("\r\n"));
            }
            QFile fichero(indice);
            // write may only fill QFile's buffer; the flush brings out errors such as a full disk
            // before the index goes into the archive.
            if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichero.write(texto) != texto.size() ||
                !fichero.flush())
                booFallo = true;
        }

        // An existing package is replaced only by a complete new archive (the writer swaps it).
        if (!booFallo && booExisteEntrada(p_strArchivoCIN)) {
            // Answering no ends the run as a failure without a further message. After a yes, the
            // target must still be a regular file: a folder or a link of that name is not
            // replaced.
            if (!pregunta(QStringLiteral("Ya existe el archivo '") + p_strArchivoCIN + QStringLiteral("', ¿Desea sobre-escribirlo?")))
                booFallo = true;
            else if (!booEsFicheroNormal(p_strArchivoCIN)) {
                aviso(QStringLiteral("No se pudo eliminar '") + p_strArchivoCIN + QStringLiteral("'."));
                booFallo = true;
            }
        }
        if (!booFallo) {
            clsCompresorZip zip;
            // The archive receives the numbered copies from the work folder, not the original
            // files, so its entries can match the aliases in the index.
            zip.AddFile(indice);
            for (const Fichero &fichero : std::as_const(ficheros))
                zip.AddFile(fichero.strDestino);
            if (!zip.booComprimir(p_strArchivoCIN)) {
                aviso(QStringLiteral("Error al obtener el archivo comprimido '") + p_strArchivoCIN + QStringLiteral("'."));
                booFallo = true;
            }
        }
    } catch (const std::exception &fallo) {
        platform::messageBox().show(QStringLiteral("booGenerarPaquete_CIN"), RunError::describe(fallo),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        booFallo = true;
    }
    // The copies and the index are needed only until the archive is written, so the work folder
    // goes whatever the outcome.
    BorrarCarpetaPropia(trabajo);
    return !booFallo;
}

void clsInstalacionCIN::GestionarArchivoCIN(const QString &p_strArchivoCIN)
{
    if (KVG_FIC::booExisteFichero(p_strArchivoCIN))
        booInstalarPaquete_CIN(p_strArchivoCIN);
    else
        booGenerarPaquete_CIN(p_strArchivoCIN);
}
