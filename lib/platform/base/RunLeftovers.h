#pragma once
// What a killed run leaves behind. Work files and folders hold taxpayers' data: when a run
// ends normally it removes them itself, but a run that is killed cannot. So a run that makes
// such a file first remembers it here, and forgets it once the file is gone or kept on purpose;
// the next start of any of the programs removes what runs that no longer live remembered.
//
// How a run is told alive: each process that remembers anything holds an exclusive lock
// (flock) on a file of its own, "runs/<pid>-<unique>.lock" in the per-user temporary folder,
// from its first remember() until it exits; the kernel drops the lock when the process dies,
// however it dies, so a reused process id never makes a dead run look alive. Beside the lock,
// "<same>.list" holds the remembered paths, one a line (UTF-8).
//
// A run that makes many work files (the print module: two per declaration) works instead in a
// folder of its own, "<prefix>-<pid>-<unique>" in the shared temporary folder, remembered once
// (useRunFolder): every temporary file it makes goes there, and a kill leaves that one folder.
// A run that has forgotten every path it remembered leaves no record either.
//
// Paths are removed as they are, walking by descriptor and never following a link: a folder
// with all it holds, a file, a link itself; only what belongs to the running user, and only
// while it is still what the run recorded (same device, inode and owner, wherever it lies). A
// name the run recorded before making it is removed alone only while it is an empty file or
// folder. All functions are thread-safe; none shows anything.

#include <QString>
#include <QStringList>

namespace platform::leftovers {

// Remembers that `path` (a file or folder, absolute) holds this run's data until forget() is
// called for it: a name, recorded before the run makes what it names (rememberMade once it has).
// False when the record cannot be written (no temporary folder, disk full):
// the run may go on, but a kill would then leave the path behind.
bool remember(const QString &path);

// Records what `path` is now (device, inode, owner), as this run has just made it, remembering
// it when it was not. False when the path cannot be looked at or the record written.
bool rememberMade(const QString &path);

// Records what a path this run remembers is now, after the run made it again under the same
// name (removed and created anew); nothing when the path is not remembered.
void rememberRemade(const QString &path);

// Makes a new file (mode 0600, "<folder>/<prefix>XXXXXX<suffix>", the X six random letters or
// digits) or a new folder (0700, "<folder>/<prefix>XXXXXX") for this run's data: its name is
// remembered before it exists and what it is once it does, so a kill at any moment leaves it to
// the next start. Answers the path; empty when it cannot be made (nothing is left then).
// `descriptor`, when given, receives the file open for reading and writing (the caller closes
// it).
QString makeFile(const QString &folder, const QString &prefix, const QString &suffix, int *descriptor = nullptr);
QString makeFolder(const QString &folder, const QString &prefix);

// Forgets a path remembered by this run (nothing when it was not remembered). The path itself
// is not touched.
void forget(const QString &path);

// Makes this run's own private folder in the shared temporary folder, remembers it, and has
// platform::tempFolder() answer it from now on. Answers the folder; empty when it cannot be made
// (tempFolder() then stays the shared folder). A second call answers the folder already in use.
QString useRunFolder(const QString &prefix);

// Removes this run's folder with all it holds, forgets it, and has tempFolder() answer the
// shared folder again. Nothing without a run folder.
void removeRunFolder();

// Removes every path remembered by runs that no longer live, then their records; the paths of
// a live run, this one's included, are never touched. Answers how many paths were removed.
// Only records this user alone could have written are obeyed: the folder of the records must
// be a real folder of the user's closed to others, a lock or list a regular file of the user's
// that others cannot write. Anything else is left as it is and its path added to `refused`, as
// is a per-user temporary folder that had been open to others and was set aside
// (takeTempFolderSetAside), for the caller to tell the user.
int removeThoseOfDeadRuns(QStringList *refused = nullptr);

}  // namespace platform::leftovers
