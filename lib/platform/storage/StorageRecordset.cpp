/*
 * Turns SQLite result rows into typed values and gives two ways to walk them. A Recordset holds
 * the whole result in memory and moves a position over it, while a RowReader steps a live
 * statement and reads its current row. Both take a column's kind from its declared type through
 * describeColumns, fetch cells with readCell and convert them with cellValue or cellText, so a
 * stored value reads the same either way. A RowReader needs a successful next() before its values
 * can be read; a Recordset stands on its first row after requery. A QueryDef keeps SQL with named
 * parameter values and hands both to its database to open a Recordset.
 */
#include "StorageInternal.h"

#include "Exige.h"
#include "StorageColumns.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Whole numbers below 1e15 in magnitude go through qint64, so 3.0 gives "3" with neither decimals
// nor an exponent. The finite test comes first, and infinities, NaN, fractions and larger values
// are left to doubleToText.
QString realText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return doubleToText(value);
}

}  // namespace

// Copies the value out according to its storage class in this row, not the column's declared type,
// as SQLite may store different classes in one column. The copy stays valid after the statement
// steps on or is finalized.
Cell readCell(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return std::monostate();
    case SQLITE_BLOB:
        // Latin-1 maps each byte to the character with the same number, so a blob keeps one
        // character per byte, zero bytes included.
        return QString::fromLatin1(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

namespace {

// The exact amount of a CURRENCY value, however it was stored.
std::optional<Currency> cellAmount(const Cell &cell)
{
    // A stored integer is taken as a count of Currency units, not as a whole amount; reals and
    // texts are converted from the amount they express.
    if (const auto *number = std::get_if<qint64>(&cell))
        return Currency::fromUnits(*number);
    if (const auto *real = std::get_if<double>(&cell))
        return currencyFromReal(*real);
    if (const auto *text = std::get_if<QString>(&cell))
        return currencyFromText(*text);
    return std::nullopt;
}

}  // namespace

// Each kind other than Currency gives the stored form: a date column's text comes back unchanged
// and a Boolean stored as -1 gives "-1". A CURRENCY value without a readable amount falls through
// to its stored form too, and a null gives a null QString.
QString cellText(const Cell &cell, ColumnKind kind)
{
    if (kind == ColumnKind::Currency) {
        if (const std::optional<Currency> amount = cellAmount(cell))
            return amount->toString();
    }
    if (const auto *number = std::get_if<qint64>(&cell))
        return QString::number(*number);
    if (const auto *real = std::get_if<double>(&cell))
        return realText(*real);
    if (const auto *text = std::get_if<QString>(&cell))
        return *text;
    return QString();
}

ColumnKind columnKindOf(const char *declaredType)
{
    // SQLite reports no declared type for a column that is an expression, so such a column is
    // Plain.
    if (!declaredType)
        return ColumnKind::Plain;
    // Cuts a size or precision off before comparing: "Currency(19,4)" becomes "CURRENCY".
    const QString base = QString::fromUtf8(declaredType).section(u'(', 0, 0).trimmed().toUpper();
    if (base == QLatin1String("CURRENCY") || base == QLatin1String("MONEY"))
        return ColumnKind::Currency;
    if (base == QLatin1String("YESNO") || base == QLatin1String("BIT") || base == QLatin1String("BOOLEAN")
        || base == QLatin1String("LOGICAL"))
        return ColumnKind::Boolean;
    if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE") || base == QLatin1String("TIMESTAMP"))
        return ColumnKind::Date;
    return ColumnKind::Plain;
}

Variant cellValue(const Cell &cell, ColumnKind kind)
{
    // Nulls leave here whatever the kind, so below exactly one of the three pointers is set. The
    // last return relies on that when it dereferences text untested.
    if (std::holds_alternative<std::monostate>(cell))
        return Variant::null();
    const auto *number = std::get_if<qint64>(&cell);
    const auto *real = std::get_if<double>(&cell);
    const auto *text = std::get_if<QString>(&cell);
    // A kind that cannot interpret the stored value breaks out of the switch, and the value is
    // then returned by its storage class. A number in a date column thus comes back as a number,
    // and a text that is no date as that text.
    switch (kind) {
    case ColumnKind::Currency:
        if (const std::optional<Currency> amount = cellAmount(cell))
            return Variant(*amount);
        break;
    case ColumnKind::Boolean:
        if (number || real)
            return Variant(number ? *number != 0 : *real != 0.0);
        break;
    case ColumnKind::Date:
        if (text) {
            if (const std::optional<DateValue> date = DateValue::fromText(*text))
                return Variant(*date);
        }
        break;
    case ColumnKind::Plain:
        break;
    }
    if (number) {
        // Integers become int32_t where they fit and double otherwise: 2147483647 stays an
        // integer, 2147483648 becomes a double.
        if (*number >= std::numeric_limits<int32_t>::min() && *number <= std::numeric_limits<int32_t>::max())
            return Variant(int32_t(*number));
        return Variant(double(*number));
    }
    if (real)
        return Variant(*real);
    return Variant(*text);
}


void describeColumns(sqlite3_stmt *statement, QStringList &names, std::vector<ColumnKind> &kinds)
{
    // Cleared first because the same lists are filled again when SQLite has prepared the statement
    // anew. Both lists stay parallel: one index serves names and kinds.
    names.clear();
    kinds.clear();
    const int count = sqlite3_column_count(statement);
    for (int column = 0; column < count; ++column) {
        names << QString::fromUtf8(sqlite3_column_name(statement, column));
        kinds.push_back(columnKindOf(sqlite3_column_decltype(statement, column)));
    }
}

// Ignores case but not accents. When two columns share a name the first one wins; the other can
// still be reached by index.
int findColumn(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// -------------------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

// On an empty or closed set both eof and bof are true, although an empty set's position is 0; that
// is why rowCount is tested apart from the position.
bool Recordset::eof() const { return !m_data || m_data->rowCount == 0 || m_data->position >= m_data->rowCount; }
bool Recordset::bof() const { return !m_data || m_data->rowCount == 0 || m_data->position < 0; }
int Recordset::recordCount() const { return m_data ? m_data->rowCount : 0; }

void Recordset::moveFirst()
{
    if (m_data)
        m_data->position = 0;
}

// An empty set keeps position 0, the same as after moveFirst or requery.
void Recordset::moveLast()
{
    if (m_data)
        m_data->position = m_data->rowCount == 0 ? 0 : m_data->rowCount - 1;
}

// Leaving the last row is allowed; going on from there is not. With two rows the position goes 0,
// 1, 2, where eof is true, and a further call throws.
void Recordset::moveNext()
{
    if (eof())
        throwEngineError(kEngineNoCurrentRecord);
    ++m_data->position;
}

// Mirrors moveNext: from past the end it returns to the last row, from row 0 it goes to -1, and a
// further call throws.
void Recordset::movePrevious()
{
    if (bof())
        throwEngineError(kEngineNoCurrentRecord);
    --m_data->position;
}

// Counts from 0; -1 stands for no current row, be it before the first, after the last, or in an
// empty or closed set.
int Recordset::absolutePosition() const { return bof() || eof() ? -1 : m_data->position; }

// Accepts existing rows alone, so the -1 that absolutePosition may return cannot be passed back
// here.
void Recordset::setAbsolutePosition(int position)
{
    if (!m_data || position < 0 || position >= m_data->rowCount)
        throwEngineError(kEngineNoCurrentRecord);
    m_data->position = position;
}

int Recordset::fieldCount() const { return m_data ? int(m_data->names.size()) : 0; }

QString Recordset::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        throwEngineError(kEngineItemNotFound, QString::number(index));
    return m_data->names.at(index);
}

QStringList Recordset::fieldNames() const { return m_data ? m_data->names : QStringList(); }

int Recordset::fieldIndex(const QString &name) const { return m_data ? findColumn(m_data->names, name) : -1; }

// A closed set has no columns, so access by name reports the item as not found there, before the
// current row is checked.
int Recordset::requireColumn(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throwEngineError(kEngineItemNotFound, name);
    return index;
}

void Recordset::requireCurrentRow() const
{
    if (bof() || eof())
        throwEngineError(kEngineNoCurrentRecord);
}

namespace {

// Checks the column but not the row: callers run requireCurrentRow first, or the position could be
// -1 or rowCount and index outside the cells.
const Cell &cellAt(const Recordset::Data &data, int index)
{
    if (index < 0 || index >= int(data.names.size()))
        throwEngineError(kEngineItemNotFound, QString::number(index));
    // Cells lie row after row: with 3 columns, column 1 of row 2 is cell 2 * 3 + 1 = 7.
    return data.cells[size_t(data.position) * size_t(data.names.size()) + size_t(index)];
}

}  // namespace

Variant Recordset::value(int index) const
{
    requireCurrentRow();
    const Cell &cell = cellAt(*m_data, index);  // checks the index before the kind is read
    return cellValue(cell, m_data->kinds[size_t(index)]);
}

Variant Recordset::value(const QString &name) const { return value(requireColumn(name)); }

bool Recordset::isNull(int index) const
{
    requireCurrentRow();
    return std::holds_alternative<std::monostate>(cellAt(*m_data, index));
}

QString Recordset::text(int index) const
{
    requireCurrentRow();
    const Cell &cell = cellAt(*m_data, index);  // checks the index before the kind is read
    return cellText(cell, m_data->kinds[size_t(index)]);
}

QString Recordset::text(const QString &name) const { return text(requireColumn(name)); }

// Runs the kept SQL again with the kept parameters. Rows gather in a local vector, and a step
// ending in anything but SQLITE_DONE goes to fail before the cells, row count and position are
// replaced.
void Recordset::requery()
{
    QORVA_EXIGE(m_data && m_data->database, "requery of a record set that was opened on a database");
    Data &data = *m_data;
    Database::Statement statement = data.database->prepare(data.sql, data.params);
    // Tested before the first step, so a statement that writes is refused without having run. The
    // column count alone would let an INSERT with RETURNING through.
    if (sqlite3_column_count(statement.get()) == 0 || !sqlite3_stmt_readonly(statement.get()))
        throwEngineError(kEngineInvalidOperation);
    describeColumns(statement.get(), data.names, data.kinds);
    // Taken before the first step, because sqlite3_step itself may prepare the statement again
    // when it finds the schema changed.
    const int prepared = preparedCount(statement.get());
    std::vector<Cell> cells;
    int rows = 0;
    int result = sqlite3_step(statement.get());
    if (preparedCount(statement.get()) != prepared)  // the schema changed since it was kept
        describeColumns(statement.get(), data.names, data.kinds);
    // Counted after the possible second description: a SELECT * may have gained or lost columns,
    // and cellAt needs rows exactly as wide as names.
    const int columns = int(data.names.size());
    for (; result == SQLITE_ROW; result = sqlite3_step(statement.get())) {
        for (int column = 0; column < columns; ++column)
            cells.push_back(readCell(statement.get(), column));
        ++rows;
    }
    if (result != SQLITE_DONE)
        data.database->fail(result, data.sql);
    data.cells = std::move(cells);
    data.rowCount = rows;
    data.position = 0;
}

// Afterwards the set answers as an empty one without fields. It cannot be requeried, since its SQL
// and database go with the data.
void Recordset::close() { m_data.reset(); }

// -------------------------------------------------------------------------------------------------
// RowReader

RowReader::RowReader(std::unique_ptr<Data> data) : m_data(std::move(data)) {}
RowReader::RowReader(RowReader &&) noexcept = default;
RowReader &RowReader::operator=(RowReader &&) noexcept = default;
RowReader::~RowReader() = default;

// Advances one row and returns whether there is one. Values are read from the statement itself, so
// each call replaces the row that value, text and isNull see.
bool RowReader::next()
{
    // Once the rows have ended the statement is gone and further calls keep returning false.
    // Stepping a finished statement again would make SQLite start the query over.
    if (!m_data->statement)
        return false;
    const int result = sqlite3_step(m_data->statement.get());
    if (const int prepared = preparedCount(m_data->statement.get()); prepared != m_data->prepared) {
        // The schema changed since the statement was kept: its columns may have too.
        m_data->prepared = prepared;
        describeColumns(m_data->statement.get(), m_data->names, m_data->kinds);
    }
    if (result == SQLITE_ROW) {
        m_data->onRow = true;
        return true;
    }
    // Cleared before the error is reported, so that reading a value after a failed step is refused
    // as having no current record.
    m_data->onRow = false;
    if (result != SQLITE_DONE)
        m_data->database->fail(result, m_data->sql);
    m_data->statement.reset();  // releases the read lock at once
    return false;
}

// Names and kinds outlive the statement, so the fields can still be asked for after the last row.
int RowReader::fieldCount() const { return int(m_data->names.size()); }

QString RowReader::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        throwEngineError(kEngineItemNotFound, QString::number(index));
    return m_data->names.at(index);
}

int RowReader::fieldIndex(const QString &name) const { return findColumn(m_data->names, name); }

namespace {

// The row is tested first. While onRow is true the statement exists, as next() drops it only after
// clearing the flag, so callers may use it unchecked after this.
void requireCell(const RowReader::Data &data, int index)
{
    if (!data.onRow)
        throwEngineError(kEngineNoCurrentRecord);
    if (index < 0 || index >= int(data.names.size()))
        throwEngineError(kEngineItemNotFound, QString::number(index));
}

Cell currentCell(const RowReader::Data &data, int index)
{
    requireCell(data, index);
    return readCell(data.statement.get(), index);
}

}  // namespace

Variant RowReader::value(int index) const
{
    const Cell cell = currentCell(*m_data, index);  // checks the index before the kind is read
    return cellValue(cell, m_data->kinds[size_t(index)]);
}
QString RowReader::text(int index) const
{
    const Cell cell = currentCell(*m_data, index);  // checks the index before the kind is read
    return cellText(cell, m_data->kinds[size_t(index)]);
}
bool RowReader::isNull(int index) const
{
    requireCell(*m_data, index);  // the type alone: a text is not copied out to be looked at
    return sqlite3_column_type(m_data->statement.get(), index) == SQLITE_NULL;
}

// -------------------------------------------------------------------------------------------------
// QueryDef

QueryDef::QueryDef(const Database *database, QString name, QString sql, QStringList parameterNames)
    : m_database(database), m_name(std::move(name)), m_sql(std::move(sql)), m_parameterNames(std::move(parameterNames)),
      m_values(size_t(m_parameterNames.size()))
{
}

namespace {

// Lets callers write a parameter with or without its colon: ":desde" and "Desde" find the same
// one. Gives -1 when none matches.
int parameterIndex(const QStringList &names, QString name)
{
    if (name.startsWith(u':'))
        name.remove(0, 1);
    return findColumn(names, name.trimmed());
}

}  // namespace

// Values lie parallel to the parameter names and remain set, so a query can be opened repeatedly
// with just some of them changed.
void QueryDef::setParameter(const QString &name, const Variant &value)
{
    const int index = parameterIndex(m_parameterNames, name);
    if (index < 0)
        throwEngineError(kEngineItemNotFound, name);
    m_values[size_t(index)] = value;
}

Variant QueryDef::parameter(const QString &name) const
{
    const int index = parameterIndex(m_parameterNames, name);
    if (index < 0)
        throwEngineError(kEngineItemNotFound, name);
    return m_values[size_t(index)];
}

// Prepares the SQL once merely to learn its parameter names; that statement is never stepped and
// is dropped at the end of the inner block, before the real opening.
Recordset QueryDef::openRecordset() const
{
    // The parameters the SQL uses; a declared one it does not use has nothing to bind to.
    QStringList used;
    {
        const QByteArray bytes = m_sql.toUtf8();
        sqlite3_stmt *raw = nullptr;
        sqlite3_prepare_v2(m_database->handle(), bytes.constData(), int(bytes.size()), &raw, nullptr);
        const Database::Statement statement(raw);
        // SQLite numbers parameters from 1. Its names include the leading mark, which name + 1
        // skips, and a bare ? has no name and is passed over.
        for (int index = 1; statement && index <= sqlite3_bind_parameter_count(statement.get()); ++index) {
            if (const char *name = sqlite3_bind_parameter_name(statement.get(), index))
                used << QString::fromUtf8(name + 1);
        }
        if (!statement)
            used = m_parameterNames;  // the open below reports why the SQL does not prepare
    }
    Bindings bindings;
    // Each declared parameter must have a value, even one that the SQL does not use; the use
    // decides only whether it is bound. With desde and hasta declared and only :desde in the SQL,
    // both must be set and desde alone is bound.
    for (qsizetype i = 0; i < m_parameterNames.size(); ++i) {
        // A parameter never set is missing, as the engine counts "too few parameters".
        if (m_values[size_t(i)].isEmpty())
            throwEngineError(kEngineTooFewParameters, m_parameterNames.at(i));
        if (used.contains(m_parameterNames.at(i), Qt::CaseInsensitive))
            bindings.bind(m_parameterNames.at(i), m_values[size_t(i)]);
    }
    return m_database->openRecordset(m_sql, bindings);
}

// Describes the result columns without running the query, so no parameter needs a value.
std::vector<FieldInfo> QueryDef::fields() const
{
    const QByteArray bytes = m_sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const int result = sqlite3_prepare_v2(m_database->handle(), bytes.constData(), int(bytes.size()), &raw, nullptr);
    Database::Statement statement(raw);
    if (result != SQLITE_OK)
        m_database->fail(result, m_sql);
    std::vector<FieldInfo> fields;
    // SQL that holds no statement, such as a lone comment, prepares without error to a null
    // statement; the list is then empty.
    for (int column = 0; statement && column < sqlite3_column_count(statement.get()); ++column) {
        FieldInfo field;
        field.name = QString::fromUtf8(sqlite3_column_name(statement.get(), column));
        const char *declared = sqlite3_column_decltype(statement.get(), column);
        // Keeps the size, unlike columnKindOf: "varchar(50)" gives "VARCHAR(50)". An expression
        // column gets an empty type.
        field.declaredType = declared ? QString::fromUtf8(declared).toUpper() : QString();
        fields.push_back(field);
    }
    return fields;
}

}  // namespace platform
