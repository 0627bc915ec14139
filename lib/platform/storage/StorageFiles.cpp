/*
 * Works on whole database files over connections opened and closed within each call, so no state
 * passes from one call to the next. The integrity check opens the file as an immutable URI,
 * prepares the connection and runs the check under a time limit. The copy drives SQLite's online
 * backup between two connections. Both read SQLite's message before closing the connection that
 * holds it.
 */
#include "StorageFiles.h"

#include "StorageFunctions.h"
#include "StorageInternal.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace platform {

namespace {

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;

QString messageOf(sqlite3 *connection)
{
    // A null handle means SQLite could not even allocate the connection, so there is none to ask
    // for a message.
    return connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QStringLiteral("out of memory");
}

// The rows of a check, empty when it answered "ok".
QString checkRows(sqlite3 *connection, const char *check)
{
    // An empty string means a clean answer, so failures of the statement itself must also come
    // back as text.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(connection, check, -1, &statement, nullptr) != SQLITE_OK)
        return messageOf(connection);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finalize(statement, sqlite3_finalize);
    QStringList rows;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    // An interrupted check ends here, and the rows gathered so far give way to the engine's
    // message.
    if (step != SQLITE_DONE)
        return messageOf(connection);
    return rows == QStringList{QStringLiteral("ok")} ? QString() : rows.join(u'\n');
}

}  // namespace

bool checkIntegrity(const QString &path, qint64 milliseconds, QString &error)
{
    // Full encoding keeps a "?" or "#" in the file name from being read as the start of the URI's
    // parameters.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro&immutable=1");
    sqlite3 *opened = nullptr;
    const int result = sqlite3_open_v2(uri.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // tested.
    const Connection connection(opened, sqlite3_close_v2);
    if (result != SQLITE_OK || !registerStorageFunctions(opened)) {
        error = messageOf(opened);
        return false;
    }
    allowReadingOnly(opened);
    limitTime(opened, milliseconds);
    error = checkRows(opened, "PRAGMA integrity_check");
    return error.isEmpty();
}

bool copyDatabase(const QString &source, const QString &target, QString &error)
{
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup *copy = sqlite3_backup_init(to, "main", from, "main");
        ok = copy != nullptr;
        if (copy) {
            int rc;
            // SQLITE_OK means pages remain: each step copies up to 256, and the pause lets other
            // connections in.
            while ((rc = sqlite3_backup_step(copy, 256)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(10);
            ok = rc == SQLITE_DONE;
            sqlite3_backup_finish(copy);
        }
    }
    // With `to` still null the source failed to open; otherwise the backup leaves its error on the
    // target connection.
    if (!ok)
        error = QString::fromUtf8(sqlite3_errmsg(to ? to : from));
    sqlite3_close(from);
    sqlite3_close(to);
    return ok;
}

}  // namespace platform
