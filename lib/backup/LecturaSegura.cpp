// Read-only opening of outside databases, their integrity check and their design.

#include "LecturaSegura.h"

#include "StorageEngine.h"
#include "StorageFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sqlite3.h>

namespace backup {

namespace {

// What a connection to an outside database may take: 10 s, and 1 s more per 4 MB of the file.
constexpr qint64 kLimiteBaseMs = 10000;

// Reading only. Pragmas are let through only in their reading form (no value given): the
// connection is read-only, so none of them can change the file.
int autorizarLectura(void *, int p_intAccion, const char *, const char *p_Arg2, const char *, const char *)
{
    switch (p_intAccion) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        return p_Arg2 == nullptr ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION: {
        const QByteArray nombre = QByteArray(p_Arg2 ? p_Arg2 : "").toLower();
        return nombre == "load_extension" || nombre == "readfile" || nombre == "writefile" ||
                       nombre == "fts3_tokenizer" || nombre == "edit"
                   ? SQLITE_DENY
                   : SQLITE_OK;
    }
    default:
        return SQLITE_DENY;
    }
}

qint64 ahoraMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The limit travels in the handler's own argument: nothing to free when the connection goes.
int pasadoElLimite(void *p_Limite)
{
    return ahoraMs() > qint64(reinterpret_cast<intptr_t>(p_Limite)) ? 1 : 0;
}

QByteArray inicio(const QString &p_strRuta, qint64 p_lngBytes)
{
    QFile fichero(p_strRuta);
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    return fichero.read(p_lngBytes);
}

QString errorDe(sqlite3 *p_BD)
{
    return QString::fromUtf8(sqlite3_errmsg(p_BD));
}

// The rows of a check, empty when it answered "ok".
QString comprobacion(sqlite3 *p_BD, const char *p_strComprobacion)
{
    sqlite3_stmt *sentencia = nullptr;
    if (sqlite3_prepare_v2(p_BD, p_strComprobacion, -1, &sentencia, nullptr) != SQLITE_OK)
        return errorDe(p_BD);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> liberar(sentencia, sqlite3_finalize);
    QStringList filas;
    int paso;
    while ((paso = sqlite3_step(sentencia)) == SQLITE_ROW)
        filas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(sentencia, 0)));
    if (paso != SQLITE_DONE)
        return errorDe(p_BD);
    return filas == QStringList{QStringLiteral("ok")} ? QString() : filas.join(u'\n');
}

// The objects the engine makes itself, as it makes them.
bool booNombreDelMotor(const QString &p_strTipo, const QString &p_strNombre, const QString &p_strTabla,
                       const Variant &p_Sql, bool &p_booComparar)
{
    const QString nombre = p_strNombre.toLower();
    p_booComparar = true;
    if (p_strTipo == u"index" && p_Sql.isNull() && nombre.startsWith(QLatin1String("sqlite_autoindex_")))
        return true;
    if (p_strTipo != u"table" || p_strTabla.compare(p_strNombre, Qt::CaseInsensitive) != 0)
        return false;
    const QString sql = p_Sql.toString();
    if (nombre == u"sqlite_sequence")
        return sql == u"CREATE TABLE sqlite_sequence(name,seq)";
    // The query planner's statistics: data about the rows, not design.
    p_booComparar = false;
    return (nombre == u"sqlite_stat1" && sql == u"CREATE TABLE sqlite_stat1(tbl,idx,stat)") ||
           (nombre == u"sqlite_stat4" && sql == u"CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)");
}

}  // namespace

void limitarTiempo(sqlite3 *p_BD, qint64 p_intMilisegundos)
{
    sqlite3_progress_handler(p_BD, 10000, pasadoElLimite,
                             reinterpret_cast<void *>(intptr_t(ahoraMs() + p_intMilisegundos)));
}

std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(p_strRuta, false, true, error);
    if (!bd) {
        p_strError = error.description;
        return nullptr;
    }
    sqlite3_set_authorizer(bd->handle(), autorizarLectura, nullptr);
    limitarTiempo(bd->handle(), kLimiteBaseMs + (std::max<qint64>(QFileInfo(p_strRuta).size(), 0) >> 22) * 1000);
    return bd;
}

bool booEsFicheroJet(const QString &p_strRuta)
{
    const QByteArray inicioFichero = inicio(p_strRuta, 20);
    return inicioFichero.size() >= 20 &&
           (inicioFichero.mid(4, 15) == "Standard Jet DB" || inicioFichero.mid(4, 15) == "Standard ACE DB");
}

bool booEsBaseDatosPropia(const QString &p_strRuta)
{
    return inicio(p_strRuta, 16) == QByteArray("SQLite format 3", 16);
}

bool booBaseDatosIntegra(const QString &p_strRuta, QString &p_strError)
{
    if (!booEsBaseDatosPropia(p_strRuta)) {
        p_strError = QStringLiteral("not a database");
        return false;
    }
    // Opened as a file that cannot change: read-only, no locks, no journal or log read or made
    // beside it (a file left in WAL mode reads as it is without its log). Read page by page, so
    // a database of any size takes the engine's page cache, not its size in memory.
    const QString uri = QUrl::fromLocalFile(QFileInfo(p_strRuta).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro&immutable=1");
    sqlite3 *bd = nullptr;
    const int resultado = sqlite3_open_v2(uri.toUtf8().constData(), &bd, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> cerrar(bd, sqlite3_close_v2);
    if (resultado != SQLITE_OK || !platform::registerStorageFunctions(bd)) {
        p_strError = bd ? errorDe(bd) : QStringLiteral("out of memory");
        return false;
    }
    sqlite3_set_authorizer(bd, autorizarLectura, nullptr);
    limitarTiempo(bd, kLimiteBaseMs + (std::max<qint64>(QFileInfo(p_strRuta).size(), 0) >> 22) * 1000);
    p_strError = comprobacion(bd, "PRAGMA integrity_check");
    return p_strError.isEmpty();
}

bool booLeerDiseno(platform::Database &p_BD, QStringList &p_colObjetos, QString &p_strError)
{
    p_colObjetos.clear();
    try {
        platform::RowReader filas = p_BD.read(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"));
        while (filas.next()) {
            const QString tipo = filas.text(0);
            const QString nombre = filas.text(1);
            // Taken literally: in a LIKE pattern "_" would stand for any character.
            if (nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) {
                bool comparar = true;
                if (!booNombreDelMotor(tipo, nombre, filas.text(2), filas.value(3), comparar)) {
                    p_strError = QStringLiteral("reserved name %1").arg(nombre);
                    return false;
                }
                if (!comparar)
                    continue;
            }
            p_colObjetos << tipo + u'|' + nombre.toUpper() + u'|' + filas.text(2).toUpper() + u'|' +
                                filas.text(3).simplified();
        }
        // Stored queries with parameters are rows of a table of the engine's own prefix.
        if (!p_BD.scalar(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'MSysQueryDefs'"))
                 .isNull()) {
            platform::RowReader consultas = p_BD.read(QStringLiteral("SELECT * FROM MSysQueryDefs"));
            while (consultas.next()) {
                QStringList valores;
                for (int i = 0; i < consultas.fieldCount(); ++i)
                    valores << consultas.text(i);
                p_colObjetos << QStringLiteral("query|") + valores.join(u'|');
            }
        }
    } catch (const std::exception &fallo) {
        p_strError = QString::fromUtf8(fallo.what());
        return false;
    }
    p_colObjetos.sort();
    return true;
}

bool booMismoDiseno(const QString &p_strBD, const QString &p_strPlantilla, QString &p_strError,
                    const QStringList &p_colOpcionales)
{
    QStringList propio;
    QStringList enviado;
    for (const auto &[ruta, objetos] : {std::pair{p_strBD, &propio}, std::pair{p_strPlantilla, &enviado}}) {
        std::unique_ptr<platform::Database> bd = abrirSoloLectura(ruta, p_strError);
        if (!bd || !booLeerDiseno(*bd, *objetos, p_strError))
            return false;
    }
    // A table that may be missing is left out of the template's design when the file lacks it.
    auto deTabla = [](const QString &p_strObjeto) { return p_strObjeto.section(u'|', 2, 2); };
    for (const QString &tabla : p_colOpcionales) {
        bool tiene = false;
        for (const QString &objeto : propio)
            tiene = tiene || deTabla(objeto) == tabla;
        if (!tiene)
            enviado.removeIf([&](const QString &p_strObjeto) { return deTabla(p_strObjeto) == tabla; });
    }
    if (propio != enviado) {
        p_strError = QStringLiteral("the design differs from the template's");
        return false;
    }
    return true;
}

}  // namespace backup
