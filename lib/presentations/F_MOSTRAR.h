#pragma once
// F_MOSTRAR: shows lines of text, added one by one (AddMensaje) and then those of a file
// (strFichero), as one text (the default style) or as a list, and prints them on the chosen
// printer in a fixed-pitch font. Caption, style, file and lines are taken when the window is
// shown. A file is read as Windows-1252 bytes; a line ends at CR LF, CR or LF. A missing or
// unreadable file leaves the window without its lines and shows nothing. When it has loaded,
// the window puts back a waiting pointer its opener set. Load failures are shown under
// "Form Load"; printing reports nothing.

#include "Collection.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class F_MOSTRAR;
}

class F_MOSTRAR : public QDialog {
    Q_OBJECT

public:
    explicit F_MOSTRAR(QWidget *parent = nullptr);
    ~F_MOSTRAR() override;

    QString strTitulo;
    Collection colMensajes;
    QString strFichero;

    void EstiloLista() { m_estilo = 2; }
    void EstiloTexto() { m_estilo = 1; }
    void Clear() { colMensajes.clear(); }
    void AddMensaje(const QString &p_strMensaje) { colMensajes.add(Variant(p_strMensaje)); }
    void CargarFichero();
    // The print button: every line of colMensajes on the chosen printer.
    void Imprimir();

protected:
    void showEvent(QShowEvent *event) override;
    // Enter closes the window, as its close box does: printing takes the print button itself.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Cargar();

    std::unique_ptr<Ui::F_MOSTRAR> ui;
    int m_estilo = 1;
    bool m_cargado = false;
};
