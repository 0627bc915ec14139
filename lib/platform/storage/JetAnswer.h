#pragma once
// Reading the answer of the Jet reader program (the framed stream of JetFrames.h): the bytes as
// they come, split into frames and checked, then the catalogue or one table's rows taken from
// the frames. Apart from the child process that writes the bytes, so that the reading can be
// tried on any bytes. Every fault throws EngineException kEngineCorruptDatabase naming the file.

#include "StorageEngine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::jetframes {

// The stream split into frames: the magic first, a frame no longer than kMaxFrame, nothing
// after the end frame.
class Splitter {
public:
    explicit Splitter(QString file) : m_file(std::move(file)) {}
    // The next bytes of the stream; each whole frame goes to `frame` as soon as it is complete.
    void feed(QByteArrayView bytes, const std::function<void(char, const QByteArray &)> &frame);
    // Throws unless the end frame came with nothing after it.
    void finish() const;

private:
    QString m_file;
    QByteArray m_pending;
    bool m_header = false;
    bool m_ended = false;
};

struct Table {
    QString name;
    QStringList columns;
};

// The frames of a catalogue run: each table's name, then its columns; the end frame counts the
// tables.
class CatalogueReader {
public:
    explicit CatalogueReader(QString file) : m_file(std::move(file)) {}
    void frame(char tag, const QByteArray &payload);
    // The tables read; throws unless the end frame was read.
    std::vector<Table> tables() const;

private:
    QString m_file;
    std::vector<Table> m_tables;
    bool m_ended = false;
};

// The frames of a table run: the table's columns as the catalogue has them, in its order, then
// its rows, each value in `positions`' order handed to `row`; the end frame counts the rows.
class RowsReader {
public:
    RowsReader(QString file, const Table &table, std::vector<int> positions,
               std::function<void(const std::vector<Variant> &)> row);
    void frame(char tag, const QByteArray &payload);
    // Throws unless the end frame was read.
    void finish() const;

private:
    QString m_file;
    const Table &m_table;
    std::vector<int> m_positions;
    std::function<void(const std::vector<Variant> &)> m_row;
    QStringList m_sent;
    uint32_t m_rows = 0;
    bool m_ended = false;
    std::vector<Variant> m_fields;
    std::vector<Variant> m_values;
};

}  // namespace platform::jetframes
