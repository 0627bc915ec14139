-- Rectification list: both sides, the declared side's country and number joined as the
-- operation list joins them, and the exercise and period declared.
CREATE VIEW LST05 AS
SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA,
       COD_PAIS_D, NIF_COM_D, NOMBRE_D, CLAVE_D,
       TRIM(COALESCE(COD_PAIS_D, '') || ' ' || COALESCE(NIF_COM_D, '')) COLLATE JET AS NIF_COM_D_EXT,
       COD_PAIS_R, NIF_COM_R, NOMBRE_R, CLAVE_R,
       EJERCICIO, PERIODO AS COD_PERIODO, BASE_DECL, BASE_RECT, MARCA
FROM RECTIFICACIONES;
