#pragma once
// B_API: starting programs and handing documents and folders to the desktop.
//
// A command line is turned into a program and its arguments without a shell. Blanks separate
// words and double quotes group what they enclose (blanks included; the quotes are dropped).
// The program is the first word when the line begins with a quote, or else the shortest run
// of leading unquoted words (as written, blanks included) that names an executable file; it
// must be given with its full path. Every further word is one argument. (The print module
// joins its arguments again with a blank: a parameter file path with blanks reaches it
// whole.)

#include <QString>
#include <QStringList>
#include <cstdint>

namespace B_API {

// Window styles of the callers; Linux lets the started program choose its own window, so the
// style is accepted and not applied.
constexpr int32_t kWindowHidden = 0;
constexpr int32_t kWindowNormalFocus = 1;
constexpr int32_t kWindowMinimizedFocus = 2;
constexpr int32_t kWindowMaximizedFocus = 3;
constexpr int32_t kWindowNormalNoFocus = 4;
constexpr int32_t kWindowMinimizedNoFocus = 6;

// Splits a command line as described above. False, with the reason in `error`, when no
// program can be found in it; the reason names the whole path that was looked for (the
// quoted first word, or the whole unquoted start of the line).
bool splitCommandLine(const QString &commandLine, QString &program, QStringList &arguments, QString &error);

// Starts the command line (trimmed; an empty one starts nothing and answers true); with
// `wait`, answers only after the program has ended, however long it runs (windows keep
// repainting, the user's input is held back). A program that cannot be started sets
// `errorText`, is shown in an information box titled "booLanzarProceso" and answers false.
bool booLanzarProceso(const QString &commandLine, int32_t windowStyle, bool wait, QString &errorText);

// Whether `path` is a document the program wrote itself and may hand to the desktop: a regular
// file (not a link, no execute permission) of a document kind (PDF, help page, settings or
// text file) inside one of `folders` (by their real paths) or, when `folders` is empty, inside
// the program folder, the per-user folder that stands for the Windows folder or the temporary
// folder. Anything else (a script, a ".desktop" file, a file of the system) is refused, and the
// refusal written to the program's log (standard error).
bool booDocumentoPropio(const QString &path, const QStringList &folders = {});

// Opens the document with the program the desktop associates with it, or a web address (the
// help menu's pages: "http://", "https://", "mailto:" or a host beginning with "www.") in the
// user's browser. `parameters` and `workingFolder` are accepted for the callers' sake; the
// desktop takes neither. A missing document (any other text), one that is no document of the
// program's (booDocumentoPropio), or one the desktop refuses, is shown under "Abrir con
// programa asociado" (strTituloAbrirConPrograma) and answers false.
bool booAbrirConProgramaAsociado(const QString &document, const QString &parameters = {},
                                 const QString &workingFolder = {});

// The title of the boxes of a document or page that could not be opened, in the boxes' language.
QString strTituloAbrirConPrograma();

// Opens the folder in the desktop's file manager. A path that is no existing folder is not
// handed on; it and a refusal are shown in a box without title.
void ExplorarCarpeta(const QString &folder);

}  // namespace B_API
