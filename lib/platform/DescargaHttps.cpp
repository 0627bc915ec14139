// https downloads over libcurl.

#include "DescargaHttps.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace platform {

namespace {

// State of one transfer, shared by the libcurl callbacks through their user pointer. It lives on
// the stack of descargar and owns neither pointer. The flags keep the reason for a stop, which the
// libcurl code alone does not tell.
struct Estado {
    DescargaHttps *descarga;
    QFile *destino;
    qint64 bytes = 0;
    bool respondido = false;
    bool escrituraFallida = false;
    bool cancelada = false;
};

// Fires alResponder at most once per transfer: at the first body data or, for an empty body, after
// a successful end. The flag is set before the call, so a nested call cannot repeat it.
void responder(Estado &p_Estado)
{
    if (p_Estado.respondido)
        return;
    p_Estado.respondido = true;
    if (p_Estado.descarga->alResponder)
        p_Estado.descarga->alResponder();
}

// libcurl's write callback. Returning fewer bytes than were offered ends the transfer with
// CURLE_WRITE_ERROR, so both stops return 0 and differ only in the flag they set.
size_t escribir(char *p_Datos, size_t, size_t p_Bytes, void *p_Usuario)
{
    auto &estado = *static_cast<Estado *>(p_Usuario);
    responder(estado);
    // A short write counts as a failure too, and its bytes are not added to the total.
    if (p_Bytes > 0 && estado.destino->write(p_Datos, qint64(p_Bytes)) != qint64(p_Bytes)) {
        estado.escrituraFallida = true;
        return 0;
    }
    estado.bytes += qint64(p_Bytes);
    if (estado.descarga->alProgreso && !estado.descarga->alProgreso(estado.bytes)) {
        estado.cancelada = true;
        return 0;
    }
    return p_Bytes;
}

// Also called while nothing arrives: the caller can cancel a stalled transfer.
int progreso(void *p_Usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto &estado = *static_cast<Estado *>(p_Usuario);
    if (estado.descarga->alProgreso && !estado.descarga->alProgreso(estado.bytes)) {
        estado.cancelada = true;
        // A nonzero answer makes libcurl abort the transfer.
        return 1;
    }
    return 0;
}

void iniciarCurl()
{
    static std::once_flag unaVez;
    std::call_once(unaVez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool booEsHttps(const QString &p_strUrl)
{
    const QUrl url(p_strUrl.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

ResultadoDescarga DescargaHttps::descargar(const QString &p_strUrl, QFile &p_Destino, const AjustesDescarga &p_Ajustes)
{
    ResultadoDescarga resultado;
    if (!booEsHttps(p_strUrl)) {
        resultado.fallo = FalloDescarga::NoHttps;
        return resultado;
    }
    iniciarCurl();
    CURL *curl = curl_easy_init();
    if (!curl) {
        resultado.fallo = FalloDescarga::Conexion;
        return resultado;
    }
    Estado estado{this, &p_Destino};
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = p_strUrl.trimmed().toUtf8();
    const QByteArray autoridad = QFile::encodeName(p_Ajustes.strFicheroAutoridad);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are held to https as well; one to plain http ends the transfer with an error.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // The empty text turns proxies off, including those named in environment variables.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!autoridad.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, autoridad.constData());
    // A status of 400 or more fails before its body reaches escribir, so an error page is not
    // written to the destination and alResponder is not called.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, p_Ajustes.lngSegundosConexion);
    // Below 1 byte per second for lngSegundosSinDatos seconds, libcurl gives up with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, p_Ajustes.lngSegundosSinDatos);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "ProgramasAyuda");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, escribir);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &estado);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progreso);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &estado);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode codigo = curl_easy_perform(curl);
    // Must be read before the cleanup frees the handle; it stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resultado.lngEstadoHttp);
    curl_easy_cleanup(curl);
    resultado.lngBytes = estado.bytes;
    resultado.strDetalle = QString::fromUtf8(error[0] ? error : curl_easy_strerror(codigo));
    if (codigo == CURLE_OK) {
        // An empty body still means the server answered.
        responder(estado);
        // QFile buffers its writes, so a full disk may show only here, after a transfer that
        // libcurl counts as complete.
        if (!p_Destino.flush())
            resultado.fallo = FalloDescarga::Escritura;
        return resultado;
    }
    // The order matters: a cancellation inside escribir also gives CURLE_WRITE_ERROR and would
    // otherwise be taken for a write failure. A timeout gives SinDatos with or without earlier
    // data; another error gives Cortada once data has arrived and Conexion before that. Bytes
    // already written stay in the destination.
    if (estado.cancelada)
        resultado.fallo = FalloDescarga::Cancelada;
    else if (estado.escrituraFallida || codigo == CURLE_WRITE_ERROR)
        resultado.fallo = FalloDescarga::Escritura;
    else if (codigo == CURLE_HTTP_RETURNED_ERROR)
        resultado.fallo = FalloDescarga::EstadoHttp;
    else if (codigo == CURLE_OPERATION_TIMEDOUT && estado.respondido)
        resultado.fallo = FalloDescarga::SinDatos;
    else if (estado.respondido)
        resultado.fallo = FalloDescarga::Cortada;
    else if (codigo == CURLE_OPERATION_TIMEDOUT)
        resultado.fallo = FalloDescarga::SinDatos;
    else
        resultado.fallo = FalloDescarga::Conexion;
    return resultado;
}

}  // namespace platform
