#include "RunLog.h"

#include "Folders.h"
#include "KVG_FIC.h"
#include "PrintEngineVersion.h"
#include "clsB64.h"

#include <QFile>

namespace B_FUN_IMAGEN {

void AgregarLineaLog(const QString &p_strMensaje, const QString &p_strTipo, const QString &p_strContexto,
                     std::optional<Collection> &p_colLog)
{
    if (!booLogActivo)
        return;
    if (!p_colLog)
        p_colLog = Collection();
    p_colLog->tryAdd(QStringLiteral("[") + p_strTipo.trimmed().toUpper() + QStringLiteral("]:[") + p_strContexto +
                     QStringLiteral("]:") + p_strMensaje);
}

void AgregarErrorLog(const QString &p_strMensaje, const QString &p_strContexto, std::optional<Collection> &p_colLog,
                     bool p_booErrorEjecucion)
{
    AgregarLineaLog(p_booErrorEjecucion ? QStringLiteral("[EJEC]:") + p_strMensaje : p_strMensaje, QStringLiteral("ERR"),
                    p_strContexto, p_colLog);
}

void AgregarInformacionLog(const QString &p_strMensaje, const QString &p_strContexto,
                           std::optional<Collection> &p_colLog)
{
    AgregarLineaLog(p_strMensaje, QStringLiteral("INF"), p_strContexto, p_colLog);
}

void AgregarErroresLog(const QString &p_strContexto, const Collection &p_colMensajes,
                       std::optional<Collection> &p_colLog)
{
    for (const auto &entry : p_colMensajes)
        AgregarErrorLog(entry.value.toString(), p_strContexto, p_colLog, false);
}

QString strRutaLog(const QString &p_strNombre)
{
    return platform::writableProgramFile(p_strNombre + QStringLiteral(".LOG"));
}

void GuardarLog(const std::optional<Collection> &p_colLog, const QString &p_strNombre)
{
    const QString rutaLog = strRutaLog(p_strNombre);
    const QString temporal = platform::createTempFile(QStringLiteral("KVO"));
    if (!temporal.isEmpty()) {
        QFile fichero(temporal);
        if (fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (p_colLog) {
                for (const auto &entry : *p_colLog)
                    fichero.write(entry.value.toString().toUtf8() + "\r\n");  // UTF-8: the log never leaves this machine
            }
            fichero.close();
        }
        if (!rutaLog.isEmpty()) {
            clsB64 coder;
            coder.booInicializarModoKorvane();
            coder.booCodificarFichero(temporal, rutaLog, true);
        }
    }
    KVG_FIC::booBorrarFichero(temporal);
}

bool booVersionDesarrollo()
{
    return kVersionLibreriaRevision >= 1;
}

}  // namespace B_FUN_IMAGEN
