// The main window's presentation command: the selection window of a presentation manager over
// the program's presentation object.
#include "Atrapar.h"
#include "KVG_FIC.h"
#include "Mdi.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsGesPresentacion.h"
#include "clsGestorRed.h"
#include "iPresentacion.h"

void Mdi::mnuImpresos_Click()
{
    const QString titulo = QStringLiteral("Menu Impresión/Internet");
    const QString idioma = m_strIdioma;
    auto mensaje = [&](const QString &p_strGrupo, int32_t p_lngNumero) {
        platform::messageBox().show(windowTitle(), QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, idioma),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    };
    // 1. No other user may be working; the program keeps the exclusive access afterwards.
    bool exclusivo = false;
    helpers::atrapar(titulo, [&] {
        exclusivo = !QORVA_MAIN::objGestorRed || QORVA_MAIN::objGestorRed->booConectarAccesoExclusivo();
    });
    if (!exclusivo) {
        mensaje(QStringLiteral("PAN"), 34);
        return;
    }
    // 2. A presenter must be recorded: the presenter command instead.
    if (!booExistePresentador()) {
        mensaje(QStringLiteral("VAL"), 6);
        AbrirPresentador(idioma);
        return;
    }
    // 3 to 5. The manager and the presentation object.
    std::unique_ptr<iPresentacion> presentacion;
    std::unique_ptr<clsGesPresentacion> gestor;
    helpers::atrapar(titulo, [&] {
        if (!iPresentacion::fabrica)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        presentacion = iPresentacion::fabrica();
        if (!presentacion)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        presentacion->strIdioma = idioma;
        gestor = std::make_unique<clsGesPresentacion>();
        gestor->strIdioma = idioma;
        gestor->strModelo = QStringLiteral("349");
        gestor->strBD = KVG_FIC::strComponerRuta(QORVA_MAIN::strCarpetaTrabajo, QStringLiteral("QORVAW10.MDB"));
        gestor->strCaption = QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 37, idioma);
        gestor->booHabilitarInternet = true;
        gestor->booHabilitarFormaPago = false;
        gestor->strConsulta = QStringLiteral("LST06");
        gestor->strFicConfiguracion = QORVA_MAIN::strFicheroINI();
        gestor->booExclusivo = false;
        gestor->objPresentacion = presentacion.get();
    });
    if (!gestor || !presentacion)
        return;
    // 6. The selection window, while the main window waits and may not close.
    bool cargada = false;
    helpers::atrapar(titulo, [&] {
        cargada = gestor->booCargarConfiguracion(
            KVG_FIC::strComponerRuta(QORVA_MAIN::strRutaAplicacion, QStringLiteral("QORVAR10.MDB")));
    });
    if (cargada) {
        helpers::atrapar(titulo, [&] {
            m_booOcupado = true;
            setEnabled(false);
            gestor->booMostrarPantallaSeleccion();
        });
        helpers::atrapar(titulo, [&] {
            setEnabled(true);
            activateWindow();
            setFocus();
        });
        m_booOcupado = false;
    }
    // 7, 8. The manager goes first: it holds the presentation object.
    helpers::atrapar(titulo, [&] { gestor->Cerrar(); });
    gestor.reset();
    presentacion.reset();
}
