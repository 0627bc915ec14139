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

// Writes a new archive at `archivePath` with the one file `file` as the entry `entryName`, with
// the deflate level and password as above.
ZipFailure writeArchive(const QString &archivePath, const QString &entryName, const QString &file,
                        const QString &password, int deflateLevel = 0);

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
