#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString distDir()
{
    const QString fromEnv = qEnvironmentVariable("QORVA_DIST_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(QORVA_DIST_DIR_DEFAULT) : fromEnv;
}

QString sourceDir()
{
    const QString fromEnv = qEnvironmentVariable("QORVA_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(QORVA_SOURCE_DIR_DEFAULT) : fromEnv;
}

QString distFile(const QString &name) { return distDir() + QLatin1Char('/') + name; }

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace testsupport
