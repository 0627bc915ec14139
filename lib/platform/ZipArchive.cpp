#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace platform::zip {
namespace {

struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, FileCloser>;

Archive openForReading(const QString &archivePath, ZipFailure &failure)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        failure = {ZipFailure::CannotOpen, archivePath};
    return Archive(archive);
}

QString nameOf(zip_t *archive, zip_uint64_t index)
{
    const char *name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool isLink(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;  // what cannot be told is not trusted
    const mode_t mode = mode_t(attributes >> 16);
    return system == ZIP_OPSYS_UNIX && S_ISLNK(mode);
}

// True when `path` (which exists) resolves inside `root` (canonical).
bool resolvesInside(const QString &path, const QString &root)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical == root || canonical.startsWith(root + QLatin1Char('/'));
}

ZipFailure readFailure(zip_file_t *file, const QString &name)
{
    const int code = zip_error_code_zip(zip_file_get_error(file));
    if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
        return {ZipFailure::WrongPassword, name};
    if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_COMPNOTSUPP)
        return {ZipFailure::Unsupported, name};
    return {ZipFailure::DamagedEntry, name};
}

}  // namespace

bool safeEntryName(const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)) || drive.match(name).hasMatch())
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString &part = parts.at(index);
        if (part == QLatin1String("..") || part == QLatin1String(".") ||
            (part.isEmpty() && index != parts.size() - 1))  // "a//b"; a trailing "/" marks a folder
            return false;
    }
    return true;
}

ZipFailure writeArchive(const QString &archivePath, const QStringList &files, const QString &password)
{
    // With no entry the library would remove the archive already there and write nothing.
    if (files.isEmpty())
        return {ZipFailure::NoFiles, archivePath};
    QSet<QString> names;
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable())
            return {ZipFailure::MissingFile, file};
        const QString key = info.fileName().toCaseFolded();  // one name on a case-blind disk too
        if (names.contains(key))
            return {ZipFailure::DuplicateName, info.fileName()};
        names.insert(key);
    }
    if (!password.isEmpty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return {ZipFailure::Unsupported, archivePath};

    // libzip writes a file beside the target and renames it over the target on close.
    int error = 0;
    Archive archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        return {ZipFailure::CannotWrite, archivePath};
    const QByteArray secret = password.toUtf8();
    for (const QString &file : files) {
        zip_source_t *source = zip_source_file(archive.get(), QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return {ZipFailure::MissingFile, file};
        const zip_int64_t index = zip_file_add(archive.get(), QFileInfo(file).fileName().toUtf8().constData(),
                                               source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return {ZipFailure::CannotWrite, archivePath};
        }
        if (!password.isEmpty() &&
            zip_file_set_encryption(archive.get(), zip_uint64_t(index), ZIP_EM_AES_256, secret.constData()) != 0)
            return {ZipFailure::Unsupported, archivePath};
    }
    zip_t *closing = archive.release();
    if (zip_close(closing) != 0) {
        zip_discard(closing);
        return {ZipFailure::CannotWrite, archivePath};
    }
    return {};
}

int entryCount(const QString &archivePath, ZipFailure &failure)
{
    failure = {};
    const Archive archive = openForReading(archivePath, failure);
    if (!archive)
        return -1;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    return count < 0 || count > INT32_MAX ? (failure = {ZipFailure::CannotOpen, archivePath}, -1) : int(count);
}

QString entryName(const QString &archivePath, int index, ZipFailure &failure)
{
    failure = {};
    const Archive archive = openForReading(archivePath, failure);
    if (!archive)
        return {};
    if (index < 0 || index >= zip_get_num_entries(archive.get(), 0)) {
        failure = {ZipFailure::DamagedEntry, QString::number(index)};
        return {};
    }
    return nameOf(archive.get(), zip_uint64_t(index));
}

ZipFailure extractAll(const QString &archivePath, const QString &folder, const QString &password)
{
    ZipFailure failure;
    const Archive archive = openForReading(archivePath, failure);
    if (!archive)
        return failure;
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {ZipFailure::CannotWrite, folder};

    // Every entry is checked before anything is written.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = nameOf(archive.get(), zip_uint64_t(index));
        if (!safeEntryName(name) || isLink(archive.get(), zip_uint64_t(index)))
            return {ZipFailure::UnsafeEntry, name};
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (!target.startsWith(root + QLatin1Char('/')))
            return {ZipFailure::UnsafeEntry, name};
    }
    if (!password.isEmpty())
        zip_set_default_password(archive.get(), password.toUtf8().constData());

    // Read everything into a staging folder first: a wrong password or a damaged entry then
    // changes nothing in the destination.
    QTemporaryDir staging(root + QStringLiteral("/.unzip-XXXXXX"));
    if (!staging.isValid())
        return {ZipFailure::CannotWrite, folder};
    QStringList extracted;
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = nameOf(archive.get(), zip_uint64_t(index));
        if (name.endsWith(QLatin1Char('/')))
            continue;  // folders are made for the files in them
        const QString staged = staging.filePath(name);
        if (!QDir().mkpath(QFileInfo(staged).path()))
            return {ZipFailure::CannotWrite, staged};
        EntryFile entry(zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
        if (!entry) {
            const int code = zip_error_code_zip(zip_get_error(archive.get()));
            if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
                return {ZipFailure::WrongPassword, name};
            if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_COMPNOTSUPP)
                return {ZipFailure::Unsupported, name};
            return {ZipFailure::DamagedEntry, name};
        }
        QFile out(staged);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {ZipFailure::CannotWrite, staged};
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        char buffer[1 << 16];
        for (;;) {
            const zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
            if (read < 0)
                return readFailure(entry.get(), name);
            if (read == 0)
                break;
            if (out.write(buffer, read) != read)
                return {ZipFailure::CannotWrite, staged};
        }
        if (!out.flush())
            return {ZipFailure::CannotWrite, staged};
        extracted << name;
    }

    // Move into place, making sure no folder on the way leads out of the destination.
    for (const QString &name : extracted) {
        const QString target = root + QLatin1Char('/') + name;
        const QString parent = QFileInfo(target).path();
        if (!QDir().mkpath(parent) || !resolvesInside(parent, root))
            return {ZipFailure::UnsafeEntry, name};
        if (QFileInfo(target).isDir() || std::rename(QFile::encodeName(staging.filePath(name)).constData(),
                                                     QFile::encodeName(target).constData()) != 0)
            return {ZipFailure::CannotWrite, target};
    }
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = nameOf(archive.get(), zip_uint64_t(index));
        if (name.endsWith(QLatin1Char('/')))
            QDir().mkpath(root + QLatin1Char('/') + name);
    }
    return {};
}

}  // namespace platform::zip
