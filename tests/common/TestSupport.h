#pragma once
// Small helpers shared by the test executables.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

// Readable QString values in GoogleTest failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

// The program folder assembled by the build (build/dist), where the databases are.
QString distDir();
// The source tree, for fixtures under data/ and tests/.
QString sourceDir();
// Path of a file in the build's program folder.
QString distFile(const QString &name);

// Writes bytes to a file, creating folders; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// Runs `check` as an unprivileged user, so that permission rules bite even when the tests run
// as root (as CI does): in a forked child that drops to "nobody" when we are root, directly
// otherwise. Answers what `check` answered; false when the child could not run it. The child
// reaches only what "nobody" may: open the test's folder with openToEveryone first.
bool runUnprivileged(const std::function<bool()> &check);

// Lets every user into `folder` (the tests' temporary folders are private to their creator).
void openToEveryone(const QString &folder);

}  // namespace testsupport
