#pragma once
// clsGesActualiz: the program's update search. Its settings live in section Actualizacion of the
// program's settings file (Automatica, Periodo, FechaUltimaComprobacion, HoraUltimaComprobacion;
// CheckAuto is the watchdog of the silent search: "N" while one runs). ComprobarActualizaciones
// runs the silent search at start-up when it is on and due, and composes the question to ask;
// a search that never ended shows frmAviso first, whose option 1 switches the search off.
// GestionarActualizaciones runs the update wizard (F_KVO_FTP, known here only through
// iAsistenteActualizacion).

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsGesActualiz;
class clsGesMsgDll;

// The update wizard as the manager sees it: run modally, then asked what the user chose.
// F_KVO_FTP is the one; CrearAsistenteActualizacion (in its file) makes it for a manager, its
// messages, the test mode, the settings file, the updates file named there, the running version
// and the work folder, with its log on.
class iAsistenteActualizacion {
public:
    virtual ~iAsistenteActualizacion() = default;
    // Shows the wizard modally and returns when it is closed.
    virtual void Ejecutar() = 0;
    // Whether an update is staged and the program must end.
    virtual bool booTerminarAplicacion() const = 0;
    // Whether the user asked for a backup copy first.
    virtual bool booLanzarCopiaSeguridad() const = 0;
};

std::unique_ptr<iAsistenteActualizacion> CrearAsistenteActualizacion(
    clsGesActualiz &p_Gestor, std::shared_ptr<clsGesMsgDll> p_objMensajes, bool p_booPruebas, const QString &p_strArchivoINI,
    const QString &p_strArchivoActualizaciones, int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
    const QString &p_strCarpetaTrabajo);
using FabricaAsistenteActualizacion = std::function<decltype(CrearAsistenteActualizacion)>;

class clsGesActualiz {
public:
    // The wizard's maker, received here so that the manager does not need the wizard to link; a
    // default maker is taken by the caller, where a manager is made.
    explicit clsGesActualiz(FabricaAsistenteActualizacion p_CrearAsistente = CrearAsistenteActualizacion)
        : m_CrearAsistente(std::move(p_CrearAsistente))
    {
    }

    bool booAutomat = false;
    int32_t lngPeriodo = 0;
    QString strUltimaF;
    QString strUltimaH;

    void CargarParametrosINI(const QString &p_strINI);
    void GuardarParametrosINI(const QString &p_strINI);

    void ComprobarActualizaciones(bool p_booPruebas, const QString &p_strIdioma, const QString &p_strArchivoINI,
                                  int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const QString &p_strCarpetaTrabajo, bool &p_booHayNuevaVersion,
                                  QString &p_strMensajeVersion);

    // The update wizard, shown modally; answers whether the program must end (an update is staged)
    // and whether the user asked for a backup copy first.
    void GestionarActualizaciones(bool p_booPruebas, const QString &p_strIdioma, const QString &p_strArchivoINI,
                                  int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const QString &p_strCarpetaTrabajo, bool &p_booTerminarAplicacion,
                                  bool &p_booLanzarCopiaSeguridad);

    // Due unless the last date is a date fewer than `p_lngPeriodo` days away from `p_Hoy`.
    static bool booBusquedaDebida(const QString &p_strUltimaF, int32_t p_lngPeriodo, const QDate &p_Hoy);

    // Shows the warning window and answers its intOpcion; tests answer for it.
    std::function<int16_t(const std::shared_ptr<clsGesMsgDll> &)> mostrarAviso;
    // Today, for the due check; tests move it.
    std::function<QDate()> hoy = [] { return QDate::currentDate(); };

private:
    std::shared_ptr<clsGesMsgDll> CrearMensajes(const QString &p_strIdioma);

    FabricaAsistenteActualizacion m_CrearAsistente;
};
