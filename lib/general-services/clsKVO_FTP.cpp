// https downloads of the update wizard.

#include "clsKVO_FTP.h"

#include "Collection.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "RunError.h"
#include "RunLeftovers.h"
#include "Transferencia.h"
#include "clsGesMsgDll.h"
#include "clsMD5.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace {

// Hands the controller the state and the byte count as 32-bit values. Larger counts stop at the
// top of that range: 3,000,000,000 bytes are reported as 2,147,483,647 rather than wrapping to a
// negative number. Without a controller nothing is built.
void informar(ReceptorProgreso *p_objControlador, long p_lngEstado, qint64 p_lngBytes)
{
    if (!p_objControlador)
        return;
    Collection progreso;
    progreso.add(int32_t(p_lngEstado), QStringLiteral("ESTADO"));
    progreso.add(int32_t(std::min<qint64>(p_lngBytes, std::numeric_limits<int32_t>::max())), QStringLiteral("BYTES_LEIDOS"));
    p_objControlador->ControlProceso(progreso);
}

}  // namespace

// Without a message catalogue the built-in Spanish text is used with "$" in front, which tells it
// apart from a catalogue text.
QString clsKVO_FTP::strTexto(long p_lngCodigo, const QString &p_strDefecto) const
{
    return objGesMensajes ? objGesMensajes->strMensaje(p_lngCodigo, p_strDefecto) : QStringLiteral("$") + p_strDefecto;
}

Idioma clsKVO_FTP::idioma() const
{
    return objGesMensajes ? Idioma(objGesMensajes->strIdioma) : Idioma();
}

QString clsKVO_FTP::strFicheroPruebas()
{
    return KVG_FIC::strComponerRuta(KVG_FIC::strDirectorioWindows(), QStringLiteral("KVOFTP.INI"));
}

QString clsKVO_FTP::strDireccion(const QString &p_strFile_FTP) const
{
    const QString direccion = p_strFile_FTP.trimmed();
    if (!booPruebas)
        return direccion;
    // The entry in the INI file wins over the prefix in objAjustes, which only fills in when the
    // entry is empty.
    QString prueba = KVG_FINI::strLeerINI(strFicheroPruebas(), QStringLiteral("FTP_PA"), QStringLiteral("PRUEBAS"), QString());
    if (prueba.isEmpty())
        prueba = objAjustes.strPrefijoPruebas;
    const QString produccion = objAjustes.strPrefijoProduccion;
    // Every text starts with an empty prefix, so without this test the test prefix would be put
    // before any address. Addresses outside the production prefix are left alone.
    if (produccion.isEmpty() || !direccion.startsWith(produccion, Qt::CaseInsensitive))
        return direccion;
    // With production prefix "P/" and test prefix "T/", "p/x.zip" becomes "T/x.zip": the prefix
    // matches in any case and the rest is kept as written.
    return prueba + direccion.mid(produccion.size());
}

bool clsKVO_FTP::booDescargarFicheroFTP(const QString &p_strFile_FTP, const QString &p_strFile_Local,
                                        QString &p_strMensajeError, ReceptorProgreso *p_objControlador, long &p_lngEstado)
{
    // A cancel request left over from an earlier download must not stop this one.
    m_booCancelar = false;
    bool error = false;
    qint64 bytes = 0;
    // The caller's variable is set before the report goes out, and the progress reports further
    // down send that same state again with new byte counts. The states run 1 at the start, 2 and 3
    // before connecting, 4 when the server answers and 5 at the end.
    auto estado = [&](long p_lngNuevo) {
        p_lngEstado = p_lngNuevo;
        informar(p_objControlador, p_lngNuevo, bytes);
    };
    try {
        estado(1);
        // The old file has to go first, because the new one is opened with NewOnly, which fails
        // when the name is taken.
        if (KVG_FIC::booExisteFichero(p_strFile_Local) && !KVG_FIC::booBorrarFichero(p_strFile_Local)) {
            error = true;
            p_strMensajeError = strTexto(47, QStringLiteral("No se pudo eliminar el archivo local existente"));
        }
        if (!error) {
            estado(2);
            estado(3);
            const QString direccion = strDireccion(p_strFile_FTP);
            auto noConecta = [&] {
                return strTexto(49, QStringLiteral("No se pudo conectar con el archivo")) + QStringLiteral(".\r\n\r\n") +
                       direccion;
            };
            QFile local(p_strFile_Local.trimmed());
            // The address is checked before the file is opened, so a refused address leaves no
            // empty file behind.
            if (!platform::booEsHttps(direccion)) {
                error = true;
                p_strMensajeError = noConecta();
            } else if (!local.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                error = true;
                p_strMensajeError = strTexto(52, QStringLiteral("No se pudo crear el fichero local")) +
                                    QStringLiteral(".\r\n\r\n") + p_strFile_Local;
            } else {
                // A work file of the run is made anew here: a kill from now on leaves this one.
                platform::leftovers::rememberRemade(local.fileName());
                platform::Transferencia descarga;
                descarga.alResponder = [&] { estado(4); };
                bool cancelada = false;
                descarga.alProgreso = [&](qint64 p_lngBytes) {
                    bytes = p_lngBytes;
                    informar(p_objControlador, p_lngEstado, bytes);
                    // Returning false asks the transfer to stop. Once the user has agreed, later
                    // calls answer false at once instead of asking again.
                    if (cancelada)
                        return false;
                    if (!m_booCancelar)
                        return true;
                    cancelada = platform::messageBox().show(QString(), strTexto(50, QStringLiteral("¿Desea cancelar la descarga del archivo?")),
                                                    platform::MsgIcon::Question, platform::MsgButtons::YesNo) ==
                                platform::MsgAnswer::Yes;
                    // A "no" clears the request, so the download goes on and the question returns
                    // only after a new request.
                    m_booCancelar = cancelada;
                    return !cancelada;
                };
                platform::AjustesDescarga ajustes;
                ajustes.lngSegundosConexion = objAjustes.lngSegundosConexion;
                ajustes.lngSegundosSinDatos = objAjustes.lngSegundosSinDatos;
                // The limits on total time and size belong to this object, while the connection
                // and idle times come from the shared objAjustes.
                ajustes.lngSegundosTotal = lngSegundosTotal;
                ajustes.lngBytesMaximos = lngBytesMaximos;
                ajustes.strFicheroAutoridad = objAjustes.strFicheroAutoridad;
                const platform::ResultadoDescarga resultado = descarga.descargar(direccion, &local, ajustes);
                // The final count replaces the last progress value, so the closing report of state
                // 5 carries it.
                bytes = resultado.lngBytes;
                // Closed before the removal below, so no open handle is left on a file about to be
                // deleted.
                local.close();
                error = !resultado;
                // What went wrong in the user's words: the transfer layer's own are English.
                const QString explicacion = platform::strTextoFallo(resultado.fallo, idioma()) + u'.';
                // Each failure picks its own wording. Connection problems give the general
                // sentence, the address and then the explanation; a refused address goes without
                // the explanation. On success p_strMensajeError isn't touched, so callers should
                // go by the return value and not by an empty text.
                switch (resultado.fallo) {
                case platform::FalloDescarga::Ninguno:
                    break;
                case platform::FalloDescarga::NoPermitida:
                    p_strMensajeError = noConecta();
                    break;
                case platform::FalloDescarga::SinRed:
                case platform::FalloDescarga::NombreServidor:
                case platform::FalloDescarga::Rechazada:
                case platform::FalloDescarga::Certificado:
                case platform::FalloDescarga::Conexion:
                    p_strMensajeError = noConecta() + QStringLiteral("\r\n\r\n") + explicacion;
                    break;
                case platform::FalloDescarga::Cancelada:
                    p_strMensajeError = strTexto(51, QStringLiteral("Descarga cancelada por el usuario"));
                    break;
                case platform::FalloDescarga::Escritura:
                    p_strMensajeError = strTexto(52, QStringLiteral("No se pudo crear el fichero local")) +
                                        QStringLiteral(".\r\n\r\n") + p_strFile_Local;
                    break;
                case platform::FalloDescarga::EstadoHttp:
                    p_strMensajeError = strTexto(72, QStringLiteral("El servidor respondió con el estado HTTP %1"))
                                            .arg(resultado.lngEstadoHttp) +
                                        QStringLiteral(".\r\n\r\n") + direccion;
                    break;
                case platform::FalloDescarga::Cortada:
                    p_strMensajeError = strTexto(71, QStringLiteral("La descarga se interrumpió antes de completarse")) +
                                        QStringLiteral(".\r\n\r\n") + direccion;
                    break;
                case platform::FalloDescarga::SinDatos:
                    p_strMensajeError = strTexto(73, QStringLiteral("El servidor dejó de enviar datos")) +
                                        QStringLiteral(".\r\n\r\n") + direccion;
                    break;
                // Limits of time, speed or size have no numbered message of their own; the
                // explanation itself is the message.
                case platform::FalloDescarga::Plazo:
                case platform::FalloDescarga::Lenta:
                case platform::FalloDescarga::Demasiado:
                    p_strMensajeError = explicacion + QStringLiteral("\r\n\r\n") + direccion;
                    break;
                }
                // Part of a file is no file: nothing of a failed transfer stays but what the user stopped.
                if (error && resultado.fallo != platform::FalloDescarga::Cancelada)
                    QFile::remove(p_strFile_Local.trimmed());
            }
        }
    } catch (const std::exception &fallo) {
        error = true;
        p_strMensajeError = QStringLiteral("Error de Ejecución: ") + RunError::describe(fallo);
    }
    // Placed after the catch, so the controller gets state 5 after failures and exceptions too and
    // can't take it as a sign of success.
    estado(5);
    return !error;
}
