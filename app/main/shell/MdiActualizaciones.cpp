// The update search command of the main window.

#include "Mdi.h"

#include "Atrapar.h"
#include "ComandosMdi.h"

#include <QMdiArea>

void Mdi::MnuAyActu_Click()
{
    const QString titulo = QStringLiteral("Menu Actualización");
    bool terminar = false;
    bool copia = false;
    helpers::atrapar(titulo, [&] { m_comandos->GestionarActualizaciones(m_strIdioma, terminar, copia); });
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
