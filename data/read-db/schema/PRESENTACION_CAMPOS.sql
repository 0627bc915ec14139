-- Columns of the presentation selection list, in ORDEN order. CAMPO names the column (its key
-- and the name the personal settings keep); CAMPO_TABLA_CAS / CAMPO_TABLA_EUS name the field of
-- the listed query that the column reads in each language (CAMPO when empty). TIPO "STR" is a
-- text column, anything else a number; ALINEACION I, D or C; VISIBLE and ORDENABLE "S" or "N";
-- ORDEN_INICIAL the place in the initial sort order (0 for none); FORMATEO "IMPORTE" marks an
-- amount; LONGITUD the printed width in characters.
CREATE TABLE PRESENTACION_CAMPOS (
  CAMPO TEXT(50) NOT NULL COLLATE JET PRIMARY KEY,
  ORDEN LONG NOT NULL,
  TIPO TEXT(10) COLLATE JET,
  LONGITUD LONG,
  ALINEACION TEXT(1) COLLATE JET,
  DES_CAS TEXT(100) COLLATE JET,
  DES_EUS TEXT(100) COLLATE JET,
  VISIBLE TEXT(1) COLLATE JET,
  ORDENABLE TEXT(1) COLLATE JET,
  ORDEN_INICIAL LONG,
  CAMPO_TABLA_CAS TEXT(100) COLLATE JET,
  CAMPO_TABLA_EUS TEXT(100) COLLATE JET,
  TIT_CAS TEXT(50) COLLATE JET,
  TIT_EUS TEXT(50) COLLATE JET,
  FORMATEO TEXT(20) COLLATE JET
);
