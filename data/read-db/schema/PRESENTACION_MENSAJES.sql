-- Texts of the presentation manager's windows and boxes, by message code, in Castilian and in
-- Basque.
CREATE TABLE PRESENTACION_MENSAJES (
  CODIGO TEXT(50) NOT NULL COLLATE JET PRIMARY KEY,
  DES_CAS LONGTEXT COLLATE JET,
  DES_EUS LONGTEXT COLLATE JET
);
