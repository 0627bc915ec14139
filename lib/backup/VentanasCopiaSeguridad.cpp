// The real windows of the backup manager.

#include "ClsLLamarInforme.h"
#include "F_ELEGIR.h"
#include "F_GUARDAR.h"
#include "clsGestorCopiaSeguridad.h"

namespace {

// Each call builds its window on the stack and runs it modally, so no choice carries over from one
// call to the next.
class VentanasReales : public VentanasCopiaSeguridad {
public:
    bool booPedirNombre(const QString &p_strIdioma, const QString &p_strCarpeta, const QString &p_strNombreDefecto,
                        QString &p_strRuta) override
    {
        F_GUARDAR ventana;
        // Language, folder and default name must be set before exec(), since the window loads
        // itself when first shown.
        ventana.strIdioma = p_strIdioma;
        ventana.strPathDefecto = p_strCarpeta;
        ventana.strArchivoDefecto = p_strNombreDefecto;
        ventana.exec();
        // The path is overwritten on cancel too, so the caller must look at the returned flag
        // before using it.
        p_strRuta = ventana.strArchivoEscogido();
        return ventana.booAceptar;
    }

    bool booElegirCopia(const QString &p_strIdioma, const QString &p_strCarpeta, QString &p_strRuta) override
    {
        F_ELEGIR ventana;
        ventana.strIdioma = p_strIdioma;
        ventana.strPathDefecto = p_strCarpeta;
        ventana.AddExtension(QStringLiteral("*.KVO"), QStringLiteral("Copia de seguridad"),
                             QStringLiteral("Segurtasun  kopia"));
        ventana.exec();
        p_strRuta = ventana.strArchivoEscogido();
        return ventana.booAceptar;
    }

    bool booMostrarInforme(ClsLLamarInforme &p_Informe) override
    {
        // The answer is read from the caller's own report object once the call returns.
        p_Informe.MostrarFormularioInforme();
        return p_Informe.booAceptar;
    }
};

}  // namespace

// The only way to reach the class above from outside; each call makes a new, stateless object.
std::shared_ptr<VentanasCopiaSeguridad> ventanasCopiaSeguridadReales()
{
    return std::make_shared<VentanasReales>();
}
