#pragma once
// What a column's declared type admits, and how amounts are stored exactly: the storage
// engine checks every value it writes against its column here, as the engine this layer
// stands in for refused a value that does not fit (3163 too long, 3349 out of range, 3464
// not of the column's kind). Internal to the storage engine and the database build tool.
//
// Amounts (CURRENCY) are stored so that they read back exactly over the whole range of
// Currency: a whole amount as an integer, an amount a double gives back exactly (through its
// shortest decimal form) as a real, and any other (beyond some 900,000 million with
// decimals) as its decimal text in a BLOB, which no column affinity converts. Such an amount
// orders after every number in SQL comparisons; it reads back exactly.

#include "Currency.h"

#include <QString>
#include <optional>
#include <sqlite3.h>

namespace platform {

enum class ColumnType { Unchecked, Text, LongText, Long, Integer, Byte, Currency, Double, Single, DateTime, YesNo };

struct ColumnRule {
    QString name;
    ColumnType type = ColumnType::Unchecked;
    int size = 0;  // characters of TEXT(n); 0 for no limit
};

// The rule of a declared type ("TEXT(50)", "long", "CURRENCY"); Unchecked for a type outside
// the storage conventions.
ColumnRule columnRuleOf(const QString &name, const QString &declaredType);

// The engine error number of a stored value that does not fit its column (after SQLite's
// column affinity), 0 when it fits. NULL always fits (NOT NULL is the schema's own check).
int misfitNumber(const ColumnRule &rule, sqlite3_value *value);

// Binds an amount as described above; a SQLite result code.
int bindCurrency(sqlite3_stmt *statement, int index, Currency amount);

// The amount a stored real stands for: its shortest decimal form, rounded to four decimals
// (halves to even). Nothing when it is out of range or not finite.
std::optional<Currency> currencyFromReal(double value);
// The amount of a stored text or BLOB of an amount ("-12.5"); nothing when it is none.
std::optional<Currency> currencyFromText(const QString &text);

// The checks of a DATETIME value: "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss", a real date and time.
bool isStoredDate(const QString &text);

}  // namespace platform
