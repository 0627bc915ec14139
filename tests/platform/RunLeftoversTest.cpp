#include "RunLeftovers.h"

#include "Folders.h"

#include "PlatformTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using platformtest::ScopedEnvironment;
namespace leftovers = platform::leftovers;

namespace {

// Another run of a program: a child process that does `work`, says so, and then waits to be
// killed.
class OtherRun {
public:
    explicit OtherRun(const std::function<void()> &work)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(channel[0]);
            work();
            const char ready = 'r';
            (void)!::write(channel[1], &ready, 1);
            for (;;)
                ::pause();
        }
        ::close(channel[1]);
        char ready = 0;
        m_started = m_pid > 0 && ::read(channel[0], &ready, 1) == 1;
        ::close(channel[0]);
    }
    ~OtherRun() { kill(); }
    bool started() const { return m_started; }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_started = false;
};

bool makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("taxpayer") == 8;
}

class RunLeftoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(path("work/folder/inner")));
        ASSERT_TRUE(makeFile(path("work/folder/inner/KVD1.TXT")));
        ASSERT_TRUE(makeFile(path("work/file.TMP")));
        ASSERT_TRUE(makeFile(path("outside.txt")));
        ASSERT_TRUE(QFile::link(path("outside.txt"), path("work/link")));
        ASSERT_TRUE(QDir().mkpath(path("live")));
    }
    QString path(const char *name) const { return m_root.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_root;
    ScopedEnvironment m_temp{"QORVA_TEMP_DIR", m_root.filePath(QStringLiteral("tmp"))};
};

TEST_F(RunLeftoversTest, aDeadRunsPathsAreRemovedAndALiveRunsNever)
{
    OtherRun dying([this] {
        leftovers::remember(path("work/folder"));
        leftovers::remember(path("work/file.TMP"));
        leftovers::remember(path("work/link"));
        leftovers::remember(path("work/kept.TMP"));
        leftovers::forget(path("work/kept.TMP"));
    });
    OtherRun living([this] { leftovers::remember(path("live")); });
    ASSERT_TRUE(dying.started());
    ASSERT_TRUE(living.started());
    ASSERT_TRUE(makeFile(path("work/kept.TMP")));
    ASSERT_TRUE(leftovers::remember(path("own.TMP")));
    ASSERT_TRUE(makeFile(path("own.TMP")));

    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 0);
    EXPECT_TRUE(QFileInfo::exists(path("work/folder/inner/KVD1.TXT")));

    dying.kill();
    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 3);
    EXPECT_FALSE(QFileInfo::exists(path("work/folder")));
    EXPECT_FALSE(QFileInfo::exists(path("work/file.TMP")));
    EXPECT_FALSE(QFileInfo(path("work/link")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(path("outside.txt"))) << "a link is removed, never followed";
    EXPECT_TRUE(QFileInfo::exists(path("work/kept.TMP"))) << "a forgotten path is not the run's any more";
    EXPECT_TRUE(QFileInfo::exists(path("live")));
    EXPECT_TRUE(QFileInfo::exists(path("own.TMP")));

    living.kill();
    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("live")));
    EXPECT_TRUE(QFileInfo::exists(path("own.TMP")));
    EXPECT_EQ(QDir(path("tmp/runs")).entryList(QDir::Files | QDir::Hidden).size(), 2) << "this run's own record";
    leftovers::forget(path("own.TMP"));
    EXPECT_FALSE(QFileInfo::exists(path("tmp/runs"))) << "a run that remembers nothing leaves no record";
}

// A run that works in a folder of its own: every temporary file it makes goes there; a killed
// run's folder is removed by the next sweep, a live run's never, and the run removes its own.
TEST_F(RunLeftoversTest, aRunFolderHoldsTheRunsTemporaryFilesAndGoesWithItsRun)
{
    auto workInOwnFolder = [] {
        const QString folder = leftovers::useRunFolder(QStringLiteral("ZHM61510"));
        const QString file = platform::createTempFile(QStringLiteral("KVD"));
        if (folder.isEmpty() || !file.startsWith(folder + u'/') || !makeFile(file))
            ::_exit(1);
    };
    OtherRun dying(workInOwnFolder);
    OtherRun living(workInOwnFolder);
    ASSERT_TRUE(dying.started());
    ASSERT_TRUE(living.started());
    const QStringList folders = QDir(path("tmp")).entryList({QStringLiteral("ZHM61510-*")}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 2);
    for (const QString &folder : folders)
        EXPECT_EQ(QDir(path("tmp/") + folder).entryList({QStringLiteral("KVD*")}, QDir::Files).size(), 1) << folder.toStdString();

    const QString own = leftovers::useRunFolder(QStringLiteral("ZHM61510"));
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(leftovers::useRunFolder(QStringLiteral("ZHM61510")), own);
    EXPECT_EQ(platform::tempFolder(), own);
    EXPECT_EQ(platform::sharedTempFolder(), path("tmp"));
    const QString ownFile = platform::createTempFile(QStringLiteral("KVP"));
    EXPECT_TRUE(ownFile.startsWith(own + u'/')) << ownFile.toStdString();

    dying.kill();
    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 1);
    const QStringList left = QDir(path("tmp")).entryList({QStringLiteral("ZHM61510-*")}, QDir::Dirs);
    EXPECT_EQ(left.size(), 2) << "the live run's and this run's";
    EXPECT_TRUE(left.contains(QFileInfo(own).fileName()));

    leftovers::removeRunFolder();
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_EQ(platform::tempFolder(), path("tmp"));
    living.kill();
    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 1);
    EXPECT_EQ(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
