#pragma once
// clsDefinicionPantalla: the screen definition of one screen, the rows of DEFINICIONES_PAN that
// give its controls their captions in Castilian and in Basque (PANTALLA, CONTROL, INDICE,
// DES_CAS, DES_EUS, TIPOCONTROL, as texts in that order, without keys, ordered by control name
// and index). booInicializarPantalla puts the captions of a language on a window and can
// centre it on the screen.

#include "Collection.h"
#include "Variant.h"

#include <QString>

class QWidget;

class clsDefinicionPantalla : public ObjectBase {
public:
    QString strPantalla;
    Collection Controles;

    QString strKey() const { return strPantalla; }

    // Centres the window when `p_booCentrar` (a window larger than the screen gets a negative
    // position), then gives every listed control its caption: DES_EUS for the language "E",
    // DES_CAS for any other. A control the window lacks costs one box ("Asignar control") and
    // the other captions are still set; another failure is shown titled "Inicializar
    // Pantalla". True when every row was applied.
    bool booInicializarPantalla(QWidget *p_Form, const QString &p_strIdioma, bool p_booCentrar);
};
