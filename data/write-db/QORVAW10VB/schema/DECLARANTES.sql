-- A declarant is a person: deleting the person row takes the declarant row along, and a
-- change of tax id in the person row reaches it. The relation is checked at the end of a
-- save, so that one save may write the declarant row before its person row. The
-- representative (NIF_REPR) is no relation: an imported declarant may name one whose person
-- row is not stored.
CREATE TABLE DECLARANTES (
  NIF TEXT(9) NOT NULL COLLATE JET PRIMARY KEY
    REFERENCES PERSONAS (NIF) ON DELETE CASCADE ON UPDATE CASCADE DEFERRABLE INITIALLY DEFERRED,
  NIF_REPR TEXT(9) COLLATE JET,
  NIF_REPR_L TEXT(9) COLLATE JET,
  TIPO_CON TEXT(1) COLLATE JET,
  NOM_CONTACTO TEXT(40) COLLATE JET,
  TEL_CONTACTO TEXT(9) COLLATE JET
);
-- Who names a tax id as representative (the declarant delete asks before removing a person).
CREATE INDEX DECLARANTES_NIF_REPR ON DECLARANTES (NIF_REPR);
