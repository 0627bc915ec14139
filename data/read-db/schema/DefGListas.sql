-- List definitions: one row per column of a list of the main program's list control. The
-- rows of one list (dgNombre) are read in order of dgPosicion; dgOrigenDato names the field
-- of the list's query (table dgTabla), dgTipoDato its type code, dgAncho its width in twips
-- (negative: never shown; 0: kept but not shown), dgAlineacion I left / D right / else
-- centred, dgMaxLong the starting print width, dgClave "X" for a key field, and dgTextoCAS /
-- dgTextoEUS the column's label in Castilian and Basque.
CREATE TABLE DefGListas (
  dgNombre TEXT(50) NOT NULL COLLATE JET,
  dgPosicion LONG NOT NULL,
  dgOrigenDato TEXT(64) NOT NULL COLLATE JET,
  dgTabla TEXT(64) COLLATE JET,
  dgTipoDato TEXT(10) COLLATE JET,
  dgAncho LONG,
  dgAlineacion TEXT(1) COLLATE JET,
  dgMaxLong INTEGER,
  dgClave TEXT(1) COLLATE JET,
  dgTextoCAS TEXT(50) COLLATE JET,
  dgTextoEUS TEXT(50) COLLATE JET,
  PRIMARY KEY (dgNombre, dgPosicion)
);
CREATE UNIQUE INDEX DefGListas_Origen ON DefGListas (dgNombre, dgOrigenDato);
