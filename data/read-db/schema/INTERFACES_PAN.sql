-- Screen interfaces: one row per control of a screen (PANTALLA, a window's name) that shows
-- a property of an object. INDICE is the control's element in a control array, -1 for a
-- single control; TIPOCONTROL its kind (TEXTBOX, CUSTOM_TEXTBOX, CUSTOM_SINO, COMBO, CHECK,
-- OPTION, LABEL); FORMATO a field format, or none; ALINEACION DER, CEN or none (left).
-- A property is shown by one control of a screen.
CREATE TABLE INTERFACES_PAN (
  PANTALLA TEXT(50) NOT NULL COLLATE JET,
  OBJETO TEXT(50) NOT NULL COLLATE JET,
  PROPIEDAD TEXT(50) NOT NULL COLLATE JET,
  CONTROL TEXT(50) NOT NULL COLLATE JET,
  INDICE LONG NOT NULL,
  TIPOCONTROL TEXT(20) NOT NULL COLLATE JET,
  FORMATO TEXT(50) COLLATE JET REFERENCES INTERFACES_PAN_FORMATOS (FORMATO),
  ALINEACION TEXT(3) COLLATE JET,
  PRIMARY KEY (PANTALLA, OBJETO, PROPIEDAD)
);
