#pragma once
// Running a check as an unprivileged user, for the tests of what permissions refuse.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace testsupport {

// Runs `check` as an unprivileged user, so that permission rules bite even when the tests run
// as root (as CI does): in a forked child that drops to "nobody" when we are root, directly
// otherwise. Answers what `check` answered; false when the child could not run it. The child
// reaches only what "nobody" may: open the test's folder with openToEveryone first.
bool runUnprivileged(const std::function<bool()> &check);

// Lets every user into `folder` (the tests' temporary folders are private to their creator).
void openToEveryone(const QString &folder);
// Sets every folder below `folder` (itself included) to `folderMode` and every file to
// `fileMode`, programs keeping their execute bits; all of it becomes the running user's (root, in
// CI, as for a system-wide installation).
void setModesBelow(const QString &folder, unsigned folderMode, unsigned fileMode);
// Gives `folder` and everything below it to the user UnprivilegedScope runs as, when the tests
// run as root (outside root it changes nothing): a whole run made inside the scope finds its
// databases, per-user and temporary folders its own, as a user does.
void handToUnprivileged(const QString &folder);

// The process runs as an unprivileged user while the scope lives, when the tests run as root:
// its real and effective user and group become "nobody" and it has no supplementary groups;
// the saved user stays root, so that the end of the scope gives root back. Lets a whole run in
// this process (its windows, databases and the programs it starts) meet the permission rules a
// user meets. Outside root it changes nothing. active() tells whether the ids were changed.
class UnprivilegedScope {
public:
    UnprivilegedScope();
    ~UnprivilegedScope();
    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;
    bool active() const { return m_active; }

private:
    bool m_active = false;
    std::vector<unsigned> m_groups;
    QByteArray m_runtime;  // the run-time folder named before the scope
};

}  // namespace testsupport
