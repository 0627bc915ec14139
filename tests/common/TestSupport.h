#pragma once
// Small helpers shared by the test executables.

#include <QString>
#include <QTemporaryDir>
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

// Whether a shared library whose file name holds `name` ("libcurl") is mapped in this process.
bool libraryLoaded(const QByteArray &name);

}  // namespace testsupport
