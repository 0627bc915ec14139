// QORVA_MAIN::Main: the start-up sequence, as a list of named steps over one run's state.

#include "Arranque.h"
#include "QORVA_MAIN.h"

#include "B_API.h"
#include "ClsConfInstalacion.h"
#include "ClsConversionBD.h"
#include "ComandosMdi.h"
#include "clsGesActualiz.h"
#include "B_Utilidades_Comun.h"
#include "F_INICIO.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "Mdi.h"
#include "MessageBox.h"
#include "Atrapar.h"
#include "Process.h"
#include "RunError.h"
#include "clsGestorConexSQL.h"
#include "clsGestorErrores.h"
#include "clsGestorMarImpPA.h"
#include "clsGestorMensajes.h"
#include "clsGestorPantallas.h"
#include "clsGestorRed.h"
#include "clsGestorValidar349.h"
#include "clsProcesadorFicheros.h"
#include "clsProcesadorTareas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"
#include "QtTranslations.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>
#include <functional>

namespace QORVA_MAIN {

// Ten minutes: a backup of the largest write database takes seconds, so a tool still running
// after that has hung.
int lngLimiteCopiaSeguridadMs = 10 * 60 * 1000;

namespace {

const QString kBDLectura = QStringLiteral("QORVAR10.MDB");
const QString kBDEscritura = QStringLiteral("QORVAW10.MDB");
const QString kBDRed = QStringLiteral("QORVAN10.MDB");

// Starts the backup tool with the settings file and waits for it, at most the limit; a tool
// that cannot be started, or that has not ended by then (it is ended), is reported and fails
// the step.
bool booLanzarCopiaSeguridad(const QString &p_strHerramienta, const QString &p_strFicheroINI)
{
    // An argument list, not a command line: a program folder with blanks or quotes stays whole.
    const QString &programa = p_strHerramienta;
    const platform::ProcessResult resultado =
        platform::runAndWait(programa, {p_strFicheroINI}, {}, lngLimiteCopiaSeguridadMs);
    if (!resultado.started) {
        helpers::reportFailure(QStringLiteral("booLanzarProceso"), resultado.error);
        return false;
    }
    if (!resultado.finished) {
        helpers::reportFailure(QStringLiteral("booLanzarProceso"),
                               QStringLiteral("La copia de seguridad automática no terminó en %1 minutos y se ha "
                                              "detenido.\r\n\r\nPrograma: %2")
                                   .arg(QString::number(std::max(1, lngLimiteCopiaSeguridadMs / 60000)), programa));
        return false;
    }
    return true;
}

// One run of the start-up: the state its steps hand each other. A statement that throws is
// shown under "Main" and fails the start-up (libre); a guarded one runs only while nothing has
// failed (guardado). The steps run in Main's order; their numbers are those of the sequence.
class Arranque {
public:
    void CarpetaEIdioma();
    void Conversor();
    void Instalacion();
    void CopiaSeguridad();
    void PantallaInicio();
    void TareasYActualizaciones();
    void Red();
    void BasesDeDatos();
    void Gestores();
    void ListasYFicheros();
    bool booEjercicioAnterior();
    void SoltarPantallaInicio() { m_inicio.reset(); }
    void CerrarPantallaInicio();
    bool booFallo() const { return m_pasos.booFallo(); }
    void AvisarFallo();
    bool booAbrirVentanaPrincipal(std::shared_ptr<ComandosMdi> p_Comandos);

private:
    void libre(const std::function<void()> &p_paso) { m_pasos(p_paso); }
    void guardado(const std::function<void()> &p_paso)
    {
        if (!m_pasos.booFallo())
            m_pasos(p_paso);
    }
    // In the language of the settings file, read before the start screen shows.
    void progreso(const QString &p_strCastellano, const QString &p_strEuskera)
    {
        if (m_inicio)
            m_inicio->setStrMensaje(helpers::localized(p_strCastellano, p_strEuskera));
    }
    void exigir(bool p_booResultado)
    {
        if (!p_booResultado)
            m_pasos.marcarFallo();
    }

    helpers::Pasos m_pasos{QStringLiteral("Main")};
    std::unique_ptr<F_INICIO> m_inicio;
    bool m_nuevaVersion = false;
    QString m_mensajeVersion;
    QString m_idioma = QStringLiteral("C");
    bool m_primeraVez = false;
    bool m_primerPuesto = false;
    QString m_ficheroINI;
    QString m_ficheroTrusk;
    QString m_bdEscritura;
    QString m_herramienta;
};

void Arranque::CarpetaEIdioma()
{
    // 1. The program folder.
    libre([&] { strRutaAplicacion = platform::programFolder(); });
    // 2. The language, from the settings file the main window keeps it in (the user's own copy
    // when the program folder is not theirs to write).
    libre([&] {
        m_idioma = KVG_FINI::strLeerINI(strFicheroINI(), QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                                        QStringLiteral("C"));
        platform::setIdiomaEjecucion(m_idioma);
    });
}

void Arranque::Conversor()
{
    // 3. The database converter with every table of the write database, each after the tables
    // it refers to; user tables carry their rows over an upgrade.
    libre([&] {
        objConversionBD = std::make_shared<ClsConversionBD>();
        RegistrarTablasEscritura(*objConversionBD);
    });
}

void Arranque::Instalacion()
{
    // 4. and 5. The installation: first-run questions, the working folder, the version check.
    std::unique_ptr<ClsConfInstalacion> instalacion;
    libre([&] {
        instalacion = std::make_unique<ClsConfInstalacion>(strRutaAplicacion);
        instalacion->strBDVacia = QStringLiteral("QORVAW10VB.MDB");
        instalacion->clsConverBD = objConversionBD;
        instalacion->AgregarArchivosRed(KVG_FIC::strComponerRuta(strRutaAplicacion, kBDEscritura),
                                        QStringLiteral("BD_ESCRITURA"));
        instalacion->AgregarArchivosRed(KVG_FIC::strComponerRuta(strRutaAplicacion, kBDRed), QString());
        instalacion->StrFicheroINI = strFicheroINI();
    });
    libre([&] {
        if (!instalacion)
            throw RunError::fromNumber(kErrObjectRequired);
        exigir(instalacion->booCompletarInstalacion());
    });
    libre([&] {
        if (!instalacion)
            throw RunError::fromNumber(kErrObjectRequired);
        m_primeraVez = instalacion->booPrimeraVez();
        m_primerPuesto = instalacion->booPrimerPuesto();
        strCarpetaTrabajo = instalacion->strCarpetaTrabajo();
    });
}

void Arranque::CopiaSeguridad()
{
    // 6. Paths.
    guardado([&] {
        m_ficheroINI = strFicheroINI();
        m_ficheroTrusk = KVG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("QORVA_2010.TRUSK"));
        m_bdEscritura = KVG_FIC::strComponerRuta(strCarpetaTrabajo, kBDEscritura);
        m_herramienta = KVG_FIC::strComponerRuta(strRutaAplicacion, QStringLiteral("TRUSK"));
    });
    // 7. The backup tool's keys, at every start, so that they follow the working folder.
    guardado([&] {
        B_Utilidades_Comun::EscribirINIRuta(m_ficheroINI, QStringLiteral("TRUSK"), QStringLiteral("ArchivoTRUSK"),
                                            m_ficheroTrusk);
        B_Utilidades_Comun::EscribirINIRuta(m_ficheroINI, QStringLiteral("TRUSK_AGREGAR"), QStringLiteral("Archivo"),
                                            m_bdEscritura);
    });
    // 8. The backup tool runs before any database is opened.
    guardado([&] { exigir(booLanzarCopiaSeguridad(m_herramienta, m_ficheroINI)); });
}

void Arranque::PantallaInicio()
{
    // 9. The screen manager.
    libre([&] { objGestorPantallas = std::make_shared<clsGestorPantallas>(); });
    // 10. The start screen.
    guardado([&] {
        objGestorPantallas->ObtenerPantallaInicio(m_inicio);
        m_inicio->setStrAplicacion(strNombreLargo() + QStringLiteral("\r\n\r\n") +
                                   helpers::localized(kTituloCorto, QStringLiteral("349 Eredua")) + QStringLiteral("\r\n"));
        m_inicio->setStrEjercicio(kEjercicio);
        m_inicio->Show();
        QCoreApplication::processEvents();
    });
}

void Arranque::TareasYActualizaciones()
{
    // 11. The clean-up tasks left by earlier runs.
    guardado([&] {
        progreso(QStringLiteral("Procesando Tareas"), QStringLiteral("Atazak prozesatzen"));
        clsProcesadorTareas procesador(strRutaAplicacion);
        procesador.PA_ProcesarTareasPendientes();
    });
    // 12. The update search: silent, bounded in time; what it finds never stops the start.
    guardado([&] {
        progreso(QStringLiteral("Buscando Actualizaciones"), QStringLiteral("Eguneraketak bilatzen"));
        clsGesActualiz actualizaciones;
        actualizaciones.ComprobarActualizaciones(B_Utilidades_Comun::lngVersionRevision() > 0, m_idioma, strFicheroINI(),
                                                 B_Utilidades_Comun::lngVersionMayor(), B_Utilidades_Comun::lngVersionMenor(),
                                                 B_Utilidades_Comun::lngVersionRevision(), strCarpetaTrabajo, m_nuevaVersion,
                                                 m_mensajeVersion);
    });
}

void Arranque::Red()
{
    // 13. Network mode: a user slot, and the lock database open shared for the whole run.
    guardado([&] {
        progreso(QStringLiteral("Abriendo el Interfaz de Red"), QStringLiteral("Sareko interfazea irekitzen"));
        objGestorRed = std::make_shared<clsGestorRed>(strRutaAplicacion, strFicheroINI());
        QString usuarios = KVG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("_Usuarios"));
        if (!objGestorRed->booInicializar(usuarios)) {
            m_pasos.marcarFallo();
            return;
        }
        objGestorRed->strBD_RED = KVG_FIC::strComponerRuta(strCarpetaTrabajo, kBDRed);
        if (!objGestorRed->booConectarAccesoCompartido()) {
            platform::messageBox().show(kTituloAdministracion,
                                        helpers::localized(QStringLiteral("El programa está bloqueado por otro usuario."),
                                                           QStringLiteral("Beste erabiltzaile batek blokeatuta dauka programa.")),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            m_pasos.marcarFallo();
        }
    });
}

void Arranque::BasesDeDatos()
{
    // 14. The read database.
    guardado([&] {
        progreso(QStringLiteral("Abriendo base de datos de lectura"), QStringLiteral("Irakurketako datu-basea irekitzen"));
        objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
        exigir(objBDLectura->booConectar(KVG_FIC::strComponerRuta(strRutaAplicacion, kBDLectura), false, true));
    });
    // 15. The write database.
    guardado([&] {
        progreso(QStringLiteral("Abriendo base de datos de escritura"), QStringLiteral("Idazketako datu-basea irekitzen"));
        objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
        exigir(objBDEscritura->booConectar(m_bdEscritura, false, false));
        // A file the engine could only open for reading takes no change: the user hears it now,
        // once, rather than at each save.
        if (objBDEscritura->Dtb() && objBDEscritura->Dtb()->holdsReadOnly())
            platform::messageBox().show(
                kTituloAdministracion,
                helpers::localized(QStringLiteral("La base de datos %1 es de sólo lectura: no se podrá guardar ningún "
                                                  "cambio ni marcar ninguna presentación."),
                                   QStringLiteral("%1 datu-basea irakurtzeko soilik da: ezin izango da aldaketarik "
                                                  "gorde ezta aurkezpenik markatu ere."))
                    .arg(m_bdEscritura),
                platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    });
    // 16. The import marks table (created when missing); the start goes on whatever it says.
    guardado([&] {
        if (!objBDEscritura->Dtb())
            throw RunError::fromNumber(kErrObjectRequired);
        clsGestorMarImpPA().booComprobarBD(*objBDEscritura->Dtb());
    });
}

void Arranque::Gestores()
{
    // 17. Messages.
    guardado([&] {
        progreso(QStringLiteral("Cargando el gestor de mensajes"), QStringLiteral("Mezuen kudeatzailea kargatzen"));
        objGestorMensajes = std::make_shared<clsGestorMensajes>();
        exigir(objGestorMensajes->booInicializar(KVG_FIC::strComponerRuta(strRutaAplicacion, kBDLectura),
                                                 QStringLiteral("CON"), QStringLiteral("CON")));
    });
    // 18. Screens.
    guardado([&] {
        progreso(QStringLiteral("Cargando el gestor de pantallas"), QStringLiteral("Pantailen kudeatzailea kargatzen"));
        exigir(objGestorPantallas->booCargarGestorPantallas(*objBDLectura));
    });
    // 19. Objects.
    guardado([&] {
        progreso(QStringLiteral("Cargando el gestor de objetos"), QStringLiteral("Objektuen kudeatzailea kargatzen"));
        objGestorObjetos = std::make_shared<clsgestorObjetos>();
        if (!objBDLectura->Dtb())
            throw RunError::fromNumber(kErrObjectRequired);
        exigir(objGestorObjetos->booCargarGestorObjetos(*objBDLectura->Dtb(), QStringLiteral("OBJETOS")));
    });
    // 20. Errors.
    guardado([&] {
        progreso(QStringLiteral("Cargando el gestor de errores"), QStringLiteral("Erroreen kudeatzailea kargatzen"));
        objGestorErrores = std::make_shared<clsGestorErrores>();
        objGestorErrores->strTablaErrores(QStringLiteral("LISTA_ERRORES"));
        objGestorErrores->strTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
        objGestorErrores->strTablaObjetos(QStringLiteral("OBJETOS"));
        objGestorErrores->strBDL(KVG_FIC::strComponerRuta(strRutaAplicacion, kBDLectura));
        exigir(objGestorErrores->booInicializar());
    });
    // 21. The validator.
    guardado([&] {
        progreso(QStringLiteral("Cargando el gestor de validaciones"), QStringLiteral("Baliozkotzeen kudeatzailea kargatzen"));
        // It reads the code lists at each call: they are filled in place at step 23.
        if (!colListas)
            colListas = Collection();
        objGestorValidar349 = std::make_shared<clsGestorValidar349>(*colListas, *objGestorObjetos, *objBDEscritura);
    });
    // 22. SQL connections.
    guardado([&] {
        progreso(QStringLiteral("Cargando el gestor de conexiones SQL"), QStringLiteral("SQL konexioen kudeatzailea kargatzen"));
        objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
        exigir(objGestorConexSQL->booCargarConexiones(*objBDLectura));
    });
}

void Arranque::ListasYFicheros()
{
    // 23. Code lists.
    guardado([&] {
        colListas = Collection();
        exigir(booCargarListas());
    });
    // 24. The write database must hold every table and field the connections use.
    guardado([&] {
        Collection diseno;
        objGestorConexSQL->DiseñoBaseDatos(diseno);
        exigir(objBDEscritura->booValidarDiseñoBaseDatos(diseno));
    });
    // 25. The file processor with the records of the presentation data file: the presentation
    // builds its file through it and the import reads with its formats.
    guardado([&] {
        progreso(QStringLiteral("Cargando el gestor de ficheros"), QStringLiteral("Fitxategien kudeatzailea kargatzen"));
        objProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
        if (!objBDLectura->Dtb())
            throw RunError::fromNumber(kErrObjectRequired);
        exigir(objProcesadorFicheros->booFormatos_Cargar(*objBDLectura->Dtb(), QStringLiteral("MI_FORMATO_ENTRADA")));
    });
}

bool Arranque::booEjercicioAnterior()
{
    // 26. Last year's data, offered once: on the first run of the first workstation. A copy
    // that cannot be made ends the program at once, the first run not marked as done.
    bool terminarYa = false;
    guardado([&] {
        if (m_primeraVez && m_primerPuesto)
            terminarYa = !RecuperarDatosEjercicioAnterior(m_idioma);
    });
    return !terminarYa;
}

void Arranque::CerrarPantallaInicio()
{
    // 27. The start screen closes.
    libre([&] {
        if (m_inicio) {
            m_inicio->Descargar();
            m_inicio.reset();
        }
    });
}

void Arranque::AvisarFallo()
{
    // 28. A failed start-up.
    platform::messageBox().show(kTituloAdministracion,
                                helpers::localized(QStringLiteral("No se pudo iniciar correctamente la carga de la aplicación '%1'."),
                                                   QStringLiteral("Ezin izan da '%1' aplikazioaren karga behar bezala hasi."))
                                    .arg(strNombreLargo() + u'-' + kEjercicio),
                                platform::MsgIcon::Critical, platform::MsgButtons::Ok);
}

bool Arranque::booAbrirVentanaPrincipal(std::shared_ptr<ComandosMdi> p_Comandos)
{
    // 29. A whole start: the first run is over, and the main window opens.
    bool abierta = false;
    libre([&] {
        B_Utilidades_Comun::EscribirINIRuta(m_ficheroINI, QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez"),
                                            QStringLiteral("N"));
        auto *ventana = new Mdi(p_Comandos);
        frmMdi = ventana;
        ventana->setBooNuevaActualizacion(m_nuevaVersion);
        ventana->setStrMensajeActualizacion(m_mensajeVersion);
        ventana->setStrIdioma(m_idioma);
        ventana->Show();
        abierta = true;
    });
    return abierta;
}

}  // namespace

bool Main() { return Main(ComandosMdiReales()); }

bool Main(std::shared_ptr<ComandosMdi> p_Comandos)
{
    Arranque arranque;
    arranque.CarpetaEIdioma();
    arranque.Conversor();
    arranque.Instalacion();
    arranque.CopiaSeguridad();
    arranque.PantallaInicio();
    arranque.TareasYActualizaciones();
    arranque.Red();
    arranque.BasesDeDatos();
    arranque.Gestores();
    arranque.ListasYFicheros();
    if (!arranque.booEjercicioAnterior()) {
        arranque.SoltarPantallaInicio();
        LiberarGestores();
        return false;
    }
    arranque.CerrarPantallaInicio();
    if (arranque.booFallo()) {
        arranque.AvisarFallo();
        LiberarGestores();
        return false;
    }
    const bool abierta = arranque.booAbrirVentanaPrincipal(std::move(p_Comandos));
    if (!abierta)
        LiberarGestores();
    return abierta;
}

}  // namespace QORVA_MAIN
