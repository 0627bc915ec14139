#pragma once
// VentanaFicheroCopia: what the two backup file windows (F_GUARDAR names the file to create,
// F_ELEGIR picks the one to restore) share: a drive list and a folder tree over the file system,
// the buttons "Cmd(0)" (accept) and "Cmd(1)" (cancel), the caller's language and folder, the
// load on first show, the window's texts in both languages and the answer the caller reads.
// A window calls montar() after its setupUi; failures are shown under the window's labels.

#include "Idioma.h"

#include <QDialog>
#include <QString>

class ListaCarpetas;
class QComboBox;
class QPushButton;
class QTreeView;

class VentanaFicheroCopia : public QDialog {
    Q_OBJECT

public:
    // "E" Basque, anything else Castilian; the run's language unless the caller gives another.
    QString strIdioma = idiomaEjecucion().strCodigo();
    QString strPathDefecto;
    bool booAceptar = false;

    // The drive list's choice of the volume at `p_intIndice`, as a user's choice would be.
    virtual void Unidad_Change(int p_intIndice) = 0;

protected:
    explicit VentanaFicheroCopia(QWidget *parent);

    // The texts the window shows in each language: its title; the buttons are the same for both.
    struct Textos {
        QString strTituloCastellano;
        QString strTituloEuskera;
    };
    // Binds the window's own controls after setupUi. `p_strEtiquetaCmd` titles a failed click.
    void montar(QComboBox *p_Unidad, QTreeView *p_Carpeta, QPushButton *p_Aceptar, QPushButton *p_Cancelar,
                const Textos &p_Textos, const QString &p_strEtiquetaCmd);
    Idioma idioma() const { return Idioma(strIdioma); }
    // Opens the caller's folder, trapping its failure under "Form Load".
    void abrirCarpetaDefecto();
    // The window's own part of the load on first show; the texts are set after it.
    virtual void Form_Load() = 0;
    // Accept asked: false keeps the window open (the window has said why).
    virtual bool booPuedeAceptar() { return true; }
    // Keeps what the user chose (accepted) or clears it (cancelled).
    virtual void guardarEleccion(bool p_booAceptado) = 0;

    void showEvent(QShowEvent *event) override;
    void Cmd_Click(int p_intIndice);

    ListaCarpetas *m_listas = nullptr;
    QPushButton *m_cmdAceptar = nullptr;

private:
    QPushButton *m_cmdCancelar = nullptr;
    Textos m_textos;
    QString m_strEtiquetaCmd;
    bool m_booCargada = false;
};
