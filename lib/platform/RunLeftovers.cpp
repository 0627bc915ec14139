#include "RunLeftovers.h"

#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::leftovers {

namespace {

struct Run {
    QMutex mutex;
    pid_t owner = 0;  // the process the lock below belongs to (a forked child starts its own)
    int lockFd = -1;
    QString base;  // runs/<pid>-<unique>, without ".lock" or ".list"
    QStringList paths;
    QString runFolder;  // this process's own folder (useRunFolder), when it has one
};

Run &run()
{
    static Run instance;
    return instance;
}

// The folder of the run records; made when `make` is set (a sweep leaves no folder behind).
QString runsFolder(bool make = true)
{
    const QString temp = sharedTempFolder();
    if (temp.isEmpty())
        return {};
    const QString folder = temp + QStringLiteral("/runs");
    if (make && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return QFileInfo(folder).isDir() ? folder : QString();
}

// Takes this process's lock. The file is locked under a name the sweep does not look at and
// only then given its name, so no sweep can find it unlocked.
bool startRun(Run &state)
{
    if (state.lockFd >= 0 && state.owner == ::getpid())
        return true;
    if (state.lockFd >= 0) {
        // Inherited through fork: the parent keeps its own lock; this process needs its own.
        ::close(state.lockFd);
        state.lockFd = -1;
        state.paths.clear();
    }
    // Another run that drops its record removes the folder when it is left empty: the folder
    // is made again when it went between its making and the file's.
    QString folder;
    QByteArray name;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 5; ++attempt) {
        folder = runsFolder();
        if (folder.isEmpty())
            return false;
        name = QFile::encodeName(folder + QStringLiteral("/.new-XXXXXX"));
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0 && errno != ENOENT)
            return false;
    }
    if (fd < 0)
        return false;
    const QString unique = QFile::decodeName(name).right(6);
    const QString base = folder + QLatin1Char('/') + QString::number(::getpid()) + QLatin1Char('-') + unique;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0
        || ::rename(name.constData(), QFile::encodeName(base + QStringLiteral(".lock")).constData()) != 0) {
        ::unlink(name.constData());
        ::close(fd);
        return false;
    }
    state.owner = ::getpid();
    state.lockFd = fd;
    state.base = base;
    return true;
}

bool writeList(const Run &state)
{
    QSaveFile list(state.base + QStringLiteral(".list"));
    if (!list.open(QIODevice::WriteOnly))
        return false;
    list.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString &path : state.paths)
        list.write(path.toUtf8() + '\n');
    return list.commit();
}

// Drops the record of a run that remembers nothing any more: its list, its lock, and the folder
// of the records when no other run has one there.
void dropRun(Run &state)
{
    QFile::remove(state.base + QStringLiteral(".list"));
    QFile::remove(state.base + QStringLiteral(".lock"));
    ::close(state.lockFd);
    state.lockFd = -1;
    state.owner = 0;
    ::rmdir(QFile::encodeName(QFileInfo(state.base).absolutePath()).constData());
    state.base.clear();
}

// Removes a path as it stands: a link is removed, never followed.
bool removePath(const QString &path)
{
    struct stat status {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::lstat(encoded.constData(), &status) != 0)
        return false;
    if (S_ISDIR(status.st_mode))
        return QDir(path).removeRecursively();
    return ::unlink(encoded.constData()) == 0;
}

}  // namespace

bool remember(const QString &path)
{
    Run &state = run();
    QMutexLocker lock(&state.mutex);
    if (!startRun(state))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!state.paths.contains(absolute))
        state.paths.append(absolute);
    return writeList(state);
}

void forget(const QString &path)
{
    Run &state = run();
    QMutexLocker lock(&state.mutex);
    if (state.lockFd < 0 || state.owner != ::getpid())
        return;
    if (state.paths.removeAll(QFileInfo(path).absoluteFilePath()) == 0)
        return;
    if (state.paths.isEmpty())
        dropRun(state);
    else
        writeList(state);
}

QString useRunFolder(const QString &prefix)
{
    Run &state = run();
    {
        QMutexLocker lock(&state.mutex);
        if (!state.runFolder.isEmpty())
            return state.runFolder;
    }
    const QString shared = sharedTempFolder();
    if (shared.isEmpty())
        return {};
    QString safe = prefix;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    QByteArray name = QFile::encodeName(shared + QLatin1Char('/') + safe + QLatin1Char('-') + QString::number(::getpid())
                                        + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(name.data()))
        return {};
    const QString folder = QFile::decodeName(name);
    // Without its record a kill would leave the folder behind; the run still goes on in it.
    remember(folder);
    {
        QMutexLocker lock(&state.mutex);
        state.runFolder = folder;
    }
    setRunTempFolder(folder);
    return folder;
}

void removeRunFolder()
{
    Run &state = run();
    QString folder;
    {
        QMutexLocker lock(&state.mutex);
        folder.swap(state.runFolder);
    }
    if (folder.isEmpty())
        return;
    setRunTempFolder(QString());
    removePath(folder);
    forget(folder);
}

int removeThoseOfDeadRuns()
{
    const QString folder = runsFolder(false);
    if (folder.isEmpty())
        return 0;
    QString own;
    {
        Run &state = run();
        QMutexLocker lock(&state.mutex);
        if (state.lockFd >= 0 && state.owner == ::getpid())
            own = state.base + QStringLiteral(".lock");
    }
    int removed = 0;
    const QStringList locks = QDir(folder).entryList({QStringLiteral("*.lock"), QStringLiteral(".new-*")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : locks) {
        const QString lockPath = folder + QLatin1Char('/') + name;
        if (lockPath == own)
            continue;
        const QByteArray encoded = QFile::encodeName(lockPath);
        const int fd = ::open(encoded.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a live run holds it
            ::close(fd);
            continue;
        }
        if (name.endsWith(QStringLiteral(".lock"))) {
            const QString base = lockPath.chopped(5);
            QFile list(base + QStringLiteral(".list"));
            if (list.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : list.readAll().split('\n')) {
                    const QString path = QString::fromUtf8(line);
                    if (!path.isEmpty() && QFileInfo(path).isAbsolute() && removePath(path))
                        ++removed;
                }
                list.close();
            }
            QFile::remove(base + QStringLiteral(".list"));
        }
        ::unlink(encoded.constData());
        ::close(fd);
    }
    // Nothing is left of the sweep when no run lives (a run that starts meanwhile makes it again).
    ::rmdir(QFile::encodeName(folder).constData());
    return removed;
}

}  // namespace platform::leftovers
