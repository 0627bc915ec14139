#pragma once
// F_DOC_KVO: the viewer of printed-form documents. One document of an opened document file is
// shown a page at a time over its form picture (picPagina, inside picFondo); the user pages by
// buttons, Page Up / Page Down, the page box and the page list, moves the picture by the arrows
// or by dragging it, prints chosen pages (F_OPCIMP; each page a printer job of its own), saves
// the document to a document file (asking before replacing one) and opens another.
//
// Only the document manager creates it (clsGesDocKVO::PrevisualizarDocumento, through
// CrearVentanaDocKVO, which sets objGesDoc): it opens the file (booAbrirDocumento, not
// shown), shows the window and waits while booActivo. Everything else comes through the manager: print processor (messages, printer),
// library folder, settings file. Texts are the engine's messages in the processor's language.
//
// Settings: section "Opciones" of the manager's settings file, "CarpetaAbrir" and
// "CarpetaGuardar": the dialogs' folders, replaced by the folder of every file opened or saved;
// a stored folder that is gone reads as the user's home folder.
//
// Failures: boxes titled "Form_Load", "Form_Activate", "CargarPagina", "Toolbar1_ButtonClick",
// untitled in the pagination and print handler; opening, saving and closing show only their own
// messages. Closing is refused while a page loads.

#include "Collection.h"
#include "clsGesDocKVO.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class F_DOC_KVO;
}
namespace platform {
class Database;
}
class ClsProcesadorImpresion;
class PictureBox;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class clsDocKVO;
class clsFTP;
class VisorPaginas;
class clsManejadorControles;

class F_DOC_KVO : public QWidget, public iVentanaDocKVO {
    Q_OBJECT
public:
    explicit F_DOC_KVO(QWidget *p_parent = nullptr);
    ~F_DOC_KVO() override;

    clsGesDocKVO *objGesDoc = nullptr;  // not owned; set first
    QString strImpresora;
    bool booActivo = false;
    // How the file to save into is asked, starting in the given folder → the chosen file, empty
    // when cancelled. The save dialog unless replaced (tests answer without a window).
    std::function<QString(const QString &p_strCarpeta)> elegirFicheroGuardar;

    QString strCarpetaGuardar() const;
    void strCarpetaGuardar(const QString &p_strCarpeta);
    QString strCarpetaAbrir() const;
    void strCarpetaAbrir(const QString &p_strCarpeta);
    // Opens a document file (an empty path asks for one) and chooses the document to show; shows
    // its first page when the window is already on screen (p_booMostrar).
    bool booAbrirDocumento(const QString &p_strArchivo, bool p_booMostrar) override;
    void MostrarMaximizada() override;
    bool booAbierta() const override { return booActivo; }
    ClsProcesadorImpresion *objPI() const;
    std::shared_ptr<clsFTP> objFTP() const;
    platform::Database *objDTB() const;
    std::shared_ptr<clsDocKVO> objDocKVO() const;
    QString strArchivoINI() const;
    QString strBiblioteca() const;

    QToolBar *Toolbar1() const;
    QAction *boton(const QString &p_strClave) const;
    QPushButton *cmd(int p_intIndice) const;
    QToolButton *cmdPaginacion(int p_intIndice) const;
    QLineEdit *txtPagina() const;
    PictureBox *picPagina() const;
    QWidget *picFondo() const;
    QLabel *imgMover(int p_intIndice) const;
    QLabel *imgAzul(int p_intIndice) const;
    QLabel *lblNumHoja() const;
    QLabel *lblDescripcionHoja() const;
    int32_t lngPaginaActual() const { return m_paginaActual; }
    int32_t lngNumPaginas() const;

    void cmd_Click(int p_intIndice);
    void cmdPaginacion_Click(int p_intIndice);
    void imgMover_Click(int p_intIndice);
    void Toolbar1_ButtonClick(const QString &p_strClave);

protected:
    void showEvent(QShowEvent *p_event) override;
    void resizeEvent(QResizeEvent *p_event) override;
    void closeEvent(QCloseEvent *p_event) override;
    bool eventFilter(QObject *p_objeto, QEvent *p_event) override;

private:
    void Form_Load();
    void Form_Activate();
    void CargarPagina(int32_t p_lngPagina, bool p_booCentrar);
    void ActualizarTextoPagina();
    Collection colPropiedadesPaginas() const;
    void ImprimirPaginas();
    void Guardar();
    QString mensaje(const QString &p_strCodigo) const;
    QString strCarpeta(const QString &p_strClave) const;
    void strCarpeta(const QString &p_strClave, const QString &p_strCarpeta);

    std::unique_ptr<Ui::F_DOC_KVO> ui;
    std::unique_ptr<clsManejadorControles> m_manejador;
    std::optional<Collection> m_documentos;
    int32_t m_documento = 0;
    std::optional<Collection> m_paginaActual_col;
    int32_t m_paginaActual = 0;
    bool m_cargando = false;
    bool m_primeraActivacion = false;
    bool m_cargado = false;
    VisorPaginas *m_visor = nullptr;  // owned by the window
};
