#include "RunLeftovers.h"

#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::leftovers {

namespace {

// What a path was when this run made it.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 owner = 0;
};

struct Run {
    QMutex mutex;
    pid_t owner = 0;  // the process the lock below belongs to (a forked child starts its own)
    int lockFd = -1;
    QString base;  // runs/<pid>-<unique>, without ".lock" or ".list"
    QStringList paths;
    QHash<QString, Identity> made;  // the paths of `paths` whose identity was recorded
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

// Only what this user alone could have written is obeyed: a real folder of the user's closed
// to others, a regular file of the user's that others cannot write.
bool trustedFolder(const struct stat &status)
{
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

bool trustedFile(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 022) == 0;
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
    // A line is an absolute path, or "=device:inode:owner:" and the path once it was made.
    for (const QString &path : state.paths) {
        const auto made = state.made.constFind(path);
        if (made != state.made.cend())
            list.write('=' + QByteArray::number(made->device) + ':' + QByteArray::number(made->inode) + ':'
                       + QByteArray::number(made->owner) + ':');
        list.write(path.toUtf8() + '\n');
    }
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

bool belongsToUs(const struct stat &status)
{
    return status.st_uid == ::geteuid();
}

// Removes the folder `name` of the open folder `parent`, which fstatat showed as `expected`,
// with everything in it, walking by descriptor: a link is removed as itself, never followed,
// and nothing of another user is touched (nor, then, the folders that hold it).
bool removeTree(int parent, const char *name, const struct stat &expected)
{
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat opened {};
    // Swapped between the look and the opening: not the folder that was looked at.
    if (::fstat(folder, &opened) != 0 || opened.st_dev != expected.st_dev || opened.st_ino != expected.st_ino
        || !belongsToUs(opened)) {
        ::close(folder);
        return false;
    }
    DIR *listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return false;
    }
    bool all = true;
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !belongsToUs(status)) {
            all = false;
            continue;
        }
        const bool removed = S_ISDIR(status.st_mode) ? removeTree(folder, entry->d_name, status)
                                                     : ::unlinkat(folder, entry->d_name, 0) == 0;
        all = all && removed;
    }
    ::closedir(listing);
    return all && ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// Removes a remembered path as it stands when it is still what the run recorded (same device,
// inode and owner): a folder with all of this user's it holds, a file, a link itself. A path the
// run named before making it, and died before it could record what it made, is removed only
// while it is an empty file or folder of this user's: the run had put nothing in it yet, and
// nothing with data goes on a name alone. So is one that is no longer what the run recorded.
bool removePath(const QString &path, const Identity *made)
{
    const QFileInfo info(path);
    const int parent = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return false;
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat status {};
    bool removed = false;
    if (!name.isEmpty() && ::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && belongsToUs(status)) {
        if (made && made->device == quint64(status.st_dev) && made->inode == quint64(status.st_ino)
            && made->owner == quint64(status.st_uid)) {
            removed = S_ISDIR(status.st_mode) ? removeTree(parent, name.constData(), status)
                                              : ::unlinkat(parent, name.constData(), 0) == 0;
        } else if (S_ISDIR(status.st_mode)) {
            removed = ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
        } else if (S_ISREG(status.st_mode) && status.st_size == 0) {
            removed = ::unlinkat(parent, name.constData(), 0) == 0;
        }
    }
    ::close(parent);
    return removed;
}

// A line of a run's list: the path, and what it was when made when the line says so.
QString readLine(const QByteArray &line, Identity &made, bool &hasIdentity)
{
    hasIdentity = false;
    if (!line.startsWith('='))
        return QString::fromUtf8(line);
    const QList<QByteArray> parts = line.mid(1).split(':');
    if (parts.size() < 4)
        return {};
    bool device = false, inode = false, owner = false;
    made = {parts[0].toULongLong(&device), parts[1].toULongLong(&inode), parts[2].toULongLong(&owner)};
    hasIdentity = device && inode && owner;
    const qsizetype start = parts[0].size() + parts[1].size() + parts[2].size() + 4;
    return hasIdentity ? QString::fromUtf8(line.mid(start)) : QString();
}

bool identityOf(const QString &path, Identity &made)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    made = {quint64(status.st_dev), quint64(status.st_ino), quint64(status.st_uid)};
    return true;
}

QString randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int index = 0; index < 6; ++index)
        text += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return text;
}

QString makeRemembered(const QString &folder, const QString &prefix, const QString &suffix, bool asFolder,
                       int *descriptor)
{
    if (descriptor)
        *descriptor = -1;
    if (folder.isEmpty())
        return {};
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = QDir::cleanPath(QFileInfo(folder + QLatin1Char('/') + prefix + randomLetters() + suffix).absoluteFilePath());
        const QByteArray encoded = QFile::encodeName(path);
        // Named before it exists: a kill right after its making still leaves it to the sweep.
        remember(path);
        int made = -1;
        if (asFolder)
            made = ::mkdir(encoded.constData(), 0700);
        else
            made = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made < 0) {
            const int cause = errno;
            forget(path);
            if (cause == EEXIST)
                continue;
            return {};
        }
        if (!asFolder) {
            if (descriptor)
                *descriptor = made;
            else
                ::close(made);
        }
        rememberMade(path);
        return path;
    }
    return {};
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

bool rememberMade(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Identity made;
    if (!identityOf(absolute, made))
        return false;
    Run &state = run();
    QMutexLocker lock(&state.mutex);
    if (!startRun(state))
        return false;
    if (!state.paths.contains(absolute))
        state.paths.append(absolute);
    state.made.insert(absolute, made);
    return writeList(state);
}

void rememberRemade(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Identity made;
    if (!identityOf(absolute, made))
        return;
    Run &state = run();
    QMutexLocker lock(&state.mutex);
    if (state.lockFd < 0 || state.owner != ::getpid() || !state.paths.contains(absolute))
        return;
    state.made.insert(absolute, made);
    writeList(state);
}

QString makeFile(const QString &folder, const QString &prefix, const QString &suffix, int *descriptor)
{
    return makeRemembered(folder, prefix, suffix, false, descriptor);
}

QString makeFolder(const QString &folder, const QString &prefix)
{
    return makeRemembered(folder, prefix, QString(), true, nullptr);
}

void forget(const QString &path)
{
    Run &state = run();
    QMutexLocker lock(&state.mutex);
    if (state.lockFd < 0 || state.owner != ::getpid())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    state.made.remove(absolute);
    if (state.paths.removeAll(absolute) == 0)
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
    // Without its record a kill would leave the folder behind; the run still goes on in it.
    const QString folder = makeFolder(shared, safe + QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('-'));
    if (folder.isEmpty())
        return {};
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
    Identity made;
    bool hasIdentity = false;
    {
        QMutexLocker lock(&state.mutex);
        hasIdentity = state.made.contains(folder);
        made = state.made.value(folder);
    }
    removePath(folder, hasIdentity ? &made : nullptr);
    forget(folder);
}

int removeThoseOfDeadRuns(QStringList *refused)
{
    auto refuse = [refused](const QString &path) {
        if (refused && !refused->contains(path))
            refused->append(path);
    };
    const QString folder = runsFolder(false);
    // Looking for the records has set the per-user folder aside when others could write in it.
    const QString setAside = takeTempFolderSetAside();
    if (!setAside.isEmpty())
        refuse(setAside);
    if (folder.isEmpty())
        return 0;
    const QByteArray encodedFolder = QFile::encodeName(folder);
    const int runs = ::open(encodedFolder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat runsStatus {};
    if (runs < 0 || ::fstat(runs, &runsStatus) != 0 || !trustedFolder(runsStatus)) {
        if (runs >= 0)
            ::close(runs);
        refuse(folder);
        return 0;
    }
    QString own;
    {
        Run &state = run();
        QMutexLocker lock(&state.mutex);
        if (state.lockFd >= 0 && state.owner == ::getpid())
            own = QFileInfo(state.base).fileName() + QStringLiteral(".lock");
    }
    int removed = 0;
    const QStringList locks = QDir(folder).entryList({QStringLiteral("*.lock"), QStringLiteral(".new-*")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : locks) {
        if (name == own)
            continue;
        const QByteArray encoded = QFile::encodeName(name);
        const int fd = ::openat(runs, encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        struct stat lockStatus {};
        if (fd < 0 || ::fstat(fd, &lockStatus) != 0 || !trustedFile(lockStatus)) {
            if (fd >= 0)
                ::close(fd);
            refuse(folder + QLatin1Char('/') + name);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a live run holds it
            ::close(fd);
            continue;
        }
        if (name.endsWith(QStringLiteral(".lock"))) {
            const QString base = name.chopped(5);
            const QByteArray listName = QFile::encodeName(base + QStringLiteral(".list"));
            const int listFd = ::openat(runs, listName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
            struct stat listStatus {};
            QFile list;
            if (listFd >= 0 && (::fstat(listFd, &listStatus) != 0 || !trustedFile(listStatus))) {
                refuse(folder + QLatin1Char('/') + base + QStringLiteral(".list"));
                ::close(listFd);
            } else if (listFd >= 0 && list.open(listFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
                for (const QByteArray &line : list.readAll().split('\n')) {
                    Identity made;
                    bool hasIdentity = false;
                    const QString path = readLine(line, made, hasIdentity);
                    if (!path.isEmpty() && QFileInfo(path).isAbsolute() && removePath(path, hasIdentity ? &made : nullptr))
                        ++removed;
                }
                list.close();
                ::unlinkat(runs, listName.constData(), 0);
            } else if (listFd >= 0) {
                ::close(listFd);
            }
            // A run killed while it wrote its list leaves the list's temporary beside it.
            const QString temporaries = base + QStringLiteral(".list.*");
            for (const QString &temporary : QDir(folder).entryList({temporaries}, QDir::Files | QDir::Hidden | QDir::System))
                ::unlinkat(runs, QFile::encodeName(temporary).constData(), 0);
        }
        ::unlinkat(runs, encoded.constData(), 0);
        ::close(fd);
    }
    ::close(runs);
    // Nothing is left of the sweep when no run lives (a run that starts meanwhile makes it again).
    ::rmdir(encodedFolder.constData());
    return removed;
}

}  // namespace platform::leftovers
