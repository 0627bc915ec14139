#include "FormularioPersona.h"

#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "clsgestorObjetos.h"
#include "ctlTextBox.h"

void FormularioPersona::AplicarRegla(int p_intIndice)
{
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
        if (!caja->Text().isEmpty() && !entrada::booSiglasValidas(caja->Text()))
            cmdL_Click(regla.lista);
        break;
    case Regla::Numero: caja->setText_(entrada::strNumeroCalle(caja->Text())); break;
    case Regla::Provincia:
        if (!caja->Text().isEmpty()) {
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
