#pragma once
// The two list screens of one declaration, its operations (F_OPERACION_LISTA) and its
// rectifications (F_RECTIFICACION_LISTA), as the declaration form opens them. The list
// screens implement these; the declaration form asks the main window for one
// (VentanaPrincipal), and without a main window or a list its list commands show that the list
// is not available.
//
// The opener adds the declaration instance under "DECLARACION" and the declarant instance
// under "DECLARANTE" to Datos, sets the language, installs alTerminar and shows the list; the
// list calls alTerminar once, after it has unloaded (booFinPantalla true). Releasing the
// object releases its window.

#include "Collection.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

class VentanaListaDeclaracion {
public:
    virtual ~VentanaListaDeclaracion() = default;
    virtual QWidget *ventana() = 0;
    // Empty after creation.
    virtual Collection &Datos() = 0;
    virtual void setStrIdioma(const QString &p_strIdioma) = 0;
    virtual void setAlTerminar(std::function<void()> p_alTerminar) = 0;
    // Shows the list non-modal, as a child of the main window when there is one.
    virtual void Mostrar() = 0;
    // False after creation; true once the list has unloaded.
    virtual bool booFinPantalla() const = 0;
};

class VentanaListaOperaciones : public VentanaListaDeclaracion {
public:
    // True when the user left through the command that switches to the rectifications.
    virtual bool booRectificaciones() const = 0;
};

class VentanaListaRectificaciones : public VentanaListaDeclaracion {
public:
    // True when the user left through the command that switches to the operations.
    virtual bool booOperaciones() const = 0;
};
