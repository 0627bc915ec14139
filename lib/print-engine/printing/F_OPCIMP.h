#pragma once
// F_OPCIMP: the modal draft print options of the preview: the current page, all pages, or pages
// and ranges typed ("1, 5, 4-8", in the order typed, repeats kept) or picked from the page list;
// the copies; the printer. Accepting checks the choice: a selection that cannot be read shows
// "ERROR_RANGO_IMPRESION", copies that are not a whole number from 1 to 99 show
// "ERROR_NUM_COPIAS", and the window stays open. Accept is disabled while the page bounds are
// not valid (0 < lngPaginaMin <= lngPaginaMax) or no printer entry is selected.
//
// The caller sets the members, runs exec() and, when booAceptar is true, reads colPaginas,
// lngCopias and strImpresora (empty: the PDF output). The message table must outlive the
// window. Failures are shown under "Form_Load", "cmd_Click" and "booAgregarIntervalo".

#include "Collection.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class F_OPCIMP;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class clsGesMSG;

class F_OPCIMP : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kMaxCopias = 99;

    explicit F_OPCIMP(QWidget *p_parent = nullptr);
    ~F_OPCIMP() override;

    const clsGesMSG *objGestorMensajes = nullptr;
    int32_t lngPaginaMin = 0;
    int32_t lngPaginaMax = 0;
    int32_t lngPaginaActual = 0;
    std::optional<Collection> colPaginasDocumento;
    QString strImpresora;
    Collection colPaginas;
    int32_t lngCopias = 0;
    bool booAceptar = false;

    QRadioButton *optOpciones(int p_intIndice) const;
    QPushButton *cmd(int p_intIndice) const;
    QLineEdit *txtRango() const;
    QLineEdit *txtCopias() const;
    QToolButton *cmdRango() const;
    QComboBox *cboImpresoras() const;

    void cmd_Click(int p_intIndice);
    void cmdRango_Click();
    // Reads pages and ranges into colPaginas; false (pages read so far kept) on any error.
    bool booAgregarIntervalo(const QString &p_strTexto);

protected:
    void showEvent(QShowEvent *p_event) override;
    bool eventFilter(QObject *p_objeto, QEvent *p_event) override;

private:
    void Form_Load();
    void CargarImpresoras();
    int lngOpcionSeleccionada() const;
    bool booValidarPagina(const QString &p_strTexto, int32_t &p_lngPagina) const;
    void AgregarPaginas(int32_t p_lngDesde, int32_t p_lngHasta);
    void OpcionCambiada();
    void aviso(const char *p_codigo) const;

    std::unique_ptr<Ui::F_OPCIMP> ui;
    bool m_booImpresoraSeleccionada = false;
    bool m_booLimitesValidos = false;
    bool m_cargado = false;
};
