-- The columns of the backup content report's list, in the order of ORDEN: one row per column
-- of the write database's stored query RESUMEN_DECLARANTES, in that query's order. TIPO "IM"
-- (and any code beginning so) marks an amount; ALINEACION "C" centre, "D" right, else left;
-- LONGITUD is the column's width in twips; VISIBLE "S" or "N".
CREATE TABLE COPIASEGURIDAD_CAMPOS (
  ORDEN LONG NOT NULL PRIMARY KEY,
  CAMPO TEXT(64) NOT NULL COLLATE JET,
  TIPO TEXT(10) NOT NULL COLLATE JET,
  LONGITUD LONG NOT NULL,
  ALINEACION TEXT(1) NOT NULL COLLATE JET,
  DES_CAS TEXT(255) NOT NULL COLLATE JET,
  DES_EUS TEXT(255) NOT NULL COLLATE JET,
  TIT_CAS TEXT(64) NOT NULL COLLATE JET,
  TIT_EUS TEXT(64) NOT NULL COLLATE JET,
  VISIBLE TEXT(1) NOT NULL COLLATE JET
);
