-- Operation list. PAIS_C starts as the country code; the list puts the country's name in
-- its place. NIF_COMEXT is country, blank and number, without a leading blank when the
-- country is empty, as the list's positioning builds it.
CREATE VIEW LST02 AS
SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, COD_PAIS AS PAIS_C, NIF_COM,
       TRIM(COALESCE(COD_PAIS, '') || ' ' || COALESCE(NIF_COM, '')) COLLATE JET AS NIF_COMEXT,
       NOMBRE, CLAVE, BASE_IMP, MARCA
FROM OPERACIONES;
