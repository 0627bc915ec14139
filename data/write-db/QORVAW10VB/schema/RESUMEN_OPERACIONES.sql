-- Count and total of a declaration's operations by operation key. The total is for
-- showing; totals that reach a file or a check are added up by the program.
CREATE VIEW RESUMEN_OPERACIONES AS
SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, CLAVE,
       SUM(BASE_IMP) AS TOT_BASE_OPER, COUNT(*) AS NUM_OPER
FROM OPERACIONES
GROUP BY NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, CLAVE;
