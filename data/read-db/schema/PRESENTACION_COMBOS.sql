-- Filters of the presentation selection list, in ORDEN order. CAMPO_CODIGO and
-- CAMPO_DESCRIPCION name columns of PRESENTACION_CAMPOS: the codes filtered on and the texts
-- shown. OPCION_TODOS "S" heads the list with the entry for all values; ANCHURA is the width of
-- the drop-down in twips (0: the design's).
CREATE TABLE PRESENTACION_COMBOS (
  NOMBRE TEXT(50) NOT NULL COLLATE JET PRIMARY KEY,
  ORDEN LONG NOT NULL,
  DES_CAS TEXT(100) COLLATE JET,
  DES_EUS TEXT(100) COLLATE JET,
  CAMPO_CODIGO TEXT(50) COLLATE JET,
  CAMPO_DESCRIPCION TEXT(50) COLLATE JET,
  OPCION_TODOS TEXT(1) COLLATE JET,
  ANCHURA LONG
);
