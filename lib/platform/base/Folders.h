#pragma once
// The folders and names the programs ask the system for, in their Linux form.
//  - The program folder is the folder of the running executable; everything the build puts
//    beside the programs (databases, settings files, MODIMP) is found from it.
//  - "The Windows folder" is a per-user folder, so that one user's settings never land in
//    another's; the system folder is a folder inside it.
//  - Temporary files hold taxpayers' data: they live in a per-user folder that only its owner
//    can read, and every name is made unique by creating the file (mkstemp/mkdtemp).
// Environment variables let tests isolate every folder: QORVA_PROGRAM_DIR, QORVA_WINDOWS_DIR,
// QORVA_SYSTEM_DIR, QORVA_TEMP_DIR.
// Folder paths are returned without a trailing "/". No function shows a message.

#include <QString>

namespace platform {

// The folder of the running executable (QORVA_PROGRAM_DIR when set).
QString programFolder();

// The per-user folder that stands for the Windows folder: QORVA_WINDOWS_DIR when set, else
// the user's data folder followed by "qorva" (~/.local/share/qorva). Created when missing;
// empty text when it cannot be created.
QString windowsFolder();

// The folder that stands for the system folder: QORVA_SYSTEM_DIR when set, else "system"
// inside windowsFolder(). Created when missing; empty text when it cannot be created.
QString systemFolder();

// The per-user temporary folder: QORVA_TEMP_DIR when set, else QDir::tempPath() followed by
// "qorva-<uid>". Created with mode 0700 when missing. Empty text when it cannot be created,
// when it is not a folder, or when it belongs to another user (someone could read or swap
// the files put there). An existing folder of ours that others could write in is closed (0700)
// and set aside under the name "<folder>.apartada-<random>" with all it holds, and a new one
// made (takeTempFolderSetAside); one that others could only read is narrowed to 0700.
// A run that works in a folder of its own (setRunTempFolder) is answered that folder instead.
QString tempFolder();

// The per-user temporary folder that every run shares, as tempFolder() answers it without a
// run folder.
QString sharedTempFolder();

// The folder sharedTempFolder() set aside in this process because others could open it, once;
// empty text when none was.
QString takeTempFolderSetAside();

// Makes tempFolder() answer `folder` in this process from now on (a private folder inside the
// shared one, made by the caller), or the shared folder again when `folder` is empty.
void setRunTempFolder(const QString &folder);

// Creates a new, empty, unique file readable and writable by the owner alone (0600) and
// answers its full path: `folder` (tempFolder() when empty) + "/" + the first three characters
// of `prefix` + a unique part + ".TMP". The file exists when the function returns, so no one
// else can take the name. Empty text on failure (folder missing or not writable).
QString createTempFile(const QString &prefix, const QString &folder = {});

// The name a temporary file of number `number` (non-zero) would have, without creating it:
// `folder` (tempFolder() when empty) + "/" + the first three characters of `prefix` + `number`
// in upper-case hexadecimal + ".TMP". Empty text when there is no folder.
QString tempFileNameFor(const QString &prefix, unsigned number, const QString &folder = {});

// Creates a new, unique folder (0700) inside tempFolder() whose name begins with `prefix` and
// answers its full path; empty text on failure.
QString createTempFolder(const QString &prefix);

// The host name of the machine; empty text when the system gives none.
QString computerName();

// The login name of the user running the program; empty text when unknown.
QString userName();

// The absolute, clean form of an existing path (Linux has no short 8.3 names, and the full
// path is what callers hand on); empty text when the path is empty or does not exist.
QString shortPath(const QString &path);

// Where a file that sat in the program folder is kept: the program folder when it is
// writable, else windowsFolder(). Answers the full path of `name` in that folder. When the
// per-user folder is used and has no such file yet, the program folder's copy (the shipped
// defaults) is copied there first, readable by the user alone.
// Empty text when neither folder can be used.
QString writableProgramFile(const QString &name);

// Makes a settings file that holds secrets private before it is written: creates it empty with
// mode 0600 when missing (never through a symbolic link), and takes the group's and others'
// permissions from an existing one. False when `path` cannot be made or is no plain file.
bool makePrivateFile(const QString &path);

// Files and folders made in a folder that several accounts share (the working folder of a
// network installation) take that folder's group and its group's rights, the owner's rights in
// full and nothing for others, so that any account of the group can use and remove them; a
// folder keeps the set-group-ID bit of the folder it is made in. Only an entry of this user's
// is changed; a group this user is no member of cannot be given, and the entry then keeps its
// group (with the same rights).

// Makes the folder `path` (one level) so. True also when a folder is there already (one of
// this user's is given the group and rights then, unless others outside the group could write
// in it); false with errno set when it cannot be made.
bool makeSharedFolder(const QString &path);

// Opens `path` with `flags` (O_CREAT and O_CLOEXEC are added, never following a link), a file
// made new, or one of this user's, getting the group and rights above. The descriptor, or -1
// with errno set.
int openSharedFile(const QString &path, int flags);

// Gives the entry `path` of this user's the group and rights above, for the folder it is in.
// False when it cannot be looked at or changed.
bool shareWithFolder(const QString &path);

}  // namespace platform
