// The guards of a connection to a database from outside (what its statements may do, and for
// how long), the integrity check of a file and the copy of a database.
#include "StorageFiles.h"
#include "StorageFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using platform::Database;
using platform::EngineError;

namespace {

// Two rows, two columns and an index beside the key: the counts of 2 in the tests and the dropped
// index come from here.
const QString kEsquema = QStringLiteral(
    "CREATE TABLE PAISES (CODIGO TEXT(2) COLLATE JET NOT NULL PRIMARY KEY, NOMBRE TEXT(40) COLLATE JET);"
    "CREATE INDEX PAISES_NOMBRE ON PAISES (NOMBRE);"
    "INSERT INTO PAISES VALUES ('FR', 'Francia'), ('PT', 'Portugal');");

// Long enough that the engine looks at the clock many times over.
const QString kConsultaLarga = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) SELECT count(*) FROM n");

// The path is fully encoded, so that a space, '#' or '?' in it is not taken for a part of the URI.
// With mode=ro SQLite attaches the file for reading and does not create it.
QString uriSoloLectura(const QString &p_strRuta)
{
    return QUrl::fromLocalFile(QFileInfo(p_strRuta).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=ro");
}

}  // namespace

class StorageGuards : public StorageTest {};

TEST_F(StorageGuards, AConnectionAllowedToReadOnlyReadsAndRefusesEverythingElse)
{
    // Closed at once: only the file is wanted, to be opened again read-only.
    createDatabase(kEsquema).reset();
    EngineError error;
    std::unique_ptr<Database> bd = openDatabase(QStringLiteral("TEST.MDB"), false, true, error);
    ASSERT_TRUE(bd) << error.description.toStdString();
    bd->allowReadingOnly();

    // Reading includes asking for a setting and a recursive query with no table behind it, not
    // just plain selects.
    for (const char *lectura : {"SELECT NOMBRE FROM PAISES WHERE CODIGO = 'FR'", "SELECT CODIGO FROM PAISES ORDER BY NOMBRE",
                                "PRAGMA page_size", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
                                                    "SELECT count(*) FROM n"}) {
        SCOPED_TRACE(lectura);
        EXPECT_EQ(engineNumberOf([&] { bd->scalar(QString::fromUtf8(lectura)); }), 0);
    }
    const QString otra = path(QStringLiteral("OTRA.MDB"));
    // None of these may succeed, though the number is left open. Setting cache_size writes nothing
    // to the file, so the read-only opening alone would not stop it, as the end of the test shows.
    for (const QString &prohibida :
         {QStringLiteral("ATTACH DATABASE '%1' AS otra").arg(otra), QStringLiteral("PRAGMA cache_size = 100"),
          QStringLiteral("SELECT load_extension('libz.so.1')"), QStringLiteral("SELECT readfile('/etc/hostname')"),
          QStringLiteral("DELETE FROM PAISES"), QStringLiteral("CREATE TEMP TABLE T (A)")}) {
        SCOPED_TRACE(prohibida.toStdString());
        EXPECT_NE(engineNumberOf([&] { bd->scalar(prohibida); }), 0);
    }
    // ATTACH creates a file that does not exist; its absence shows that the refusal came first.
    EXPECT_FALSE(QFileInfo::exists(otra));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT count(*) FROM PAISES")).toLong(), 2);

    // Taken away again, the connection is an ordinary read-only one.
    bd->clearGuards();
    EXPECT_EQ(engineNumberOf([&] { bd->execute(QStringLiteral("PRAGMA cache_size = 100")); }), 0);
}

TEST_F(StorageGuards, AnAttachedDatabaseAllowedToReadOnlyIsReadWhileTheMainOneIsWritten)
{
    createDatabase(kEsquema, QStringLiteral("ORIGEN.MDB")).reset();
    // The same tables as the source but no rows, so the two rows counted after the copy can come
    // only from the attached file.
    std::unique_ptr<Database> destino = createDatabase(kEsquema + QStringLiteral("DELETE FROM PAISES;"));
    ASSERT_TRUE(destino);
    destino->execute(QStringLiteral("ATTACH DATABASE ? AS origen"), {uriSoloLectura(path(QStringLiteral("ORIGEN.MDB")))});
    // Without a name the question is about the main database, which stays writable.
    EXPECT_TRUE(destino->holdsReadOnly(QStringLiteral("origen")));
    EXPECT_FALSE(destino->holdsReadOnly());
    destino->allowReadingOnlyOf(QStringLiteral("origen"));

    EXPECT_EQ(engineNumberOf([&] { destino->execute(QStringLiteral("INSERT INTO main.PAISES SELECT * FROM origen.PAISES")); }), 0);
    EXPECT_EQ(destino->scalar(QStringLiteral("SELECT count(*) FROM main.PAISES")).toLong(), 2);
    // Reading the columns of the attached table is still allowed; the 2 here counts columns,
    // CODIGO and NOMBRE, not rows.
    EXPECT_EQ(destino->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('PAISES', 'origen')")).toLong(), 2);
    // Four changes to the attached database and one further attachment. The guard is on the
    // attached schema, yet attaching another file is refused as well.
    for (const QString &prohibida :
         {QStringLiteral("DELETE FROM origen.PAISES"), QStringLiteral("CREATE TABLE origen.T (A)"),
          QStringLiteral("DROP INDEX origen.PAISES_NOMBRE"), QStringLiteral("PRAGMA origen.user_version = 7"),
          QStringLiteral("ATTACH DATABASE '%1' AS otra").arg(path(QStringLiteral("OTRA.MDB")))}) {
        SCOPED_TRACE(prohibida.toStdString());
        EXPECT_NE(engineNumberOf([&] { destino->execute(prohibida); }), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("OTRA.MDB"))));

    // With the guards gone, the connection may detach and attach again, this time by a plain path
    // without mode=ro.
    destino->clearGuards();
    EXPECT_EQ(engineNumberOf([&] { destino->execute(QStringLiteral("DETACH DATABASE origen")); }), 0);
    EXPECT_EQ(engineNumberOf([&] { destino->execute(QStringLiteral("ATTACH DATABASE ? AS otra"),
                                                    {path(QStringLiteral("ORIGEN.MDB"))}); }),
              0);
}

TEST_F(StorageGuards, AStatementPastTheTimeLimitIsInterruptedAndTheLimitEndsWithTheGuards)
{
    std::unique_ptr<Database> bd = createDatabase(kEsquema);
    ASSERT_TRUE(bd);
    // A limit far away does not disturb a short statement.
    bd->limitTime(60000);
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT count(*) FROM PAISES")).toLong(), 2);
    // Zero means that the time is already up, not that there is no limit. The query has to be
    // long, since the clock is looked at while a statement runs.
    bd->limitTime(0);
    EXPECT_EQ(engineNumberOf([&] { bd->scalar(kConsultaLarga); }), platform::kEngineOperationCancelled);
    // The same query now runs to its end, which shows that the limit went with the guards and that
    // the interruption left the connection usable.
    bd->clearGuards();
    EXPECT_EQ(bd->scalar(kConsultaLarga).toLong(), 3000000);
}

TEST_F(StorageGuards, AFileOpenedForReadingIsHeldForReading)
{
    createDatabase(kEsquema).reset();
    EngineError error;
    std::unique_ptr<Database> lectura = openDatabase(QStringLiteral("TEST.MDB"), false, true, error);
    ASSERT_TRUE(lectura);
    EXPECT_TRUE(lectura->holdsReadOnly());
    // Opened while the reading connection is still there: being held for reading belongs to each
    // connection, not to the file.
    std::unique_ptr<Database> escritura = openDatabase(QStringLiteral("TEST.MDB"), false, false, error);
    ASSERT_TRUE(escritura);
    EXPECT_FALSE(escritura->holdsReadOnly());
    // A schema that is not there is not held at all.
    EXPECT_FALSE(escritura->holdsReadOnly(QStringLiteral("origen")));
}

class StorageIntegrity : public StorageTest {};

TEST_F(StorageIntegrity, ASoundFileIsReadWithoutChangingItOrMakingAnythingBesideIt)
{
    createDatabase(kEsquema).reset();
    QFile fichero(path());
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray antes = fichero.readAll();
    fichero.close();
    // Names of all files in the folder, so that a journal or other side file left by the check
    // would show.
    const QStringList carpetaAntes = QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files);

    // Starts with a text so that the test can tell a message cleared on success from one left as
    // it was.
    QString error = QStringLiteral("sin tocar");
    EXPECT_TRUE(platform::checkIntegrity(path(), 10000, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichero.readAll(), antes);
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files), carpetaAntes);
}

// Three failures with different causes, each of which must return false with a message: time used
// up, overwritten bytes, and no file.
TEST_F(StorageIntegrity, ADamagedMissingOrSlowFileFailsWithTheEnginesWords)
{
    {
        std::unique_ptr<Database> bd = createDatabase(kEsquema);
        ASSERT_TRUE(bd);
        bd->executeScript(QStringLiteral("CREATE TABLE FILAS (N LONG NOT NULL PRIMARY KEY, TEXTO TEXT(40) COLLATE JET);"
                                         "CREATE INDEX FILAS_TEXTO ON FILAS (TEXTO);"));
        // One transaction for the 20000 rows, which would otherwise be committed one at a time.
        // The block then closes the connection, so the bytes are changed later in a file that
        // nobody has open.
        platform::Transaction transaccion(*bd);
        for (int i = 0; i < 20000; ++i)
            bd->execute(QStringLiteral("INSERT INTO FILAS VALUES (?, ?)"), {i, QStringLiteral("Fila %1").arg(i)});
        transaccion.commit();
    }
    QString error;
    // The time is up before the check ends.
    EXPECT_FALSE(platform::checkIntegrity(path(), 0, error));
    EXPECT_FALSE(error.isEmpty());
    // The same file passes when given time, so the failure before came from the limit and not from
    // the content.
    EXPECT_TRUE(platform::checkIntegrity(path(), 10000, error)) << error.toStdString();

    // Bytes in the middle of the file overwritten: a page of rows or of the index no longer holds.
    QFile fichero(path());
    ASSERT_TRUE(fichero.open(QIODevice::ReadWrite));
    // Rounded down to a multiple of 4096, plus 200. With a size of 1003520 the half is 501760, the
    // block starts at 499712 and writing at 499912; the 1500 bytes end inside the same block.
    const qint64 mitad = fichero.size() / 2;
    fichero.seek(mitad - mitad % 4096 + 200);
    fichero.write(QByteArray(1500, '\x5a'));
    fichero.close();
    EXPECT_FALSE(platform::checkIntegrity(path(), 10000, error));
    EXPECT_FALSE(error.isEmpty());

    EXPECT_FALSE(platform::checkIntegrity(path(QStringLiteral("NO_EXISTE.MDB")), 10000, error));
    EXPECT_FALSE(error.isEmpty());
    // A check that opened the file for writing could have created an empty one and found it sound.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("NO_EXISTE.MDB"))));
}

class StorageCopy : public StorageTest {};

TEST_F(StorageCopy, TheCopyHoldsTheSourceWholeAndReplacesWhatTheTargetHeld)
{
    std::unique_ptr<Database> origen = createDatabase(kEsquema, QStringLiteral("ORIGEN.MDB"));
    ASSERT_TRUE(origen);
    // An older target with a table of its own, which must be gone after the copy.
    createDatabase(QStringLiteral("CREATE TABLE VIEJA (A LONG);"), QStringLiteral("COPIA.MDB")).reset();
    QString error;
    // The source stays open meanwhile, as the program holds it.
    ASSERT_TRUE(platform::copyDatabase(path(QStringLiteral("ORIGEN.MDB")), path(QStringLiteral("COPIA.MDB")), error))
        << error.toStdString();
    EngineError abierta;
    std::unique_ptr<Database> copia = openDatabase(QStringLiteral("COPIA.MDB"), false, true, abierta);
    ASSERT_TRUE(copia) << abierta.description.toStdString();
    // The whole list is compared, so VIEJA left behind would fail as surely as PAISES missing.
    EXPECT_EQ(copia->tableNames(), QStringList{QStringLiteral("PAISES")});
    // Asked in small letters for a code stored as 'PT': the column's collation came across with
    // the rows.
    EXPECT_EQ(copia->scalar(QStringLiteral("SELECT NOMBRE FROM PAISES WHERE CODIGO = 'pt'")).toString(), QStringLiteral("Portugal"));

    // A copy into a file that does not exist yet makes it.
    ASSERT_TRUE(platform::copyDatabase(path(QStringLiteral("ORIGEN.MDB")), path(QStringLiteral("NUEVA.MDB")), error));
    EXPECT_TRUE(platform::checkIntegrity(path(QStringLiteral("NUEVA.MDB")), 10000, error)) << error.toStdString();
}

TEST_F(StorageCopy, AMissingSourceOrAnUnwritableTargetFailsWithTheEnginesWords)
{
    createDatabase(kEsquema, QStringLiteral("ORIGEN.MDB")).reset();
    QString error;
    // The message is cleared between the calls, so that each one has to supply its own.
    EXPECT_FALSE(platform::copyDatabase(path(QStringLiteral("NO_EXISTE.MDB")), path(QStringLiteral("COPIA.MDB")), error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // The folder NO_HAY does not exist, and the copy does not make it.
    EXPECT_FALSE(platform::copyDatabase(path(QStringLiteral("ORIGEN.MDB")), path(QStringLiteral("NO_HAY/COPIA.MDB")), error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // A target that is not a database is not taken over.
    QFile texto(path(QStringLiteral("TEXTO.MDB")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    // Two blocks of 4096 bytes without the header that a SQLite file begins with, so the size
    // alone does not give it away.
    texto.write(QByteArray(8192, 'x'));
    texto.close();
    EXPECT_FALSE(platform::copyDatabase(path(QStringLiteral("ORIGEN.MDB")), path(QStringLiteral("TEXTO.MDB")), error));
    EXPECT_FALSE(error.isEmpty());
}
