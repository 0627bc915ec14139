#pragma once
// F_OPERADOR_LISTA: the small dialog before a new operation or rectification. It lists the
// counterparties the declarant already has (OPERADORES of the declarant's tax id, by country)
// and hands back in DatosGrabados the very "DECLARANTE" and "DECLARACION" instances it was
// given plus a new "OPERADOR": the chosen line's tax id, name and country, or empty for
// another counterparty. Cancel (or Escape) hands back nothing.

#include "FormularioEntrada.h"
#include "clsControladorGrid.h"

#include <memory>

namespace Ui {
class F_OPERADOR_LISTA;
}

class FlexGrid;

class F_OPERADOR_LISTA : public FormularioEntrada {
    Q_OBJECT

public:
    explicit F_OPERADOR_LISTA(QWidget *parent = nullptr);
    ~F_OPERADOR_LISTA() override;

    FlexGrid *grdOperadores() const;
    // Number of counterparties loaded.
    int32_t lngFilas() const { return m_Controlador.lngFilas(); }

protected:
    void Cargar() override;
    void cmd_Click(int p_intIndice) override;

private:
    void CargarOperadores();
    void Aceptar_Click();

    std::unique_ptr<Ui::F_OPERADOR_LISTA> m_ui;
    clsControladorGrid m_Controlador;
    bool booOperadorSeleccionado = false;
};
