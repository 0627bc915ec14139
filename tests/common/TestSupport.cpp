/*
 * Finds the tests' folders, reads and writes their files, and runs code as user 65534 when the
 * process is root. runUnprivileged drops the ids for good in a forked child, whereas
 * UnprivilegedScope changes those of this process and takes them back. Both prepare the run-time
 * folder first, because giving it away needs root. Ownership and modes of the test's folders have
 * to be arranged before either for the same reason.
 */
#include "TestSupport.h"
#include "Unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The environment wins over the path compiled in; a variable set to nothing counts as unset.
// sourceDir() follows the same rule.
QString distDir()
{
    const QString fromEnv = qEnvironmentVariable("QORVA_DIST_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(QORVA_DIST_DIR_DEFAULT) : fromEnv;
}

QString sourceDir()
{
    const QString fromEnv = qEnvironmentVariable("QORVA_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(QORVA_SOURCE_DIR_DEFAULT) : fromEnv;
}

QString distFile(const QString &name) { return distDir() + QLatin1Char('/') + name; }

// The result of mkpath() is not looked at, since open() fails anyway when the folder is missing.
// An existing file is replaced whole.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool libraryLoaded(const QByteArray &name) { return readFile(QStringLiteral("/proc/self/maps")).contains(name); }

namespace {
constexpr uid_t kNobody = 65534;

// Qt makes a run-time folder for the user when the session names none of the user's: the
// unprivileged user's goes in the test process's own temporary folder, which goes with it.
void runtimeFolderForNobody()
{
    const QByteArray own = qgetenv("QORVA_TEST_OWN_TMPDIR");
    if (own.isEmpty())
        return;
    const QByteArray folder = own + "/runtime-" + QByteArray::number(kNobody);
    // EEXIST is accepted because a process may come here more than once. Qt wants this folder
    // owned by its user with mode 0700, so the variable changes only once the owner is right.
    if ((::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST) && ::chown(folder.constData(), kNobody, kNobody) == 0)
        qputenv("XDG_RUNTIME_DIR", folder);
}
}

bool runUnprivileged(const std::function<bool()> &check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    // The child works on a copy of the memory: what `check` changes in variables is lost, and only
    // the exit code comes back. _exit() avoids running the parent's exit handlers and flushing its
    // buffers twice.
    if (child == 0) {
        runtimeFolderForNobody();
        // The group goes first: after setuid() the process may no longer change it.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void openToEveryone(const QString &folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0777);
}

void setModesBelow(const QString &folder, unsigned folderMode, unsigned fileMode)
{
    QDirIterator todo(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (todo.hasNext()) {
        const QString ruta = todo.next();
        const QFileInfo info = todo.fileInfo();
        // Programs gain execute for everyone: 0644 becomes 0644 | 0111 = 0755. The old mode is
        // read here, before chmod replaces it.
        const mode_t modo = info.isDir() ? folderMode : info.isExecutable() ? (fileMode | 0111) : fileMode;
        ::lchown(QFile::encodeName(ruta).constData(), ::geteuid(), ::getegid());
        ::chmod(QFile::encodeName(ruta).constData(), modo);
    }
    ::lchown(QFile::encodeName(folder).constData(), ::geteuid(), ::getegid());
    ::chmod(QFile::encodeName(folder).constData(), folderMode);
}

void handToUnprivileged(const QString &folder)
{
    if (::geteuid() != 0)
        return;
    ::lchown(QFile::encodeName(folder).constData(), kNobody, kNobody);
    // QDir::System adds what setModesBelow leaves out: sockets, FIFOs and broken links. lchown
    // changes a link itself, not its target.
    QDirIterator todo(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (todo.hasNext())
        ::lchown(QFile::encodeName(todo.next()).constData(), kNobody, kNobody);
}

UnprivilegedScope::UnprivilegedScope()
{
    if (::geteuid() != 0)
        return;
    // A size of 0 only asks how many groups there are.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? size_t(count) : 0);
    if (count > 0 && ::getgroups(count, groups.data()) != count)
        return;
    m_groups.assign(groups.begin(), groups.end());
    // Kept before the next call overwrites the variable.
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
    runtimeFolderForNobody();
    // Groups first: once the user is nobody they can no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, 0) != 0 || ::setresuid(kNobody, kNobody, 0) != 0) {
        // A null value means that the variable was not set, so it is removed rather than left
        // empty.
        m_runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", m_runtime);
        ::setresuid(0, 0, 0);
        ::setresgid(0, 0, 0);
        std::vector<gid_t> back(m_groups.begin(), m_groups.end());
        ::setgroups(back.size(), back.data());
        // m_active stays false, so the destructor has nothing to undo.
        return;
    }
    m_active = true;
}

// Aborts when root cannot be regained, since every later test would otherwise run under the wrong
// user.
UnprivilegedScope::~UnprivilegedScope()
{
    if (!m_active)
        return;
    // The saved user is root: the user comes back first, then the groups it may set.
    if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0)
        ::abort();
    m_runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", m_runtime);
    std::vector<gid_t> back(m_groups.begin(), m_groups.end());
    ::setgroups(back.size(), back.data());
}

}  // namespace testsupport
