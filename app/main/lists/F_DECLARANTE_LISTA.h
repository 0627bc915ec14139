#pragma once
// F_DECLARANTE_LISTA: every declarant (list "LST01_ITEM" over the view LST01), narrowed by a
// name range of two letters. From it the user creates, changes and deletes declarants, changes
// a declarant's tax id, opens a declarant's declarations (which replaces this window by the
// declaration list) and starts the attached-documents options of the menu mnuOtrasOpciones.
//
// The name range colAcotacion travels with the user: "&Declaraciones_" hands it to the
// declaration list, which hands it back when the user returns. A range handed back shows in
// the combo boxes with its marks set, so "(Todos)" removes it as it removes a chosen letter.
// The WHERE text quotes the letters as SQL literals.
//
// Record locks (object "DECLARANTE", the tax id) through the network manager: a change holds
// one while its entry window is open, a delete until it ends or is declined, "&Declaraciones_"
// takes one and leaves it held for the declaration list (the main window releases it when the
// declarant list opens again). The tax-id change needs exclusive use of the lock database.
//
// Failures: each routine traps its own with its label; the boxes are in the window's language.

#include "FormularioLista.h"

#include <QString>
#include <memory>

class QAction;
class QComboBox;
class QMenu;

namespace Ui {
class F_DECLARANTE_LISTA;
}

class F_DECLARANTE_LISTA : public FormularioLista {
    Q_OBJECT

public:
    explicit F_DECLARANTE_LISTA(QWidget *parent = nullptr);
    ~F_DECLARANTE_LISTA() override;

    // Open the new-declarant window as soon as the list has loaded.
    bool booNUEVO = false;
    // The declarant to select at the first activation.
    QString strNif;
    bool booSeleccionar = false;
    // The name range: "NOMBRE_DESDE" and "NOMBRE_HASTA" conditions (VALOR, CAMPO, OPERADOR),
    // in the order they were last set.
    Collection colAcotacion;

    // The WHERE text of the range; empty for no range.
    QString strComponerSQLFiltro() const;
    QComboBox *Cbo(int p_intIndice) const;
    QMenu *mnuOtrasOpciones() const { return m_mnuOtrasOpciones; }
    QAction *mnuDAdjuntos(int p_intIndice) const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Comando(int p_intIndice) override;
    void DatosImpresion(int32_t &p_lngTipo, QString &p_strSubtitulo, bool &p_booSubtitulo,
                        int16_t &p_intFuente) const override;

private:
    void CargarValoresCombo();
    void CargarCombo(int p_intIndice);
    void MostrarAcotacion();
    void Cbo_Click(int p_intIndice);
    void AgregarAcotacion(const QString &p_strClave, const QString &p_strValor, const QString &p_strOperador);
    // The selected declarant's tax id; empty when the list has no selected row.
    QString strNifSeleccionado() const;
    // False (after "PAN" 17 and a reload) when the declarant is no longer stored.
    bool booExisteDeclarante(const QString &p_strNif);
    // Reloads the list and selects that declarant.
    void MostrarDeclarante(const QString &p_strNif);
    void Editar(bool p_booNuevo, const QString &p_strNif);
    void Borrar(const QString &p_strNif);
    void Declaraciones(const QString &p_strNif);
    void ModificarNif(const QString &p_strNif);
    void Aviso(int p_lngMensaje);

    std::unique_ptr<Ui::F_DECLARANTE_LISTA> m_ui;
    QMenu *m_mnuOtrasOpciones = nullptr;
    bool m_booAcotacionDesde = false;
    bool m_booAcotacionHasta = false;
    bool m_booPrimeraActivacion = false;
};
