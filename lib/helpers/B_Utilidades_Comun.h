#pragma once
// B_Utilidades_Comun: paths given as folder and file name (with "($WINDIR)" for the Windows
// folder), one key of a settings file given that way, and starting a program.

#include <QString>
#include <cstdint>

namespace B_Utilidades_Comun {

// Joins folder and file name: a folder that is "($WINDIR)" (without regard to case and blanks
// around it) becomes the Windows folder, an empty folder the current folder; one "/" is put
// between them; blanks around both and around the result are removed. Never shows a message.
QString strRutaCompleta(const QString &folder, const QString &fileName);

// The per-user folder that stands for the Windows folder, as the platform gives it.
QString strCarpetaWindows();

// The first `count` characters of `text`; empty for a count of 0 or less.
QString strCortarCadena(const QString &text, int32_t count);

// The key's value as stored (no length limit); the default when the file, the section or the
// key is missing.
QString strLeerINI(const QString &folder, const QString &fileName, const QString &section,
                   const QString &key, const QString &defaultValue);

// Writes the key into strRutaCompleta(folder, fileName), creating file and section as needed;
// a write that fails is shown in an information box titled "Leer INI".
void EscribirINI(const QString &folder, const QString &fileName, const QString &section,
                 const QString &key, const QString &value);

// B_API::booLanzarProceso with its arguments in this module's order; the error is shown
// under "booLanzarProceso".
bool booLanzarProceso(const QString &commandLine, bool wait, int32_t windowStyle);

}  // namespace B_Utilidades_Comun
