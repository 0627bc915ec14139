// The silent update search.

#include "BusquedaActualizacion.h"

#include "Folders.h"
#include "KVG_FIC.h"
#include "RunLeftovers.h"
#include "clsGesActualiz.h"
#include "clsGesMsgDll.h"
#include "clsKVO_FTP.h"

#include <QDateTime>
#include <QFile>

BusquedaActualizacion::BusquedaActualizacion()
{
    // The log path is shared by all instances, so building another search object deletes the lines
    // an earlier one wrote.
    KVG_FIC::booBorrarFichero(strFicheroLog());
}

BusquedaActualizacion::~BusquedaActualizacion() = default;

QString BusquedaActualizacion::strTexto(long p_lngCodigo, const QString &p_strDefecto) const
{
    // The leading "$" marks a built-in text used because no message object was set.
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, p_strDefecto) : QStringLiteral("$") + p_strDefecto;
}

QString BusquedaActualizacion::strFicheroLog()
{
    return KVG_FIC::strComponerRuta(platform::windowsFolder(), QStringLiteral("ZH61510_GDLL.LOG"));
}

void BusquedaActualizacion::EscribirLog(const QString &p_strLinea)
{
    if (!booLogActivado)
        return;
    QFile log(strFicheroLog());
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(p_strLinea.toUtf8() + "\r\n");
}

QString BusquedaActualizacion::strCarpetaDescargas() const
{
    const QString carpeta = KVG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("Descargas"));
    if (!KVG_FIC::booExisteCarpeta(carpeta))
        KVG_FIC::booCrearRutaCompleta(carpeta);
    return carpeta;
}

QString BusquedaActualizacion::strIndiceGuardado() const
{
    QString nombre = strArchivoActualizaciones.trimmed();
    // Both kinds of slash separate parts, so "a/b\lista.dat" gives "lista.dat". Without a slash
    // lastIndexOf gives -1 and mid(0) keeps the whole text.
    nombre.replace(u'\\', u'/');
    nombre = nombre.mid(nombre.lastIndexOf(u'/') + 1);
    // An address ending in a slash leaves an empty name, and the dots would name a folder; the
    // empty result makes GuardarIndiceYFecha skip the copy.
    if (nombre.isEmpty() || nombre == u"." || nombre == u"..")
        return {};
    return KVG_FIC::strComponerRuta(strCarpetaDescargas(), nombre);
}

std::unique_ptr<clsKVO_FTP> BusquedaActualizacion::nuevaDescarga() const
{
    auto descarga = std::make_unique<clsKVO_FTP>();
    descarga->objGesMensajes = objGesMsg;
    descarga->booPruebas = booPruebas;
    return descarga;
}

bool BusquedaActualizacion::booDescargarIndice(clsKVO_FTP &p_Descarga, const QString &p_strDestino,
                                               ReceptorProgreso *p_objProgreso, QString &p_strError)
{
    long estado = 0;
    // The cap (65536 bytes) stays on the caller's downloader after this call, so a larger download
    // with the same object must set its own.
    p_Descarga.lngBytesMaximos = AjustesActualizacion::kBytesIndice;
    if (!p_strDestino.isEmpty() &&
        p_Descarga.booDescargarFicheroFTP(strArchivoActualizaciones, p_strDestino, p_strError, p_objProgreso, estado))
        return true;
    // No download ran to set the state, so 5 is put in for the second log line.
    if (p_strDestino.isEmpty())
        estado = 5;
    EscribirLog(QStringLiteral("Error en Descarga del archivo de Actualizaciones"));
    EscribirLog(p_strError + QStringLiteral(" en estado ") + QString::number(estado));
    return false;
}

void BusquedaActualizacion::GuardarIndiceYFecha(const QString &p_strIndice, bool p_booDescargado)
{
    // Only a fresh download replaces the kept copy; the date below is saved in either case.
    if (p_booDescargado)
        if (const QString guardado = strIndiceGuardado(); !guardado.isEmpty())
            KVG_FIC::booCopiarFichero(p_strIndice, guardado);
    if (objGesActualiz) {
        const QDateTime ahora = QDateTime::currentDateTime();
        objGesActualiz->strUltimaF = ahora.toString(QStringLiteral("dd/MM/yyyy"));
        objGesActualiz->strUltimaH = ahora.toString(QStringLiteral("HH:mm:ss"));
        objGesActualiz->GuardarParametrosINI(strArchivoINI);
    }
}

QString BusquedaActualizacion::strMensajeNuevaVersion(const clsActualizacion &p_Indice) const
{
    return strTexto(58, QStringLiteral("Versión")) + QStringLiteral(": ") + p_Indice.strDescripcionVersion_Numero() +
           QStringLiteral("\r\n\r\n") + strTexto(59, QStringLiteral("Fecha de publicación")) + QStringLiteral(": ") +
           p_Indice.strDate;
}

void BusquedaActualizacion::ProcesoBusquedaSilenciosa(bool &p_booHayNuevaVersion, QString &p_strMensaje)
{
    // Results are cleared first, so an early return reports no new version and leaves no index
    // from an earlier search.
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    objActualizacion.reset();
    // Removed when the search ends, or by the next start when the program is killed meanwhile.
    const QString temporal = platform::leftovers::makeFile(platform::tempFolder(), QStringLiteral("FTP"), QStringLiteral(".TMP"));
    // The destructor covers every return. Being declared before the downloader, this object is
    // destroyed after it, so the file goes once the downloader is gone.
    struct Borrar {
        QString ruta;
        ~Borrar()
        {
            if (ruta.isEmpty())
                return;
            // The file is removed before its record is dropped; the other way round, a kill in
            // between would leave a file nobody knows about.
            QFile::remove(ruta);
            platform::leftovers::forget(ruta);
        }
    } borrar{temporal};
    QString error;
    const std::unique_ptr<clsKVO_FTP> descarga = nuevaDescarga();
    // Nobody can cancel it: the start waits a few seconds at most.
    descarga->lngSegundosTotal = descarga->objAjustes.lngSegundosBusqueda;
    if (!booDescargarIndice(*descarga, temporal, nullptr, error))
        return;
    auto indice = std::make_unique<clsActualizacion>();
    if (!indice->booCargarArchivoIAV(temporal))
        return;
    // Reached only once the index has been read, so an unreadable one neither replaces the kept
    // copy nor changes the search date.
    GuardarIndiceYFecha(temporal, true);
    // Parts are compared as numbers: 2.10.0 is above 2.9.5 because 10 exceeds 9. An equal version
    // gives 0 and no message.
    if (compararVersiones(indice->version(), {lngAppMajor, lngAppMinor, lngAppRevision}) > 0) {
        p_booHayNuevaVersion = true;
        p_strMensaje = strMensajeNuevaVersion(*indice);
    }
    // The index is kept even when it is not newer. The move comes last because the message above
    // still reads it.
    objActualizacion = std::move(indice);
}
