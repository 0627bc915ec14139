#pragma once
// clsRectificacion349: one rectification of a declaration: an operation as it was declared in
// an earlier period (the declared side, properties ending in _D, with its exercise and period)
// and as it should have been (the rectified side, _R). Stored in RECTIFICACIONES under the
// declaration's key and the declared country, tax number, key, exercise and period.
//
// No state. Data sets hold "DECLARANTE", "DECLARACION" and "RECTIFICACION". Every member traps
// its failures with its label and answers false. A save or delete runs in one write scope: a
// failed one leaves the database as it was, and its boxes are shown after the rollback. Saves
// keep both sides' counterparties in step (clsOperador, kinds "RD" then "RR").

#include "Collection.h"

#include <QString>

class clsRectificacion349 {
public:
    bool booNUEVA(Collection &p_Rectificacion);
    // Loads the stored rectification of the data set's declaration into a fresh instance; with
    // an empty period, key, tax number or country, or exercise 0, the fresh instance and true.
    bool booBAS_MEM(Collection &p_Datos, Collection &p_Rectificacion, const QString &p_strCodPaisD,
                    const QString &p_strNifComD, const QString &p_strClaveD, int32_t p_lngEjercicioD,
                    const QString &p_strCodPeriodoD);
    // Insert (flag true) or change of the old data set's row; a duplicate shows ("CLS", 13)
    // titled ("VAL", 12). The upkeep of both sides runs in every case.
    bool booMEM_BAS(Collection &p_DatosAnterior, Collection &p_DatosNuevo, bool p_booNuevo,
                    const QString &p_strIdioma);
    // Deletes the row and the counterparties of both sides that nothing uses any more.
    bool booELIMINAR(Collection &p_Datos);
    bool booEliminarRectificacion(const QString &p_strNifDecl, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                  int32_t p_lngSecuencia, const QString &p_strCodPaisD, const QString &p_strNifComD,
                                  const QString &p_strClaveD, int32_t p_lngEjercicioD, const QString &p_strCodPeriodoD,
                                  const QString &p_strIdioma);
    // Adds "RECTIFICACIONES", the declaration's rectifications in key order, read in one
    // query. A row that cannot be loaded stops the relation (false), keeping those before it.
    bool booObtenerRelacionRectificaciones(Collection &p_Datos, QString &p_strIdioma);
    // Loads by key with its descriptions and adds it under "RECTIFICACION", also after a failed
    // load.
    bool booObtenerRectificacion(Collection &p_Datos, const QString &p_strCodPaisD, const QString &p_strNifComD,
                                 const QString &p_strClaveD, int32_t p_lngEjercicioD, const QString &p_strCodPeriodoD,
                                 const QString &p_strIdioma);
    // The exercise and period against the declaration's, then both sides; the first error is
    // shown and its property handed back.
    bool booVALIDAR(Collection &p_Datos, QString &p_strIdioma, QString &p_strCampo);
    // Whether the data set's rectification identity is stored; false when the query fails.
    bool booExisteRectificacion(const Collection &p_Datos);
    // T_RECTIFICACION: 1 when only the amount differs (the sides compared trimmed, with case),
    // else 2.
    void CalcularTipoRectificacion(Collection &p_Datos);
};
