#pragma once
// B_Controles: what a row of the screen tables does to the live control it names. A row gives
// the control's name, its index in a control array (negative for a single control) and its
// kind (`TIPOCONTROL`): "TEXTBOX", "CUSTOM_TEXTBOX" (the formatted text box), "CUSTOM_SINO"
// (the yes/no control), "COMBO" (items carry their codes as item data), "CHECK", "OPTION",
// "LABEL", "FORM", "BOTON", "FRAME", "MENU". These functions find the control, set its
// caption, read and write its value as text ("S"/"N" for yes and no, the item code for a combo
// box) and prepare it for a field format. Every control property goes by name through
// ControlProperties, so a control of another subsystem takes part by declaring the names.
//
// Caption, read and write compare the kind trimmed and in capitals; initialisation compares it
// exactly, so only "TEXTBOX", "CUSTOM_TEXTBOX" and "CUSTOM_SINO" get their own treatment there.
//
// Every function traps its failures: an information box with the failure's description titled
// "Asignar control", "Control: Asignar Descripción", "Control: Recuperar valor", "Control:
// Asignar Valor" or "Inicializar Control", and the function goes on with its next step.

#include <QString>
#include <cstdint>

class QObject;
class QWidget;

namespace B_Controles {

// Hands back in `p_Control` the window itself for the kind "FORM", else the control named
// `p_strNombre` (index below 0) or element `p_lngIndice` of that control array. False (and
// `p_Control` nullptr) after the box "Asignar control".
bool booAsignarControl(QWidget *p_Form, const QString &p_strNombre, int32_t p_lngIndice, const QString &p_strTipo,
                       QObject *&p_Control);

// Sets the caption of the captioned kinds; text-box and list kinds keep theirs; an unknown
// kind is reported ("Asignar Descripcion").
void AsignarDescripcionControl(QObject *p_Control, const QString &p_strTipo, const QString &p_strDescripcion);

// The control's value as text; empty when it cannot be read.
void RecuperarValorControl(QObject *p_Control, const QString &p_strTipo, QString &p_strValor);

// Writes a text value into the control. A combo box selects the item of that code and keeps
// its selection for an empty, non-numeric or unknown code.
void AsignarValorControl(QObject *p_Control, const QString &p_strTipo, const QString &p_strValor);

// Prepares the control for a field: maximum length, format properties of the formatted text
// box, tooltip and alignment.
void InicializarControl(QObject *p_Control, const QString &p_strTipo, const QString &p_strAlineacion,
                        const QString &p_strFormatoGenerico, bool p_booSigno, bool p_booMayusculas,
                        int32_t p_lngLongitud, const QString &p_strToolTipText, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const QString &p_strOtrosCaracteres,
                        const QString &p_strProhibidos);

// The alignment code of an `ALINEACION` text: 1 for "DER", 2 for "CEN", 0 for anything else
// (trimmed, any case).
int16_t intCodigoAlineacion(const QString &p_strAlineacion);

}  // namespace B_Controles
