-- Municipalities of the province with code 48, the only one whose municipalities are looked up.
-- CODIGO_MUNICIPIO is the three-digit municipal code; CONTADOR orders the list.
CREATE TABLE LISTA_MUNICIPIOS (
  CONTADOR LONG NOT NULL PRIMARY KEY,
  CODIGO_PROVINCIA TEXT(2) NOT NULL COLLATE JET,
  CODIGO_MUNICIPIO TEXT(3) NOT NULL COLLATE JET,
  TXT_CAS TEXT(100) COLLATE JET,
  TXT_EUS TEXT(100) COLLATE JET
);
