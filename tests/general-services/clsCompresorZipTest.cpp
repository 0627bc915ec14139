// Zip archives written and read by the class, checked with Info-ZIP and 7-Zip, and crafted
// archives whose entries would land outside the destination.

#include "ServicesFixture.h"
#include "clsCompresorZip.h"

#include <QDirIterator>
#include <QProcess>
#include <sys/stat.h>
#include <zip.h>

namespace {

// An exitCode of -1 stands for a program that did not start, crashed or ran out of time; output
// holds standard output only.
struct ProcessRun {
    int exitCode;
    QByteArray output;
};

// The arguments go to the program without a shell, so spaces in paths or passwords need no
// quoting. An empty folder keeps the current working directory.
ProcessRun run(const QString &program, const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Also false when the program could not be started, so a missing tool gives -1 and not an
    // endless wait.
    if (!process.waitForFinished(60000))
        return {-1, {}};
    // After a crash the exit code means nothing, so it is replaced by -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
}

// An archive with one entry under `name` (the raw bytes of the name), optionally a link.
void craft(const QString &archivePath, const QByteArray &name, bool link = false)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // libzip does not copy the buffer and reads it only in zip_close, so it must live until then.
    // The size leaves out the closing null character.
    static const char content[] = "escaped";
    zip_source_t *source = zip_source_buffer(archive, content, sizeof content - 1, 0);
    // The raw flag stores the name bytes as they are, with no check or conversion of their
    // encoding.
    const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0);
    // Unix keeps the file mode in the upper 16 bits of the external attributes: S_IFLNK | 0777 is
    // 0xA1FF, which becomes 0xA1FF0000. The entry's content, "escaped", then acts as the link's
    // target.
    if (link)
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    ASSERT_EQ(zip_close(archive), 0);
}

// An archive of plain entries, each a name and its content.
void craftEntries(const QString &archivePath, const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto &[name, content] : entries) {
        // Points into the caller's list without copying, which works because name and content are
        // references to elements that outlive zip_close. A name ending in "/" stands for a folder.
        zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        ASSERT_GE(zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_RAW), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Every path below `folder` with what it is: a file's content, "<dir>", or "-> target".
QStringList snapshot(const QString &folder)
{
    QStringList result;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(folder).relativeFilePath(info.filePath());
        // Links are tested first because isDir follows them: a link to a folder would otherwise be
        // noted as a plain folder.
        if (info.isSymLink())
            result << relative + QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            result << relative + QStringLiteral(" <dir>");
        else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            result << relative + QStringLiteral(": ") + QString::fromUtf8(file.readAll());
        }
    }
    // Sorted so that two snapshots can be compared as lists whatever order the folder is read in.
    result.sort();
    return result;
}

class ZipTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        // The base sets up the per-user folders, so it has to run before anything else here.
        ServicesFixture::SetUp();
        write(path("in/Presentacion.txt"), "1349 declarante\r\n2349 operacion\r\n");
        write(path("in/sub/Anexo.PDF"), randomBytes(30000, 3));
        QDir().mkpath(path("out"));
    }
    QStringList outFiles() const
    {
        // Only the top level, in name order and with hidden entries, so a leftover working folder
        // would be seen too.
        return QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

}  // namespace

TEST_F(ZipTest, writesListedFilesUnderTheirOwnNamesForInfoZip)
{
    write(path("archive.zip"), "an old archive that must be replaced");
    // An ordinary file that is not a zip, so success shows that it was replaced and not opened to
    // add to.
    clsCompresorZip zip;
    zip.AddFile(path("in/Presentacion.txt"));
    // A blank name is ignored and the spaces round the next one are trimmed, so three calls give
    // two entries.
    zip.AddFile("   ");
    zip.AddFile(" " + path("in/sub/Anexo.PDF") + " ");
    ASSERT_TRUE(zip.booComprimir(path("archive.zip")));
    // Compressing uses up the list, so the object can take a new set of files.
    EXPECT_EQ(zip.colFiles.count(), 0);
    EXPECT_TRUE(m_box->shown().isEmpty());

    // Lists only the names, one per line and in archive order. The folder in/sub is gone from the
    // second, as entries carry just the file name.
    const ProcessRun names = run("unzip", {"-Z1", path("archive.zip")});
    ASSERT_EQ(names.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(names.output).split('\n', Qt::SkipEmptyParts), QStringList({"Presentacion.txt", "Anexo.PDF"}));
    ASSERT_EQ(run("unzip", {"-q", path("archive.zip"), "-d", path("out")}).exitCode, 0);
    EXPECT_EQ(read(path("out/Anexo.PDF")), read(path("in/sub/Anexo.PDF")));
    EXPECT_EQ(read(path("out/Presentacion.txt")), read(path("in/Presentacion.txt")));
}

TEST_F(ZipTest, extractsItsOwnArchivesAndGivesTheirPaths)
{
    for (const QString &password : {QString(), QString("clave secreta")}) {
        SCOPED_TRACE(password.toStdString());
        clsCompresorZip writer;
        writer.strPassword = password;
        writer.AddFile(path("in/Presentacion.txt"));
        writer.AddFile(path("in/sub/Anexo.PDF"));
        ASSERT_TRUE(writer.booComprimir(path("own.zip")));

        // Emptied between rounds, so the round with a password cannot pass on files left by the
        // one without.
        QDir(path("out")).removeRecursively();
        QDir().mkpath(path("out"));
        clsCompresorZip reader;
        reader.strPassword = password;
        // The destination ends in "/" here and has none in other tests; the resulting paths must
        // not get a double slash.
        ASSERT_TRUE(reader.booDescomprimir(path("own.zip"), path("out") + "/"));
        ASSERT_EQ(reader.colFiles.count(), 2);
        // Positions count from 1 in archive order; 0 and 3, just outside the two files, give an
        // empty text instead of failing.
        EXPECT_EQ(reader.strArchivo(1), path("out") + "/Presentacion.txt");
        EXPECT_EQ(reader.strArchivo(2), path("out") + "/Anexo.PDF");
        EXPECT_EQ(reader.strArchivo(0), "");
        EXPECT_EQ(reader.strArchivo(3), "");
        EXPECT_EQ(read(reader.strArchivo(2)), read(path("in/sub/Anexo.PDF")));
        EXPECT_EQ(outFiles(), QStringList({"Anexo.PDF", "Presentacion.txt"}));  // no staging left
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(ZipTest, passwordArchiveIsAesAndReadBy7Zip)
{
    clsCompresorZip writer;
    writer.strPassword = "clave secreta";
    writer.AddFile(path("in/Presentacion.txt"));
    ASSERT_TRUE(writer.booComprimir(path("aes.zip")));
    EXPECT_FALSE(read(path("aes.zip")).contains("declarante"));

    // The technical listing names the method of each entry, which is where the encryption shows.
    const ProcessRun listing = run("7zz", {"l", "-slt", path("aes.zip")});
    ASSERT_EQ(listing.exitCode, 0);
    EXPECT_TRUE(listing.output.contains("AES-256")) << listing.output.toStdString();
    // Answering yes beforehand keeps 7-Zip from waiting for a reply that would never come. The
    // password with its space travels as one argument.
    ASSERT_EQ(run("7zz", {"x", "-y", "-pclave secreta", "-o" + path("out"), path("aes.zip")}).exitCode, 0);
    EXPECT_EQ(read(path("out/Presentacion.txt")), read(path("in/Presentacion.txt")));
    // A program that could not run would also give a non-zero code, but the calls above have
    // already shown that 7zz works.
    EXPECT_NE(run("7zz", {"t", "-potra", path("aes.zip")}).exitCode, 0);
}

TEST_F(ZipTest, counterpartsTraditionalEncryptionExtractsOnlyWithItsPassword)
{
    // The zip tool's own password option uses the older encryption, so this covers archives that
    // the class does not write itself. Folder names are dropped by -j.
    ASSERT_EQ(run("zip", {"-q", "-j", "-P", "clave349", path("trad.zip"), path("in/Presentacion.txt"), path("in/sub/Anexo.PDF")}).exitCode, 0);
    // A file already in place shows whether a failed attempt overwrites anything.
    write(path("out/Presentacion.txt"), "kept");

    // Giving no password must fail just as a wrong one does: one message, no results and the old
    // file intact.
    for (const QString &wrong : {QString("otra"), QString()}) {
        m_box->clear();
        clsCompresorZip zip;
        zip.strPassword = wrong;
        EXPECT_FALSE(zip.booDescomprimir(path("trad.zip"), path("out")));
        EXPECT_EQ(zip.strArchivo(1), "");
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown()[0].title, "Descomprimir");
        EXPECT_FALSE(m_box->shown()[0].text.contains("clave349"));
        EXPECT_EQ(outFiles(), QStringList({"Presentacion.txt"}));
        EXPECT_EQ(read(path("out/Presentacion.txt")), "kept");
    }

    clsCompresorZip zip;
    zip.strPassword = "clave349";
    // With the right password the same destination file is replaced, so "kept" was not protected
    // merely by existing.
    ASSERT_TRUE(zip.booDescomprimir(path("trad.zip"), path("out")));
    EXPECT_EQ(read(path("out/Presentacion.txt")), read(path("in/Presentacion.txt")));
    EXPECT_EQ(read(zip.strArchivo(2)), read(path("in/sub/Anexo.PDF")));
}

TEST_F(ZipTest, entriesThatWouldLandOutsideAreRefusedWithNothingWritten)
{
    // Covers climbing out with "..", absolute paths, drive letters and the same forms with
    // backslashes, which are refused even where a backslash is an ordinary character. From out,
    // "a/../../x" goes into a, back to out and then above it, landing on x beside out. The link is
    // refused for its kind, not its name.
    const struct {
        QByteArray name;
        bool link;
    } cases[] = {
        {"../x", false}, {"/x", false}, {"a/../../x", false}, {"C:\\x", false}, {"C:x", false},
        {"\\x", false}, {"a\\..\\..\\x", false}, {"link", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        m_box->clear();
        craft(path("crafted.zip"), c.name, c.link);
        clsCompresorZip zip;
        EXPECT_FALSE(zip.booDescomprimir(path("crafted.zip"), path("out")));
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown()[0].title, "Descomprimir");
        // The message has to quote the entry's name as stored, so the user can tell which one was
        // refused.
        EXPECT_TRUE(m_box->shown()[0].text.contains(QString::fromLatin1(c.name)));
        EXPECT_TRUE(outFiles().isEmpty());
        // This is where "../x" and "a/../../x" would have landed.
        EXPECT_FALSE(QFile::exists(path("x")));
        EXPECT_EQ(zip.strArchivo(1), "");
    }
}

TEST_F(ZipTest, emptyUnreadableAndDuplicateCases)
{
    // The end record alone: an archive without entries.
    write(path("empty.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // One object serves the whole test, so each step also shows that nothing from the step before
    // remains. The empty archive is 4 + 18 = 22 bytes and counts as a success with no files.
    clsCompresorZip zip;
    EXPECT_TRUE(zip.booDescomprimir(path("empty.zip"), path("out")));
    EXPECT_EQ(zip.colFiles.count(), 0);
    EXPECT_EQ(zip.strArchivo(1), "");
    EXPECT_TRUE(m_box->shown().isEmpty());

    write(path("broken.zip"), "not a zip archive at all");
    EXPECT_FALSE(zip.booDescomprimir(path("broken.zip"), path("out")));
    EXPECT_EQ(zip.colFiles.count(), 0);
    EXPECT_EQ(zip.strArchivo(1), "");
    ASSERT_EQ(m_box->shown().size(), 1);
    // The title differs from "Descomprimir" because the failure comes while counting the entries,
    // before any extraction.
    EXPECT_EQ(m_box->shown()[0].title, "Obtener número de Archivos");

    // Two files of one name: refused, and the archive already there stays.
    write(path("other/Presentacion.txt"), "another file of the same name");
    write(path("archive.zip"), "previous");
    m_box->clear();
    // Both paths end in Presentacion.txt, and since entries carry only the file name they would
    // collide inside the archive.
    zip.AddFile(path("in/Presentacion.txt"));
    zip.AddFile(path("other/Presentacion.txt"));
    EXPECT_FALSE(zip.booComprimir(path("archive.zip")));
    // The list is emptied after a failure as well. If it were kept, the next step would meet the
    // same two files again instead of reporting missing.txt.
    EXPECT_EQ(zip.colFiles.count(), 0);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, "Comprimir");
    EXPECT_TRUE(m_box->shown()[0].text.contains("Presentacion.txt"));
    EXPECT_EQ(read(path("archive.zip")), "previous");

    m_box->clear();
    zip.AddFile(path("in/missing.txt"));
    EXPECT_FALSE(zip.booComprimir(path("new.zip")));
    EXPECT_FALSE(QFile::exists(path("new.zip")));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_TRUE(m_box->shown()[0].text.contains("missing.txt"));

    // Nothing to archive (no name, or only blank ones): no archive can be written, so it fails
    // and the archive already there stays.
    for (const QStringList &names : {QStringList(), QStringList({"", "   "})}) {
        // Both rounds end alike, since blank names never reach the list.
        m_box->clear();
        for (const QString &name : names)
            zip.AddFile(name);
        EXPECT_FALSE(zip.booComprimir(path("archive.zip")));
        EXPECT_EQ(zip.colFiles.count(), 0);
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown()[0].title, "Comprimir");
        EXPECT_EQ(read(path("archive.zip")), "previous");
    }
}

namespace {

TEST_F(ZipTest, aTargetThatCannotBeWrittenFailsBeforeAnythingIsReplaced)
{
    // Every archive below starts with a valid a.txt, so "old a" surviving shows that the conflicts
    // are looked for before the first file is replaced.
    write(path("out/a.txt"), "old a");
    write(path("out/d"), "a file where a folder would go");
    QDir().mkpath(path("out/c"));
    write(path("out/c/keep.txt"), "kept");
    const QStringList before = snapshot(path("out"));
    // The third case conflicts only with itself: x does not exist on disk, but the archive wants
    // it both as a file and as a folder. The subject is the path element in the way, so "d/e.txt"
    // and "d/" both report "d".
    const struct {
        const char *caso;
        QList<std::pair<QByteArray, QByteArray>> entries;
        const char *subject;
    } cases[] = {
        {"a file over a folder", {{"a.txt", "new a"}, {"c", "file c"}}, "c"},
        {"a folder through a file", {{"a.txt", "new a"}, {"d/e.txt", "e"}}, "d"},
        {"a file and a folder of one name", {{"a.txt", "new a"}, {"x", "file x"}, {"x/y.txt", "y"}}, "x"},
        {"a folder entry over a file", {{"a.txt", "new a"}, {"d/", ""}}, "d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        m_box->clear();
        craftEntries(path("conflict.zip"), c.entries);
        clsCompresorZip zip;
        EXPECT_FALSE(zip.booDescomprimir(path("conflict.zip"), path("out")));
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown()[0].title, "Descomprimir");
        // The message shows the destination with its links resolved, so the expected text must be
        // built from the canonical path.
        EXPECT_EQ(m_box->shown()[0].text, QStringLiteral("No se puede escribir \"%1/%2\".")
                                              .arg(QFileInfo(path("out")).canonicalFilePath(), c.subject));
        EXPECT_EQ(snapshot(path("out")), before);
        EXPECT_EQ(zip.strArchivo(1), "");
    }
}

TEST_F(ZipTest, nothingIsMadeOrWrittenThroughALink)
{
    QDir().mkpath(path("outside"));
    write(path("outside/secret.txt"), "outside");
    QDir().mkpath(path("out/real"));
    ASSERT_TRUE(QFile::link(path("outside"), path("out/sub")));
    // This link leads to a folder inside the destination and is still refused, so the rule
    // concerns passing through any link, not only one that leads outside.
    ASSERT_TRUE(QFile::link(path("out/real"), path("out/alias")));
    const QStringList before = snapshot(path("out"));
    for (const QByteArray &name : {QByteArray("sub/new/f.txt"), QByteArray("sub/f.txt"), QByteArray("alias/f.txt"),
                                   QByteArray("sub/")}) {
        SCOPED_TRACE(name.toStdString());
        m_box->clear();
        // The harmless first.txt comes first, so an unchanged snapshot proves that the whole
        // archive was refused and not just the second entry.
        craftEntries(path("linked.zip"), {{"first.txt", "1"}, {name, "through the link"}});
        clsCompresorZip zip;
        EXPECT_FALSE(zip.booDescomprimir(path("linked.zip"), path("out")));
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_TRUE(m_box->shown()[0].text.contains(QStringLiteral("quedaría fuera"))) << m_box->shown()[0].text.toStdString();
        EXPECT_EQ(snapshot(path("out")), before);
        // Looks at the link's target as well, since the snapshot of out records a link but not
        // what lies behind it.
        EXPECT_EQ(snapshot(path("outside")), QStringList({QStringLiteral("secret.txt: outside")}));
    }
    // A link in the place of a file is replaced by the file, never written through.
    ASSERT_TRUE(QFile::link(path("outside/secret.txt"), path("out/l.txt")));
    craftEntries(path("replace.zip"), {{"l.txt", "extracted"}});
    clsCompresorZip zip;
    EXPECT_TRUE(zip.booDescomprimir(path("replace.zip"), path("out")));
    // The last part of a path may be a link, unlike its folders: the link is removed and a real
    // file takes its place, so secret.txt keeps its content.
    EXPECT_FALSE(QFileInfo(path("out/l.txt")).isSymLink());
    EXPECT_EQ(read(path("out/l.txt")), "extracted");
    EXPECT_EQ(read(path("outside/secret.txt")), "outside");
}

}  // namespace
