#pragma once
// F_DECLARACION_LISTA: the declarations of one declarant (list "LST04_ITEM" over the view
// LST04), narrowed by three filters (exercise, period, declaration type) whose entries come
// from DECLARACION_COMBOS. From it the user creates, opens, deletes and copies declarations,
// and goes back to the declarant list.
//
// Datos holds "DECLARANTE" and the current "DECLARACION". The filter lives as long as the
// window; every reload keeps it and the sort order. The WHERE text quotes every text value as
// an SQL literal and writes numbers as whole numbers.
//
// CopiarDeclaracion copies a declaration with its operations and rectifications under the
// next sequence, in one transaction: a failure leaves nothing of the copy, shows one box and
// keeps the current declaration. The copy is not presented: it carries no presentation stamp
// (FECHA, HORA, DESTINO).
//
// New opens the declaration just stored by its key, also when a filter hides it from the list.
// The window takes no record locks. Failures: each routine traps its own with its label.

#include "FormularioLista.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class F_DECLARACION_LISTA;
}

class F_DECLARACION_LISTA : public FormularioLista {
    Q_OBJECT

public:
    explicit F_DECLARACION_LISTA(QWidget *parent = nullptr);
    ~F_DECLARACION_LISTA() override;

    // The declaration to select at load and first activation.
    QString strNif;
    int32_t lngEjercicio = 0;
    QString strCodPeriodo;
    int32_t lngSecuencia = 0;
    bool booSeleccionar = false;
    // The declarant list's name range, handed back when the user leaves.
    std::optional<Collection> colAcotacionDeclarantes;

    // Reloads the list and selects the declaration of that key (when every part is given).
    void RecargarLista(int32_t p_lngEjercicio, QString p_strCodPeriodo, int32_t p_lngSecuencia);
    // Copies the declaration of the row's key. True when the copy was stored whole.
    bool CopiarDeclaracion(const Collection &p_colElemento);
    // The WHERE text of the list from the declarant and the filter.
    QString strComponerFiltro() const;

    // The filter conditions, keyed by field, in the order they were last stored.
    const Collection &colFiltro() const { return m_colFiltro; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Comando(int p_intIndice) override;
    void DatosImpresion(int32_t &p_lngTipo, QString &p_strSubtitulo, bool &p_booSubtitulo,
                        int16_t &p_intFuente) const override;

private:
    void SeleccionarDeclaracion(int32_t p_lngEjercicio, const QString &p_strCodPeriodo, int32_t p_lngSecuencia);
    void CargarValoresCombos();
    // Filter 0 exercise, 1 period, 2 kind of declaration.
    void CargarComboFiltro(int p_intIndice);
    void cbo_Click(int p_intIndice);
    void AgregarCondicionFiltro(const Collection &p_colCondicion, const QString &p_strCampo);
    void grdDeclaraciones_BeforeShow(Collection &p_colItem, QString &p_strMarca);
    // New: the period window stores the declaration, which then opens by its key.
    void Nueva();
    // Opens the declaration entry window on the row's key and waits for it; the list then
    // selects the declaration as the user left it.
    void MostrarDeclaracion(const Collection &p_colElemento);
    void Borrar(const Collection &p_colElemento);
    void Salir();
    // The selected row's values, or nothing when the list has no selected row.
    std::optional<Collection> elementoSeleccionado() const;

    std::unique_ptr<Ui::F_DECLARACION_LISTA> m_ui;
    Collection m_colFiltro;
    bool m_booFiltroEjercicio = false;
    bool m_booFiltroPeriodo = false;
    bool m_booFiltroTipo = false;
    bool m_booPrimeraActivacion = false;
};
