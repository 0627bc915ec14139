-- The objects that error texts point at, with their descriptions and the order in which
-- their errors are shown; their fields are the rows of OBJETOS.
CREATE TABLE MAESTRO_OBJETOS (
  OBJETO TEXT(50) NOT NULL COLLATE JET PRIMARY KEY,
  DES_CAS TEXT(100) COLLATE JET,
  DES_EUS TEXT(100) COLLATE JET,
  ORDEN LONG NOT NULL
);
