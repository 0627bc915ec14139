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
// Paths are removed as they are, without following links: a folder with all it holds, a file,
// a link itself. All functions are thread-safe; none shows anything.

#include <QString>

namespace platform::leftovers {

// Remembers that `path` (a file or folder, absolute) holds this run's data until forget() is
// called for it. False when the record cannot be written (no temporary folder, disk full):
// the run may go on, but a kill would then leave the path behind.
bool remember(const QString &path);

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
int removeThoseOfDeadRuns();

}  // namespace platform::leftovers
