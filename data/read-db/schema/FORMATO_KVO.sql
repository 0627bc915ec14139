-- Record formats of the printed-form document package: one row per field of a head record
-- (DEF, CF1, CF2, CAW, VR:), in the order of ORDEN. A field with DEFINE_REG "S" tells its
-- record apart: its VAL_DEFECTO is the text the record carries there. Numeric fields ("NUM")
-- are zero-filled; the package writer refuses a value wider than its field.
CREATE TABLE FORMATO_KVO (
  REGISTRO TEXT(10) NOT NULL COLLATE JET,
  ORDEN LONG NOT NULL,
  CAMPO TEXT(50) NOT NULL COLLATE JET,
  TIPO TEXT(10) COLLATE JET,
  LONGITUD LONG NOT NULL,
  VAL_DEFECTO TEXT(255) COLLATE JET,
  DEFINE_REG TEXT(1) COLLATE JET,
  PRIMARY KEY (REGISTRO, ORDEN)
);
