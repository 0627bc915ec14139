/*
 * Writes and unpacks zip archives through libzip, whose functions are reached with lz() once
 * libzip() has given a non-null table. Writing checks its input, collects sources in an open
 * archive and touches the target only in zip_close, so an early return leaves the target as it
 * was. Extraction runs in phases on one open archive: check the names, check the targets, read the
 * data into a staging folder, then move the files into place with an undo for failures. Failures
 * come back as ZipFailure values, where an empty one means success and tests false.
 */
#include "ZipArchive.h"

#include "BibliotecaZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::zip {
namespace {

// Only where an archive is open, or once libzip() was found loaded.
const Libzip &lz() { return *libzip(); }

// Discarding drops pending changes without writing them, so an archive that goes out of scope
// before closeArchive() leaves no trace on disk.
struct ArchiveCloser {
    void operator()(zip_t *archive) const { lz().zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// An entry handle belongs to its archive and has to be closed before the archive is discarded;
// extractAll() keeps it local to one turn of its loop for that.
struct FileCloser {
    void operator()(zip_file_t *file) const { lz().zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, FileCloser>;

// The library guesses the stored encoding and hands the name back as UTF-8. A name it cannot give
// becomes an empty string, which safeEntryName() refuses, so extraction stops there with
// UnsafeEntry.
QString nameOf(zip_t *archive, zip_uint64_t index)
{
    const char *name = lz().zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool isLink(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (lz().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;  // what cannot be told is not trusted
    // Archives made on Unix keep the file mode in the upper 16 bits of the attributes. For example
    // 0xA1FF0000 gives 0xA1FF, octal 0120777, which is a symbolic link; on other systems these
    // bits carry no such meaning, hence the test of the system.
    const mode_t mode = mode_t(attributes >> 16);
    return system == ZIP_OPSYS_UNIX && S_ISLNK(mode);
}

// Reads the error from the entry handle, so the handle must still be open. Failures of
// zip_fopen_index have no entry handle and are read from the archive in extractAll() with the same
// mapping.
ZipFailure readFailure(zip_file_t *file, const QString &name)
{
    const int code = lz().zip_error_code_zip(lz().zip_file_get_error(file));
    if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
        return {ZipFailure::WrongPassword, name};
    if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_COMPNOTSUPP)
        return {ZipFailure::Unsupported, name};
    return {ZipFailure::DamagedEntry, name};
}

}  // namespace

// Accepts relative names with "/" between levels. What passes is never empty and, once a trailing
// "/" is cut off, has no empty level, which checkTarget() and openFolder() rely on when they split
// it.
bool safeEntryName(const QString &name)
{
    // A drive prefix is refused even without a slash after it, as in "C:notes.txt".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)) || drive.match(name).hasMatch())
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    // The split keeps empty parts: "a/b/" gives "a", "b" and "", and only that last empty part is
    // allowed.
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString &part = parts.at(index);
        if (part == QLatin1String("..") || part == QLatin1String(".") ||
            (part.isEmpty() && index != parts.size() - 1))  // "a//b"; a trailing "/" marks a folder
            return false;
    }
    return true;
}

namespace {

// Adds `source` under `name` with the level and password asked; the source is freed either way.
ZipFailure addEntry(zip_t *archive, const QString &archivePath, const QString &name, zip_source_t *source,
                    int deflateLevel, const QByteArray &secret)
{
    const zip_int64_t index = lz().zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; after a failure it still
        // belongs to this code and would leak.
        lz().zip_source_free(source);
        return {ZipFailure::CannotWrite, archivePath};
    }
    // Levels outside 1 to 9 are no error: they leave the entry with the library's default
    // compression.
    if (deflateLevel >= 1 && deflateLevel <= 9 &&
        lz().zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(deflateLevel)) != 0)
        return {ZipFailure::Unsupported, archivePath};
    if (!secret.isEmpty() &&
        lz().zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, secret.constData()) != 0)
        return {ZipFailure::Unsupported, archivePath};
    return {};
}

// Takes the archive by value because it is finished afterwards, whatever the result. Until this
// call the entries are only registered; zip_close reads the source files and writes the data.
ZipFailure closeArchive(Archive archive, const QString &archivePath)
{
    // Ownership is given up before closing because a successful zip_close frees the archive, and
    // the deleter would free it a second time. After a failed close the archive still exists and
    // has to be discarded by hand.
    zip_t *closing = archive.release();
    if (lz().zip_close(closing) != 0) {
        lz().zip_discard(closing);
        return {ZipFailure::CannotWrite, archivePath};
    }
    return {};
}

// libzip writes a file beside the target and renames it over the target on close.
Archive createArchive(const QString &archivePath)
{
    int error = 0;
    // Truncating makes the library ignore the entries of an archive already there. A failed open
    // gives an empty pointer, for which the deleter is not run; the callers test for it.
    return Archive(lz().zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
}

}  // namespace

// Stores the files flat, under their file names without folders. The whole list is checked before
// the archive is opened, so a missing file or a clash is reported before any work is done.
ZipFailure writeArchive(const QString &archivePath, const QStringList &files, const QString &password, int deflateLevel)
{
    if (!libzip())
        return {ZipFailure::CannotWrite, archivePath};
    // With no entry the library would remove the archive already there and write nothing.
    if (files.isEmpty())
        return {ZipFailure::NoFiles, archivePath};
    QSet<QString> names;
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable())
            return {ZipFailure::MissingFile, file};
        // "/a/x.txt" and "/b/X.TXT" both give the key "x.txt", so the second one is reported as
        // DuplicateName with "X.TXT".
        const QString key = info.fileName().toCaseFolded();  // one name on a case-blind disk too
        if (names.contains(key))
            return {ZipFailure::DuplicateName, info.fileName()};
        names.insert(key);
    }
    // The last argument asks about encrypting; a library may be built without this method.
    if (!password.isEmpty() && !lz().zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return {ZipFailure::Unsupported, archivePath};

    Archive archive = createArchive(archivePath);
    if (!archive)
        return {ZipFailure::CannotWrite, archivePath};
    const QByteArray secret = password.toUtf8();
    for (const QString &file : files) {
        // Start 0 and length -1 take the whole file. The contents are read when the archive is
        // closed, so the file must stay in place until then.
        zip_source_t *source = lz().zip_source_file(archive.get(), QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return {ZipFailure::MissingFile, file};
        if (const ZipFailure failure = addEntry(archive.get(), archivePath, QFileInfo(file).fileName(), source, deflateLevel, secret))
            return failure;
    }
    return closeArchive(std::move(archive), archivePath);
}

// Stores one file under a name the caller chooses. The name goes in as given, so one that
// safeEntryName() refuses makes an archive that extractAll() will not unpack.
ZipFailure writeArchive(const QString &archivePath, const QString &entryName, const QString &file,
                        const QString &password, int deflateLevel)
{
    if (!libzip())
        return {ZipFailure::CannotWrite, archivePath};
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return {ZipFailure::MissingFile, file};
    if (!password.isEmpty() && !lz().zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return {ZipFailure::Unsupported, archivePath};
    Archive archive = createArchive(archivePath);
    if (!archive)
        return {ZipFailure::CannotWrite, archivePath};
    zip_source_t *source = lz().zip_source_file(archive.get(), QFile::encodeName(file).constData(), 0, -1);
    if (!source)
        return {ZipFailure::MissingFile, file};
    if (const ZipFailure failure = addEntry(archive.get(), archivePath, entryName, source, deflateLevel, password.toUtf8()))
        return failure;
    return closeArchive(std::move(archive), archivePath);
}

ArchiveReader::ArchiveReader(const QString &archivePath) : m_path(archivePath)
{
    int error = 0;
    // The open also runs the library's consistency checks. A failure leaves a null archive and is
    // not reported here; the methods turn it into CannotOpen when they are called.
    if (libzip())
        m_archive = lz().zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
}

ArchiveReader::~ArchiveReader()
{
    if (m_archive)
        lz().zip_discard(m_archive);
}

int ArchiveReader::entryCount(ZipFailure &failure) const
{
    failure = {};
    const zip_int64_t count = m_archive ? lz().zip_get_num_entries(m_archive, 0) : -1;
    // The limit keeps the conversion to int exact; a larger count is reported as an archive that
    // cannot be opened rather than wrapped to a wrong number.
    if (count < 0 || count > INT32_MAX) {
        failure = {ZipFailure::CannotOpen, m_path};
        return -1;
    }
    return int(count);
}

QString ArchiveReader::entryName(int index, ZipFailure &failure) const
{
    failure = {};
    if (!m_archive) {
        failure = {ZipFailure::CannotOpen, m_path};
        return {};
    }
    if (index < 0 || index >= lz().zip_get_num_entries(m_archive, 0)) {
        // There is no name to report for an index out of range, so the failure carries the index
        // itself as text.
        failure = {ZipFailure::DamagedEntry, QString::number(index)};
        return {};
    }
    return nameOf(m_archive, zip_uint64_t(index));
}

// Opens and closes the archive for this one call, as the two functions below do. To go through
// many entries, keep one ArchiveReader instead, which opens and checks the archive once.
int entryCount(const QString &archivePath, ZipFailure &failure)
{
    return ArchiveReader(archivePath).entryCount(failure);
}

QString entryName(const QString &archivePath, int index, ZipFailure &failure)
{
    return ArchiveReader(archivePath).entryName(index, failure);
}

ZipFailure extractAll(const QString &archivePath, const QString &folder, const QString &password)
{
    return ArchiveReader(archivePath).extractAll(folder, password);
}

namespace {

// A descriptor closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // The source is left with -1, so a descriptor has one owner and is closed once.
    Descriptor(Descriptor &&other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        // After the swap the other object holds the old descriptor and closes it when it dies. In
        // openFolder(), assigning a temporary therefore closes the level just left.
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

QByteArray native(const QString &name)
{
    return QFile::encodeName(name);
}

// Opens the folder `relative` ("a/b", empty for the root itself) below `root` one level at a
// time, never following a link; missing levels are made when `created` is given, and listed
// there (outermost first). -1 with errno set on failure (ELOOP for a link on the way).
Descriptor openFolder(int root, const QString &relative, QStringList *created)
{
    // Works on a duplicate, because the loop closes each level as it goes down and the caller's
    // root has to stay open.
    Descriptor current(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    if (relative.isEmpty() || current.get() < 0)
        return current;
    QString made;
    for (const QString &part : relative.split(QLatin1Char('/'))) {
        made = made.isEmpty() ? part : made + QLatin1Char('/') + part;
        const QByteArray name = native(part);
        int next = ::openat(current.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && created) {
            // The new folder is listed before it is opened again, so undo removes it even if that
            // second open fails. The second open keeps O_NOFOLLOW in case something else has taken
            // the name in between.
            if (::mkdirat(current.get(), name.constData(), 0777) != 0)
                return Descriptor();
            *created << made;
            next = ::openat(current.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0)
            return Descriptor();
        current = Descriptor(next);
    }
    return current;
}

// What a path below the root is, without following a link at its end.
enum class Kind { Missing, Folder, File, Link, Other, Unknown };

Kind kindOf(int root, const QString &relative)
{
    struct stat status = {};
    // Only a name that does not exist counts as Missing. Other errors, such as a folder that may
    // not be searched, give Unknown, which checkTarget() refuses.
    if (::fstatat(root, native(relative).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Unknown;
    if (S_ISLNK(status.st_mode))
        return Kind::Link;
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    return S_ISREG(status.st_mode) ? Kind::File : Kind::Other;
}

// Checks, before anything is made, that the folders of `relative` (all its levels when
// `isFolder`, else all but the last) can be folders and that a file can take its last level.
ZipFailure checkTarget(int root, const QString &rootPath, const QString &name, const QString &relative, bool isFolder)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    QString path;
    // Goes from the outermost level inwards: for "a/b/c.txt" it looks at "a", "a/b" and
    // "a/b/c.txt". A link is refused at its own level, so kindOf() is not asked about a path that
    // leads through one.
    for (qsizetype level = 0; level < parts.size(); ++level) {
        path = path.isEmpty() ? parts.at(level) : path + QLatin1Char('/') + parts.at(level);
        const bool last = level == parts.size() - 1;
        const Kind kind = kindOf(root, path);
        if (kind == Kind::Missing)
            return {};  // made from here on: nothing below exists
        // A link in the place of the file itself is accepted, since the later rename moves the
        // link away and never touches what it points to.
        if (kind == Kind::Link && !(last && !isFolder))
            return {ZipFailure::UnsafeEntry, name};  // never made or written through a link
        const QString target = rootPath + QLatin1Char('/') + path;
        if (last && !isFolder) {
            if (kind != Kind::File && kind != Kind::Link)
                return {ZipFailure::CannotWrite, target};
        } else if (kind != Kind::Folder) {
            return {ZipFailure::CannotWrite, target};
        }
    }
    return {};
}

}  // namespace

// Until the moves begin a failure can simply return, as the staging folder removes itself. Once
// they have begun, each failing return has to call undo() first.
ZipFailure ArchiveReader::extractAll(const QString &folder, const QString &password) const
{
    if (!m_archive)
        return {ZipFailure::CannotOpen, m_path};
    zip_t *archive = m_archive;
    // Resolves links in the destination path itself, so the destination may be a link; links below
    // it are refused. The result is empty when the folder does not exist.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {ZipFailure::CannotWrite, folder};

    // Every entry is checked before anything is written.
    const zip_int64_t count = lz().zip_get_num_entries(archive, 0);
    std::vector<QString> names;
    names.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = nameOf(archive, zip_uint64_t(index));
        if (!safeEntryName(name) || isLink(archive, zip_uint64_t(index)))
            return {ZipFailure::UnsafeEntry, name};
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        // The slash at the end matters: with root "/data/out", the path "/data/out2/x" would
        // otherwise pass as being inside.
        if (!target.startsWith(root + QLatin1Char('/')))
            return {ZipFailure::UnsafeEntry, name};
        // Names are kept in entry order, folders included, because the staging loop uses the entry
        // index to look them up.
        names.push_back(name);
    }

    // Every target is resolved before anything is made: a link on the way, a folder where a
    // file goes or a file where a folder goes, in the destination or among the entries.
    const Descriptor rootFolder(::open(native(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (rootFolder.get() < 0)
        return {ZipFailure::CannotWrite, folder};
    QSet<QString> files;
    QSet<QString> folders;
    for (const QString &name : names) {
        const bool isFolder = name.endsWith(QLatin1Char('/'));
        const QString relative = isFolder ? name.chopped(1) : name;
        if (const ZipFailure failure = checkTarget(rootFolder.get(), root, name, relative, isFolder))
            return failure;
        QStringList parts = relative.split(QLatin1Char('/'));
        if (!isFolder)
            files.insert(relative);
        else
            folders.insert(relative);
        parts.removeLast();
        // Lists the folders above the entry: "a/b/c.txt" adds "a" and "a/b". An archive holding
        // both a file "a" and "a/b.txt" then has "a" in both sets and is refused below.
        for (QString path; !parts.isEmpty(); parts.removeFirst()) {
            path = path.isEmpty() ? parts.first() : path + QLatin1Char('/') + parts.first();
            folders.insert(path);
        }
    }
    for (const QString &file : std::as_const(files))
        if (folders.contains(file))
            return {ZipFailure::CannotWrite, root + QLatin1Char('/') + file};

    if (!password.isEmpty())
        lz().zip_set_default_password(archive, password.toUtf8().constData());

    // Read everything into a staging folder first: a wrong password or a damaged entry then
    // changes nothing in the destination.
    QTemporaryDir staging(root + QStringLiteral("/.unzip-XXXXXX"));
    if (!staging.isValid())
        return {ZipFailure::CannotWrite, folder};
    QStringList extracted;
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString &name = names[size_t(index)];
        if (name.endsWith(QLatin1Char('/')))
            continue;  // folders are made for the files in them
        // New files go under "new" and displaced ones under "old", so an entry named "old/1"
        // cannot collide with a file waiting to be put back.
        const QString staged = staging.filePath(QStringLiteral("new/") + name);
        if (!QDir().mkpath(QFileInfo(staged).path()))
            return {ZipFailure::CannotWrite, staged};
        // The size the archive declares bounds what is read: an entry that inflates past it
        // is damaged (or made to fill the disk), and is refused once one byte more comes.
        zip_stat_t declared;
        lz().zip_stat_init(&declared);
        // The valid bits tell which fields the library filled in; without the size there would be
        // no bound for the read loop.
        if (lz().zip_stat_index(archive, zip_uint64_t(index), 0, &declared) != 0 || !(declared.valid & ZIP_STAT_SIZE))
            return {ZipFailure::DamagedEntry, name};
        EntryFile entry(lz().zip_fopen_index(archive, zip_uint64_t(index), 0));
        if (!entry) {
            const int code = lz().zip_error_code_zip(lz().zip_get_error(archive));
            if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
                return {ZipFailure::WrongPassword, name};
            if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_COMPNOTSUPP)
                return {ZipFailure::Unsupported, name};
            return {ZipFailure::DamagedEntry, name};
        }
        QFile out(staged);
        // NewOnly refuses a second entry with the same name, or one that differs only in case on a
        // case-blind disk, while the destination is still unchanged.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {ZipFailure::CannotWrite, staged};
        // The rename keeps this mode, so extracted files end up readable and writable by their
        // owner only; modes stored in the archive are not applied.
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        char buffer[1 << 16];
        // With a declared size of 100 the first read asks for 101 bytes. If 100 come, left is 0
        // and the next read asks for 1: getting none ends the loop, getting one means the entry is
        // longer than declared.
        for (zip_uint64_t left = declared.size;;) {
            const zip_int64_t read = lz().zip_fread(entry.get(), buffer, std::min<zip_uint64_t>(sizeof buffer, left + 1));
            if (read < 0)
                return readFailure(entry.get(), name);
            if (read == 0)
                break;
            if (zip_uint64_t(read) > left)
                return {ZipFailure::DamagedEntry, name};
            left -= zip_uint64_t(read);
            if (out.write(buffer, read) != read)
                return {ZipFailure::CannotWrite, staged};
        }
        // Brings out write errors still hidden in the buffer, such as a full disk, before the file
        // counts as extracted; the destructor could not report them.
        if (!out.flush())
            return {ZipFailure::CannotWrite, staged};
        extracted << name;
    }

    // Move into place, folder by folder without following a link; the files a new one
    // replaces wait in the staging folder until every move is done, and a failed move puts
    // everything back.
    const QString displacedFolder = staging.filePath(QStringLiteral("old"));
    if (!QDir().mkpath(displacedFolder))
        return {ZipFailure::CannotWrite, displacedFolder};
    QStringList created;
    // One finished move, with what undo needs to reverse it.
    struct Moved {
        QString relative;
        QString displaced;  // where the file it replaced waits; empty when there was none
    };
    std::vector<Moved> moved;
    // Takes files back before folders, because AT_REMOVEDIR removes only empty folders. The
    // created list runs outermost first, so going backwards removes "a/b" before "a". Results are
    // ignored: a folder that has meanwhile received something else stays.
    auto undo = [&] {
        for (auto step = moved.rbegin(); step != moved.rend(); ++step) {
            const QString parent = QFileInfo(step->relative).path();
            // A name without a folder has the parent ".", which becomes the empty path for the
            // root itself. The null list keeps undo from making folders.
            const Descriptor at = openFolder(rootFolder.get(), parent == QLatin1String(".") ? QString() : parent, nullptr);
            const QByteArray file = native(QFileInfo(step->relative).fileName());
            if (at.get() < 0)
                continue;
            // Where nothing was replaced the new file is deleted; otherwise renaming the old file
            // back over it replaces it in one step.
            if (step->displaced.isEmpty())
                ::unlinkat(at.get(), file.constData(), 0);
            else
                ::renameat(AT_FDCWD, native(step->displaced).constData(), at.get(), file.constData());
        }
        for (auto made = created.crbegin(); made != created.crend(); ++made)
            ::unlinkat(rootFolder.get(), native(*made).constData(), AT_REMOVEDIR);
    };
    int number = 0;
    for (const QString &name : extracted) {
        const QString parent = QFileInfo(name).path();
        const Descriptor at = openFolder(rootFolder.get(), parent == QLatin1String(".") ? QString() : parent, &created);
        if (at.get() < 0) {
            // errno has to be read before undo(), whose calls change it. Systems differ in whether
            // a refused link gives ELOOP or ENOTDIR, so both are taken as a link; a plain file in
            // the way also gives ENOTDIR.
            const bool link = errno == ELOOP || errno == ENOTDIR;
            undo();
            return {link ? ZipFailure::UnsafeEntry : ZipFailure::CannotWrite,
                    link ? name : root + QLatin1Char('/') + parent};
        }
        const QByteArray file = native(QFileInfo(name).fileName());
        Moved step{name, {}};
        struct stat status = {};
        if (::fstatat(at.get(), file.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            // Numbers keep displaced files apart in one flat folder: old versions of "a/x" and
            // "b/x" wait as "old/1" and "old/2".
            step.displaced = displacedFolder + QLatin1Char('/') + QString::number(++number);
            // checkTarget() has already refused a folder in this place, so one found now appeared
            // since; it is left where it is.
            if (S_ISDIR(status.st_mode) ||
                ::renameat(at.get(), file.constData(), AT_FDCWD, native(step.displaced).constData()) != 0) {
                undo();
                return {ZipFailure::CannotWrite, root + QLatin1Char('/') + name};
            }
        }
        if (::renameat(AT_FDCWD, native(staging.filePath(QStringLiteral("new/") + name)).constData(), at.get(),
                       file.constData()) != 0) {
            // This step is not in the moved list yet, so undo() does not know about it and its
            // displaced file has to go back here.
            if (!step.displaced.isEmpty())
                ::renameat(AT_FDCWD, native(step.displaced).constData(), at.get(), file.constData());
            undo();
            return {ZipFailure::CannotWrite, root + QLatin1Char('/') + name};
        }
        moved.push_back(step);
    }
    // Folder entries come last. Those with files in them exist by now, so this adds the empty
    // ones, and a failure still takes back the file moves as well.
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1Char('/')))
            continue;
        if (openFolder(rootFolder.get(), name.chopped(1), &created).get() < 0) {
            const bool link = errno == ELOOP || errno == ENOTDIR;
            undo();
            return {link ? ZipFailure::UnsafeEntry : ZipFailure::CannotWrite, link ? name : root + QLatin1Char('/') + name};
        }
    }
    // Returning deletes the staging folder together with the replaced files, so from here on the
    // extraction can no longer be undone.
    return {};
}

}  // namespace platform::zip
