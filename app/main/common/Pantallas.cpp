/*
 * Prepares a window from the shared screen manager and works out the path of the settings file
 * named after the running program.
 */
#include "Pantallas.h"

#include "Folders.h"
#include "KVG_FIC.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsDefinicionPantalla.h"
#include "clsGestorPantallas.h"

#include <QCoreApplication>

namespace shell {

void InicializarPantalla(const QString &p_strPantalla, QWidget *p_Form, const QString &p_strIdioma,
                         bool p_booCentrar)
{
    // The shared manager is empty until start-up creates it and again after LiberarGestores, so a
    // window opened outside that span ends here with an error the caller must trap.
    if (!QORVA_MAIN::objGestorPantallas)
        throw RunError::fromNumber(kErrObjectRequired);
    const auto definicion =
        QORVA_MAIN::objGestorPantallas->Definiciones().item(p_strPantalla).objectAs<clsDefinicionPantalla>();
    if (!definicion)
        throw RunError::fromNumber(kErrObjectRequired);
    definicion->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

QString strFicheroINIPrograma()
{
    const QString nombre = QCoreApplication::applicationName() + QStringLiteral(".INI");
    const QString fichero = platform::writableProgramFile(nombre);
    return fichero.isEmpty() ? KVG_FIC::strComponerRuta(platform::programFolder(), nombre) : fichero;
}

}  // namespace shell
