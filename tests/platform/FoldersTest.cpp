/*
 * Checks where the program's own, per-user and temporary folders are found, when they are created
 * and with which permissions, and when they are refused. Each test points the QORVA_* variables at
 * paths inside a temporary directory of its own, so the real folders of the user stay out of it.
 * Cases that depend on who owns a folder or may write to it run their check through
 * runUnprivileged, because root would pass permission checks that stop a plain user. A refusal
 * shows as an empty path.
 */
#include "Folders.h"

#include "PlatformTestSupport.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;
using platformtest::ScopedEnvironment;

namespace {

class FoldersTest : public ::testing::Test {
protected:
    // Without a valid root the test body does not run, so no test builds its paths on a directory
    // that was never made.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }
    QString path(const char *name) const { return m_root.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_root;
};

TEST_F(FoldersTest, programFolderIsTheExecutablesUnlessOverridden)
{
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    // The trailing slash is there on purpose: the folder must come back without it.
    ScopedEnvironment program("QORVA_PROGRAM_DIR", path("prog/"));
    EXPECT_EQ(programFolder(), path("prog"));
}

TEST_F(FoldersTest, perUserFoldersAreCreatedOnDemand)
{
    ScopedEnvironment windows("QORVA_WINDOWS_DIR", path("home/win"));
    ScopedEnvironment system("QORVA_SYSTEM_DIR", QString());
    // Removed altogether, not just left empty: with no variable of its own, the system folder is
    // expected under the Windows folder.
    qunsetenv("QORVA_SYSTEM_DIR");
    // Neither "home" nor "win" exists yet, so asking for the folder has to create the whole path.
    EXPECT_EQ(windowsFolder(), path("home/win"));
    EXPECT_TRUE(QFileInfo(path("home/win")).isDir());
    EXPECT_EQ(platformtest::fileMode(path("home/win")), 0700);
    EXPECT_EQ(systemFolder(), path("home/win/system"));
    EXPECT_TRUE(QFileInfo(path("home/win/system")).isDir());

    // A folder that cannot be made is no folder.
    ASSERT_TRUE(testsupport::writeFile(path("plainfile"), "x"));
    // The parent is a plain file, so the creation fails for every user, root included. A parent
    // without write permission would not stop root.
    ScopedEnvironment blocked("QORVA_WINDOWS_DIR", path("plainfile/win"));
    EXPECT_EQ(windowsFolder(), QString());
}

TEST_F(FoldersTest, temporaryFolderIsPrivateToItsOwner)
{
    ScopedEnvironment temp("QORVA_TEMP_DIR", path("tmp/qorva"));
    ASSERT_EQ(tempFolder(), path("tmp/qorva"));
    EXPECT_EQ(platformtest::fileMode(path("tmp/qorva")), 0700);

    // A folder of ours left open to others is closed again.
    ASSERT_TRUE(QFile::setPermissions(path("tmp/qorva"), QFile::Permissions(0x7777)));
    ASSERT_EQ(tempFolder(), path("tmp/qorva"));
    // The folder had been opened to everyone; asking for it again must bring it back to 0700, not
    // just report its path.
    EXPECT_EQ(platformtest::fileMode(path("tmp/qorva")), 0700);

    // A link in its place is refused, even to a folder of ours.
    ASSERT_TRUE(QFile::link(path("tmp/qorva"), path("tmp/link")));
    ScopedEnvironment link("QORVA_TEMP_DIR", path("tmp/link"));
    // The link leads to the very folder accepted above, so it is refused for being a link and not
    // for its owner or mode.
    EXPECT_EQ(tempFolder(), QString());
}

TEST_F(FoldersTest, temporaryFolderOfAnotherUserIsRefused)
{
    // Someone else made the folder first (here: root for "nobody", or "/" for a plain user).
    platformtest::openToEveryone(m_root.path());
    // Root makes a folder of its own and the check runs as an unprivileged user. A plain user
    // cannot create a folder for someone else, so "/" stands in, which belongs to root.
    const QString foreign = ::geteuid() == 0 ? path("foreign") : QStringLiteral("/");
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(foreign));
        platformtest::openToEveryone(foreign);
    }
    ScopedEnvironment temp("QORVA_TEMP_DIR", foreign);
    // Both results are folded into one bool: no temporary folder may be given, and no file may be
    // created by way of it.
    EXPECT_TRUE(platformtest::runUnprivileged([] {
        return tempFolder().isEmpty() && createTempFile(QStringLiteral("PDF")).isEmpty();
    }));
    if (::geteuid() == 0) {
        EXPECT_EQ(platformtest::fileMode(foreign), 0777);  // not ours to narrow
        // Root could write into another user's private folder: it must not use it either.
        const QString othersPrivate = path("others");
        ASSERT_TRUE(QDir().mkdir(othersPrivate));
        // Only root can hand a folder to another owner, so this part is limited to root. The mode
        // is private, as wanted, and the owner alone is the reason for the refusal.
        ASSERT_EQ(::chown(QFile::encodeName(othersPrivate).constData(), 65534, 65534), 0);
        ASSERT_TRUE(QFile::setPermissions(othersPrivate, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ScopedEnvironment others("QORVA_TEMP_DIR", othersPrivate);
        EXPECT_EQ(tempFolder(), QString());
    }
}

TEST_F(FoldersTest, temporaryFilesAreUniqueEmptyAndPrivate)
{
    ScopedEnvironment temp("QORVA_TEMP_DIR", path("tmp"));
    QSet<QString> names;
    for (int i = 0; i < 200; ++i) {
        // The prefix has four letters and only the first three are used, which the checks of the
        // name and its length below confirm.
        const QString name = createTempFile(QStringLiteral("PDFX"));
        ASSERT_FALSE(name.isEmpty());
        names.insert(name);
        const QFileInfo info(name);
        ASSERT_EQ(info.absolutePath(), path("tmp"));
        ASSERT_TRUE(info.fileName().startsWith(QStringLiteral("PDF"))) << qPrintable(name);
        ASSERT_EQ(info.fileName().size(), 3 + 6 + 4) << qPrintable(name);  // prefix, unique part, ".TMP"
        ASSERT_TRUE(info.fileName().endsWith(QStringLiteral(".TMP"))) << qPrintable(name);
        ASSERT_EQ(info.size(), 0);
        ASSERT_EQ(platformtest::fileMode(name), 0600);
    }
    // The set drops duplicates, so 200 names in it mean that no name was given twice.
    EXPECT_EQ(names.size(), 200);
    EXPECT_EQ(platformtest::fileMode(path("tmp")), 0700);

    // A given folder is used as it is; a prefix cannot lead the file out of it.
    ASSERT_TRUE(QDir().mkdir(path("other")));
    // The prefix is cut to "../" and its slash becomes "_", giving ".._": the name can no longer
    // climb out of the folder.
    const QString inOther = createTempFile(QStringLiteral("../x"), path("other/"));
    EXPECT_EQ(QFileInfo(inOther).absolutePath(), path("other"));
    EXPECT_TRUE(QFileInfo(inOther).fileName().startsWith(QStringLiteral(".._")));
    // A folder passed by the caller is not created when it is missing, unlike the temporary folder
    // itself.
    EXPECT_EQ(createTempFile(QStringLiteral("KVO"), path("missing")), QString());
}

TEST_F(FoldersTest, namedTemporaryFilesAndFolders)
{
    ScopedEnvironment temp("QORVA_TEMP_DIR", path("tmp"));
    // The name is made of up to three letters of the prefix and four hexadecimal digits: "abcd"
    // with 0x1A2B gives abc1A2B.TMP. Of a larger number the low 16 bits count, so 0x12345 gives
    // 2345, and a short prefix is not padded.
    EXPECT_EQ(tempFileNameFor(QStringLiteral("abcd"), 0x1A2Bu, path("x")), path("x/abc1A2B.TMP"));
    EXPECT_EQ(tempFileNameFor(QStringLiteral("P"), 0x12345u), path("tmp/P2345.TMP"));
    // Only a name is worked out; no file is created for it.
    EXPECT_FALSE(QFileInfo::exists(path("tmp/P2345.TMP")));

    const QString first = createTempFolder(QStringLiteral("run"));
    const QString second = createTempFolder(QStringLiteral("run"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_EQ(QFileInfo(first).absolutePath(), path("tmp"));
    EXPECT_EQ(platformtest::fileMode(first), 0700);
}

TEST_F(FoldersTest, namesOfTheMachineAndTheUser)
{
    EXPECT_FALSE(computerName().isEmpty());
    EXPECT_FALSE(userName().isEmpty());
    // An existing path comes back cleaned, here without its "/./". A missing or blank one gives an
    // empty string.
    EXPECT_EQ(shortPath(m_root.path() + QStringLiteral("/./")), QDir::cleanPath(m_root.path()));
    EXPECT_EQ(shortPath(path("missing")), QString());
    EXPECT_EQ(shortPath(QStringLiteral("  ")), QString());
}

TEST_F(FoldersTest, programFilesMoveToTheUserFolderWhenTheProgramFolderIsReadOnly)
{
    ASSERT_TRUE(QDir().mkdir(path("prog")));
    ASSERT_TRUE(testsupport::writeFile(path("prog/QORVA.INI"), "[General]\r\nIdioma=E\r\n"));
    ScopedEnvironment program("QORVA_PROGRAM_DIR", path("prog"));
    ScopedEnvironment windows("QORVA_WINDOWS_DIR", path("user"));
    EXPECT_EQ(writableProgramFile(QStringLiteral("QORVA.INI")), path("prog/QORVA.INI"));

    // The temporary directory is private to its creator, so it has to be opened before an
    // unprivileged user can reach "prog" or create "user" in it.
    platformtest::openToEveryone(m_root.path());
    // These Qt flags are hexadecimal, one digit each for owner, current user, group and others:
    // 0x5555 is mode 0555 and 0x4444 is 0444.
    ASSERT_TRUE(QFile::setPermissions(path("prog"), QFile::Permissions(0x5555)));
    ASSERT_TRUE(QFile::setPermissions(path("prog/QORVA.INI"), QFile::Permissions(0x4444)));
    const QString expected = path("user/QORVA.INI");
    EXPECT_TRUE(platformtest::runUnprivileged([&] {
        // The shipped defaults are copied once; the user's own changes are never overwritten.
        if (writableProgramFile(QStringLiteral("QORVA.INI")) != expected
            || testsupport::readFile(expected) != "[General]\r\nIdioma=E\r\n" || platformtest::fileMode(expected) != 0600)
            return false;
        // Other text than the shipped defaults, so a second copy over it would be noticed.
        testsupport::writeFile(expected, "mine");
        // NEW.LOG has no shipped file to copy, so only its path in the user folder is given and
        // nothing is created.
        return writableProgramFile(QStringLiteral("QORVA.INI")) == expected && testsupport::readFile(expected) == "mine"
               && writableProgramFile(QStringLiteral("NEW.LOG")) == path("user/NEW.LOG")
               && !QFileInfo::exists(path("user/NEW.LOG"));
    }));
    // The directory needs its write permission back, or the file in it could not be removed when
    // the temporary directory is cleaned up.
    QFile::setPermissions(path("prog"), QFile::Permissions(0x7700));
}

}  // namespace
