#pragma once
// F_OPERACION_LISTA: the operations of one declaration (list "LST02_ITEM" over the view
// LST02), in the order country, name, key unless the user stored another. New, change and
// delete of operations through clsOperacion and F_OPERACION; a new operation first offers the
// declarant's stored counterparties (F_OPERADOR_LISTA). The country column shows the country's
// name in the window's language. The printed list totals BASE_IMP.
//
// After a change, saved or not, the list is reloaded and the operation selected again, found by
// its saved country, number and key.

#include "FormularioListaDeclaracion.h"

#include <memory>

namespace Ui {
class F_OPERACION_LISTA;
}

class F_OPERACION_LISTA : public FormularioListaDeclaracion {
    Q_OBJECT

public:
    explicit F_OPERACION_LISTA(QWidget *parent = nullptr);
    ~F_OPERACION_LISTA() override;

    // True when the user left through "&Rectificaciones": the declaration form opens the
    // rectification list next.
    bool booRectificaciones = false;

protected:
    void NuevoModificar(const std::optional<Collection> &p_colElemento) override;
    void Borrar(const Collection &p_colElemento) override;
    void DecorarPaises(Collection &p_colItem) override;
    void MarcarCambioLista() override { booRectificaciones = true; }

private:
    // Whether the row is still stored (a box and a reload when another user deleted it).
    bool booFilaGuardada(const Collection &p_colFila);

    std::unique_ptr<Ui::F_OPERACION_LISTA> m_ui;
};
