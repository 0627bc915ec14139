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
// in an OK-only box without title of its own, and answers false.
bool EscribirINI(const QString &file, const QString &section, const QString &key, const QString &value);

// The data folder of another installed program: the key `code` of section "PROGRAMAS DE AYUDA"
// of KVO.INI in the per-user folder holds a path inside that program's folder; that folder's
// settings file `settingsFileName` says, in section "Instalacion", whether the program works
// on a network folder (TipoInstalacion "RED", any case: its CarpetaRed) or in its own folder
// (the folder with its trailing "/"). Empty when KVO.INI or the key is missing. Failures are
// shown under "Carpeta Red".
QString strCarpetaRedPrograma(const QString &code, const QString &settingsFileName);

// Copies the installation's origin mark (TIPO_ORIGEN of "Opciones" in Instal.ini of the program
// folder, "I" when missing) to TIPO_ORIGEN of "Parametros" of `targetFile`. Failures are shown
// under "GrabarMarcaOrigenPrograma" (a write that fails, as EscribirINI shows it); true when the
// mark was written.
bool GrabarMarcaOrigenPrograma(const QString &targetFile);

}  // namespace KVG_FINI
