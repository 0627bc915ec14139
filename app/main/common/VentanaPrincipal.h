#pragma once
// VentanaPrincipal: what the screens under the shell ask of the main window, which stands above
// them and is reached only through this. The main window registers itself while it exists;
// actual() is null before it is built and from the moment its own destructor has run.

#include "Collection.h"

#include <memory>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QWidget;
class VentanaListaOperaciones;
class VentanaListaRectificaciones;

class VentanaPrincipal {
public:
    // The main window while it exists, or null.
    static VentanaPrincipal *actual();

    // Puts the window in the MDI area as a child window and shows it.
    virtual QMdiSubWindow *AgregarHija(QWidget *p_ventana) = 0;
    virtual QMdiArea *mdiArea() const = 0;
    virtual QMenuBar *barraMenus() const = 0;
    // The declarant list and a declarant's declaration list, not waiting for them.
    virtual void ListaDeclarantes(const Collection &p_colDeclarante,
                                  const std::optional<Collection> &p_colAcotacion = std::nullopt,
                                  bool p_booNuevo = false, bool p_booSeleccionar = false) = 0;
    virtual void ListaDeclaraciones(const Collection &p_colDatos, const std::optional<Collection> &p_colAcotacion,
                                    bool p_booSeleccionar = false) = 0;
    // A declaration's operation (rectification) list (ListasDeclaracion.h), or null when the
    // program has none.
    virtual std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones() = 0;
    virtual std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones() = 0;

protected:
    VentanaPrincipal();
    ~VentanaPrincipal();
    VentanaPrincipal(const VentanaPrincipal &) = delete;
    VentanaPrincipal &operator=(const VentanaPrincipal &) = delete;
};
