#pragma once
// clsDeclarante: the declarants. A declarant is two rows keyed by its tax id: its person row
// in PERSONAS (shared by every role the tax id plays: declarant, representative, presenter)
// and its declarant row in DECLARANTES (its representative's tax id and its contact).
//
// No state. Every member traps its failures with its label and answers false. Saves and
// deletes run in one write scope: a failed one leaves the database as it was (the shared
// person row keeps its old values), and its boxes come after the rollback. Deleting a
// declarant removes its person row only when the tax id has no other use (the presenter, the
// presenter's representative, another declarant's representative); the write database takes
// its declarant row, declarations and counterparties along. Its import marks go as well.

#include "Collection.h"

#include <QString>
#include <optional>

class clsDeclarante {
public:
    bool booNUEVO(Collection &p_Declarante);
    // Loads the person row and then the declarant row of the tax id (trimmed, in capitals);
    // false without a message when either is missing, keeping what was loaded.
    bool booBAS_MEM(Collection &p_Declarante, const QString &p_strNif);
    // Writes the person row (insert, or update when the person exists) and the declarant row
    // (insert for a new declarant, else update). Each update must find its row, else the box
    // "the record is no longer in the database". A duplicate key on either row shows ("CLS", 3)
    // titled "AVISO: " / "OHARRA: " with ("CLS", 40).
    bool booMEM_BAS(Collection &p_Datos, bool p_booNuevo, const QString &p_strIdioma, bool &p_booExistePersona);
    // The declarant and then its representative ("DEC_DATOS_REPRESENTANTE"), all or nothing.
    bool booGuardarDeclaranteRepresentante(Collection &p_Datos, bool p_booNuevo, bool p_booExistePersona,
                                           bool p_booExistePersonaRepresentante, const QString &p_strIdioma);
    bool booObtenerDeclaranteRepresentante(Collection &p_Datos, const QString &p_strNif);
    bool booEliminarDeclaranteRepresentante(const QString &p_strNif);
    bool booExisteNifDecte(const QString &p_strNif);
    bool booELIMINAR(Collection &p_Declarante);
    // The validator's declarant rules; the first error is shown and its field and object
    // handed back. The show-message flag is not consulted.
    bool booVALIDAR(Collection &p_Datos, const QString &p_strIdioma, QString &p_strObjeto, QString &p_strCampo,
                    bool p_booMostrarMensaje);
    // The contact from the contact type: "P" the presenter's contact, "D" the declarant itself.
    bool booCalcular(Collection &p_Declarante, Collection &p_Presentador);
    // Adds "DECLARANTE" loaded by tax id; true also for a tax id without rows.
    bool booObtenerDeclarante(Collection &p_Datos, const QString &p_strNif);

private:
    // Whether the tax id is the presenter's / a representative of the presenter or of another
    // declarant; nothing when the question could not be answered.
    std::optional<bool> booExisteNifPresentador(const QString &p_strNif);
    std::optional<bool> booExisteRepresentante(const QString &p_strNif);
};
