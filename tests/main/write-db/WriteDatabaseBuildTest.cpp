// The build of the empty write database refuses a view that names a missing column, says
// where, and keeps the database it built before.
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Copies a folder of the source tree into `target`.
void copyFolder(const QString &source, const QString &target)
{
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Cutting off the length of source leaves a path such as /schema/LST02.sql, slash
        // included, which keeps the subfolders under target.
        ASSERT_TRUE(testsupport::writeFile(target + file.mid(source.size()), testsupport::readFile(file))) << file.toStdString();
    }
}

// Returns the tool's exit code, or -1 when it did not start, took over 60 seconds or crashed. In
// the first two cases errors keeps its former content.
int build(const QString &source, const QString &output, QString &errors)
{
    QProcess tool;
    tool.start(QStringLiteral(DBBUILD_PROGRAM), {source, output});
    if (!tool.waitForFinished(60000))
        return -1;
    errors = QString::fromUtf8(tool.readAllStandardError());
    // The exit code means something only after a normal exit.
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

}  // namespace

TEST(WriteDatabaseBuild, aViewNamingAMissingColumnFailsTheBuildAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("QORVAW10VB"));
    copyFolder(testsupport::sourceDir() + QStringLiteral("/data/write-db/QORVAW10VB"), source);
    const QString output = dir.filePath(QStringLiteral("out/QORVAW10VB.MDB"));
    QString errors;
    // The untouched copy must build first; otherwise the later failure would prove nothing about
    // the view.
    ASSERT_EQ(build(source, output, errors), 0) << errors.toStdString();
    const QByteArray built = testsupport::readFile(output);
    ASSERT_FALSE(built.isEmpty());

    const QString view = source + QStringLiteral("/schema/LST02.sql");
    QByteArray text = testsupport::readFile(view);
    // Without this guard a replace that finds nothing would leave the view intact.
    ASSERT_TRUE(text.contains("NIF_COM,"));
    text.replace("NIF_COM,", "NIF_COMUNITARIO,");
    ASSERT_TRUE(testsupport::writeFile(view, text));
    // Exactly 1, so a crash or a timeout (-1) does not pass for a refusal.
    EXPECT_EQ(build(source, output, errors), 1);
    // The expected line is where the CREATE VIEW statement starts, not where the column stands:
    // two line breaks before it give 3.
    const int line = int(text.left(text.indexOf("CREATE VIEW")).count('\n')) + 1;
    EXPECT_TRUE(errors.startsWith(QStringLiteral("%1:%2: ").arg(view).arg(line))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("NIF_COMUNITARIO"))) << errors.toStdString();
    EXPECT_EQ(testsupport::readFile(output), built);
    // The failed build must leave no half-made file beside the old one.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files), QStringList{"QORVAW10VB.MDB"});
}
