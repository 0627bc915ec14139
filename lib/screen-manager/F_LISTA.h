#pragma once
// F_LISTA: the modal pick list of code descriptions (clsGestorPantallas::
// booDesplegarListaDescripciones). It shows each item of a code list with its code and its
// description in the chosen language, sorted by code or by description, and hands back the
// row the user accepted. The members are set before it is shown and read after it closes.

#include "Collection.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class clsManejadorControles;

namespace Ui {
class F_LISTA;
}

class F_LISTA : public QDialog {
    Q_OBJECT

public:
    explicit F_LISTA(QWidget *parent = nullptr);
    ~F_LISTA() override;

    // Items with "CODIGO", "DES_CAS" and "DES_EUS".
    Collection Lista;
    // "E" Basque; anything else Castilian.
    QString strIdioma = QStringLiteral("C");
    QString strTitulo = QStringLiteral("Tremorako Lurralde Batzarra");
    // Twips; 0 keeps the design size.
    int32_t lngAncho = 0;
    int32_t lngAlto = 0;
    // Captions of the two sort options; blank gives the language's own.
    QString strDescripcionOption1;
    QString strDescripcionOption2;
    bool booOrdenable = true;

    // Set when the window closes.
    bool booAceptar = false;
    QString strCodigo;
    QString strDescripcion;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    void opt_Click(int p_intIndice);
    void grdLista_SelChange();
    void cmd_Click(int p_intIndice);
    // Moves to a row the user reaches by keyboard: the first or last row, or the first whose
    // code or description starts with what was typed.
    void irAFila(int32_t p_lngFila);
    bool booTecleado(const QString &p_strTexto);

    std::unique_ptr<Ui::F_LISTA> m_ui;
    std::unique_ptr<clsManejadorControles> m_manejador;
    QString m_strCampoDescripcion = QStringLiteral("DES_CAS");
    bool m_cargada = false;
    QString m_strTecleado;
    qint64 m_lngUltimaTecla = 0;
};
