-- The record types the file viewer shows: where each hangs in the tree in a collective and in
-- an individual file ("RAIZ": at the top), whether a first record of the type makes the file
-- collective ("S"), the field whose value labels its nodes and its description.
CREATE TABLE VISOR_REGISTROS_TRATABLES (
  TIPO_REG TEXT(10) NOT NULL COLLATE JET PRIMARY KEY,
  PADRE_COLECTIVA TEXT(10) COLLATE JET,
  PADRE_INDIVIDUAL TEXT(10) COLLATE JET,
  EXCLUSIVO_COLECTIVAS TEXT(1) COLLATE JET,
  CAMPO_CONTENIDO TEXT(50) COLLATE JET,
  DES_CAS TEXT(255) COLLATE JET,
  DES_EUS TEXT(255) COLLATE JET
);
