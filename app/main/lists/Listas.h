#pragma once
// The list windows as the rest of the program reaches them: the main window, above the lists,
// makes the declarant and declaration lists itself; the entry screens, below them, open the
// operation and rectification lists through the main window, whose commands (ComandosMdi) make
// them with the two functions below.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <memory>

class QWidget;
class VentanaListaOperaciones;
class VentanaListaRectificaciones;

// The declarant list window as the main window sets it up (provided by the list screens).
class VentanaListaDeclarantes {
public:
    virtual ~VentanaListaDeclarantes() = default;
    virtual QWidget *ventana() = 0;
    virtual void setBooNUEVO(bool p_booNuevo) = 0;
    virtual Collection Datos() = 0;
    virtual void setStrIdioma(const QString &p_strIdioma) = 0;
    virtual void setStrNif(const QString &p_strNif) = 0;
    virtual void setBooSeleccionar(bool p_booSeleccionar) = 0;
    virtual void setColAcotacion(const Collection &p_colAcotacion) = 0;
};

// The declaration list window of one declarant (provided by the list screens).
class VentanaListaDeclaraciones {
public:
    virtual ~VentanaListaDeclaraciones() = default;
    virtual QWidget *ventana() = 0;
    virtual Collection Datos() = 0;
    virtual void setColAcotacionDeclarantes(const Collection &p_colAcotacion) = 0;
    virtual void setStrIdioma(const QString &p_strIdioma) = 0;
    virtual void setBooSeleccionar(bool p_booSeleccionar) = 0;
    virtual void setStrNif(const QString &p_strNif) = 0;
    virtual void setStrCodPeriodo(const QString &p_strCodPeriodo) = 0;
    virtual void setLngEjercicio(int32_t p_lngEjercicio) = 0;
    virtual void setLngSecuencia(int32_t p_lngSecuencia) = 0;
};

namespace listas {

std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones();
std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones();

std::unique_ptr<VentanaListaDeclarantes> NuevaListaDeclarantes();
std::unique_ptr<VentanaListaDeclaraciones> NuevaListaDeclaraciones();

}  // namespace listas
