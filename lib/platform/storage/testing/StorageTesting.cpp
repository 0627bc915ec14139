/*
 * Test helpers that work through SQLite's C API, either on a connection opened and closed within
 * one call or on the handle of an open Database. Error text is read from a connection before it is
 * closed, and prepared statements are finalised on success and failure alike. A trace stays
 * registered on the handle as long as its object lives, so the object must end before the Database
 * does.
 */
#include "StorageTesting.h"

#include "StorageEngine.h"
#include "StorageFunctions.h"

#include <QFile>
#include <sqlite3.h>

namespace platform::storagetesting {

namespace {

bool ran(sqlite3 *connection, const QString &statements, QString &error)
{
    char *message = nullptr;
    const bool ok = sqlite3_exec(connection, statements.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    error = ok ? QString() : QString::fromUtf8(message ? message : sqlite3_errmsg(connection));
    sqlite3_free(message);
    return ok;
}

}  // namespace

bool runRaw(const QString &path, const QString &statements, QString &error)
{
    sqlite3 *connection = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              registerStorageFunctions(connection);
    // A failed open usually still hands back a connection, which holds the message and has to be
    // closed. It is null only when SQLite could not allocate it, and closing null does nothing.
    if (!ok)
        error = QString::fromUtf8(connection ? sqlite3_errmsg(connection) : "out of memory");
    else {
        sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        ok = ran(connection, statements, error);
    }
    sqlite3_close(connection);
    return ok;
}

bool runOnConnection(const Database &database, const QString &statement, QString &error)
{
    return ran(database.handle(), statement, error);
}

QStringList queryPlan(const Database &database, const QString &sql)
{
    QStringList steps;
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(database.handle(), text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return steps;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return steps;
}

bool prepares(const Database &database, const QString &sql, QString &why)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const bool prepared =
        sqlite3_prepare_v2(database.handle(), text.constData(), int(text.size()), &statement, nullptr) == SQLITE_OK;
    why = prepared ? QString() : QString::fromUtf8(sqlite3_errmsg(database.handle()));
    sqlite3_finalize(statement);
    return prepared;
}

StatementTrace::StatementTrace(const Database &database, std::function<void(const QString &)> seen)
    : m_database(database), m_seen(std::move(seen))
{
    // SQLite gets the address of this object as the callback's context, so the object must stay
    // where it is. A connection has one trace callback: a second StatementTrace on it replaces the
    // first, and the end of either one stops the tracing.
    sqlite3_trace_v2(
        m_database.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *trace, void *, void *text) {
            static_cast<StatementTrace *>(trace)->m_seen(QString::fromUtf8(static_cast<const char *>(text)));
            return 0;
        },
        this);
}

StatementTrace::~StatementTrace() { sqlite3_trace_v2(m_database.handle(), 0, nullptr, nullptr); }

}  // namespace platform::storagetesting
