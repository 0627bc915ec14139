-- Records a declaration puts into the presentation file: one per operation, one per
-- rectification, two for a rectification whose sides differ in tax number, key, country or
-- name (compared as the program compares them when it writes the file: exactly).
CREATE VIEW CS_LISTA_OPER_RECT AS
SELECT D.NIF, D.EJERCICIO, D.PERIODO, D.SECUENCIA,
       (SELECT COUNT(*) FROM OPERACIONES O
         WHERE O.NIF_DECL = D.NIF AND O.EJER_DECL = D.EJERCICIO AND O.PERIODO_DECL = D.PERIODO
           AND O.SECUENCIA = D.SECUENCIA)
     + (SELECT COALESCE(SUM(CASE
                 WHEN COALESCE(R.NIF_COM_D, '') <> COALESCE(R.NIF_COM_R, '') COLLATE BINARY
                   OR COALESCE(R.CLAVE_D, '') <> COALESCE(R.CLAVE_R, '') COLLATE BINARY
                   OR COALESCE(R.COD_PAIS_D, '') <> COALESCE(R.COD_PAIS_R, '') COLLATE BINARY
                   OR COALESCE(R.NOMBRE_D, '') <> COALESCE(R.NOMBRE_R, '') COLLATE BINARY
                 THEN 2 ELSE 1 END), 0)
          FROM RECTIFICACIONES R
         WHERE R.NIF_DECL = D.NIF AND R.EJER_DECL = D.EJERCICIO AND R.PERIODO_DECL = D.PERIODO
           AND R.SECUENCIA = D.SECUENCIA) AS NUM_TOTAL_REG
FROM DECLARACIONES D;
