-- The print module's run parameters: where each value is kept in the parameter file, its
-- default ("$(PRINTER)": the default printer), whether it is required ("S"), its type ("NUM",
-- "TXT") and its row in the parameter window (TIPO_CONTROL_PANTALLA "TXT", "SFC", "PRI").
CREATE TABLE MI_PARAMETROS (
  NOMBRE TEXT(30) NOT NULL COLLATE JET PRIMARY KEY,
  SECCION_INI TEXT(50) NOT NULL COLLATE JET,
  ENTRADA_INI TEXT(50) NOT NULL COLLATE JET,
  VALOR_DEFECTO TEXT(255) COLLATE JET,
  OBLIGATORIO TEXT(1) COLLATE JET,
  TIPO_DATO TEXT(3) COLLATE JET,
  SECUENCIA LONG NOT NULL,
  TIPO_CONTROL_PANTALLA TEXT(3) COLLATE JET
);
