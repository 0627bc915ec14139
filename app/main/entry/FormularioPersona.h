#pragma once
// FormularioPersona: what the declarant and presenter forms share over the frame: a person's
// tax id (box 0) and its representative's (box 13) with their edit flags, the takeover
// question, and the rules of the address boxes (tax id normalised, street type and province
// checked against their lists, street number and postal code tidied) with their pick lists.

#include "FormularioEntrada.h"
#include "ReglasPersona.h"

#include <QMap>

class FormularioPersona : public FormularioEntrada {
    Q_OBJECT

public:
    using FormularioEntrada::FormularioEntrada;

protected:
    enum class Regla { Nif, Siglas, Numero, Provincia, CodigoPostal };
    struct ReglaCaja {
        Regla regla;
        int lista = -1;  // the cmdL that opens the box's list
    };
    struct ListaCaja {
        QString objeto;
        entrada::ListaDireccion lista;
    };
    // Box index -> its rule; cmdL index -> the list it opens and the object it fills.
    QMap<int, ReglaCaja> m_reglas;
    QMap<int, ListaCaja> m_listas;
    // Title of the pick lists' failure box.
    QString m_strTituloListas;

    // Applies the rule of the box, if it has one.
    void AplicarRegla(int p_intIndice);
    // The takeover question ("PAN", 11) titled with the caption and the object's tax-id
    // description. True for Yes.
    bool booPreguntarToma(const QString &p_strObjeto);

    void txt_Change(int p_intIndice) override;
    void cmdL_Click(int p_intIndice) override;

    bool booCambioNif = false;
    bool booCambioNifRepr = false;
};
