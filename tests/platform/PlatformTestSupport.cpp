/*
 * Inspects a path with lstat, so a symbolic link answers for itself and not for its target, and
 * changes an environment variable for the life of an object.
 */
#include "PlatformTestSupport.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace platformtest {

int fileMode(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // The mask drops the file-type bits: a regular file's 0100640 becomes 0640.
    return int(status.st_mode & 07777);
}

long fileOwner(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return long(status.st_uid);
}

ScopedEnvironment::ScopedEnvironment(const char *name, const QString &value)
    : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_oldValue(qgetenv(name))
{
    qputenv(name, value.toLocal8Bit());
}

ScopedEnvironment::~ScopedEnvironment()
{
    // A variable that was unset is removed again, since leaving it empty would still count as set.
    if (m_wasSet)
        qputenv(m_name, m_oldValue);
    else
        qunsetenv(m_name);
}

}  // namespace platformtest
