-- The elements of the online file's documents: one row per element of a document kind ("P" the
-- presenter's document, "D" a declaration's), in ORDEN order. ORIGEN "CONTADOR" takes the value
-- of the document's print values under "K_" + VALOR (a print counter, ordinary or alternative,
-- that some object of MI_OBJETOS gives); "CABECERA" the file's header key VALOR (K_24 form,
-- K_25 exercise, K_26 kind of period). OBLIGATORIO "S" refuses an empty value; LONGITUD is the
-- longest value. Element names are declared in the online file's schema.
CREATE TABLE MI_FORMATO_XML (
  TIPO_DOC TEXT(1) NOT NULL COLLATE JET,
  ORDEN LONG NOT NULL,
  ELEMENTO TEXT(50) NOT NULL COLLATE JET,
  ORIGEN TEXT(10) NOT NULL COLLATE JET,
  VALOR TEXT(10) NOT NULL COLLATE JET,
  OBLIGATORIO TEXT(1) COLLATE JET,
  LONGITUD LONG NOT NULL,
  PRIMARY KEY (TIPO_DOC, ORDEN)
);
