-- The print module's messages: one row per kind ("GRV", "MEN", "AVI") and code (text with its
-- leading zeros), in both languages.
CREATE TABLE MI_MENSAJES (
  TIPO TEXT(3) NOT NULL COLLATE JET,
  CODIGO TEXT(3) NOT NULL COLLATE JET,
  DES_CAS TEXT(255) COLLATE JET,
  DES_EUS TEXT(255) COLLATE JET,
  PRIMARY KEY (TIPO, CODIGO)
);
