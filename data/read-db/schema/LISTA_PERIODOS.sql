-- One row per period code: months 01-12, quarters 1T-4T, the year 0A.
-- ORDEN runs 1, 2, 3 ... in list order; MESINI and MESFIN are the period's first and last month;
-- CODIGO is the period's code in the online file.
CREATE TABLE LISTA_PERIODOS (
  VALOR TEXT(2) NOT NULL COLLATE JET PRIMARY KEY,
  ORDEN LONG NOT NULL UNIQUE,
  TXT_CAS TEXT(50) COLLATE JET,
  TXT_EUS TEXT(50) COLLATE JET,
  MESINI LONG,
  MESFIN LONG,
  CODIGO TEXT(5) COLLATE JET
);
