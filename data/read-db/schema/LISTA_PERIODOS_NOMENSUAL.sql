-- The non-monthly period codes (quarters and the year): a declaration with a change of
-- periodicity to monthly periods may not have one of them.
CREATE TABLE LISTA_PERIODOS_NOMENSUAL (
  VALOR TEXT(2) NOT NULL COLLATE JET PRIMARY KEY,
  ORDEN LONG NOT NULL UNIQUE,
  TXT_CAS TEXT(50) COLLATE JET,
  TXT_EUS TEXT(50) COLLATE JET
);
