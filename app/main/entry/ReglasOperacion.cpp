/*
 * Applies the shared field rules by giving local variables to the validator and reading back what
 * it left in them. Its return values are not used: the text, key, name or found flag decides.
 */
#include "ReglasOperacion.h"

#include "ModeloComun.h"
#include "clsGestorValidar349.h"
#include "ctlTextBox.h"

namespace entrada {

bool booReglaPais(ctlTextBox *p_pais, const QString &p_strIdioma)
{
    QString codigo = p_pais->Text();
    if (codigo.isEmpty())
        return true;
    modelo::validador().booRecuperarRestoCodPais(modelo::lista(QStringLiteral("PAISES")), codigo, p_strIdioma);
    p_pais->setText_(codigo.toUpper());
    // The box is read again, so the description is looked up for the completed code, not for the
    // typed beginning.
    return !modelo::descripcionPais(p_pais->Text(), p_strIdioma).isEmpty();
}

void ProponerNombre(ctlTextBox *p_pais, ctlTextBox *p_nif, ctlTextBox *p_nombre, const QString &p_strIdioma)
{
    const QString pais = p_pais->Text().toUpper();
    const QString nif = p_nif->Text();
    if (pais.isEmpty() || nif.isEmpty() || !p_nombre->text().isEmpty())
        return;
    // An unlisted country ends here, before the counterparty is looked up.
    if (modelo::descripcionPais(pais, p_strIdioma).isEmpty())
        return;
    QString nombre;
    modelo::validador().booRecuperarOperador(pais, nif, nombre);
    p_nombre->setText_(nombre.toUpper());
}

bool booClaveConocida(const QString &p_strClave, const QString &p_strIdioma)
{
    QString clave = p_strClave.trimmed();
    modelo::validador().booRecuperarClave(modelo::lista(QStringLiteral("CLAVES")), clave, p_strIdioma);
    // An unlisted key is recognised by the validator having emptied the variable.
    return !clave.isEmpty();
}

void CompletarPeriodoDeclaracion(Collection &p_Declaracion, const QString &p_strIdioma)
{
    // A code of blanks alone counts as missing, while any other code is kept.
    if (!modelo::texto(p_Declaracion, QStringLiteral("COD_PERIODO")).trimmed().isEmpty())
        return;
    QString descripcion = modelo::texto(p_Declaracion, QStringLiteral("PERIODO"));
    QString codigo;
    bool encontrado = false;
    modelo::validador().booRecuperarCodPeriodo(modelo::lista(QStringLiteral("PERIODOS")), descripcion, encontrado,
                                               p_strIdioma, codigo, false);
    // Both tests are needed so that a blank code is never stored.
    if (encontrado && !codigo.isEmpty())
        modelo::asignar(QStringLiteral("DECLARACION"), QStringLiteral("COD_PERIODO"), Variant(codigo), p_Declaracion);
}

}  // namespace entrada
