#pragma once
// Settings files in the classic "[section]" / "key=value" form, read and written with the
// semantics of the profile functions the programs were designed around:
//  - sections and keys are matched without regard to case; blanks around names and values
//    are trimmed; a missing file, section or key gives the caller's default;
//  - a write changes only the line it concerns and keeps every other line (comments, blank
//    lines, foreign keys, their order and spelling) exactly as it was;
//  - the file is Windows-1252 on disk; lines end in CR LF when written, LF or CR LF when read;
//  - values have no length limit;
//  - a write is atomic (a temporary file in the same folder renamed over the old one) and
//    keeps the permissions of the file it replaces.
// None of these functions shows a message; failures are reported by the return value.

#include <QString>
#include <QStringList>

namespace platform {

// The value of `key` in `section` of `file`, or `defaultValue` when the file, the section or
// the key is missing. A value enclosed in a pair of double (or single) quotes is returned
// without them.
QString profileString(const QString &file, const QString &section, const QString &key,
                      const QString &defaultValue);

// Sets `key` in `section` to `value`, creating the file, the section (appended at the end)
// and the key (appended at the end of its section) as needed. Returns false when the file
// cannot be read or written (the file is then left as it was), when section or key is empty,
// or when a name or the value would change the file's structure: a line break anywhere, a
// key holding "=" or beginning with "[" or ";", a section holding "]".
bool writeProfileString(const QString &file, const QString &section, const QString &key,
                        const QString &value);

// Removes `key` from `section`. Returns true when the key is gone afterwards (also when it
// was never there); false when the file cannot be rewritten.
bool deleteProfileKey(const QString &file, const QString &section, const QString &key);

// Removes `section` with its header and every line up to the next section.
// Returns true when the section is gone afterwards; false when the file cannot be rewritten.
bool deleteProfileSection(const QString &file, const QString &section);

// The names of the sections of `file` in file order, as spelt in the file; empty when the
// file is missing.
QStringList profileSections(const QString &file);

// The keys of `section` in file order, as spelt in the file; empty when the file or the
// section is missing.
QStringList profileKeys(const QString &file, const QString &section);

}  // namespace platform
