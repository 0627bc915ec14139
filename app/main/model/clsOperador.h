#pragma once
// clsOperador: keeps the counterparty table OPERADORES in step with the operations and with
// both sides of the rectifications. A counterparty is the declarant's tax id, the tax number,
// the country and the name (the name is part of its identity). Saving an operation or a
// rectification adds its counterparty when it is missing; deleting one removes it once no
// operation and no rectification of the declarant, in any declaration, uses it any more.
//
// Kinds: "O" the operation's counterparty (instance "OPERACION"), "RD" the declared side of a
// rectification, "RR" the rectified side (instance "RECTIFICACION").
//
// No state of its own; inside a run of saves (modelo::Lote) a counterparty already stored or
// found there is not looked up again. Each member writes inside its own write scope,
// traps its failures with its label ("(Operador) MEM->BAS", "(Operador) ELIMINAR") and answers
// false; the values are bound, never pasted.

#include "Collection.h"

#include <QString>

class clsOperador {
public:
    // Sets the instance's composite property (country, blank, tax number, in capitals) and adds
    // the counterparty when OPERADORES does not hold it (an error box for every failure, a
    // duplicate key included). The data set holds "DECLARANTE" and the kind's instance.
    bool booMEM_BAS(Collection &p_Datos, const QString &p_strTipo);
    // Sets the composite property alone, writing nothing (after a save that failed).
    static bool booCompuesta(Collection &p_Datos, const QString &p_strTipo);
    // Removes the counterparty when nothing uses it any more. The data set holds "DECLARANTE",
    // "DECLARACION" and the kind's instance; the caller has already deleted its own row.
    bool booELIMINAR(Collection &p_Datos, const QString &p_strTipo);

private:
    // With `p_booTabla`: whether OPERADORES holds the counterparty; without: whether an
    // operation or either side of a rectification of the declarant uses it. A query that
    // cannot be run counts as finding nothing.
    bool booOperadorUtilizado(const QString &p_strNifDecl, const QString &p_strNif, const QString &p_strCodPais,
                              const QString &p_strNombre, bool p_booTabla);
};
