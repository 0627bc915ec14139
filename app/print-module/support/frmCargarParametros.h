#pragma once
// frmCargarParametros: the window in which the operator types the print module's parameters
// when it was started without a parameter file. One row per parameter definition, in the
// definitions' order: a caption (ENTRADA_INI and a dotted leader), an entry of the row's kind
// (TIPO_CONTROL_PANTALLA "TXT" a text box, "SFC" a text box with a "..." file button, "PRI" the
// installed printers) and, for "SFC", the button. It proposes the values of its own settings
// file ~FicPar.ini (per-user, readable by its user alone) and on "Aceptar" writes every row back
// under the row's section and key; clsGestorParametros then reads that file as the parameter
// file. Its texts are Castilian: no language is known yet. Places are the design's twips, 15 to
// a pixel; the height follows the number of rows.
//
// booCrearControles answers False after a box titled "booCrearControles" (OK and Cancel) when a
// definition cannot be built (the first row of an unknown kind); a later unknown kind takes the
// kind of the row before it. A failed write on "Aceptar" leaves booAceptar False and the window
// open.
#include "Collection.h"
#include "clsGestorParametros.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gmi {

class frmCargarParametros : public QDialog, public iVentanaParametros {
    Q_OBJECT

public:
    explicit frmCargarParametros(QWidget *parent = nullptr);
    ~frmCargarParametros() override;

    Collection colPlantillaForm;
    Collection colValores;
    bool m_booAceptar = false;
    QString m_strFicheroINI;
    bool booValdef = false;

    // How the "..." file dialog is asked → the chosen file, empty when cancelled. A non-native
    // QFileDialog unless replaced (tests answer without a window).
    std::function<QString()> elegirFichero;

    bool booCrearControles(const Collection &p_colPlantillaForm, bool p_booValdef) override;
    void MostrarModal() override;
    bool booAceptar() const override { return m_booAceptar; }
    QString strFicheroINI() const override { return m_strFicheroINI; }

    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEscogerFichero_Click(int p_intIndice);

    // Twips of the design: the window's height and the tops of the two buttons.
    int lngAltoTwips() const { return m_lngAlto; }
    static constexpr int kTwipsPorPixel = 15;
    // The settings file of the window: ~FicPar.ini in the per-user folder.
    static QString strFicheroPorDefecto();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Fila {
        QLabel *etiqueta = nullptr;
        QLineEdit *texto = nullptr;
        QComboBox *lista = nullptr;
        QPushButton *boton = nullptr;
    };
    void Colocar(QWidget *p_control, int p_left, int p_top, int p_width, int p_height);

    std::vector<Fila> m_filas;
    QPushButton *m_cmdAceptar = nullptr;
    QPushButton *m_cmdCancelar = nullptr;
    int m_lngAlto = 0;
};

}  // namespace gmi
