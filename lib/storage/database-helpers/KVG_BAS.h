#pragma once
// KVG_BAS: the general query helpers over an open database of the storage engine
// (platform::Database, StorageEngine.h).
//
// Row set: booConsultaDAO fills a keyed collection with one row per result row, in query
// order. A row is a keyed collection with one item per result field, in field order, under the
// field's name upper-cased and trimmed, holding the value as text in the engine's one text form
// ("12", "12.5", dates as ISO text; Null as the empty text), so that it reads back the same
// whatever the user's regional settings;
// in name/value mode each item is itself a collection of two texts under "NOMBRE" (the
// upper-cased name) and "VALOR" (the value). With key fields ("CODIGO, ANIO"), each row is
// stored under its values of those fields, upper-cased and trimmed, joined with "_" ("A1_2010");
// a row whose key comes out empty is stored without key.
//
// Failures: the query helpers trap their failures, show the description in an information box
// titled with the helper's label ("Consulta Base Datos", "colConsultaDAO",
// "booDAO_ExisteRegistro", "booExisteRegistro", "Comprobar Base de Datos") and answer false or
// nothing. booExisteTabla and booExisteConsulta never show a message.
//
// Only statements that read may be run here: the engine refuses one that would change the
// database, or more than one statement, as a failure of the query.
//
// The routines of the module that work on a window (control states, the questions about the
// previous exercise) are in KVG_BAS_Ventanas.h of the helpers.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <optional>


namespace platform {
class Bindings;
class Database;
}

namespace KVG_BAS {

// Runs `sql` and fills `rows` (emptied first) as described above. `maximum` > 0 stops after
// that many rows. `scrollable` is accepted for the callers' sake: the engine reads every row
// set the same way. True when the query was read without failure; on a failure the rows added
// before it stay. A row whose key is already present is not added and makes the answer false.
bool booConsultaDAO(platform::Database &database, Collection &rows, const QString &sql,
                    int32_t maximum = 0, const QString &keyFields = {}, bool nameValue = false,
                    bool scrollable = false);

// booConsultaDAO into a new collection: the collection, or nothing when the query failed
// (the failure has been shown already). `unused` is accepted and ignored.
std::optional<Collection> colConsultaDAO(platform::Database &database, const QString &sql,
                                         int32_t maximum = 0, const QString &keyFields = {},
                                         bool unused = true, bool nameValue = false,
                                         bool scrollable = false);

// colConsultaDAO of a statement whose values are bound ("?" or ":name"), never pasted.
std::optional<Collection> colConsultaDAO(platform::Database &database, const QString &sql,
                                         const platform::Bindings &params);

// True when table `table` has a row whose field `field` equals `value` (and, when
// `extraCondition` is not empty, that also meets it). `value` is a literal as the caller forms
// it: a number, or a text between single quotes with inner quotes doubled; it is bound, never
// pasted. Table and field must be names of the database. `extraCondition` is SQL written by the
// calling code (never outside input).
bool booDAO_ExisteRegistro(platform::Database &database, const QString &table, const QString &field,
                           const QString &value, const QString &extraCondition = {});

// booDAO_ExisteRegistro on the database file `databasePath`, opened read-only for the call.
bool booExisteRegistro(const QString &databasePath, const QString &table, const QString &field,
                       const QString &value, const QString &extraCondition = {});

// True when the database has a table (booExisteTabla) or a stored query (booExisteConsulta)
// of that name, without regard to letter case. A stored query is not a table. No message.
bool booExisteTabla(platform::Database &database, const QString &name);
bool booExisteConsulta(platform::Database &database, const QString &name);

// Kinds of booComprobarBaseDatos.
constexpr int32_t kCheckTable = 1;
constexpr int32_t kCheckStoredQuery = 2;

// Opens the database file exclusively and read-only and answers booExisteTabla (kind 1) or
// booExisteConsulta (kind 2); any other kind gives false. A file that cannot be opened
// (missing, not a database, in use) is shown under "Comprobar Base de Datos" and gives false.
bool booComprobarBaseDatos(const QString &databasePath, int32_t kind, const QString &name);

}  // namespace KVG_BAS
