#include "ZipArchive.h"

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
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zip.h>
#include <zlib.h>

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

namespace {

// The general-purpose bits 1 and 2 that a deflater of `level` marks in the entry's header.
zip_uint16_t deflateLevelBits(int level)
{
    if (level >= 1 && level <= 2)
        return 2 << 1;  // super fast
    if (level >= 8)
        return 1 << 1;  // maximum
    return 0;
}

// Adds `source` under `name` with the level and password asked; the source is freed either way.
ZipFailure addEntry(zip_t *archive, const QString &archivePath, const QString &name, zip_source_t *source,
                    int deflateLevel, const QByteArray &secret)
{
    const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return {ZipFailure::CannotWrite, archivePath};
    }
    if (deflateLevel >= 1 && deflateLevel <= 9 &&
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(deflateLevel)) != 0)
        return {ZipFailure::Unsupported, archivePath};
    if (!secret.isEmpty() &&
        zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, secret.constData()) != 0)
        return {ZipFailure::Unsupported, archivePath};
    return {};
}

ZipFailure closeArchive(Archive archive, const QString &archivePath)
{
    zip_t *closing = archive.release();
    if (zip_close(closing) != 0) {
        zip_discard(closing);
        return {ZipFailure::CannotWrite, archivePath};
    }
    return {};
}

// libzip writes a file beside the target and renames it over the target on close.
Archive createArchive(const QString &archivePath)
{
    int error = 0;
    return Archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
}

}  // namespace

ZipFailure writeArchive(const QString &archivePath, const QStringList &files, const QString &password, int deflateLevel)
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

    Archive archive = createArchive(archivePath);
    if (!archive)
        return {ZipFailure::CannotWrite, archivePath};
    const QByteArray secret = password.toUtf8();
    for (const QString &file : files) {
        zip_source_t *source = zip_source_file(archive.get(), QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return {ZipFailure::MissingFile, file};
        if (const ZipFailure failure = addEntry(archive.get(), archivePath, QFileInfo(file).fileName(), source, deflateLevel, secret))
            return failure;
    }
    return closeArchive(std::move(archive), archivePath);
}

uint32_t entryCrc(uint32_t crc, QByteArrayView bytes)
{
    return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char *>(bytes.data()), uint64_t(bytes.size()));
}

struct DeflatedEntry::Impl {
    static constexpr qsizetype kWindow = 32 * 1024;
    // Blocks given back for their memory to serve again.
    static constexpr size_t kSpare = 4;

    explicit Impl(int deflateLevel) : level(std::clamp(deflateLevel, 1, 9)) {}

    // The calling thread's deflater, its tables and output room, kept from one block to the
    // next. ISA-L's igzip deflates several times faster than zlib at its fastest level, and no
    // larger, so a block costs less deflated here than handed to another thread; its output is
    // the same standard deflate stream.
    struct Deflater {
        isal_zstream stream{};
        QByteArray tables;
        QByteArray room;

        // igzip's levels 1 to 3 for the asked 1-3, 4-6 and 7-9.
        isal_zstream *ready(int level)
        {
            const int own = level <= 3 ? 1 : level <= 6 ? 2 : 3;
            const uint32_t needed = own == 1 ? ISAL_DEF_LVL1_DEFAULT : own == 2 ? ISAL_DEF_LVL2_DEFAULT : ISAL_DEF_LVL3_DEFAULT;
            if (tables.size() < qsizetype(needed))
                tables.resize(needed);
            isal_deflate_init(&stream);
            stream.level = uint32_t(own);
            stream.level_buf = reinterpret_cast<uint8_t *>(tables.data());
            stream.level_buf_size = needed;
            stream.gzip_flag = IGZIP_DEFLATE;
            return &stream;
        }
    };

    // Deflates `input` primed with `dictionary` into `output`: the final block of the stream
    // when `last`, else blocks ending on a byte boundary so that the next one's bits follow.
    static bool deflateBlock(const QByteArray &input, const QByteArray &dictionary, bool last, int level,
                             QByteArray &output)
    {
        thread_local Deflater deflater;
        isal_zstream *stream = deflater.ready(level);
        bool ok = dictionary.isEmpty() ||
                  isal_deflate_set_dict(stream, reinterpret_cast<uint8_t *>(const_cast<char *>(dictionary.constData())),
                                        uint32_t(dictionary.size())) == COMP_OK;
        const qsizetype length = input.size();
        // Room for stored blocks (the worst case) with their headers, and a flush's empty block.
        const qsizetype bound = length + length / 16 + 1024;
        if (deflater.room.size() < bound)
            deflater.room.resize(bound);
        QByteArray &room = deflater.room;
        stream->next_in = reinterpret_cast<uint8_t *>(const_cast<char *>(input.constData()));
        stream->avail_in = uint32_t(length);
        stream->next_out = reinterpret_cast<uint8_t *>(room.data());
        stream->avail_out = uint32_t(room.size());
        stream->end_of_stream = last ? 1 : 0;
        stream->flush = last ? NO_FLUSH : SYNC_FLUSH;
        while (ok) {
            ok = isal_deflate(stream) == COMP_OK;
            const bool whole = last ? stream->internal_state.state == ZSTATE_END
                                    : stream->avail_in == 0 && stream->internal_state.state == ZSTATE_NEW_HDR;
            if (!ok || whole)
                break;
            if (stream->avail_out > 0) {
                ok = false;  // neither done nor short of room: not expected of the deflater
                break;
            }
            const qsizetype written = qsizetype(stream->total_out);
            room.resize(2 * room.size());
            stream->next_out = reinterpret_cast<uint8_t *>(room.data() + written);
            stream->avail_out = uint32_t(room.size() - written);
        }
        output = QByteArray(room.constData(), qsizetype(stream->total_out));
        return ok;
    }

    void deflate(QByteArray input, bool last, bool endsRun = false)
    {
        QByteArray output;
        bool ok = false;
        try {
            ok = deflateBlock(input, window, last, level, output);
        } catch (const std::bad_alloc &) {
        }
        failed = failed || !ok;
        // The window after this block: its own last 32 KiB, or the end of the one before and it;
        // none after the end of a run, whose next bytes are not known yet.
        if (endsRun)
            window.clear();
        else if (input.size() >= kWindow)
            window = input.right(kWindow);
        else
            window = (window + input).right(kWindow);
        add(std::move(output), entryCrc(0, input), input.size(), endsRun);
        // A block the caller still shares is its own; a few of the others serve again.
        if (!input.isNull() && input.isDetached() && spare.size() < kSpare)
            spare.push_back(std::move(input));
    }

    void add(QByteArray output, uint32_t pieceCrc, int64_t length, bool endsRun)
    {
        crc = uint32_t(crc32_combine(crc, pieceCrc, z_off_t(length)));
        size += length;
        deflatedSize += output.size();
        pieces.push_back(std::move(output));
        details.push_back({QByteArray(), pieceCrc, length, endsRun});
    }

    const int level;
    QByteArray pending;  // the newest block, held until it is known whether it is the last
    QByteArray window;
    std::vector<QByteArray> spare;
    std::vector<QByteArray> pieces;
    std::vector<DeflatedPiece> details;  // each piece's CRC, length and end of run
    uint32_t crc = 0;
    int64_t size = 0;
    int64_t deflatedSize = 0;
    bool failed = false;
    bool finished = false;
};

DeflatedEntry::DeflatedEntry(int level) : d(std::make_unique<Impl>(level)) {}

DeflatedEntry::~DeflatedEntry() = default;

QByteArray DeflatedEntry::block(qsizetype capacity)
{
    QByteArray bytes;
    if (!d->spare.empty()) {
        bytes = std::move(d->spare.back());
        d->spare.pop_back();
    }
    bytes.resize(capacity);
    return bytes;
}

void DeflatedEntry::append(QByteArray bytes)
{
    if (bytes.isEmpty() || d->finished)
        return;
    if (!d->pending.isEmpty())
        d->deflate(std::move(d->pending), false);
    d->pending = std::move(bytes);
}

bool DeflatedEntry::finish()
{
    if (!d->finished) {
        d->finished = true;
        // An empty entry still needs its one final (empty) block.
        d->deflate(std::move(d->pending), true);
        d->pending = QByteArray();
        d->spare.clear();
        d->window.clear();
    }
    return !d->failed;
}

void DeflatedEntry::endRun()
{
    if (d->pending.isEmpty() || d->finished)
        return;
    d->deflate(std::move(d->pending), false, true);
    d->pending = QByteArray();
}

std::vector<DeflatedPiece> DeflatedEntry::takeDeflated()
{
    std::vector<DeflatedPiece> taken = std::move(d->details);
    d->details.clear();
    for (size_t i = 0; i < taken.size(); ++i)
        taken[i].bytes = std::move(d->pieces[i]);
    d->pieces.clear();
    return taken;
}

void DeflatedEntry::appendDeflated(DeflatedPiece piece)
{
    if (d->finished)
        return;
    if (!d->pending.isEmpty())
        d->deflate(std::move(d->pending), false);
    d->pending = QByteArray();
    d->add(std::move(piece.bytes), piece.crc, piece.size, false);
    // The bytes before the next block are not at hand to prime it.
    d->window.clear();
}

bool DeflatedEntry::failed() const { return d->failed; }

int64_t DeflatedEntry::size() const { return d->size; }
uint32_t DeflatedEntry::crc() const { return d->crc; }
int64_t DeflatedEntry::deflatedSize() const { return d->deflatedSize; }
const std::vector<QByteArray> &DeflatedEntry::deflated() const { return d->pieces; }
int DeflatedEntry::level() const { return d->level; }

namespace {

// A libzip source that gives the pieces of a deflated entry as they are, with what libzip needs
// up front (sizes, CRC, method) so that it neither deflates them again nor adds Zip64 fields.
struct DeflatedSource {
    const DeflatedEntry *entry = nullptr;
    int level = 0;
    size_t piece = 0;
    qsizetype offset = 0;
    zip_error_t error{};
};

zip_int64_t readDeflated(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *source = static_cast<DeflatedSource *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->piece = 0;
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const std::vector<QByteArray> &pieces = source->entry->deflated();
        auto *out = static_cast<char *>(data);
        zip_uint64_t given = 0;
        while (given < length && source->piece < pieces.size()) {
            const QByteArray &piece = pieces[source->piece];
            const auto n = std::min<zip_uint64_t>(length - given, zip_uint64_t(piece.size() - source->offset));
            std::memcpy(out + given, piece.constData() + source->offset, size_t(n));
            given += n;
            source->offset += qsizetype(n);
            if (source->offset == piece.size()) {
                ++source->piece;
                source->offset = 0;
            }
        }
        return zip_int64_t(given);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        stat->size = zip_uint64_t(source->entry->size());
        stat->comp_size = zip_uint64_t(source->entry->deflatedSize());
        stat->crc = source->entry->crc();
        stat->comp_method = ZIP_CM_DEFLATE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        // What the file source and the deflater mark: a plain file, and the level used.
        auto *attributes = static_cast<zip_file_attributes_t *>(data);
        attributes->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES |
                             ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->host_system = ZIP_OPSYS_UNIX;
        attributes->external_file_attributes = zip_uint32_t(S_IFREG | 0644) << 16;
        attributes->general_purpose_bit_flags = deflateLevelBits(source->level);
        attributes->general_purpose_bit_mask = 0x0006;
        return 0;
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}  // namespace

ZipFailure writeArchive(const QString &archivePath, const QString &entryName, const DeflatedEntry &entry,
                        const QString &password)
{
    if (!password.isEmpty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return {ZipFailure::Unsupported, archivePath};
    Archive archive = createArchive(archivePath);
    if (!archive)
        return {ZipFailure::CannotWrite, archivePath};
    auto *state = new DeflatedSource;
    state->entry = &entry;
    state->level = entry.level();
    zip_error_init(&state->error);
    zip_source_t *source = zip_source_function(archive.get(), readDeflated, state);
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
        return {ZipFailure::CannotWrite, archivePath};
    }
    if (const ZipFailure failure = addEntry(archive.get(), archivePath, entryName, source, 0, password.toUtf8()))
        return failure;
    return closeArchive(std::move(archive), archivePath);
}

ArchiveReader::ArchiveReader(const QString &archivePath) : m_path(archivePath)
{
    int error = 0;
    m_archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
}

ArchiveReader::~ArchiveReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

int ArchiveReader::entryCount(ZipFailure &failure) const
{
    failure = {};
    const zip_int64_t count = m_archive ? zip_get_num_entries(m_archive, 0) : -1;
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
    if (index < 0 || index >= zip_get_num_entries(m_archive, 0)) {
        failure = {ZipFailure::DamagedEntry, QString::number(index)};
        return {};
    }
    return nameOf(m_archive, zip_uint64_t(index));
}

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
    Descriptor(Descriptor &&other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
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
    Descriptor current(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    if (relative.isEmpty() || current.get() < 0)
        return current;
    QString made;
    for (const QString &part : relative.split(QLatin1Char('/'))) {
        made = made.isEmpty() ? part : made + QLatin1Char('/') + part;
        const QByteArray name = native(part);
        int next = ::openat(current.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && created) {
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
    for (qsizetype level = 0; level < parts.size(); ++level) {
        path = path.isEmpty() ? parts.at(level) : path + QLatin1Char('/') + parts.at(level);
        const bool last = level == parts.size() - 1;
        const Kind kind = kindOf(root, path);
        if (kind == Kind::Missing)
            return {};  // made from here on: nothing below exists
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

ZipFailure ArchiveReader::extractAll(const QString &folder, const QString &password) const
{
    if (!m_archive)
        return {ZipFailure::CannotOpen, m_path};
    zip_t *archive = m_archive;
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {ZipFailure::CannotWrite, folder};

    // Every entry is checked before anything is written.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<QString> names;
    names.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t index = 0; index < count; ++index) {
        const QString name = nameOf(archive, zip_uint64_t(index));
        if (!safeEntryName(name) || isLink(archive, zip_uint64_t(index)))
            return {ZipFailure::UnsafeEntry, name};
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (!target.startsWith(root + QLatin1Char('/')))
            return {ZipFailure::UnsafeEntry, name};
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
        for (QString path; !parts.isEmpty(); parts.removeFirst()) {
            path = path.isEmpty() ? parts.first() : path + QLatin1Char('/') + parts.first();
            folders.insert(path);
        }
    }
    for (const QString &file : std::as_const(files))
        if (folders.contains(file))
            return {ZipFailure::CannotWrite, root + QLatin1Char('/') + file};

    if (!password.isEmpty())
        zip_set_default_password(archive, password.toUtf8().constData());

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
        const QString staged = staging.filePath(QStringLiteral("new/") + name);
        if (!QDir().mkpath(QFileInfo(staged).path()))
            return {ZipFailure::CannotWrite, staged};
        // The size the archive declares bounds what is read: an entry that inflates past it
        // is damaged (or made to fill the disk), and is refused once one byte more comes.
        zip_stat_t declared;
        zip_stat_init(&declared);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &declared) != 0 || !(declared.valid & ZIP_STAT_SIZE))
            return {ZipFailure::DamagedEntry, name};
        EntryFile entry(zip_fopen_index(archive, zip_uint64_t(index), 0));
        if (!entry) {
            const int code = zip_error_code_zip(zip_get_error(archive));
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
        for (zip_uint64_t left = declared.size;;) {
            const zip_int64_t read = zip_fread(entry.get(), buffer, std::min<zip_uint64_t>(sizeof buffer, left + 1));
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
    struct Moved {
        QString relative;
        QString displaced;  // where the file it replaced waits; empty when there was none
    };
    std::vector<Moved> moved;
    auto undo = [&] {
        for (auto step = moved.rbegin(); step != moved.rend(); ++step) {
            const QString parent = QFileInfo(step->relative).path();
            const Descriptor at = openFolder(rootFolder.get(), parent == QLatin1String(".") ? QString() : parent, nullptr);
            const QByteArray file = native(QFileInfo(step->relative).fileName());
            if (at.get() < 0)
                continue;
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
            const bool link = errno == ELOOP || errno == ENOTDIR;
            undo();
            return {link ? ZipFailure::UnsafeEntry : ZipFailure::CannotWrite,
                    link ? name : root + QLatin1Char('/') + parent};
        }
        const QByteArray file = native(QFileInfo(name).fileName());
        Moved step{name, {}};
        struct stat status = {};
        if (::fstatat(at.get(), file.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            step.displaced = displacedFolder + QLatin1Char('/') + QString::number(++number);
            if (S_ISDIR(status.st_mode) ||
                ::renameat(at.get(), file.constData(), AT_FDCWD, native(step.displaced).constData()) != 0) {
                undo();
                return {ZipFailure::CannotWrite, root + QLatin1Char('/') + name};
            }
        }
        if (::renameat(AT_FDCWD, native(staging.filePath(QStringLiteral("new/") + name)).constData(), at.get(),
                       file.constData()) != 0) {
            if (!step.displaced.isEmpty())
                ::renameat(AT_FDCWD, native(step.displaced).constData(), at.get(), file.constData());
            undo();
            return {ZipFailure::CannotWrite, root + QLatin1Char('/') + name};
        }
        moved.push_back(step);
    }
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1Char('/')))
            continue;
        if (openFolder(rootFolder.get(), name.chopped(1), &created).get() < 0) {
            const bool link = errno == ELOOP || errno == ENOTDIR;
            undo();
            return {link ? ZipFailure::UnsafeEntry : ZipFailure::CannotWrite, link ? name : root + QLatin1Char('/') + name};
        }
    }
    return {};
}

}  // namespace platform::zip
