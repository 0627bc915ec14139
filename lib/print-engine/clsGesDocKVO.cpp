/*
 * Reads the list of permitted FTP servers from the settings file and has the host service extract
 * compressed files and folders. A folder package passes through three stages: extraction into a
 * temporary folder, decoding of each file there, and a final move into the destination. Run-time
 * errors in the two extraction methods are caught, added to the caller's error collection and
 * answered with false, so callers test the result and do not catch. The server methods keep no
 * cache, so a changed setting counts from the next call.
 */
#include "clsGesDocKVO.h"

#include "Folders.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "RunError.h"
#include "RunLog.h"
#include "clsB64.h"
#include "clsFTP.h"
#include "iServicioHost.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The host and port of a server address ("Host:21/path" gives "host:21").
QString servidor(const QString &p_strURL)
{
    return p_strURL.trimmed().section(u'/', 0, 0).toLower();
}

}  // namespace

clsGesDocKVO::clsGesDocKVO() : m_secciones{QStringLiteral("R0"), QStringLiteral("IMPRESOS")} {}

clsGesDocKVO::~clsGesDocKVO() = default;

QStringList clsGesDocKVO::colServidoresFTPPermitidos() const
{
    // Without a settings file the list is empty, and booServidorFTPPermitido then answers false
    // for each address.
    if (strArchivoINI.trimmed().isEmpty())
        return {};
    const QString lista = KVG_FINI::strLeerINI(strArchivoINI, QStringLiteral("Opciones"), QStringLiteral("ServidoresFTP"), QString());
    QStringList out;
    // "Uno:21/a; dos" gives "uno:21" and "dos". SkipEmptyParts drops the gap in "uno;;dos", but a
    // part made of blanks survives the split and only becomes empty once trimmed, hence the second
    // test below.
    for (const QString &parte : lista.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString nombre = servidor(parte);
        if (!nombre.isEmpty())
            out << nombre;
    }
    return out;
}

bool clsGesDocKVO::booServidorFTPPermitido(const QString &p_strURL) const
{
    const QString nombre = servidor(p_strURL);
    // The port is part of the compared name: an entry "host" does not match an address "host:21".
    // The settings are read last, only for an address that has a host and a valid form.
    return !nombre.isEmpty() && clsFTP::booURLValida(p_strURL) && colServidoresFTPPermitidos().contains(nombre);
}

bool clsGesDocKVO::booDescomprimir(const QString &p_strArchivo, const QString &p_strDestino, std::optional<Collection> &p_colErrores)
{
    try {
        if (!objInterfaz)
            throw RunError::fromNumber(91);
        Collection parametros;
        parametros.add(p_strArchivo, QStringLiteral("FIC_ZIP"));
        parametros.add(p_strDestino, QStringLiteral("FICHERO"));
        // The caller's collection goes to the host too, so lines added there and lines added here
        // end up in the same log.
        return objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"), parametros, p_colErrores);
    } catch (const std::exception &error) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(error), QStringLiteral("booDescomprimir"), p_colErrores, true);
    }
    return false;
}

bool clsGesDocKVO::booDescomprimirCarpeta(const QString &p_strArchivo, const QString &p_strCarpetaDestino,
                                          std::optional<Collection> &p_colErrores)
{
    const QString contexto = QStringLiteral("booDescomprimirCarpeta");
    auto error = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colErrores, false); };
    try {
        if (!objInterfaz)
            throw RunError::fromNumber(91);
        // The archive is extracted and decoded in a hidden folder of the destination; its files
        // move into the destination only when every one decoded, so that files already there are
        // neither decoded a second time nor mixed with half a library.
        if (!KVG_FIC::booExisteCarpeta(p_strCarpetaDestino) && !KVG_FIC::booCrearRutaCompleta(p_strCarpetaDestino))
            throw RunError(76, QStringLiteral("No se pudo crear la carpeta '") + p_strCarpetaDestino + QStringLiteral("'."));
        // Qt replaces the XXXXXX with characters that make the name unique, and the object's
        // destructor deletes the folder with whatever is left in it, on each way out of this
        // method. Because it lies inside the destination, the renames at the end normally stay
        // within one file system, which std::rename needs.
        QTemporaryDir preparacion(KVG_FIC::strComponerRuta(p_strCarpetaDestino, QStringLiteral(".KVOXXXXXX")));
        if (!preparacion.isValid())
            throw RunError(75, preparacion.errorString());
        Collection parametros;
        parametros.add(p_strArchivo, QStringLiteral("FIC_ZIP"));
        parametros.add(preparacion.path(), QStringLiteral("CARPETA"));
        if (!objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR_CARPETA"), parametros, p_colErrores)) {
            error(QStringLiteral("Error al descomprimir los archivos."));
            return false;
        }
        Collection nombres;
        // The names are listed before the first temporary file is created, so the loop meets only
        // files of the package. An empty list skips both loops and the method answers true.
        if (!KVG_FIC::booObtenerListaArchivos(preparacion.path(), QStringLiteral("*.*"), nombres, false, 0, true)) {
            error(QStringLiteral("Error al obtener los archivos de ") + p_strCarpetaDestino);
            return false;
        }
        QStringList decodificados;
        bool fallo = false;
        // The first name is taken and removed on each pass, so position 1 is the next file. The
        // first failure ends the loop.
        while (nombres.count() > 0 && !fallo) {
            const QString nombre = nombres.item(1).toString();
            const QString ruta = KVG_FIC::strComponerRuta(preparacion.path(), nombre);
            nombres.removeAt(1);
            const QString temporal = platform::createTempFile(QStringLiteral("KVO"), preparacion.path());
            // A new decoder for each file keeps its colErrores limited to that file.
            clsB64 coder;
            if (temporal.isEmpty()) {
                error(QStringLiteral("Error al copiar '") + temporal + QStringLiteral("' a '") + ruta + QStringLiteral("'"));
                fallo = true;
            } else if (!coder.booInicializarModoKorvane()) {
                error(QStringLiteral("Error al inicializar B64"));
                fallo = true;
            } else if (!coder.booDecodificarFichero(ruta, temporal)) {
                B_FUN_IMAGEN::AgregarErroresLog(contexto, coder.colErrores, p_colErrores);
                error(QStringLiteral("Error al decodificar B64"));
                // The decoded temporary takes the place of the encoded file under the same name,
                // inside the preparation folder.
                fallo = true;
            } else if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0) {
                error(QStringLiteral("Error al copiar '") + temporal + QStringLiteral("' a '") + ruta + QStringLiteral("'"));
                fallo = true;
            } else {
                decodificados << nombre;
            }
            // After a successful rename nothing is left under this name; after a failure this
            // removes the partly written output.
            KVG_FIC::booBorrarFichero(temporal);
        }
        // This return must stay ahead of the move loop: up to here nothing in the destination's
        // own files has been touched.
        if (fallo) {
            error(QStringLiteral("Error al decodificar archivos."));
            return false;
        }
        for (const QString &nombre : decodificados) {
            const QString destino = KVG_FIC::strComponerRuta(p_strCarpetaDestino, nombre);
            if (std::rename(QFile::encodeName(KVG_FIC::strComponerRuta(preparacion.path(), nombre)).constData(),
                            QFile::encodeName(destino).constData()) != 0) {
                error(QStringLiteral("Error al copiar '") + nombre + QStringLiteral("' a '") + destino + QStringLiteral("'"));
                return false;
            }
        }
        return true;
    } catch (const std::exception &e) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(e), contexto, p_colErrores, true);
    }
    return false;
}
