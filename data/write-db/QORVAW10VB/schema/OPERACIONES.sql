-- One intra-community operation of a declaration. Its first four columns repeat the
-- declaration's key, which the relation keeps in step (a key change moves the rows, a
-- deleted declaration takes them along).
CREATE TABLE OPERACIONES (
  NIF_DECL TEXT(9) NOT NULL COLLATE JET,
  EJER_DECL LONG NOT NULL,
  PERIODO_DECL TEXT(2) NOT NULL COLLATE JET,
  SECUENCIA LONG NOT NULL,
  COD_PAIS TEXT(2) NOT NULL COLLATE JET,
  NIF_COM TEXT(15) NOT NULL COLLATE JET,
  CLAVE TEXT(1) NOT NULL COLLATE JET,
  NOMBRE TEXT(40) COLLATE JET,
  BASE_IMP CURRENCY,
  MARCA TEXT(1) COLLATE JET,
  PRIMARY KEY (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE),
  FOREIGN KEY (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA)
    REFERENCES DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) ON DELETE CASCADE ON UPDATE CASCADE
);
-- The counterparty use test looks for a declarant's counterparty in every declaration.
CREATE INDEX OPERACIONES_OPERADOR ON OPERACIONES (NIF_DECL, NIF_COM, COD_PAIS, NOMBRE);
-- The operation list's default order inside a declaration (country, name, key): a page is
-- read from this index instead of sorting every operation of the declaration.
CREATE INDEX OPERACIONES_LISTA ON OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA,
  COD_PAIS COLLATE JET, NOMBRE COLLATE JET, CLAVE COLLATE JET);
