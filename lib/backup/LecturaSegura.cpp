// Read-only opening of outside databases.

#include "LecturaSegura.h"

#include "RunError.h"
#include "StorageEngine.h"

#include <QFile>
#include <sqlite3.h>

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
        return p_Arg2 == nullptr ? SQLITE_OK : SQLITE_DENY;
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

}  // namespace

std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(p_strRuta, false, true, error);
    if (!bd) {
        p_strError = error.description;
        return nullptr;
    }
    sqlite3_set_authorizer(bd->handle(), autorizarLectura, nullptr);
    return bd;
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
    std::unique_ptr<platform::Database> bd = abrirSoloLectura(p_strRuta, p_strError);
    if (!bd)
        return false;
    try {
        platform::RowReader filas = bd->read(QStringLiteral("PRAGMA integrity_check"));
        QString resultado;
        while (filas.next())
            resultado += filas.text(0);
        if (resultado.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
            p_strError = resultado;
            return false;
        }
        return true;
    } catch (const std::exception &fallo) {
        p_strError = RunError::describe(fallo);
        return false;
    }
}

}  // namespace backup
