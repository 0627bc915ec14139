// The main window's backup command: the write database into a backup file the user names.
#include "Atrapar.h"
#include "ComandosMdi.h"
#include "KVG_FIC.h"
#include "Mdi.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "clsGestorCopiaSeguridad.h"
#include "clsGestorRed.h"
#include "clsInterfazAlmacDAO36.h"

#include <QMdiArea>

// The work on the file sits between booCerrarParaCopia and ReabrirTrasCopia. Once the first has
// returned true, every path has to reach the second, or the program is left without its write
// database connection. MnuAyActu_Click runs this command too.
void Mdi::mnuHacerCop_Click()
{
    const QString titulo = QStringLiteral("Hacer copia seguridad");
    const QString idioma = m_strIdioma;
    auto mensaje = [&](int32_t p_lngNumero, const QString &p_strMas = {}) {
        platform::messageBox().show(windowTitle(),
                                    QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), p_lngNumero, idioma) + p_strMas,
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    };
    // The database is closed and opened again under the open windows: their lists' statements
    // would outlive their connection.
    if (m_mdiArea && !m_mdiArea->subWindowList().isEmpty()) {
        platform::messageBox().show(windowTitle(), QORVA_MAIN::strObtenerMensaje(QStringLiteral("CS"), 2, idioma),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return;
    }
    // 1, 2.
    if (!booCerrarParaCopia(titulo)) {
        // A false result comes before CerrarBD is reached, so the connection is untouched and
        // there is nothing to reopen.
        mensaje(16);
        return;
    }
    // 3 to 7.
    helpers::atrapar(titulo, [&] {
        // The manager lives inside this lambda, so it is destroyed before ReabrirTrasCopia opens
        // the database again.
        clsGestorCopiaSeguridad gestor([this] { return m_comandos->VentanasCopia(); });
        gestor.strIdioma = idioma;
        // mnuRecuperarCop_Click gives its manager this same value; keep the two in step.
        gestor.strClave = QStringLiteral("COP_349_2011");
        gestor.strModelo = QStringLiteral("349");
        gestor.intEjercicio = 2011;
        gestor.strCarpetaTrabajo = QORVA_MAIN::strCarpetaTrabajo;
        gestor.strCarpetaSeleccionArchivos = QORVA_MAIN::strCarpetaTrabajo;
        // This return leaves only the lambda: no box is shown here, and the reopening below still
        // runs.
        if (!gestor.booAgregarFichero(QString(), QStringLiteral("QORVAW10.MDB")))
            return;
        QString fichero;
        bool cancelado = false;
        // Three outcomes: false shows message 12, true with cancelado set stays silent, and true
        // without it shows message 13, a space and fichero.
        const bool hecho = gestor.booSalvar(fichero, cancelado);
        if (!hecho)
            mensaje(12);
        else if (!cancelado)
            mensaje(13, QLatin1Char(' ') + fichero);
    });
    // 8, 9.
    ReabrirTrasCopia(titulo);
}

bool Mdi::booCerrarParaCopia(const QString &p_strTitulo)
{
    // No other user may be working; the library then works on the file, not through our
    // connection.
    bool exclusivo = false;
    helpers::atrapar(p_strTitulo, [&] {
        // Without a network manager the test short-circuits to true; if the call throws, exclusivo
        // keeps its false and the command is refused.
        exclusivo = !QORVA_MAIN::objGestorRed || QORVA_MAIN::objGestorRed->booConectarAccesoExclusivo();
    });
    if (!exclusivo)
        return false;
    helpers::atrapar(p_strTitulo, [&] {
        if (QORVA_MAIN::objBDEscritura)
            QORVA_MAIN::objBDEscritura->CerrarBD();
    });
    return true;
}

void Mdi::ReabrirTrasCopia(const QString &p_strTitulo)
{
    // Back to work, whatever happened.
    helpers::atrapar(p_strTitulo, [&] {
        if (QORVA_MAIN::objBDEscritura)
            QORVA_MAIN::objBDEscritura->booConectar(
                KVG_FIC::strComponerRuta(QORVA_MAIN::strCarpetaTrabajo, QStringLiteral("QORVAW10.MDB")), false, false);
    });
    // A separate step, so that a failed reopening does not leave the other users shut out.
    helpers::atrapar(p_strTitulo, [&] {
        if (QORVA_MAIN::objGestorRed)
            QORVA_MAIN::objGestorRed->booConectarAccesoCompartido();
    });
}
