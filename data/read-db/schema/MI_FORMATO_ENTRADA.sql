-- Format definition table of the file processor: one row per field of a record layout, or per
-- opening of a repeating table (CONTADOR "TAB", TIPO_DATO its rows, LONGITUD its field rows).
-- The loader reads every column as text; ORDEN orders a layout's rows as a number. DESCRIPCION
-- is the field's heading in Castilian, DES_EUS the same heading in Basque (the viewer's).
CREATE TABLE MI_FORMATO_ENTRADA (
  TIPO_REG TEXT(10) NOT NULL COLLATE JET,
  ORDEN LONG NOT NULL,
  NOMBRE TEXT(50) COLLATE JET,
  TIPO_DATO TEXT(10) COLLATE JET,
  VAL_DEF TEXT(255) COLLATE JET,
  DESCRIPCION TEXT(255) COLLATE JET,
  OBJETO TEXT(50) COLLATE JET,
  PROPIEDAD TEXT(50) COLLATE JET,
  TIPO_VISOR TEXT(255) COLLATE JET,
  CONTADOR TEXT(10) COLLATE JET,
  LONGITUD TEXT(10) COLLATE JET,
  DEFINE_REG TEXT(1) COLLATE JET,
  OBLIGATORIO TEXT(1) COLLATE JET,
  DES_EUS TEXT(255) COLLATE JET,
  PRIMARY KEY (TIPO_REG, ORDEN)
);
