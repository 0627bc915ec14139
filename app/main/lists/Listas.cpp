/*
 * Joins the concrete list windows to the abstract interfaces the rest of the program works with,
 * so that callers need not include the form classes. Two local classes inherit both a form and its
 * interface, and their setters write straight into the form's public fields. The factory functions
 * at the end create the windows and hand them out as interface pointers. A caller should set the
 * fields before the first show, since that is when the form loads.
 */
#include "Listas.h"

#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "ManejadorListaDeclaracion.h"

namespace {

// The declaration list as the main window sets it up.
class VentanaDeclaraciones final : public F_DECLARACION_LISTA, public VentanaListaDeclaraciones {
public:
    QWidget *ventana() override { return this; }
    // Qualified because this method hides the form's data member of the same name; a plain Datos
    // would name the method itself.
    Collection Datos() override { return FormularioLista::Datos; }
    void setColAcotacionDeclarantes(const Collection &p_colAcotacion) override
    {
        colAcotacionDeclarantes = p_colAcotacion;
    }
    void setStrIdioma(const QString &p_strIdioma) override { strIdioma = p_strIdioma; }
    void setBooSeleccionar(bool p_booSeleccionar) override { booSeleccionar = p_booSeleccionar; }
    void setStrNif(const QString &p_strNif) override { strNif = p_strNif; }
    void setStrCodPeriodo(const QString &p_strCodPeriodo) override { strCodPeriodo = p_strCodPeriodo; }
    void setLngEjercicio(int32_t p_lngEjercicio) override { lngEjercicio = p_lngEjercicio; }
    void setLngSecuencia(int32_t p_lngSecuencia) override { lngSecuencia = p_lngSecuencia; }
};

// The declarant list as the main window sets it up.
class VentanaDeclarantes final : public F_DECLARANTE_LISTA, public VentanaListaDeclarantes {
public:
    QWidget *ventana() override { return this; }
    void setBooNUEVO(bool p_booNuevo) override { booNUEVO = p_booNuevo; }
    Collection Datos() override { return FormularioLista::Datos; }
    void setStrIdioma(const QString &p_strIdioma) override { strIdioma = p_strIdioma; }
    void setStrNif(const QString &p_strNif) override { strNif = p_strNif; }
    void setBooSeleccionar(bool p_booSeleccionar) override { booSeleccionar = p_booSeleccionar; }
    void setColAcotacion(const Collection &p_colAcotacion) override { colAcotacion = p_colAcotacion; }
};

}  // namespace

namespace listas {

std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones() { return std::make_unique<ManejadorListaOperaciones>(); }

std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones()
{
    return std::make_unique<ManejadorListaRectificaciones>();
}

// The caller owns the window, and the interface's virtual destructor destroys the whole form. If a
// parent widget is to delete it instead, the unique_ptr must give it up, or it is left pointing to
// a deleted window.
std::unique_ptr<VentanaListaDeclarantes> NuevaListaDeclarantes() { return std::make_unique<VentanaDeclarantes>(); }

std::unique_ptr<VentanaListaDeclaraciones> NuevaListaDeclaraciones() { return std::make_unique<VentanaDeclaraciones>(); }

}  // namespace listas
