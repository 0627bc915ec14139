#pragma once
// Operations on a database file as a whole, with connections of their own: the engine's
// integrity check of a file that came from outside, and the copy of a database that others
// may be using. Nothing is shown to the user; failures come back as the engine's own text.

#include <QString>
#include <QtGlobal>

namespace platform {

// Opens the file as one that cannot change (read-only, no locks, no journal or log read or
// made beside it: a file left in WAL mode reads as it is without its log), lets the connection
// read and nothing else (Database::allowReadingOnly) for `milliseconds`, and runs the engine's
// own integrity check (every page, every record, every index against its table's rows, unique
// keys), page by page, so that a file of any size takes the page cache and not its size in
// memory. True when it found no fault; otherwise false with `error` set: the check's findings,
// one a line, or the engine's message when the file did not open or the time ran out.
bool checkIntegrity(const QString &path, qint64 milliseconds, QString &error);

// Copies the database `source`, opened read-only, into `target` (made when missing, its
// content replaced otherwise) through the engine's online backup, which waits while another
// connection holds a lock. False with the engine's message when either does not open or the
// copy fails; `target` may then hold part of the copy.
bool copyDatabase(const QString &source, const QString &target, QString &error);

}  // namespace platform
