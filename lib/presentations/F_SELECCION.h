#pragma once
// F_SELECCION: the window in which the user picks the declarations to present. It shows the
// manager's declaration rows (one column per visible query column, multiple selection, never
// re-sorted, so list position i is row i of colDeclaraciones), one drop-down per filter side by
// side above the list, buttons to select all and to print the list, and along the bottom the
// command array cmd: sort order (0), print the selected declarations (1), file for the online
// portal (2), change of payment form (3), exit (4). Commands 1 to 3 hand the selected rows to
// the manager's presentation object.
//
// Everything comes from the manager (objGesPresentacion), which must be set before the window
// is shown and outlive it. booActivo stays true until the window unloads (closes), when
// `descargada` is emitted; while a presentation runs every control is disabled and the window
// refuses to close. The window is a top-level window; closing hides it (the manager releases it).
//
// Failures: Form Load, Inicializar Pantalla, Cargar Lista, cmd Click, Imprimir Lista and the
// reload of the filters (empty title) show theirs and go on; the rest pass over theirs.

#include "Collection.h"
#include "clsGesPresentacion.h"
#include "clsListView.h"
#include "clsManejadorControles.h"

#include <QWidget>
#include <memory>

namespace Ui {
class F_SELECCION;
}
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class F_SELECCION : public QWidget, public iVentanaSeleccion {
    Q_OBJECT
public:
    explicit F_SELECCION(clsGesPresentacion *p_objGesPresentacion, QWidget *parent = nullptr);
    ~F_SELECCION() override;

    bool booActivo = true;
    clsGesPresentacion *objGesPresentacion = nullptr;

    // Prints every row of the manager's list.
    void ImprimirLista();
    void cmd_Click(int p_intIndice);
    void cboSeleccion_Click(int p_intIndice);
    void cmdSelAll_Click();

    QPushButton *cmd(int p_intIndice) const;
    QLabel *lbl(int p_intIndice) const;
    QComboBox *cboSeleccion(int p_intIndice) const;
    QLabel *lblCombo(int p_intIndice) const;
    QTreeWidget *lstPresentacion() const;
    clsListView &listView() { return m_objListView; }

    QWidget *widget() override { return this; }
    bool booMostrar(QObject *p_contexto, std::function<void()> alDescargar) override;
    void OlvidarGestor() override { objGesPresentacion = nullptr; }

signals:
    // The window has unloaded: booActivo is false.
    void descargada();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void InicializarPantalla();
    void CargarLista();
    void RecargarFiltros();
    void conectarFiltro(QComboBox *p_cbo, int p_intIndice);

    std::unique_ptr<Ui::F_SELECCION> ui;
    bool m_booCargando = false;
    bool m_booProcesando = false;
    bool m_cargado = false;
    Collection m_colSeleccionados;
    clsListView m_objListView;
    clsManejadorControles m_objManejadorControles;
};
