#pragma once
// clsPresentador: the one presenter of the declarations: its person row in PERSONAS (shared
// with any other role of its tax id) and the single row of PRESENTADORES whose TIPO is
// 'PRESENTADOR' (its tax id, its representative's tax id, its contact). A change of the
// presenter's tax id rewrites that same row; the old tax id's person row stays.
//
// No state. Every member traps its failures with its label and answers false. Saves run in
// one write scope: a failed one leaves the database as it was (the shared person row keeps
// its old values), and its boxes come after the rollback. Nothing locks the presenter while a
// window edits it: a save that is told what its window read checks, in its write scope, that
// the stored presenter is still that.

#include "Collection.h"

#include <QString>
#include <optional>

class clsPresentador {
public:
    bool booNUEVO(Collection &p_Presentador);
    // The presenter and then (when its tax id is not blank) its representative
    // ("DEC_DATOS_REPRESENTANTE_P"), all or nothing.
    // With `p_strLeido` (strHuella of the presenter as its window read it), the save is refused
    // with the box "the record is no longer in the database" when the stored presenter, its person
    // row or its representative has changed since then: another user's save is never written back.
    bool booGuardarPresentadorRepresentante(Collection &p_Datos, const QString &p_strNifAnterior, bool p_booNuevo,
                                            bool p_booExistePersona, bool p_booExistePersonaRepresentante,
                                            const QString &p_strIdioma,
                                            const std::optional<QString> &p_strLeido = std::nullopt);
    // The values of a data set loaded by booObtenerPresentadorRepresentante as one text; the
    // text of an empty data set (no presenter stored) is empty.
    static QString strHuella(const Collection &p_Datos);
    // Loads the presenter row and its person row (postal code in its five-digit form); false
    // without a message when either is missing.
    bool booBAS_MEM(Collection &p_Presentador);
    // Writes the person row (insert, or update when the person exists) and the presenter row
    // (insert for a new presenter, else update). Each update must find its row, else the box
    // "the record is no longer in the database". A duplicate person shows ("CLS", 3) titled
    // "AVISO: " / "OHARRA: " with ("CLS", 41); a failed presenter row the storage box.
    bool booMEM_BAS(Collection &p_Datos, const QString &p_strNifAnterior, bool p_booNuevo, bool p_booExistePersona,
                    const QString &p_strIdioma);
    // Adds "PRESENTADOR" (a fresh one with TIPO set when none is stored) and answers true.
    bool booObtenerPresentador(Collection &p_Datos);
    // Adds "PRESENTADOR" and "REPRESENTANTE" only when a presenter is stored.
    bool booObtenerPresentadorRepresentante(Collection &p_Datos);
    bool booVALIDAR(Collection &p_Datos, const QString &p_strIdioma, QString &p_strObjeto, QString &p_strCampo,
                    bool p_booMostrarMensaje);
    // The tax id of the stored presenter; empty when none is stored or the read failed (the
    // storage interface has shown its box). Throws instead of trapping: the presenter window
    // traps around it under its own label.
    static QString strNifGuardado();
    // True when a presenter row is stored; false when none is or the read failed (the storage
    // interface has shown its box). Throws like strNifGuardado.
    static bool booGuardado();
    // TIPO_CON "P": the contact is the presenter's own name and telephone.
    bool booCalcular(Collection &p_Presentador);
};
