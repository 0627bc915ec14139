#pragma once
// F_OPERACION: the entry window of one intra-community operation of a declaration (country,
// community tax number, name, key, taxable base), opened by the declaration's operation list
// for a new operation (booAlta) or for a change of the stored one. Datos, built by the caller,
// holds "DECLARANTE", "DECLARACION" and "OPERACION"; the caller waits until it unloads and
// reads DatosGrabados (nothing when nothing was saved).
//
// Leaving the country box completes a typed prefix to a listed code, the key box checks the
// key (each opening its pick list when unknown), and a known counterparty's stored name is
// proposed into an empty name box. Accept validates through clsOperacion, stores the
// operation with MARCA one blank (its import error mark cleared) and unloads; a refused or
// failed save leaves the window open with the input. Cancel asks ("PAN", 10) once anything
// was typed since the window was loaded.
//
// While it is the active child of the main window the main window's menu bar shows no menu.

#include "FormularioEntrada.h"
#include "clsOperacion.h"

#include <memory>

class MenuVacio;

namespace Ui {
class F_OPERACION;
}

class F_OPERACION : public FormularioEntrada {
    Q_OBJECT

public:
    explicit F_OPERACION(QWidget *parent = nullptr);
    ~F_OPERACION() override;

    bool booAlta = false;

protected:
    void Cargar() override;
    void booPAN_MEM(Collection &p_Datos) override;
    void boomem_pan(const Collection &p_Datos) override;
    bool booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad) override;
    bool booGuardar(Collection &p_Datos) override;
    void txt_LostFocus(int p_intIndice) override;
    void cmdL_Click(int p_intIndice) override;

private:
    std::unique_ptr<Ui::F_OPERACION> m_ui;
    clsOperacion m_Operacion;
    MenuVacio *m_menuVacio = nullptr;
    // booAlta as it was at load: what the save receives.
    bool m_booAltaCarga = false;
};
