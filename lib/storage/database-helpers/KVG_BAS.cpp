/*
 * Runs reading statements against an engine database, turns the results into keyed collections and
 * answers existence questions. Every row set comes from runQuery: booConsultaDAO passes its
 * options through, the colConsultaDAO forms wrap the outcome in an optional, and
 * booDAO_ExisteRegistro builds its own SELECT and counts the rows. The functions that take a file
 * path open the database for one call and hand over to those that take an open one. No state is
 * kept between calls.
 */
#include "KVG_BAS.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_COL.h"
#include "KVG_STR.h"
#include "StorageEngine.h"
#include "StorageErrors.h"

using helpers::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace KVG_BAS {

namespace {

const QString kQueryTitle = QStringLiteral("Consulta Base Datos");

QString descriptionOf(const std::exception &error) { return RunError::describe(error); }

QStringList keyFieldNames(const QString &keyFields)
{
    Collection parts;
    KVG_STR::DescomponerCadena(keyFields, QStringLiteral(","), parts, 0, true, false);
    QStringList names;
    for (const auto &entry : parts) {
        const QString name = entry.value.toString();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// The query worker behind booConsultaDAO, with the statement's values bound.
bool runQuery(platform::Database &database, Collection &rows, const QString &sql,
              const platform::Bindings &params, int32_t maximum, const QString &keyFields,
              bool nameValue)
{
    const QStringList keys = keyFieldNames(keyFields);
    // Emptied before the statement runs, so a statement the engine refuses leaves no rows of an
    // earlier call behind.
    KVG_COL::VaciarColeccion(rows);

    std::optional<platform::RowReader> reader;
    try {
        reader.emplace(database.read(sql, params));
    } catch (const std::exception &error) {
        reportFailure(kQueryTitle, descriptionOf(error));
        return false;
    }

    bool failed = false;
    int32_t count = 0;
    try {
        QStringList names;
        while (!failed && reader->next()) {
            if (names.isEmpty()) {
                for (int index = 0; index < reader->fieldCount(); ++index)
                    names << upperTrim(reader->fieldName(index));
            }
            ++count;
            Collection row;
            bool rowRead = true;
            for (int index = 0; index < names.size(); ++index) {
                const QString value = reader->isNull(index) ? QString() : reader->text(index);
                Variant item(value);
                if (nameValue) {
                    Collection pair;
                    pair.add(Variant(names[index]), QStringLiteral("NOMBRE"));
                    pair.add(Variant(value), QStringLiteral("VALOR"));
                    item = Variant(pair);
                }
                // Two result columns that differ only in case or outer blanks, such as "Total" and
                // "TOTAL", share one key, so the query fails here; an alias in the statement keeps
                // them apart.
                if (!row.tryAdd(item, names[index])) {
                    reportFailure(kQueryTitle, RunError::standardDescription(kErrDuplicateKey));
                    rowRead = false;
                    break;
                }
            }
            if (!rowRead) {
                failed = true;
                break;
            }

            QString rowKey;
            // Key fields CODIGO and ANIO with the values "a1 " and "2010" give "A1", then
            // "A1_2010". The separator is written only when something precedes it: an empty first
            // value gives "2010" alone, an empty last value gives "A1_".
            for (const QString &field : keys) {
                const Variant *value = row.find(upperTrim(field));
                if (!value) {
                    reportFailure(kQueryTitle,
                                  RunError::standardDescription(kErrInvalidProcedureCall));
                    failed = true;
                    break;
                }
                // In name/value mode every item is a collection, so key fields combined with that
                // mode end in this type mismatch.
                if (value->isObject()) {
                    reportFailure(kQueryTitle, RunError::standardDescription(kErrTypeMismatch));
                    failed = true;
                    break;
                }
                const QString part = upperTrim(value->toString());
                rowKey = rowKey.isEmpty() ? part : rowKey + u'_' + part;
            }
            if (!rows.tryAdd(Variant(row), rowKey)) {
                reportFailure(kQueryTitle, RunError::standardDescription(kErrDuplicateKey));
                failed = true;
            }
            // Tested after the row is stored: a maximum of 1 keeps one row, and 0 or a negative
            // number never stops the loop. Reaching the maximum counts as success.
            if (maximum > 0 && count >= maximum)
                break;
        }
    } catch (const std::exception &error) {
        reportFailure(kQueryTitle, descriptionOf(error));
        failed = true;
    }
    reader.reset();
    return !failed;
}

// The value of a literal as a caller of booDAO_ExisteRegistro forms it, ready to bind.
std::optional<Variant> literalValue(const QString &literal)
{
    // The quoted form is tested first, so '12' between quotes stays a text while a bare 12 becomes
    // a number.
    const QString text = trimBlanks(literal);
    if (text.size() >= 2 && text.front() == u'\'' && text.back() == u'\'') {
        // With 'a''b' the inner part is a''b; taking out the doubled quotes leaves ab, so it is
        // accepted and bound as a'b. With 'a'b' a lone quote remains and nothing is returned.
        const QString inner = text.mid(1, text.size() - 2);
        // Every quote inside must come doubled.
        if (QString(inner).replace(QStringLiteral("''"), QString()).contains(u'\''))
            return std::nullopt;
        return Variant(QString(inner).replace(QStringLiteral("''"), QStringLiteral("'")));
    }
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return Variant(int32_t(1));
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return Variant(int32_t(0));
    bool whole = false;
    const qlonglong number = text.toLongLong(&whole);
    if (whole) {
        // 12 is bound as a 32-bit integer; 3000000000 exceeds that range and goes on as a double,
        // which holds whole numbers exactly up to 2^53.
        if (number >= INT32_MIN && number <= INT32_MAX)
            return Variant(int32_t(number));
        return Variant(double(number));
    }
    bool real = false;
    // Reached by fractions such as 12.5 and by whole numbers too long for 64 bits. The decimal
    // sign is the point whatever the user's locale, so 12,5 is refused.
    const double value = text.toDouble(&real);
    if (real)
        return Variant(value);
    return std::nullopt;
}

// Doubling the inner quotes keeps the name a single identifier: A"B becomes "A""B".
QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

bool booConsultaDAO(platform::Database &database, Collection &rows, const QString &sql,
                    int32_t maximum, const QString &keyFields, bool nameValue, bool scrollable)
{
    Q_UNUSED(scrollable);
    return runQuery(database, rows, sql, platform::Bindings(), maximum, keyFields, nameValue);
}

// An empty collection means that the query ran and found nothing; no value means that it failed.
std::optional<Collection> colConsultaDAO(platform::Database &database, const QString &sql,
                                         int32_t maximum, const QString &keyFields, bool unused,
                                         bool nameValue, bool scrollable)
{
    Q_UNUSED(unused);
    Collection rows;
    if (!booConsultaDAO(database, rows, sql, maximum, keyFields, nameValue, scrollable))
        return std::nullopt;
    return rows;
}

std::optional<Collection> colConsultaDAO(platform::Database &database, const QString &sql,
                                         const platform::Bindings &params)
{
    Collection rows;
    if (!runQuery(database, rows, sql, params, 0, QString(), false))
        return std::nullopt;
    return rows;
}

// False covers both the absence of a matching row and a failure on the way; only the box tells
// them apart.
bool booDAO_ExisteRegistro(platform::Database &database, const QString &table, const QString &field,
                           const QString &value, const QString &extraCondition)
{
    const QString title = QStringLiteral("booDAO_ExisteRegistro");
    QString storedTable;
    QString storedField;
    try {
        // The caller's field name is matched without regard to case and replaced by the database's
        // own spelling, so it enters the statement only after being found among the table's
        // fields.
        for (const platform::FieldInfo &info : database.fields(table)) {
            if (info.name.compare(field, Qt::CaseInsensitive) == 0)
                storedField = info.name;
        }
        storedTable = database.hasTable(table) ? database.tableName(table) : table;
    } catch (const std::exception &error) {
        reportFailure(title, descriptionOf(error));
        return false;
    }
    if (storedField.isEmpty()) {
        reportFailure(title, platform::engineErrorText(platform::kEngineItemNotFound, field));
        return false;
    }
    const std::optional<Variant> bound = literalValue(value);
    if (!bound) {
        reportFailure(title, helpers::localized(
                                 QStringLiteral("El valor «%1» no es un número ni un texto entre comillas simples."),
                                 QStringLiteral("«%1» balioa ez da zenbaki bat, ezta komatxo bakunen arteko testu bat ere."))
                                 .arg(value));
        return false;
    }

    // For field CODIGO of table T this gives SELECT "CODIGO" FROM "T" WHERE "CODIGO" = ?. One arg
    // call fills in both names, so a %1 inside a name is not taken for a place. Only one value is
    // bound, so extraCondition must have its values written in.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                      .arg(quotedName(storedField), quotedName(storedTable));
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" AND ") + extraCondition;
    Collection rows;
    const bool read = runQuery(database, rows, sql, platform::Bindings{*bound}, 0, QString(), false);
    return read && rows.count() > 0;
}

bool booExisteRegistro(const QString &databasePath, const QString &table, const QString &field,
                       const QString &value, const QString &extraCondition)
{
    platform::EngineError error;
    const std::unique_ptr<platform::Database> database =
        platform::Database::open(databasePath, false, true, error);
    if (!database) {
        reportFailure(QStringLiteral("booExisteRegistro"), error.description);
        return false;
    }
    return booDAO_ExisteRegistro(*database, table, field, value, extraCondition);
}

// The exception is swallowed, so false may also mean that the engine could not answer.
bool booExisteTabla(platform::Database &database, const QString &name)
{
    try {
        return database.hasTable(name);
    } catch (const std::exception &) {
        return false;
    }
}

bool booExisteConsulta(platform::Database &database, const QString &name)
{
    try {
        return database.hasQuery(name);
    } catch (const std::exception &) {
        return false;
    }
}

bool booComprobarBaseDatos(const QString &databasePath, int32_t kind, const QString &name)
{
    platform::EngineError error;
    const std::unique_ptr<platform::Database> database =
        platform::Database::open(databasePath, true, true, error);
    if (!database) {
        reportFailure(QStringLiteral("Comprobar Base de Datos"), error.description);
        return false;
    }
    // The kind is looked at only once the file is open, so an unknown kind still shows the box
    // when the file cannot be opened.
    switch (kind) {
    case kCheckTable:
        return booExisteTabla(*database, name);
    case kCheckStoredQuery:
        return booExisteConsulta(*database, name);
    default:
        return false;
    }
}

}  // namespace KVG_BAS
