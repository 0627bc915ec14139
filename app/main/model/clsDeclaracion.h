#pragma once
// clsDeclaracion: one declaration of a declarant for an exercise and period, numbered by a
// sequence, stored in DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA). It creates, loads
// with the totals of its operations and rectifications, saves (insert, or a change of its key
// and marks: the relations of the write database carry its operations and rectifications to
// the new key), deletes (its rows go with it, and its import mark), validates, finds the next
// free sequence, and loads or deletes a declaration by key.
//
// No state. Data sets hold "DECLARANTE" and "DECLARACION". Every member traps its failures
// with its label and answers false (0 for the numbers). Saves and deletes run in one write
// scope: a failed one leaves the database as it was, and its boxes come after the rollback.

#include "Collection.h"
#include "Currency.h"

#include <QString>
#include <cstdint>

class clsDeclaracion {
public:
    // The highest sequence stored for the declarant, exercise and period of the data set; 0
    // when none (or when the query fails).
    int32_t lngSecuencia(const Collection &p_Datos);
    bool booNUEVA(Collection &p_Declaracion);
    // Loads the declaration into a fresh instance with NUM_OPER, TOT_BASE_OPER, RECT_DEC,
    // TOT_BASE_RECT and NUM_RECT. With a missing key part, the fresh instance and true. A key
    // without a row fails, and the instance still receives the totals of that key.
    bool booBAS_MEM(Collection &p_Declaracion, const Collection &p_Declarante, int32_t p_lngEjercicio,
                    const QString &p_strCodPeriodo, int32_t p_lngSecuencia, const QString &p_strIdioma);
    // Inserts (flag true) or changes the row of the old key, which must still be stored (else
    // the box "the record is no longer in the database"). A duplicate key shows ("CLS", 2).
    bool booMEM_BAS(Collection &p_Datos, const QString &p_strNif, int32_t p_lngEjercicioAnterior,
                    const QString &p_strCodPeriodoAnterior, int32_t p_lngSecuenciaAnterior, bool p_booNuevo,
                    const QString &p_strIdioma);
    // Deletes the row (its operations and rectifications go with it) and the import mark of
    // the declarant, exercise and period.
    bool booELIMINAR(Collection &p_Datos);
    // Loads by key, with PERIODO the period's description, and adds it under "DECLARACION".
    bool booObtenerDeclaracion(Collection &p_Datos, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                               int32_t p_lngSecuencia, const QString &p_strIdioma);
    // Whether any declaration of that declarant, exercise and period is stored.
    bool booExisteDeclaracion(const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strCodPeriodo);
    bool booEliminarDeclaracionOperRect(const QString &p_strNif, int32_t p_lngEjercicio,
                                        const QString &p_strCodPeriodo, int32_t p_lngSecuencia,
                                        const QString &p_strIdioma);
    bool booVALIDAR(Collection &p_Datos, QString &p_strIdioma, QString &p_strCampo);
    // For the period window, which traps around them with its own labels (these two throw
    // instead of trapping): the stored value of `p_strCampo` (a field of DECLARACIONES the
    // program names, never the user) of the declaration of that key, trimmed, empty without
    // the row; and the sequence a new declaration of that declarant, exercise and period takes,
    // the highest stored plus 1 (1 when none). False when the query could not be run (the
    // storage interface has shown "Consulta SQL"), leaving the answer as it was.
    static bool booValorGuardado(const QString &p_strCampo, const QString &p_strNif, int32_t p_lngEjercicio,
                                 const QString &p_strCodPeriodo, int32_t p_lngSecuencia, QString &p_strValor);
    static bool booSecuenciaNueva(const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                  int32_t &p_lngSecuencia);
    // SECUENCIA of the data set's declaration becomes the highest stored one plus 1.
    void CalcularSecuencia(Collection &p_Datos);
    // The taxable amount of the declaration's operations with key "E" or "S".
    Currency curEyPOperacionIntra(const Collection &p_Datos);
    // The rectified amount of its rectifications whose rectified key is "E" or "S".
    Currency curEyPRectificacionesIntra(const Collection &p_Datos);

private:
    bool booObtenerTotales(Collection &p_Trabajo, int32_t &p_lngNumOper, Currency &p_curTotOper,
                           int32_t &p_lngNumRect, Currency &p_curTotRect, const QString &p_strIdioma,
                           int32_t &p_lngRectDec);
};
