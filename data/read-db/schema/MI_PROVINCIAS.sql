-- The provinces as the print module's description lists read them: keyed by VALOR.
CREATE VIEW MI_PROVINCIAS AS SELECT CODIGO AS VALOR, CODIGO, TXT_CAS, TXT_EUS FROM LISTA_PROVINCIAS;
