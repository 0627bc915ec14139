#include "Process.h"

#include "MessageBox.h"
#include "Idioma.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

bool basque() { return idiomaEjecucion().booEuskera(); }

// The window that waits for a started program: the active one, else the first shown window of
// its own without an owner (the main window while a dialog of its closes). 0 outside X11.
quintptr waitingWindow()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || QGuiApplication::platformName() != u"xcb")
        return 0;
    QWidget *window = QApplication::activeWindow();
    if (!window || !window->isVisible()) {
        window = nullptr;
        for (QWidget *candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && candidate->windowType() == Qt::Window && !candidate->parentWidget()
                && candidate->windowHandle() && !candidate->windowHandle()->transientParent()) {
                window = candidate;
                break;
            }
    }
    return window ? quintptr(window->winId()) : 0;
}

QString cannotStartText(const QString &program)
{
    return basque() ? QStringLiteral("Ezin izan da '%1' programa abiarazi.").arg(program)
                    : QStringLiteral("No se ha podido iniciar el programa '%1'.").arg(program);
}

QString timedOutText(const QString &program)
{
    return basque() ? QStringLiteral("'%1' programa ez da garaiz amaitu.").arg(program)
                    : QStringLiteral("El programa '%1' no ha terminado a tiempo.").arg(program);
}

QString crashedText(const QString &program)
{
    return basque() ? QStringLiteral("'%1' programa ez da behar bezala amaitu.").arg(program)
                    : QStringLiteral("El programa '%1' ha terminado de forma anormal.").arg(program);
}

std::function<bool(const QString &)> &desktopOpenHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

// The Exec program of a desktop entry file; empty text when it names none.
QString desktopEntryProgram(const QString &entryFile)
{
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec=")))
            continue;
        const QStringList words = QProcess::splitCommand(line.mid(5));
        return words.isEmpty() ? QString() : words.first();
    }
    return {};
}

// One answer of xdg-mime ("query" + arguments); empty text on any failure.
QString xdgMimeQuery(const QString &xdgMime, const QStringList &arguments)
{
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(xdgMime, QStringList{QStringLiteral("query")} + arguments);
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(-1);
        return {};
    }
    // Only the first line counts: the tool may add notes after it.
    return QString::fromUtf8(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

}  // namespace

ProcessResult runAndWait(const QString &program, const QStringList &arguments,
                         const QString &workingFolder, int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // The child shares our terminal for its messages and never waits on our input.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // The child leads a process group of its own, so that stopping it at the time limit also
    // stops whatever it started (a shell's commands, an installer's helpers).
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    if (const quintptr waiting = waitingWindow()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kVariableVentanaQueEspera), QString::number(waiting));
        process.setProcessEnvironment(environment);
    }

    process.start();
    if (!process.waitForStarted(-1)) {
        result.error = cannotStartText(program);
        return result;
    }
    result.started = true;

    bool timedOut = false;
    if (QCoreApplication::instance()) {
        // Wait in a local loop: windows keep repainting, but the user's clicks and keys are
        // held back until the child has ended, as while the original program waited.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        if (timeoutMs >= 0)
            timer.start(timeoutMs);
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        timedOut = timedOut && process.state() != QProcess::NotRunning;
    } else {
        timedOut = !process.waitForFinished(timeoutMs);
    }

    if (timedOut) {
        if (const qint64 group = process.processId(); group > 0)
            ::kill(-pid_t(group), SIGKILL);
        process.kill();
        process.waitForFinished(-1);
        result.error = timedOutText(program);
        return result;
    }
    result.finished = true;
    if (process.exitStatus() == QProcess::CrashExit) {
        result.error = crashedText(program);
        return result;
    }
    result.exitCode = process.exitCode();
    return result;
}

bool startDetached(const QString &program, const QStringList &arguments,
                   const QString &workingFolder, qint64 *processId)
{
    return QProcess::startDetached(program, arguments, workingFolder, processId);
}

bool openWithDesktop(const QString &pathOrUrl)
{
    if (const auto &hook = desktopOpenHook())
        return hook(pathOrUrl);
    if (pathOrUrl.trimmed().isEmpty())
        return false;
    const QFileInfo info(pathOrUrl);
    const QUrl url = info.exists() ? QUrl::fromLocalFile(info.absoluteFilePath())
                                   : QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

std::function<bool(const QString &)> setDesktopOpenHook(std::function<bool(const QString &)> hook)
{
    std::function<bool(const QString &)> previous = std::move(desktopOpenHook());
    desktopOpenHook() = std::move(hook);
    return previous;
}

void sleepMs(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

namespace {

// The program of the desktop's default entry for a MIME type or scheme handler; empty when none.
QString defaultProgramFor(const QString &xdgMime, const QString &mimeType)
{
    const QString entryName = xdgMimeQuery(xdgMime, {QStringLiteral("default"), mimeType});
    if (entryName.isEmpty() || entryName.contains(QLatin1Char('/')))
        return {};
    const QString entryFile = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entryName);
    if (entryFile.isEmpty())
        return {};
    const QString program = desktopEntryProgram(entryFile);
    if (program.isEmpty())
        return {};
    if (QDir::isAbsolutePath(program))
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

}  // namespace

QString findExecutable(const QString &document)
{
    const QFileInfo info(document);
    if (document.isEmpty() || !info.exists())
        return {};
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    // The desktop's own answers: the document's type, then the entry of its default program.
    const QString mimeType = xdgMimeQuery(xdgMime, {QStringLiteral("filetype"), info.absoluteFilePath()});
    if (mimeType.isEmpty())
        return {};
    return defaultProgramFor(xdgMime, mimeType);
}

QString webBrowserProgram()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    return defaultProgramFor(xdgMime, QStringLiteral("x-scheme-handler/https"));
}

}  // namespace platform
