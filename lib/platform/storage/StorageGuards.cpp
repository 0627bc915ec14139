// The guards of a connection to a database that came from outside: what its statements may do,
// and for how long.
#include "StorageInternal.h"

#include <chrono>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Reading only. Pragmas are let through only in their reading form (no value given): such a
// connection is read-only, so none of them can change the file.
int authorizeReading(void *, int action, const char *, const char *arg2, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        return arg2 == nullptr ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION: {
        const QByteArray name = QByteArray(arg2 ? arg2 : "").toLower();
        return name == "load_extension" || name == "readfile" || name == "writefile" || name == "fts3_tokenizer" ||
                       name == "edit"
                   ? SQLITE_DENY
                   : SQLITE_OK;
    }
    default:
        return SQLITE_DENY;
    }
}

// Nothing may change the attached database named by `schema`: no write, no schema change, no
// pragma that sets; and nothing more may be attached.
int authorizeReadingOf(void *schema, int action, const char *arg1, const char *arg2, const char *database,
                       const char *)
{
    if (action == SQLITE_ATTACH)
        return SQLITE_DENY;
    if (database == nullptr || std::strcmp(database, static_cast<const QByteArray *>(schema)->constData()) != 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        // The columns of a table are read by naming it.
        return arg2 == nullptr || (arg1 && std::strcmp(arg1, "table_info") == 0) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The limit travels in the handler's own argument: nothing to free when the connection goes.
int pastTheLimit(void *limit)
{
    return nowMs() > qint64(reinterpret_cast<intptr_t>(limit)) ? 1 : 0;
}

}  // namespace

void allowReadingOnly(sqlite3 *connection)
{
    sqlite3_set_authorizer(connection, authorizeReading, nullptr);
}

void limitTime(sqlite3 *connection, qint64 milliseconds)
{
    sqlite3_progress_handler(connection, 10000, pastTheLimit, reinterpret_cast<void *>(intptr_t(nowMs() + milliseconds)));
}

void Database::allowReadingOnly()
{
    platform::allowReadingOnly(m_connection.get());
}

void Database::allowReadingOnlyOf(const QString &schema)
{
    m_readOnlySchema = schema.toUtf8();
    sqlite3_set_authorizer(m_connection.get(), authorizeReadingOf, &m_readOnlySchema);
}

void Database::limitTime(qint64 milliseconds) { platform::limitTime(m_connection.get(), milliseconds); }

void Database::clearGuards()
{
    sqlite3_set_authorizer(m_connection.get(), nullptr, nullptr);
    sqlite3_progress_handler(m_connection.get(), 0, nullptr, nullptr);
    m_readOnlySchema.clear();
}

bool Database::holdsReadOnly(const QString &schema) const
{
    return sqlite3_db_readonly(m_connection.get(), schema.toUtf8().constData()) == 1;
}

}  // namespace platform
