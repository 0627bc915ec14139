#include "RunLeftovers.h"

#include "Folders.h"

#include "PlatformTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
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

// Two local accounts besides root: the user whose run is swept, and another one.
constexpr uid_t kUser = 65534;
constexpr uid_t kOther = 64999;

void becomeUser(uid_t user)
{
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0)
        ::_exit(2);
}

// Runs `work` in a child process as `user`; answers whether it ended well.
bool runAs(uid_t user, const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        becomeUser(user);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("taxpayer") == 8;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
        leftovers::rememberMade(path("work/folder"));
        leftovers::rememberMade(path("work/file.TMP"));
        leftovers::rememberMade(path("work/link"));
        leftovers::remember(path("work/kept.TMP"));
        leftovers::forget(path("work/kept.TMP"));
    });
    OtherRun living([this] { leftovers::rememberMade(path("live")); });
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

TEST_F(RunLeftoversTest, aRunKilledWhileItWroteItsRecordLeavesNothingOfItAfterTheSweep)
{
    OtherRun dying([this] { leftovers::rememberMade(path("work/file.TMP")); });
    ASSERT_TRUE(dying.started());
    dying.kill();
    const QStringList locks = QDir(path("tmp/runs")).entryList({QStringLiteral("*.lock")}, QDir::Files);
    ASSERT_EQ(locks.size(), 1);
    // The record's temporary, as it stays when the run dies before the record is committed.
    ASSERT_TRUE(makeFile(m_root.filePath(QStringLiteral("tmp/runs/") + locks.first().chopped(5) + QStringLiteral(".list.k3Xq9Z"))));
    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("tmp/runs")))
        << QDir(path("tmp/runs")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ').toStdString();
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

// A killed run remembered a journal in a shared folder that it never made. Another user makes
// it a tree of folders and, while the user's next start sweeps, swaps them for links to the
// user's private folder: nothing of the user's goes, whatever the timing.
TEST_F(RunLeftoversTest, anotherUsersSwapDuringTheSweepRemovesNothingOfTheUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two users";
    ASSERT_EQ(::chmod(QFile::encodeName(m_root.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(path("shared")));
    ASSERT_EQ(::chmod(QFile::encodeName(path("shared")).constData(), 01777), 0);
    for (const char *folder : {"tmp", "private"}) {
        ASSERT_TRUE(QDir().mkpath(path(folder)));
        ASSERT_EQ(::chown(QFile::encodeName(path(folder)).constData(), kUser, kUser), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path(folder)).constData(), 0700), 0);
    }
    ASSERT_TRUE(runAs(kUser, [this] {
        for (int number = 0; number < 20; ++number)
            if (!makeFile(path("private/") + QStringLiteral("document%1.txt").arg(number)))
                return false;
        return true;
    }));

    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString journal = path("shared/") + QStringLiteral("QORVA_TMP_%1.TMP-journal").arg(attempt);
        {
            OtherRun dying([&] {
                becomeUser(kUser);
                leftovers::remember(journal);
            });
            ASSERT_TRUE(dying.started());
        }
        ASSERT_TRUE(runAs(kOther, [&] {
            for (int number = 0; number < 40; ++number)
                if (!QDir().mkpath(journal + QStringLiteral("/f%1/g").arg(number)))
                    return false;
            return true;
        }));
        // The other user keeps swapping the folders for links while the sweep runs.
        const pid_t swapping = ::fork();
        if (swapping == 0) {
            becomeUser(kOther);
            const QByteArray target = QFile::encodeName(path("private"));
            for (int round = 0;; ++round) {
                const QByteArray folder = QFile::encodeName(journal + QStringLiteral("/f%1").arg(round % 40));
                const QByteArray aside = folder + ".old";
                if (::rename(folder.constData(), aside.constData()) == 0) {
                    (void)!::symlink(target.constData(), folder.constData());
                } else {
                    ::unlink(folder.constData());
                    (void)!::rename(aside.constData(), folder.constData());
                }
            }
        }
        ASSERT_GT(swapping, 0);
        ::usleep(20000);
        EXPECT_TRUE(runAs(kUser, [] {
            leftovers::removeThoseOfDeadRuns();
            return true;
        }));
        ::kill(swapping, SIGKILL);
        ::waitpid(swapping, nullptr, 0);
        EXPECT_EQ(QDir(path("private")).entryList(QDir::Files).size(), 20) << "attempt " << attempt;
    }
}

// In a folder anyone may write, a remembered path is removed only while it is what the run
// made: one put in its place afterwards, even the user's own, stays, as does one never made.
TEST_F(RunLeftoversTest, inAFolderOthersWriteOnlyWhatTheRunMadeIsRemoved)
{
    ASSERT_TRUE(QDir().mkpath(path("open/Mine")));
    ASSERT_TRUE(makeFile(path("open/Mine/KVD1.TXT")));
    ASSERT_TRUE(makeFile(path("open/notes.txt")));
    ASSERT_EQ(::chmod(QFile::encodeName(path("open")).constData(), 0777), 0);
    QString kept, replaced, file;
    {
        OtherRun dying([&] {
            const QString made = leftovers::makeFolder(path("open"), QStringLiteral("_TmpCs"));
            const QString other = leftovers::makeFolder(path("open"), QStringLiteral("_TmpCs"));
            int descriptor = -1;
            const QString work = leftovers::makeFile(path("open"), QStringLiteral("QORVA_TMP_"), QStringLiteral(".TMP"), &descriptor);
            leftovers::remember(path("open/notes.txt"));
            if (made.isEmpty() || other.isEmpty() || descriptor < 0 || !makeFile(made + QStringLiteral("/KVD2.TXT")))
                ::_exit(1);
            QFile names(path("names"));
            if (!names.open(QIODevice::WriteOnly) || names.write((made + u'\n' + other + u'\n' + work).toUtf8()) <= 0)
                ::_exit(1);
        });
        ASSERT_TRUE(dying.started());
    }
    QFile names(path("names"));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    const QStringList made = QString::fromUtf8(names.readAll()).split(u'\n');
    ASSERT_EQ(made.size(), 3);
    EXPECT_TRUE(QFileInfo(made[2]).isFile());
    EXPECT_EQ(QFileInfo(made[0]).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteGroup), 0);
    // Someone swaps the user's own folder in under the second name.
    ASSERT_TRUE(QDir(made[1]).removeRecursively());
    ASSERT_TRUE(QDir().rename(path("open/Mine"), made[1]));

    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 2);
    EXPECT_FALSE(QFileInfo::exists(made[0]));
    EXPECT_FALSE(QFileInfo::exists(made[2]));
    EXPECT_TRUE(QFileInfo::exists(made[1] + QStringLiteral("/KVD1.TXT"))) << "not the folder the run made";
    EXPECT_TRUE(QFileInfo::exists(path("open/notes.txt"))) << "never made by the run";
}

// A record names what the run made, not a name alone: a file with data that a dead run only
// named stays; what it named and had not filled yet goes.
TEST_F(RunLeftoversTest, aNameAloneRemovesOnlyWhatIsStillEmpty)
{
    ASSERT_TRUE(QDir().mkpath(path("work/empty")));
    ASSERT_TRUE(QFile(path("work/empty.TMP")).open(QIODevice::WriteOnly));
    {
        OtherRun dying([this] {
            for (const char *name : {"work/folder", "work/file.TMP", "work/empty", "work/empty.TMP"})
                leftovers::remember(path(name));
        });
        ASSERT_TRUE(dying.started());
    }
    EXPECT_EQ(leftovers::removeThoseOfDeadRuns(), 2);
    EXPECT_TRUE(QFileInfo::exists(path("work/folder/inner/KVD1.TXT")));
    EXPECT_TRUE(QFileInfo::exists(path("work/file.TMP")));
    EXPECT_FALSE(QFileInfo::exists(path("work/empty")));
    EXPECT_FALSE(QFileInfo::exists(path("work/empty.TMP")));
}

// A run that keeps making work files, killed at any moment: the next sweep leaves its folder
// empty, whatever the run was doing when it died.
TEST_F(RunLeftoversTest, aRunKilledWhileItMakesWorkFilesLeavesNoneOfThem)
{
    ASSERT_TRUE(QDir().mkpath(path("busy")));
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        {
            OtherRun busy([this] {
                for (int made = 0; made < 2; ++made) {
                    int descriptor = -1;
                    leftovers::makeFile(path("busy"), QStringLiteral("QORVA_TMP_"), QStringLiteral(".TMP"), &descriptor);
                    ::close(descriptor);
                    leftovers::makeFolder(path("busy"), QStringLiteral("_TmpCs"));
                }
            });
            ASSERT_TRUE(busy.started());
        }
        // The next run is killed at a moment that moves a little every round.
        const pid_t busy = ::fork();
        if (busy == 0) {
            for (;;) {
                int descriptor = -1;
                const QString file =
                    leftovers::makeFile(path("busy"), QStringLiteral("QORVA_TMP_"), QStringLiteral(".TMP"), &descriptor);
                if (descriptor >= 0)
                    (void)!::write(descriptor, "taxpayer", 8);
                ::close(descriptor);
                const QString folder = leftovers::makeFolder(path("busy"), QStringLiteral("_TmpCs"));
                makeFile(folder + QStringLiteral("/KVD1.TXT"));
            }
        }
        ASSERT_GT(busy, 0);
        ::usleep(useconds_t(2000 + 337 * round));
        ::kill(busy, SIGKILL);
        ::waitpid(busy, nullptr, 0);
        leftovers::removeThoseOfDeadRuns();
        EXPECT_EQ(QDir(path("busy")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// Acting as the user whose runs are swept, and as another account of the same machine: what
// the other account plants in the user's temporary folder, or makes its own there, is never
// obeyed. The user's documents all stay, and the sweep tells what it did not obey.
class RecordsOfOthersTest : public RunLeftoversTest {
protected:
    void SetUp() override
    {
        RunLeftoversTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as two users";
        // The root stands for /tmp, the user's home holds the documents.
        ASSERT_EQ(::chmod(QFile::encodeName(m_root.path()).constData(), 01777), 0);
        for (const char *folder : {"tmp", "home", "home/Documents"}) {
            ASSERT_TRUE(QDir().mkpath(path(folder)));
            own(path(folder), kUser, 0700);
        }
        for (int number = 0; number < 20; ++number) {
            const QString document = path("home/Documents/") + QStringLiteral("document%1.txt").arg(number);
            ASSERT_TRUE(makeFile(document));
            own(document, kUser, 0600);
        }
    }
    static void own(const QString &entry, uid_t owner, mode_t mode)
    {
        ASSERT_EQ(::lchown(QFile::encodeName(entry).constData(), owner, owner), 0) << entry.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(entry).constData(), mode), 0) << entry.toStdString();
    }
    // A record of a dead run naming every document and the folder itself, each with what it
    // really is, as someone who looked at them would write it.
    QByteArray listOfDocuments() const
    {
        QByteArray list;
        QStringList paths{path("home/Documents")};
        for (int number = 0; number < 20; ++number)
            paths << path("home/Documents/") + QStringLiteral("document%1.txt").arg(number);
        for (const QString &entry : paths) {
            struct stat status {};
            ::lstat(QFile::encodeName(entry).constData(), &status);
            list += '=' + QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino)) + ':'
                    + QByteArray::number(quint64(status.st_uid)) + ':' + entry.toUtf8() + '\n';
        }
        return list;
    }
    // The user's sweep: what it removed and what it told.
    int sweepAsUser(QStringList &told)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            becomeUser(kUser);
            QStringList refused;
            const int removed = leftovers::removeThoseOfDeadRuns(&refused);
            const QByteArray answer = QByteArray::number(removed) + '\n' + refused.join(u'\n').toUtf8();
            (void)!::write(channel[1], answer.constData(), size_t(answer.size()));
            ::_exit(0);
        }
        ::close(channel[1]);
        QByteArray answer;
        char buffer[4096];
        for (ssize_t read = 0; (read = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, read);
        ::close(channel[0]);
        ::waitpid(child, nullptr, 0);
        QStringList lines = QString::fromUtf8(answer).split(u'\n', Qt::SkipEmptyParts);
        if (lines.isEmpty())
            return -1;
        const int removed = lines.takeFirst().toInt();
        told = lines;
        return removed;
    }
    int documentsLeft() const { return int(QDir(path("home/Documents")).entryList(QDir::Files).size()); }
};

// The record of a dead run, as it lies in runs/: who owns the folder, the lock and the list, and
// with what rights. Only the last case is the user's own doing, and only it is obeyed.
TEST_F(RecordsOfOthersTest, aRecordThatAnotherAccountCouldHaveWrittenIsToldAndNotObeyed)
{
    struct Case {
        const char *name;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t lockOwner;
        uid_t listOwner;
        mode_t listMode;
        bool obeyed;
    };
    const Case cases[] = {
        {"the folder of the records is the other account's", kOther, 0777, kUser, kUser, 0600, false},
        {"the folder of the records is open to others", kUser, 0733, kUser, kUser, 0600, false},
        {"the lock is the other account's", kUser, 0700, kOther, kUser, 0600, false},
        {"the list is the other account's", kUser, 0700, kUser, kOther, 0644, false},
        {"others may write the list", kUser, 0700, kUser, kUser, 0666, false},
        {"all of it is the user's own", kUser, 0700, kUser, kUser, 0600, true},
    };
    for (const Case &record : cases) {
        SCOPED_TRACE(record.name);
        ASSERT_TRUE(QDir().mkpath(path("tmp/runs")));
        ASSERT_TRUE(makeFile(path("tmp/runs/1-x.lock")));
        ASSERT_TRUE(writeBytes(path("tmp/runs/1-x.list"), listOfDocuments()));
        own(path("tmp/runs/1-x.lock"), record.lockOwner, 0600);
        own(path("tmp/runs/1-x.list"), record.listOwner, record.listMode);
        own(path("tmp/runs"), record.folderOwner, record.folderMode);
        QStringList told;
        const int removed = sweepAsUser(told);
        if (record.obeyed) {
            EXPECT_EQ(removed, 1) << "the folder with all it holds";
            EXPECT_FALSE(QFileInfo::exists(path("home/Documents")));
            EXPECT_TRUE(told.isEmpty()) << told.join(u' ').toStdString();
        } else {
            EXPECT_EQ(removed, 0);
            EXPECT_EQ(documentsLeft(), 20);
            EXPECT_FALSE(told.isEmpty());
            EXPECT_TRUE(told.join(u' ').contains(path("tmp/runs"))) << told.join(u' ').toStdString();
        }
        ASSERT_TRUE(QDir(path("tmp/runs")).removeRecursively());
    }
}

// The user's temporary folder was left open to others once: another account put a record of its
// own in it, and made runs/ its own folder with a file the user cannot remove, to write the
// record later through a descriptor it kept. The folder is set aside with all it holds, and told;
// the user's next runs work in a new one, closed to others.
TEST_F(RecordsOfOthersTest, aTemporaryFolderLeftOpenToOthersIsSetAsideWithWhatTheyPutIn)
{
    own(path("tmp"), kUser, 0777);
    int kept = -1;
    {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t other = ::fork();
        if (other == 0) {
            becomeUser(kOther);
            ::mkdir(QFile::encodeName(path("tmp/runs")).constData(), 0755);
            const int descriptor = ::open(QFile::encodeName(path("tmp/runs/1-x.list")).constData(),
                                          O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const bool made = makeFile(path("tmp/runs/1-x.lock"));
            (void)!::write(channel[1], made && descriptor >= 0 ? "y" : "n", 1);
            // Keeps the list open to write the record later.
            for (;;)
                ::pause();
        }
        ::close(channel[1]);
        char made = 0;
        ASSERT_EQ(::read(channel[0], &made, 1), 1);
        ::close(channel[0]);
        ASSERT_EQ(made, 'y');
        kept = other;
    }
    // The record, written later through the descriptor the other account kept.
    QFile late(QStringLiteral("/proc/%1/fd").arg(kept));
    for (const QFileInfo &descriptor : QDir(late.fileName()).entryInfoList(QDir::Files | QDir::System)) {
        if (descriptor.symLinkTarget() == path("tmp/runs/1-x.list")) {
            QFile list(descriptor.filePath());
            ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Append));
            ASSERT_GT(list.write(listOfDocuments()), 0);
        }
    }
    ASSERT_GT(QFileInfo(path("tmp/runs/1-x.list")).size(), 0);

    QStringList told;
    EXPECT_EQ(sweepAsUser(told), 0);
    ::kill(kept, SIGKILL);
    ::waitpid(kept, nullptr, 0);
    EXPECT_EQ(documentsLeft(), 20);
    ASSERT_EQ(told.size(), 1) << told.join(u' ').toStdString();
    EXPECT_TRUE(told.first().startsWith(path("tmp") + QStringLiteral(".apartada-"))) << told.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(told.first() + QStringLiteral("/runs/1-x.list")));
    struct stat aside {};
    ASSERT_EQ(::lstat(QFile::encodeName(told.first()).constData(), &aside), 0);
    EXPECT_EQ(aside.st_mode & 07777, 0700u);
    struct stat fresh {};
    ASSERT_EQ(::lstat(QFile::encodeName(path("tmp")).constData(), &fresh), 0);
    EXPECT_EQ(fresh.st_uid, kUser);
    EXPECT_EQ(fresh.st_mode & 07777, 0700u);
    EXPECT_EQ(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A dead run's own folder, into which another account's file got: the walk removes what is the
// user's and leaves the other account's file, and so the folders that hold it.
TEST_F(RecordsOfOthersTest, aDeadRunsFolderKeepsAFileOfAnotherAccount)
{
    own(path("tmp"), kUser, 0700);
    ASSERT_TRUE(QDir().mkpath(path("runfolder")));
    own(path("runfolder"), kUser, 0700);
    {
        OtherRun dying([this] {
            becomeUser(kUser);
            const QString folder = leftovers::makeFolder(path("runfolder"), QStringLiteral("ZHM61510-"));
            if (folder.isEmpty() || !QDir().mkpath(folder + QStringLiteral("/inner")) ||
                !makeFile(folder + QStringLiteral("/KVD1.TXT")) || !makeFile(folder + QStringLiteral("/inner/KVD2.TXT")))
                ::_exit(1);
        });
        ASSERT_TRUE(dying.started());
    }
    const QStringList made = QDir(path("runfolder")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    const QString folder = path("runfolder/") + made.first();
    const QString others = folder + QStringLiteral("/inner/ajena.txt");
    ASSERT_TRUE(makeFile(others));
    own(others, kOther, 0600);

    QStringList told;
    EXPECT_EQ(sweepAsUser(told), 0) << "not all of the folder could go";
    EXPECT_TRUE(QFileInfo::exists(others));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/KVD1.TXT")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/inner/KVD2.TXT")));
}

}  // namespace
