// The zip host service: its three operations, and everything it refuses without writing.

#include "DocumentFixture.h"
#include "ZipMaker.h"
#include "clsServicioZip.h"

namespace {

// Calls the service the way a host would, by service name, operation name and a collection of
// named parameters. One service object serves all the calls of a test, so nothing from one request
// may affect the next.
class clsServicioZipTest : public DocumentFixture {
protected:
    bool run(const QString &operation, std::initializer_list<std::pair<const char *, QString>> parameters)
    {
        Collection collection;
        // The collection takes the value first and the key second, the reverse of the pairs
        // written in the tests.
        for (const auto &[key, value] : parameters)
            collection.add(value, QString::fromLatin1(key));
        // Cleared before each call, so the lines checked afterwards belong to that request alone.
        m_log.reset();
        return m_service.booEjecutarServicio(QStringLiteral("ZIP"), operation, collection, m_log);
    }
    clsServicioZip m_service;
    std::optional<Collection> m_log;
};

}  // namespace

TEST_F(clsServicioZipTest, aCompressedFileExtractsBackOverTheGivenFile)
{
    // Since 7919 shares no factor with 1000, every 1000 steps run through all the values from 0 to
    // 999 in mixed order (0, 919, 838...). That makes 14450 bytes in which a lost or misplaced
    // piece would show in the comparison.
    QByteArray content;
    for (int i = 0; i < 5000; ++i)
        content += QByteArray::number(i * 7919 % 1000);
    const QString source = write(QStringLiteral("KV4PACK.TMP"), content);
    const QString archive = path(QStringLiteral("out/doc.kvz"));
    QDir().mkpath(path(QStringLiteral("out")));
    write(QStringLiteral("out/doc.kvz"), "an older document");  // replaced
    ASSERT_TRUE(run(QStringLiteral("COMPRIMIR"), {{"FICHERO", source}, {"FIC_ZIP", archive}})) << lines(m_log).join('\n').toStdString();
    // The target already exists, empty, and must be filled in place. The operation name is in
    // lower case here, so names are matched without regard to case.
    const QString target = write(QStringLiteral("KV1EMPTY.TMP"), QByteArray());
    ASSERT_TRUE(run(QStringLiteral("descomprimir"), {{"FIC_ZIP", archive}, {"FICHERO", target}})) << lines(m_log).join('\n').toStdString();
    EXPECT_EQ(testsupport::readFile(target), content);
    // Hidden is needed in the filter because entryList otherwise leaves out names that begin with
    // a dot, and a forgotten staging folder would go unseen.
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral(".KVOzip")),
              QStringList());  // no staging folder left
    EXPECT_TRUE(lines(m_log).isEmpty());
}

TEST_F(clsServicioZipTest, aFolderArchiveLandsFlatAndAnArchiveWithFoldersOrEscapesIsRefusedWhole)
{
    const QString flat = path(QStringLiteral("flat.zip"));
    ASSERT_TRUE(zipmaker::write(flat, {{QStringLiteral("A.SVG"), "a"}, {QStringLiteral("B.PNG"), "bb"}}));
    // No part of lib/X/V1 exists yet, so the operation has to create the whole path.
    ASSERT_TRUE(run(QStringLiteral("DESCOMPRIMIR_CARPETA"), {{"FIC_ZIP", flat}, {"CARPETA", path(QStringLiteral("lib/X/V1"))}}));
    EXPECT_EQ(QDir(path(QStringLiteral("lib/X/V1"))).entryList(QDir::Files), (QStringList{QStringLiteral("A.SVG"), QStringLiteral("B.PNG")}));
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/X/V1/B.PNG"))), "bb");

    const QString empty = path(QStringLiteral("empty.zip"));
    ASSERT_TRUE(zipmaker::write(empty, {}));
    // An archive without entries is a valid request for a folder, whereas DESCOMPRIMIR insists on
    // exactly one entry.
    EXPECT_TRUE(run(QStringLiteral("DESCOMPRIMIR_CARPETA"), {{"FIC_ZIP", empty}, {"CARPETA", path(QStringLiteral("lib/E"))}}));

    struct Case {
        const char *what;
        QList<std::pair<QString, QByteArray>> entries;
    };
    // The first case puts a good entry before the bad one. The folder must still not appear, so
    // all the names have to be checked before anything is extracted.
    const Case refused[] = {
        {"a folder", {{QStringLiteral("A.SVG"), "a"}, {QStringLiteral("SUB/B.SVG"), "b"}}},
        {"an escape", {{QStringLiteral("../../ESCAPE.TXT"), "x"}}},
        {"a rooted name", {{QStringLiteral("/tmp/ROOTED.TXT"), "x"}}},
        {"a folder entry", {{QStringLiteral("DIR/"), ""}}},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        const QString archive = path(QStringLiteral("bad.zip"));
        // Each case reuses the same archive name, so the previous archive is removed before the
        // new one is written.
        QFile::remove(archive);
        ASSERT_TRUE(zipmaker::write(archive, c.entries));
        const QString folder = path(QStringLiteral("lib/R"));
        EXPECT_FALSE(run(QStringLiteral("DESCOMPRIMIR_CARPETA"), {{"FIC_ZIP", archive}, {"CARPETA", folder}}));
        ASSERT_EQ(lines(m_log).size(), 1);
        EXPECT_TRUE(lines(m_log).first().startsWith(QStringLiteral("[ERR]:[clsServicioZip]:El archivo comprimido contiene la entrada")));
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    // From lib/R, two steps up lead to the test's own folder, which is where ESCAPE.TXT would land
    // if the entry name were followed. The next check looks one level higher.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("ESCAPE.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("../ESCAPE.TXT"))));
}

TEST_F(clsServicioZipTest, badRequestsAnswerFalseWithALineAndWriteNothing)
{
    const QString two = path(QStringLiteral("two.zip"));
    ASSERT_TRUE(zipmaker::write(two, {{QStringLiteral("A"), "a"}, {QStringLiteral("B"), "b"}}));
    const QString target = write(QStringLiteral("KV1T.TMP"), "kept");
    const QString notZip = write(QStringLiteral("plain.txt"), "not a zip archive");
    struct Case {
        const char *what;
        QString service, operation;
        QList<std::pair<QString, QString>> parameters;
        QString line;
    };
    // Each line is the start of the expected message, so texts that go on with a path or a system
    // reason are given only up to that point. The FTP case has no parameters and still gets the
    // line about the service, which shows that the service name is checked before the parameters.
    const Case cases[] = {
        {"two entries for one file", QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"), {{"FIC_ZIP", two}, {"FICHERO", target}},
         QStringLiteral("[ERR]:[clsServicioZip]:El archivo comprimido \"%1\" debe contener un único fichero y contiene 2.").arg(two)},
        {"no zip archive", QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"), {{"FIC_ZIP", notZip}, {"FICHERO", target}},
         QStringLiteral("[ERR]:[clsServicioZip]:No se puede abrir el archivo comprimido")},
        {"a missing parameter", QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"), {{"FIC_ZIP", two}},
         QStringLiteral("[ERR]:[clsServicioZip]:Falta el parámetro \"FICHERO\".")},
        {"another operation", QStringLiteral("ZIP"), QStringLiteral("BORRAR"), {{"FIC_ZIP", two}},
         QStringLiteral("[ERR]:[clsServicioZip]:Operación desconocida: \"BORRAR\".")},
        {"another service", QStringLiteral("FTP"), QStringLiteral("COMPRIMIR"), {},
         QStringLiteral("[ERR]:[clsServicioZip]:Servicio desconocido: \"FTP\".")},
        {"a missing file to compress", QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"),
         {{"FICHERO", path(QStringLiteral("none"))}, {"FIC_ZIP", path(QStringLiteral("new.zip"))}},
         QStringLiteral("[ERR]:[clsServicioZip]:No se puede leer el fichero")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Collection parameters;
        for (const auto &[key, value] : c.parameters)
            parameters.add(value, key);
        m_log.reset();
        // The service is called directly, not through run(), because run() always asks for "ZIP"
        // and one case needs another service name.
        EXPECT_FALSE(m_service.booEjecutarServicio(c.service, c.operation, parameters, m_log));
        // Exactly one line per refusal: a request stops at its first problem and does not report
        // others after it.
        ASSERT_EQ(lines(m_log).size(), 1);
        EXPECT_TRUE(lines(m_log).first().startsWith(c.line)) << lines(m_log).first().toStdString();
    }
    // The target was named in two of the refused requests and must keep its content, so it may not
    // be emptied before the archive has been accepted.
    EXPECT_EQ(testsupport::readFile(target), "kept");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.zip"))));
}
