#pragma once
// F_DECLARANTE: the entry window of a declarant with its legal representative's tax id, its
// contact person and its representative with postal address. The declarant list opens it
// empty for a new declarant (the form then decides booAlta itself) or with the stored
// declarant in Datos ("DECLARANTE", "REPRESENTANTE", "PRESENTADOR"), whose tax id is then
// never edited. Saves through clsDeclarante (person and declarant rows, then the
// representative), all or nothing.

#include "FormularioPersona.h"
#include "clsDeclarante.h"

#include <memory>

namespace Ui {
class F_DECLARANTE;
}

class F_DECLARANTE : public FormularioPersona {
    Q_OBJECT

public:
    explicit F_DECLARANTE(QWidget *parent = nullptr);
    ~F_DECLARANTE() override;

    bool booAltaDeclarante() const { return booAlta; }

protected:
    void Cargar() override;
    void booPAN_MEM(Collection &p_Datos) override;
    void boomem_pan(const Collection &p_Datos) override;
    bool booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad) override;
    bool booGuardar(Collection &p_Datos) override;
    void NifCambiado(int p_intIndice, const QString &p_strNif) override;
    void Opt_Click(int p_intIndice) override;

private:
    void TomarDeclarante(const QString &p_strNif);
    void TomarRepresentante(const QString &p_strNif);
    Collection presentador() const;

    std::unique_ptr<Ui::F_DECLARANTE> m_ui;
    clsDeclarante m_Declarante;
    bool booAlta = false;
    bool booExistePersonaD = true;
    bool booExistePersonaR = true;
};
