#pragma once
// KVG_FINI: one key of a settings file, read or written through the platform's profile
// functions (ProfileFile.h: sections and keys matched without case, the rest of the file kept
// as it was, Windows-1252 on disk). Values have no length limit.

#include <QString>

namespace KVG_FINI {

// The key's value with blanks around it removed; the default (trimmed) when the file, the
// section or the key is missing.
QString strLeerINI(const QString &file, const QString &section, const QString &key,
                   const QString &defaultValue);

// Writes the key, creating the file and the section as needed. A write that fails is shown
// in an OK-only box without title of its own.
void EscribirINI(const QString &file, const QString &section, const QString &key, const QString &value);

}  // namespace KVG_FINI
