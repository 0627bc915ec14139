// An archive of one file under an entry name of its own, as the online file is written: read
// back by libzip, 7-Zip and Python's zipfile with the right CRC, and never passing damage silently.
#include "TestSupport.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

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

class WriteArchiveTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

// A program that links the archives does not pay for loading libzip at its start; the first
// archive loads it. First in this file: a test run before it in the same process would load it.
TEST(ZipLibrary, IsLoadedByTheFirstArchiveNotAtStart)
{
    EXPECT_FALSE(testsupport::libraryLoaded("libzip"));
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(testsupport::writeFile(fichero, "a"));
    const QString archivo = carpeta.filePath(QStringLiteral("a.zip"));
    EXPECT_FALSE(writeArchive(archivo, {fichero}, QString()));
    ZipFailure fallo;
    EXPECT_EQ(entryCount(archivo, fallo), 1);
    EXPECT_TRUE(testsupport::libraryLoaded("libzip"));
}

TEST_F(WriteArchiveTest, AFileBecomesTheNamedEntryThatOtherToolsReadBack)
{
    ASSERT_TRUE(m_folder.isValid());
    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"tiny", QByteArray("<A>1</A>\n")},
        {"several megabytes", lines(6 * (1 << 20) + 12345)},
    };
    for (const Case &c : cases) {
        for (const QString &password : {QStringLiteral("clave Ñ 349"), QString()}) {
            SCOPED_TRACE(std::string(c.name) + (password.isEmpty() ? " plain" : " AES"));
            const QString folder = path(QString::fromLatin1(c.name).replace(u' ', u'_') + (password.isEmpty() ? "_p" : "_a"));
            ASSERT_TRUE(QDir().mkpath(folder + "/libzip") && QDir().mkpath(folder + "/7z"));
            const QString source = folder + "/KVO123456.TMP";
            QFile original(source);
            ASSERT_TRUE(original.open(QIODevice::WriteOnly));
            original.write(c.content);
            original.close();

            const QString archive = folder + "/nuevo.zip";
            ASSERT_FALSE(writeArchive(archive, QStringLiteral("MODELO349.XML"), source, password, 1));
            ZipFailure failure;
            EXPECT_EQ(entryCount(archive, failure), 1);
            EXPECT_EQ(entryName(archive, 0, failure), QStringLiteral("MODELO349.XML"));
            EXPECT_FALSE(extractAll(archive, folder + "/libzip", password));
            EXPECT_EQ(read(folder + "/libzip/MODELO349.XML"), c.content);
            const QStringList secret = password.isEmpty() ? QStringList() : QStringList{"-p" + password};
            const ProcessRun sevenZip = run("7zz", QStringList{"x", "-y", "-o" + folder + "/7z"} + secret + QStringList{archive});
            EXPECT_EQ(sevenZip.exitCode, 0) << sevenZip.output.toStdString();
            EXPECT_EQ(read(folder + "/7z/MODELO349.XML"), c.content);
            const QString written = layout(archive, folder + "/libzip/MODELO349.XML");
            // An encrypted entry under 20 bytes carries no CRC; its authentication code stands in.
            const bool sinCrc = !password.isEmpty() && !c.content.isEmpty() && c.content.size() < 20;
            EXPECT_TRUE(written.endsWith(sinCrc ? QLatin1String("crc absent size True") : QLatin1String("crc ok size True")))
                << written.toStdString();
        }
    }
    EXPECT_EQ(writeArchive(path("none.zip"), QStringLiteral("MODELO349.XML"), path("missing.txt"), QString()).kind,
              ZipFailure::MissingFile);
    EXPECT_FALSE(QFile::exists(path("none.zip")));
}

TEST_F(WriteArchiveTest, DamageInTheDeflatedBytesIsRefusedOnExtraction)
{
    ASSERT_TRUE(m_folder.isValid());
    const QByteArray content = lines(4 * (1 << 20));
    const QString source = path("KVO.TMP");
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write(content);
    original.close();
    for (const QString &password : {QStringLiteral("clave"), QString()}) {
        SCOPED_TRACE(password.isEmpty() ? "plain" : "AES");
        const QString archive = path(password.isEmpty() ? "plain.zip" : "aes.zip");
        ASSERT_FALSE(writeArchive(archive, QStringLiteral("MODELO349.XML"), source, password, 1));
        const QByteArray whole = read(archive);
        // One byte changed in the middle of the deflated bytes, past the local header (and the
        // AES salt and check bytes).
        const auto le16 = [&](qsizetype i) { return qsizetype(uchar(whole[i])) | qsizetype(uchar(whole[i + 1])) << 8; };
        const auto le32 = [&](qsizetype i) { return le16(i) | le16(i + 2) << 16; };
        const qsizetype data = 30 + le16(26) + le16(28) + (password.isEmpty() ? 0 : 16 + 2);
        const qsizetype at = data + le32(18) / 2;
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
