// clsProcesadorTareas: the pending clean-up tasks.

#include "clsProcesadorTareas.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_COL.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shared by the reader and by ACTKVO_RegistrarBorradoCarpetaEjecucion, which must agree on the
// name for a registered task to be found.
const QString kFicheroTareas = QStringLiteral("PROG_TASKS.TXT");

// Whether the path names something, a dangling link included.
bool existe(const QString &p_strRuta)
{
    struct stat estado = {};
    return !p_strRuta.isEmpty() && ::lstat(QFile::encodeName(p_strRuta).constData(), &estado) == 0;
}

bool esEnlace(const QString &p_strRuta)
{
    struct stat estado = {};
    return ::lstat(QFile::encodeName(p_strRuta).constData(), &estado) == 0 && S_ISLNK(estado.st_mode);
}

// A folder for the check of what lies inside it: its real path.
QString real(const QString &p_strCarpeta)
{
    // The canonical path is empty when the folder does not exist, and booDentroDeCarpetasPropias
    // takes an empty path as "not inside".
    const QString canonica = QFileInfo(p_strCarpeta).canonicalFilePath();
    return canonica;
}

}  // namespace

clsProcesadorTareas::clsProcesadorTareas(const QString &p_strCarpetaPrograma) : m_strCarpetaPrograma(p_strCarpetaPrograma) {}

void clsProcesadorTareas::PA_ProcesarTareasPendientes()
{
    const QString titulo = QStringLiteral("PA_ProcesarTareasPendientes");
    const QString fichero = KVG_FIC::strComponerRuta(m_strCarpetaPrograma, kFicheroTareas);
    if (!existe(fichero))
        return;
    // Only a plain file of the user's that no one else may write gives orders.
    struct stat estado = {};
    // lstat does not follow links, so a link with this name fails S_ISREG even if it leads to a
    // plain file. As for permissions, mode 0644 passes, while 0664 is refused for its group write
    // bit.
    if (::lstat(QFile::encodeName(fichero).constData(), &estado) != 0 || !S_ISREG(estado.st_mode) ||
        estado.st_uid != ::geteuid() || (estado.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return;
    // Both live outside the trapped step because they are needed after it; leido is set as its
    // last act, so an error at any point before leaves it false.
    QStringList lineas;
    bool leido = false;
    helpers::atrapar(titulo, [&] {
        QFile entrada(fichero);
        if (!entrada.open(QIODevice::ReadOnly))
            throw RunError(kErrPathFileAccess, fichero + QStringLiteral(": ") + entrada.errorString());
        const QByteArray bytes = entrada.readAll();
        if (entrada.error() != QFileDevice::NoError)
            throw RunError(kErrDeviceIO, fichero + QStringLiteral(": ") + entrada.errorString());
        const QString texto = platform::fromAnsi(bytes);
        // "\r\n" stands first in the alternatives so that a Windows line end is taken as one
        // break. Blank lines are dropped, and a last line without a line end still counts.
        for (QString linea : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
            linea = helpers::trimBlanks(linea);
            if (!linea.isEmpty())
                lineas << linea;
        }
        leido = true;
    });
    // Nothing read, nothing done: the file stays as it was.
    if (!leido)
        return;
    QStringList fallidas;
    for (const QString &linea : lineas) {
        bool hecha = false;
        // A task that throws leaves hecha false, so its line is kept like that of a task that
        // answered false, and the next line still gets its turn.
        helpers::sinAviso([&] { hecha = booProcesarTarea(linea); });
        if (!hecha)
            fallidas << linea;
    }
    helpers::atrapar(titulo, [&] {
        // With no task left the file itself goes, and the next start ends at the first existence
        // check.
        if (fallidas.isEmpty()) {
            KVG_FIC::booBorrarFichero(fichero);
            return;
        }
        // QSaveFile writes to a temporary file and replaces the old one in commit; if the writing
        // fails before that, the earlier list is still there whole.
        QSaveFile salida(fichero);
        if (!salida.open(QIODevice::WriteOnly))
            throw RunError(kErrPathFileAccess, fichero + QStringLiteral(": ") + salida.errorString());
        // The closing line end matters: ACTKVO_RegistrarBorradoCarpetaEjecucion appends to this
        // file, and its text must start on a line of its own.
        salida.write(platform::toAnsi(fallidas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        if (!salida.commit())
            throw RunError(kErrDeviceIO, fichero + QStringLiteral(": ") + salida.errorString());
    });
}

// The result says whether the line may leave the file, not whether something was deleted: unknown
// commands, refused paths and things already gone answer true, and false keeps the line for the
// next start.
bool clsProcesadorTareas::booProcesarTarea(const QString &p_strLinea)
{
    QStringList partes;
    QString parte;
    // The separator added at the end closes the last field, so no extra step is needed after the
    // loop: "DELETE_FILE|a.txt" gives "DELETE_FILE" and "a.txt". A line without a separator has an
    // empty argument, and fields after the second are ignored.
    for (const QChar caracter : p_strLinea + u'|') {
        if (caracter == u'|') {
            partes << helpers::trimBlanks(parte);
            parte.clear();
        } else {
            parte += caracter;
        }
    }
    const QString orden = helpers::upperTrim(partes.value(0));
    const QString argumento = helpers::trimBlanks(partes.value(1));
    // An empty argument is passed on as empty, which counts as done. Made absolute, it would
    // become the program folder itself.
    if (orden == QLatin1String("DELETE_EMPTY_FOLDER"))
        return booBorrarCarpetaVacia(argumento.isEmpty() ? QString() : strAbsoluta(argumento));
    if (orden == QLatin1String("DELETE_FILE") || orden == QLatin1String("DELETE_SIMPLE_FOLDER")) {
        if (argumento.isEmpty())
            return true;
        const QString ruta = strAbsoluta(argumento);
        // Outside the program's own folders: dropped, as an unknown command is.
        if (!booDentroDeCarpetasPropias(ruta))
            return true;
        return orden == QLatin1String("DELETE_FILE") ? booBorrarArchivo(ruta) : booBorrarCarpetaSimple(ruta);
    }
    // Counts as done whatever the user answers, so the question is not repeated at the next start
    // on account of this line.
    if (orden == QLatin1String("DELETE_WZSE_FOLDERS"))
        ProcesarCarpetasWZSE();
    return true;
}

QString clsProcesadorTareas::strAbsoluta(const QString &p_strRuta) const
{
    // cleanPath takes out "." and ".." by text alone: with program folder /opt/p, "datos/../x.txt"
    // becomes /opt/p/x.txt. Links are resolved later, in booDentroDeCarpetasPropias.
    return QDir::cleanPath(QDir(m_strCarpetaPrograma).absoluteFilePath(p_strRuta));
}

// Judges a path by its parent folder, so one of the three folders is itself refused unless it lies
// within another of them.
bool clsProcesadorTareas::booDentroDeCarpetasPropias(const QString &p_strRuta) const
{
    // The parent is resolved as the system resolves it; the last component is never followed.
    const QFileInfo ruta(p_strRuta);
    const QString nombre = ruta.fileName();
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return false;
    const QString padre = real(ruta.absolutePath());
    if (padre.isEmpty())
        return false;
    for (const QString &carpeta : {m_strCarpetaPrograma, platform::windowsFolder(), platform::tempFolder()}) {
        const QString raiz = carpeta.isEmpty() ? QString() : real(carpeta);
        // The slash keeps neighbours with a common beginning apart: for root /opt/p, /opt/p/datos
        // is inside and /opt/p2 is not. The equality covers things lying directly in the root.
        if (!raiz.isEmpty() && (padre == raiz || padre.startsWith(raiz + u'/')))
            return true;
    }
    return false;
}

bool clsProcesadorTareas::booBorrarArchivo(const QString &p_strArchivo)
{
    // Something already gone counts as deleted; otherwise its line would stay in the task file for
    // good.
    if (!existe(p_strArchivo))
        return true;
    // isFile follows links, so a link skips this block and goes straight to unlink, which removes
    // the link and leaves its target alone.
    if (!esEnlace(p_strArchivo)) {
        if (!QFileInfo(p_strArchivo).isFile())
            return false;
        KVG_FIC::booQuitarAtributos(p_strArchivo);
    }
    if (::unlink(QFile::encodeName(p_strArchivo).constData()) != 0)
        return false;
    return !existe(p_strArchivo);
}

bool clsProcesadorTareas::booBorrarCarpetaVacia(const QString &p_strCarpeta)
{
    if (p_strCarpeta.isEmpty() || !existe(p_strCarpeta))
        return true;
    if (esEnlace(p_strCarpeta))
        return false;
    // rmdir itself refuses a folder that has contents, so emptiness needs no test beforehand and a
    // file that appears at the last moment is not lost.
    if (::rmdir(QFile::encodeName(p_strCarpeta).constData()) != 0)
        return false;
    return !existe(p_strCarpeta);
}

bool clsProcesadorTareas::booBorrarCarpetaSimple(const QString &p_strCarpeta)
{
    if (!existe(p_strCarpeta))
        return true;
    if (esEnlace(p_strCarpeta))
        return ::unlink(QFile::encodeName(p_strCarpeta).constData()) == 0;
    const QDir carpeta(p_strCarpeta);
    // Tested before the first file is deleted, so a folder with subfolders is left whole. A link
    // to a folder is listed among the folders and also stops the deletion.
    if (!carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        return false;
    // Stops at the first file that resists. Those already deleted stay deleted, and since the task
    // is kept, the next start goes on with the rest.
    for (const QString &nombre : carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!booBorrarArchivo(carpeta.filePath(nombre)))
            return false;
    return booBorrarCarpetaVacia(p_strCarpeta);
}

void clsProcesadorTareas::ACTKVO_RegistrarBorradoCarpetaEjecucion(const QString &p_strCarpetaPrograma)
{
    helpers::sinAviso([&] {
        // Two folders are in play: the file belongs to the folder given as argument, while the
        // line written in it names this object's own folder.
        QFile salida(KVG_FIC::strComponerRuta(p_strCarpetaPrograma, kFicheroTareas));
        if (!salida.open(QIODevice::Append))
            return;
        // Leaves the file writable by its owner alone, as PA_ProcesarTareasPendientes demands.
        // With a umask of 002 a new file would have mode 0664 and be ignored.
        salida.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        salida.write(platform::toAnsi(QStringLiteral("DELETE_EMPTY_FOLDER|") + m_strCarpetaPrograma + QStringLiteral("\r\n")));
    });
}

bool clsProcesadorTareas::booOLC_WZSE(const QString &p_strCarpeta, Collection &p_colCarpetas)
{
    KVG_COL::VaciarColeccion(p_colCarpetas);
    return helpers::atrapar(QStringLiteral("Funciones generales de colecciones:Obtener lista carpetas"), [&] {
        const QDir carpeta(p_strCarpeta);
        // Listing a missing folder would just give no names, so it is told apart here and reported
        // as an error.
        if (!carpeta.exists())
            throw RunError(kErrPathNotFound, helpers::systemErrorDescription(ENOENT) + QStringLiteral(": ") + p_strCarpeta);
        // The name filter ignores case because QDir::CaseSensitive is not given, so "wzse1.tmp" is
        // listed too. Links to folders are left out.
        for (const QString &nombre :
             carpeta.entryList({QStringLiteral("WZSE*.TMP")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                               QDir::Name | QDir::IgnoreCase))
            p_colCarpetas.add(Variant(nombre));
    });
}

void clsProcesadorTareas::ProcesarCarpetasWZSE()
{
    helpers::atrapar(QStringLiteral("ProcesarCarpetasWZSE"), [&] {
        const QString temporal = KVG_FIC::strDirectorioTemporal();
        if (temporal.isEmpty() || !KVG_FIC::booExisteCarpeta(temporal))
            return;
        Collection nombres;
        if (!booOLC_WZSE(temporal, nombres) || nombres.isEmpty())
            return;
        // The empty folders are gathered before asking, so that the question can give their number
        // and is not put when there are none.
        QStringList vacias;
        for (const Collection::Entry &nombre : nombres) {
            const QString carpeta = KVG_FIC::strComponerRuta(temporal, nombre.value.toString());
            if (KVG_FIC::booCarpetaVacia(carpeta))
                vacias << carpeta;
        }
        if (vacias.isEmpty())
            return;
        const platform::MsgAnswer respuesta = platform::messageBox().show(
            QStringLiteral("Tremorako Lurralde Batzarra"),
            helpers::localized(QStringLiteral("¿Desea eliminar las %1 carpetas temporales vacías creadas en el proceso de instalación?"),
                               QStringLiteral("Instalazio-prozesuan sortutako %1 aldi baterako karpeta hutsak ezabatu nahi dituzu?"))
                .arg(vacias.size()),
            platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        if (respuesta != platform::MsgAnswer::Yes)
            return;
        // Goes through rmdir, so a folder that was filled while the question was open is kept. A
        // folder that cannot be removed does not stop the others.
        for (const QString &carpeta : vacias)
            booBorrarCarpetaVacia(carpeta);
    });
}
