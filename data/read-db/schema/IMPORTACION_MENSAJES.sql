-- Texts of the import wizard, its error list and its notes, by message code, in Castilian and
-- in Basque. "%1" and "%2" stand for the numbers that the program puts in.
CREATE TABLE IMPORTACION_MENSAJES (
  CODIGO TEXT(50) NOT NULL COLLATE JET PRIMARY KEY,
  DES_CAS LONGTEXT COLLATE JET,
  DES_EUS LONGTEXT COLLATE JET
);
