#pragma once
// A database file read and never written, whatever made it: a genuine Jet file of the Windows
// edition or a database of ours (SQLite, opened read-only and exclusively, so that no one
// changes it meanwhile). The kind is told by the file's header.
//
// A Jet file is read by the reader program LECTORJET of the program folder, started as a child
// process for each read (the catalogue at open(), one table per readRows()), with limits on its
// time, memory and error output. A crash, time-out or garbled answer of the reader makes the
// file kEngineCorruptDatabase ("not a readable database"); a missing reader kEngineCannotOpenFile.
// Rows a failing readRows() handed over before the failure were read intact, but the caller
// must not keep them as the table.
// Used where a Part reads another exercise's database; there is no Jet writer.
//
// Names of tables and columns are matched without regard to case. Values come as Variants:
// Null, or the stored value (a Jet file gives text for every kind of column; dates as
// "yyyy-mm-dd hh:mm:ss"). Failures: open() answers nullptr with `error` set; the readers throw
// EngineException. One thread.

#include "StorageEngine.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ReadOnlyDatabase {
public:
    enum class Kind { Jet, Ours };

    // kEngineFileNotFound for a missing file, kEngineUnrecognizedFormat for a file of neither
    // kind, kEngineDatabaseInUse when another program has one of ours open for writing,
    // kEngineCorruptDatabase when the reader cannot read a Jet file's catalogue.
    static std::unique_ptr<ReadOnlyDatabase> open(const QString &path, EngineError &error);
    virtual ~ReadOnlyDatabase();

    virtual Kind kind() const = 0;
    // The user tables, without the engine's own.
    virtual QStringList tableNames() const = 0;
    // The columns of a table as declared; empty when there is no such table.
    virtual QStringList columnNames(const QString &table) const = 0;
    // Hands every row's values of `columns` (in that order) to `row`.
    virtual void readRows(const QString &table, const QStringList &columns,
                          const std::function<void(const std::vector<Variant> &)> &row) const = 0;
};

}  // namespace platform
