#pragma once
// frmListaBuscar: the list control's search dialog, a tool window of its screen. The user
// types a text, chooses a shown column and a match mode and asks for the first or the next
// matching row; the dialog only records the request in Estado (1 loading, 4 waiting, 5 search
// from the first row, 8 search after the current row, 6 close) and the control, waiting for
// Estado to change, does the search.

#include "Collection.h"
#include "DialogosLista.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmListaBuscar : public QDialog, public iBuscadorLista {
    Q_OBJECT
    Q_PROPERTY(int Estado READ Estado WRITE setEstado NOTIFY EstadoChanged)

public:
    explicit frmListaBuscar(QWidget *parent = nullptr);

    int16_t Estado() const override { return m_Estado; }
    void setEstado(int p_intEstado) override;
    int16_t intIdioma = 0;
    QString strTextoBusqueda;
    int16_t intIndexCampo = 0;
    int16_t intIndexCoincidir = 0;
    Collection colCampos;

    // Sets the dialog up from the properties (texts, lists, last search) and ends with Estado 4.
    void Form_Load();
    // 0-based position in colCampos of the first column labelled p_strEtiqueta; 0 when none.
    int16_t intIndiceCampo(const QString &p_strEtiqueta) const;

    QWidget *widget() override { return this; }
    void Cargar(const BusquedaLista &p_Busqueda, const Collection &p_colCampos, int16_t p_intIdioma) override;
    BusquedaLista Busqueda() const override { return {strTextoBusqueda, intIndexCampo, intIndexCoincidir}; }
    void AlCambiarEstado(QObject *p_contexto, std::function<void()> p_alCambiar) override;

signals:
    void EstadoChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void reportError(const QString &routine, const QString &description) const;
    void cmdBuscar_Click(int index);
    void txtBuscar_Change();

    int16_t m_Estado = 0;
    QLabel *m_lblBuscar[3] = {};
    QLineEdit *m_txtBuscar = nullptr;
    QComboBox *m_cboCampos = nullptr;
    QComboBox *m_cboCoincidir = nullptr;
    QPushButton *m_cmdBuscar[3] = {};
};
