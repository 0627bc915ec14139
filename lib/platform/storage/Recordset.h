#pragma once

#include "Variant.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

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

}  // namespace platform
