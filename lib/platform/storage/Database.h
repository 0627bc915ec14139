#pragma once
// The connection to one database file (StorageEngine.h gives the conventions it keeps).

#include "Bindings.h"
#include "EngineError.h"
#include "EngineException.h"
#include "FieldInfo.h"
#include "QueryDef.h"
#include "RowReader.h"
#include "Recordset.h"
#include "Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Database {
public:
    // Opens an existing database file. Shared opens admit other shared opens; an exclusive
    // open fails with kEngineDatabaseInUse while any other connection (this process or
    // another) has the file open, and refuses every other open while it lasts. A missing
    // file gives kEngineFileNotFound, a file that is not a database kEngineUnrecognizedFormat,
    // an unreadable one kEngineCannotOpenFile. Returns nullptr on failure, with error set;
    // on success error is cleared.
    static std::unique_ptr<Database> open(const QString &path, bool exclusive, bool readOnly,
                                          EngineError &error);
    // Creates a new, empty database file (failing when the path exists) and opens it
    // exclusively for writing.
    static std::unique_ptr<Database> create(const QString &path, EngineError &error);

    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();  // closes the connection and releases the open lock

    QString path() const { return m_path; }
    bool isExclusive() const { return m_exclusive; }
    bool isReadOnly() const { return m_readOnly; }

    // How long a statement waits for another user's lock before failing with kEngineRecordLocked.
    void setBusyTimeout(int milliseconds);

    // Guards for a database that came from outside (StorageGuards.cpp). allowReadingOnly: the
    // connection's statements may read and nothing else: no write, no schema change, no
    // ATTACH, no pragma given a value, none of the functions that reach files or the engine's
    // internals. allowReadingOnlyOf: they may do anything but change the attached database
    // `schema` (its columns may be read through table_info) or attach another. A refused
    // statement fails as a whole. Either lasts until clearGuards().
    void allowReadingOnly();
    void allowReadingOnlyOf(const QString &schema);
    // Every statement still running `milliseconds` from now is interrupted, until clearGuards().
    void limitTime(qint64 milliseconds);
    void clearGuards();
    // True when the engine holds the database `schema` ("main": the file itself) for reading
    // only: opened so, or a file that it could not open for writing.
    bool holdsReadOnly(const QString &schema = QStringLiteral("main")) const;

    // Executes one statement; a failure undoes everything the statement did and throws.
    // Returns the number of rows changed (0 for statements that change none).
    int execute(const QString &sql, const Bindings &params = {});
    // True when the text ends a whole statement: its last one is closed by a ";" outside
    // quotes, comments and a trigger's body (the script readers split scripts so).
    static bool isCompleteStatement(const QString &sql);
    // Executes a series of statements separated by ";" (schema scripts). No parameters.
    // Statements before a failing one stay applied unless the caller holds a transaction.
    void executeScript(const QString &sql);
    Recordset openRecordset(const QString &sql, const Bindings &params = {}) const;
    RowReader read(const QString &sql, const Bindings &params = {}) const;
    // First column of the first row, Null when there is no row.
    Variant scalar(const QString &sql, const Bindings &params = {}) const;
    long long lastInsertRowId() const;

    // Tables, stored queries and their fields; names compared without regard to case.
    QStringList tableNames() const;   // user tables in name order, without the engine's own
    QStringList queryNames() const;   // views and parameterised queries, in name order
    bool hasTable(const QString &name) const;
    bool hasQuery(const QString &name) const;
    // Fields of a table, view or stored query; throws kEngineTableNotFound for an unknown name.
    std::vector<FieldInfo> fields(const QString &tableOrQuery) const;
    bool hasField(const QString &tableOrQuery, const QString &field) const;
    // The name as stored, for a name given in any case; "" when absent.
    QString tableName(const QString &name) const;
    // The collation a column of a table of the file was declared with ("JET"), "BINARY" when
    // none; throws kEngineItemNotFound when the table has no such column.
    QString collationOf(const QString &table, const QString &column) const;

    // Stored queries. A query without parameters becomes a view; with parameters, a row
    // of MSysQueryDefs, whose SQL refers to them as ":name". The SQL is checked by
    // preparing it. Throws on a name already in use or bad SQL.
    void createQuery(const QString &name, const QString &sql, const QStringList &parameterNames = {});
    void deleteQuery(const QString &name);
    // Throws kEngineItemNotFound when there is no such query.
    QueryDef queryDef(const QString &name) const;

    sqlite3 *handle() const { return m_connection.get(); }

    // True while a transaction guard is open on this connection but SQLite has ended its
    // transaction by itself (a full disk, an I/O error): every statement is then refused with
    // kEngineTransactionEnded until the guards end, so that nothing of it runs outside it.
    bool transactionEnded() const;

private:
    struct ConnectionCloser {
        void operator()(sqlite3 *connection) const;
    };
    class OpenLock;

    Database(QString path, bool exclusive, bool readOnly);
    void configureConnection();
    [[noreturn]] void fail(int resultCode, const QString &sql) const;
    struct CachedStatement;
    class StatementCache;
    // A prepared statement: its own (finalized when this ends), or one lent by the
    // connection's cache (given back reset and without bindings).
    class Statement {
    public:
        Statement() = default;
        explicit Statement(sqlite3_stmt *statement) : m_statement(statement) {}
        Statement(Statement &&other) noexcept;
        Statement &operator=(Statement &&other) noexcept;
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;
        ~Statement() { reset(); }
        sqlite3_stmt *get() const { return m_statement; }
        explicit operator bool() const { return m_statement != nullptr; }
        void reset();
        // What the cache worked out about the statement's text; nullptr when not cached.
        const CachedStatement *cached() const { return m_entry.get(); }

    private:
        friend class Database;
        sqlite3_stmt *m_statement = nullptr;
        std::shared_ptr<CachedStatement> m_entry;
    };
    // A statement of `sql` with `params` bound. Without `rest` the text must hold exactly
    // one statement, and it is taken from the connection's cache when it was prepared before
    // and is not in use; with `rest` (scripts) it is prepared anew and the text after it is
    // answered there.
    Statement prepare(const QString &sql, const Bindings &params, QString *rest = nullptr) const;
    // Forgets the cached statements (the schema or the attached files may change).
    void dropCachedStatements() const;
    // Before a statement that neither reads nor writes rows (schema, transaction, pragma):
    // what is kept about the schema may not hold after it.
    void beforeOtherStatement(const QString &sql);
    bool hasQueryTable() const;
    // The engine error of a failed step, from the connection's state.
    EngineError stepError(int resultCode, const QString &sql) const;
    // Steps a statement to its end. One that changes rows runs under a savepoint of its own,
    // with every value it writes checked against its column; a failure or a misfit value
    // undoes the statement alone and throws. `firstInGuard` (savepointUntouched() before the
    // statement began): the innermost guard's savepoint then serves as its own. Answers the
    // rows changed.
    int run(sqlite3_stmt *statement, const QString &sql, bool changesRows, bool firstInGuard = false);
    // True while the innermost guard is a savepoint and no statement has begun on the
    // connection since it opened: rolling back to it undoes exactly the next statement.
    bool savepointUntouched() const;
    struct WriteChecks;

    friend class Recordset;
    friend class RowReader;
    friend class QueryDef;
    friend class Transaction;

    QString m_path;
    bool m_exclusive = false;
    bool m_readOnly = false;
    std::unique_ptr<OpenLock> m_lock;
    int m_guards = 0;  // Transaction guards open on the connection
    QByteArray m_readOnlySchema;  // of allowReadingOnlyOf, while it lasts
    // Statements begun through the connection (prepared to run, or transaction control), and
    // their number when the guard at m_untouchedDepth had just opened its savepoint.
    mutable quint64 m_statementsBegun = 0;
    quint64 m_statementsAtSavepoint = 0;
    int m_untouchedDepth = 0;  // 0: the innermost guard opened no savepoint of its own
    std::unique_ptr<sqlite3, ConnectionCloser> m_connection;
    std::unique_ptr<WriteChecks> m_checks;  // after the connection: its statements go first
    mutable std::unique_ptr<StatementCache> m_statements;  // likewise
};

}  // namespace platform
