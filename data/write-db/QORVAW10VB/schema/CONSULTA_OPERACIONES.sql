-- A declaration's operations, as the operation entity reads them; callers filter by the
-- declaration's key and order their own query.
CREATE VIEW CONSULTA_OPERACIONES AS
SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP, MARCA
FROM OPERACIONES;
