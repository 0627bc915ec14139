-- Import marks: the declarant's tax id, the exercise and the period code of an imported
-- declaration, joined. No key: the marks class deletes before it inserts.
CREATE TABLE MARCAS_IMPORTACION (
  IDENTIFICADOR TEXT(50) COLLATE JET
);
CREATE INDEX MARCAS_IMPORTACION_IDENTIFICADOR ON MARCAS_IMPORTACION (IDENTIFICADOR);
