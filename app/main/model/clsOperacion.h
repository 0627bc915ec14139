#pragma once
// clsOperacion: one intra-community operation of a declaration, stored in OPERACIONES under
// the declaration's key with its country, counterparty tax id and key. It creates, loads (with
// the country and key descriptions), saves (insert, or change: the old row deleted and the
// new one inserted), deletes, validates, tests existence, loads all the operations of a
// declaration, and loads or deletes one by key. Saves and deletes keep the counterparty table
// in step (clsOperador).
//
// No state. Data sets hold "DECLARANTE", "DECLARACION" and "OPERACION" (Datos, see
// ModeloComun.h). Every member traps its failures with its label and answers false. A save or
// delete runs in one write scope: a failed one leaves the database as it was (the old row of a
// change and the counterparties included), and its boxes are shown after the rollback.

#include "Collection.h"

#include <QString>

class clsOperacion {
public:
    // A fresh "OPERACION" instance in the collection.
    bool booNUEVA(Collection &p_Operacion);
    // Loads the stored operation of the data set's declaration into a fresh instance; with an
    // empty country, tax id or key, the fresh instance and true. False when no row is stored.
    bool booBAS_MEM(Collection &p_Datos, Collection &p_Operacion, const QString &p_strCodPais,
                    const QString &p_strNifCom, const QString &p_strClave);
    // Stores the new data set's operation: an insert, or (flag false) a change of the old data
    // set's row. The same data set as old and new replaces the stored row of that key or adds
    // it. A duplicate key shows ("CLS", 12) titled ("VAL", 12). The counterparty upkeep runs
    // in every case, so NIF_COMEXT is set also after a failure.
    bool booMEM_BAS(Collection &p_DatosAnterior, Collection &p_DatosNuevo, bool p_booNuevo,
                    const QString &p_strIdioma);
    // Whether the data set's operation is stored; false also when the query cannot be run.
    bool booExisteOperacion(const Collection &p_Datos);
    // Deletes the row and removes its counterparty when nothing uses it any more.
    bool booELIMINAR(Collection &p_Datos);
    // The validator's operation rules; the first error is shown and its field handed back.
    bool booVALIDAR(Collection &p_Datos, QString &p_strIdioma, QString &p_strCampo);
    // Loads by key with the descriptions PAIS and NOM_CLAVE and adds the instance under
    // "OPERACION", also after a failed load.
    bool booObtenerOperacion(Collection &p_Datos, const QString &p_strCodPais, const QString &p_strNifCom,
                             const QString &p_strClave, const QString &p_strIdioma);
    // Adds "OPERACIONES": the declaration's operations in key order (country, tax id, key),
    // read in one query. A row that cannot be loaded stops the relation (false) keeping those
    // before it; a query that cannot be run adds nothing.
    bool booObtenerRelacionOperaciones(Collection &p_Datos, const QString &p_strIdioma);
    // Loads declarant, declaration and operation by key and deletes the operation.
    bool booEliminarOperacion(const QString &p_strNifDecl, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                              int32_t p_lngSecuencia, const QString &p_strCodPais, const QString &p_strNifCom,
                              const QString &p_strClave, const QString &p_strIdioma);
};
