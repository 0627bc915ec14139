#pragma once
// F_ORDEN: the sort-order window of the selection list. Two lists side by side, the sortable
// columns not yet in the order (lst(0)) and the columns of the order (lst(1), first key on top),
// and four buttons that move columns between them: ">" the selected one, ">>" all, "<" the
// selected one back, "<<" all back. Every move changes the manager's colOrden at once; there is
// no cancel. booDatosModificados tells the caller, once the window has closed, whether the
// order changed.
//
// The manager must be set before the window is shown and outlive it. Failures of the load are
// shown under "Form Load"; the moves pass over theirs.

#include <QDialog>
#include <memory>

namespace Ui {
class F_ORDEN;
}
class QListWidget;
class QPushButton;
class clsGesPresentacion;

class F_ORDEN : public QDialog {
    Q_OBJECT
public:
    explicit F_ORDEN(QWidget *parent = nullptr);
    ~F_ORDEN() override;

    bool booDatosModificados = false;
    clsGesPresentacion *objGesPresentacion = nullptr;

    // The lists (0 the columns not in the order, 1 the order) and the move buttons (0 to 3, as
    // below); any other index is the caller's mistake.
    QListWidget *lst(int p_intIndice) const;
    QPushButton *cmd(int p_intIndice) const;
    // A move button (0 ">", 1 ">>", 2 "<", 3 "<<").
    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void CargarCamposDisponibles();
    void CargarCamposOrden();
    bool booCampoEnOrden(const QString &p_strNombre) const;

    std::unique_ptr<Ui::F_ORDEN> ui;
    bool m_cargado = false;
};
