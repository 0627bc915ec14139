#pragma once
// The storage engine: the database files (.MDB) are SQLite databases, and this layer gives
// them what the programs expect of the desktop database engine they were written for:
// shared, exclusive and read-only opens, execution that fails as a whole, snapshot record
// sets, stored queries with named parameters, table/query/field lookup without regard to
// case, and failures reported by the engine's error numbers (3022, 3356, ... see
// StorageErrors.h) with Castilian descriptions.
//
// Storage conventions (every schema, statement and caller follows them):
// - Dates are ISO text: "yyyy-mm-dd", or "yyyy-mm-dd hh:mm:ss" when there is a time.
//   A Date bound as a parameter is written so; a DATETIME column reads back as a Date.
// - Booleans are 1 and 0, so that TRUE and FALSE in SQL keep their meaning.
// - Amounts are CURRENCY columns; a Currency value is stored and read back exactly over its
//   whole range (StorageColumns.h says how) and a CURRENCY column reads back as a Currency
//   value, its text as the amount's exact decimal text.
// - Every value written (by any statement, trigger or cascade) is checked against its
//   column's declared type: a text longer than TEXT(n) fails with 3163, a number beyond the
//   range of LONG, INTEGER, BYTE, CURRENCY or SINGLE with 3349, a value of another kind (text
//   in a number column, a number with decimals in a whole-number column, a date that is not
//   a real "yyyy-mm-dd[ hh:mm:ss]") with 3464; the statement is then undone.
// - Declared types use the engine's type names: TEXT(n), LONGTEXT (a memo: "MEMO" alone
//   would give the column numeric affinity and turn "0123" into 123), LONG, INTEGER,
//   BYTE, CURRENCY, DOUBLE, SINGLE, DATETIME, YESNO. The database build tool refuses others.
// - Text columns are declared COLLATE JET: comparison and sorting without regard to case
//   or accents, Ñ between N and O ("Álava" = "ALAVA", "nube" < "ñandu" < "oca").
//   LIKE ignores case and accents the same way; its wildcards are SQLite's % and _.
// - Key columns are declared NOT NULL (SQLite alone would admit NULL in a primary key).
// - Relations are foreign keys, with ON DELETE/UPDATE CASCADE where the data model
//   cascades; foreign keys are enforced on every connection.
// - Tables whose names begin with "MSys" are the engine's own (stored queries live in
//   MSysQueryDefs) and never appear in tableNames().
// - Parameters in SQL are written ":name" (named) or "?" (positional); values are always
//   bound, never pasted into the text.
//
// Functions registered on every connection, besides SQLite's own (names without case):
//   UCASE(s), LCASE(s) (and UPPER/LOWER, all Unicode-aware), MID(s, start[, length])
//   (1-based), LEFT(s, n), RIGHT(s, n) (keywords in SQLite: write them [LEFT](s, n) and
//   [RIGHT](s, n)), LEN(s), NZ(v[, default]) (default "" when absent),
//   VAL(s) (the leading-number reading of core's Val), CSTR(v), CLNG(v), CINT(v), CDBL(v),
//   CCUR(v) (whole-number conversions round halves to even; out of range or not a number
//   is an error), FORMAT(v, pattern) for number patterns of 0, # and "." ("0000", "0.00")
//   and date patterns of dd, mm, yyyy, yy, hh, nn, ss ("dd/mm/yyyy", "yyyymmdd"),
//   NOW() and DATE() (local time, ISO text), YEAR(d), MONTH(d), DAY(d) (Null for Null),
//   and SQLite's own IIF, TRIM, LTRIM, RTRIM, LENGTH, SUBSTR. Every function gives Null
//   for a Null first argument unless stated (NZ, IIF).
//
// Errors: operations on an open database throw EngineException (a RunError carrying the
// engine's number and description); open() reports through an EngineError. Nothing is
// shown to the user here.
//
// Threads and lifetime: a Database and everything made from it belong to one thread.
// Record sets, readers and query definitions refer to their Database, which must outlive
// them. A Database is neither copied nor moved (they point at it); hold it by unique_ptr.

#include "Currency.h"
#include "DateValue.h"
#include "RunError.h"
#include "Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Engine error numbers that callers test. Descriptions are in StorageErrors.h.
enum EngineErrorNumber : int {
    kEngineOk = 0,
    kEngineOutOfMemory = 7,
    kEngineReservedError = 3000,        // anything not mapped: the description carries SQLite's text
    kEngineNoCurrentRecord = 3021,
    kEngineCannotUpdateReadOnly = 3027,  // write on a read-only database or a view
    kEngineDuplicateKey = 3022,
    kEngineFileNotFound = 3024,
    kEngineDiskFull = 3026,
    kEngineTableExists = 3010,
    kEngineTransactionEnded = 3034,     // SQLite ended a guarded transaction by itself (disk full, I/O error)
    kEngineDiskOrNetworkError = 3043,
    kEngineCorruptDatabase = 3049,
    kEngineCannotOpenFile = 3051,       // no permission to open the file
    kEngineNullInKey = 3058,
    kEngineOperationCancelled = 3059,
    kEngineTooFewParameters = 3061,     // unknown name in a statement, or a parameter without value
    kEngineCannotExecuteSelect = 3065,  // execute() given a statement that returns rows
    kEngineSyntaxError = 3075,
    kEngineTableNotFound = 3078,
    kEngineAmbiguousField = 3079,
    kEngineUndefinedFunction = 3085,
    kEngineUnknownFieldInInsert = 3127,
    kEngineInvalidStatement = 3129,     // empty or not a statement
    kEngineCharactersAfterEnd = 3142,   // more than one statement where one is expected
    kEngineFieldTooSmall = 3163,
    kEngineRecordDeleted = 3167,
    kEngineRelatedRecordsExist = 3200,  // deleting or changing a row that others refer to
    kEngineRelatedRecordRequired = 3201,  // a row referring to a parent that is not there
    kEngineDatabaseExists = 3204,       // create() on a path that exists
    kEngineRecordLocked = 3260,         // busy beyond the busy timeout
    kEngineTableLocked = 3262,
    kEngineInvalidOperation = 3219,     // openRecordset() given a statement that changes data
    kEngineItemNotFound = 3265,         // unknown field, query or parameter name
    kEngineFieldRequired = 3314,        // NOT NULL on a non-key column
    kEngineValidationRule = 3317,       // CHECK constraint
    kEngineUnrecognizedFormat = 3343,   // not a database file
    kEngineValueCountMismatch = 3346,
    kEngineNumericOverflow = 3349,
    kEngineDatabaseInUse = 3356,        // held by another user (exclusive open refused or refusing)
    kEngineIndexExists = 3375,
    kEngineTypeMismatch = 3464,
};

// Outcome of an operation that reports instead of throwing. number 0 = success.
struct EngineError {
    int number = kEngineOk;
    QString description;  // Castilian, for the user
    QString detail;       // SQLite's own message, for diagnosis; may be empty
    bool failed() const { return number != kEngineOk; }
    void clear() { *this = EngineError(); }
};

// Failure of an operation on an open database. number()/description() as EngineError.
class EngineException : public RunError {
public:
    explicit EngineException(const EngineError &error);
    const EngineError &error() const { return m_error; }

private:
    EngineError m_error;
};

// Values for the parameters of one statement: positional ("?", in order) or named
// (":name"; the name given with or without its colon, matched without case).
// Empty and Null bind NULL; Boolean 1/0; Integer, Long as integers; Currency exactly (see
// StorageColumns.h); Double as a real; Date as ISO text; String as text. An object value is a type mismatch (13).
class Bindings {
public:
    Bindings() = default;
    Bindings(std::initializer_list<Variant> positional);
    Bindings &add(const Variant &value);                       // next positional value
    Bindings &add(Variant &&value);
    void reserve(size_t positional) { m_positional.reserve(positional); }
    Bindings &bind(const QString &name, const Variant &value);  // named value
    bool isEmpty() const { return m_positional.empty() && m_named.empty(); }
    const std::vector<Variant> &positional() const { return m_positional; }
    const std::vector<std::pair<QString, Variant>> &named() const { return m_named; }

private:
    std::vector<Variant> m_positional;
    std::vector<std::pair<QString, Variant>> m_named;
};

// One column of a table, view or stored query.
struct FieldInfo {
    QString name;          // as declared
    QString declaredType;  // as declared, upper-cased ("TEXT(50)", "LONG"); "" for expressions
    int size = 0;          // n of TEXT(n), else 0
    bool required = false; // NOT NULL
    bool key = false;      // part of the primary key
};

class Database;

// A snapshot record set: every row of the statement read when it is opened (or re-queried).
// Positions run 0..recordCount()-1; eof() is true past the last row, bof() before the
// first; on an empty set both are true. Reading a value at eof()/bof() throws
// kEngineNoCurrentRecord.
class Recordset {
public:
    Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;
    ~Recordset();

    bool eof() const;
    bool bof() const;
    int recordCount() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    // 0-based position of the current row, -1 at bof/eof; setting it out of range throws.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    int fieldCount() const;
    QString fieldName(int index) const;   // 0-based, as the statement names the column
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;  // without case; -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // The current row's value: Null for NULL; by declared type CURRENCY -> Currency,
    // YESNO -> Boolean, DATETIME -> Date (text that is not a date stays String); else
    // INTEGER storage -> Long (Double when out of range), REAL -> Double, TEXT -> String,
    // BLOB -> String of its bytes as Latin-1. Throws kEngineItemNotFound for an unknown
    // name or index, kEngineNoCurrentRecord when there is no current row.
    Variant value(int index) const;
    Variant value(const QString &name) const;
    bool isNull(int index) const;
    // Canonical text of the stored value: NULL -> "", integers and whole reals "12",
    // other reals with "." and the shortest digits ("12.5", "0.1"), text as stored.
    QString text(int index) const;
    QString text(const QString &name) const;

    // Reads the statement again with the same parameters; the position returns to the first row.
    void requery();
    void close();  // releases the rows; eof() and bof() become true

    struct Data;  // the engine's own

private:
    friend class Database;
    friend class QueryDef;
    std::unique_ptr<Data> m_data;
    int requireColumn(const QString &name) const;
    void requireCurrentRow() const;
};

// A cheap forward-only reader for large reads: rows are stepped one at a time from the
// statement, nothing is kept. Holds a read lock on the database until it ends or is destroyed.
class RowReader {
public:
    RowReader(RowReader &&) noexcept;
    RowReader &operator=(RowReader &&) noexcept;
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;
    ~RowReader();

    // Steps to the next row; false when there is none (then the statement is released).
    bool next();
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString &name) const;
    Variant value(int index) const;  // as Recordset::value
    QString text(int index) const;   // as Recordset::text
    bool isNull(int index) const;

    struct Data;  // the engine's own

private:
    friend class Database;
    explicit RowReader(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
};

// A stored query looked up by name. Parameterless stored queries are views; the others are
// rows of MSysQueryDefs (name, SQL, parameter names). The Database must outlive it.
class QueryDef {
public:
    QString name() const { return m_name; }
    QString sql() const { return m_sql; }
    QStringList parameterNames() const { return m_parameterNames; }
    // Sets a parameter by name (without case, with or without ":"); throws
    // kEngineItemNotFound for a name the query does not have.
    void setParameter(const QString &name, const Variant &value);
    Variant parameter(const QString &name) const;  // Empty until set
    // The query's rows. A parameter left unset throws kEngineTooFewParameters.
    Recordset openRecordset() const;
    std::vector<FieldInfo> fields() const;

private:
    friend class Database;
    QueryDef(const Database *database, QString name, QString sql, QStringList parameterNames);
    const Database *m_database;
    QString m_name;
    QString m_sql;
    QStringList m_parameterNames;
    std::vector<Variant> m_values;
};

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

// Scope guard of a transaction: rolls back on destruction unless commit() ran. Nested
// guards on one database become savepoints of the outer transaction. The outermost one
// takes the write lock at once on a writable database, so that two users wait for each
// other (busy timeout) instead of failing half-way. When SQLite ends the transaction by
// itself (Database::transactionEnded), no statement runs until the guards end, a new guard
// cannot be opened, commit() throws kEngineTransactionEnded and so does rollback(): nothing
// of the transaction is kept.
class Transaction {
public:
    explicit Transaction(Database &database);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();
    void commit();  // throws on failure (the transaction is then rolled back)
    void rollback();  // throws kEngineTransactionEnded when SQLite had already undone it

private:
    void end();

    Database &m_database;
    int m_depth = 0;  // of its savepoint; 0 for the outermost, which began the transaction
    bool m_open = true;
};

}  // namespace platform
