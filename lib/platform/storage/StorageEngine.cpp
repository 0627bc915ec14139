// The pre-update hook, by which every value written is checked, is declared only on request;
// the system's SQLite library is built with it.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "StorageEngine.h"
#include "StorageColumns.h"

#include "Exige.h"
#include "StorageErrors.h"
#include "StorageFunctions.h"
#include "StorageInternal.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace platform {

namespace {

// Set before SQLite's first use in the process. Connections are never shared between threads
// (see the header), so SQLite need not lock each one for every call; and nothing reads
// SQLite's memory statistics, whose upkeep takes a global lock on every allocation.
const bool kSqliteConfigured = [] {
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    installStorageMemory();
    return true;
}();

constexpr int kDefaultBusyTimeoutMs = 5000;
// The byte that carries the open lock: far from SQLite's own lock bytes (which start at
// 1 GiB), so that the two never interfere. Advisory locks do not touch the data.
constexpr off_t kOpenLockOffset = off_t(1) << 40;
const QString kQueryTable = QStringLiteral("MSysQueryDefs");
// Marks the database files this engine creates ("QRV1").
constexpr int kApplicationId = 0x51525631;

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The statements of a guard's savepoint at a depth from 1. Guards nest as scopes do, so the
// depth names each savepoint uniquely among the open ones; an import opens one per record, so
// the texts of the usual depths are written once and their statements stay prepared.
struct SavepointTexts {
    QString open;
    QString release;
    QString rollbackTo;
};

SavepointTexts savepointTextsAt(int depth)
{
    const QString name = QStringLiteral("qorva_sp%1").arg(depth);
    return {QStringLiteral("SAVEPOINT ") + name, QStringLiteral("RELEASE ") + name, QStringLiteral("ROLLBACK TO ") + name};
}

SavepointTexts savepointTexts(int depth)
{
    static const std::array<SavepointTexts, 8> usual = [] {
        std::array<SavepointTexts, 8> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = savepointTextsAt(int(i) + 1);
        return made;
    }();
    return depth >= 1 && size_t(depth) <= usual.size() ? usual[size_t(depth) - 1] : savepointTextsAt(depth);
}

QString parameterKey(QString name)
{
    if (!name.isEmpty() && (name.at(0) == u':' || name.at(0) == u'@' || name.at(0) == u'$'))
        name.remove(0, 1);
    return name;
}

// Binds a text as UTF-8. With `kept`, the buffer of the parameter in a kept statement, the
// bytes stay there until the parameter is bound again and SQLite reads them in place instead
// of copying them at every bind (the import's budget binds a dozen texts per record).
int bindText(sqlite3_stmt *statement, int index, const QString &text, QByteArray *kept)
{
    // Plain ASCII, the usual case, is its own UTF-8: no conversion buffer of its own.
    const QChar *characters = text.constData();
    const qsizetype size = text.size();
    const bool ascii = std::all_of(characters, characters + size, [](QChar c) { return c.unicode() < 0x80; });
    if (kept) {
        if (ascii) {
            kept->resize(size);
            std::transform(characters, characters + size, kept->data(), [](QChar c) { return char(c.unicode()); });
        } else {
            *kept = text.toUtf8();
        }
        return sqlite3_bind_text(statement, index, kept->isNull() ? "" : kept->constData(), int(kept->size()),
                                 SQLITE_STATIC);
    }
    constexpr qsizetype kLocal = 256;
    if (ascii && size <= kLocal) {
        char local[kLocal];
        std::transform(characters, characters + size, local, [](QChar c) { return char(c.unicode()); });
        return sqlite3_bind_text(statement, index, local, int(size), SQLITE_TRANSIENT);
    }
    const QByteArray bytes = text.toUtf8();
    return sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// `kept`: as bindText.
int bindVariant(sqlite3_stmt *statement, int index, const Variant &value, QByteArray *kept)
{
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
        return sqlite3_bind_null(statement, index);
    case VarType::Boolean:
        return sqlite3_bind_int(statement, index, *value.peek<bool>() ? 1 : 0);
    case VarType::Integer:
        return sqlite3_bind_int(statement, index, *value.peek<int16_t>());
    case VarType::Long:
        return sqlite3_bind_int(statement, index, *value.peek<int32_t>());
    case VarType::Currency:
        return bindCurrency(statement, index, *value.peek<Currency>());
    case VarType::Double:
        return sqlite3_bind_double(statement, index, *value.peek<double>());
    case VarType::Date: {
        const QByteArray text = value.peek<DateValue>()->toIso().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case VarType::String:
        return bindText(statement, index, *value.peek<QString>(), kept);
    case VarType::Object:
        break;
    }
    throwEngineError(kEngineTypeMismatch, QStringLiteral("parámetro %1").arg(index));
}

// A stored or view query's SELECT text from its CREATE VIEW statement.
QString viewBody(const QString &createStatement)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*CREATE\s+(?:TEMP\w*\s+)?VIEW\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:"(?:[^"]|"")*"|\[[^\]]*\]|`[^`]*`|[^\s(]+)\s*(?:\([^)]*\)\s*)?AS\s+(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(createStatement);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

int declaredSize(const QString &declaredType)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
    const QRegularExpressionMatch match = pattern.match(declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace

// -------------------------------------------------------------------------------------------------
// Errors and bindings

void throwEngineError(int number, const QString &argument, const QString &detail)
{
    throw EngineException(engineError(number, argument, detail));
}

EngineException::EngineException(const EngineError &error) : RunError(error.number, error.description), m_error(error) {}

Bindings::Bindings(std::initializer_list<Variant> positional) : m_positional(positional) {}

Bindings &Bindings::add(const Variant &value)
{
    m_positional.push_back(value);
    return *this;
}

Bindings &Bindings::add(Variant &&value)
{
    m_positional.push_back(std::move(value));
    return *this;
}

Bindings &Bindings::bind(const QString &name, const Variant &value)
{
    m_named.emplace_back(parameterKey(name), value);
    return *this;
}

// -------------------------------------------------------------------------------------------------
// The open lock: one open file description per connection, with a read lock (shared) or a
// write lock (exclusive) on one byte, held for the connection's life. Open-file-description
// locks conflict between descriptions even inside one process, so a second connection of
// the same program is treated like another user.
//
// Closing any descriptor of a file drops the process's POSIX locks on it, which are the
// locks SQLite uses; so a descriptor is only closed once no connection of ours has the file
// open, and is parked until then. A new connection to the file takes a parked descriptor
// before it opens another, so that opening and closing beside a long-lived connection does
// not pile descriptors up.

class Database::OpenLock {
public:
    static std::unique_ptr<OpenLock> acquire(const QString &path, bool exclusive, bool readOnly, bool create,
                                             EngineError &error)
    {
        const QByteArray nativePath = QFile::encodeName(path);
        int flags = O_CLOEXEC;
        if (create)
            flags |= O_RDWR | O_CREAT | O_EXCL;
        else
            flags |= exclusive ? O_RDWR : O_RDONLY;
        int descriptor = -1;
        if (struct stat byPath = {}; !create && ::stat(nativePath.constData(), &byPath) == 0)
            descriptor = takeParkedDescriptor(byPath.st_dev, byPath.st_ino, exclusive);
        if (descriptor < 0)
            descriptor = ::open(nativePath.constData(), flags, 0666);
        bool canWriteLock = exclusive;
        if (descriptor < 0 && exclusive && readOnly && !create && (errno == EACCES || errno == EROFS)) {
            // An exclusive read-only open of a file we may not write: the lock can only be
            // checked, then held as a read lock (other shared opens are not kept out).
            descriptor = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
            canWriteLock = false;
        }
        if (descriptor < 0) {
            error = engineError(errno == ENOENT ? kEngineFileNotFound
                                : errno == EEXIST ? kEngineDatabaseExists
                                                  : kEngineCannotOpenFile,
                                path, QString::fromLocal8Bit(strerror(errno)));
            return nullptr;
        }
        struct flock lock = {};
        lock.l_whence = SEEK_SET;
        lock.l_start = kOpenLockOffset;
        lock.l_len = 1;
        bool refused = false;
        if (exclusive && !canWriteLock) {
            lock.l_type = F_WRLCK;
            if (fcntl(descriptor, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK)
                refused = true;
            lock = {};
            lock.l_whence = SEEK_SET;
            lock.l_start = kOpenLockOffset;
            lock.l_len = 1;
        }
        lock.l_type = canWriteLock ? F_WRLCK : F_RDLCK;
        struct stat status = {};
        fstat(descriptor, &status);
        if (refused || fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
            // Typically refused by a connection of our own (the exclusive-use test of an open
            // database): closing the descriptor now would drop that connection's locks.
            releaseDescriptor(descriptor, status.st_dev, status.st_ino);
            error = engineError(kEngineDatabaseInUse, path);
            return nullptr;
        }
        std::unique_ptr<OpenLock> result(new OpenLock(descriptor, status.st_dev, status.st_ino));
        std::lock_guard guard(registryMutex());
        ++registry()[{result->m_device, result->m_inode}].liveCount;
        return result;
    }

    ~OpenLock()
    {
        struct flock lock = {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kOpenLockOffset;
        lock.l_len = 1;
        fcntl(m_descriptor, F_OFD_SETLK, &lock);
        std::lock_guard guard(registryMutex());
        auto entry = registry().find({m_device, m_inode});
        QORVA_EXIGE(entry != registry().end(), "every open lock is in the registry of open files");
        entry->second.parked.push_back(m_descriptor);
        if (--entry->second.liveCount == 0) {
            for (int descriptor : entry->second.parked)
                ::close(descriptor);
            registry().erase(entry);
        }
    }

private:
    // A parked descriptor of the file, open for writing when `forWriting`; -1 when none.
    static int takeParkedDescriptor(dev_t device, ino_t inode, bool forWriting)
    {
        std::lock_guard guard(registryMutex());
        const auto entry = registry().find({device, inode});
        if (entry == registry().end())
            return -1;
        std::vector<int> &parked = entry->second.parked;
        for (auto it = parked.begin(); it != parked.end(); ++it) {
            const int mode = fcntl(*it, F_GETFL) & O_ACCMODE;
            if (!forWriting || mode == O_RDWR) {
                const int descriptor = *it;
                parked.erase(it);
                return descriptor;
            }
        }
        return -1;
    }

    // Closes a descriptor that holds no open lock, or parks it while a connection of ours
    // still has the file open.
    static void releaseDescriptor(int descriptor, dev_t device, ino_t inode)
    {
        std::lock_guard guard(registryMutex());
        const auto entry = registry().find({device, inode});
        if (entry != registry().end())
            entry->second.parked.push_back(descriptor);
        else
            ::close(descriptor);
    }

    struct InodeEntry {
        int liveCount = 0;
        std::vector<int> parked;
    };
    static std::mutex &registryMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<std::pair<dev_t, ino_t>, InodeEntry> &registry()
    {
        static std::map<std::pair<dev_t, ino_t>, InodeEntry> entries;
        return entries;
    }

    OpenLock(int descriptor, dev_t device, ino_t inode) : m_descriptor(descriptor), m_device(device), m_inode(inode) {}
    int m_descriptor;
    dev_t m_device;
    ino_t m_inode;
};

// -------------------------------------------------------------------------------------------------
// Database

void Database::ConnectionCloser::operator()(sqlite3 *connection) const { sqlite3_close_v2(connection); }

// -------------------------------------------------------------------------------------------------
// Prepared statements kept per SQL text: preparing costs as much as running a one-row INSERT.

namespace {

// Keys of a statement's parameters by index from 1 (at 0): a null string for a positional one.
QStringList parameterKeysOf(sqlite3_stmt *statement)
{
    QStringList keys;
    const int count = sqlite3_bind_parameter_count(statement);
    for (int index = 1; index <= count; ++index) {
        const char *name = sqlite3_bind_parameter_name(statement, index);
        keys << (name && name[0] != '?' ? parameterKey(QString::fromUtf8(name)) : QString());
    }
    return keys;
}

bool isTransactionControl(const QString &sql)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

bool keepsSchema(const QString &sql)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(SAVEPOINT|RELEASE)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

}  // namespace

struct Database::CachedStatement {
    CachedStatement(sqlite3_stmt *prepared, QString text)
        : statement(prepared), sql(std::move(text)), parameterKeys(parameterKeysOf(prepared)),
          kind(statementKindOf(sql)), readOnly(sqlite3_stmt_readonly(prepared) != 0),
          columnCount(sqlite3_column_count(prepared)), boundTexts(size_t(parameterKeys.size()))
    {
    }
    ~CachedStatement() { sqlite3_finalize(statement); }
    CachedStatement(const CachedStatement &) = delete;
    CachedStatement &operator=(const CachedStatement &) = delete;

    sqlite3_stmt *const statement;
    const QString sql;
    const QStringList parameterKeys;
    const StatementKind kind;
    const bool readOnly;
    const int columnCount;
    std::vector<QByteArray> boundTexts;  // by parameter index from 1 (at 0): see bindText
    bool inUse = false;   // lent out: never lent twice (a reader still stepping, a nested call)
    bool cached = true;   // false once dropped: then finalized when its user is done with it
};

class Database::StatementCache {
public:
    static constexpr int kCapacity = 128;

    ~StatementCache() { clear(); }

    // The kept statement of the text, lent out; empty when there is none or it is in use.
    Statement lend(const QString &sql)
    {
        const auto found = m_index.constFind(sql);
        if (found == m_index.cend() || (**found)->inUse)
            return Statement();
        m_order.splice(m_order.begin(), m_order, *found);
        return lent(m_order.front());
    }

    // Keeps a statement just prepared for the text, lent out; one of another kind, or of a
    // text already kept, stays the caller's own.
    Statement keep(const QString &sql, Statement statement)
    {
        const StatementKind kind = statementKindOf(sql);
        if (kind == StatementKind::Other || m_index.contains(sql))
            return statement;
        auto entry = std::make_shared<CachedStatement>(std::exchange(statement.m_statement, nullptr), sql);
        m_order.push_front(entry);
        m_index.insert(sql, m_order.begin());
        while (m_order.size() > size_t(kCapacity)) {
            m_order.back()->cached = false;
            m_index.remove(m_order.back()->sql);
            m_order.pop_back();
        }
        return lent(entry);
    }

    void clear()
    {
        for (const auto &entry : m_order)
            entry->cached = false;
        m_index.clear();
        m_order.clear();
    }

private:
    static Statement lent(const std::shared_ptr<CachedStatement> &entry)
    {
        entry->inUse = true;
        Statement statement;
        statement.m_statement = entry->statement;
        statement.m_entry = entry;
        return statement;
    }

    std::list<std::shared_ptr<CachedStatement>> m_order;  // most recently used first
    QHash<QString, std::list<std::shared_ptr<CachedStatement>>::iterator> m_index;
};

Database::Statement::Statement(Statement &&other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_entry(std::move(other.m_entry))
{
}

Database::Statement &Database::Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        reset();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

void Database::Statement::reset()
{
    if (m_entry) {
        if (m_entry->cached) {
            // The values stay bound: every user binds all of them again (prepare() checks),
            // and a text bound again reuses the buffer of the one before (boundTexts).
            sqlite3_reset(m_statement);
            m_entry->inUse = false;
        }
        m_entry.reset();
    } else if (m_statement) {
        sqlite3_finalize(m_statement);
    }
    m_statement = nullptr;
}

void Database::dropCachedStatements() const
{
    if (m_statements)
        m_statements->clear();
}

Database::Database(QString path, bool exclusive, bool readOnly)
    : m_path(std::move(path)), m_exclusive(exclusive), m_readOnly(readOnly)
{
}

Database::~Database() = default;

namespace {

// Failures that are about the file get its path as their name.
EngineError withPath(EngineError error, const QString &path)
{
    if (error.number == kEngineUnrecognizedFormat || error.number == kEngineCorruptDatabase
        || error.number == kEngineCannotOpenFile)
        return engineError(error.number, path, error.detail);
    return error;
}

}  // namespace

std::unique_ptr<Database> Database::open(const QString &path, bool exclusive, bool readOnly, EngineError &error)
{
    error.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        error = engineError(kEngineFileNotFound, path);
        return nullptr;
    }
    if (!info.isFile()) {
        error = engineError(kEngineCannotOpenFile, path);
        return nullptr;
    }
    std::unique_ptr<Database> database(new Database(path, exclusive, readOnly));
    database->m_lock = OpenLock::acquire(path, exclusive, readOnly, false, error);
    if (!database->m_lock)
        return nullptr;
    // An empty file would pass for an empty database; no database of ours is empty.
    if (QFileInfo(path).size() == 0) {
        error = engineError(kEngineUnrecognizedFormat, path);
        return nullptr;
    }
    sqlite3 *connection = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, flags, nullptr);
    database->m_connection.reset(connection);
    if (result != SQLITE_OK) {
        const QString message = connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QString();
        error = withPath(mapSqliteError(connection ? sqlite3_extended_errcode(connection) : result, message,
                                        StatementKind::Other),
                         path);
        return nullptr;
    }
    try {
        database->configureConnection();
        // SQLite reads the file lazily: a file that is not a database fails here.
        database->scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    } catch (const EngineException &failure) {
        error = withPath(failure.error(), path);
        return nullptr;
    }
    return database;
}

std::unique_ptr<Database> Database::create(const QString &path, EngineError &error)
{
    error.clear();
    if (QFileInfo::exists(path)) {
        error = engineError(kEngineDatabaseExists, path);
        return nullptr;
    }
    std::unique_ptr<Database> database(new Database(path, true, false));
    database->m_lock = OpenLock::acquire(path, true, false, true, error);
    if (!database->m_lock)
        return nullptr;
    sqlite3 *connection = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database->m_connection.reset(connection);
    try {
        if (result != SQLITE_OK)
            database->fail(result, QString());
        database->configureConnection();
        // SQLite writes nothing until the first change, and an empty file is not taken for
        // a database by open(): marking the file as ours writes its header at once.
        database->execute(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    } catch (const EngineException &failure) {
        error = withPath(failure.error(), path);
        database.reset();
        QFile::remove(path);
        return nullptr;
    }
    return database;
}

// -------------------------------------------------------------------------------------------------
// Checks of the values written: SQLite calls checkRow before it writes each row (the
// pre-update hook); a misfit is remembered and, once the statement has run, its savepoint is
// rolled back. The rules of the tables are read again whenever the schema changed.

struct Database::WriteChecks {
    Statement savepoint;
    Statement release;
    Statement rollbackTo;
    Statement schemaVersion;
    qint64 version = -1;        // of the schema the rules below were read from
    bool versionKnown = false;  // false when it must be read again
    // Transaction control of the guards, prepared once per connection: an import opens a
    // savepoint per record, and preparing one costs as much as storing the record.
    std::map<QString, Statement> controlStatements;
    QHash<QByteArray, std::vector<ColumnRule>> tables;  // by name as the schema has it
    QByteArray lastTable;                               // the table of the previous row
    const std::vector<ColumnRule> *lastRules = nullptr;
    bool active = false;
    std::optional<EngineError> misfit;

    // Reads the schema's version and, when it changed, the rules of every table.
    void refreshRules(Database &database, const QString &sql);
    // The statement kept in `slot` for a fixed text, prepared on first use.
    static sqlite3_stmt *preparedOnce(const Database &database, Statement &slot, const char *sql);
    // Runs a statement of the transaction guards (BEGIN, COMMIT, ROLLBACK, and SAVEPOINT,
    // RELEASE or ROLLBACK TO a savepoint named by its depth).
    static void control(Database &database, const QString &sql);

    static void checkRow(void *context, sqlite3 *connection, int operation, const char *database, const char *table,
                         sqlite3_int64, sqlite3_int64)
    {
        auto *checks = static_cast<WriteChecks *>(context);
        if (!checks->active || checks->misfit || operation == SQLITE_DELETE || std::strcmp(database, "main") != 0)
            return;
        if (checks->lastTable != table) {
            checks->lastTable = table;
            const auto found = checks->tables.constFind(checks->lastTable);
            checks->lastRules = found == checks->tables.cend() ? nullptr : &*found;
        }
        const std::vector<ColumnRule> *rules = checks->lastRules;
        if (!rules || int(rules->size()) != sqlite3_preupdate_count(connection))
            return;
        for (int column = 0; column < int(rules->size()); ++column) {
            const ColumnRule &rule = (*rules)[size_t(column)];
            if (rule.type == ColumnType::Unchecked)
                continue;
            sqlite3_value *value = nullptr;
            if (sqlite3_preupdate_new(connection, column, &value) != SQLITE_OK || !value)
                continue;
            if (const int number = misfitNumber(rule, value)) {
                const QString where = QString::fromUtf8(table) + u'.' + rule.name;
                const QString shown = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                                        sqlite3_value_bytes(value));
                checks->misfit = engineError(number, where, where + QStringLiteral(" = '") + shown.left(100) + u'\'');
                return;
            }
        }
    }
};

void Database::configureConnection()
{
    sqlite3 *connection = m_connection.get();
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, kDefaultBusyTimeoutMs);
    if (!registerStorageFunctions(connection))
        throwEngineError(kEngineOutOfMemory);
    m_checks = std::make_unique<WriteChecks>();
    m_statements = std::make_unique<StatementCache>();
    sqlite3_preupdate_hook(connection, &WriteChecks::checkRow, m_checks.get());
    if (sqlite3_exec(connection, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sqlite3_errcode(connection), QStringLiteral("PRAGMA foreign_keys = ON"));
    // Savepoints keep their undo pages in memory: a savepoint per imported record would
    // otherwise spill them to a temporary file and write it for every record.
    if (sqlite3_exec(connection, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sqlite3_errcode(connection), QStringLiteral("PRAGMA temp_store = MEMORY"));
}

void Database::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(m_connection.get(), milliseconds); }

EngineError Database::stepError(int resultCode, const QString &sql) const
{
    sqlite3 *connection = m_connection.get();
    const int code = connection ? sqlite3_extended_errcode(connection) : resultCode;
    const QString message = connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QString();
    return mapSqliteError(code ? code : resultCode, message, statementKindOf(sql), connection, sql);
}

void Database::fail(int resultCode, const QString &sql) const { throw EngineException(stepError(resultCode, sql)); }

namespace {

// Steps a statement of no rows and makes it ready again.
int stepOnce(sqlite3_stmt *statement)
{
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result;
}

}  // namespace

void Database::beforeOtherStatement(const QString &sql)
{
    // Opening or releasing a savepoint changes no schema (rolling back to one may).
    if (m_checks && !keepsSchema(sql))
        m_checks->versionKnown = false;
    if (!isTransactionControl(sql))
        dropCachedStatements();
}

sqlite3_stmt *Database::WriteChecks::preparedOnce(const Database &database, Statement &slot, const char *sql)
{
    if (!slot) {
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(database.handle(), sql, -1, &raw, nullptr) != SQLITE_OK)
            database.fail(sqlite3_errcode(database.handle()), QString::fromLatin1(sql));
        slot = Statement(raw);
    }
    return slot.get();
}

void Database::WriteChecks::control(Database &database, const QString &sql)
{
    if (!database.m_checks) {
        database.execute(sql);
        return;
    }
    if (database.transactionEnded())
        throwEngineError(kEngineTransactionEnded, QString(), sql);
    ++database.m_statementsBegun;
    WriteChecks &checks = *database.m_checks;
    // Opening or releasing a savepoint changes no schema; ending or undoing a transaction may.
    if (!sql.startsWith(QLatin1String("SAVEPOINT ")) && !sql.startsWith(QLatin1String("RELEASE ")))
        checks.versionKnown = false;
    Statement &slot = checks.controlStatements[sql];
    sqlite3_stmt *statement = slot ? slot.get() : preparedOnce(database, slot, sql.toLatin1().constData());
    if (const int result = stepOnce(statement); result != SQLITE_DONE)
        database.fail(result, sql);
}

void Database::WriteChecks::refreshRules(Database &database, const QString &sql)
{
    sqlite3_stmt *read = preparedOnce(database, schemaVersion, "PRAGMA schema_version");
    if (sqlite3_step(read) != SQLITE_ROW) {
        const EngineError error = database.stepError(sqlite3_errcode(database.handle()), sql);
        sqlite3_reset(read);
        throw EngineException(error);
    }
    const qint64 current = sqlite3_column_int64(read, 0);
    sqlite3_reset(read);
    if (current == version) {
        versionKnown = true;
        return;
    }
    version = -1;
    versionKnown = false;
    tables.clear();
    lastTable.clear();
    lastRules = nullptr;
    Statement columns = database.prepare(QStringLiteral(
        "SELECT m.name, p.name, p.type, p.pk, (SELECT count(*) FROM pragma_table_info(m.name) AS k WHERE k.pk > 0) "
        "FROM sqlite_schema AS m JOIN pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY m.name, p.cid"), Bindings());
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        const QByteArray table(reinterpret_cast<const char *>(sqlite3_column_text(columns.get(), 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(columns.get(), 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(columns.get(), 2)));
        ColumnRule rule = columnRuleOf(name, type);
        // The engine's own tables, and a single INTEGER key (SQLite's row number), are not
        // values of the conventions.
        const bool rowNumber = sqlite3_column_int(columns.get(), 3) > 0 && sqlite3_column_int(columns.get(), 4) == 1
                               && type.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (rowNumber || table.toLower().startsWith("msys"))
            rule.type = ColumnType::Unchecked;
        tables[table].push_back(rule);
    }
    version = current;
    versionKnown = true;
}

bool Database::savepointUntouched() const
{
    return m_untouchedDepth > 0 && m_untouchedDepth == m_guards && m_statementsBegun == m_statementsAtSavepoint
           && !sqlite3_get_autocommit(m_connection.get());
}

int Database::run(sqlite3_stmt *statement, const QString &sql, bool changesRows, bool firstInGuard)
{
    sqlite3 *connection = m_connection.get();
    if (!changesRows || !m_checks) {
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (result != SQLITE_DONE)
            fail(result, sql);
        return changesRows ? sqlite3_changes(connection) : 0;
    }
    WriteChecks &checks = *m_checks;
    auto prepared = [&](Statement &slot, const char *text) { return WriteChecks::preparedOnce(*this, slot, text); };
    // Inside a transaction the schema changes only by a statement of this connection, and
    // each of those forgets the version (beforeOtherStatement); a statement on its own starts
    // a transaction of its own, after which another user may have changed it.
    if (!checks.versionKnown || sqlite3_get_autocommit(connection))
        checks.refreshRules(*this, sql);

    // Nothing has changed since the guard's savepoint opened: rolling back to it undoes this
    // statement alone and leaves it open, as the statement's own savepoint would. The import's
    // budget: it opens a savepoint per record, and one of its own costs two steps of the engine.
    const bool ownSavepoint = !firstInGuard;
    if (ownSavepoint) {
        if (const int result = stepOnce(prepared(checks.savepoint, "SAVEPOINT qorva_statement")); result != SQLITE_DONE)
            fail(result, sql);
    }
    checks.misfit.reset();
    checks.active = true;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    checks.active = false;
    std::optional<EngineError> failure;
    if (result != SQLITE_DONE)
        failure = stepError(result, sql);
    else if (checks.misfit)
        failure = checks.misfit;
    const int changed = sqlite3_changes(connection);
    sqlite3_reset(statement);
    if (!failure && !ownSavepoint)
        return changed;
    if (!failure) {
        const int released = stepOnce(prepared(checks.release, "RELEASE qorva_statement"));
        if (released == SQLITE_DONE)
            return changed;
        failure = stepError(released, sql);
    }
    if (ownSavepoint) {
        stepOnce(prepared(checks.rollbackTo, "ROLLBACK TO qorva_statement"));
        stepOnce(prepared(checks.release, "RELEASE qorva_statement"));
    } else {
        try {
            WriteChecks::control(*this, savepointTexts(m_guards).rollbackTo);
        } catch (const EngineException &) {
            // SQLite ended the transaction itself, which undid the statement: its failure says why.
        }
    }
    throw EngineException(*failure);
}

bool Database::transactionEnded() const { return m_guards > 0 && sqlite3_get_autocommit(m_connection.get()); }

Database::Statement Database::prepare(const QString &sql, const Bindings &params, QString *rest) const
{
    // Run now, a statement of a transaction SQLite has undone would stay for good.
    if (transactionEnded())
        throwEngineError(kEngineTransactionEnded, QString(), sql);
    ++m_statementsBegun;
    Statement statement;
    if (!rest && m_statements)
        statement = m_statements->lend(sql);
    if (!statement) {
        const QByteArray bytes = sql.toUtf8();
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        const int result = sqlite3_prepare_v2(m_connection.get(), bytes.constData(), int(bytes.size()), &raw, &tail);
        statement = Statement(raw);
        if (result != SQLITE_OK)
            fail(result, sql);
        const QByteArray remaining(tail, int(bytes.constData() + bytes.size() - tail));
        if (rest) {
            *rest = QString::fromUtf8(remaining);
            if (!statement)
                return statement;
        } else {
            // One statement only: what follows may be blanks, comments and semicolons.
            sqlite3_stmt *next = nullptr;
            const int nextResult = sqlite3_prepare_v2(m_connection.get(), remaining.constData(), int(remaining.size()),
                                                      &next, nullptr);
            sqlite3_finalize(next);
            if (nextResult != SQLITE_OK || next)
                throwEngineError(kEngineCharactersAfterEnd, QString(), QString::fromUtf8(remaining));
            if (!statement)
                throwEngineError(kEngineInvalidStatement);
            if (m_statements)
                statement = m_statements->keep(sql, std::move(statement));
        }
    }

    const QStringList keys = statement.cached() ? statement.cached()->parameterKeys : parameterKeysOf(statement.get());
    const int count = int(keys.size());
    QVarLengthArray<bool, 64> bound(qsizetype(count) + 1, false);
    const auto keptText = [&](int index) {
        return statement.m_entry ? &statement.m_entry->boundTexts[size_t(index) - 1] : nullptr;
    };
    size_t nextPositional = 0;
    for (int index = 1; index <= count; ++index) {
        if (!keys.at(index - 1).isNull())
            continue;
        if (nextPositional >= params.positional().size())
            break;
        const int result = bindVariant(statement.get(), index, params.positional()[nextPositional++], keptText(index));
        if (result != SQLITE_OK)
            fail(result, sql);
        bound[index] = true;
    }
    if (nextPositional < params.positional().size())
        throwEngineError(kEngineItemNotFound, QStringLiteral("parámetro %1").arg(nextPositional + 1));
    for (const auto &[name, value] : params.named()) {
        bool found = false;
        for (int index = 1; index <= count; ++index) {
            const QString &key = keys.at(index - 1);
            if (key.isNull() || key.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const int result = bindVariant(statement.get(), index, value, keptText(index));
            if (result != SQLITE_OK)
                fail(result, sql);
            bound[index] = true;
            found = true;
        }
        if (!found)
            throwEngineError(kEngineItemNotFound, name);
    }
    for (int index = 1; index <= count; ++index) {
        if (!bound[index]) {
            const QString &key = keys.at(index - 1);
            throwEngineError(kEngineTooFewParameters, key.isNull() ? QStringLiteral("?%1").arg(index) : key);
        }
    }
    return statement;
}

namespace {

bool writesRows(StatementKind kind, bool readOnly)
{
    return kind == StatementKind::Insert || kind == StatementKind::Update || kind == StatementKind::Delete
           || (kind == StatementKind::Select && !readOnly);
}

}  // namespace

int Database::execute(const QString &sql, const Bindings &params)
{
    const bool firstInGuard = savepointUntouched();
    Statement statement = prepare(sql, params);
    const CachedStatement *facts = statement.cached();
    const bool readOnlyStatement = facts ? facts->readOnly : sqlite3_stmt_readonly(statement.get()) != 0;
    const int columns = facts ? facts->columnCount : sqlite3_column_count(statement.get());
    if (columns > 0 && readOnlyStatement)
        throwEngineError(kEngineCannotExecuteSelect);
    const StatementKind kind = facts ? facts->kind : statementKindOf(sql);
    if (kind == StatementKind::Other)
        beforeOtherStatement(sql);
    return run(statement.get(), sql, writesRows(kind, readOnlyStatement), firstInGuard);
}

void Database::executeScript(const QString &sql)
{
    QString remaining = sql;
    for (;;) {
        QString rest;
        Statement statement = prepare(remaining, Bindings(), &rest);
        if (!statement)
            return;
        const StatementKind kind = statementKindOf(remaining);
        if (kind == StatementKind::Other)
            beforeOtherStatement(remaining);
        run(statement.get(), remaining, writesRows(kind, sqlite3_stmt_readonly(statement.get()) != 0));
        remaining = rest;
    }
}

Recordset Database::openRecordset(const QString &sql, const Bindings &params) const
{
    Recordset recordset;
    recordset.m_data = std::make_unique<Recordset::Data>();
    recordset.m_data->database = this;
    recordset.m_data->sql = sql;
    recordset.m_data->params = params;
    recordset.requery();
    return recordset;
}

Variant Database::scalar(const QString &sql, const Bindings &params) const
{
    RowReader reader = read(sql, params);
    if (!reader.next() || reader.fieldCount() == 0)
        return Variant::null();
    return reader.value(0);
}

long long Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_connection.get()); }

// -------------------------------------------------------------------------------------------------
// Tables, queries and fields

QStringList Database::tableNames() const
{
    QStringList names;
    Statement statement = prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                                 "AND substr(name, 1, 7) <> 'sqlite_' AND upper(substr(name, 1, 4)) <> 'MSYS' "
                                                 "ORDER BY name COLLATE NOCASE"),
                                  Bindings());
    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0)));
    if (result != SQLITE_DONE)
        fail(result, QString());
    return names;
}

QString Database::tableName(const QString &name) const
{
    Statement statement = prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                                 "AND name = ?1 COLLATE NOCASE AND upper(substr(name, 1, 4)) <> 'MSYS' "
                                                 "AND substr(name, 1, 7) <> 'sqlite_'"),
                                  Bindings{name});
    const int result = sqlite3_step(statement.get());
    if (result == SQLITE_ROW)
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0)));
    if (result != SQLITE_DONE)
        fail(result, QString());
    return QString();
}

bool Database::hasTable(const QString &name) const { return !tableName(name).isEmpty(); }

QStringList Database::queryNames() const
{
    QStringList names;
    QString sql = QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view'");
    if (hasQueryTable())
        sql += QStringLiteral(" UNION ALL SELECT NAME FROM ") + quoteIdentifier(kQueryTable);
    Statement statement = prepare(sql, Bindings());
    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0)));
    if (result != SQLITE_DONE)
        fail(result, sql);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

bool Database::hasQuery(const QString &name) const
{
    for (const QString &query : queryNames())
        if (query.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::vector<FieldInfo> Database::fields(const QString &tableOrQuery) const
{
    std::vector<FieldInfo> result;
    const bool isView = !scalar(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'view' AND name = ?1 COLLATE NOCASE"),
                                Bindings{tableOrQuery})
                             .isNull();
    if (hasTable(tableOrQuery) || isView) {
        Statement statement = prepare(
            QStringLiteral("SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid"),
            Bindings{tableOrQuery});
        int step;
        while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
            FieldInfo field;
            field.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0)));
            field.declaredType =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 1)));
            field.size = declaredSize(field.declaredType);
            field.required = sqlite3_column_int(statement.get(), 2) != 0;
            field.key = sqlite3_column_int(statement.get(), 3) > 0;
            result.push_back(field);
        }
        if (step != SQLITE_DONE)
            fail(step, QString());
        return result;
    }
    if (hasQuery(tableOrQuery)) {
        const QueryDef query = queryDef(tableOrQuery);
        return query.fields();
    }
    throwEngineError(kEngineTableNotFound, tableOrQuery);
}

bool Database::hasField(const QString &tableOrQuery, const QString &field) const
{
    if (!hasTable(tableOrQuery) && !hasQuery(tableOrQuery))
        return false;
    for (const FieldInfo &info : fields(tableOrQuery))
        if (info.name.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Database::hasQueryTable() const
{
    const bool exists = !scalar(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1"),
                                Bindings{kQueryTable})
                             .isNull();
    return exists;
}

void Database::createQuery(const QString &name, const QString &sql, const QStringList &parameterNames)
{
    if (name.trimmed().isEmpty())
        throwEngineError(kEngineInvalidStatement);
    if (hasTable(name) || hasQuery(name))
        throwEngineError(kEngineTableExists, name);
    // The SQL must prepare, and every parameter it uses must be declared. This holds for views
    // too: SQLite takes a view whose SELECT names a missing table or column, and fails only
    // when the view is read.
    {
        const QByteArray bytes = sql.toUtf8();
        sqlite3_stmt *raw = nullptr;
        const int result = sqlite3_prepare_v2(m_connection.get(), bytes.constData(), int(bytes.size()), &raw, nullptr);
        Statement statement(raw);
        if (result != SQLITE_OK)
            fail(result, sql);
        if (!statement)
            throwEngineError(kEngineInvalidStatement);
        if (sqlite3_column_count(statement.get()) == 0 || !sqlite3_stmt_readonly(statement.get()))
            throwEngineError(kEngineInvalidOperation, name);
        for (int index = 1; index <= sqlite3_bind_parameter_count(statement.get()); ++index) {
            const char *parameterName = sqlite3_bind_parameter_name(statement.get(), index);
            const QString key = parameterName ? parameterKey(QString::fromUtf8(parameterName)) : QString();
            const bool declared = std::any_of(parameterNames.begin(), parameterNames.end(), [&](const QString &p) {
                return parameterKey(p.trimmed()).compare(key, Qt::CaseInsensitive) == 0;
            });
            if (key.isEmpty() || key.startsWith(u'?') || !declared)
                throwEngineError(kEngineTooFewParameters, key.isEmpty() ? QStringLiteral("?") : key);
        }
    }
    if (parameterNames.isEmpty()) {
        execute(QStringLiteral("CREATE VIEW ") + quoteIdentifier(name) + QStringLiteral(" AS ") + sql);
        return;
    }
    QStringList names;
    for (const QString &parameter : parameterNames)
        names << parameterKey(parameter.trimmed());
    if (!hasQueryTable())
        execute(QStringLiteral("CREATE TABLE ") + quoteIdentifier(kQueryTable)
                + QStringLiteral(" (NAME TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, SQL_TEXT LONGTEXT NOT NULL, "
                                 "PARAMETERS LONGTEXT NOT NULL DEFAULT '')"));
    execute(QStringLiteral("INSERT INTO ") + quoteIdentifier(kQueryTable)
                + QStringLiteral(" (NAME, SQL_TEXT, PARAMETERS) VALUES (?, ?, ?)"),
            Bindings{name, sql, names.join(u',')});
}

void Database::deleteQuery(const QString &name)
{
    const QString view = scalar(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' AND name = ?1 COLLATE NOCASE"),
                                Bindings{name})
                             .toString();
    if (!view.isEmpty()) {
        execute(QStringLiteral("DROP VIEW ") + quoteIdentifier(view));
        return;
    }
    if (!hasQueryTable()
        || execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(kQueryTable) + QStringLiteral(" WHERE NAME = ?1"),
                   Bindings{name})
               == 0)
        throwEngineError(kEngineItemNotFound, name);
}

QueryDef Database::queryDef(const QString &name) const
{
    {
        RowReader view = read(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'view' AND name = ?1 COLLATE NOCASE"),
                              Bindings{name});
        if (view.next()) {
            QString body = viewBody(view.text(1));
            if (body.isEmpty())
                body = QStringLiteral("SELECT * FROM ") + quoteIdentifier(view.text(0));
            return QueryDef(this, view.text(0), body, {});
        }
    }
    if (hasQueryTable()) {
        RowReader stored = read(QStringLiteral("SELECT NAME, SQL_TEXT, PARAMETERS FROM ") + quoteIdentifier(kQueryTable)
                                    + QStringLiteral(" WHERE NAME = ?1"),
                                Bindings{name});
        if (stored.next())
            return QueryDef(this, stored.text(0), stored.text(1), stored.text(2).split(u',', Qt::SkipEmptyParts));
    }
    throwEngineError(kEngineItemNotFound, name);
}

RowReader Database::read(const QString &sql, const Bindings &params) const
{
    auto data = std::make_unique<RowReader::Data>();
    data->database = this;
    data->sql = sql;
    data->statement = prepare(sql, params);
    if (sqlite3_column_count(data->statement.get()) == 0 || !sqlite3_stmt_readonly(data->statement.get()))
        throwEngineError(kEngineInvalidOperation);
    describeColumns(data->statement.get(), data->names, data->kinds);
    data->prepared = preparedCount(data->statement.get());
    return RowReader(std::move(data));
}

// -------------------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Database &database) : m_database(database)
{
    if (database.transactionEnded())
        throwEngineError(kEngineTransactionEnded);
    if (database.m_guards == 0 && sqlite3_get_autocommit(database.handle())) {
        Database::WriteChecks::control(database, database.isReadOnly() ? QStringLiteral("BEGIN")
                                                                       : QStringLiteral("BEGIN IMMEDIATE"));
        database.m_untouchedDepth = 0;
    } else {
        m_depth = database.m_guards + 1;
        Database::WriteChecks::control(database, savepointTexts(m_depth).open);
        database.m_untouchedDepth = m_depth;
        database.m_statementsAtSavepoint = database.m_statementsBegun;
    }
    ++database.m_guards;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (const EngineException &) {
        // Nothing to undo any more: SQLite already ended the transaction.
    }
}

void Transaction::end()
{
    m_open = false;
    --m_database.m_guards;
}

void Transaction::commit()
{
    QORVA_EXIGE(m_open, "commit once, on a guard neither committed nor rolled back");
    if (m_database.transactionEnded()) {
        end();
        throwEngineError(kEngineTransactionEnded);
    }
    try {
        Database::WriteChecks::control(m_database, m_depth == 0 ? QStringLiteral("COMMIT") : savepointTexts(m_depth).release);
        end();
    } catch (const EngineException &) {
        try {
            rollback();
        } catch (const EngineException &) {
            // Already undone by SQLite: the commit's own failure says why.
        }
        throw;
    }
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    const bool ended = m_database.transactionEnded();
    end();
    if (ended)
        throwEngineError(kEngineTransactionEnded);
    if (sqlite3_get_autocommit(m_database.handle()))
        return;  // a transaction this guard did not begin was ended by its owner
    if (m_depth == 0) {
        Database::WriteChecks::control(m_database, QStringLiteral("ROLLBACK"));
    } else {
        const SavepointTexts texts = savepointTexts(m_depth);
        Database::WriteChecks::control(m_database, texts.rollbackTo);
        Database::WriteChecks::control(m_database, texts.release);
    }
}

bool Database::isCompleteStatement(const QString &sql) { return sqlite3_complete(sql.toUtf8().constData()) != 0; }

QString Database::collationOf(const QString &table, const QString &column) const
{
    const char *collation = nullptr;
    if (sqlite3_table_column_metadata(m_connection.get(), "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                      nullptr, &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
        throwEngineError(kEngineItemNotFound, column);
    return QString::fromUtf8(collation ? collation : "BINARY");
}

}  // namespace platform
