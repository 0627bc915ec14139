-- One declaration of a declarant for an exercise and period, numbered by SECUENCIA. The
-- model reads an exercise or sequence of 0, or an empty period, as "no key", so such a row
-- could never be loaded again: the checks refuse it. SUSTITUTIVA and CAMBIO_PERIODO hold
-- Null (a new row) as well as '' (a changed one). FECHA, HORA and DESTINO are the
-- presentation's stamp, written by the presentation alone, as text.
CREATE TABLE DECLARACIONES (
  NIF TEXT(9) NOT NULL COLLATE JET
    REFERENCES DECLARANTES (NIF) ON DELETE CASCADE ON UPDATE CASCADE,
  EJERCICIO LONG NOT NULL CHECK (EJERCICIO > 0),
  PERIODO TEXT(2) NOT NULL COLLATE JET CHECK (TRIM(PERIODO) <> ''),
  SECUENCIA LONG NOT NULL CHECK (SECUENCIA > 0),
  SUSTITUTIVA TEXT(1) COLLATE JET,
  CAMBIO_PERIODO TEXT(1) COLLATE JET,
  FECHA TEXT(10) COLLATE JET,
  HORA TEXT(8) COLLATE JET,
  DESTINO TEXT(1) COLLATE JET,
  PRIMARY KEY (NIF, EJERCICIO, PERIODO, SECUENCIA)
);
