#pragma once
// Opening a file the user picked in a folder of their choosing (a backup to restore, a file to
// import, a data file for the viewer): only a regular file is ever opened. Anything else under
// the name (a FIFO, a device, a socket, a folder) is refused at once and never waited on:
// opening a FIFO for reading would hold the caller's thread until some program writes to it,
// and a device may give bytes without end. Links are followed; what counts is the file reached.
// No function shows a message; the caller says in its own box why the file is not taken.

#include <QFile>
#include <QString>

namespace platform {

enum class RegularFileOpen {
    Opened,      // the file is open for reading
    NotRegular,  // the name exists but reaches no regular file
    Failed,      // missing, not permitted...: the error number says why
};

// Opens `path` for reading into `file` (which must not be open; its name becomes `path`).
// `errorNumber`, when given, receives the system's error number of a Failed open, else 0.
RegularFileOpen openRegularFile(QFile &file, const QString &path, int *errorNumber = nullptr);

}  // namespace platform
