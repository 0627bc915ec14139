#pragma once
// F_PERIODO: the modal dialog that fixes a declaration's key data (exercise, period, kind and
// the monthly-change mark) and stores them itself before reporting back: a new declaration
// (booAlta) is inserted under the next free sequence of its period; an existing one is moved
// to its new key (a new sequence only when its exercise or period changed), its operations
// and rectifications following through the write database's relations.
//
// In: booAlta, strNif, lngEjercicio, strPeriodo, strDescPeriodo, lngSecuencia, strIdioma.
// Out, when booModificado: lngEjercicio, strPeriodo, lngSecuencia, strTipoDec ("S"/"N"),
// strMarcaMensual ("X"/""). Nothing is stored and booModificado stays false after a refused
// check, a failed save (a key taken meanwhile, a row another user moved) or a failed
// sequence query; the dialog then stays open with the user's choices.
//
// The period combo lists "PERIODOS_ORDEN" in order: position n is ORDEN n. Cancel asks
// ("PAN", 10) when anything was changed since load, the mark included.

#include "FormularioEntrada.h"
#include "clsDeclaracion.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class F_PERIODO;
}

class F_PERIODO : public FormularioEntrada {
    Q_OBJECT

public:
    explicit F_PERIODO(QWidget *parent = nullptr);
    ~F_PERIODO() override;

    bool booAlta = false;
    int32_t lngEjercicio = 0;
    QString strNif;
    QString strPeriodo;
    QString strDescPeriodo;
    QString strTipoDec;
    QString strMarcaMensual;
    int32_t lngSecuencia = 0;
    bool booModificado = false;

    QComboBox *CboEjercicio() const;
    QComboBox *CboPeriodo() const;
    QCheckBox *chk(int p_intIndice) const;
    QRadioButton *opt(int p_intIndice) const;

    // The position (from 1) of the period with that description in the language; 0 when none.
    int intIndicePeriodo(const QString &p_strDescripcion);
    // The next free sequence of the declarant, exercise and period; 0 when the query failed
    // (it has said why).
    int32_t lngSecuenciaNueva(const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strCodPeriodo);
    // True when the screen is NOT acceptable: the refusal has been shown and the focus is on
    // the period combo.
    bool booValidarPantalla();

protected:
    void Cargar() override;
    void booPAN_MEM(Collection &p_Datos) override;
    void boomem_pan(const Collection &) override {}
    bool booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad) override;
    bool booGuardar(Collection &p_Datos) override;
    void Opt_Click(int p_intIndice) override;

private:
    void CargarValoresCombo();
    QString strCodigoPeriodo(const QString &p_strDescripcion);
    int intObtenerIndiceTipoDeclaracion();
    bool booMarcaCambioPeriodoMensual();
    QString strValorGuardado(const QString &p_strCampo, const QString &p_strTitulo);
    void Cambio();

    std::unique_ptr<Ui::F_PERIODO> m_ui;
    clsDeclaracion objDeclaracion;
    Collection colPeriodosOrden;
    int32_t lngEjercicioAnt = 0;
    QString strPeriodoAnt;
    int32_t lngSecuenciaAnt = 0;
    // What the accept computed, handed from the check to the save.
    int32_t m_lngEjercicioNuevo = 0;
    QString m_strPeriodoNuevo;
    int32_t m_lngSecuenciaNueva = 0;
    QString m_strTipo;
    QString m_strMarca;
};
