#pragma once
// Helpers of the platform tests that need more than one process or user.

#include <QString>
#include <functional>

namespace platformtest {

// Runs `check` as an unprivileged user, so that permission rules bite even when the tests run
// as root: in a forked child that drops to "nobody" when we are root, directly otherwise.
// Answers what `check` answered; false when the child could not run it.
bool runUnprivileged(const std::function<bool()> &check);

// Lets every user into `folder` (the tests' temporary folders are private to their creator).
void openToEveryone(const QString &folder);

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
