/*
 * Turns SQLite failures into the engine's error numbers with Castilian descriptions, by way of two
 * tables: one from result codes and message patterns to numbers, one from numbers to texts.
 * mapSqliteError() walks the first table, takes the affected name out of the SQLite message and
 * hands number and name to engineError(), which fills in the text and keeps the raw message as
 * detail. Constraint failures that SQLite reports too vaguely are refined by looking at the schema
 * on the failing connection, or at the statement kind, which statementKindOf() reads from the SQL
 * text. The tables are constant, so no state passes from one call to the next.
 */
#include "StorageErrors.h"

#include "StorageFunctions.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace platform {
namespace {

// The engine's texts. "|" stands for the name the failure is about; without a name the
// quoted or bracketed place that holds it, or the part in braces, is left out.
struct ErrorText {
    int number;
    // UTF-8, decoded by engineErrorText(). Every "|" in it is replaced, so the character can't be
    // used as plain text here.
    const char *text;
};

// Looked up by number, so the order of rows doesn't matter. A number without a row still reaches
// the caller, but with the reserved-error text as its description.
constexpr ErrorText kErrorTexts[] = {
    {kErrInvalidProcedureCall, "Llamada a procedimiento o argumento no válido."},
    {kEngineOutOfMemory, "Memoria insuficiente."},
    {kErrInvalidUseOfNull, "Uso no válido de Null."},
    {kEngineReservedError, "Error reservado (|); no hay ningún mensaje para este error."},
    {kEngineTableExists, "La tabla '|' ya existe."},
    {kEngineNoCurrentRecord, "No hay ningún registro activo."},
    {kEngineTransactionEnded,
     "La base de datos deshizo la transacción por un error anterior: no se ha guardado nada de ella y no se "
     "ejecuta ninguna instrucción más de ella."},
    {kEngineDuplicateKey,
     "No se realizaron los cambios solicitados porque crearían valores duplicados en el índice, la clave "
     "principal o la relación (|). Cambie los datos de los campos que contienen datos duplicados."},
    {kEngineFileNotFound, "No se encontró el archivo '|'."},
    {kEngineDiskFull, "No hay suficiente espacio en el disco."},
    {kEngineCannotUpdateReadOnly, "No se puede actualizar. La base de datos o el objeto es de sólo lectura."},
    {kEngineDiskOrNetworkError, "Error de disco o de red."},
    {kEngineCorruptDatabase, "No se puede abrir la base de datos '|'. El archivo puede estar dañado."},
    {kEngineCannotOpenFile,
     "No se puede abrir el archivo '|'. No tiene permiso para ver sus datos o no es un archivo."},
    {kEngineNullInKey, "El índice o la clave principal no puede contener un valor Null (|)."},
    {kEngineOperationCancelled, "El usuario canceló la operación."},
    {kEngineTooFewParameters, "Pocos parámetros{: '|' no es un campo conocido ni tiene valor}."},
    {kEngineCannotExecuteSelect, "No se puede ejecutar una consulta de selección."},
    {kEngineSyntaxError, "Error de sintaxis en la expresión de consulta (|)."},
    {kEngineTableNotFound, "No se encuentra la tabla o la consulta '|'. Asegúrese de que existe y de que el nombre "
                           "está escrito correctamente."},
    {kEngineAmbiguousField, "El campo '|' puede referirse a más de una tabla de la cláusula FROM."},
    {kEngineUndefinedFunction, "Función '|' no definida en la expresión."},
    {kEngineUnknownFieldInInsert, "La instrucción INSERT INTO contiene el campo desconocido '|'."},
    {kEngineInvalidStatement,
     "Instrucción SQL no válida; se esperaba 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' o 'UPDATE'."},
    {kEngineCharactersAfterEnd, "Hay caracteres después del final de la instrucción SQL."},
    {kEngineFieldTooSmall, "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar."},
    {kEngineRecordDeleted, "El registro se ha eliminado."},
    {kEngineRelatedRecordsExist,
     "No se puede eliminar o cambiar el registro porque hay registros relacionados en otra tabla."},
    {kEngineRelatedRecordRequired,
     "No se puede agregar o cambiar el registro porque se necesita un registro relacionado en otra tabla (|)."},
    {kEngineDatabaseExists, "La base de datos '|' ya existe."},
    {kEngineInvalidOperation, "Operación no válida."},
    {kEngineRecordLocked, "No se pudo actualizar; está bloqueado por otro usuario."},
    {kEngineTableLocked, "No se pudo bloquear la tabla; otro usuario la está utilizando."},
    {kEngineItemNotFound, "Elemento no encontrado en esta colección (|)."},
    {kEngineFieldRequired, "El campo '|' no puede contener un valor Null porque su propiedad Requerido es Verdadero. "
                           "Escriba un valor en este campo."},
    {kEngineValidationRule, "Uno o más valores no están permitidos por la regla de validación (|)."},
    {kEngineUnrecognizedFormat, "Formato de base de datos '|' no reconocido."},
    {kEngineValueCountMismatch, "El número de valores de la consulta y el de campos de destino no coinciden."},
    {kEngineNumericOverflow, "Desbordamiento del campo numérico."},
    {kEngineDatabaseInUse, "No se puede abrir la base de datos '|': otro usuario la tiene abierta en modo exclusivo o "
                           "la está utilizando."},
    {kEngineIndexExists, "La tabla ya tiene un índice llamado '|'."},
    {kEngineTypeMismatch, "No coinciden los tipos de datos en la expresión de criterios (|)."},
};

// How SQLite failures become engine numbers, in order: the first row whose code matches
// (an extended code exactly, a primary code by its low byte) and whose message pattern
// matches, if it has one, gives the number; its first capture, if any, is the name.
struct SqliteRule {
    int code;
    // nullptr means that the code alone decides; the error then carries no name and the text loses
    // its place for one.
    const char *messagePattern;
    int number;
};

// Order matters: the specific constraint rows must stand before SQLITE_CONSTRAINT, whose primary
// code 19 also matches their extended codes (1555 & 0xFF = 19). That general row picks up the
// remaining kinds, and specific ones whose message didn't fit their pattern. The SQLITE_ERROR rows
// share one code and are told apart by message only, so they depend on SQLite's English wording.
constexpr SqliteRule kSqliteRules[] = {
    {SQLITE_CONSTRAINT_PRIMARYKEY, R"re(constraint failed: (.+)$)re", kEngineDuplicateKey},
    {SQLITE_CONSTRAINT_UNIQUE, R"re(constraint failed: (.+)$)re", kEngineDuplicateKey},
    {SQLITE_CONSTRAINT_NOTNULL, R"re(constraint failed: (.+)$)re", kEngineFieldRequired},  // or kEngineNullInKey
    {SQLITE_CONSTRAINT_FOREIGNKEY, nullptr, kEngineRelatedRecordRequired},  // or kEngineRelatedRecordsExist
    {SQLITE_CONSTRAINT_CHECK, R"re(constraint failed: (.+)$)re", kEngineValidationRule},
    {SQLITE_CONSTRAINT, R"re(^(.+)$)re", kEngineValidationRule},
    {SQLITE_BUSY, nullptr, kEngineRecordLocked},
    {SQLITE_LOCKED, nullptr, kEngineTableLocked},
    {SQLITE_READONLY, nullptr, kEngineCannotUpdateReadOnly},
    {SQLITE_CANTOPEN, nullptr, kEngineCannotOpenFile},
    {SQLITE_PERM, nullptr, kEngineCannotOpenFile},
    {SQLITE_NOTADB, nullptr, kEngineUnrecognizedFormat},
    {SQLITE_CORRUPT, nullptr, kEngineCorruptDatabase},
    {SQLITE_FULL, nullptr, kEngineDiskFull},
    {SQLITE_IOERR, nullptr, kEngineDiskOrNetworkError},
    {SQLITE_NOMEM, nullptr, kEngineOutOfMemory},
    {SQLITE_MISMATCH, nullptr, kEngineTypeMismatch},
    {SQLITE_TOOBIG, nullptr, kEngineFieldTooSmall},
    {SQLITE_INTERRUPT, nullptr, kEngineOperationCancelled},
    {SQLITE_RANGE, nullptr, kEngineTooFewParameters},
    {SQLITE_ERROR, R"re(^no such (?:table|view): (?:main\.)?(.+)$)re", kEngineTableNotFound},
    {SQLITE_ERROR, R"re(^no such column: (.+)$)re", kEngineTooFewParameters},
    {SQLITE_ERROR, R"re(^table \S+ has no column named (.+)$)re", kEngineUnknownFieldInInsert},
    {SQLITE_ERROR, R"re(^(?:table|view) "?(.+?)"? already exists$)re", kEngineTableExists},
    {SQLITE_ERROR, R"re(^index (.+) already exists$)re", kEngineIndexExists},
    {SQLITE_ERROR, R"re(^ambiguous column name: (.+)$)re", kEngineAmbiguousField},
    {SQLITE_ERROR, R"re(^no such function: (.+)$)re", kEngineUndefinedFunction},
    {SQLITE_ERROR, R"re(^wrong number of arguments to function (.+)\(\)$)re", kEngineUndefinedFunction},
    {SQLITE_ERROR, R"re((?:values for \d+ columns|has \d+ columns but \d+ values were supplied))re",
     kEngineValueCountMismatch},
    {SQLITE_ERROR, R"re(^(.*(?:syntax error|incomplete input|unrecognized token).*)$)re", kEngineSyntaxError},
    {SQLITE_ERROR, R"re(^cannot modify (.+) because it is a view$)re", kEngineCannotUpdateReadOnly},
    {SQLITE_ERROR, R"re(^(?:attempt to write a readonly database)$)re", kEngineCannotUpdateReadOnly},
};

// Primary codes fit in one byte and extended codes add a subtype above it, so 0xFF separates the
// two sorts of rule. A rule for 1299 (NOT NULL) matches 1299 only, while a rule for 19 matches 19,
// 1299 and 1555 alike.
bool codeMatches(int ruleCode, int extendedCode)
{
    return ruleCode > 0xFF ? ruleCode == extendedCode : ruleCode == (extendedCode & 0xFF);
}

QString unquoted(QString name)
{
    name = name.trimmed();
    // The size test keeps a lone quote character, which both starts and ends the name, from being
    // taken for a pair. One pair at most is removed.
    if (name.size() >= 2 && ((name.startsWith(u'"') && name.endsWith(u'"')) || (name.startsWith(u'[') && name.endsWith(u']'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

// One query on the connection that the caller is failing on; empty on any failure.
QList<QStringList> queryRows(sqlite3 *connection, const char *sql, const QString &argument)
{
    // Preparing a statement here replaces the connection's last error, so the failing code and
    // message must have been read before; mapSqliteError() receives them as arguments for that
    // reason.
    QList<QStringList> rows;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        return rows;
    // Binds the name as ?1, so a table name with quotes or spaces needs no escaping.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    const QByteArray bytes = argument.toUtf8();
    sqlite3_bind_text(statement, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    // A step that fails ends the loop just as the end of the data does, so the statement is
    // finalized either way.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
        rows << row;
    }
    sqlite3_finalize(statement);
    return rows;
}

// "T.C" of a NOT NULL failure: is C part of T's primary key?
bool isKeyColumn(sqlite3 *connection, const QString &qualifiedColumn)
{
    // The message gives "Clientes.Id", split at the first dot into table and column. Without a dot
    // there is nothing to look up, and the failure stays an ordinary required-field error.
    const qsizetype dot = qualifiedColumn.indexOf(u'.');
    if (dot < 0)
        return false;
    const QString table = qualifiedColumn.left(dot);
    const QString column = qualifiedColumn.mid(dot + 1);
    for (const QStringList &row : queryRows(connection, "SELECT name, pk FROM pragma_table_info(?1)", table))
        if (row.value(0).compare(column, Qt::CaseInsensitive) == 0)
            return row.value(1).toInt() > 0;
    return false;
}

// The table an UPDATE changes: "UPDATE [OR action] name".
QString updatedTable(const QString &sql)
{
    // Double quotes or brackets let a name contain spaces: "UPDATE OR IGNORE [Mis Clientes] SET
    // ..." gives Mis Clientes. When the pattern doesn't match, the result is empty and
    // foreignKeyNumberForUpdate() uses its default.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*UPDATE\s+(?:OR\s+\w+\s+)?("[^"]+"|\[[^\]]+\]|`[^`]+`|[\w.]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(sql);
    return match.hasMatch() ? unquoted(match.captured(1)) : QString();
}

// A foreign key failing on UPDATE: the row is missing its parent, unless the table is only
// a parent (then children would be left behind).
int foreignKeyNumberForUpdate(sqlite3 *connection, const QString &sql)
{
    // SQLite's foreign key message names neither table nor relation, so the table comes from the
    // SQL and its role from the schema.
    const QString table = updatedTable(sql);
    if (table.isEmpty() || !connection)
        return kEngineRelatedRecordRequired;
    const bool hasParents = !queryRows(connection, "SELECT 1 FROM pragma_foreign_key_list(?1)", table).isEmpty();
    // Scans the foreign keys of all tables for ones that refer to this table; NOCASE because
    // REFERENCES may spell the name in another case than the UPDATE.
    const bool hasChildren =
        !queryRows(connection,
                   "SELECT 1 FROM sqlite_schema AS s, pragma_foreign_key_list(s.name) AS f "
                   "WHERE s.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE",
                   table)
             .isEmpty();
    // If Pedidos refers to Clientes, a failing update of Clientes reports existing related records
    // and one of Pedidos a missing related record. A table that is both parent and child, such as
    // one that refers to itself, is ambiguous and gets the second answer.
    return hasChildren && !hasParents ? kEngineRelatedRecordsExist : kEngineRelatedRecordRequired;
}

}  // namespace

StatementKind statementKindOf(const QString &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // Loops because comments and blanks may alternate; each pass skips one run of blanks and at
    // most one comment, and the first other character ends it.
    for (;;) {
        while (i < n && (sql.at(i).isSpace() || sql.at(i) == u'('))
            ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < n && sql.at(end).isLetter())
        ++end;
    const QString word = sql.mid(i, end - i).toUpper();
    if (word == QLatin1String("SELECT") || word == QLatin1String("WITH") || word == QLatin1String("VALUES"))
        return StatementKind::Select;
    if (word == QLatin1String("INSERT") || word == QLatin1String("REPLACE"))
        return StatementKind::Insert;
    if (word == QLatin1String("UPDATE"))
        return StatementKind::Update;
    if (word == QLatin1String("DELETE"))
        return StatementKind::Delete;
    return StatementKind::Other;
}

QString engineErrorText(int number, const QString &argument)
{
    for (const ErrorText &entry : kErrorTexts) {
        if (entry.number != number)
            continue;
        QString text = QString::fromUtf8(entry.text);
        // Braces are settled before the name goes in, so braces within the name survive. With the
        // name "x", the too-few-parameters text becomes "Pocos parámetros: 'x' no es un campo
        // conocido ni tiene valor."; without one it is "Pocos parámetros."
        static const QRegularExpression optionalPart(QStringLiteral(R"(\{([^}]*)\})"));
        text.replace(optionalPart, argument.isEmpty() ? QString() : QStringLiteral("\\1"));
        if (argument.isEmpty()) {
            // The forms with a leading space go first, so that no double space stays behind: "La
            // tabla '|' ya existe." becomes "La tabla ya existe."
            text.remove(QStringLiteral(" '|'"));
            text.remove(QStringLiteral(" (|)"));
            text.remove(QStringLiteral("'|'"));
        }
        text.replace(u'|', argument);
        return text;
    }
    // An empty result tells engineError() that the number has no text.
    return QString();
}

EngineError engineError(int number, const QString &argument, const QString &detail)
{
    EngineError error;
    error.number = number;
    error.description = engineErrorText(number, argument);
    // The error keeps the number it was given; only the description falls back, showing that
    // number in parentheses.
    if (error.description.isEmpty())
        error.description = engineErrorText(kEngineReservedError, QString::number(number));
    error.detail = detail;
    return error;
}

// Needs the extended result code: a bare 19 would match only the general constraint row and turn a
// duplicate key into a validation failure. The connection may be null, in which case the schema
// lookups are skipped and the table's default number stands.
EngineError mapSqliteError(int extendedResultCode, const QString &sqliteMessage, StatementKind kind,
                           sqlite3 *connection, const QString &sql)
{
    // Failures raised by our own SQL functions carry their number.
    static const QRegularExpression functionError(
        QStringLiteral(R"(^\[engine:(\d+)\] (.*)$)"), QRegularExpression::DotMatchesEverythingOption);
    // "[engine:3163] text" yields number 3163 and "text" as the finished description. This comes
    // before the rules, which would otherwise judge the message by its SQLite code and lose the
    // number.
    if (const QRegularExpressionMatch match = functionError.match(sqliteMessage); match.hasMatch()) {
        EngineError error;
        error.number = match.captured(1).toInt();
        error.description = match.captured(2);
        error.detail = sqliteMessage;
        return error;
    }
    // Tests only that the prefix constant is larger than one byte. The pattern above spells the
    // prefix out, so the two have to change together.
    static_assert(sizeof(kFunctionErrorPrefix) > 1);

    for (const SqliteRule &rule : kSqliteRules) {
        if (!codeMatches(rule.code, extendedResultCode))
            continue;
        QString argument;
        if (rule.messagePattern) {
            const QRegularExpression pattern(QString::fromUtf8(rule.messagePattern));
            const QRegularExpressionMatch match = pattern.match(sqliteMessage);
            // A matching code with a different message isn't final; the search goes on with the
            // next row.
            if (!match.hasMatch())
                continue;
            // For a pattern without a capture group this is an empty string, the same as having no
            // name.
            argument = unquoted(match.captured(1));
        }
        int number = rule.number;
        // "NOT NULL constraint failed: Clientes.Id" arrives here as "Clientes.Id"; if Id belongs
        // to the primary key, the null-in-key number replaces the required-field one.
        if (rule.code == SQLITE_CONSTRAINT_NOTNULL && connection && isKeyColumn(connection, argument))
            number = kEngineNullInKey;
        if (rule.code == SQLITE_CONSTRAINT_FOREIGNKEY) {
            // Deleting a row can only strand its children, so the kind settles it. An update can
            // break either side and needs the schema; any other kind keeps the missing-parent
            // number of the table.
            if (kind == StatementKind::Delete)
                number = kEngineRelatedRecordsExist;
            else if (kind == StatementKind::Update)
                number = foreignKeyNumberForUpdate(connection, sql);
        }
        return engineError(number, argument, sqliteMessage);
    }
    // No row fitted: the SQLite message itself fills the place in the reserved-error text, so the
    // cause stays visible in the description.
    return engineError(kEngineReservedError, sqliteMessage, sqliteMessage);
}

}  // namespace platform
