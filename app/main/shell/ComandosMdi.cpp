#include "ComandosMdi.h"

#include "B_Utilidades_Comun.h"
#include "F_PRESENTADOR.h"
#include "Listas.h"
#include "ListasDeclaracion.h"
#include "QORVA_MAIN.h"
#include "clsGesActualiz.h"
#include "clsGestorCopiaSeguridad.h"
#include "clsImportador.h"

namespace {

class ComandosReales final : public ComandosMdi {
public:
    void AbrirPresentador(QWidget *p_Padre, const QString &p_strIdioma) override
    {
        F_PRESENTADOR::AbrirPresentador(p_Padre, p_strIdioma);
    }
    bool booHayImportador() const override { return true; }
    std::shared_ptr<iImportador> NuevoImportador(const QString &p_strIdioma) override
    {
        auto importador = std::make_shared<clsImportador>();
        importador->strIdioma = p_strIdioma;
        return importador;
    }
    std::shared_ptr<VentanasCopiaSeguridad> VentanasCopia() override { return ventanasCopiaSeguridadReales(); }
    void GestionarActualizaciones(const QString &p_strIdioma, bool &p_booTerminar, bool &p_booCopia) override
    {
        clsGesActualiz actualizaciones;
        actualizaciones.GestionarActualizaciones(B_Utilidades_Comun::lngVersionRevision() > 0, p_strIdioma,
                                                 QORVA_MAIN::strFicheroINI(), B_Utilidades_Comun::lngVersionMayor(),
                                                 B_Utilidades_Comun::lngVersionMenor(),
                                                 B_Utilidades_Comun::lngVersionRevision(), QORVA_MAIN::strCarpetaTrabajo,
                                                 p_booTerminar, p_booCopia);
    }
    std::unique_ptr<VentanaListaOperaciones> NuevaListaOperaciones() override { return listas::NuevaListaOperaciones(); }
    std::unique_ptr<VentanaListaRectificaciones> NuevaListaRectificaciones() override
    {
        return listas::NuevaListaRectificaciones();
    }
};

}  // namespace

std::shared_ptr<ComandosMdi> ComandosMdiReales() { return std::make_shared<ComandosReales>(); }
