/*
 * Builds the settings with which the shared folder window serves the support file: control names,
 * box titles, size, behaviour flags and a function that looks up its texts.
 */
#include "VentanaSoporte.h"

#include "clsGestorMensajes.h"

namespace gsal {

F_SELECDIRECT::Forma formaVentanaSoporte(const gmi::clsGestorMensajes *p_GestorMensajes)
{
    F_SELECDIRECT::Forma forma;
    forma.strAceptar = QStringLiteral("CmdAceptar");
    forma.strCancelar = QStringLiteral("CmdCancelar");
    forma.strCrear = QStringLiteral("CmdCrearCarpeta");
    forma.strTituloAceptar = QStringLiteral("cmdAceptar_Click");
    forma.strTituloCrear = QStringLiteral("CmdCrearCarpeta_Click");
    forma.strTituloUnidad = QStringLiteral("Drive Change");
    // Only the pointer is captured, so the message manager must outlive every window that uses
    // this form.
    forma.mensaje = [p_GestorMensajes](const QString &p_strCodigo, const QString &p_strIdioma) {
        return p_GestorMensajes ? p_GestorMensajes->strMensaje(p_strCodigo, QStringLiteral("MEN"), p_strIdioma) : QString();
    };
    forma.booNegrita = false;
    forma.booEncima = true;
    forma.booAvisarCarpeta = false;
    forma.booReintentarUnidad = true;
    forma.tamano = QSize(440, 440);
    return forma;
}

}  // namespace gsal
