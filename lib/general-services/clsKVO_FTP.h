#pragma once
// One https download into one local file. States 1 (local file prepared), 2 (transfer set up),
// 3 (connecting), 4 (receiving) and 5 (closed, always last) go to the progress receiver as
// "ESTADO" and "BYTES_LEIDOS", at each state and at every block, and also while the server sends
// nothing, so a cancel request (Socilitud_CancelarProceso) is asked about at any moment
// (message 50; Yes stops with message 51). Errors come back as text, never raised: only an https
// address is fetched (else message 49), and a cut transfer, an error status or a stall fails with
// its own text and removes what was written, as does a body over its cap or a transfer past its
// deadline; a failure to reach the server says why in the user's language. In test mode the
// production prefix at the start of the address (matched without case) becomes the test
// prefix; the rest keeps its case.

#include "AjustesActualizacion.h"
#include "Idioma.h"

#include <QString>
#include <memory>

class clsGesMsgDll;
class ReceptorProgreso;

class clsKVO_FTP {
public:
    std::shared_ptr<clsGesMsgDll> objGesMensajes;
    bool booPruebas = false;
    AjustesActualizacion objAjustes = AjustesActualizacion::leer();
    // The limits of the next download: its overall deadline in seconds and the size cap of its
    // body in bytes (0: none). A body over the cap stops at once and leaves no file.
    long lngSegundosTotal = 0;
    qint64 lngBytesMaximos = 0;

    bool booDescargarFicheroFTP(const QString &p_strFile_FTP, const QString &p_strFile_Local, QString &p_strMensajeError,
                                ReceptorProgreso *p_objControlador, long &p_lngEstado);
    void Socilitud_CancelarProceso() { m_booCancelar = true; }

    // The address as fetched: in test mode with the test prefix in place of the production one.
    QString strDireccion(const QString &p_strFile_FTP) const;
    // KVOFTP.INI in the per-user Windows folder: its key PRUEBAS (section FTP_PA) overrides the
    // built-in test prefix.
    static QString strFicheroPruebas();

private:
    QString strTexto(long p_lngCodigo, const QString &p_strDefecto) const;
    Idioma idioma() const;
    bool m_booCancelar = false;
};
