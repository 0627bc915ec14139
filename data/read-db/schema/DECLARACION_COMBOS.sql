-- Entries of the declaration list's filters. TIPO: EJERCICIO, PER_CAS, PER_EUS or TIPO_DEC.
-- VALOR is the entry shown (a declaration-type code for TIPO_DEC); ORDEN orders a kind's
-- entries and, for the periods, is the period index the list turns into a period code:
-- 1-4 the quarters, 5-16 the months, 17 the year.
CREATE TABLE DECLARACION_COMBOS (
  TIPO TEXT(20) NOT NULL COLLATE JET,
  ORDEN LONG NOT NULL,
  VALOR TEXT(50) NOT NULL COLLATE JET,
  PRIMARY KEY (TIPO, ORDEN)
);
