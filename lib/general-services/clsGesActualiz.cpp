// The update search and its settings.

#include "clsGesActualiz.h"

#include "Atrapar.h"
#include "BusquedaActualizacion.h"
#include "KVG_FINI.h"
#include "MensajesActualizacion.h"
#include "Variant.h"
#include "clsGesMsgDll.h"
#include "KVG_FIC.h"
#include "frmAviso.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace {

const QString kSeccion = QStringLiteral("Actualizacion");

}  // namespace

void clsGesActualiz::CargarParametrosINI(const QString &p_strINI)
{
    booAutomat = KVG_FINI::strLeerINI(p_strINI, kSeccion, QStringLiteral("Automatica"), QStringLiteral("N")).toUpper() == u"S";
    const double periodo = std::nearbyint(Val(KVG_FINI::strLeerINI(p_strINI, kSeccion, QStringLiteral("Periodo"), QStringLiteral("0"))));
    // A period beyond 32 bits leaves the property as it was.
    if (periodo >= double(std::numeric_limits<int32_t>::min()) && periodo <= double(std::numeric_limits<int32_t>::max()))
        lngPeriodo = int32_t(periodo);
    const QDateTime ahora = QDateTime::currentDateTime();
    strUltimaF = KVG_FINI::strLeerINI(p_strINI, kSeccion, QStringLiteral("FechaUltimaComprobacion"),
                                      ahora.toString(QStringLiteral("dd/MM/yyyy")));
    strUltimaH = KVG_FINI::strLeerINI(p_strINI, kSeccion, QStringLiteral("HoraUltimaComprobacion"),
                                      ahora.toString(QStringLiteral("HH:mm:ss")));
}

void clsGesActualiz::GuardarParametrosINI(const QString &p_strINI)
{
    KVG_FINI::EscribirINI(p_strINI, kSeccion, QStringLiteral("Automatica"), booAutomat ? QStringLiteral("S") : QStringLiteral("N"));
    KVG_FINI::EscribirINI(p_strINI, kSeccion, QStringLiteral("Periodo"), QString::number(lngPeriodo));
    KVG_FINI::EscribirINI(p_strINI, kSeccion, QStringLiteral("FechaUltimaComprobacion"), strUltimaF);
    KVG_FINI::EscribirINI(p_strINI, kSeccion, QStringLiteral("HoraUltimaComprobacion"), strUltimaH);
}

bool clsGesActualiz::booBusquedaDebida(const QString &p_strUltimaF, int32_t p_lngPeriodo, const QDate &p_Hoy)
{
    const QDate ultima = QDate::fromString(p_strUltimaF.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!ultima.isValid())
        return true;
    return std::llabs(ultima.daysTo(p_Hoy)) >= p_lngPeriodo;
}

std::shared_ptr<clsGesMsgDll> clsGesActualiz::CrearMensajes(const QString &p_strIdioma)
{
    auto mensajes = std::make_shared<clsGesMsgDll>();
    mensajes->strIdioma = p_strIdioma;
    CargarMensajesActualizacion(*mensajes);
    return mensajes;
}

void clsGesActualiz::ComprobarActualizaciones(bool p_booPruebas, const QString &p_strIdioma, const QString &p_strArchivoINI,
                                              int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                              const QString &p_strCarpetaTrabajo, bool &p_booHayNuevaVersion,
                                              QString &p_strMensajeVersion)
{
    p_booHayNuevaVersion = false;
    p_strMensajeVersion.clear();
    CargarParametrosINI(p_strArchivoINI);
    if (!booAutomat || !booBusquedaDebida(strUltimaF, lngPeriodo, hoy()))
        return;
    const std::shared_ptr<clsGesMsgDll> mensajes = CrearMensajes(p_strIdioma);
    const QString seccion = kSeccion;
    if (KVG_FINI::strLeerINI(p_strArchivoINI, seccion, QStringLiteral("CheckAuto"), QStringLiteral("S")).toUpper() != u"N") {
        KVG_FINI::EscribirINI(p_strArchivoINI, seccion, QStringLiteral("CheckAuto"), QStringLiteral("N"));
    } else {
        int16_t opcion = 0;
        if (mostrarAviso) {
            opcion = mostrarAviso(mensajes);
        } else {
            frmAviso aviso;
            aviso.objGesMsg = mensajes;
            aviso.exec();
            opcion = aviso.intOpcion();
        }
        if (opcion == 1) {
            booAutomat = false;
            KVG_FINI::EscribirINI(p_strArchivoINI, seccion, QStringLiteral("Automatica"), QStringLiteral("N"));
            return;
        }
    }
    BusquedaActualizacion busqueda;
    busqueda.strArchivoINI = p_strArchivoINI;
    busqueda.lngAppMajor = p_lngAppMajor;
    busqueda.lngAppMinor = p_lngAppMinor;
    busqueda.lngAppRevision = p_lngAppRevision;
    busqueda.strCarpetaTrabajo = p_strCarpetaTrabajo;
    busqueda.strArchivoActualizaciones =
        KVG_FINI::strLeerINI(p_strArchivoINI, QStringLiteral("GesAct"), QStringLiteral("Archivo"), QString());
    busqueda.booLogActivado = true;
    busqueda.booPruebas = p_booPruebas;
    busqueda.objGesMsg = mensajes;
    busqueda.objGesActualiz = this;
    QString resultado;
    busqueda.ProcesoBusquedaSilenciosa(p_booHayNuevaVersion, resultado);
    p_strMensajeVersion = mensajes->strMensaje(62, QStringLiteral("Tiene disponible una nueva versión de la aplicación")) +
                          QStringLiteral("\r\n\r\n") + resultado + QStringLiteral("\r\n\r\n") +
                          mensajes->strMensaje(63, QStringLiteral("¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?"));
    KVG_FINI::EscribirINI(p_strArchivoINI, seccion, QStringLiteral("CheckAuto"), QStringLiteral("S"));
}

void clsGesActualiz::GestionarActualizaciones(bool p_booPruebas, const QString &p_strIdioma, const QString &p_strArchivoINI,
                                              int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                              const QString &p_strCarpetaTrabajo, bool &p_booTerminarAplicacion,
                                              bool &p_booLanzarCopiaSeguridad)
{
    auto paso = [](const std::function<void()> &p_Paso) { helpers::atrapar(QStringLiteral("GestionarActualizaciones"), p_Paso); };
    p_booTerminarAplicacion = false;
    std::shared_ptr<clsGesMsgDll> mensajes;
    std::unique_ptr<iAsistenteActualizacion> asistente;
    paso([&] {
        mensajes = CrearMensajes(p_strIdioma);
        CargarParametrosINI(p_strArchivoINI);
        asistente = m_CrearAsistente(
            *this, mensajes, p_booPruebas, p_strArchivoINI,
            KVG_FINI::strLeerINI(p_strArchivoINI, QStringLiteral("GesAct"), QStringLiteral("Archivo"), QString()), p_lngAppMajor,
            p_lngAppMinor, p_lngAppRevision, p_strCarpetaTrabajo);
    });
    if (!asistente)
        return;
    paso([&] { asistente->Ejecutar(); });
    p_booTerminarAplicacion = asistente->booTerminarAplicacion();
    p_booLanzarCopiaSeguridad = asistente->booLanzarCopiaSeguridad();
}
