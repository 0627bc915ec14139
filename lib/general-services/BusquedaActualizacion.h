#pragma once
// The update search of the wizard's first step, as the silent search at start-up runs it: the
// index is fetched into a private temporary file and read; an index read without error is kept
// in the download folder and the date of the search is saved; its version is compared with the
// running one part by part. A failed fetch writes two log lines and reports nothing. The index is
// capped at a small size; the silent search has a deadline of a few seconds in all.

#include "clsActualizacion.h"

#include <QString>
#include <memory>

class clsGesActualiz;
class clsGesMsgDll;
class clsKVO_FTP;
class ReceptorProgreso;

class BusquedaActualizacion {
public:
    QString strArchivoINI;
    QString strArchivoActualizaciones;
    QString strCarpetaTrabajo;
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    bool booLogActivado = false;
    bool booPruebas = false;
    std::shared_ptr<clsGesMsgDll> objGesMsg;
    clsGesActualiz *objGesActualiz = nullptr;

    BusquedaActualizacion();
    ~BusquedaActualizacion();

    // Silent: true in `p_booHayNuevaVersion` only for an index above the running version, with
    // messages 58 and 59, the version and the date in `p_strMensaje`.
    void ProcesoBusquedaSilenciosa(bool &p_booHayNuevaVersion, QString &p_strMensaje);

    // The download folder under the work folder, made when missing.
    QString strCarpetaDescargas() const;
    // The log file: ZH61510_GDLL.LOG in the per-user folder.
    static QString strFicheroLog();
    void EscribirLog(const QString &p_strLinea);

    std::unique_ptr<clsActualizacion> objActualizacion;

    // The steps both searches share.
    // The index kept in the download folder (named after the address's last part); empty when
    // the address names no file.
    QString strIndiceGuardado() const;
    // A downloader set up with this search's messages and test mode.
    std::unique_ptr<clsKVO_FTP> nuevaDescarga() const;
    // Fetches the index, capped at its small size, into `p_strDestino` within the downloader's
    // deadline; a failure writes its two log lines.
    bool booDescargarIndice(clsKVO_FTP &p_Descarga, const QString &p_strDestino, ReceptorProgreso *p_objProgreso,
                            QString &p_strError);
    // Keeps a downloaded index and saves the date of the search.
    void GuardarIndiceYFecha(const QString &p_strIndice, bool p_booDescargado);
    // Messages 58 and 59 with the index's version and date.
    QString strMensajeNuevaVersion(const clsActualizacion &p_Indice) const;
    QString strTexto(long p_lngCodigo, const QString &p_strDefecto) const;
};
