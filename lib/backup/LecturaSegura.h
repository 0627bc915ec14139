#pragma once
// Opening a database that came from outside (the one inside a backup file): read-only, shared,
// with an engine authorizer that lets statements read and nothing else (no ATTACH, no writes,
// no schema change), so that a view stored in the file can read the file and do nothing more.
// Also tells a database of the other systems' desktop engine and runs the engine's integrity check.

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform {
class Database;
}

namespace backup {

// Null with `p_strError` set when the file cannot be opened.
std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError);

// True when the file starts as a database of the other systems' desktop engine (Jet or ACE).
bool booEsFicheroJet(const QString &p_strRuta);
// The same of a file's first bytes (20 at least).
bool booEsCabeceraJet(const QByteArray &p_Inicio);
// True when the file starts with the header of a database of ours.
bool booEsBaseDatosPropia(const QString &p_strRuta);

// Reads the file and checks it as the engine's integrity check does: the engine's check of the
// whole file plus, for every index, that it holds exactly its table's rows and, when unique, no
// key twice, in parts side by side, reading only; false with `p_strError` set when it does not
// open or a fault is found.
bool booBaseDatosIntegra(const QString &p_strRuta, QString &p_strError);
// The same check of a database's bytes held in memory (as a backup's body expands): they are
// read where they are, neither written nor copied.
bool booImagenIntegra(const QByteArray &p_Imagen, QString &p_strError);

}  // namespace backup
