// The main window's restore command: a backup file's data in place of the write database.
#include "Atrapar.h"
#include "ComandosMdi.h"
#include "ClsConversionBD.h"
#include "Mdi.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "clsGestorCopiaSeguridad.h"
#include "clsGestorMarImpPA.h"
#include "clsInterfazAlmacDAO36.h"

#include <QMdiArea>

void Mdi::mnuRecuperarCop_Click()
{
    const QString titulo = QStringLiteral("Recuperar Copia Seguridad");
    const QString idioma = m_strIdioma;
    auto mensaje = [&](const QString &p_strGrupo, int32_t p_lngNumero) {
        platform::messageBox().show(windowTitle(), QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, idioma),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    };
    // Open entry and list windows hold records of the data about to be replaced, and could save
    // them over the restored ones.
    if (m_mdiArea && !m_mdiArea->subWindowList().isEmpty()) {
        mensaje(QStringLiteral("CS"), 1);
        return;
    }
    // 1, 2.
    if (!booCerrarParaCopia(titulo)) {
        mensaje(QStringLiteral("PAN"), 16);
        return;
    }
    // 3 to 7.
    bool fallida = true;
    helpers::atrapar(titulo, [&] {
        clsGestorCopiaSeguridad gestor([this] { return m_comandos->VentanasCopia(); });
        gestor.strIdioma = idioma;
        gestor.strClave = QStringLiteral("COP_349_2011");
        gestor.strCarpetaSeleccionArchivos = QORVA_MAIN::strCarpetaTrabajo;
        gestor.strCarpetaTrabajo = QORVA_MAIN::strCarpetaTrabajo;
        gestor.strBDLectura = QORVA_MAIN::strRutaAplicacion + QStringLiteral("/QORVAR10.MDB");
        gestor.strFIni = QORVA_MAIN::strFicheroINI();
        gestor.colConsultas.add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
        gestor.colConsultas.add(QStringLiteral("RESUMEN_PRESENTADOR"), QStringLiteral("RESUMEN_PRESENTADOR"));
        if (QORVA_MAIN::objConversionBD)
            gestor.objConversorBD = QORVA_MAIN::objConversionBD;
        setEnabled(false);
        bool cancelado = false;
        const bool hecho = gestor.booRestaurar(cancelado, true);
        setEnabled(true);
        fallida = !hecho;
        if (!hecho)
            mensaje(QStringLiteral("PAN"), 14);
        else if (!cancelado)
            // Where the replaced database went, so that it can be found again.
            platform::messageBox().show(
                windowTitle(),
                QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 15, idioma) + QStringLiteral("\n") +
                    QORVA_MAIN::strObtenerMensaje(QStringLiteral("CS"), 3, idioma) + QLatin1Char(' ') + gestor.strFicheroBAK,
                platform::MsgIcon::Information, platform::MsgButtons::Ok);
    });
    setEnabled(true);
    // 8, 9.
    ReabrirTrasCopia(titulo);
    // 10. The restored database gets the import marks table when it lacks it.
    if (!fallida)
        helpers::atrapar(titulo, [&] {
            if (QORVA_MAIN::objBDEscritura && QORVA_MAIN::objBDEscritura->Dtb()) {
                clsGestorMarImpPA marcas;
                marcas.booComprobarBD(*QORVA_MAIN::objBDEscritura->Dtb());
            }
        });
}
