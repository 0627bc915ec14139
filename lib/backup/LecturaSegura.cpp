// Read-only opening of outside databases.

#include "LecturaSegura.h"

#include "RunError.h"
#include "StorageEngine.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace backup {

namespace {

// Reading only. Pragmas are let through only in their reading form (no value given): the
// connection is read-only, so none of them can change the file.
int autorizarLectura(void *, int p_intAccion, const char *p_Arg1, const char *p_Arg2, const char *, const char *)
{
    switch (p_intAccion) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        // The integrity check's argument names the table it is limited to: it still only reads.
        return p_Arg2 == nullptr || QByteArray(p_Arg1 ? p_Arg1 : "").toLower() == "integrity_check" ? SQLITE_OK
                                                                                                  : SQLITE_DENY;
    case SQLITE_FUNCTION: {
        const QByteArray nombre = QByteArray(p_Arg2 ? p_Arg2 : "").toLower();
        return nombre == "load_extension" || nombre == "readfile" || nombre == "writefile" ||
                       nombre == "fts3_tokenizer" || nombre == "edit"
                   ? SQLITE_DENY
                   : SQLITE_OK;
    }
    default:
        (void)p_Arg1;
        return SQLITE_DENY;
    }
}

QByteArray inicio(const QString &p_strRuta, qint64 p_lngBytes)
{
    QFile fichero(p_strRuta);
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    return fichero.read(p_lngBytes);
}

// Opens read-only; `p_strAntes` runs before the authorizer closes the connection to anything
// but reading.
std::unique_ptr<platform::Database> abrir(const QString &p_strRuta, const char *p_strAntes, QString &p_strError)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(p_strRuta, false, true, error);
    if (!bd) {
        p_strError = error.description;
        return nullptr;
    }
    if (p_strAntes)
        sqlite3_exec(bd->handle(), p_strAntes, nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(bd->handle(), autorizarLectura, nullptr);
    return bd;
}

// The text of a check's rows: "ok" when it found nothing.
QString resultado(platform::Database &p_BD, const QString &p_strComprobacion)
{
    platform::RowReader filas = p_BD.read(p_strComprobacion);
    QString texto;
    while (filas.next())
        texto += filas.text(0);
    return texto;
}

}  // namespace

std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError)
{
    return abrir(p_strRuta, nullptr, p_strError);
}

bool booEsFicheroJet(const QString &p_strRuta)
{
    const QByteArray cabecera = inicio(p_strRuta, 20);
    return cabecera.size() == 20 && (cabecera.mid(4, 15) == "Standard Jet DB" || cabecera.mid(4, 15) == "Standard ACE DB");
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
    // The engine's whole check is the check of the whole file's structure (quick_check) plus,
    // table by table, that of every index against its table's rows (integrity_check limited to
    // that table). Those parts run side by side, each on a connection of its own; the file is
    // a private copy, so it is read through memory mapping.
    const char *antes = "PRAGMA mmap_size = 1073741824";
    std::unique_ptr<platform::Database> bd = abrir(p_strRuta, antes, p_strError);
    if (!bd)
        return false;
    QStringList comprobaciones{QStringLiteral("PRAGMA quick_check")};
    try {
        platform::RowReader tablas = bd->read(QStringLiteral(
            "SELECT DISTINCT tbl_name FROM sqlite_schema WHERE type = 'index' ORDER BY tbl_name"));
        while (tablas.next())
            comprobaciones << QStringLiteral("PRAGMA integrity_check('%1')")
                                  .arg(tablas.text(0).replace(u'\'', QStringLiteral("''")));
    } catch (const std::exception &fallo) {
        p_strError = RunError::describe(fallo);
        return false;
    }

    std::vector<std::unique_ptr<platform::Database>> conexiones;
    conexiones.push_back(std::move(bd));
    const size_t hilos =
        std::min<size_t>(size_t(comprobaciones.size()), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
    while (conexiones.size() < hilos) {
        conexiones.push_back(abrir(p_strRuta, antes, p_strError));
        if (!conexiones.back())
            return false;
    }
    std::vector<QString> hallazgos(size_t(comprobaciones.size()));
    std::atomic<qsizetype> siguiente{0};
    auto trabajar = [&](platform::Database &p_BD) {
        for (qsizetype i = siguiente++; i < comprobaciones.size(); i = siguiente++) {
            try {
                hallazgos[size_t(i)] = resultado(p_BD, comprobaciones[i]);
            } catch (const std::exception &fallo) {
                hallazgos[size_t(i)] = RunError::describe(fallo);
            }
        }
    };
    {
        std::vector<std::jthread> otros;
        for (size_t h = 1; h < conexiones.size(); ++h)
            otros.emplace_back([&, h] { trabajar(*conexiones[h]); });
        trabajar(*conexiones.front());
    }
    for (const QString &hallazgo : hallazgos) {
        if (hallazgo.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
            p_strError = hallazgo;
            return false;
        }
    }
    return true;
}

}  // namespace backup
