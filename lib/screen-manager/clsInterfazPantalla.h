#pragma once
// clsInterfazPantalla: the screen interface of one screen, the rows of INTERFACES_PAN that bind
// its controls to object properties (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL,
// FORMATO, ALINEACION, as texts in that order), keyed by the control key of their object and
// property and ordered by control name and index. It moves values between the window's
// controls and object instances, prepares the controls' input rules, formats an instance as a
// grid row or a list of texts, and finds the control of a property.
//
// A data set is a Collection of object instances keyed by object name; an instance holds one
// value per property in the property's memory type (clsgestorObjetos).
//
// The transfers run every row and answer false when any row failed: a control the window
// lacks ("Asignar control"), an object or property missing from the data set or another
// failure ("Transferencia"), or, when reading the screen, a text that cannot be taken as the
// property's value (the conversion's box); such a row stores nothing. The manager that built
// the interface must outlive it (`GestorPantallas` does not own it).

#include "Collection.h"
#include "Variant.h"
#include "clsFormato.h"

#include <QString>
#include <cstdint>
#include <functional>

class QObject;
class QWidget;
class clsGestorPantallas;
class clsgestorObjetos;

class clsInterfazPantalla : public ObjectBase {
public:
    clsInterfazPantalla();

    QString strPantalla;
    // The screen's rows, keyed by clsGestorPantallas::strClaveCampoInterfaz.
    Collection Controles;
    clsGestorPantallas *GestorPantallas = nullptr;

    QString strKey() const { return strPantalla; }

    // The formatted values of every row joined by tab characters (the cells of a grid row).
    QString strMEM_GRID(const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                        clsGestorPantallas *p_GestorPantallas, const QString &p_strIdioma);
    // The grid row of every instance of `p_Instancias`, in order, as strMEM_GRID gives it for a
    // data set holding the instance under `p_strObjeto`. The screen's rows are read once, so a
    // row that cannot be read is reported once for the whole list.
    void MEM_GRID(const Collection &p_Instancias, const QString &p_strObjeto, clsgestorObjetos &p_GestorObjetos,
                  const std::function<void(const QString &)> &p_Linea);
    // Adds the formatted values, in row order, to `p_colValoresListado`.
    void MEM_LIST(const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos, clsGestorPantallas *p_GestorPantallas,
                  const QString &p_strIdioma, Collection &p_colValoresListado);
    // Gives every control its input rules and its property's description as tooltip.
    bool booPAN_INI(QWidget *p_Form, clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma);
    // Fills the controls from the data set.
    bool booMEM_PAN(QWidget *p_Form, const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                    const QString &p_strIdioma);
    // Stores the controls' values into the data set's instances. `p_Rechazado`, when given,
    // receives the first control whose text the conversion refused (nullptr when none).
    bool booPAN_MEM(QWidget *p_Form, Collection &p_Valores, clsgestorObjetos &p_GestorObjetos,
                    const QString &p_strIdioma, QObject **p_Rechazado = nullptr);
    // The control that shows the property (object and property in any case). False after the
    // box "Obtener Control" (no such row) or "Asignar control" (no such control).
    bool booObtenerControl(QWidget *p_Form, const QString &p_strObjeto, const QString &p_strPropiedad,
                           QObject *&p_Control);

private:
    enum class Modo { Inicializacion = 0, MemoriaAPantalla = 1, PantallaAMemoria = 2, MemoriaAGrid = 3,
                      MemoriaALista = 4 };
    bool Transferencia(QWidget *p_Form, const Collection &p_Valores, clsgestorObjetos &p_GestorObjetos, Modo p_modo,
                       QString &p_strTexto, const QString &p_strIdioma, Collection *p_Lista,
                       QObject **p_Rechazado = nullptr);

    // One row of the screen: its fields and the format completed from the object definition.
    struct Enlace {
        bool leido = false;    // the row's fields could be read
        bool correcto = true;  // no step failed (each failure was shown)
        QString control, objeto, propiedad, tipoControl, nombreFormato, alineacion;
        int32_t numero = 0;
        clsFormato formato;
    };
    Enlace LeerEnlace(int p_intFila, clsgestorObjetos &p_GestorObjetos) const;
    static QString textoMostrado(const Variant &p_varValor, const clsFormato &p_Formato);
};
