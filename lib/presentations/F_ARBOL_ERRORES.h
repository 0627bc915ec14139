#pragma once
// F_ARBOL_ERRORES: the error list window. Shows the groups of an error tree (clsArbolErrores)
// in a tree control, one node per group (at most 1,000) and one per error item, each with the
// picture of its kind, and prints the tree as a paginated listing (at most 5,000 nodes, lines
// wrapped at 110 characters, 78 lines a page under an 8-line header in the message table's
// language). Caption, exit button and progress texts come from the message table.
//
// Loading failures are shown in information boxes titled "Form Load" and loading goes on; a
// header failure under "Imprimir Cabeceras"; the rest of printing reports nothing.

#include "Collection.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class clsGesMSG;
class QTreeWidgetItem;

namespace Ui {
class F_ARBOL_ERRORES;
}

class F_ARBOL_ERRORES : public QDialog {
    Q_OBJECT

public:
    explicit F_ARBOL_ERRORES(QWidget *parent = nullptr);
    ~F_ARBOL_ERRORES() override;

    int32_t lngTamaLetraListado = 8;
    clsGesMSG *objGestorMensajes = nullptr;
    Collection colErrores;
    // Error items the tree refused past its maximum; a last node says how many.
    int32_t lngErroresNoMostrados = 0;
    void setStrModelo(const QString &p_strModelo) { m_strModelo = p_strModelo; }

    // The listing lines of the current tree nodes, wrapped (without page headers).
    QStringList LineasListado() const;
    // The eight header lines of a page.
    QStringList Cabeceras(const QString &p_strFecha, const QString &p_strHora, const QString &p_strTitulo,
                          int32_t p_lngPagina, int32_t p_lngPaginas, const QString &p_strModelo) const;
    // Prints the listing on the chosen printer (the print button).
    void Imprimir();

    // Width used for wrapping; cut position and pieces of a text for a width.
    static constexpr int kAnchoLinea = 110;
    static int CalcularPosicionCorte(const QString &p_strTexto, int p_intAncho);
    static QStringList SepararEnTrozos(const QString &p_strTexto, int p_intAncho);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    void AnchoParaLineas();
    QTreeWidgetItem *agregarNodo(QTreeWidgetItem *padre, const QString &texto, int imagen);

    std::unique_ptr<Ui::F_ARBOL_ERRORES> ui;
    QString m_strModelo;
    bool m_cargado = false;
};
