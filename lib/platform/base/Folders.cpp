#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Creates `path` (and its parents) when missing and answers it; empty text on failure.
QString ensureFolder(const QString &path, bool privateFolder)
{
    if (path.isEmpty())
        return {};
    const QString clean = withoutTrailingSlash(QDir::cleanPath(path));
    if (QFileInfo(clean).isDir())
        return clean;
    const QString parent = QFileInfo(clean).absolutePath();
    if (!QDir().mkpath(parent))
        return {};
    if (::mkdir(QFile::encodeName(clean).constData(), privateFolder ? 0700 : 0755) != 0 && errno != EEXIST)
        return {};
    return QFileInfo(clean).isDir() ? clean : QString();
}

// A prefix is part of a file name: it must not lead the name into another folder.
QString safePrefix(const QString &prefix)
{
    QString safe = prefix;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    safe.remove(QChar(0));
    return safe;
}

QString folderOrTemp(const QString &folder)
{
    return folder.trimmed().isEmpty() ? tempFolder() : withoutTrailingSlash(folder);
}

}  // namespace

QString programFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QORVA_PROGRAM_DIR");
    if (!fromEnvironment.isEmpty())
        return withoutTrailingSlash(QDir::cleanPath(fromEnvironment));
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists: the kernel knows the executable.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(executable).absolutePath();
}

QString windowsFolder()
{
    QString path = qEnvironmentVariable("QORVA_WINDOWS_DIR");
    if (path.isEmpty()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (data.isEmpty())
            return {};
        path = data + QStringLiteral("/qorva");
    }
    return ensureFolder(path, true);
}

QString systemFolder()
{
    QString path = qEnvironmentVariable("QORVA_SYSTEM_DIR");
    if (path.isEmpty()) {
        const QString windows = windowsFolder();
        if (windows.isEmpty())
            return {};
        path = windows + QStringLiteral("/system");
    }
    return ensureFolder(path, true);
}

namespace {

struct RunTempFolder {
    QMutex mutex;
    QString folder;
};

RunTempFolder &runTempFolder()
{
    static RunTempFolder instance;
    return instance;
}

// The per-user temporary folder this process found that others could write in, and set aside.
RunTempFolder &tempSetAside()
{
    static RunTempFolder instance;
    return instance;
}

}  // namespace

void setRunTempFolder(const QString &folder)
{
    RunTempFolder &run = runTempFolder();
    QMutexLocker lock(&run.mutex);
    run.folder = withoutTrailingSlash(folder);
}

QString tempFolder()
{
    {
        RunTempFolder &run = runTempFolder();
        QMutexLocker lock(&run.mutex);
        if (!run.folder.isEmpty())
            return run.folder;
    }
    return sharedTempFolder();
}

QString sharedTempFolder()
{
    QString path = qEnvironmentVariable("QORVA_TEMP_DIR");
    if (path.isEmpty())
        path = QDir::tempPath() + QStringLiteral("/qorva-") + QString::number(::geteuid());
    path = withoutTrailingSlash(QDir::cleanPath(path));
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ::mkdir(encoded.constData(), 0700);
    }
    // In a shared folder such as /tmp another user could have made the folder first, or a
    // link in its place: only a real folder of ours will do.
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return {};
    if ((status.st_mode & 022) != 0) {
        // Others could write in it: it may hold what they put there (records a sweep would obey,
        // folders they keep). It is closed and set aside whole, and a new one is made.
        QMutexLocker lock(&tempSetAside().mutex);
        if (::lstat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
            return {};
        if ((status.st_mode & 022) != 0) {
            ::chmod(encoded.constData(), 0700);
            QByteArray aside;
            for (int attempt = 0; attempt < 16; ++attempt) {
                aside = encoded + ".apartada-" + QByteArray::number(QRandomGenerator::system()->generate(), 36);
                if (::renameat2(AT_FDCWD, encoded.constData(), AT_FDCWD, aside.constData(), RENAME_NOREPLACE) == 0)
                    break;
                if (errno != EEXIST)
                    return {};
                aside.clear();
            }
            if (aside.isEmpty() || ::mkdir(encoded.constData(), 0700) != 0)
                return {};
            tempSetAside().folder = QFile::decodeName(aside);
            if (::lstat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
                return {};
        }
    }
    // Only readable by others, nothing of theirs can be in it: it is closed.
    if ((status.st_mode & 077) != 0 && ::chmod(encoded.constData(), 0700) != 0)
        return {};
    return path;
}

QString takeTempFolderSetAside()
{
    QMutexLocker lock(&tempSetAside().mutex);
    QString folder;
    folder.swap(tempSetAside().folder);
    return folder;
}

QString createTempFile(const QString &prefix, const QString &folder)
{
    const QString directory = folderOrTemp(folder);
    if (directory.isEmpty())
        return {};
    QByteArray name = QFile::encodeName(directory + QLatin1Char('/') + safePrefix(prefix.left(3))
                                        + QStringLiteral("XXXXXX.TMP"));
    // mkstemps creates the file with mode 0600 and fails rather than reuse a name.
    const int descriptor = ::mkstemps(name.data(), 4);
    if (descriptor < 0)
        return {};
    ::close(descriptor);
    return QFile::decodeName(name);
}

QString tempFileNameFor(const QString &prefix, unsigned number, const QString &folder)
{
    const QString directory = folderOrTemp(folder);
    if (directory.isEmpty())
        return {};
    return directory + QLatin1Char('/') + safePrefix(prefix.left(3))
           + QString::number(number & 0xFFFFu, 16).toUpper() + QStringLiteral(".TMP");
}

QString createTempFolder(const QString &prefix)
{
    const QString directory = tempFolder();
    if (directory.isEmpty())
        return {};
    QByteArray name = QFile::encodeName(directory + QLatin1Char('/') + safePrefix(prefix) + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(name.data()))
        return {};
    return QFile::decodeName(name);
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

QString userName()
{
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString shortPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QDir::cleanPath(info.absoluteFilePath());
}

QString writableProgramFile(const QString &name)
{
    const QString program = programFolder();
    const QFileInfo programInfo(program);
    if (!program.isEmpty() && programInfo.isDir() && programInfo.isWritable())
        return program + QLatin1Char('/') + name;
    const QString user = windowsFolder();
    if (user.isEmpty())
        return {};
    const QString target = user + QLatin1Char('/') + name;
    const QString shipped = program + QLatin1Char('/') + name;
    if (!QFileInfo::exists(target) && QFileInfo(shipped).isFile()) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(shipped, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return target;
}

bool makePrivateFile(const QString &path)
{
    // O_NONBLOCK: a FIFO at the path would otherwise hold the open.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    struct stat status {};
    bool isPrivate = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (isPrivate && (status.st_mode & 077) != 0)
        isPrivate = ::fchmod(descriptor, status.st_mode & 0700) == 0;
    ::close(descriptor);
    return isPrivate;
}

namespace {

// Gives the open entry `descriptor`, which `status` describes, the group and the rights of the
// shared folder `folder`.
bool shareOpened(int descriptor, const struct stat &status, const struct stat &folder)
{
    if (status.st_uid != ::geteuid())
        return false;
    const mode_t group = folder.st_mode & S_IRWXG;
    const mode_t mode = S_ISDIR(status.st_mode) ? S_IRWXU | group | (folder.st_mode & S_ISGID)
                                                : S_IRUSR | S_IWUSR | (group & (S_IRGRP | S_IWGRP));
    // The group first: changing it drops the set-group-ID bit.
    if (status.st_gid != folder.st_gid)
        (void)::fchown(descriptor, uid_t(-1), folder.st_gid);
    return (status.st_mode & 07777) == mode || ::fchmod(descriptor, mode) == 0;
}

bool folderOf(const QString &path, struct stat &folder)
{
    return ::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) == 0 && S_ISDIR(folder.st_mode);
}

// Gives what `path` reaches, opened without following a link, the folder's group and rights.
bool shareByOpening(const QByteArray &path, int flags, const struct stat &folder)
{
    const int descriptor = ::open(path.constData(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    const bool shared = ::fstat(descriptor, &status) == 0 && shareOpened(descriptor, status, folder);
    ::close(descriptor);
    return shared;
}

}  // namespace

bool makeSharedFolder(const QString &path)
{
    struct stat folder {};
    if (!folderOf(path, folder))
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) != 0) {
        if (errno != EEXIST || !QFileInfo(path).isDir())
            return false;
        // One of this user's made before with other rights is given them now, unless someone
        // outside the group could have written in it: what they left stays theirs to answer for,
        // so such a folder is left for the caller to refuse.
        const int saved = errno;
        struct stat existing {};
        if (::lstat(encoded.constData(), &existing) == 0 && (existing.st_mode & S_IWOTH) == 0 &&
            ((existing.st_mode & S_IWGRP) == 0 || existing.st_gid == folder.st_gid))
            shareWithFolder(path);
        errno = saved;
        return true;
    }
    return shareByOpening(encoded, O_DIRECTORY, folder);
}

int openSharedFile(const QString &path, int flags)
{
    struct stat folder {};
    if (!folderOf(path, folder))
        return -1;
    const QByteArray encoded = QFile::encodeName(path);
    const int common = flags | O_CLOEXEC | O_NOFOLLOW;
    // A file removed between the two opens is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int descriptor = ::open(encoded.constData(), common | O_CREAT | O_EXCL, 0600);
        if (descriptor >= 0) {
            struct stat status {};
            if (::fstat(descriptor, &status) == 0)
                shareOpened(descriptor, status, folder);
            return descriptor;
        }
        if (errno != EEXIST || (flags & O_EXCL) != 0)
            return -1;
        descriptor = ::open(encoded.constData(), common);
        if (descriptor >= 0) {
            // One of this user's made before with other rights is given them now.
            struct stat status {};
            if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid())
                shareOpened(descriptor, status, folder);
            return descriptor;
        }
        if (errno != ENOENT)
            return -1;
    }
    return -1;
}

bool shareWithFolder(const QString &path)
{
    struct stat folder {};
    if (!folderOf(path, folder))
        return false;
    return shareByOpening(QFile::encodeName(path), O_NONBLOCK, folder);
}

}  // namespace platform
