-- Declarant list. NOMBRE_DESDE and NOMBRE_HASTA are the name again, for the name range the
-- list compares with letters; they keep the name's collation (case and accents ignored,
-- Ñ after N).
CREATE VIEW LST01 AS
SELECT D.NIF AS C010_NIF, P.NOMBRE AS C020_NOMBRE, P.NOMBRE AS NOMBRE_DESDE, P.NOMBRE AS NOMBRE_HASTA,
       D.NIF_REPR
FROM DECLARANTES D JOIN PERSONAS P ON P.NIF = D.NIF;
