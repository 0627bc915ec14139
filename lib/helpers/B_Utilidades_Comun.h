#pragma once
// B_Utilidades_Comun: paths given as folder and file name (with "($WINDIR)" for the Windows
// folder), one key of a settings file given that way, and starting a program.

#include <QString>
#include <cstdint>

class QWidget;

namespace B_Utilidades_Comun {

// Joins folder and file name: a folder that is "($WINDIR)" (without regard to case and blanks
// around it) becomes the Windows folder, an empty folder the current folder; one "/" is put
// between them; blanks around both and around the result are removed. Never shows a message.
QString strRutaCompleta(const QString &folder, const QString &fileName);

// The per-user folder that stands for the Windows folder, as the platform gives it.
QString strCarpetaWindows();

// The first `count` characters of `text`; empty for a count of 0 or less.
QString strCortarBuffer(const QString &text, int32_t count);
inline QString strCortarCadena(const QString &text, int32_t count) { return strCortarBuffer(text, count); }

// The key's value as stored (no length limit); the default when the file, the section or the
// key is missing.
QString strLeerINI(const QString &folder, const QString &fileName, const QString &section,
                   const QString &key, const QString &defaultValue);

// Writes the key into strRutaCompleta(folder, fileName), creating file and section as needed;
// a write that fails is shown in an information box titled "Leer INI", as a read that fails.
void EscribirINI(const QString &folder, const QString &fileName, const QString &section,
                 const QString &key, const QString &value);

// Writes the key into the settings file at `path`, as given; a write that fails (a value that
// does not fit Windows-1252, a file that cannot be written) is shown in an information box
// titled "Leer INI", as a read that fails. Answers the empty text.
QString EscribirINIRuta(const QString &path, const QString &section, const QString &key, const QString &value);
// The same write without a box, for a caller that cannot go on without the key: true when the
// key was written. helpers::settingsWriteFailure says why it was not.
bool booEscribirINIRuta(const QString &path, const QString &section, const QString &key, const QString &value);

// What the entry screens do with Enter: the focus moves to the next control of the focused
// window (as Tab would) and the key code is cleared, so that the key itself is dropped.
// A failure is shown titled "Error"; the key code is cleared all the same.
void EnviarTecla_Tab(int16_t &keyCode);

// Appends the program's version to the window's caption: " (vM.m)", or " (Test vM.m.r)" for a
// test build (revision other than 0). The numbers are the project's version.
void MostrarVersionEnTitulo(QWidget *form);
int32_t lngVersionMayor();
int32_t lngVersionMenor();
int32_t lngVersionRevision();

// B_API::booLanzarProceso with its arguments in this module's order; the error is shown
// under "booLanzarProceso".
bool booLanzarProceso(const QString &commandLine, bool wait, int32_t windowStyle);

}  // namespace B_Utilidades_Comun
