#pragma once
// The one place where SQLite's result codes become the engine's error numbers and their
// Castilian descriptions (see EngineErrorNumber in StorageEngine.h). Nothing else in the
// system looks at SQLite result codes.

#include "StorageEngine.h"

#include <QString>

namespace platform {

// The kind of statement that failed, which decides between numbers SQLite does not tell
// apart (a foreign key failing on INSERT means a missing parent, on DELETE existing children).
enum class StatementKind { Other, Select, Insert, Update, Delete };

// Reads the kind from the statement's first word (comments and blanks skipped).
StatementKind statementKindOf(const QString &sql);

// The engine error for a SQLite extended result code and SQLite's message. The caller may
// pass the connection so that a NOT NULL failure on a key column gives kEngineNullInKey and a
// foreign-key failure on UPDATE can be told apart by the table's relations; without it the
// plain numbers are used.
EngineError mapSqliteError(int extendedResultCode, const QString &sqliteMessage, StatementKind kind,
                           sqlite3 *connection = nullptr, const QString &sql = QString());

// The engine's text for an error number ("" for numbers that are not the engine's).
// `argument` fills the place of a name in texts that have one (table, field, file).
QString engineErrorText(int number, const QString &argument = QString());

// An EngineError for a number, with its text.
EngineError engineError(int number, const QString &argument = QString(), const QString &detail = QString());

}  // namespace platform
