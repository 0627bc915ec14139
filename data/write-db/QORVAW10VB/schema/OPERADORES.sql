-- The counterparties known for a declarant; the name is part of the identity. A tax-id
-- change of the declarant carries them, a deleted declarant takes them along.
CREATE TABLE OPERADORES (
  NIF_DECL TEXT(9) NOT NULL COLLATE JET
    REFERENCES DECLARANTES (NIF) ON DELETE CASCADE ON UPDATE CASCADE,
  NIF TEXT(15) NOT NULL COLLATE JET,
  COD_PAIS TEXT(2) NOT NULL COLLATE JET,
  NOMBRE TEXT(40) NOT NULL COLLATE JET,
  PRIMARY KEY (NIF_DECL, NIF, COD_PAIS, NOMBRE)
);
