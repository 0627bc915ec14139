#pragma once
// The one client of outside servers (libcurl behind it): an https download for the updates, an
// FTP or FTPS command for the form files. Every transfer is bounded: a connection time-out, an
// idle limit (nothing received for that long), an overall deadline or a minimum speed over a
// window (a slow but steady body goes on however long it takes), and a size cap
// (an announced size above the cap is refused before the body, a body that grows past it stops
// at the cap: nothing beyond it is written). An FTP server that refuses SIZE (550) is asked for
// the file again without it: its size is then unknown, and the cap counts what arrives. The progress function runs on the caller's thread
// after each block and, while nothing arrives, every 100 ms, so a cancel can be asked at any
// moment. A transfer counts only when it ended whole: a cut, a body shorter than announced, an
// error status or a stall is a failure, classified once here with a text in both languages.
//
// An instance keeps its connection between transfers to the same server (an FTP session's CD
// and GET go over one login) until `cerrar` or its destruction. Caller's thread only; never
// re-entered from its own progress function.

#include "Idioma.h"

#include <QString>
#include <functional>
#include <memory>

class QFile;

namespace platform {

enum class Protocolo {
    Https,  // https only, redirects to https only, certificate and host checked
    Ftp,    // ftp or ftps, never redirected
};

struct AjustesDescarga {
    Protocolo protocolo = Protocolo::Https;
    long lngSegundosConexion = 20;  // connecting, TLS included
    long lngSegundosSinDatos = 30;  // nothing received this long aborts
    long lngSegundosTotal = 0;      // the whole transfer; 0: no deadline beyond the idle limit
    long lngBytesPorSegundoMinimos = 0;  // the body slower than this for the window aborts; 0: no minimum
    long lngSegundosVentanaLenta = 60;
    qint64 lngBytesMaximos = 0;     // the body's cap; 0: no cap
    QString strFicheroAutoridad;    // an extra authority (PEM); empty: the system's store only
    QString strUsuario;             // FTP login; never logged
    QString strPassword;
};

enum class FalloDescarga {
    Ninguno,
    NoPermitida,   // the address is not of the protocol asked for
    SinRed,        // no route to the server, or it never answered the connection
    NombreServidor,// the server's name is not known
    Rechazada,     // the server refused the connection
    Certificado,   // the server's certificate or name is not trusted
    Conexion,      // any other failure before the server answered
    EstadoHttp,    // the server answered with an error status (FTP: an error reply)
    Cortada,       // the transfer ended before the whole body arrived
    SinDatos,      // the server sent nothing for the idle limit
    Plazo,         // the transfer went past its overall deadline
    Lenta,         // the body came slower than the minimum speed for the whole window
    Demasiado,     // the body is larger than its cap
    Escritura,     // the local file could not take the data
    Cancelada,     // the progress function asked to stop
};

struct ResultadoDescarga {
    FalloDescarga fallo = FalloDescarga::Ninguno;
    long lngEstadoHttp = 0;     // the last response code (HTTP status or FTP reply)
    qint64 lngBytes = 0;        // bytes written to the file
    QString strDetalle;         // the transfer layer's own words, for a detail or a log
    QString strRespuesta;       // the server's last reply line (FTP), never what we sent
    explicit operator bool() const { return fallo == FalloDescarga::Ninguno; }
};

class Transferencia {
public:
    Transferencia();
    ~Transferencia();
    Transferencia(const Transferencia &) = delete;
    Transferencia &operator=(const Transferencia &) = delete;

    // Once the server has answered with a success status, before the first byte of the body.
    std::function<void()> alResponder;
    // Bytes written so far; false stops the transfer (Cancelada).
    std::function<bool(qint64)> alProgreso;

    // Fetches `p_strUrl` into `p_Destino` (open for writing). Without a file the address is only
    // reached (an FTP folder is entered, a body is not asked for). Never throws.
    ResultadoDescarga descargar(const QString &p_strUrl, QFile *p_Destino, const AjustesDescarga &p_Ajustes);
    // Ends the kept connection (an FTP session sends QUIT).
    void cerrar();

private:
    // One transfer; p_booSinTamano: an FTP file is asked for without asking its size first.
    ResultadoDescarga intentar(const QString &p_strUrl, QFile *p_Destino, const AjustesDescarga &p_Ajustes, bool p_booSinTamano);

    struct Estado;
    std::unique_ptr<Estado> m_estado;
};

// True for an address that starts with "https://" (any case) and names a host.
bool booEsHttps(const QString &p_strUrl);

// What a failure means to the user, in `p_Idioma`; empty for Ninguno.
QString strTextoFallo(FalloDescarga p_Fallo, const Idioma &p_Idioma);

}  // namespace platform
