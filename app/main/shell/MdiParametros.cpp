// The main window's parameters command: the application parameters window over the program's
// settings file; what it writes takes effect at the next start.
#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "KVG_FIC.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "clsGesParamApp.h"

void Mdi::mnuParams_Click()
{
    helpers::sinAviso([&] {
        clsGesParamApp parametros;
        bool booHabilitarTRUSK = true;
        parametros.Gestionar(m_strIdioma, QORVA_MAIN::strFicheroINI(),
                             KVG_FIC::strComponerRuta(QORVA_MAIN::strCarpetaTrabajo, QStringLiteral("QORVAW10.MDB")),
                             KVG_FIC::strComponerRuta(QORVA_MAIN::strRutaAplicacion, QStringLiteral("QORVAN10.MDB")),
                             KVG_FIC::strComponerRuta(QORVA_MAIN::strRutaAplicacion, QStringLiteral("QORVA_2010")),
                             B_Utilidades_Comun::lngVersionMayor(), B_Utilidades_Comun::lngVersionMenor(),
                             B_Utilidades_Comun::lngVersionRevision(), booHabilitarTRUSK);
    });
}
