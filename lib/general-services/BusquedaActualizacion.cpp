// The silent update search.

#include "BusquedaActualizacion.h"

#include "Folders.h"
#include "KVG_FIC.h"
#include "clsGesActualiz.h"
#include "clsGesMsgDll.h"
#include "clsKVO_FTP.h"

#include <QDateTime>
#include <QFile>

BusquedaActualizacion::BusquedaActualizacion()
{
    KVG_FIC::booBorrarFichero(strFicheroLog());
}

BusquedaActualizacion::~BusquedaActualizacion() = default;

QString BusquedaActualizacion::strTexto(long p_lngCodigo, const QString &p_strDefecto) const
{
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

void BusquedaActualizacion::ProcesoBusquedaSilenciosa(bool &p_booHayNuevaVersion, QString &p_strMensaje)
{
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    objActualizacion.reset();
    const QString temporal = platform::createTempFile(QStringLiteral("FTP"));
    struct Borrar {
        QString ruta;
        ~Borrar()
        {
            if (!ruta.isEmpty())
                QFile::remove(ruta);
        }
    } borrar{temporal};
    QString error;
    long estado = 0;
    clsKVO_FTP ftp;
    ftp.objGesMensajes = objGesMsg;
    ftp.booPruebas = booPruebas;
    if (temporal.isEmpty() || !ftp.booDescargarFicheroFTP(strArchivoActualizaciones, temporal, error, nullptr, estado)) {
        EscribirLog(QStringLiteral("Error en Descarga del archivo de Actualizaciones"));
        EscribirLog(error + QStringLiteral(" en estado ") + QString::number(estado));
        return;
    }
    auto indice = std::make_unique<clsActualizacion>();
    if (!indice->booCargarArchivoIAV(temporal))
        return;
    QString nombre = strArchivoActualizaciones.trimmed();
    nombre = nombre.mid(nombre.lastIndexOf(u'/') + 1);
    if (!nombre.isEmpty() && nombre != u"." && nombre != u"..")
        KVG_FIC::booCopiarFichero(temporal, KVG_FIC::strComponerRuta(strCarpetaDescargas(), nombre));
    if (objGesActualiz) {
        const QDateTime ahora = QDateTime::currentDateTime();
        objGesActualiz->strUltimaF = ahora.toString(QStringLiteral("dd/MM/yyyy"));
        objGesActualiz->strUltimaH = ahora.toString(QStringLiteral("HH:mm:ss"));
        objGesActualiz->GuardarParametrosINI(strArchivoINI);
    }
    if (compararVersiones(indice->version(), {lngAppMajor, lngAppMinor, lngAppRevision}) > 0) {
        p_booHayNuevaVersion = true;
        p_strMensaje = strTexto(58, QStringLiteral("Versión")) + QStringLiteral(": ") + indice->strDescripcionVersion_Numero() +
                       QStringLiteral("\r\n\r\n") + strTexto(59, QStringLiteral("Fecha de publicación")) + QStringLiteral(": ") +
                       indice->strDate;
    }
    objActualizacion = std::move(indice);
}
