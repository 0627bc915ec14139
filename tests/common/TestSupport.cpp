#include "TestSupport.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {
constexpr uid_t kNobody = 65534;
}

bool runUnprivileged(const std::function<bool()> &check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void openToEveryone(const QString &folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0777);
}

}  // namespace testsupport
