// The transfers of the program over libcurl: one multi handle driven from the caller's thread, so
// that the idle limit, the deadline and a cancel are looked at every 100 ms whatever the server does.

#include "Transferencia.h"

#include "BibliotecaDiferida.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <curl/curl.h>

namespace platform {

namespace {

// libcurl and the two dozen libraries it needs take about 7 ms to load and bind, which every
// start would pay for a transfer that most runs never make (bench/shell: the start within five
// times a bare window): it is loaded at the first transfer.
struct Curl {
    // decltype takes each signature from curl.h without referring to the symbol, so the program
    // does not link to the library. Every pointer added here needs its own binding line in
    // bibliotecaCurl.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

// The library, initialised once; nullptr when it cannot be loaded.
const Curl *bibliotecaCurl()
{
    return BibliotecaDiferida::tabla<Curl>(
        "libcurl.so.4",
        [](BibliotecaDiferida &biblioteca, Curl &api) {
            biblioteca.enlazar(api.global_init, "curl_global_init");
            biblioteca.enlazar(api.easy_init, "curl_easy_init");
            biblioteca.enlazar(api.easy_reset, "curl_easy_reset");
            biblioteca.enlazar(api.easy_setopt, "curl_easy_setopt");
            // Calls through this variadic pointer convert nothing: numeric options must be passed
            // as long (1L, not 1) or, for the _LARGE ones, as curl_off_t.
            biblioteca.enlazar(api.easy_getinfo, "curl_easy_getinfo");
            biblioteca.enlazar(api.easy_strerror, "curl_easy_strerror");
            biblioteca.enlazar(api.easy_cleanup, "curl_easy_cleanup");
            biblioteca.enlazar(api.multi_init, "curl_multi_init");
            biblioteca.enlazar(api.multi_add_handle, "curl_multi_add_handle");
            biblioteca.enlazar(api.multi_remove_handle, "curl_multi_remove_handle");
            biblioteca.enlazar(api.multi_perform, "curl_multi_perform");
            biblioteca.enlazar(api.multi_poll, "curl_multi_poll");
            biblioteca.enlazar(api.multi_info_read, "curl_multi_info_read");
            biblioteca.enlazar(api.multi_cleanup, "curl_multi_cleanup");
        },
        [](const Curl &api) { return api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
}

// Longest sleep of one turn of the loop in intentar: on a silent connection a limit of 30 s is
// noticed at about 30.1 s.
constexpr int kMilisegundosTurno = 100;

}  // namespace

// What curl's callbacks and the loop in intentar share. The two handles outlive a transfer so that
// connections can be reused; the other fields describe the current attempt, or the last one once
// it has ended.
struct Transferencia::Estado {
    CURLM *multi = nullptr;
    CURL *easy = nullptr;

    // One transfer's state, reset by each.
    Transferencia *duenno = nullptr;
    // Borrowed from the caller for one attempt; null when only the server's answer is wanted.
    QFile *destino = nullptr;
    qint64 bytes = 0;
    qint64 maximo = 0;
    // Set by the first body block or by a successful end, not by headers. clasificar uses it to
    // tell a transfer cut short from a connection that never delivered.
    bool respondido = false;
    bool escrituraFallida = false;
    bool demasiado = false;
    QElapsedTimer ultimoDato;
    QByteArray ultimaRespuesta;
    CURLcode codigo = CURLE_OK;  // curl's own result of the last transfer
    char error[CURL_ERROR_SIZE] = {};

    ~Estado() { cerrar(); }

    // May be called repeatedly: the pointers are cleared, and descargar creates new handles when
    // it finds them null. The easy handle goes before the multi handle that may have used it.
    void cerrar()
    {
        // Handles exist only once the library is loaded.
        if (easy) {
            bibliotecaCurl()->easy_cleanup(easy);
            easy = nullptr;
        }
        if (multi) {
            bibliotecaCurl()->multi_cleanup(multi);  // closes the kept connections
            multi = nullptr;
        }
    }

    void responder()
    {
        // Blocks arrive many times, but alResponder is told once per attempt.
        if (respondido)
            return;
        respondido = true;
        if (duenno->alResponder)
            duenno->alResponder();
    }

    // Body callback of curl. Returning a number other than p_Bytes makes curl stop with
    // CURLE_WRITE_ERROR, so the flags record which of our own causes it was. The unnamed size
    // parameter is always 1 in curl's contract, which makes p_Bytes the whole length.
    static size_t escribir(char *p_Datos, size_t, size_t p_Bytes, void *p_Usuario)
    {
        auto &estado = *static_cast<Estado *>(p_Usuario);
        estado.ultimoDato.restart();
        estado.responder();
        // The cap is checked before writing: with a maximum of 100 and 90 bytes stored, a block of
        // 20 is refused and the count stays at 90. A maximum of 0 means no cap.
        if (estado.maximo > 0 && estado.bytes + qint64(p_Bytes) > estado.maximo) {
            estado.demasiado = true;  // nothing of this block is written
            return 0;
        }
        // An empty block passes even without a file. Data with nowhere to go, or a short write,
        // counts as a write failure.
        if (p_Bytes > 0 && (!estado.destino || estado.destino->write(p_Datos, qint64(p_Bytes)) != qint64(p_Bytes))) {
            estado.escrituraFallida = true;
            return 0;
        }
        estado.bytes += qint64(p_Bytes);
        return p_Bytes;
    }

    // Status lines and headers (https), the server's replies (FTP): both show the server alive.
    static size_t cabecera(char *p_Datos, size_t, size_t p_Bytes, void *p_Usuario)
    {
        auto &estado = *static_cast<Estado *>(p_Usuario);
        // Restarting the idle clock here keeps a server that is still sending headers or replies
        // from being taken for a silent one.
        estado.ultimoDato.restart();
        const QByteArray linea = QByteArray(p_Datos, qsizetype(p_Bytes)).trimmed();
        // The blank line that closes a block of headers is skipped, so the last line with text
        // survives. It is cut to 400 bytes because the server decides its length.
        if (!linea.isEmpty())
            estado.ultimaRespuesta = linea.left(400);
        return p_Bytes;
    }
};

Transferencia::Transferencia() : m_estado(std::make_unique<Estado>()) {}

// Defined here, where Estado is complete and can be destroyed; its destructor closes the handles.
Transferencia::~Transferencia() = default;

void Transferencia::cerrar() { m_estado->cerrar(); }

bool booEsHttps(const QString &p_strUrl)
{
    const QUrl url(p_strUrl.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

namespace {

bool booEsFtp(const QString &p_strUrl)
{
    const QUrl url(p_strUrl.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0 ||
            url.scheme().compare(QLatin1String("ftps"), Qt::CaseInsensitive) == 0);
}

// What curl's code means, once the causes of our own (cap, write, deadline, cancel) are out.
FalloDescarga clasificar(CURLcode p_Codigo, long p_lngErrnoSistema, bool p_booRespondido, bool p_booVelocidadMinima)
{
    switch (p_Codigo) {
    case CURLE_OK:
        return FalloDescarga::Ninguno;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return FalloDescarga::NoPermitida;
    case CURLE_FILESIZE_EXCEEDED:
        return FalloDescarga::Demasiado;
    case CURLE_WRITE_ERROR:
        return FalloDescarga::Escritura;
    case CURLE_COULDNT_RESOLVE_HOST:
        return FalloDescarga::NombreServidor;
    case CURLE_COULDNT_CONNECT:
        // Curl gives one code for every failed connect; the system's errno separates a host that
        // answered with a refusal from one that was not reached.
        return p_lngErrnoSistema == ECONNREFUSED ? FalloDescarga::Rechazada : FalloDescarga::SinRed;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
        return FalloDescarga::Certificado;
    // These all mean that the server was reached and said no, so FTP refusals of the login, the
    // path or a command share the value of an HTTP error.
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
        return FalloDescarga::EstadoHttp;
    case CURLE_OPERATION_TIMEDOUT:
        // Curl times out the connection and, once the server has answered, the minimum speed:
        // the other limits are ours.
        if (!p_booRespondido)
            return FalloDescarga::SinRed;
        return p_booVelocidadMinima ? FalloDescarga::Lenta : FalloDescarga::SinDatos;
    default:
        // A connection reset, for example, is Cortada once body data has arrived and Conexion
        // before that.
        return p_booRespondido ? FalloDescarga::Cortada : FalloDescarga::Conexion;
    }
}

}  // namespace

ResultadoDescarga Transferencia::descargar(const QString &p_strUrl, QFile *p_Destino, const AjustesDescarga &p_Ajustes)
{
    ResultadoDescarga resultado;
    const bool https = p_Ajustes.protocolo == Protocolo::Https;
    // Checked before the library is touched, so a refused address does not even load libcurl.
    if (https ? !booEsHttps(p_strUrl) : !booEsFtp(p_strUrl)) {
        resultado.fallo = FalloDescarga::NoPermitida;
        return resultado;
    }
    const Curl *api = bibliotecaCurl();
    Estado &e = *m_estado;
    // The handles are made on first use and again after cerrar; otherwise the existing ones serve
    // the next transfer.
    if (api && !e.multi)
        e.multi = api->multi_init();
    if (api && !e.easy)
        e.easy = api->easy_init();
    if (!e.multi || !e.easy) {
        resultado.fallo = FalloDescarga::Conexion;
        resultado.strDetalle = QStringLiteral("libcurl");
        return resultado;
    }
    resultado = intentar(p_strUrl, p_Destino, p_Ajustes, false);
    // Curl takes a SIZE refused (550) for a missing file. Some servers keep sizes to themselves:
    // the file is asked for once more without SIZE; a file really missing is refused by RETR then.
    if (!https && p_Destino && m_estado->codigo == CURLE_REMOTE_FILE_NOT_FOUND && resultado.lngBytes == 0)
        resultado = intentar(p_strUrl, p_Destino, p_Ajustes, true);
    return resultado;
}

// Runs one attempt: resets the shared state, sets every option anew, drives the multi handle until
// curl finishes or one of our limits stops it, and then turns the outcome into a result. descargar
// must have created both handles first.
ResultadoDescarga Transferencia::intentar(const QString &p_strUrl, QFile *p_Destino, const AjustesDescarga &p_Ajustes,
                                          bool p_booSinTamano)
{
    ResultadoDescarga resultado;
    const bool https = p_Ajustes.protocolo == Protocolo::Https;
    Estado &e = *m_estado;
    // Stays CURLE_OK when one of our limits stops the attempt, so descargar does not mistake that
    // for a missing file and try again.
    e.codigo = CURLE_OK;
    e.duenno = this;
    e.destino = p_Destino;
    e.bytes = 0;
    e.maximo = p_Ajustes.lngBytesMaximos;
    e.respondido = false;
    e.escrituraFallida = false;
    e.demasiado = false;
    e.ultimaRespuesta.clear();
    // Curl may fail without writing a message; an old one left here would then be reported as the
    // new cause.
    e.error[0] = '\0';

    const Curl &api = *bibliotecaCurl();
    CURL *curl = e.easy;
    // Without the reset, options of an earlier transfer would carry over, such as FTP credentials
    // or the IGNORE_CONTENT_LENGTH of a second try.
    api.easy_reset(curl);  // keeps the connections of the multi handle
    const QByteArray url = p_strUrl.trimmed().toUtf8();
    const QByteArray autoridad = QFile::encodeName(p_Ajustes.strFicheroAutoridad);
    const QByteArray usuario = p_Ajustes.strUsuario.toUtf8();
    const QByteArray password = p_Ajustes.strPassword.toUtf8();
    api.easy_setopt(curl, CURLOPT_URL, url.constData());
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An empty string switches proxies off, including those named in environment variables.
    api.easy_setopt(curl, CURLOPT_PROXY, "");
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!autoridad.isEmpty())
        api.easy_setopt(curl, CURLOPT_CAINFO, autoridad.constData());
    if (https) {
        api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        // Holds for every hop: a redirect to plain http ends in CURLE_UNSUPPORTED_PROTOCOL, which
        // becomes NoPermitida.
        api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // A status of 400 or more ends the transfer as an error, so the server's error page is not
        // written to the file as if it were the download.
        api.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        // Each https transfer opens its own connection; FTP leaves this unset and can reuse one
        // kept by the multi handle.
        api.easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        api.easy_setopt(curl, CURLOPT_USERAGENT, "ProgramasAyuda");
    } else {
        api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "ftp,ftps");
        api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        api.easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());  // copied by curl
        api.easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    // Without a file no body is requested, which matches escribir, where data without a
    // destination is a failure.
    api.easy_setopt(curl, CURLOPT_NOBODY, p_Destino ? 0L : 1L);
    if (p_booSinTamano)
        api.easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);  // FTP: RETR without SIZE first
    // Raised to at least 1 because 0 would select curl's own much longer default.
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::max(1L, p_Ajustes.lngSegundosConexion));
    const bool velocidadMinima = p_Ajustes.lngBytesPorSegundoMinimos > 0;
    if (velocidadMinima) {
        api.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, p_Ajustes.lngBytesPorSegundoMinimos);
        api.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, p_Ajustes.lngSegundosVentanaLenta));
    }
    // Curl refuses at once a file whose announced size is over the cap. The count in escribir
    // covers the sizes that are not announced.
    if (p_Ajustes.lngBytesMaximos > 0)
        api.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(p_Ajustes.lngBytesMaximos));
    // Curl keeps this pointer after the call, so the buffer belongs to Estado and not to this
    // function.
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, e.error);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Estado::escribir);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &e);
    api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Estado::cabecera);
    api.easy_setopt(curl, CURLOPT_HEADERDATA, &e);

    // At least one second: a setting of 0 gives 1000 ms, not a transfer that stops at once. The
    // total limit below differs, as 0 there means no deadline.
    const qint64 limiteSinDatos = qint64(std::max(1L, p_Ajustes.lngSegundosSinDatos)) * 1000;
    const qint64 limiteTotal = qint64(p_Ajustes.lngSegundosTotal) * 1000;
    QElapsedTimer reloj;
    reloj.start();
    // The idle clock starts before connecting, so name lookup and connection count against the
    // idle limit until the first header or block arrives.
    e.ultimoDato.start();
    api.multi_add_handle(e.multi, curl);
    CURLcode codigo = CURLE_OK;
    bool terminada = false;
    bool cancelada = false;
    bool plazo = false;
    bool sinDatos = false;
    for (;;) {
        int activos = 0;
        api.multi_perform(e.multi, &activos);
        int pendientes = 0;
        // The result is copied out at once, because the message is no longer valid after the
        // handle is removed from the multi handle.
        while (CURLMsg *mensaje = api.multi_info_read(e.multi, &pendientes)) {
            if (mensaje->msg == CURLMSG_DONE && mensaje->easy_handle == curl) {
                codigo = mensaje->data.result;
                e.codigo = codigo;
                terminada = true;
            }
        }
        // Looked at before the limits, so a transfer that finished in this turn is not reported as
        // late or idle.
        if (terminada)
            break;
        if (limiteTotal > 0 && reloj.elapsed() > limiteTotal) {
            plazo = true;
            break;
        }
        if (e.ultimoDato.elapsed() > limiteSinDatos) {
            sinDatos = true;
            break;
        }
        // Asked on every turn, also while no data arrives, so the user can cancel a stalled
        // transfer.
        if (alProgreso && !alProgreso(e.bytes)) {
            cancelada = true;
            break;
        }
        // Sleeps until a socket has activity or the turn is over; without it the loop would spin.
        api.multi_poll(e.multi, nullptr, 0, kMilisegundosTurno, nullptr);
    }
    // Read while the easy handle still exists: cerrar, further down, may destroy it.
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resultado.lngEstadoHttp);
    long errnoSistema = 0;
    api.easy_getinfo(curl, CURLINFO_OS_ERRNO, &errnoSistema);
    api.multi_remove_handle(e.multi, curl);
    resultado.lngBytes = e.bytes;
    resultado.strRespuesta = https ? QString() : QString::fromUtf8(e.ultimaRespuesta);
    // The file is the caller's and may be gone before the next transfer.
    e.destino = nullptr;
    if (terminada && codigo == CURLE_OK) {
        // An empty body still means the server answered.
        e.responder();
        // A cancel confirmed at the last report still stops the transfer: the user said so.
        if (alProgreso && !alProgreso(e.bytes)) {
            resultado.fallo = FalloDescarga::Cancelada;
            return resultado;
        }
        // QFile buffers its writes, so a full disk may show up only here, after every write in
        // escribir has succeeded.
        if (p_Destino && !p_Destino->flush()) {
            resultado.fallo = FalloDescarga::Escritura;
            resultado.strDetalle = p_Destino->errorString();
        }
        return resultado;
    }
    // The error buffer holds the specific message when curl wrote one; otherwise the general text
    // of the code is used.
    resultado.strDetalle = terminada ? QString::fromUtf8(e.error[0] ? e.error : api.easy_strerror(codigo)) : QString();
    // Our own causes come before curl's code. A block refused for the cap also reaches us as
    // CURLE_WRITE_ERROR, which clasificar would call a write failure.
    if (cancelada)
        resultado.fallo = FalloDescarga::Cancelada;
    else if (plazo)
        resultado.fallo = FalloDescarga::Plazo;
    else if (sinDatos)
        resultado.fallo = FalloDescarga::SinDatos;
    else if (e.demasiado)
        resultado.fallo = FalloDescarga::Demasiado;
    else if (e.escrituraFallida)
        resultado.fallo = FalloDescarga::Escritura;
    else
        resultado.fallo = clasificar(codigo, errnoSistema, e.respondido, velocidadMinima);
    // Curl has no message for a stop of ours, so the detail names the limit, turned back from
    // milliseconds: 30000 gives "no data for 30 s".
    if (!terminada) {
        resultado.strDetalle = cancelada ? QStringLiteral("cancelled") : plazo ? QStringLiteral("deadline of %1 s passed").arg(limiteTotal / 1000)
                                                                               : QStringLiteral("no data for %1 s").arg(limiteSinDatos / 1000);
        cerrar();  // a transfer stopped half-way leaves its connection unusable
    }
    return resultado;
}

// Looks the failure up in a table of message pairs and lets p_Idioma choose the language. Ninguno
// has no row and gives an empty text, as would a new value added without one.
QString strTextoFallo(FalloDescarga p_Fallo, const Idioma &p_Idioma)
{
    struct Texto {
        FalloDescarga fallo;
        const char *cas;
        const char *eus;
    };
    static const Texto kTextos[] = {
        {FalloDescarga::NoPermitida, "La dirección no es de un servidor admitido", "Helbidea ez da onartutako zerbitzari batena"},
        {FalloDescarga::SinRed, "No hay conexión con el servidor: compruebe la conexión a la red",
         "Ez dago zerbitzariarekin konexiorik: egiaztatu sareko konexioa"},
        {FalloDescarga::NombreServidor, "No se encuentra el servidor: compruebe la dirección y la conexión a la red",
         "Ez da zerbitzaria aurkitzen: egiaztatu helbidea eta sareko konexioa"},
        {FalloDescarga::Rechazada, "El servidor rechazó la conexión", "Zerbitzariak konexioa baztertu du"},
        {FalloDescarga::Certificado, "El certificado del servidor no es de confianza",
         "Zerbitzariaren ziurtagiria ez da fidagarria"},
        {FalloDescarga::Conexion, "No se pudo establecer la conexión con el servidor",
         "Ezin izan da zerbitzariarekin konexioa ezarri"},
        {FalloDescarga::EstadoHttp, "El servidor respondió con un error", "Zerbitzariak errore batekin erantzun du"},
        {FalloDescarga::Cortada, "La transferencia se interrumpió antes de completarse",
         "Transferentzia osatu baino lehen eten da"},
        {FalloDescarga::SinDatos, "Tiempo de espera agotado: el servidor dejó de enviar datos",
         "Itxaronaldia agortu da: zerbitzariak datuak bidaltzeari utzi dio"},
        {FalloDescarga::Plazo, "La transferencia superó el tiempo máximo permitido",
         "Transferentziak baimendutako gehienezko denbora gainditu du"},
        {FalloDescarga::Lenta, "La transferencia es más lenta que la velocidad mínima admitida",
         "Transferentzia onartutako gutxieneko abiadura baino motelagoa da"},
        {FalloDescarga::Demasiado, "El archivo es mayor que el tamaño máximo admitido",
         "Fitxategia onartutako gehienezko tamaina baino handiagoa da"},
        {FalloDescarga::Escritura, "No se pudo escribir el archivo local", "Ezin izan da fitxategi lokala idatzi"},
        {FalloDescarga::Cancelada, "Transferencia cancelada por el usuario", "Erabiltzaileak transferentzia eten du"},
    };
    for (const Texto &texto : kTextos)
        if (texto.fallo == p_Fallo)
            return QString::fromUtf8(p_Idioma.texto(texto.cas, texto.eus));
    return {};
}

}  // namespace platform
