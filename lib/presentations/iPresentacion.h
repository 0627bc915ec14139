#pragma once
// iPresentacion: what the selection window asks of the calling program's presentation object.
// The manager holds the object in objPresentacion without owning it; the caller keeps it alive
// until the manager is closed.
//
// Rows are the manager's declaration rows (keyed collections of field texts), in list order.
// The kind is "P" (printed forms) or "I" (file for the online portal).

#include "Collection.h"

#include <QString>
#include <functional>
#include <memory>

class clsGesPresentacion;

class iPresentacion {
public:
    virtual ~iPresentacion() = default;

    // The language of every message and description of the presentation ("C" or "E").
    QString strIdioma = QStringLiteral("C");
    // The answer of the portal offer of the last presentation made from a window of its own:
    // true when the user chose to open the portal (its page then has the focus).
    bool booTelvorraMostrado = false;

    // The calling program's presentation objects, one per use; set at start-up by the program
    // that provides them. Empty: the program cannot present.
    static std::function<std::unique_ptr<iPresentacion>()> fabrica;
    // Checks the selection; false refuses it, with the reasons as texts in p_colMensajes (the
    // window shows the first). p_booPantalla: the check runs for a window of its own.
    virtual bool booValidarSeleccion(Collection &p_colDeclaraciones, const QString &p_strTipo,
                                     Collection &p_colMensajes, bool p_booPantalla = false) = 0;
    // Presents the rows. Sets p_booRefrescar when the stored declarations changed, so that the
    // window reloads its filters and its list (also after false). p_objGestor is the manager
    // the presentation runs under, or none.
    virtual bool booRealizarPresentacion(Collection &p_colDeclaraciones, const QString &p_strTipo,
                                         bool &p_booRefrescar, clsGesPresentacion *p_objGestor) = 0;
    // Changes the payment form of one declaration; true when the list must be reloaded. An
    // object that does not offer the change answers false.
    virtual bool booModificarFormaPago(clsGesPresentacion *p_objGestor, Collection &p_colDeclaracion)
    {
        (void)p_objGestor;
        (void)p_colDeclaracion;
        return false;
    }
};
