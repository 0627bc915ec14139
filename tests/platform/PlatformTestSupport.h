#pragma once
// Helpers of the platform tests that need more than one process or user.

#include "Unprivileged.h"

#include <QString>

namespace platformtest {

// Shared with the other test executables.
using testsupport::openToEveryone;
using testsupport::runUnprivileged;

// The permission bits of a file (st_mode & 07777); -1 when it cannot be read.
int fileMode(const QString &path);
// The owner of a file; -1 when it cannot be read.
long fileOwner(const QString &path);

// Sets an environment variable for the scope and restores the old value afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const QString &value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_oldValue;
};

}  // namespace platformtest
