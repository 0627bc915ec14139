/*
 * Gives a list window a child frame in the main window, and shows it on its own when there is no
 * main window or AgregarHija returns no frame.
 */
#include "ManejadorListaDeclaracion.h"

#include "VentanaPrincipal.h"
#include "QORVA_MAIN.h"

namespace listas {

void MostrarVentanaLista(QWidget *p_ventana)
{
    if (VentanaPrincipal *principal = VentanaPrincipal::actual()) {
        if (QMdiSubWindow *hija = principal->AgregarHija(p_ventana)) {
            hija->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            hija->show();
            return;
        }
    }
    p_ventana->show();
}

}  // namespace listas
