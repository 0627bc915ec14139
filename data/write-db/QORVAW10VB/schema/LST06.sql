-- Declarations offered for a presentation or an import: the declarant's name, the period in
-- both languages, one line naming the declaration in each, the stamp, the counts the
-- selection check reads and the records the declaration puts into the file.
CREATE VIEW LST06 AS
SELECT D.NIF, P.NOMBRE, D.EJERCICIO, D.PERIODO AS PER_COD, PE.DES_CAS, PE.DES_EUS,
       (D.NIF || ' ' || COALESCE(P.NOMBRE, '') || ' ' || D.EJERCICIO || ' ' || COALESCE(PE.DES_CAS, D.PERIODO)
        || ' (' || D.SECUENCIA || ')') COLLATE JET AS TXT_CAS,
       (D.NIF || ' ' || COALESCE(P.NOMBRE, '') || ' ' || D.EJERCICIO || ' ' || COALESCE(PE.DES_EUS, D.PERIODO)
        || ' (' || D.SECUENCIA || ')') COLLATE JET AS TXT_EUS,
       D.SECUENCIA,
       CASE WHEN UPPER(TRIM(COALESCE(D.SUSTITUTIVA, ''))) = 'S' THEN 'S' ELSE 'N' END COLLATE JET AS TIPO,
       D.CAMBIO_PERIODO, D.FECHA, D.HORA, D.DESTINO,
       L.NUM_OPER, L.NUM_RECT, C.NUM_TOTAL_REG
FROM DECLARACIONES D
JOIN LST04 L ON L.NIF = D.NIF AND L.EJERCICIO = D.EJERCICIO AND L.COD_PERIODO = D.PERIODO AND L.SECUENCIA = D.SECUENCIA
JOIN CS_LISTA_OPER_RECT C ON C.NIF = D.NIF AND C.EJERCICIO = D.EJERCICIO AND C.PERIODO = D.PERIODO
                         AND C.SECUENCIA = D.SECUENCIA
LEFT JOIN PERSONAS P ON P.NIF = D.NIF
LEFT JOIN PERIODOS PE ON PE.CODIGO = D.PERIODO;
