// The Jet reader's answer, read from its bytes.

#include "JetAnswer.h"

#include "JetFrames.h"
#include "StorageErrors.h"

#include <string_view>

namespace platform::jetframes {

namespace {

[[noreturn]] void fail(const QString &file)
{
    throw EngineException(engineError(kEngineCorruptDatabase, file));
}

// The pieces of a frame's payload; every read is checked against its end.
class Pieces {
public:
    Pieces(const QByteArray &data, const QString &file) : m_data(data), m_file(file) {}
    bool atEnd() const { return m_position == m_data.size(); }
    char byte()
    {
        require(1);
        return m_data.at(m_position++);
    }
    QByteArray bytes(qsizetype count)
    {
        require(count);
        const QByteArray result = m_data.mid(m_position, count);
        m_position += count;
        return result;
    }
    uint32_t number()
    {
        require(4);
        const uint32_t value = get32(m_data.constData() + m_position);
        m_position += 4;
        return value;
    }
    QByteArray rest() { return bytes(m_data.size() - m_position); }

private:
    void require(qsizetype count) const
    {
        if (count < 0 || m_data.size() - m_position < count)
            fail(m_file);
    }
    const QByteArray &m_data;
    const QString &m_file;
    qsizetype m_position = 0;
};

}  // namespace

void Splitter::feed(QByteArrayView bytes, const std::function<void(char, const QByteArray &)> &frame)
{
    if (bytes.isEmpty())
        return;
    if (m_ended)
        fail(m_file);
    m_pending.append(bytes);
    if (!m_header) {
        if (m_pending.size() < qsizetype(kMagic.size()))
            return;
        if (std::string_view(m_pending.constData(), kMagic.size()) != kMagic)
            fail(m_file);
        m_pending.remove(0, qsizetype(kMagic.size()));
        m_header = true;
    }
    qsizetype position = 0;
    while (!m_ended && m_pending.size() - position >= 5) {
        const char tag = m_pending.at(position);
        const uint32_t length = get32(m_pending.constData() + position + 1);
        if (length > kMaxFrame)
            fail(m_file);
        if (m_pending.size() - position - 5 < qsizetype(length))
            break;
        frame(tag, m_pending.mid(position + 5, qsizetype(length)));
        m_ended = tag == kEnd;
        position += 5 + qsizetype(length);
    }
    m_pending.remove(0, position);
    if (m_ended && !m_pending.isEmpty())
        fail(m_file);
}

void Splitter::finish() const
{
    if (!m_ended || !m_pending.isEmpty())
        fail(m_file);
}

void CatalogueReader::frame(char tag, const QByteArray &payload)
{
    Pieces pieces(payload, m_file);
    if (tag == kTable && !payload.isEmpty()) {
        m_tables.push_back({QString::fromUtf8(payload), {}});
    } else if (tag == kColumn && !m_tables.empty() && payload.size() > 1) {
        pieces.byte();
        m_tables.back().columns << QString::fromUtf8(pieces.rest());
    } else if (tag == kEnd && pieces.number() == m_tables.size() && pieces.atEnd()) {
        m_ended = true;
    } else {
        fail(m_file);
    }
}

std::vector<Table> CatalogueReader::tables() const
{
    if (!m_ended)
        fail(m_file);
    return m_tables;
}

RowsReader::RowsReader(QString file, const Table &table, std::vector<int> positions,
                       std::function<void(const std::vector<Variant> &)> row)
    : m_file(std::move(file)), m_table(table), m_positions(std::move(positions)), m_row(std::move(row)),
      m_values(m_positions.size())
{
}

void RowsReader::frame(char tag, const QByteArray &payload)
{
    Pieces pieces(payload, m_file);
    if (tag == kColumn && m_rows == 0 && payload.size() > 1) {
        pieces.byte();
        m_sent << QString::fromUtf8(pieces.rest());
        return;
    }
    if (tag == kEnd) {
        m_ended = pieces.number() == m_rows && pieces.atEnd();
        if (!m_ended)
            fail(m_file);
        return;
    }
    // The columns must be the catalogue's, in its order, before the first row.
    if (tag != kRow || m_sent != m_table.columns)
        fail(m_file);
    m_fields.clear();
    for (qsizetype i = 0; i < m_sent.size(); ++i) {
        const char mark = pieces.byte();
        if (mark == 0)
            m_fields.push_back(Variant::null());
        else if (mark == 1)
            m_fields.push_back(Variant(QString::fromUtf8(pieces.bytes(qsizetype(pieces.number())))));
        else
            fail(m_file);
    }
    if (!pieces.atEnd())
        fail(m_file);
    ++m_rows;
    for (size_t i = 0; i < m_positions.size(); ++i)
        m_values[i] = m_fields[size_t(m_positions[i])];
    m_row(m_values);
}

void RowsReader::finish() const
{
    if (!m_ended)
        fail(m_file);
}

}  // namespace platform::jetframes
