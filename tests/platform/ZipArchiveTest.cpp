// Archives of an entry deflated block by block: read back by libzip, 7-Zip and Python's
// zipfile, laid out as an entry the library deflates itself, and never passing damage silently.
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace platform::zip;

namespace {

struct ProcessRun {
    int exitCode;
    QByteArray output;
};

ProcessRun run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {-1, {}};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput() + process.readAllStandardError()};
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Record-like lines that repeat within and across blocks, so that back references reach
// over the blocks' edges, with enough variation to keep the deflater busy.
QByteArray lines(qsizetype size)
{
    QRandomGenerator random(349);
    QByteArray text;
    text.reserve(size + 600);
    while (text.size() < size) {
        text += "<SUBREG ORDEN=\"" + QByteArray::number(text.size()) + "\">2349";
        text += QByteArray(int(random.bounded(1, 400)), ' ');
        text += QByteArray::number(random.bounded(100000)) + "Ñ&amp;</SUBREG>\n";
    }
    text.truncate(size);
    return text;
}

// `content` handed to an entry in blocks of the given sizes, the last size repeated.
void fill(DeflatedEntry &entry, const QByteArray &content, const std::vector<qsizetype> &sizes)
{
    qsizetype at = 0;
    for (size_t i = 0; at < content.size(); ++i) {
        const qsizetype n = std::min(sizes[std::min(i, sizes.size() - 1)], content.size() - at);
        QByteArray block = entry.block(n);
        std::memcpy(block.data(), content.constData() + at, size_t(n));
        entry.append(std::move(block));
        at += n;
    }
}

// What Python's zipfile reads of the one entry: method, flags, system, versions, attributes,
// extra fields, CRC, sizes; then whether the CRC is the extracted bytes' own.
QString layout(const QString &archive, const QString &extracted)
{
    const QString script = QStringLiteral(
        "import sys, zipfile, zlib\n"
        "z = zipfile.ZipFile(sys.argv[1]); i = z.infolist()[0]\n"
        "print(len(z.infolist()), i.filename, i.compress_type, hex(i.flag_bits), i.create_system,\n"
        "      i.extract_version, hex(i.external_attr), i.extra.hex(), i.file_size)\n"
        "data = open(sys.argv[2], 'rb').read()\n"
        "crc = 'ok' if zlib.crc32(data) == i.CRC else 'absent' if i.CRC == 0 else 'wrong'\n"
        "print('crc', crc, 'size', len(data) == i.file_size)\n");
    const ProcessRun python = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, archive, extracted});
    return QString::fromUtf8(python.output).trimmed();
}

class DeflatedEntryTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(DeflatedEntryTest, ExtractsToTheEntrysBytesAndIsLaidOutAsAnEntryTheLibraryDeflates)
{
    ASSERT_TRUE(m_folder.isValid());
    struct Case {
        const char *name;
        QByteArray content;
        std::vector<qsizetype> blocks;
    };
    const Case cases[] = {
        {"empty", QByteArray(), {1 << 20}},
        {"tiny", QByteArray("<A>1</A>\n"), {1 << 20}},
        {"many blocks", lines(6 * (1 << 20) + 12345), {1 << 20}},
        // Blocks below the 32 KiB window: a block's dictionary is made of several blocks.
        {"small blocks", lines(300000), {5000, 70000, 3, 20000}},
        {"one block larger than the others", lines(3 * (1 << 20)), {1000, 2500000, 1 << 20}},
    };
    for (const Case &c : cases) {
        for (const QString &password : {QStringLiteral("clave Ñ 349"), QString()}) {
            SCOPED_TRACE(std::string(c.name) + (password.isEmpty() ? " plain" : " AES"));
            const QString folder = path(QString::fromLatin1(c.name).replace(u' ', u'_') + (password.isEmpty() ? "_p" : "_a"));
            ASSERT_TRUE(QDir().mkpath(folder + "/libzip") && QDir().mkpath(folder + "/7z"));
            const QString source = folder + "/MODELO349.XML";
            QFile original(source);
            ASSERT_TRUE(original.open(QIODevice::WriteOnly));
            original.write(c.content);
            original.close();
            // The file's mode goes into the reference archive: the same whatever the umask.
            original.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

            DeflatedEntry entry(1);
            fill(entry, c.content, c.blocks);
            ASSERT_TRUE(entry.finish());
            EXPECT_EQ(entry.size(), c.content.size());
            const QString archive = folder + "/nuevo.zip";
            ASSERT_FALSE(writeArchive(archive, QStringLiteral("MODELO349.XML"), entry, password));

            EXPECT_FALSE(extractAll(archive, folder + "/libzip", password));
            EXPECT_EQ(read(folder + "/libzip/MODELO349.XML"), c.content);
            const QStringList secret = password.isEmpty() ? QStringList() : QStringList{"-p" + password};
            const ProcessRun sevenZip = run("7zz", QStringList{"x", "-y", "-o" + folder + "/7z"} + secret + QStringList{archive});
            EXPECT_EQ(sevenZip.exitCode, 0) << sevenZip.output.toStdString();
            EXPECT_EQ(read(folder + "/7z/MODELO349.XML"), c.content);

            // The same bytes deflated by the library from a file, at the same level: the same
            // method, flags, versions, attributes and extra fields (so no Zip64 field either).
            const QString reference = folder + "/referencia.zip";
            ASSERT_FALSE(writeArchive(reference, {source}, password, 1));
            const QString written = layout(archive, folder + "/libzip/MODELO349.XML");
            EXPECT_EQ(written, layout(reference, source));
            // An encrypted entry under 20 bytes carries no CRC; its authentication code stands in.
            const bool sinCrc = !password.isEmpty() && !c.content.isEmpty() && c.content.size() < 20;
            EXPECT_TRUE(written.endsWith(sinCrc ? QLatin1String("crc absent size True") : QLatin1String("crc ok size True")))
                << written.toStdString();
        }
    }
}

TEST_F(DeflatedEntryTest, DamageInAnyBlockIsRefusedOnExtraction)
{
    ASSERT_TRUE(m_folder.isValid());
    const QByteArray content = lines(4 * (1 << 20));
    for (const QString &password : {QStringLiteral("clave"), QString()}) {
        SCOPED_TRACE(password.isEmpty() ? "plain" : "AES");
        DeflatedEntry entry(1);
        fill(entry, content, {1 << 20});
        ASSERT_TRUE(entry.finish());
        ASSERT_GT(entry.deflated().size(), 3u);
        const QString archive = path(password.isEmpty() ? "plain.zip" : "aes.zip");
        ASSERT_FALSE(writeArchive(archive, QStringLiteral("MODELO349.XML"), entry, password));
        const QByteArray whole = read(archive);
        // One byte changed in the middle of the third block's deflated bytes: the same byte of
        // the stream with and without AES (whose salt and check bytes stand before it), since
        // some bytes of a stream, such as unused code lengths, change nothing when changed.
        const qsizetype third = entry.deflated()[0].size() + entry.deflated()[1].size() + entry.deflated()[2].size() / 2;
        const auto le16 = [&](qsizetype i) { return qsizetype(uchar(whole[i])) | qsizetype(uchar(whole[i + 1])) << 8; };
        const qsizetype data = 30 + le16(26) + le16(28) + (password.isEmpty() ? 0 : 16 + 2);
        const qsizetype at = data + third;
        QByteArray damaged = whole;
        damaged[at] = char(damaged[at] ^ 0x10);
        const QString broken = path(password.isEmpty() ? "plain-broken.zip" : "aes-broken.zip");
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(damaged);
        out.close();

        const QString into = path(password.isEmpty() ? "plain-out" : "aes-out");
        ASSERT_TRUE(QDir().mkpath(into));
        EXPECT_EQ(extractAll(broken, into, password).kind, ZipFailure::DamagedEntry);
        EXPECT_FALSE(QFile::exists(into + "/MODELO349.XML"));
        const QStringList secret = password.isEmpty() ? QStringList() : QStringList{"-p" + password};
        EXPECT_NE(run("7zz", QStringList{"t"} + secret + QStringList{broken}).exitCode, 0);
        EXPECT_EQ(run("7zz", QStringList{"t"} + secret + QStringList{archive}).exitCode, 0);
    }
}

}  // namespace

namespace {

// Runs of an entry deflated ahead by another entry, taken out as they come and placed between
// the entry's own blocks: the archive still extracts to exactly the bytes in their order, with
// the right CRC, wherever the runs stand and however small or large they are.
TEST_F(DeflatedEntryTest, RunsDeflatedAheadJoinTheEntryWhereverTheyStand)
{
    ASSERT_TRUE(m_folder.isValid());
    struct Segment {
        bool ahead;  // deflated ahead as a run, or written into the entry
        qsizetype size;
        std::vector<qsizetype> blocks;
    };
    struct Case {
        const char *name;
        std::vector<Segment> segments;
    };
    const Case cases[] = {
        {"a long run between written bytes",
         {{false, 100000, {1 << 20}}, {true, 3 * (1 << 20) + 123, {1 << 20}}, {false, 50000, {1 << 20}}}},
        {"the entry starts and ends with runs",
         {{true, 40000, {1 << 20}}, {false, 10, {1 << 20}}, {true, 2 * (1 << 20), {700000}}}},
        {"small runs back to back",
         {{false, 33000, {1 << 20}}, {true, 100, {1 << 20}}, {true, 70000, {5000}}, {false, 33000, {1000}},
          {true, 1, {1 << 20}}, {false, 1, {1 << 20}}}},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path(QStringLiteral("runs%1").arg(++number));
        ASSERT_TRUE(QDir().mkpath(folder + "/libzip") && QDir().mkpath(folder + "/7z"));
        // Every segment a different stretch of text, so that no back reference can guess it.
        const QByteArray text = lines(12 * (1 << 20));
        QByteArray content;
        std::vector<QByteArray> segments;
        qsizetype at = 0;
        for (const Segment &segment : c.segments) {
            segments.push_back(text.mid(at, segment.size));
            content += segments.back();
            at += segment.size + 777;
        }

        DeflatedEntry ahead(1);
        std::vector<DeflatedPiece> pieces;
        for (size_t i = 0; i < c.segments.size(); ++i) {
            if (!c.segments[i].ahead)
                continue;
            fill(ahead, segments[i], c.segments[i].blocks);
            ahead.endRun();
            for (DeflatedPiece &piece : ahead.takeDeflated())
                pieces.push_back(std::move(piece));
        }
        for (DeflatedPiece &piece : ahead.takeDeflated())
            pieces.push_back(std::move(piece));
        ASSERT_FALSE(ahead.failed());

        DeflatedEntry entry(1);
        size_t next = 0;
        for (size_t i = 0; i < c.segments.size(); ++i) {
            if (!c.segments[i].ahead) {
                fill(entry, segments[i], c.segments[i].blocks);
                continue;
            }
            int64_t size = 0;
            bool ended = false;
            while (!ended && next < pieces.size()) {
                size += pieces[next].size;
                ended = pieces[next].endsRun;
                entry.appendDeflated(std::move(pieces[next++]));
            }
            ASSERT_TRUE(ended);
            EXPECT_EQ(size, segments[i].size());
        }
        EXPECT_EQ(next, pieces.size());
        ASSERT_TRUE(entry.finish());
        EXPECT_EQ(entry.size(), content.size());
        const QString archive = folder + "/nuevo.zip";
        ASSERT_FALSE(writeArchive(archive, QStringLiteral("MODELO349.XML"), entry, QString()));
        EXPECT_FALSE(extractAll(archive, folder + "/libzip", QString()));
        EXPECT_EQ(read(folder + "/libzip/MODELO349.XML"), content);
        const ProcessRun sevenZip = run("7zz", {"x", "-y", "-o" + folder + "/7z", archive});
        EXPECT_EQ(sevenZip.exitCode, 0) << sevenZip.output.toStdString();
        EXPECT_EQ(read(folder + "/7z/MODELO349.XML"), content);
        EXPECT_TRUE(layout(archive, folder + "/libzip/MODELO349.XML").endsWith(QLatin1String("crc ok size True")));
    }
}

}  // namespace

namespace {

// The entries' CRC against zlib's over every length up to several 64-byte rounds from every
// alignment, after a CRC already begun, and over bytes all zero or all one.
TEST(EntryCrcTest, IsZlibsCrcForEveryLengthAlignmentAndStart)
{
    QRandomGenerator random(48);
    QByteArray bytes(70000, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    auto zlib = [](uint32_t crc, const char *data, qsizetype length) {
        return uint32_t(crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(length)));
    };
    for (qsizetype start = 0; start < 16; ++start)
        for (qsizetype length = 0; length <= 300; ++length)
            ASSERT_EQ(entryCrc(0, QByteArrayView(bytes.constData() + start, length)), zlib(0, bytes.constData() + start, length))
                << "start " << start << " length " << length;
    for (const qsizetype cut : {0, 1, 63, 64, 1000, 69999}) {
        const uint32_t first = entryCrc(0, QByteArrayView(bytes.constData(), cut));
        EXPECT_EQ(entryCrc(first, QByteArrayView(bytes.constData() + cut, bytes.size() - cut)), zlib(0, bytes.constData(), bytes.size()))
            << "cut " << cut;
    }
    for (const char fill : {'\0', '\xff'}) {
        const QByteArray same(4099, fill);
        EXPECT_EQ(entryCrc(0xdeadbeef, same), zlib(0xdeadbeef, same.constData(), same.size()));
    }
}

}  // namespace
