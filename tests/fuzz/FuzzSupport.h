#pragma once
// What the fuzz targets share: a Qt application on the offscreen platform, the per-user folders
// inside a private folder of the run, message boxes that show nothing and answer their default,
// and the input written to a file (the readers under test read files, as the program does).
#include "MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzsupport {

class SilentBox : public platform::MessageBoxService {
public:
    platform::MsgAnswer show(const QString &, const QString &, platform::MsgIcon, platform::MsgButtons buttons,
                             int defaultButton) override
    {
        return platform::defaultAnswerOf(buttons, defaultButton);
    }
};

// The run's private folder, made once.
inline QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString path(const QString &name)
{
    return folder().filePath(name);
}

// Starts Qt and moves the per-user folders into the run's own folder; call once, first.
inline void start(bool widgets = false)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QORVA_WINDOWS_DIR", path(QStringLiteral("windows")).toUtf8());
    qputenv("QORVA_TEMP_DIR", path(QStringLiteral("temp")).toUtf8());
    qputenv("QORVA_SYSTEM_DIR", path(QStringLiteral("windows/system")).toUtf8());
    for (const char *sub : {"windows/system", "temp"})
        QDir().mkpath(path(QString::fromLatin1(sub)));
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit the toolkit's thread storage is gone before static objects are.
    if (widgets)
        new QApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
    static SilentBox box;
    platform::setMessageBoxService(&box);
}

// The program folder of the main build (the read database, the empty databases).
inline QString distDir()
{
    const QByteArray dist = qgetenv("QORVA_DIST_DIR");
    return dist.isEmpty() ? QStringLiteral(QORVA_FUZZ_DIST_DIR) : QString::fromLocal8Bit(dist);
}

// Writes the bytes to `file` (replacing it); false when it cannot be written.
inline bool write(const QString &file, const uint8_t *data, size_t size)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

}  // namespace fuzzsupport
