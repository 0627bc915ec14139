/*
 * Checks the starting of programs and the opening of documents with real child processes. Most
 * tests run small scripts through a copy of /bin/sh whose path holds blanks, and learn what the
 * child did from its result or from files it leaves in the working folder. The desktop is replaced
 * by a hook in one test and by a made-up xdg-mime with its own desktop entry in another. The
 * message language, the hook and the environment belong to the whole process, so each test that
 * changes them puts them back.
 */
#include "Process.h"

#include "MessageBox.h"
#include "PlatformTestSupport.h"
#include "TestSupport.h"
#include "QtTranslations.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using platformtest::ScopedEnvironment;

namespace {

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes googletest skip the test body, so the tests can rely on the
        // folder and the shell.
        ASSERT_TRUE(m_root.isValid());
        // A program whose path holds blanks, as under "Archivos de programa".
        m_folder = m_root.filePath(QStringLiteral("Archivos de programa/Mi programa"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_shell = m_folder + QStringLiteral("/mi shell");
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sh"), m_shell));
        ASSERT_TRUE(QFile::setPermissions(m_shell, QFile::ReadOwner | QFile::ExeOwner));
    }

    QTemporaryDir m_root;
    QString m_folder;
    QString m_shell;
};

TEST_F(ProcessTest, startsAProgramWhosePathHasBlanksAndSeesItsExitCode)
{
    // The argument is handed over whole: no shell splits it or reads its quotes.
    const QString argument = QStringLiteral("it's \"quoted\" $HOME; exit 9");
    // After the script, sh -c takes the next word as $0 and the one after it as $1, so "sh" only
    // fills the name. The script ends with 7 and the argument holds "exit 9": a code of 9 would
    // mean the argument had been run as code. The relative out.txt also proves that the working
    // folder was applied.
    const ProcessResult result = runAndWait(
        m_shell, {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > out.txt; exit 7"), QStringLiteral("sh"), argument},
        m_folder);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 7);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(testsupport::readFile(m_folder + QStringLiteral("/out.txt")), argument.toUtf8());
}

TEST_F(ProcessTest, reportsAProgramThatCannotStartOrEndsBadly)
{
    // The language picks the message text: "C" gives the Spanish one expected here, "E" the Basque
    // one expected below.
    platform::setIdiomaEjecucion(QStringLiteral("C"));
    const ProcessResult missing = runAndWait(m_folder + QStringLiteral("/no existe"), {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.finished);
    EXPECT_EQ(missing.error, QStringLiteral("No se ha podido iniciar el programa '%1'.").arg(m_folder + QStringLiteral("/no existe")));

    platform::setIdiomaEjecucion(QStringLiteral("E"));
    // The shell kills itself ($$ is its own id). It did start and it did end, so both flags hold,
    // but a death by signal has no exit code and is told as -1 with an error.
    const ProcessResult killed = runAndWait(m_shell, {QStringLiteral("-c"), QStringLiteral("kill -9 $$")});
    platform::setIdiomaEjecucion(QStringLiteral("C"));
    EXPECT_TRUE(killed.started);
    EXPECT_TRUE(killed.finished);
    EXPECT_EQ(killed.exitCode, -1);
    EXPECT_EQ(killed.error, QStringLiteral("'%1' programa ez da behar bezala amaitu.").arg(m_shell));
}

// Whether a process is gone (or only waits to be reaped).
bool processEnded(qint64 processId)
{
    // The state letter follows the program name, which stands in parentheses and may itself hold
    // blanks or parentheses, hence the search for the last one. In "41 (sleep) Z 1" it is at index
    // 9, so the letter is read at 11. An empty read counts as gone.
    const QByteArray stat = testsupport::readFile(QStringLiteral("/proc/%1/stat").arg(processId));
    return stat.isEmpty() || stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
}

TEST_F(ProcessTest, aProgramPastItsTimeLimitIsStoppedWithWhatItStarted)
{
    QElapsedTimer clock;
    clock.start();
    // The shell leaves its child's id in a file and then waits for it, so the 300 ms limit expires
    // with both alive. The 20 s bound lies below the 30 s sleep: a call that merely waited for the
    // sleep to end would fail.
    const ProcessResult result = runAndWait(
        m_shell, {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $! > sleeper.pid; wait")}, m_folder, 300);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.finished);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_LT(clock.elapsed(), 20000);

    const qint64 sleeper = testsupport::readFile(m_folder + QStringLiteral("/sleeper.pid")).trimmed().toLongLong();
    ASSERT_GT(sleeper, 0);
    // The child may vanish a little after the call returns, so it is polled. The clock still
    // counts from before the start, and 10 s is too early for the sleep to have ended by itself.
    while (!processEnded(sleeper) && clock.elapsed() < 10000)
        sleepMs(10);
    EXPECT_TRUE(processEnded(sleeper));
}

TEST_F(ProcessTest, eventsKeepRunningWhileWaiting)
{
    // Timers (and with them repaints) run during the wait; the wait still lasts until the end.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    const ProcessResult result = runAndWait(m_shell, {QStringLiteral("-c"), QStringLiteral("sleep 0.3; exit 3")});
    EXPECT_EQ(result.exitCode, 3);
    // In 0.3 s a 10 ms timer could fire about 30 times; asking for more than 3 leaves room for a
    // slow machine.
    EXPECT_GT(ticks, 3);
}

TEST_F(ProcessTest, startsWithoutWaiting)
{
    const QString marker = m_folder + QStringLiteral("/started.txt");
    qint64 processId = 0;
    ASSERT_TRUE(startDetached(m_shell, {QStringLiteral("-c"), QStringLiteral("echo ok > started.txt")}, m_folder, &processId));
    EXPECT_GT(processId, 0);
    QElapsedTimer clock;
    clock.start();
    // The content is compared, not the mere existence, because the shell creates the file empty
    // before echo fills it.
    while (testsupport::readFile(marker) != "ok\n" && clock.elapsed() < 10000)
        sleepMs(10);
    EXPECT_EQ(testsupport::readFile(marker), QByteArray("ok\n"));
    EXPECT_FALSE(startDetached(m_folder + QStringLiteral("/no existe"), {}));
}

TEST_F(ProcessTest, desktopOpenGoesThroughTheHook)
{
    QStringList opened;
    // The hook's answer becomes the result of the call: true for the .pdf, false for the address.
    // It holds a reference to the local list, so it must be taken out before the test ends.
    const auto previous = setDesktopOpenHook([&](const QString &what) {
        opened.append(what);
        return what.endsWith(QStringLiteral(".pdf"));
    });
    EXPECT_TRUE(openWithDesktop(QStringLiteral("/datos/Mi informe.pdf")));
    EXPECT_FALSE(openWithDesktop(QStringLiteral("https://example.invalid/ayuda")));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("/datos/Mi informe.pdf"), QStringLiteral("https://example.invalid/ayuda")}));

    // Restoring gives back the hook we installed, and then the desktop again.
    const auto ours = setDesktopOpenHook(previous);
    ASSERT_TRUE(bool(ours));
    EXPECT_FALSE(bool(previous));
    // With the hook gone, a blank name is refused, and the list staying at two entries shows that
    // the hook was not called again.
    EXPECT_FALSE(openWithDesktop(QStringLiteral("  ")));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(ProcessTest, findsTheProgramTheDesktopOpensADocumentWith)
{
    // A stand-in xdg-mime on the path and a desktop entry naming a viewer with blanks.
    const QString bin = m_root.filePath(QStringLiteral("bin"));
    const QString data = m_root.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/applications")));
    // The script answers by the file's ending and knows a default program for text/plain alone.
    // Other types get an empty answer with success, and an unexpected call ends with 4.
    ASSERT_TRUE(testsupport::writeFile(bin + QStringLiteral("/xdg-mime"),
                                       "#!/bin/sh\n"
                                       "case \"$1 $2 $3\" in\n"
                                       "  'query filetype '*.txt) echo text/plain ;;\n"
                                       "  'query filetype '*.png) echo image/png ;;\n"
                                       "  'query default text/plain') echo qorva-viewer.desktop ;;\n"
                                       "  'query default '*) ;;\n"
                                       "  *) exit 4 ;;\n"
                                       "esac\n"));
    ASSERT_TRUE(QFile::setPermissions(bin + QStringLiteral("/xdg-mime"), QFile::ReadOwner | QFile::ExeOwner));
    // An Exec line of another group comes first, so taking the first one found would give
    // /bin/false. The quotes and the %f must also go for the result to equal the shell's path.
    ASSERT_TRUE(testsupport::writeFile(data + QStringLiteral("/applications/qorva-viewer.desktop"),
                                       ("[Desktop Action New]\nExec=/bin/false\n[Desktop Entry]\nName=Viewer\nExec=\""
                                        + m_shell + "\" %f\n").toUtf8()));
    const QString document = m_root.filePath(QStringLiteral("nota.txt"));
    ASSERT_TRUE(testsupport::writeFile(document, "hola\n"));

    ScopedEnvironment path("PATH", bin + QStringLiteral(":/usr/bin:/bin"));
    ScopedEnvironment home("XDG_DATA_HOME", data);
    ScopedEnvironment dirs("XDG_DATA_DIRS", data);
    EXPECT_EQ(findExecutable(document), m_shell);
    EXPECT_EQ(findExecutable(m_root.filePath(QStringLiteral("missing.txt"))), QString());
    // A type without a handler has no program.
    const QString picture = m_root.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(testsupport::writeFile(picture, QByteArray::fromHex("89504e470d0a1a0a")));
    EXPECT_EQ(findExecutable(picture), QString());

    // Names a folder that was not created, so no xdg-mime can be found. This object is destroyed
    // before the earlier PATH one, which brings the values back in the right order.
    ScopedEnvironment noTool("PATH", m_root.filePath(QStringLiteral("empty")));
    EXPECT_EQ(findExecutable(document), QString());
}

}  // namespace
