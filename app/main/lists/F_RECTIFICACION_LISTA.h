#pragma once
// F_RECTIFICACION_LISTA: the rectifications of one declaration (list "LST05_ITEM" over the view
// LST05), in the order declared country, name, key unless the user stored another. New, change
// and delete of rectifications through clsRectificacion349 and F_RECTIFICACION; a new one first
// offers the declarant's stored counterparties (F_OPERADOR_LISTA) for its declared side. Both
// country columns show country names in the window's language. The printed list, at font size
// 6, totals BASE_DECL and BASE_RECT.

#include "FormularioListaDeclaracion.h"

#include <memory>

namespace Ui {
class F_RECTIFICACION_LISTA;
}

class F_RECTIFICACION_LISTA : public FormularioListaDeclaracion {
    Q_OBJECT

public:
    explicit F_RECTIFICACION_LISTA(QWidget *parent = nullptr);
    ~F_RECTIFICACION_LISTA() override;

    // True when the user left through "&Operaciones_": the declaration form opens the
    // operation list next.
    bool booOperaciones = false;

protected:
    void NuevoModificar(const std::optional<Collection> &p_colElemento) override;
    void Borrar(const Collection &p_colElemento) override;
    void DecorarPaises(Collection &p_colItem) override;
    void MarcarCambioLista() override { booOperaciones = true; }

private:
    // Whether the row is still stored (a box and a reload when another user deleted it).
    bool booFilaGuardada(const Collection &p_colFila);

    std::unique_ptr<Ui::F_RECTIFICACION_LISTA> m_ui;
};
