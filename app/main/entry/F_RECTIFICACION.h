#pragma once
// F_RECTIFICACION: the entry window of one rectification of a declaration: the operation as
// it was declared in an earlier period (country, tax number, name, key, exercise, period,
// base) and as it should have been (country, tax number, name, key, base), with the kind
// "Importe" (only the amount is corrected) or "Otros Datos". The rectification list opens it
// for a new one (booAlta) or to change the stored one; Datos holds "DECLARANTE",
// "DECLARACION" and "RECTIFICACION". The caller waits until it unloads and reads
// DatosGrabados (nothing when nothing was saved).
//
// With "Importe" the rectified country, tax number, name and key are read-only copies of the
// declared ones and only the rectified base is typed. A new rectification stays on "Importe"
// until its seven declared values have been filled once; that first completion copies the
// declared base to the rectified one too, later ones everything but the base. Typing in a key
// box shows its description at once or opens its pick list; leaving a country or period box
// completes a typed prefix or opens its pick list. The stored kind is the one computed from
// the two sides, whatever option is selected. Cancel asks ("PAN", 10) once anything was typed.

#include "FormularioEntrada.h"
#include "clsRectificacion349.h"

#include <memory>

class QLabel;

namespace Ui {
class F_RECTIFICACION;
}

class F_RECTIFICACION : public FormularioEntrada {
    Q_OBJECT

public:
    explicit F_RECTIFICACION(QWidget *parent = nullptr);
    ~F_RECTIFICACION() override;

    bool booAlta = false;

    QLabel *lblDat(int p_intIndice) const;
    // The code list the period pick list offers for the declared exercise typed.
    QString strListaPeriodos() const;

protected:
    void Cargar() override;
    void booPAN_MEM(Collection &p_Datos) override;
    void boomem_pan(const Collection &p_Datos) override;
    bool booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad) override;
    bool booGuardar(Collection &p_Datos) override;
    void txt_Change(int p_intIndice) override;
    void txt_LostFocus(int p_intIndice) override;
    void Opt_Click(int p_intIndice) override;
    void cmdL_Click(int p_intIndice) override;

private:
    void HabilitarRectificacion(Collection &p_Datos, bool p_booHabilitar);
    void AsignarDeclaradoRectificado(Collection &p_Datos, bool p_booBase);
    // Screen to a new data set and back; with `p_booAsignar` the declared side is copied onto
    // the rectified one (the base too with `p_booBase`) before it is shown.
    void RefrescarRectificacion(bool p_booAsignar, bool p_booBase);
    bool booLadoDeclaradoCompleto() const;
    // The keys' description boxes keep one size, whatever description they show.
    void FijarDescripcionesClave();

    std::unique_ptr<Ui::F_RECTIFICACION> m_ui;
    clsRectificacion349 m_Rectificacion;
    int lngUltimoFoco = 0;
    bool booTipoFijo = false;
    bool booRectificadoIniciado = false;
    bool m_booAltaCarga = false;
};
