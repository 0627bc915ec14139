// The database build tool, run as the build runs it, and the databases it built for the
// program folder.
#include "StorageFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>

using platform::Database;
using platform::EngineError;

namespace {

using SourceFiles = std::map<QString, QByteArray>;

// A small but complete source: two related tables, rows with escapes and NULL, a view and
// a stored query.
SourceFiles goodSource()
{
    // Keys are paths relative to the source folder. Each call returns a fresh map, so a test can
    // replace an entry (rows/PADRES.tsv) or add one (schema/30_MAL.sql) without affecting the next
    // build. Later tests rely on these rows: child 1 belongs to parent 1 and child 2 to parent 2,
    // so changing an ID or PADRE here changes their expected results.
    return {
        {"schema/10_PADRES.sql", "-- parents\nCREATE TABLE PADRES (\n  ID LONG NOT NULL PRIMARY KEY,\n"
                                 "  NOMBRE TEXT(20) NOT NULL COLLATE JET,\n  ALTA DATETIME,\n  ACTIVO YESNO\n);\n"},
        {"schema/20_HIJOS.sql", "CREATE TABLE HIJOS (ID LONG NOT NULL PRIMARY KEY,\n"
                                "  PADRE LONG NOT NULL REFERENCES PADRES (ID), NOTA LONGTEXT COLLATE JET,\n"
                                "  IMPORTE CURRENCY);\n"},
        // A view may come before the tables it reads.
        {"schema/00_VISTAS.sql", "CREATE VIEW V_HIJOS AS SELECT H.ID, P.NOMBRE FROM HIJOS H JOIN PADRES P ON P.ID = H.PADRE;\n"},
        {"rows/HIJOS.tsv", "ID\tPADRE\tNOTA\tIMPORTE\n1\t1\tdos\\tcampos\\\\ y\\nlíneas\t12.50\n2\t2\t\\N\t-3\n"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\tALTA\tACTIVO\n1\tÑandú\t2011-01-31\t1\n2\tÁlava\t2011-02-01 10:00:00\t0\n"},
        {"queries/Q_HIJOS_DE.sql", "-- PARAMETERS: padre\nSELECT ID FROM HIJOS\nWHERE PADRE = :padre;\n"},
    };
}

// Keeps the folder and the error text of the latest run only, so errors() and where() describe
// whichever build() came last and must be read before the next call.
class DbBuild : public StorageTest {
protected:
    // Writes the source under a fresh folder and runs the tool; returns its exit code.
    int build(const SourceFiles &files, const QString &output)
    {
        // The counter gives src1, src2 and so on, so when one test builds many times, no run finds
        // files left by an earlier case.
        const QString folder = path(QStringLiteral("src%1").arg(++m_sources));
        for (const auto &[name, content] : files)
            EXPECT_TRUE(testsupport::writeFile(folder + u'/' + name, content));
        // EXPECT is used here because the googletest ASSERT macros return without a value and
        // cannot stand in a function that returns int. A failed write is still recorded against
        // the test.
        QProcess tool;
        tool.start(QStringLiteral(DBBUILD_PROGRAM), {folder, output});
        // Blocks until the tool ends, for at most 60 seconds, so that standard error is complete
        // when it is read below. The result is also false when the program could not be started.
        EXPECT_TRUE(tool.waitForFinished(60000));
        m_errors = QString::fromUtf8(tool.readAllStandardError());
        m_folder = folder;
        // After a crash Qt gives no meaningful exit code. The -1 keeps a crash apart from both
        // results the tests expect: 0 for a built database and 1 for refused text.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    QString errors() const { return m_errors; }
    QString where(const QString &file, int line) const { return QStringLiteral("%1/%2:%3: ").arg(m_folder, file).arg(line); }

private:
    int m_sources = 0;
    QString m_errors;
    QString m_folder;
};

}  // namespace

TEST_F(DbBuild, buildsTheDatabaseFromItsText)
{
    ASSERT_EQ(build(goodSource(), path(QStringLiteral("out/GOOD.MDB"))), 0) << errors().toStdString();
    EngineError error;
    auto db = Database::open(path(QStringLiteral("out/GOOD.MDB")), false, true, error);
    ASSERT_TRUE(db) << error.description.toStdString();
    platform::Recordset rows = db->openRecordset(QStringLiteral("SELECT NOTA, IMPORTE FROM HIJOS ORDER BY ID"));
    // The file holds the escapes as two characters each: backslash t, a doubled backslash and
    // backslash n. They must come back as one tab, one backslash and one line feed, which also
    // shows that an escaped tab does not split the field.
    EXPECT_EQ(rows.text(0), QStringLiteral("dos\tcampos\\ y\nlíneas"));
    // Raw currency values count ten-thousandths, so 12.50 is 125000.
    EXPECT_EQ(rows.value(1).peek<Currency>()->raw(), 125000);
    rows.moveNext();
    // Child 2 has \N as its NOTA, which must be stored as NULL and not as those two characters.
    EXPECT_TRUE(rows.isNull(0));
    // The view comes from the file that sorts first, before either table exists. Child 2 points to
    // parent 2, so the join gives Álava.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT NOMBRE FROM V_HIJOS WHERE ID = 2")).toString(), QStringLiteral("Álava"));
    // Both spellings differ from the stored Ñandú in case and in the accent on the last letter, so
    // row 1 is found only if the column's JET collation ignores both.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ID FROM PADRES WHERE NOMBRE = 'NANDU' OR NOMBRE = 'ñandu'")).toString(),
              QStringLiteral("1"));
    platform::QueryDef query = db->queryDef(QStringLiteral("Q_HIJOS_DE"));
    // The name is the one declared on the PARAMETERS line of the query file, without the colon
    // that the SQL puts before it. Value 2 selects child 2.
    query.setParameter(QStringLiteral("padre"), 2);
    EXPECT_EQ(query.openRecordset().text(0), QStringLiteral("2"));
    // The list holds neither the view nor the stored query, and HIJOS comes first although the
    // schema files create PADRES before it.
    EXPECT_EQ(db->tableNames(), QStringList({"HIJOS", "PADRES"}));
}

TEST_F(DbBuild, aTablesRowsMayBeSplitIntoFilesOfItsOwners)
{
    SourceFiles files = goodSource();
    // The table is the part of the file name before the first dot. The header puts NOMBRE before
    // ID, so values must be matched to columns by name and not by position.
    files[QStringLiteral("rows/PADRES.otros.tsv")] = "NOMBRE\tID\nTercero\t3\n";
    // NOTA and IMPORTE are left out, which is allowed because neither is NOT NULL. Parent 3 exists
    // only in PADRES.otros.tsv, so references must be checked against the rows of all the files
    // together.
    files[QStringLiteral("rows/HIJOS.otros.tsv")] = "ID\tPADRE\n3\t3\n";
    ASSERT_EQ(build(files, path(QStringLiteral("out/SPLIT.MDB"))), 0) << errors().toStdString();
    EngineError error;
    auto db = Database::open(path(QStringLiteral("out/SPLIT.MDB")), false, true, error);
    ASSERT_TRUE(db) << error.description.toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM PADRES")).toString(), QStringLiteral("3"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT NOMBRE FROM V_HIJOS WHERE ID = 3")).toString(), QStringLiteral("Tercero"));
    // The middle part of the file name, otros, must not turn into a table of its own.
    EXPECT_EQ(db->tableNames(), QStringList({"HIJOS", "PADRES"}));
}

TEST_F(DbBuild, refusesFaultyTextWithFileAndLineAndKeepsThePreviousDatabase)
{
    // One output path serves the good build and every refused one, so each refusal runs against a
    // database that already exists.
    const QString output = path(QStringLiteral("KEEP.MDB"));
    ASSERT_EQ(build(goodSource(), output), 0) << errors().toStdString();
    const QByteArray before = testsupport::readFile(output);

    // The content replaces the good source's file of that name, or is added as one more file if
    // there is none. The rest of the source stays good, so the fault comes from this entry.
    struct Case {
        const char *file;
        QByteArray content;
        const char *location;  // file:line the message must start with
        const char *says;      // and a part of its text
    };
    const Case cases[] = {
        {"schema/30_MAL.sql", "-- broken\n\nCREATE TABLE MAL (ID LONG NOT NULL PRIMARY KEY,\n  X TEXT(3) COLLATE JET;\n",
         "schema/30_MAL.sql:3", "[3075]"},
        {"schema/30_MAL.sql", "CREATE TABLE MAL (ID LONG NOT NULL PRIMARY KEY, X TEXT(3));\n", "schema/30_MAL.sql:1",
         "COLLATE JET"},
        {"schema/30_MAL.sql", "\nCREATE TABLE MAL (ID LONG PRIMARY KEY);\n", "schema/30_MAL.sql:2", "NOT NULL"},
        {"schema/30_MAL.sql", "CREATE TABLE MAL (ID LONG NOT NULL PRIMARY KEY, X MEMO);\n", "schema/30_MAL.sql:1",
         "LONGTEXT"},
        {"schema/30_MAL.sql", "CREATE TABLE MAL (ID LONG NOT NULL PRIMARY KEY, X VARCHAR(3));\n",
         "schema/30_MAL.sql:1", "VARCHAR"},
        // A column added later meets the same conventions as one declared with its table.
        {"schema/30_MAL.sql", "ALTER TABLE PADRES ADD COLUMN X TEXT(3);\n", "schema/30_MAL.sql:1", "COLLATE JET"},
        {"schema/30_MAL.sql", "\nALTER TABLE PADRES ADD COLUMN X MEMO;\n", "schema/30_MAL.sql:2", "LONGTEXT"},
        {"schema/30_MAL.sql", "-- a view\nCREATE VIEW V_MAL AS\n  SELECT NOEXISTE FROM PADRES;\n", "schema/30_MAL.sql:2",
         "[3061]"},
        {"schema/30_MAL.sql", "CREATE VIEW V_MAL AS SELECT * FROM NINGUNA;\n", "schema/30_MAL.sql:1", "NINGUNA"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\tNOEXISTE\n1\tx\ty\n", "rows/PADRES.tsv:1", "NOEXISTE"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\n1\tuno\n2\tdos\textra\n", "rows/PADRES.tsv:3", "3 fields"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\n1\tuno\n2\tdos\n1\tUNO\n", "rows/PADRES.tsv:4", "[3022]"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\n1\tuno\n2\t\\N\n", "rows/PADRES.tsv:3", "[3314]"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\nuno\tuno\n", "rows/PADRES.tsv:2", "32-bit"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\tACTIVO\n1\tuno\t-1\n", "rows/PADRES.tsv:2", "0 or 1"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\tALTA\n1\tuno\t31/01/2011\n", "rows/PADRES.tsv:2", "yyyy-mm-dd"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\n1\tveintiún letras o más\n", "rows/PADRES.tsv:2", "20 characters"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\n1\tmal \\x escape\n", "rows/PADRES.tsv:2", "escape"},
        {"rows/HIJOS.tsv", "ID\tPADRE\tIMPORTE\n1\t1\t12.34567\n", "rows/HIJOS.tsv:2", "four decimals"},
        {"rows/HIJOS.tsv", "ID\tPADRE\tIMPORTE\n1\t1\t922337203685478\n", "rows/HIJOS.tsv:2", "four decimals"},
        {"rows/HIJOS.tsv", "ID\tPADRE\tIMPORTE\n1\t1\t12,50\n", "rows/HIJOS.tsv:2", "four decimals"},
        {"rows/PADRES.tsv", "ID\tNOMBRE\n1\tuno\n2\tbad \xff byte\n", "rows/PADRES.tsv:3", "UTF-8"},
        {"rows/HIJOS.tsv", "ID\tPADRE\n1\t1\n2\t9\n", "rows/HIJOS.tsv:3", "PADRES"},
        {"rows/NINGUNA.tsv", "ID\n1\n", "rows/NINGUNA.tsv:1", "NINGUNA"},
        // A table's rows split by owner: faults name the owner's file and line.
        {"rows/PADRES.extra.tsv", "ID\tNOMBRE\n9\tnueve\n9\tNUEVE\n", "rows/PADRES.extra.tsv:3", "[3022]"},
        {"rows/HIJOS.extra.tsv", "ID\tPADRE\n7\t1\n8\t9\n", "rows/HIJOS.extra.tsv:3", "PADRES"},
        {"rows/NINGUNA.extra.tsv", "ID\n1\n", "rows/NINGUNA.extra.tsv:1", "NINGUNA"},
        {"queries/Q_HIJOS_DE.sql", "SELECT ID FROM HIJOS WHERE PADRE = :padre\n", "queries/Q_HIJOS_DE.sql:1",
         "PARAMETERS"},
        {"queries/Q_HIJOS_DE.sql", "-- PARAMETERS: padre\nSELECT ID FROM HIJOS WHERE MADRE = :padre\n",
         "queries/Q_HIJOS_DE.sql:2", "[3061]"},
    };
    for (const Case &c : cases) {
        SourceFiles files = goodSource();
        files[QString::fromLatin1(c.file)] = c.content;
        // Exactly 1 is required, so a crash (-1) does not pass as a refusal.
        EXPECT_EQ(build(files, output), 1) << c.location;
        const QString location = QString::fromLatin1(c.location);
        // Splits "rows/PADRES.tsv:3" into the file and the number 3. This has to follow build(),
        // because where() uses the folder of the latest run.
        const QString expectedStart = where(location.section(u':', 0, 0), location.section(u':', 1).toInt());
        // The location must be the very first thing on standard error, so a warning printed before
        // it fails the case.
        EXPECT_TRUE(errors().startsWith(expectedStart)) << c.location << " got: " << errors().toStdString();
        EXPECT_TRUE(errors().contains(QString::fromLatin1(c.says))) << c.location << " got: " << errors().toStdString();
        // Compares whole contents, so even a rewrite holding the same rows would show if a single
        // byte changed.
        EXPECT_EQ(testsupport::readFile(output), before) << c.location;
    }
    // Looks for files named after the output plus a further suffix, left beside it by the
    // successful build or by any refused one. KEEP.MDB itself does not match the pattern, which
    // needs another dot after MDB.
    EXPECT_EQ(QDir(path()).entryList({QStringLiteral("KEEP.MDB.*")}, QDir::Files), QStringList());
}

TEST_F(DbBuild, theBuildRuleRebuildsTheDatabaseWhenATextFileIsRemoved)
{
    // The build rule of the program's databases, in a project of its own.
    const QString project = path(QStringLiteral("project"));
    // NONE enables no language, so the project needs no compiler, and the imported target points
    // at the dbbuild already built. Only %1 and %2 are filled in here; the ${...} names are left
    // for CMake to expand.
    const QByteArray rules = QStringLiteral(
        "cmake_minimum_required(VERSION 3.20)\nproject(rules NONE)\nadd_custom_target(qorva_dist ALL)\n"
        "add_executable(dbbuild IMPORTED)\n"
        "set_target_properties(dbbuild PROPERTIES IMPORTED_LOCATION \"%1\")\ninclude(\"%2\")\n"
        "qorva_database(db ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/OUT.MDB)\n")
                                 .arg(QStringLiteral(DBBUILD_PROGRAM), QStringLiteral(DATABASES_CMAKE))
                                 .toUtf8();
    ASSERT_TRUE(testsupport::writeFile(project + QStringLiteral("/CMakeLists.txt"), rules));
    ASSERT_TRUE(testsupport::writeFile(project + QStringLiteral("/src/schema/T.sql"),
                                       "CREATE TABLE T (ID LONG NOT NULL PRIMARY KEY);\n"));
    ASSERT_TRUE(testsupport::writeFile(project + QStringLiteral("/src/rows/T.tsv"), "ID\n1\n"));
    const QString binary = project + QStringLiteral("/build");
    // Standard error is merged into the output so that a failed step shows its whole log. The
    // limit is 120 seconds for each CMake call.
    auto run = [](const QStringList &arguments) {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(CMAKE_PROGRAM), arguments);
        const bool finished = cmake.waitForFinished(120000);
        EXPECT_TRUE(finished && cmake.exitCode() == 0) << cmake.readAll().toStdString();
    };
    // Opens the file again on each call, so it reads what the latest build left. If the open fails
    // it returns an empty string, which equals neither "1" nor "0".
    auto rowCount = [&] {
        EngineError error;
        auto db = Database::open(binary + QStringLiteral("/OUT.MDB"), false, true, error);
        EXPECT_TRUE(db) << error.description.toStdString();
        return db ? db->scalar(QStringLiteral("SELECT count(*) FROM T")).toString() : QString();
    };
    // Configuring is done by hand only this once. The later calls use --build alone, so noticing
    // the removed file is left to the build step.
    run({QStringLiteral("-S"), project, QStringLiteral("-B"), binary, QStringLiteral("-G"), QStringLiteral("Ninja"),
         QStringLiteral("-DCMAKE_MAKE_PROGRAM=") + QStringLiteral(NINJA_PROGRAM)});
    run({QStringLiteral("--build"), binary});
    EXPECT_EQ(rowCount(), QStringLiteral("1"));

    // No input is newer than the database now; the rule must still see the file gone.
    ASSERT_TRUE(QFile::remove(project + QStringLiteral("/src/rows/T.tsv")));
    run({QStringLiteral("--build"), binary});
    // The schema file is still there, so the table must exist with no rows. A database that was
    // not rebuilt would still answer 1.
    EXPECT_EQ(rowCount(), QStringLiteral("0"));
}

TEST(ProgramDatabases, theBuildPutsTheVersionedDatabasesInTheProgramFolder)
{
    for (const char *name : {"QORVAR10.MDB", "QORVAW10VB.MDB"}) {
        EngineError error;
        auto db = Database::open(testsupport::distFile(QString::fromLatin1(name)), false, true, error);
        ASSERT_TRUE(db) << name << ": " << error.description.toStdString();
        // MAX takes the highest number in the table, so adding a later version row to either
        // database means changing this 1.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION")).toLong(), 1) << name;
    }
}

TEST(ProgramDatabases, theLockDatabaseRefusesASecondLockOnOneObjectAndValue)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("QORVAN10.MDB"));
    // The test inserts rows, so it works on a copy and leaves the database in the program folder
    // unchanged.
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAN10.MDB")), copy));
    // QFile::copy carries the permissions over, so the copy of a read-only file could not be
    // written without this.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    EngineError error;
    auto db = Database::open(copy, false, false, error);
    ASSERT_TRUE(db) << error.description.toStdString();
    const QString insert = QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)");
    db->execute(insert, {QStringLiteral("DECLARANTE"), QStringLiteral("12345678Z"), QStringLiteral("Usuario_0001.TXT")});
    // The second insert differs in the user and in the case of the final letter. It must still
    // collide, so USUARIO is not part of the unique key and VALOR is compared without regard to
    // case.
    EXPECT_EQ(engineNumberOf([&] {
                  db->execute(insert, {QStringLiteral("DECLARANTE"), QStringLiteral("12345678z"),
                                       QStringLiteral("Usuario_0002.TXT")});
              }),
              platform::kEngineDuplicateKey);
}
