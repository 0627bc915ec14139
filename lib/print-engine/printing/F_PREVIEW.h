#pragma once
// F_PREVIEW: the preview of a page-description print file, one page at a time: the page's form
// picture with its values drawn on it (picPagina), its sheet number and description, navigation
// by buttons, Page Up / Page Down, the page box and the page list, the picture moved by the
// arrows or dragged, draft printing through F_OPCIMP, and two closing buttons whose meaning
// depends on the mode (lngTipoPreview 0 free: "IMPRIMIR" / "CERRAR"; 1 draft: first hidden;
// 2 declaration: "OBTENER_DECLARACION" / "CANCELAR", no draft printing).
//
// The caller sets the public members, shows the window (not modal) and waits while booActivo
// (ClsProcesadorImpresion::Preview); booImprimir tells whether the first button closed it.
// The processor must outlive the window. Closing is refused while a page loads.
//
// Draft printing: each page a printer job of its own; where the output is a PDF file, all the
// pages of one request go into one file, told once. A field whose value is the reference prints
// as "BORRADOR" (only the copy printed). A document that does not reach its file or printer
// whole stops the draft and is told once: "IMPRESO_INCOMPLETO" followed by the printer's reason
// (the file is not left).
//
// Failures are shown under "Form_Load", "Form_Activate", "CargarPagina", untitled in the
// button handlers; keys, page box, arrows, drag, resize and closing pass over theirs.

#include "Collection.h"

#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class F_PREVIEW;
}
class ClsProcesadorImpresion;
class PictureBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class VisorPaginas;
class clsManejadorControles;

class F_PREVIEW : public QWidget {
    Q_OBJECT
public:
    explicit F_PREVIEW(QWidget *p_parent = nullptr);
    ~F_PREVIEW() override;

    QString strImpresora;
    QString strReferencia;
    bool booMostrarEjemplarNoValido = false;
    ClsProcesadorImpresion *objPI = nullptr;
    QString strFichero;
    int32_t lngTipoPreview = 0;
    bool booImprimir = false;
    bool booActivo = false;

    QPushButton *cmd(int p_intIndice) const;
    QToolButton *cmdPaginacion(int p_intIndice) const;
    QLineEdit *txtPagina() const;
    PictureBox *picPagina() const;
    QLabel *imgMover(int p_intIndice) const;
    QLabel *imgAzul(int p_intIndice) const;
    int32_t lngPaginaActual() const { return m_paginaActual; }
    int32_t lngNumPaginas() const { return m_indice ? m_indice->count() : 0; }

    void cmd_Click(int p_intIndice);
    void cmdPaginacion_Click(int p_intIndice);
    void imgMover_Click(int p_intIndice);

signals:
    void Descargado();

protected:
    void showEvent(QShowEvent *p_event) override;
    void resizeEvent(QResizeEvent *p_event) override;
    void closeEvent(QCloseEvent *p_event) override;
    bool eventFilter(QObject *p_objeto, QEvent *p_event) override;

private:
    void Form_Load();
    void Form_Activate();
    void CargarPagina(int32_t p_lngPagina, bool p_booCentrar);
    void MostrarNumeroPagina();
    void ImprimirBorradores();
    void ListaPaginas();
    QString mensaje(const QString &p_strCodigo) const;

    std::unique_ptr<Ui::F_PREVIEW> ui;
    std::unique_ptr<clsManejadorControles> m_manejador;
    std::optional<Collection> m_indice;
    std::optional<Collection> m_valoresDOC;
    std::optional<Collection> m_pagina;
    int32_t m_paginaActual = 0;
    bool m_cargando = false;
    bool m_primeraActivacion = false;
    bool m_cargado = false;
    VisorPaginas *m_visor = nullptr;  // owned by the window
};
