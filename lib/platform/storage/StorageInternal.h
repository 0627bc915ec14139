#pragma once
// Pieces shared by the storage engine's sources; not for use outside them.

#include "StorageEngine.h"

#include <QStringList>
#include <sqlite3.h>

#include <variant>
#include <vector>

namespace platform {

// Gives SQLite its memory from per-size free lists (StorageMemory.cpp); false when SQLite was
// already in use, and then keeps its own.
bool installStorageMemory();

// The guards of Database::allowReadingOnly and limitTime on a connection of SQLite's own
// (StorageGuards.cpp).
void allowReadingOnly(sqlite3 *connection);
void limitTime(sqlite3 *connection, qint64 milliseconds);

[[noreturn]] void throwEngineError(int number, const QString &argument = QString(), const QString &detail = QString());

// One value of a row, as SQLite stored it.
using Cell = std::variant<std::monostate, qint64, double, QString>;

// What a column's declared type says about reading its values back.
enum class ColumnKind { Plain, Currency, Boolean, Date };

Cell readCell(sqlite3_stmt *statement, int column);
// The value's text; a CURRENCY value's is its exact amount ("12.5", "3").
QString cellText(const Cell &cell, ColumnKind kind);
Variant cellValue(const Cell &cell, ColumnKind kind);
ColumnKind columnKindOf(const char *declaredType);
// Names and kinds of a prepared statement's columns.
void describeColumns(sqlite3_stmt *statement, QStringList &names, std::vector<ColumnKind> &kinds);
int findColumn(const QStringList &names, const QString &name);
// How often SQLite prepared the statement again (after a change of the schema).
inline int preparedCount(sqlite3_stmt *statement) { return sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0); }

struct Recordset::Data {
    const Database *database = nullptr;
    QString sql;
    Bindings params;
    QStringList names;
    std::vector<ColumnKind> kinds;
    std::vector<Cell> cells;  // row after row
    int rowCount = 0;
    int position = 0;         // -1 before the first row, rowCount after the last
};

struct RowReader::Data {
    const Database *database = nullptr;
    QString sql;
    Database::Statement statement;
    QStringList names;
    std::vector<ColumnKind> kinds;
    int prepared = 0;  // preparedCount when the columns were described
    bool onRow = false;
};

}  // namespace platform
