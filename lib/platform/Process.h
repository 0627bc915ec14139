#pragma once
// Starting other programs, waiting for them and handing documents to the desktop.
// A program is always started from its path and an argument list, never through a shell,
// so that no text of a file or of the user can become part of a command.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

struct ProcessResult {
    bool started = false;   // the program could be started
    bool finished = false;  // it ended (normally or by a signal) within the time limit
    int exitCode = -1;      // its exit code when it ended normally, else -1
    QString error;          // what went wrong, for the user; empty on success
};

// The environment variable in which a program that waits for another names its waiting window
// (the X window identifier, in decimal), so that the other's windows stay in front of it.
inline constexpr char kVariableVentanaQueEspera[] = "QORVA_VENTANA_ESPERA";

// Starts `program` with `arguments` in `workingFolder` (the caller's when empty) and waits
// until it ends or `timeoutMs` passes (-1: no limit). While waiting, queued events run so that
// windows repaint, but user input to the caller's windows is held back. Under X11 the program
// is told the window that waits (kVariableVentanaQueEspera): the active window, else the first
// shown window of its own that has no owner. A program still
// running at the time limit is killed together with the processes it started, and `finished`
// is false. Paths with blanks work.
ProcessResult runAndWait(const QString &program, const QStringList &arguments,
                         const QString &workingFolder = {}, int timeoutMs = -1);

// Starts `program` with `arguments` without waiting for it. Answers whether it started; the
// started process's id goes to `processId` when given.
bool startDetached(const QString &program, const QStringList &arguments,
                   const QString &workingFolder = {}, qint64 *processId = nullptr);

// Hands a document path or a URL to the desktop's handler (QDesktopServices), or to the hook
// installed with setDesktopOpenHook. Answers what the handler answers: whether the desktop
// accepted the request, not whether a program could show the document.
bool openWithDesktop(const QString &pathOrUrl);

// Replaces the desktop handler used by openWithDesktop (tests record the request instead of
// starting a program). An empty function restores the desktop. Answers the hook it replaced.
std::function<bool(const QString &)> setDesktopOpenHook(std::function<bool(const QString &)> hook);

// Sleeps the calling thread for `milliseconds` (nothing for 0 or less).
void sleepMs(int milliseconds);

// The full path of the program the desktop opens `document` with (xdg-mime's default for the
// document's type); empty text when the document does not exist, xdg-mime is missing or no
// program is associated.
QString findExecutable(const QString &document);
// The full path of the desktop's web browser (the default handler of https addresses); empty
// text when xdg-mime is missing or none is set.
QString webBrowserProgram();

}  // namespace platform
