#pragma once
// frmListaOrdenar: the sort dialog. The user moves the labels of the sortable columns from
// the available fields (lvCampos, sorted by label) to the order (lvOrden, each entry marked
// ascending or descending), by the buttons cmdOrden(0..3), the direction menu, a double click
// (turns the marks over) and text drags between and within the lists. Accepting builds the
// chosen order into Orden ({"CAMPO", "TIPO_ORDEN"} entries) and sets booAceptar.
// The caller sets intIdioma, colDefinicion, CamposOrdenables and, when the list has an order,
// Orden and booOrdenEstablecido; then calls Cargar and shows it modal.

#include "Collection.h"
#include "DialogosLista.h"

#include <QDialog>
#include <QTreeWidget>
#include <cstdint>

class QLabel;
class QMenu;
class QPushButton;

// A list of the dialog whose entries drag as their text and which reports texts dropped on it.
class ListaOrdenable : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListaOrdenable(QWidget *parent = nullptr);
    // Handles a drop as the view does. Qt hands the views only the drops of a drag it runs
    // itself, so a caller that builds a drop event (a test) gives it here.
    void soltar(QDropEvent *event) { dropEvent(event); }

signals:
    void textoSoltado(const QString &text, const QPoint &position);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

class frmListaOrdenar : public QDialog, public iOrdenadorLista {
    Q_OBJECT
public:
    // Marks of lvOrden's entries.
    enum Marca { kSinMarca = 0, kAscendente = 1, kDescendente = 2 };

    explicit frmListaOrdenar(QWidget *parent = nullptr);

    int16_t intIdioma = 0;
    Collection colDefinicion;
    Collection CamposOrdenables;
    Collection Orden;
    bool booOrdenEstablecido = false;
    bool booAceptar = false;

    // Lays the dialog out in its language and fills both lists (the load).
    void Cargar();

    ListaOrdenable *lvCampos() const { return m_lvCampos; }
    ListaOrdenable *lvOrden() const { return m_lvOrden; }
    // The mark of lvOrden's entry (0 none, 1 ascending, 2 descending).
    static int marca(const QTreeWidgetItem *item);
    // Moves lvOrden's entry at 1-based position a to position b.
    void ReordenarLista(int a, int b);
    // The direction menu: 1 ascending, 2 descending, 0 closed without a choice.
    int menuDireccion();

    void Preparar(int16_t p_intIdioma, const Collection &p_colDefinicion, const Collection &p_CamposOrdenables,
                  const std::optional<Collection> &p_Orden) override;
    void Mostrar() override;
    bool booAceptado() const override { return booAceptar; }
    Collection OrdenElegido() const override { return Orden; }

private:
    void reportBox(const QString &title, const QString &description) const;
    bool booCampoOrdenable(const QString &label) const;
    static bool booHaySeleccion(const QTreeWidget *list);
    static void EliminarSeleccion(QTreeWidget *list);
    QTreeWidgetItem *addCampo(const QString &label);
    QTreeWidgetItem *addOrden(const QString &label, int mark);
    void setMarca(QTreeWidgetItem *item, int mark);
    static QTreeWidgetItem *findText(const QTreeWidget *list, const QString &text);
    void cmdOrden_Click(int index);
    void cmdAceptar_Click();
    void lvCampos_Drop(const QString &text);
    void lvOrden_Drop(const QString &text, const QPoint &position);

    Collection m_campos;  // field table: label -> {"DESCRIPCION", "CAMPO_BD"}
    bool m_camposDescendente = false;
    QLabel *m_lblOrdenar[2] = {};
    ListaOrdenable *m_lvCampos = nullptr;
    ListaOrdenable *m_lvOrden = nullptr;
    QPushButton *m_cmdOrden[4] = {};
    QPushButton *m_cmdOrdenar[2] = {};
    QMenu *m_mnuOrden = nullptr;
};
