// The update search command of the main window.

#include "Mdi.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "QORVA_MAIN.h"
#include "clsGesActualiz.h"

#include <QMdiArea>

std::function<void(const QString &, bool &, bool &)> Mdi::gestionarActualizaciones;

void Mdi::MnuAyActu_Click()
{
    const QString titulo = QStringLiteral("Menu Actualización");
    bool terminar = false;
    bool copia = false;
    helpers::atrapar(titulo, [&] {
        if (gestionarActualizaciones) {
            gestionarActualizaciones(m_strIdioma, terminar, copia);
            return;
        }
        clsGesActualiz actualizaciones;
        actualizaciones.GestionarActualizaciones(B_Utilidades_Comun::lngVersionRevision() > 0, m_strIdioma,
                                                 QORVA_MAIN::strFicheroINI(), B_Utilidades_Comun::lngVersionMayor(),
                                                 B_Utilidades_Comun::lngVersionMenor(),
                                                 B_Utilidades_Comun::lngVersionRevision(), QORVA_MAIN::strCarpetaTrabajo,
                                                 terminar, copia);
    });
    // The backup asked for first cannot be made under open windows: it says so, and the
    // program does not end without it.
    if (copia && m_mdiArea && !m_mdiArea->subWindowList().isEmpty()) {
        mnuHacerCop_Click();
        return;
    }
    if (copia)
        mnuHacerCop_Click();
    if (terminar)
        MnuDec_Salir();
}
