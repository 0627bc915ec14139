/*
 * Builds a database file from a folder of text sources: SQL in schema/, stored queries in queries/
 * and tab-separated rows in rows/. DatabaseBuilder::build() works on a temporary file beside the
 * output and renames it into place only after a complete run, so a failed build leaves an earlier
 * output as it was. Builder does the loading inside one transaction, in an order it depends on:
 * schema, views, queries, rows, relations. The first fault stops the run; it travels as a
 * BuildError with file and line, or as an EngineException, and build() turns it into text in
 * m_errors.
 */
#include "DatabaseBuilder.h"

#include "Currency.h"
#include "StorageColumns.h"
#include "StorageEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

using platform::Bindings;
using platform::Database;
using platform::EngineError;
using platform::EngineException;
using platform::Transaction;

namespace {

// A fault in the text, with where it is.
struct BuildError {
    QString file;
    // Counted from 1; 0 means that the fault belongs to the file or folder as a whole, and text()
    // then leaves the number out: "a.tsv:12: message" against "a.tsv: message".
    int line = 0;
    QString message;
    QString text() const { return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                                           : QStringLiteral("%1: %2").arg(file, message); }
};

// The lines of a UTF-8 file, without line ends; a byte-order mark is dropped. Invalid UTF-8
// is reported with its line.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError{path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString())};
    QByteArray bytes = file.readAll();
    // Dropped before the split, or the mark would become part of the first line and spoil the
    // first column name or the PARAMETERS header.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList lines;
    // Splits bytes and not decoded text, so that a decoding error can be tied to a line. This
    // can't cut a character in two, as the byte of a line feed never occurs inside a multi-byte
    // UTF-8 sequence.
    const QList<QByteArray> rawLines = bytes.split('\n');
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        QByteArray raw = rawLines.at(i);
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A new decoder for each line, so no state or error passes from one line to the next.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString line = decoder.decode(raw);
        if (decoder.hasError())
            throw BuildError{path, int(i) + 1, QStringLiteral("not valid UTF-8")};
        lines << line;
    }
    // "a\n" splits into "a" and an empty piece, which is removed. Only one is: a blank line at the
    // end of the file stays in the list, and loadRows() will treat it as a row. An empty file
    // gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the file's final line end
    return lines;
}

QStringList filesIn(const QString &folder, const QString &pattern)
{
    // Sorted by name, which is the order of execution: a schema file that needs a table from
    // another must sort after it, and "10.sql" comes before "9.sql". A folder that doesn't exist
    // gives no files, so queries/ and rows/ are optional, while run() insists on schema/.
    QDir dir(folder);
    QStringList result;
    for (const QString &name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        result << dir.filePath(name);
    return result;
}

QString quoted(const QString &identifier)
{
    QString text = identifier;
    // A quote inside an SQL identifier is written twice: a"b becomes "a""b".
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString engineMessage(const EngineException &failure)
{
    const EngineError &error = failure.error();
    QString message = QStringLiteral("[%1] %2").arg(error.number).arg(error.description);
    // The detail is added only when the description doesn't already contain it, to avoid saying
    // the same thing twice.
    if (!error.detail.isEmpty() && !error.description.contains(error.detail))
        message += QStringLiteral(" (%1)").arg(error.detail);
    return message;
}

// What the storage conventions accept as a declared type, and what its values must look like.
enum class ValueRule { Text, Whole16, Whole32, Byte, Amount, Double, Single, Date, YesNo };

std::optional<ValueRule> ruleOfType(const QString &declaredType)
{
    static const QHash<QString, ValueRule> rules = {
        {QStringLiteral("TEXT"), ValueRule::Text},       {QStringLiteral("LONGTEXT"), ValueRule::Text},
        {QStringLiteral("LONG"), ValueRule::Whole32},    {QStringLiteral("INTEGER"), ValueRule::Whole16},
        {QStringLiteral("BYTE"), ValueRule::Byte},       {QStringLiteral("CURRENCY"), ValueRule::Amount},
        {QStringLiteral("DOUBLE"), ValueRule::Double},   {QStringLiteral("SINGLE"), ValueRule::Single},
        {QStringLiteral("DATETIME"), ValueRule::Date},   {QStringLiteral("YESNO"), ValueRule::YesNo},
    };
    // The length and the letter case don't count: "Text(50)" is looked up as "TEXT". An unknown or
    // empty type gives no rule, which checkTable() reports as a fault.
    const QString base = declaredType.section(u'(', 0, 0).trimmed().toUpper();
    const auto found = rules.constFind(base);
    if (found == rules.constEnd())
        return std::nullopt;
    return *found;
}

// What loadRows() needs to know of a column to check a value before inserting it. A size of 0
// means no limit on the length of text.
struct ColumnRule {
    QString name;
    ValueRule rule = ValueRule::Text;
    int size = 0;
};

// Empty when the value fits the column, else why not.
QString checkValue(const QString &value, const ColumnRule &column)
{
    static const QRegularExpression whole(QStringLiteral(R"(^-?\d+$)"));
    static const QRegularExpression decimal(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    // Pattern and conversion are both needed: toLongLong() alone would take "+5", and the pattern
    // alone would let through a number too long for 64 bits.
    auto wholeInRange = [&](qint64 low, qint64 high) {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        return whole.match(value).hasMatch() && ok && number >= low && number <= high;
    };
    switch (column.rule) {
    case ValueRule::Text:
        // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji,
        // counts as two towards the limit.
        if (column.size > 0 && value.size() > column.size)
            return QStringLiteral("'%1' is longer than the %2 characters of column %3").arg(value).arg(column.size).arg(column.name);
        return QString();
    case ValueRule::Whole16:
        return wholeInRange(-32768, 32767) ? QString()
                                           : QStringLiteral("'%1' is not a whole number from -32768 to 32767 for column %2")
                                                 .arg(value, column.name);
    case ValueRule::Whole32:
        return wholeInRange(-2147483648LL, 2147483647LL)
                   ? QString()
                   : QStringLiteral("'%1' is not a 32-bit whole number for column %2").arg(value, column.name);
    case ValueRule::Byte:
        return wholeInRange(0, 255) ? QString()
                                    : QStringLiteral("'%1' is not a whole number from 0 to 255 for column %2").arg(value, column.name);
    case ValueRule::Amount: {
        // The pattern limits the decimals and Currency::fromText() has the last word on the value:
        // "12.3456" passes the pattern and "12.34567" doesn't. The bounds in the message are those
        // of a signed 64-bit count of ten-thousandths.
        static const QRegularExpression amount(QStringLiteral(R"(^-?\d+(\.\d{1,4})?$)"));
        return amount.match(value).hasMatch() && Currency::fromText(value)
                   ? QString()
                   : QStringLiteral("'%1' is not an amount (digits, optional '.' and up to four decimals, within "
                                    "-922337203685477.5808 and 922337203685477.5807) for column %2")
                         .arg(value, column.name);
    }
    case ValueRule::Double:
    case ValueRule::Single: {
        // A 1 followed by 39 zeros fits a DOUBLE but exceeds FLT_MAX, about 3.4e38, so a SINGLE
        // column refuses it. Exponents such as "1e5" fail the pattern for both types.
        const double limit = column.rule == ValueRule::Single ? double(FLT_MAX) : std::numeric_limits<double>::max();
        const double number = value.toDouble();
        return decimal.match(value).hasMatch() && std::isfinite(number) && std::fabs(number) <= limit
                   ? QString()
                   : QStringLiteral("'%1' is not a number (digits, optional '.' and decimals) within the range of "
                                    "column %2")
                         .arg(value, column.name);
    }
    case ValueRule::YesNo:
        return value == QLatin1String("0") || value == QLatin1String("1")
                   ? QString()
                   : QStringLiteral("'%1' is not 0 or 1 for column %2").arg(value, column.name);
    case ValueRule::Date:
        return platform::isStoredDate(value)
                   ? QString()
                   : QStringLiteral("'%1' is not a date yyyy-mm-dd or yyyy-mm-dd hh:mm:ss for column %2").arg(value, column.name);
    }
    // Each rule has returned by now; this line is here for the compiler, which can't tell that the
    // switch covers them all.
    return QString();
}

// One field of a rows file: \N alone is NULL; \t \n \r \\ are the escapes.
std::optional<QString> unescapeField(const QString &field, QString &error)
{
    // Compares the whole field, so "a\N" is not NULL but an unknown escape. An empty field is an
    // empty string, also not NULL.
    if (field == QLatin1String("\\N"))
        return std::nullopt;
    QString value;
    value.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c != u'\\') {
            value += c;
            continue;
        }
        // A backslash at the end of the field has nothing after it; the null character used
        // instead matches no escape and ends in the error branch.
        const QChar next = i + 1 < field.size() ? field.at(i + 1) : QChar();
        if (next == u't')
            value += u'\t';
        else if (next == u'n')
            value += u'\n';
        else if (next == u'r')
            value += u'\r';
        else if (next == u'\\')
            value += u'\\';
        else {
            // The returned string means nothing once error is set, so the caller has to look at
            // error before the value.
            error = QStringLiteral("unknown escape '\\%1' (use \\t \\n \\r \\\\ or \\N alone for NULL)").arg(next);
            return QString();
        }
        // Steps over the character after the backslash. Without it, two backslashes and a t would
        // give a backslash and then a tab, instead of a backslash and the letter t.
        ++i;
    }
    return value;
}

class Builder {
public:
    // Keeps a reference to the database, which must outlive the builder.
    Builder(Database &database, QString sourceFolder) : m_database(database), m_source(std::move(sourceFolder)) {}

    void run()
    {
        Transaction transaction(m_database);
        // Rows files come in name order; their relations are checked once all are in.
        m_database.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        const QString schemaFolder = m_source + QStringLiteral("/schema");
        if (!QFileInfo(schemaFolder).isDir())
            throw BuildError{schemaFolder, 0, QStringLiteral("no schema folder")};
        for (const QString &file : filesIn(schemaFolder, QStringLiteral("*.sql")))
            loadSchema(file);
        // Waits until the last schema file is in, since a view may name a table that a later file
        // creates.
        checkViews();
        for (const QString &file : filesIn(m_source + QStringLiteral("/queries"), QStringLiteral("*.sql")))
            loadQuery(file);
        for (const QString &file : filesIn(m_source + QStringLiteral("/rows"), QStringLiteral("*.tsv")))
            loadRows(file);
        // Runs before the commit, which would also refuse a broken relation but without saying
        // which row is at fault.
        checkRelations();
        transaction.commit();
    }

private:
    void loadSchema(const QString &file)
    {
        const QStringList lines = readLines(file);
        QString pending;
        int startLine = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            const QString trimmed = line.trimmed();
            // Blank lines and "--" lines ahead of a statement go into the text but don't set its
            // start, so a fault points at the SQL itself. A start of 0 means that no statement has
            // begun.
            if (startLine == 0 && !trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("--")))
                startLine = int(i) + 1;
            pending += line + u'\n';
            if (startLine != 0 && platform::Database::isCompleteStatement(pending)) {
                executeSchema(file, startLine, pending);
                pending.clear();
                startLine = 0;
            }
        }
        // A last statement without its semicolon still runs. Trailing comments alone don't, as
        // they never set a start line.
        if (startLine != 0)
            executeSchema(file, startLine, pending);
    }

    // Each table's columns, as declared, so that a statement that adds or changes a column
    // (ALTER TABLE as well as CREATE TABLE) has its table checked again.
    std::map<QString, QStringList> declaredColumns() const
    {
        std::map<QString, QStringList> columns;
        for (const QString &table : m_database.tableNames()) {
            // Keyed in upper case so that a table is found again however its name is written;
            // executeSchema() looks it up the same way.
            QStringList &list = columns[table.toUpper()];
            for (const platform::FieldInfo &field : m_database.fields(table))
                list << field.name + u' ' + field.declaredType;
        }
        return columns;
    }

    void executeSchema(const QString &file, int line, const QString &sql)
    {
        // The SQL isn't parsed to learn what it changes. Tables and views are listed before and
        // after, and the difference is what the statement made or altered.
        const std::map<QString, QStringList> columnsBefore = declaredColumns();
        const QStringList viewsBefore = m_database.queryNames();
        try {
            m_database.executeScript(sql);
        } catch (const EngineException &failure) {
            throw BuildError{file, line, engineMessage(failure)};
        }
        for (const QString &table : m_database.tableNames()) {
            // A table that is new, or whose column names or declared types differ from before,
            // goes through checkTable(). Tables the statement left alone are skipped, so a fault
            // is reported at the statement that caused it.
            const auto before = columnsBefore.find(table.toUpper());
            if (before == columnsBefore.end() || before->second != declaredColumns()[table.toUpper()])
                checkTable(file, line, table);
        }
        // Only noted here with its place; checkViews() reads it later and needs the file and line
        // for its message.
        for (const QString &view : m_database.queryNames())
            if (!viewsBefore.contains(view, Qt::CaseInsensitive))
                m_views.push_back(ViewSource{file, line, view});
    }

    // SQLite takes a view whose SELECT names a missing table or column and fails only when
    // it is read; every view is read once all the tables are there.
    void checkViews()
    {
        for (const ViewSource &view : m_views) {
            try {
                m_database.read(QStringLiteral("SELECT * FROM ") + quoted(view.name));
            } catch (const EngineException &failure) {
                throw BuildError{view.file, view.line, engineMessage(failure)};
            }
        }
    }

    // The storage conventions of a new table: known declared types, text columns compared
    // without case, key columns that refuse NULL.
    void checkTable(const QString &file, int line, const QString &table)
    {
        const std::vector<platform::FieldInfo> fields = m_database.fields(table);
        // Counted first because a lone key column follows another rule than the columns of a
        // composite key, as the end of the loop shows.
        int keyColumns = 0;
        for (const platform::FieldInfo &field : fields)
            keyColumns += field.key ? 1 : 0;
        for (const platform::FieldInfo &field : fields) {
            const QString where = QStringLiteral("table %1, column %2: ").arg(table, field.name);
            const QString base = field.declaredType.section(u'(', 0, 0).trimmed();
            // Tested ahead of the general type check to give a more useful message. SQLite derives
            // affinity from the type's name: LONGTEXT contains TEXT and keeps text as it is,
            // whereas MEMO would turn '007' into the number 7.
            if (base == QLatin1String("MEMO"))
                throw BuildError{file, line, where + QStringLiteral("declare a memo column LONGTEXT (MEMO gives it numeric affinity)")};
            const std::optional<ValueRule> rule = ruleOfType(field.declaredType);
            if (!rule)
                throw BuildError{file, line, where + QStringLiteral("declared type '%1' is not one of TEXT(n), LONGTEXT, "
                                                                    "LONG, INTEGER, BYTE, CURRENCY, DOUBLE, SINGLE, DATETIME, YESNO")
                                                         .arg(field.declaredType)};
            if (*rule == ValueRule::Text) {
                // Either JET or NOCASE is accepted, in any letter case. Columns of the other types
                // aren't asked for a collation.
                const QString name = m_database.collationOf(table, field.name);
                if (name.compare(QLatin1String("JET"), Qt::CaseInsensitive) != 0
                    && name.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) != 0)
                    throw BuildError{file, line, where + QStringLiteral("a text column must be declared COLLATE JET")};
            }
            // SQLite makes a single INTEGER primary key another name for the rowid, which can't be
            // NULL. In other primary keys of an ordinary table it does accept NULL, so they need
            // NOT NULL; a LONG key is one of those, because only the exact type INTEGER gives the
            // alias.
            const bool rowIdAlias = field.key && keyColumns == 1 && base == QLatin1String("INTEGER");
            if (field.key && !field.required && !rowIdAlias)
                throw BuildError{file, line, where + QStringLiteral("a key column must be declared NOT NULL")};
        }
    }

    void loadQuery(const QString &file)
    {
        static const QRegularExpression header(QStringLiteral(R"(^--\s*PARAMETERS:(.*)$)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QStringList lines = readLines(file);
        // value(0) gives an empty string for an empty file, which then fails the match like any
        // other wrong header. A header with nothing after the colon is valid and means no
        // parameters.
        const QRegularExpressionMatch match = header.match(lines.value(0).trimmed());
        if (!match.hasMatch())
            throw BuildError{file, 1, QStringLiteral("the first line must be \"-- PARAMETERS: name, name\"")};
        QStringList parameters;
        for (const QString &name : match.captured(1).split(u',', Qt::SkipEmptyParts))
            if (!name.trimmed().isEmpty())
                parameters << name.trimmed();
        // The query is the text below the header, without its closing semicolons.
        QString sql = lines.mid(1).join(u'\n').trimmed();
        while (sql.endsWith(u';'))
            sql.chop(1);
        try {
            m_database.createQuery(QFileInfo(file).completeBaseName(), sql, parameters);
        } catch (const EngineException &failure) {
            throw BuildError{file, 2, engineMessage(failure)};
        }
    }

    void loadRows(const QString &file)
    {
        // "MENSAJES.tsv" and "MENSAJES.shell.tsv" both fill MENSAJES: one table's rows may be
        // split by owner, so that each part of the program keeps its own file.
        const QString table = QFileInfo(file).baseName();
        if (!m_database.hasTable(table))
            throw BuildError{file, 1, QStringLiteral("no table %1 in the schema").arg(table)};
        const QStringList lines = readLines(file);
        if (lines.isEmpty())
            throw BuildError{file, 1, QStringLiteral("the first line must name the columns")};

        // Looked up in upper case, while ColumnRule keeps the name as declared. A type without a
        // rule counts as Text, so at most its length is checked.
        std::map<QString, ColumnRule> known;
        for (const platform::FieldInfo &field : m_database.fields(table))
            known[field.name.toUpper()] = ColumnRule{field.name, ruleOfType(field.declaredType).value_or(ValueRule::Text),
                                                     field.size};
        std::vector<ColumnRule> columns;
        QStringList names;
        // The header sets the order of the fields, which needn't be the table's. names and columns
        // grow together, so position f means the same column in both and in each row. Columns the
        // header doesn't name are left to their defaults.
        for (const QString &name : lines.first().split(u'\t')) {
            const auto found = known.find(name.trimmed().toUpper());
            if (found == known.end())
                throw BuildError{file, 1, QStringLiteral("table %1 has no column '%2'").arg(table, name)};
            if (names.contains(found->second.name, Qt::CaseInsensitive))
                throw BuildError{file, 1, QStringLiteral("column '%1' named twice").arg(name)};
            names << found->second.name;
            columns.push_back(found->second);
        }
        QStringList quotedNames;
        for (const QString &name : names)
            quotedNames << quoted(name);
        // One statement serves the whole file, for example INSERT INTO "T" ("A","B") VALUES (?,?).
        // The three parts go into a single arg() call, which substitutes them in one pass, so a
        // "%3" within a name would stay as it is.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoted(table), quotedNames.join(u','),
                                        QStringList(names.size(), QStringLiteral("?")).join(u','));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const int lineNumber = int(i) + 1;
            // Split before the escapes are undone, so a tab written as \t stays inside its field.
            // A blank line counts as one empty field: a fault in a table with several named
            // columns, a row with an empty string if the header names one.
            const QStringList fields = lines.at(i).split(u'\t');
            if (fields.size() != qsizetype(columns.size()))
                throw BuildError{file, lineNumber, QStringLiteral("%1 fields where the first line names %2 columns")
                                                       .arg(fields.size())
                                                       .arg(columns.size())};
            Bindings values;
            for (qsizetype f = 0; f < fields.size(); ++f) {
                QString escapeError;
                const std::optional<QString> value = unescapeField(fields.at(f), escapeError);
                if (!escapeError.isEmpty())
                    throw BuildError{file, lineNumber, escapeError};
                // NULL has no text to check. Whether the column accepts it is left to the engine,
                // whose refusal is reported at this line by the catch below.
                if (!value) {
                    values.add(Variant::null());
                    continue;
                }
                const QString fault = checkValue(*value, columns[size_t(f)]);
                if (!fault.isEmpty())
                    throw BuildError{file, lineNumber, fault};
                values.add(*value);
            }
            try {
                m_database.execute(insert, values);
            } catch (const EngineException &failure) {
                throw BuildError{file, lineNumber, engineMessage(failure)};
            }
            // Read straight after the insert, as the next one changes it. checkRelations() uses
            // this map to get from a rowid back to the line of the file.
            m_rowPlaces[table.toUpper()][m_database.lastInsertRowId()] = RowPlace{file, lineNumber};
        }
    }

    void checkRelations()
    {
        // Each result row is one broken reference: column 0 is the table, 1 the rowid and 2 the
        // table referred to. Only the first is reported.
        platform::Recordset faults = m_database.openRecordset(QStringLiteral("PRAGMA foreign_key_check"));
        if (faults.eof())
            return;
        const QString table = faults.text(0);
        const QString parent = faults.text(2);
        // The place used if the row can't be traced: the table's plain rows file with no line
        // number. The rowid is NULL for a table made WITHOUT ROWID, and a row that no rows file
        // wrote isn't in the map.
        RowPlace place{m_source + QStringLiteral("/rows/") + table + QStringLiteral(".tsv"), 0};
        if (!faults.isNull(1)) {
            const auto &places = m_rowPlaces[table.toUpper()];
            const auto found = places.find(faults.text(1).toLongLong());
            if (found != places.end())
                place = found->second;
        }
        throw BuildError{place.file, place.line, QStringLiteral("no row of %1 matches this row's reference to it").arg(parent)};
    }

    Database &m_database;
    QString m_source;
    struct ViewSource {
        QString file;
        int line = 0;
        QString name;
    };
    std::vector<ViewSource> m_views;  // where each view of the schema was made
    struct RowPlace {
        QString file;
        int line = 0;
    };
    std::map<QString, std::map<long long, RowPlace>> m_rowPlaces;  // table -> rowid -> where the row was written
};

}  // namespace

DatabaseBuilder::DatabaseBuilder(QString sourceFolder, QString outputPath)
    : m_sourceFolder(std::move(sourceFolder)), m_outputPath(std::move(outputPath))
{
}

// Returns true only when the finished database is at the output path. On false, errors() material
// is in m_errors, which starts empty on each call.
bool DatabaseBuilder::build()
{
    m_errors.clear();
    if (!QFileInfo(m_sourceFolder).isDir()) {
        m_errors << BuildError{m_sourceFolder, 0, QStringLiteral("no such folder")}.text();
        return false;
    }
    const QFileInfo output(m_outputPath);
    // The result isn't looked at: if the folder couldn't be made, opening the temporary file below
    // fails and reports it.
    QDir().mkpath(output.absolutePath());

    // A unique name beside the output, so that the final rename stays on one file system.
    QString temporaryPath;
    {
        // Opening the file replaces the X's with characters that make the name unique. Automatic
        // removal is off because the path is used after this object is gone, and the inner block
        // closes the file first.
        QTemporaryFile reservation(output.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        reservation.setAutoRemove(false);
        if (!reservation.open()) {
            m_errors << BuildError{m_outputPath, 0, QStringLiteral("cannot create a file beside it: %1")
                                                        .arg(reservation.errorString())}
                            .text();
            return false;
        }
        temporaryPath = reservation.fileName();
    }
    // Only the name was wanted; the empty file goes so that Database::create() starts from
    // nothing.
    QFile::remove(temporaryPath);

    bool built = false;
    {
        // The block ends the database's life, and so closes the file, before it is renamed or
        // removed.
        EngineError error;
        std::unique_ptr<Database> database = Database::create(temporaryPath, error);
        if (!database) {
            m_errors << BuildError{m_outputPath, 0, error.description}.text();
            return false;
        }
        try {
            Builder(*database, m_sourceFolder).run();
            built = true;
        } catch (const BuildError &failure) {
            m_errors << failure.text();
        } catch (const EngineException &failure) {
            m_errors << BuildError{m_sourceFolder, 0, engineMessage(failure)}.text();
        }
    }
    // std::rename() is used because QFile::rename() won't overwrite an existing file. On POSIX
    // systems it replaces the old output in one step, so a reader finds either the old database or
    // the new one.
    if (built && std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(m_outputPath).constData()) != 0) {
        m_errors << BuildError{m_outputPath, 0, QStringLiteral("cannot be replaced")}.text();
        built = false;
    }
    // Covers a failed load as well as a failed rename, so neither leaves the temporary file beside
    // the output.
    if (!built)
        QFile::remove(temporaryPath);
    return built;
}
