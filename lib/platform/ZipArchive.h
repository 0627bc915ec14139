#pragma once
// Zip archives over libzip: write an archive from a list of files, count and name its
// entries, extract them all. What the zip controls did for the general services library.
//
//  - Entries are written under the file's own name, without folders, and with AES-256 when a
//    password is given; an existing archive at the path is replaced only once the new one is
//    complete.
//  - Extraction reads traditional PKWARE encryption and AES with the password given. Every
//    entry is checked before anything is written: a name with "..", an absolute or rooted
//    name ("/", "\", a drive letter), a backslash, a symbolic link, or anything that would land
//    outside the destination folder refuses the whole archive. So is every target: a folder
//    where a file goes, a file where a folder goes, or a symbolic link on the way (nothing is
//    ever created through a link). Entries are extracted into a staging folder inside the
//    destination and moved into place only when all of them were read and every target was
//    checked; a failure while moving puts back what was moved, so a failed extraction leaves
//    the destination as it was. An entry is read no further than the size the archive declares
//    for it: one that inflates past it is refused as damaged before more than that is written.
//  - An archive is opened once, with its consistency checked, for its count, its names and its
//    extraction (ArchiveReader).
// Failures come back as a ZipFailure (what went wrong and the entry or file concerned); the
// caller words the message. Nothing is shown here. Reentrant.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

struct zip;  // libzip's archive

namespace platform::zip {

struct ZipFailure {
    enum Kind {
        None,
        CannotOpen,         // the archive is missing or is no zip archive
        NoFiles,            // no file listed: no archive can be written (subject: the archive)
        MissingFile,        // a listed file cannot be read (subject: the file)
        DuplicateName,      // two listed files would make entries of one name (subject: the name)
        UnsafeEntry,        // an entry that could land outside the destination (subject: its name)
        WrongPassword,      // an encrypted entry and no password, or a wrong one (subject: the entry)
        DamagedEntry,       // an entry that cannot be read back intact (subject: the entry)
        CannotWrite,        // the archive or an extracted file cannot be written (subject: the path)
        Unsupported,        // an encryption or compression method this build cannot handle
    };
    Kind kind = None;
    QString subject;
    explicit operator bool() const { return kind != None; }
};

// Writes a new archive at `archivePath` holding `files` in order, each under its file name.
// An empty list is refused (a zip library writes no archive without entries). A deflate level
// from 1 (fastest) to 9 (smallest) replaces the library's default when given.
ZipFailure writeArchive(const QString &archivePath, const QStringList &files, const QString &password,
                        int deflateLevel = 0);

// The CRC-32 of zip entries (the same as zlib's crc32) of `bytes` after `crc`, by ISA-L's
// routine for the processor at hand.
uint32_t entryCrc(uint32_t crc, QByteArrayView bytes);

// Bytes deflated ahead of the entry they belong to (see DeflatedEntry::endRun): whole deflate
// blocks ending on a byte boundary, never the final one.
struct DeflatedPiece {
    QByteArray bytes;
    uint32_t crc = 0;      // of the bytes they inflate to
    int64_t size = 0;      // how many bytes they inflate to
    bool endsRun = false;  // the last piece of a run
};

// One entry deflated while it is being written, for writeArchive below. The bytes come in
// blocks, each deflated when the next one comes (or the entry is finished), primed with the
// 32 KiB before it and, but for the last, ended on a byte boundary, so the pieces join into one
// ordinary deflate stream and the archive is laid out as one deflated in one go. The deflated
// bytes are kept in memory. Used from one thread: append, then finish.
//
// Runs of an entry may also be deflated ahead by another DeflatedEntry (endRun, takeDeflated),
// kept elsewhere and placed into the entry later (appendDeflated), so that they need not stay
// in memory as they are.
class DeflatedEntry {
public:
    // A deflate level from 1 (fastest) to 9 (smallest).
    explicit DeflatedEntry(int level);
    ~DeflatedEntry();
    DeflatedEntry(const DeflatedEntry &) = delete;
    DeflatedEntry &operator=(const DeflatedEntry &) = delete;

    // An empty block to fill, of at least `capacity` bytes (one given back earlier when there
    // is one, so that its memory is used again).
    QByteArray block(qsizetype capacity);
    // Adds the bytes of `bytes` (taken, not copied) after those already added.
    void append(QByteArray bytes);
    // Deflates what is left: true when every block was deflated (false: out of memory).
    bool finish();

    // Ends the run of bytes added so far without ending the stream: its last piece ends on a
    // byte boundary, and the next bytes start a new run primed with nothing, so that the run's
    // pieces can stand anywhere in another entry. Nothing to end when nothing was added since.
    void endRun();
    // The pieces deflated since the last call, in order, taken out of the entry. Bytes added
    // after the last endRun are not deflated yet.
    std::vector<DeflatedPiece> takeDeflated();
    // Places pieces that another entry deflated ahead after the bytes added so far; the bytes
    // added next are primed with nothing, as the run's own end is not at hand.
    void appendDeflated(DeflatedPiece piece);
    // Whether a block could not be deflated (out of memory).
    bool failed() const;

    // After finish: the entry's length, its CRC-32, and the deflated stream in pieces.
    int64_t size() const;
    uint32_t crc() const;
    int64_t deflatedSize() const;
    const std::vector<QByteArray> &deflated() const;
    int level() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Writes a new archive at `archivePath` with the one entry `entry` (finished) under
// `entryName`, with AES-256 when a password is given. The entry is stored as it was deflated.
ZipFailure writeArchive(const QString &archivePath, const QString &entryName, const DeflatedEntry &entry,
                        const QString &password);

// An archive opened for reading, once, for as many questions as the caller has.
class ArchiveReader {
public:
    explicit ArchiveReader(const QString &archivePath);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    // The number of entries, or -1 with `failure` set (CannotOpen: missing or no zip archive).
    int entryCount(ZipFailure &failure) const;
    // The name of the zero-based entry `index`; empty with `failure` set when it cannot be read.
    QString entryName(int index, ZipFailure &failure) const;
    // Extracts every entry into `folder` (which must exist), keeping the entries' sub-folders.
    ZipFailure extractAll(const QString &folder, const QString &password) const;

private:
    QString m_path;
    ::zip *m_archive = nullptr;
};

// The same, each on an archive opened for the one question.
int entryCount(const QString &archivePath, ZipFailure &failure);
QString entryName(const QString &archivePath, int index, ZipFailure &failure);
ZipFailure extractAll(const QString &archivePath, const QString &folder, const QString &password);

// Whether an entry name may be extracted: no "..", not rooted, no backslash, no drive letter.
bool safeEntryName(const QString &name);

}  // namespace platform::zip
