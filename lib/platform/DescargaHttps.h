#pragma once
// One https address fetched into one open file through libcurl: certificate and host checked
// against the system's trust store (plus an extra authority file when given), a direct
// connection (no proxy), redirects to https only, bounded waits. A transfer counts only when it
// ended whole: a cut, a body shorter than announced, an error status or a stall is a failure.
// The progress function runs on the caller's thread for each block received and, while no data
// arrive, a few times a second, so a cancel can be asked at any moment.

#include <QString>
#include <functional>

class QFile;

namespace platform {

struct AjustesDescarga {
    long lngSegundosConexion = 20;  // connecting, TLS included
    long lngSegundosSinDatos = 30;  // below one byte a second this long aborts
    QString strFicheroAutoridad;    // an extra authority (PEM); empty: the system's store only
};

enum class FalloDescarga {
    Ninguno,
    NoHttps,       // the address is not an https address
    Conexion,      // no connection, or the server's certificate or name is not trusted
    EstadoHttp,    // the server answered with an error status
    Cortada,       // the transfer ended before the whole body arrived
    SinDatos,      // the server sent nothing for too long
    Escritura,     // the local file could not take the data
    Cancelada,     // the progress function asked to stop
};

struct ResultadoDescarga {
    FalloDescarga fallo = FalloDescarga::Ninguno;
    long lngEstadoHttp = 0;
    qint64 lngBytes = 0;
    QString strDetalle;  // the transfer layer's own words, for the log
};

class DescargaHttps {
public:
    // Once the server has answered with a success status, before the first byte of the body.
    std::function<void()> alResponder;
    // Bytes written so far; false stops the transfer (Cancelada).
    std::function<bool(qint64)> alProgreso;

    ResultadoDescarga descargar(const QString &p_strUrl, QFile &p_Destino, const AjustesDescarga &p_Ajustes);
};

// True for an address that starts with "https://" (any case) and names a host.
bool booEsHttps(const QString &p_strUrl);

}  // namespace platform
