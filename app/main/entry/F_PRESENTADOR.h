#pragma once
// F_PRESENTADOR: the dialog of the one presenter of the declarations, with its representative
// and contact person. The main window's presenter command opens it (AbrirPresentador): with the
// stored presenter in Datos and its tax id in strNif, or empty, when the dialog loads the
// presenter itself and treats it as new. Saves through clsPresentador (person, presenter row,
// representative), all or nothing; DatosGrabados holds what was saved.

#include "FormularioPersona.h"
#include "clsPresentador.h"

#include <memory>

namespace Ui {
class F_PRESENTADOR;
}

class F_PRESENTADOR : public FormularioPersona {
    Q_OBJECT

public:
    explicit F_PRESENTADOR(QWidget *parent = nullptr);
    ~F_PRESENTADOR() override;

    // The presenter's tax id as stored, set by the caller when a presenter exists.
    QString strNif;

    bool booAltaPresentador() const { return booAlta; }

    // The main window's presenter command: loads the stored presenter (if any), shows the
    // dialog modal over `p_Padre` and releases it. Failures are shown titled
    // "mnuPresentador_Click".
    static void AbrirPresentador(QWidget *p_Padre, const QString &p_strIdioma);

protected:
    void Cargar() override;
    void booPAN_MEM(Collection &p_Datos) override;
    void boomem_pan(const Collection &p_Datos) override;
    bool booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad) override;
    bool booGuardar(Collection &p_Datos) override;
    void NifCambiado(int p_intIndice, const QString &p_strNif) override;
    void Opt_Click(int p_intIndice) override;

private:
    void TomarPresentador(const QString &p_strNif);
    void TomarRepresentante();

    std::unique_ptr<Ui::F_PRESENTADOR> m_ui;
    clsPresentador m_Presentador;
    bool booAlta = false;
    QString strNifAnt;
    // The presenter as the dialog read it (clsPresentador::strHuella), which the save checks.
    std::optional<QString> m_strLeido;
    bool booExistePersonaP = false;
    bool booExistePersonaR = false;
};
