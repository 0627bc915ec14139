#pragma once
// Running a check as an unprivileged user, for the tests of what permissions refuse.

#include <QString>
#include <functional>

namespace testsupport {

// Runs `check` as an unprivileged user, so that permission rules bite even when the tests run
// as root (as CI does): in a forked child that drops to "nobody" when we are root, directly
// otherwise. Answers what `check` answered; false when the child could not run it. The child
// reaches only what "nobody" may: open the test's folder with openToEveryone first.
bool runUnprivileged(const std::function<bool()> &check);

// Lets every user into `folder` (the tests' temporary folders are private to their creator).
void openToEveryone(const QString &folder);

}  // namespace testsupport
