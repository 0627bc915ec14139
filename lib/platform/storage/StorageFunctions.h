#pragma once
// The text comparison and the SQL functions that every connection of the storage engine
// registers (see the list at the top of StorageEngine.h).
//
// Comparison "JET": letters compare without regard to case or accents ("Álava" = "ALAVA",
// "ç" = "c", "ü" = "u"), and Ñ sorts as its own letter between N and O. Everything else
// compares by code point. LIKE uses the same folding, with % and _ as wildcards.

#include <QString>
#include <QStringView>

struct sqlite3;

namespace platform {

// Registers the JET collation, LIKE and the functions on a connection; false when SQLite
// refuses one of them (out of memory).
bool registerStorageFunctions(sqlite3 *connection);

// The comparison itself: negative, zero or positive as strcmp.
int compareJetText(QStringView left, QStringView right);
// The same comparison of UTF-8 texts, as the connections' collation makes it.
int compareJetUtf8(const char *left, int leftLength, const char *right, int rightLength);
// A key of the text for hashing: two texts have equal keys exactly when they compare equal.
QString jetKey(QStringView text);
// Appends the text's key to `key`.
void appendJetKey(QString &key, QStringView text);

// LIKE as the connections do it: pattern with % and _, optional escape character.
bool jetLike(QStringView pattern, QStringView text, QChar escape = QChar());

// Prefix of the message that a registered function gives on failure; the error mapping
// reads the engine number that follows it: "[engine:3464] description".
inline constexpr char kFunctionErrorPrefix[] = "[engine:";

}  // namespace platform
