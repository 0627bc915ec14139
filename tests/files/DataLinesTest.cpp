// Reading a data file line by line through one large block.

#include "LineasDeDatos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using files::LineasDeDatos;

QList<QByteArray> linesOf(LineasDeDatos &reader)
{
    QList<QByteArray> lines;
    QByteArrayView line;
    while (reader.booQuedan()) {
        EXPECT_TRUE(reader.booSiguiente(line));
        lines << line.toByteArray();
    }
    EXPECT_FALSE(reader.booSiguiente(line));
    return lines;
}

// The lines must be those the device's own line reading gives, at every block size: line ends
// and long lines falling across the blocks' edges included.
TEST(DataLines, givesTheLinesTheDeviceReadsOneByOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray longLine = QByteArray(70000, 'x') + '\n';
    const QList<QByteArray> contents = {
        "", "a", "a\n", "a\r\nb\r\n", "\n\n\n", "x\ry\n", QByteArray("a\0b\nc\0", 6), "ab\ncd\nef",
        longLine + "z", "1\n" + longLine + longLine + "\r\n",
    };
    int number = 0;
    for (const QByteArray &content : contents) {
        const QString name = folder.filePath(QStringLiteral("lineas%1.txt").arg(++number));
        QFile writer(name);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        ASSERT_EQ(writer.write(content), content.size());
        writer.close();

        QFile reference(name);
        ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
        QList<QByteArray> expected;
        while (!reference.atEnd())
            expected << reference.readLine();

        for (qsizetype block : {1, 2, 3, 7, 16, 70001, 256 * 1024}) {
            SCOPED_TRACE("content " + std::to_string(number) + ", block " + std::to_string(block));
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            LineasDeDatos reader(file, block);
            EXPECT_EQ(linesOf(reader), expected);
            EXPECT_FALSE(reader.booFallo());
        }
    }
}

// A device that fails after some bytes: the lines before stay, and the failure is told apart
// from the end of the file.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_at == m_bytes.size())
            return -1;
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_at);
        std::memcpy(data, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

TEST(DataLines, aFailingDeviceIsToldFromTheEnd)
{
    FailingDevice device("uno\ndos\ntr");
    LineasDeDatos reader(device, 4);
    EXPECT_EQ(linesOf(reader), (QList<QByteArray>{"uno\n", "dos\n", "tr"}));
    EXPECT_TRUE(reader.booFallo());
}

// A device of endless bytes without a line end, after some lines: it counts what was asked of it.
class EndlessLine : public QIODevice {
public:
    explicit EndlessLine(QByteArray start) : m_start(std::move(start)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    qint64 handedOut() const { return m_at; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (qint64 i = 0; i < maxSize; ++i, ++m_at)
            data[i] = m_at < m_start.size() ? m_start.at(m_at) : 'x';
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_start;
    qint64 m_at = 0;
};

// Lines up to the longest one and its line end pass; a longer one stops the reading as soon as
// it is known to be longer, whether its line end is in the block or never comes.
TEST(DataLines, aLineLongerThanTheLongestStopsTheReadingOnceItIsTooLong)
{
    const QByteArray cinco = "12345\r\n";
    struct Case {
        const char *name;
        QByteArray bytes;
        QList<QByteArray> lines;
        bool tooLong;
    };
    const Case cases[] = {
        {"the longest line and its CR LF", cinco + "1234\n" + "12345", {cinco, "1234\n", "12345"}, false},
        {"one byte too many with its end", cinco + "123456\r\n" + cinco, {cinco}, true},
        {"one byte too many at the end", cinco + "12345678", {cinco}, true},
    };
    for (const Case &test : cases) {
        for (qsizetype block : {1, 3, 64}) {
            SCOPED_TRACE(std::string(test.name) + ", block " + std::to_string(block));
            FailingDevice device(test.bytes);
            LineasDeDatos reader(device, block, 5);
            QList<QByteArray> lines;
            QByteArrayView line;
            while (reader.booSiguiente(line))
                lines << line.toByteArray();
            EXPECT_EQ(lines, test.lines);
            EXPECT_EQ(reader.booDemasiadoLarga(), test.tooLong);
            EXPECT_FALSE(reader.booSiguiente(line)) << "the reading stays stopped";
        }
    }

    // A file without line ends is not read whole: the reading stops within a block or two.
    EndlessLine endless("500 characters\r\n");
    LineasDeDatos reader(endless, 256 * 1024, 500);
    QByteArrayView line;
    ASSERT_TRUE(reader.booSiguiente(line));
    EXPECT_FALSE(reader.booSiguiente(line));
    EXPECT_TRUE(reader.booDemasiadoLarga());
    EXPECT_FALSE(reader.booFallo());
    EXPECT_LE(endless.handedOut(), 2 * 256 * 1024);
}

}  // namespace
