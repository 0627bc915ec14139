-- Definitions of the numbered errors that validations register: texts in both languages,
-- kind (GRAVE, AVISO or MENSAJE) and display order. Code 9999 stands for a registration
-- that named an undefined code, object or field; the error lists rely on it being GRAVE.
CREATE TABLE LISTA_ERRORES (
  CODIGO LONG NOT NULL PRIMARY KEY,
  TXT_CAS TEXT(255) COLLATE JET,
  TXT_EUS TEXT(255) COLLATE JET,
  TIPO TEXT(10) NOT NULL COLLATE JET,
  ORDEN LONG NOT NULL
);
