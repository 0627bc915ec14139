#pragma once

#include "Variant.h"

#include <QString>
#include <memory>

namespace platform {

class Database;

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

}  // namespace platform
