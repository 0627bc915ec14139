#pragma once
// The storage engine: the database files (.MDB) are SQLite databases, and this layer gives
// them what the programs expect of the desktop database engine they were written for:
// shared, exclusive and read-only opens, execution that fails as a whole, snapshot record
// sets, stored queries with named parameters, table/query/field lookup without regard to
// case, and failures reported by the engine's error numbers (3022, 3356, ... see
// StorageErrors.h) with Castilian descriptions.
//
// Storage conventions (every schema, statement and caller follows them):
// - Dates are ISO text: "yyyy-mm-dd", or "yyyy-mm-dd hh:mm:ss" when there is a time.
//   A Date bound as a parameter is written so; a DATETIME column reads back as a Date.
// - Booleans are 1 and 0, so that TRUE and FALSE in SQL keep their meaning.
// - Amounts are CURRENCY columns; a Currency value is stored and read back exactly over its
//   whole range (StorageColumns.h says how) and a CURRENCY column reads back as a Currency
//   value, its text as the amount's exact decimal text.
// - Every value written (by any statement, trigger or cascade) is checked against its
//   column's declared type: a text longer than TEXT(n) fails with 3163, a number beyond the
//   range of LONG, INTEGER, BYTE, CURRENCY or SINGLE with 3349, a value of another kind (text
//   in a number column, a number with decimals in a whole-number column, a date that is not
//   a real "yyyy-mm-dd[ hh:mm:ss]") with 3464; the statement is then undone.
// - Declared types use the engine's type names: TEXT(n), LONGTEXT (a memo: "MEMO" alone
//   would give the column numeric affinity and turn "0123" into 123), LONG, INTEGER,
//   BYTE, CURRENCY, DOUBLE, SINGLE, DATETIME, YESNO. The database build tool refuses others.
// - Text columns are declared COLLATE JET: comparison and sorting without regard to case
//   or accents, Ñ between N and O ("Álava" = "ALAVA", "nube" < "ñandu" < "oca").
//   LIKE ignores case and accents the same way; its wildcards are SQLite's % and _.
// - Key columns are declared NOT NULL (SQLite alone would admit NULL in a primary key).
// - Relations are foreign keys, with ON DELETE/UPDATE CASCADE where the data model
//   cascades; foreign keys are enforced on every connection.
// - Tables whose names begin with "MSys" are the engine's own (stored queries live in
//   MSysQueryDefs) and never appear in tableNames().
// - Parameters in SQL are written ":name" (named) or "?" (positional); values are always
//   bound, never pasted into the text.
//
// Functions registered on every connection, besides SQLite's own (names without case):
//   UCASE(s), LCASE(s) (and UPPER/LOWER, all Unicode-aware), MID(s, start[, length])
//   (1-based), LEFT(s, n), RIGHT(s, n) (keywords in SQLite: write them [LEFT](s, n) and
//   [RIGHT](s, n)), LEN(s), NZ(v[, default]) (default "" when absent),
//   VAL(s) (the leading-number reading of core's Val), CSTR(v), CLNG(v), CINT(v), CDBL(v),
//   CCUR(v) (whole-number conversions round halves to even; out of range or not a number
//   is an error), FORMAT(v, pattern) for number patterns of 0, # and "." ("0000", "0.00")
//   and date patterns of dd, mm, yyyy, yy, hh, nn, ss ("dd/mm/yyyy", "yyyymmdd"),
//   NOW() and DATE() (local time, ISO text), YEAR(d), MONTH(d), DAY(d) (Null for Null),
//   and SQLite's own IIF, TRIM, LTRIM, RTRIM, LENGTH, SUBSTR. Every function gives Null
//   for a Null first argument unless stated (NZ, IIF).
//
// Errors: operations on an open database throw EngineException (a RunError carrying the
// engine's number and description); open() reports through an EngineError. Nothing is
// shown to the user here.
//
// Threads and lifetime: a Database and everything made from it belong to one thread.
// Record sets, readers and query definitions refer to their Database, which must outlive
// them. A Database is neither copied nor moved (they point at it); hold it by unique_ptr.
//
// The engine's pieces have a header each; this one brings them all.

#include "Bindings.h"
#include "Database.h"
#include "EngineError.h"
#include "EngineException.h"
#include "FieldInfo.h"
#include "QueryDef.h"
#include "RowReader.h"
#include "Recordset.h"
#include "Transaction.h"
