#pragma once
// F_LISTA_PAGINAS: the modal list of the pages of a stored document (a page index of a print
// file): position, sheet number and description. Choice mode: the user picks one page
// (lngPaginaSeleccionada, its 1-based position; the row of the page given is selected at start,
// the first when 0). Selection mode: rows carry check boxes and the ticked positions come back in
// list order (colPaginasSeleccionadas). Accepting without a choice shows
// "DEBE_SELECCIONAR_PAGINA" / "DEBE_SELECCIONAR_PAGINAS" and the window stays open.
//
// The caller sets the members, runs exec() and reads booAceptar and the result; the message
// table must outlive the window. Texts come from the engine's message table in prefix mode.
// Failures are shown under "Form_Load" and "CargarPaginas", or untitled while accepting.

#include "Collection.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class F_LISTA_PAGINAS;
}
class QPushButton;
class QTreeWidget;
class clsGesMSG;
class clsListView;
class clsManejadorControles;

class F_LISTA_PAGINAS : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA_PAGINAS(QWidget *p_parent = nullptr);
    ~F_LISTA_PAGINAS() override;

    bool booModoSeleccion = false;
    std::optional<Collection> colPaginas;
    const clsGesMSG *objGesMensajes = nullptr;
    QString strTituloAlternativo;
    int32_t lngPaginaSeleccionada = 0;
    Collection colPaginasSeleccionadas;
    bool booAceptar = false;

    QTreeWidget *lvPaginas() const;
    QPushButton *cmd(int p_intIndice) const;
    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent *p_event) override;
    void resizeEvent(QResizeEvent *p_event) override;

private:
    void Form_Load();
    void CargarPaginas();
    void Aceptar();

    std::unique_ptr<Ui::F_LISTA_PAGINAS> ui;
    std::unique_ptr<clsManejadorControles> m_manejador;
    std::unique_ptr<clsListView> m_lista;
    bool m_cargado = false;
};
