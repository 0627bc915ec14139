#pragma once
// What only the tests need of the engine, on SQLite's own terms: files made as a damaged or
// crafted one would be, a pragma that the engine does not run, and the statements a connection
// starts. Linked by tests alone (target platform_storage_testing).

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

class Database;

namespace storagetesting {

// Runs `statements` on the database file through a connection of SQLite's own with the
// engine's functions and collation registered and its defences off, so that the stored schema
// may be written by hand. False with SQLite's message when the file does not open or a
// statement fails (those before it stay done).
bool runRaw(const QString &path, const QString &statements, QString &error);

// Runs one statement on the open connection as SQLite takes it: a pragma that sets a value and
// answers a row, which the engine's execute refuses. False with SQLite's message.
bool runOnConnection(const Database &database, const QString &statement, QString &error);

// The steps of SQLite's plan for a statement (the detail column of EXPLAIN QUERY PLAN), empty
// when it does not prepare; nothing runs.
QStringList queryPlan(const Database &database, const QString &sql);
// Whether a statement prepares on the connection, its parameters left unbound; nothing runs.
// `why` receives SQLite's message when not.
bool prepares(const Database &database, const QString &sql, QString &why);

// While it lasts, hands `seen` the text of every statement the connection starts.
class StatementTrace {
public:
    StatementTrace(const Database &database, std::function<void(const QString &)> seen);
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;
    ~StatementTrace();

private:
    const Database &m_database;
    std::function<void(const QString &)> m_seen;
};

}  // namespace storagetesting

}  // namespace platform
