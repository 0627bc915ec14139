/*
 * Handles typing in, leaving and picking for the boxes of a person's form. Typing only raises
 * flags; leaving a box applies its rule, hands a changed tax id to NifCambiado and then refreshes
 * the screen if booCambios is set. A pick list opens from its own command or from a rule that
 * rejects the text. TerminarCarga ends a load by filling the screen and clearing the edit flags.
 */
#include "FormularioPersona.h"

#include "MessageBox.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "clsgestorObjetos.h"
#include "WaitCursor.h"
#include "ctlTextBox.h"

#include <optional>

void FormularioPersona::AplicarRegla(int p_intIndice)
{
    // The test is needed because value() on an absent key gives a default entry, which would read
    // as Regla::Nif.
    if (!m_reglas.contains(p_intIndice))
        return;
    const ReglaCaja regla = m_reglas.value(p_intIndice);
    ctlTextBox *caja = txt(p_intIndice);
    switch (regla.regla) {
    case Regla::Nif:
        if (!caja->Text().isEmpty())
            caja->setText_(entrada::strNormalizarNif(caja->Text()));
        break;
    case Regla::Siglas:
        // An unknown abbreviation stays in the box while the list is offered; an empty box is
        // accepted.
        if (!caja->Text().isEmpty() && !entrada::booSiglasValidas(caja->Text()))
            cmdL_Click(regla.lista);
        break;
    case Regla::Numero: caja->setText_(entrada::strNumeroCalle(caja->Text())); break;
    case Regla::Provincia:
        if (!caja->Text().isEmpty()) {
            // A text that begins no listed province comes back empty, and that emptiness is what
            // opens the list.
            caja->setText_(entrada::strCompletarProvincia(caja->Text(), strIdioma));
            if (caja->Text().isEmpty())
                cmdL_Click(regla.lista);
        }
        break;
    case Regla::CodigoPostal: caja->setText_(QORVA_MAIN::strFormatearCodigoPostal(caja->Text())); break;
    }
}

bool FormularioPersona::booPreguntarToma(const QString &p_strObjeto)
{
    const QString titulo = strCaption() + QStringLiteral(": ")
                           + QORVA_MAIN::objGestorObjetos->strDescripcion(p_strObjeto, QStringLiteral("NIF"), strIdioma);
    return platform::messageBox().show(titulo, mensaje(QStringLiteral("PAN"), 11), platform::MsgIcon::Question,
                                       platform::MsgButtons::YesNo)
           == platform::MsgAnswer::Yes;
}

void FormularioPersona::txt_Change(int p_intIndice)
{
    if (booCargando)
        return;
    FormularioEntrada::txt_Change(p_intIndice);
    // These flags are raised here and used up in txt_LostFocus, so a takeover runs once per change
    // and not per keystroke.
    if (p_intIndice == 0)
        booCambioNif = true;
    else if (p_intIndice == 13)
        booCambioNifRepr = true;
}

void FormularioPersona::cmdL_Click(int p_intIndice)
{
    if (!m_listas.contains(p_intIndice))
        return;
    const ListaCaja lista = m_listas.value(p_intIndice);
    atrapar(m_strTituloListas, [&] {
        entrada::booDesplegarLista(this, strNombre, lista.lista, lista.objeto,
                                   lista.lista == entrada::ListaDireccion::Siglas ? QStringLiteral("SIG")
                                                                                  : QStringLiteral("PRO"),
                                   strIdioma);
    });
}

void FormularioPersona::txt_LostFocus(int p_intIndice)
{
    // The object outlives its unloading, so a late loss of focus can still arrive here.
    if (booDescargado())
        return;
    atrapar(m_strTituloSalida, [&] {
        bool *cambio = p_intIndice == 0 ? &booCambioNif : p_intIndice == 13 ? &booCambioNifRepr : nullptr;
        // The optional keeps the hourglass up to the end of this step, and only for the two tax-id
        // boxes.
        std::optional<helpers::WaitCursor> reloj;
        if (cambio && m_booReloj)
            reloj.emplace();
        // The rule comes before the flag test, so NifCambiado receives the normalised text.
        AplicarRegla(p_intIndice);
        if (!cambio || !*cambio)
            return;
        *cambio = false;
        // The flag is already down here, so a failure does not repeat the takeover until the box
        // changes again.
        NifCambiado(p_intIndice, txt(p_intIndice)->Text());
    });
    // A trap of its own lets the refresh run after a failed takeover; the form may have unloaded
    // meanwhile, hence the second test.
    if (booCambios && !booDescargado())
        atrapar(m_strTituloSalida, [&] { Refrescar(); });
}

void FormularioPersona::ElegirContacto(std::initializer_list<int> p_cajasVacias)
{
    if (booCargando)
        return;
    for (int caja : p_cajasVacias)
        txt(caja)->setText_(QString());
    // Set by hand because the boxes may have been empty already, with no text change to raise the
    // flags.
    booCambios = true;
    booEditado = true;
    Refrescar();
}

void FormularioPersona::TerminarCarga(const QString &p_strTitulo, bool p_booFallo,
                                      const std::function<bool()> &p_calcularPersona)
{
    // Two kinds of failure meet in p_booFallo: a calculation that answers false, and one that
    // throws, for which atrapar answers false.
    if (!p_booFallo && !atrapar(p_strTitulo, [&] {
            p_booFallo = !p_calcularPersona();
            Collection representante = modelo::instancia(Datos, QStringLiteral("REPRESENTANTE"));
            p_booFallo = p_booFallo || !m_Representante.booCalcular(representante);
        }))
        p_booFallo = true;
    if (!p_booFallo)
        boomem_pan(Datos);
    // Cleared after a failed load too, so that Cancelar finds no edit to ask about.
    booCambios = false;
    booEditado = false;
}
