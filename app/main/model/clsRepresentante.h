#pragma once
// clsRepresentante: the representative of a declarant or of the presenter: a PERSONAS row
// named by the represented party's NIF_REPR. There is no table of representatives; one person
// row may represent several parties and be a declarant or the presenter itself.
//
// No state. Every member traps its failures with its label and answers false. The save runs
// in one write scope (a savepoint inside the declarant's or presenter's save).

#include "Collection.h"

#include <QString>

class clsRepresentante {
public:
    bool booNUEVO(Collection &p_Representante);
    // Loads the person row of the tax id (postal code in its five-digit form); an empty tax id
    // gives the fresh instance and true; no row gives false without a message.
    bool booBAS_MEM(Collection &p_Representante, const QString &p_strNif);
    // Writes the data set's "REPRESENTANTE" through the connection: an insert when no person
    // row has its tax id, else an update (the flag is not consulted). A blank tax id writes
    // nothing and answers true. A duplicate key shows ("CLS", 3).
    bool booMEM_BAS(Collection &p_Datos, const QString &p_strConexion, bool p_booNuevo, const QString &p_strIdioma);
    // Deletes the representative's person row, refused (("CLS", 151)) while the tax id is a
    // declarant or the presenter.
    bool booELIMINAR(Collection &p_Representante, const QString &p_strIdioma);
    bool booVALIDAR(const Collection &p_Representante, const QString &p_strIdioma, QString &p_strCampo);
    // CPO in its five-digit form.
    bool booCalcular(Collection &p_Representante);
    // Adds "REPRESENTANTE": the presenter's / declarant's representative, a fresh instance
    // when NIF_REPR is blank; false when its person row is missing.
    bool booObtenerRepresentantePre(Collection &p_Datos);
    bool booObtenerRepresentanteDec(Collection &p_Datos);

private:
    bool booObtenerRepresentante(Collection &p_Datos, const QString &p_strParte, const QString &p_strConexion);
};
