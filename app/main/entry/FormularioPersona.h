#pragma once
// FormularioPersona: what the declarant and presenter forms share over the frame: a person's
// tax id (box 0) and its representative's (box 13) with their edit flags, the takeover
// question, and the rules of the address boxes (tax id normalised, street type and province
// checked against their lists, street number and postal code tidied) with their pick lists.

#include "FormularioEntrada.h"
#include "ReglasPersona.h"
#include "clsRepresentante.h"

#include <QMap>
#include <functional>
#include <initializer_list>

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
    // Titles of the pick lists' and of leaving a box's failure boxes.
    QString m_strTituloListas;
    QString m_strTituloSalida;

    // The end of Load, unless it failed so far: the person's derived values (`p_calcularPersona`)
    // and the representative's, then the screen filled; nothing is an edit yet.
    void TerminarCarga(const QString &p_strTitulo, bool p_booFallo, const std::function<bool()> &p_calcularPersona);
    // Applies the rule of the box, if it has one.
    void AplicarRegla(int p_intIndice);
    // The takeover question ("PAN", 11) titled with the caption and the object's tax-id
    // description. True for Yes.
    bool booPreguntarToma(const QString &p_strObjeto);

    // A contact option clicked: empties the boxes it leaves without meaning, counts as an edit
    // and refreshes the screen. Filling the screen selects an option too: that is no edit.
    void ElegirContacto(std::initializer_list<int> p_cajasVacias);
    // The person's (box 0) or representative's (box 13) tax id was changed and left.
    virtual void NifCambiado(int p_intIndice, const QString &p_strNif) = 0;

    void txt_Change(int p_intIndice) override;
    // Leaving a box: its rule, a changed tax id's takeover, then the refresh after a change.
    void txt_LostFocus(int p_intIndice) override;
    void cmdL_Click(int p_intIndice) override;

    clsRepresentante m_Representante;
    bool booCambioNif = false;
    bool booCambioNifRepr = false;
};
