#pragma once
// Opening a database that came from outside (the one inside a backup file): read-only, shared,
// with an engine authorizer that lets statements read and nothing else (no ATTACH, no writes,
// no schema change), so that a view stored in the file can read the file and do nothing more,
// and with a time limit, so that no view of the file can keep the program waiting.
// Also tells a database of the other systems' desktop engine, runs the engine's integrity
// check and compares a database's design with another's.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {
class Database;
}

namespace backup {

// Null with `p_strError` set when the file cannot be opened. Statements of the connection
// fail (interrupted) once it has been open for 10 s, and 1 s more per 4 MB of the file.
std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError);

// True when the file starts as a database of the other systems' desktop engine (Jet or ACE).
bool booEsFicheroJet(const QString &p_strRuta);
// True when the file starts with the header of a database of ours.
bool booEsBaseDatosPropia(const QString &p_strRuta);

// The engine's own integrity check (PRAGMA integrity_check: every page, every record, every
// index against its table's rows, unique keys) on a read-only connection with the reading
// authorizer and the same time limit; false with `p_strError` set when the file does not open,
// a fault is found or the time is up.
bool booBaseDatosIntegra(const QString &p_strRuta, QString &p_strError);

// The design of an open database, one line per schema object (type, name, table and its SQL
// with its blanks simplified; names upper-cased) and per stored query with parameters, sorted.
// Names with the engine's reserved prefix "sqlite_" (taken literally) are let through only as
// the engine makes them, name, kind and SQL (automatic indexes, the sequence table; the
// statistics tables are left out): any other is refused, false with `p_strError` set; so is a
// design that cannot be read.
bool booLeerDiseno(platform::Database &p_BD, QStringList &p_colObjetos, QString &p_strError);

// True when the database at `p_strBD` has exactly the design of `p_strPlantilla`: every table,
// column, type, index, view, trigger and stored query, nothing more and nothing less; but a
// table of `p_colOpcionales` (upper-case) may be missing, with all that belongs to it.
bool booMismoDiseno(const QString &p_strBD, const QString &p_strPlantilla, QString &p_strError,
                    const QStringList &p_colOpcionales = {});

}  // namespace backup
