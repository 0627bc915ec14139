#pragma once
// KVG_FIC: the general file, folder and path helpers, in one version for every library (the
// engine library's differences are parameters or functions of their own, said below).
//
// Paths are Linux paths: "/" is the only separator; nothing is upper-cased; "the Windows
// folder", the system folder and the temporary folder are the platform's per-user folders
// (Folders.h). "To trim" removes leading and trailing blanks only.
//
// Listings: entries are taken in name order (without regard to case); hidden entries (names
// beginning with ".") are not listed, nor are symbolic links to folders, so that a walk never
// leaves the tree it was given. Patterns use "*" and "?" and match without regard to case;
// "*.*" matches every name. A folder that does not exist lists nothing.
//
// Failures: the simple operations turn every failure into false without a message; the others
// show the failure's description in an information box titled "Funciones generales de
// ficheros:" plus a suffix (or the title given below) and go on with their next step, answering
// false (or what had been computed).

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace KVG_FIC {

// ---- paths and names ----

// Joins folder and name with one "/" (both trimmed; one leading "/" of the name is dropped).
// An empty folder gives the name; an empty name gives the folder with its trailing "/".
QString strComponerRuta(const QString &folder, const QString &name);
// The folder part of a path, up to and including its last "/"; `removeSeparators` drops that
// trailing "/" ("/a/b.txt" gives "/a") but keeps the root ("/x.txt" gives "/"). A path
// without "/" gives the empty text.
QString strExtraerRuta(const QString &path, bool removeSeparators);
// The folder that holds a path: trailing "/" dropped, then the text before the last "/" when
// that stands at the second character or later; the empty text otherwise ("/a" and "a" give
// "", so a program folder right below the root finds its parent's files by bare name).
QString strCarpetaPadre(const QString &path);
// The part after the last "/"; empty when the path ends with "/".
QString strExtraerNombreFichero(const QString &path);
// The file name without its last extension; empty for a name like ".INI".
QString strExtraerNombreSinExtension(const QString &path);
// The extension of the file name without the dot, as written ("B.tar.Gz" gives "Gz"); empty
// when the name has no dot or ends with one.
QString strExtraerExtension(const QString &path);
// The path with its extension replaced (an empty extension leaves a trailing ".").
QString strCambiarExtension(const QString &file, const QString &extension);
// The path without one leading and one trailing "/", trimmed.
QString strQuitarBarras(const QString &path);
// The full, clean form of an existing path (Linux has no short names); empty when it does
// not exist.
QString strRutaCorta(const QString &path);

// ---- system folders and temporary files ----

// The per-user folder that stands for the Windows folder, without trailing "/"; empty when it
// cannot be had.
QString strDirectorioWindows();
// The per-user folder that stands for the system folder, without trailing "/".
QString strDirectorioSystem();
// The per-user temporary folder, with its trailing "/"; empty when it cannot be had.
QString strDirectorioTemporal();
// "KVO.INI" in the Windows folder. Never shows a message.
QString strFicheroKVOINI();
// Creates a new, empty file, readable by the user alone, in the temporary folder, named after
// the first three characters of `prefix` upper-cased and trimmed ("_$$" when empty), and
// answers its path. When no file can be made the failure is shown and the answer is empty.
QString strFicheroTemporal(const QString &prefix);

// ---- simple operations: never a message ----

bool booExisteFichero(const QString &path);   // trimmed; a regular file (or a link to one)
bool booExisteCarpeta(const QString &path);   // not trimmed; a folder (or a link to one)
// Makes the file writable by its owner (clears "read-only"); other permissions stay.
bool booQuitarAtributos(const QString &path);
// Deletes the file (trimmed path; an empty path answers true). Never deletes a folder; a link
// is removed, not its target.
bool booBorrarFichero(const QString &path);
bool booCrearCarpeta(const QString &path);    // one folder; its parent must exist
bool booBorrarCarpeta(const QString &path);   // one empty folder
// Creates every missing folder of the path (not trimmed); an empty path answers true.
bool booCrearRutaCompleta(const QString &path);
// As booCrearCarpeta and booBorrarCarpeta, without any result.
void CrearCarpeta(const QString &path);
void BorrarCarpeta(const QString &path);

// ---- operations that show their failures ----

// Copies a file, replacing a destination of that name. A failure shows "Origen: ",
// "Destino: " and "Error: " lines under ":booCopiarFichero".
bool booCopiarFichero(const QString &source, const QString &destination);

// Empties `list` and fills it with the names of the subfolders of `folder`; `maximum` > 0
// stops at that many (the engine library always lists them all: maximum 0).
bool booObtenerListaCarpetas(const QString &folder, Collection &list, int32_t maximum = 0);

// Adds the files of `folder` matching `pattern` ("*.*" when empty) to `list`: bare names, or,
// with `withSubfolders`, full paths, the files of every subfolder (depth first, in name order)
// before those of the folder itself. `emptyFirst` empties the list first (only without
// subfolders). `maximum` > 0 stops once the list holds that many items in all.
bool booObtenerListaArchivos(const QString &folder, const QString &pattern, Collection &list,
                             bool withSubfolders, int32_t maximum, bool emptyFirst);

// Whether the folder named by `folder` (trimmed) may be emptied or removed, and which folder
// that is: the folder the system resolves the path to (links and ".." resolved as the system
// resolves them). Nothing for an empty or relative path, a path that is no existing folder or
// that is a link itself, and for a path that resolves to the root, to the user's home folder or
// to a folder that holds the home folder. Deletes nothing and shows nothing.
std::optional<QString> carpetaEliminable(const QString &folder);

// Deletes the folder with its subfolders (which always lose their files) and, when
// `withFiles`, its own files; hidden entries count as files and links are removed, never
// followed. Acts only on the folder carpetaEliminable resolves, and refuses (deleting
// nothing) a path it refuses. Stops at the first entry that cannot be removed. Title
// "Eliminar Carpeta (Recursivamente)"; files and folders that cannot be removed are named in an
// error box.
bool booEliminarCarpeta(const QString &folder, bool withFiles);

// Deletes the files of `folder` (not its subfolders) directly: a read-only file is not
// deleted; the first failure is shown under "Vaciar Carpeta" and ends the emptying. A path that
// carpetaEliminable refuses is refused under the same title, nothing deleted.
void VaciarCarpeta(const QString &folder);

// True when `folder` lists neither files nor subfolders (hidden entries do not count); a
// failing listing counts as not empty. No message of its own.
bool booCarpetaVacia(const QString &folder);

// Writes `source` after its first `length` bytes to `destination` and answers those bytes in
// `text` (one character per byte, Windows-1252). A source shorter than `length`, or length 0,
// is copied whole and `text` stays empty. Title "booExtraerCadenaFichero".
bool booExtraerCadenaFichero(const QString &source, const QString &destination, int32_t length,
                             QString &text);

// Appends the bytes of `source` to `target` (created when missing). A missing source is a
// failure (nothing is created). Title "booAgregarFichero".
bool booAgregarFichero(const QString &target, const QString &source);

// Compares two files byte for byte. `result` is "Iguales", "Diferentes" or "Error" and
// `detail` says why ("No se encuentra <path>", "Tamaño diferente", "Contenido diferente", or a
// read failure, which is also shown under "Comparar Ficheros"). True when they are equal.
bool booCompararFicheros(const QString &fileA, const QString &fileB, QString &result, QString &detail);

// ---- generic keyed file loader ----

// Reads a text file of separated values (Windows-1252; lines end with CR LF, LF or CR; empty
// lines skipped) into collections of line values, each value trimmed:
//  - `header`: the first line names the fields; later lines are keyed by those names (a line
//    with fewer values gets empty ones, extra values are dropped);
//  - `filterField`/`filterValue`: only lines whose field equals the value (upper-cased,
//    trimmed) are kept;
//  - `keyField`: a line is added under "K_" + its value of that field, upper-cased and trimmed
//    (with `numericKey`, a value that reads as 0 counts as no key); lines without key value
//    are added without key;
//  - `groupField`: lines are gathered in groups, one per run of consecutive lines with the same
//    value, under "K_" + the value; by name with a header, by position (from 1) without.
// Answers nothing when the file is missing or anything fails; every failure appends a text to
// `errors` ("Error de ejecución: colCargarFicheroGenerico: ..."). Never shows a message.
std::optional<Collection> colCargarFicheroGenerico(const QString &file, const QString &separator,
                                                   const QString &groupField, bool header,
                                                   const QString &keyField, bool numericKey,
                                                   const QString &filterField,
                                                   const QString &filterValue, Collection &errors);

// Re-keys `values` by the names of `header` in order; values beyond the header are dropped.
// A name that cannot be used (the same name twice) appends an error text and that value is lost.
void IndexarValores(Collection &values, const Collection &header, Collection &errors);

}  // namespace KVG_FIC
