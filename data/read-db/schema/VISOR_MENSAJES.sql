-- Texts of the file viewer's windows and messages, by message code, in Castilian and in
-- Basque. "%1" and "%2" stand for the numbers that the viewer puts in.
CREATE TABLE VISOR_MENSAJES (
  TAG TEXT(50) NOT NULL COLLATE JET PRIMARY KEY,
  DES_CAS LONGTEXT COLLATE JET,
  DES_EUS LONGTEXT COLLATE JET
);
