#pragma once
// The field rules the operation and rectification forms share for a counterparty and a
// declaration's period: completing a typed country code, proposing the counterparty's stored
// name into an empty name box, recognising an operation key, and filling the declaration's
// period code from its description.
//
// They work on the program's shared objects (code lists, validator, write database) and trap
// nothing themselves: the forms run them inside their handlers' traps.

#include "Collection.h"

#include <QString>

class ctlTextBox;

namespace entrada {

// Country box left: its text completed to the first country code that begins with it (any
// case), written back in capitals. True when the completed code is a listed country; false
// when the box was emptied (the caller opens the country list). An empty box is left alone
// and answers true.
bool booReglaPais(ctlTextBox *p_pais, const QString &p_strIdioma);
// With a listed country and a tax number typed, an empty name box gets the name that the
// counterparty table holds for them, in capitals. A typed name is never replaced.
void ProponerNombre(ctlTextBox *p_pais, ctlTextBox *p_nif, ctlTextBox *p_nombre, const QString &p_strIdioma);
// Whether the key, in capitals, is exactly a listed operation key.
bool booClaveConocida(const QString &p_strClave, const QString &p_strIdioma);
// The declaration's COD_PERIODO from its description PERIODO, only when the code is empty and
// the description names a period: the declaration's own key is never blanked or replaced.
void CompletarPeriodoDeclaracion(Collection &p_Declaracion, const QString &p_strIdioma);

}  // namespace entrada
