// One presentation run: print options, re-validation, data file, parameter and marks files, the
// print module, its verdict, the stamps, the copies of the exchanged files.
#include "ClsPresentacion.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "CodePage.h"
#include "Exige.h"
#include "F_IMPRESORA.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "KVG_FOR.h"
#include "MessageBox.h"
#include "Process.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsArbolErrores.h"
#include "clsFicheroTemporal.h"
#include "clsGesPresentacion.h"
#include "clsGestorMarImpPA.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"
#include "Idioma.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

namespace {

// The print module's exit code for a run that the user cancelled in its windows.
constexpr int kModuloCancelado = 2;

// The text serves both as the title of this code's message boxes and as the title that the step
// runner gets in the constructor of Ejecucion.
QString titulo(const QString &p_strIdioma)
{
    return Idioma(p_strIdioma).texto(QStringLiteral("Realizar Presentación"), QStringLiteral("Aurkezpena egin"));
}

// A path set in QORVA_MAIN wins over the platform's own answer; the print module, the
// configuration database, the copies and the portal folder are all located from this one result.
QString carpetaPrograma()
{
    return QORVA_MAIN::strRutaAplicacion.isEmpty() ? platform::programFolder() : QORVA_MAIN::strRutaAplicacion;
}

void procesarEventos() { QCoreApplication::processEvents(); }

// Qt keeps override cursors on a stack and each restore takes off just one, so the loop goes on
// until none is left, whoever set them.
void cursorNormal()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Emptying the stack first keeps it one deep, so repeated calls between steps don't pile up
// cursors that a single restore would leave behind.
void cursorEspera()
{
    cursorNormal();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// Copies the file over the target (readable by the user alone) and deletes the source; every
// failure is passed over. A source that is gone (the print module may remove its error file)
// leaves an empty copy, so that no copy of an earlier run passes for this one's.
void CopiarYBorrarFichero(const QString &p_strOrigen, const QString &p_strDestino)
{
    // QFile::copy refuses to write over an existing file, so the old target has to go first.
    QFile::remove(p_strDestino);
    if (!p_strOrigen.isEmpty() && QFile::exists(p_strOrigen)) {
        QFile::copy(p_strOrigen, p_strDestino);
    } else {
        // Opening for writing is enough to create the empty file; the destructor closes it at the
        // end of the block.
        QFile vacio(p_strDestino);
        vacio.open(QIODevice::WriteOnly);
    }
    // Set after both branches because QFile::copy gives the target the permissions of its source,
    // which would otherwise stay in force.
    QFile::setPermissions(p_strDestino, QFile::ReadOwner | QFile::WriteOwner);
    if (!p_strOrigen.isEmpty())
        KVG_FIC::booBorrarFichero(p_strOrigen);
}

}  // namespace

// Picks the program folder only when it is an existing, writable directory, as on an installation
// the user may write to; otherwise the copies go to the Windows folder. The answer is worked out
// on each call, so it follows a change of permissions.
QString ClsPresentacion::strCarpetaCopias()
{
    const QString programa = carpetaPrograma();
    const QFileInfo info(programa);
    if (!programa.isEmpty() && info.isDir() && info.isWritable())
        return programa;
    return platform::windowsFolder();
}

// If the portal folder exists, it must itself be a writable directory; if it doesn't, its parent
// must be one, so that it can be made. With neither, the same name under the Windows folder is
// returned. Nothing is created here: EscribirParametros makes the folder just before the module
// runs.
QString ClsPresentacion::strCarpetaTelvora()
{
    const QString programa = carpetaPrograma();
    const QFileInfo portal(KVG_FIC::strComponerRuta(programa, QStringLiteral("Telvora")));
    const QFileInfo info(programa);
    if (!programa.isEmpty() && (portal.exists() ? portal.isDir() && portal.isWritable() : info.isDir() && info.isWritable()))
        return portal.filePath();
    return KVG_FIC::strComponerRuta(platform::windowsFolder(), QStringLiteral("Telvora"));
}

// Reads the limit from the INI file in seconds. "90" gives 90; "abc", "0" and "-5" give the
// default 3600; "5000000" is cut to 1728000. EjecutarModulo multiplies the result by 1000, and
// 1728000000 still fits in 32 bits, whereas 25 days (2160000000) would not.
int32_t ClsPresentacion::lngLimiteModuloImpresionSegundos()
{
    const QString valor = KVG_FINI::strLeerINI(QORVA_MAIN::strFicheroINI(), QStringLiteral("Presentacion"),
                                               QStringLiteral("LimiteModuloImpresion"), QStringLiteral("3600"));
    bool ok = false;
    const int32_t segundos = valor.toInt(&ok);
    // At most 20 days: the limit is handed on in milliseconds.
    return ok && segundos > 0 ? std::min(segundos, 20 * 24 * 3600) : 3600;
}

// Builds the path proposed for the online file, or returns an empty text when the period, year or
// model can't be used. The NIF is trimmed in place through the reference, so the caller's own copy
// changes too. It may be empty, as it is when several declarations go out together.
QString ClsPresentacion::strObtenerNombreFicheroInternet(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                                         int32_t p_lngNumDeclaraciones, const QString &p_strModelo,
                                                         QString &p_strNif)
{
    QString ruta;
    // Each bare return inside this lambda leaves only the lambda, so the method goes on to return
    // the still empty path.
    helpers::atrapar(QStringLiteral("Nombre de Fichero Internet"), [&] {
        QString periodicidad;
        QString numero;
        bool digitos = true;
        for (QChar c : p_strCodPeriodo)
            digitos = digitos && c.isDigit();
        // An all-digit code is a month: "03" gives periodicity "M" and number 3. Otherwise the
        // last character is the periodicity and what precedes it must be digits: "1T" gives "T"
        // and 1, while "A1T" is refused.
        if (digitos) {
            periodicidad = QStringLiteral("M");
            numero = p_strCodPeriodo;
        } else {
            numero = p_strCodPeriodo.left(p_strCodPeriodo.size() - 1);
            periodicidad = p_strCodPeriodo.right(1);
            for (QChar c : numero)
                if (!c.isDigit())
                    return;
        }
        // Two digits at most also keeps the later narrowing of the number to 16 bits harmless.
        if (numero.size() > 2 || p_lngEjercicio < 0)
            return;
        p_strNif = helpers::trimBlanks(p_strNif);
        const QString modelo = helpers::trimBlanks(p_strModelo);
        if (modelo.isEmpty())
            return;
        // A short-lived manager, separate from the one that drives the run, is used just to
        // compose the name; it needs the language set but no configuration loaded.
        clsGesPresentacion gestor;
        gestor.strIdioma = strIdioma;
        ruta = gestor.strNombreFicheroInternet(int16_t(p_lngEjercicio), periodicidad, int16_t(numero.toInt()),
                                               p_lngNumDeclaraciones, p_strNif, modelo,
                                               strCarpetaTelvora());
    });
    return ruta;
}

// Judges a run by the module's error log alone. It is correct when no line has type GRV and the
// last line with text has code 098. The reason is filled in for an unreadable file, a serious
// error, an empty log or another final code; a missing database or format is thrown instead.
bool ClsPresentacion::booPresentacionCorrecta(const QString &p_strFicheroErrores, QString &p_strMotivo)
{
    // Turns true only on the last statement of the lambda, so every early return or exception on
    // the way leaves the verdict negative.
    bool correcta = false;
    helpers::atrapar(QStringLiteral(" Hay Error Grave"), [&] {
        QFile fichero(p_strFicheroErrores);
        if (!fichero.open(QIODevice::ReadOnly)) {
            p_strMotivo = Idioma(strIdioma).booEuskera() ? QStringLiteral("Ezin izan da errore-fitxategia irakurri.")
                                            : QStringLiteral("No se ha podido leer el fichero de errores.");
            return;
        }
        const QStringList lineas = platform::fromAnsi(fichero.readAll()).split(QStringLiteral("\n"));
        // The layout of the log lines comes from the read database, so without it the fields can't
        // be cut out and no verdict is possible.
        if (!QORVA_MAIN::objBDLectura || !QORVA_MAIN::objBDLectura->Dtb())
            throw RunError::fromNumber(kErrObjectRequired);
        clsProcesadorFicheros formatos;
        if (!formatos.booFormatos_Cargar(*QORVA_MAIN::objBDLectura->Dtb(), QStringLiteral("MI_FORMATO_LOG")))
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("MI_FORMATO_LOG"));
        QString ultima;
        for (QString linea : lineas) {
            // Splitting at the line feed leaves the carriage return of a CRLF ending on the line;
            // it is taken off before the fields are extracted.
            if (linea.endsWith(u'\r'))
                linea.chop(1);
            // A file that ends in a line break yields an empty last element, which must not count
            // as the final line, since its code decides the verdict.
            if (helpers::trimBlanks(linea).isEmpty())
                continue;
            // Kept untrimmed, because the field extraction works on the line as the module wrote
            // it.
            ultima = linea;
            const QString tipo = helpers::trimBlanks(formatos.strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_ERROR"), QString(), 0));
            // One serious error is enough: the search stops here, even if a later line carries the
            // finishing code 098.
            if (tipo == u"GRV") {
                p_strMotivo = Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak errore larriak aurkitu ditu.")
                                                : QStringLiteral("El módulo de impresión ha encontrado errores graves.");
                return;
            }
        }
        if (ultima.isEmpty()) {
            p_strMotivo = Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak ez du errore-fitxategian ezer idatzi.")
                                            : QStringLiteral("El módulo de impresión no ha escrito nada en el fichero de errores.");
            return;
        }
        const QString codigo = helpers::trimBlanks(formatos.strFTO_ExtraerCampo(ultima, QStringLiteral("CODIGO"), QString(), 0));
        // Compared as text, so the leading zero matters: "98" would not pass.
        if (codigo != u"098") {
            p_strMotivo = (Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak ez du aurkezpena amaitu (%1 kodea).")
                                             : QStringLiteral("El módulo de impresión no ha terminado la presentación (código %1)."))
                              .arg(codigo);
            return;
        }
        correcta = true;
    });
    return correcta;
}

// The log itself tells the user more than a summary, so it is preferred when it holds anything.
// QFileInfo gives size 0 for a missing file as well as for an empty one, and both then fall back
// to the box with the reason.
void ClsPresentacion::MostrarFicheroOMotivo(clsGesPresentacion &p_Gestor, const QString &p_strFichero,
                                            const QString &p_strMotivo)
{
    if (QFileInfo(p_strFichero).size() > 0) {
        p_Gestor.booMostrarFichero(p_strFichero);
        return;
    }
    platform::messageBox().show(titulo(strIdioma), p_strMotivo, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

namespace {

// Removes the online file of a run that presented nothing, so that it is not sent; what the user
// is told of it, or an empty text when there was none.
QString strBorrarFicheroSinPresentar(bool p_booEuskera, const QString &p_strTipo, const QString &p_strFicheroInternet)
{
    // A printed run has no online file, and a run may end before the module writes one; in these
    // cases the empty text adds nothing to the caller's message.
    if (p_strTipo == u"P" || p_strFicheroInternet.isEmpty() || !QFileInfo::exists(p_strFicheroInternet))
        return {};
    // Both texts begin with a line break because callers append them to a sentence of their own.
    // If deletion fails the file is still there, so the user is given its full path and told not
    // to send it.
    if (QFile::remove(p_strFicheroInternet))
        return (p_booEuskera ? QStringLiteral("\nInterneten bidez aurkezteko fitxategia ezabatu da; ez bidali:\n%1")
                             : QStringLiteral("\nSe ha borrado el fichero para presentar por Internet; no lo envíe:\n%1"))
            .arg(p_strFicheroInternet);
    return (p_booEuskera ? QStringLiteral("\nEzin izan da Interneten bidez aurkezteko fitxategia ezabatu; ez bidali:\n%1")
                         : QStringLiteral("\nNo se ha podido borrar el fichero para presentar por Internet; no lo "
                                          "envíe:\n%1"))
        .arg(p_strFicheroInternet);
}

}  // namespace

// Called by Sellar when the declarations could not be marked as presented. It changes no table: it
// removes the online file, if there is one, and says in one box that the presentation is
// incomplete and what became of the file.
void ClsPresentacion::DeshacerPresentacionSinSello(const QString &p_strTipo, const QString &p_strFicheroInternet)
{
    const bool euskera = Idioma(strIdioma).booEuskera();
    QString texto = euskera ? QStringLiteral("Aurkezpena ez da osatu: aitorpena ezin izan da aurkeztutzat markatu.")
                            : QStringLiteral("La presentación no se ha completado: la declaración no se ha podido marcar "
                                             "como presentada.");
    texto += strBorrarFicheroSinPresentar(euskera, p_strTipo, p_strFicheroInternet);
    platform::messageBox().show(titulo(strIdioma), texto, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

// Shows folder and file name on separate lines so the user can find the file when sending it; the
// folder is made absolute even if the path was relative.
void ClsPresentacion::MostrarCarpetaFicheroInternet(const QString &p_strFichero)
{
    const QFileInfo fichero(p_strFichero);
    platform::messageBox().show(
        titulo(strIdioma),
        (Idioma(strIdioma).booEuskera() ? QStringLiteral("Interneten bidez aurkezteko fitxategia karpeta honetan sortu da:\n%1\n\n"
                                            "Fitxategia: %2")
                           : QStringLiteral("El fichero para presentar por Internet se ha generado en la carpeta:\n%1\n\n"
                                            "Fichero: %2"))
            .arg(fichero.absolutePath(), fichero.fileName()),
        platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// One run's state, shared by its steps. Each step is a member; a step that fails is shown
// under the run's title (the cursor back to normal) and marks the run failed, and the steps
// after the first failure that need what came before are passed over.
class ClsPresentacion::Ejecucion {
public:
    // Which road the run takes is fixed here from the caller's pointer. It can't be read later
    // from m_gestor, which PrepararGestor also fills in on the other road.
    Ejecucion(ClsPresentacion &p_Presentacion, Collection &p_colDatos, const QString &p_strTipo,
              bool &p_booRefrescar, clsGesPresentacion *p_objGesPresentacion)
        : m_presentacion(p_Presentacion), m_colDatos(p_colDatos), m_strTipo(p_strTipo),
          m_booRefrescar(p_booRefrescar), m_booDesdeSeleccion(p_objGesPresentacion != nullptr),
          m_gestor(p_objGesPresentacion), m_pasos(titulo(p_Presentacion.strIdioma))
    {
    }

    // Runs the step whatever came before.
    void paso(void (Ejecucion::*p_paso)())
    {
        // The runner answers false when the step fails; the wait cursor is then cleared, as later
        // steps may be passed over and would not reset it.
        if (!m_pasos([&] { (this->*p_paso)(); }))
            cursorNormal();
    }
    // Runs the step only while nothing has failed.
    void pasoSinFallo(void (Ejecucion::*p_paso)())
    {
        if (!m_pasos.booFallo())
            paso(p_paso);
    }
    // Lets a step end the run without throwing, and lets booRealizarPresentacion treat a cancelled
    // options window as a failure without an error being raised.
    void marcarFallo() { m_pasos.marcarFallo(); }
    bool booFallo() const { return m_pasos.booFallo(); }
    // On the selection road this holds from construction. Otherwise it turns true as soon as
    // PrepararGestor has created the manager, even if loading its configuration then fails.
    bool booHayGestor() const { return m_gestor != nullptr; }
    // Stays false if the options window is cancelled, and also if PedirOpciones throws before
    // reaching the user's answer.
    bool booAceptado() const { return m_booAceptado; }

    void PrepararGestor();
    void CrearFicherosTemporales();
    void LeerDeclaraciones();
    void PedirOpciones();
    void PrepararArbolErrores();
    void ReunirDatos();
    void AgregarDatosAdicionales();
    void CrearFicheroDatos();
    void EscribirParametros();
    void EjecutarModulo();
    void Sellar();
    void GuardarCopias();
    void Terminar();

private:
    bool booInternet() const { return m_strTipo != u"P"; }
    bool booEuskera() const { return Idioma(m_presentacion.strIdioma).booEuskera(); }
    // Why the print module's run did not end well; empty when it ended by itself with code 0.
    QString strFinAnormal(const platform::ProcessResult &p_resultado) const;

    ClsPresentacion &m_presentacion;
    Collection &m_colDatos;
    const QString m_strTipo;
    // Refers to the caller's flag, so what Sellar sets is seen outside at once.
    bool &m_booRefrescar;
    const bool m_booDesdeSeleccion;
    // Owns the manager only when the run had to create one; on the selection road it stays null,
    // and the manager belongs to the caller.
    std::unique_ptr<clsGesPresentacion> m_propio;
    // The manager in use, either the caller's or the one held by m_propio. Steps go through this
    // pointer and need not know which.
    clsGesPresentacion *m_gestor;
    helpers::Pasos m_pasos;

    // The four temporary files: data, parameters, errors, marks.
    QString m_ficheros[4];
    // The positions behind these names are a rule: GuardarCopias pairs the same indexes with its
    // own list of target names, so reordering one means reordering the other.
    const QString &ficheroDatos() const { return m_ficheros[0]; }
    const QString &ficheroParametros() const { return m_ficheros[1]; }
    const QString &ficheroErrores() const { return m_ficheros[2]; }
    const QString &ficheroMarcas() const { return m_ficheros[3]; }

    int32_t m_ejercicio = 0;
    QString m_periodo;
    // Empty when several declarations are presented together, as no single NIF stands for them
    // all.
    QString m_nif;
    // The number of rows on the selection road; otherwise it keeps this initial 1.
    int32_t m_declaraciones = 1;

    // The print options.
    QString m_fin, m_loc, m_fec, m_imp, m_prev;
    // Both counts are read only for a printed run; online they stay at zero.
    int16_t m_copiasInteresado = 0;
    int16_t m_copiasAdministracion = 0;
    bool m_booAceptado = false;

    // Grows along the steps: ReunirDatos fills it, AgregarDatosAdicionales adds the two extra
    // records, and CrearFicheroDatos writes it out. The two totals below come from ReunirDatos and
    // go to the same file.
    Collection m_colDatosFichero;
    int32_t m_totalRelaciones = 0;
    int32_t m_totalDeclaraciones = 0;
};

// On the selection road the caller's manager is already configured and is used as it stands.
// Otherwise a new one is given its language, working database, query and INI file before its
// configuration is loaded from the program folder.
void ClsPresentacion::Ejecucion::PrepararGestor()
{
    if (m_booDesdeSeleccion)
        return;
    m_propio = std::make_unique<clsGesPresentacion>();
    m_gestor = m_propio.get();
    m_gestor->strIdioma = m_presentacion.strIdioma;
    m_gestor->strBD = KVG_FIC::strComponerRuta(QORVA_MAIN::strCarpetaTrabajo, QStringLiteral("QORVAW10.MDB"));
    m_gestor->strCaption = QString();
    m_gestor->strConsulta = QStringLiteral("LST06");
    m_gestor->strFicConfiguracion = QORVA_MAIN::strFicheroINI();
    m_gestor->booExclusivo = false;
    m_gestor->booCargarConfiguracion(KVG_FIC::strComponerRuta(carpetaPrograma(), QStringLiteral("QORVAR10.MDB")));
}

// If one file can't be created, the exception leaves that entry and the later ones empty.
// GuardarCopias still runs then and copes with an empty name by leaving an empty copy.
void ClsPresentacion::Ejecucion::CrearFicherosTemporales()
{
    for (QString &f : m_ficheros) {
        clsFicheroTemporal temporal;
        f = temporal.strCrear(QString(), Variant(QStringLiteral("KVO")), Variant(int16_t(0)));
        if (f.isEmpty())
            throw RunError::fromNumber(kErrPathFileAccess);
    }
}

// The caller's collection has two shapes. From the selection window it is a list of rows, counted
// from 1, and the first row gives year and period for the whole run. Otherwise it is one
// declaration, whose DECLARACION and DECLARANTE parts are collections of their own.
void ClsPresentacion::Ejecucion::LeerDeclaraciones()
{
    if (m_booDesdeSeleccion) {
        const Collection primera = helpers::coleccionDe(m_colDatos.item(1));
        m_ejercicio = KVG_FOR::lngBAS_VAL(primera.item(QStringLiteral("EJERCICIO")).toString());
        m_periodo = primera.item(QStringLiteral("PER_COD")).toString();
        m_declaraciones = m_colDatos.count();
        // With one row its NIF can go into the proposed file name; with more, the first row's NIF
        // would wrongly stand for the others.
        if (m_declaraciones == 1)
            m_nif = primera.item(QStringLiteral("NIF")).toString();
    } else {
        const Collection declaracion = helpers::coleccionDe(m_colDatos.item(QStringLiteral("DECLARACION")));
        m_ejercicio = declaracion.item(QStringLiteral("EJERCICIO")).asLong();
        m_periodo = declaracion.item(QStringLiteral("COD_PERIODO")).toString();
        m_nif = helpers::coleccionDe(m_colDatos.item(QStringLiteral("DECLARANTE"))).item(QStringLiteral("NIF")).toString();
    }
}

// Sets up the options window, proposes the online file name, shows it and reads back the answers
// for the kind of run. It relies on LeerDeclaraciones having set year, period, count and NIF, from
// which the name is made.
void ClsPresentacion::Ejecucion::PedirOpciones()
{
    F_IMPRESORA *opciones = m_gestor->frmImpresora.get();
    if (!opciones)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    opciones->booHabilPrevisualizacion = false;
    opciones->strIdioma = m_presentacion.strIdioma;
    opciones->booHabilDeudaAplaza = false;
    opciones->booImpresion = !booInternet();
    // The user has to work in the window, so the wait cursor is lifted while it is shown and put
    // back afterwards.
    cursorNormal();
    opciones->setStrValorParametro(QStringLiteral("FIN"),
                                   m_presentacion.strObtenerNombreFicheroInternet(
                                       m_ejercicio, m_periodo, m_declaraciones, QStringLiteral("349"), m_nif));
    m_gestor->MostrarFormularioImpresion();
    cursorEspera();
    // Cancelling is not an error, so nothing is thrown; booRealizarPresentacion sees that
    // booAceptado is false and marks the run failed.
    if (!opciones->booAceptarPulsado)
        return;
    m_booAceptado = true;
    m_prev = opciones->strValorParametro(QStringLiteral("PREV"));
    if (opciones->booImpresion) {
        m_loc = opciones->strValorParametro(QStringLiteral("LOC"));
        m_fec = opciones->strValorParametro(QStringLiteral("FEC"));
        m_imp = opciones->strValorParametro(QStringLiteral("IMP"));
        m_copiasInteresado = int16_t(opciones->strValorParametro(QStringLiteral("INT")).toInt());
        m_copiasAdministracion = int16_t(opciones->strValorParametro(QStringLiteral("ADM")).toInt());
        // The window hands the date back as DD/MM/YYYY; anything else is refused here.
        if (F_IMPRESORA::strFechaNormalizada(m_fec) != m_fec)
            throw RunError::fromNumber(kErrTypeMismatch);
    } else {
        // The name is read back from the window rather than kept from the proposal, so m_fin is
        // the path used from here on: for the parameters, the final box and any deletion.
        m_fin = opciones->strValorParametro(QStringLiteral("FIN"));
        m_imp = opciones->strValorParametro(QStringLiteral("IMP"));
    }
}

// Runs even after a cancelled or failed start, so the error tree doesn't keep entries from an
// earlier run.
void ClsPresentacion::Ejecucion::PrepararArbolErrores()
{
    if (m_gestor->objArbolErrores) {
        m_gestor->objArbolErrores->Inicializar();
        m_gestor->objArbolErrores->setStrModelo(QStringLiteral("349"));
    }
    // After a failure the data steps are passed over, so there is nothing to wait for.
    if (!booFallo())
        cursorEspera();
}

// A false answer means the data can't be presented; the run is marked failed without an exception,
// and the remaining data steps are skipped.
void ClsPresentacion::Ejecucion::ReunirDatos()
{
    if (!m_presentacion.booObtenerDatosPresentacion(m_colDatosFichero, m_colDatos, *m_gestor, m_booDesdeSeleccion,
                                                    m_totalRelaciones, m_totalDeclaraciones))
        marcarFallo();
    cursorEspera();
}

// Adds the two extra records to the data. Both go in for either kind of run, but only a printed
// one gets the place and date of signature, since the options window isn't asked for them online.
void ClsPresentacion::Ejecucion::AgregarDatosAdicionales()
{
    if (!QORVA_MAIN::objGestorObjetos)
        throw RunError::fromNumber(kErrObjectRequired);
    clsgestorObjetos &objetos = *QORVA_MAIN::objGestorObjetos;
    Collection r0;
    Collection r6;
    if (!objetos.booCrearObjeto(QStringLiteral("DATOS_ADICIONALES_R0"), r0) ||
        !objetos.booCrearObjeto(QStringLiteral("DATOS_ADICIONALES_R6"), r6))
        throw RunError(kErrInvalidProcedureCall, QStringLiteral("DATOS_ADICIONALES"));
    m_colDatosFichero.add(r0, QStringLiteral("DATOS_ADICIONALES_R0"));
    m_colDatosFichero.add(r6, QStringLiteral("DATOS_ADICIONALES_R6"));
    if (booInternet())
        return;
    // PedirOpciones has refused any date not in DD/MM/YYYY form, so fixed positions can be used:
    // "05/03/2024" gives day "05" from position 0 and year "2024" from position 6. The month is
    // written as a name in the chosen language.
    const QString fecha = helpers::trimBlanks(m_fec);
    const QString objeto = QStringLiteral("DATOS_ADICIONALES_R6");
    objetos.AsignarValor(objeto, QStringLiteral("FIRMA_LOCALIDAD"), m_loc, r6);
    objetos.AsignarValor(objeto, QStringLiteral("FIRMA_FECHA_DIA"), fecha.mid(0, 2), r6);
    objetos.AsignarValor(objeto, QStringLiteral("FIRMA_FECHA_MES"), m_presentacion.strNombreMes(fecha, m_presentacion.strIdioma), r6);
    objetos.AsignarValor(objeto, QStringLiteral("FIRMA_FECHA_ANO"), fecha.mid(6, 4), r6);
}

void ClsPresentacion::Ejecucion::CrearFicheroDatos()
{
    if (!m_presentacion.booCrearFichero(m_colDatosFichero, m_loc, m_fec, ficheroDatos(), m_presentacion.strIdioma,
                                        m_strTipo, m_totalDeclaraciones, m_totalRelaciones))
        marcarFallo();
}

// Writes the file that is the module's only argument; it names the data and error files, so those
// must already have their paths. EjecutarModulo later passes this same file to the marks
// generator.
void ClsPresentacion::Ejecucion::EscribirParametros()
{
    const bool internet = booInternet();
    // A key left out would change what the print module does (without FICHEROINTERNET it
    // prints on paper), so a key that cannot be written ends the run before the module.
    auto escribir = [&](const char *clave, const QString &valor) {
        const QString seccion = QStringLiteral("Parametros");
        // One of the keys, "OrigenGrabación", has an accented letter, so the name must be decoded
        // as UTF-8 and not as Latin-1.
        const QString nombre = QString::fromUtf8(clave);
        if (!B_Utilidades_Comun::booEscribirINIRuta(ficheroParametros(), seccion, nombre, valor))
            throw RunError(kErrPathFileAccess, helpers::settingsWriteFailure(nombre, seccion, ficheroParametros(), valor) +
                                                   (booEuskera() ? QStringLiteral("\nBalioa: %1\nEz da aurkezpena egin.")
                                                                 : QStringLiteral("\nValor: %1\nLa presentación no se ha "
                                                                                  "realizado."))
                                                       .arg(valor));
    };
    // An online run asks for no paper copies, so zero is written outright for both counts.
    escribir("CopiasInteresado", internet ? QStringLiteral("0") : QString::number(m_copiasInteresado));
    escribir("COPIASADMINISTRACION", internet ? QStringLiteral("0") : QString::number(m_copiasAdministracion));
    escribir("IMPRESORA", m_imp);
    escribir("IDIOMA", m_presentacion.strIdioma);
    escribir("FICHERODATOS", ficheroDatos());
    escribir("FICHEROERRORES", ficheroErrores());
    // For a printed run the key is still written, but empty.
    escribir("FICHEROINTERNET", internet ? m_fin : QString());
    escribir("FormatoDatos", QString());
    escribir("KVO", QStringLiteral("S"));
    escribir("OrigenGrabación", QStringLiteral("1"));
    escribir("PREVISUALIZAR", m_prev);
    if (!KVG_FINI::GrabarMarcaOrigenPrograma(ficheroParametros()))
        throw RunError(kErrPathFileAccess, booEuskera() ? QStringLiteral("Ez da aurkezpena egin.")
                                                        : QStringLiteral("La presentación no se ha realizado."));
    if (internet) {
        // The print module writes the online file into the portal folder: a folder that cannot
        // be made or written is told here, naming the file, rather than by the module's
        // general "could not read or write a file".
        const QFileInfo fichero(m_fin);
        const QString carpeta = fichero.absolutePath();
        // The result isn't examined here: the test below looks at the folder as it stands, which
        // covers a failed creation as well as an existing folder without write permission.
        if (!carpeta.isEmpty())
            QDir().mkpath(carpeta);
        const QFileInfo infoCarpeta(carpeta);
        if (!carpeta.isEmpty() && !(infoCarpeta.isDir() && infoCarpeta.isWritable()))
            throw RunError(kErrPathFileAccess,
                           (booEuskera() ? QStringLiteral("Ezin da '%2' karpetan idatzi: ez da '%1' Interneten bidez "
                                                          "aurkezteko fitxategia sortu.\nEz da aurkezpena egin.")
                                         : QStringLiteral("No se puede escribir en la carpeta '%2': no se ha generado el "
                                                          "fichero para presentar por Internet '%1'.\nLa presentación "
                                                          "no se ha realizado."))
                               .arg(fichero.fileName(), QDir::toNativeSeparators(carpeta)));
    }
}

// Tests in order: a clean end, the time limit, an interruption, and last a plain exit code. An
// exit code of 5 thus gives the text ending in "con el código 5." The order matters, as the exit
// code has meaning only once the other cases are ruled out.
QString ClsPresentacion::Ejecucion::strFinAnormal(const platform::ProcessResult &p_resultado) const
{
    if (p_resultado.finished && p_resultado.exitCode == 0)
        return {};
    if (!p_resultado.finished)
        return booEuskera() ? QStringLiteral("Inprimatze-moduluak ez du denbora-mugaren barruan amaitu; gelditu egin da.")
                            : QStringLiteral("El módulo de impresión no ha terminado en el tiempo límite y se ha detenido.");
    if (!p_resultado.error.isEmpty())
        return booEuskera() ? QStringLiteral("Inprimatze-modulua amaitu baino lehen eten da.")
                            : QStringLiteral("El módulo de impresión se ha interrumpido antes de terminar.");
    return (booEuskera() ? QStringLiteral("Inprimatze-moduluak %1 kodearekin amaitu du.")
                         : QStringLiteral("El módulo de impresión ha terminado con el código %1."))
        .arg(p_resultado.exitCode);
}

// Generates the marks, runs the module and decides whether the presentation was made. Two tests
// must both pass: the process ends by itself with code 0, and its error log ends well according to
// booPresentacionCorrecta.
void ClsPresentacion::Ejecucion::EjecutarModulo()
{
    if (!QORVA_MAIN::objBDEscritura || !QORVA_MAIN::objBDEscritura->Dtb())
        throw RunError::fromNumber(kErrObjectRequired);
    // Imported declarations must go out with their marks: without the marks file the
    // print module would take them as keyed, so the run stops here.
    if (!clsGestorMarImpPA().booGenerarFicheroMarcas(*QORVA_MAIN::objBDEscritura->Dtb(), ficheroMarcas(),
                                                     ficheroParametros())) {
        marcarFallo();
        return;
    }
    // The module is looked for in a fixed subfolder of the program folder.
    const QString programa = carpetaPrograma() + QStringLiteral("/MODIMP/ZHM61510");
    platform::ProcessResult resultado;
    m_gestor->booLlamarModuloImpresion(programa, {ficheroParametros()}, lngLimiteModuloImpresionSegundos() * 1000,
                                       &resultado);
    if (!resultado.started) {
        marcarFallo();
        return;
    }
    // Worked out before the cancellation test but shown only after it, so a cancelled run, whose
    // code 2 also yields a text, ends without a box.
    QString motivo = strFinAnormal(resultado);
    cursorNormal();
    // The user cancelled in the module's own windows (its progress, the support file's unit):
    // the run ends as asked, without telling the user how the module ended; an online file it
    // may have begun is not left ready to send.
    if (resultado.finished && resultado.exitCode == kModuloCancelado) {
        (void)strBorrarFicheroSinPresentar(booEuskera(), m_strTipo, m_fin);
        marcarFallo();
        return;
    }
    if (!motivo.isEmpty()) {
        // A run cut short leaves an error file that stops half-way: the user sees it, and
        // then how the module ended. One that reads as a finished run would say the opposite
        // of the box, so only the box tells it.
        QString incompleto;
        // The reason received in this local is dropped on purpose: only the yes or no decides
        // whether the log is worth showing next to the box about how the module ended.
        if (QFileInfo(ficheroErrores()).size() > 0 &&
            !m_presentacion.booPresentacionCorrecta(ficheroErrores(), incompleto))
            m_gestor->booMostrarFichero(ficheroErrores());
        // Nothing is presented: an online file the module wrote before it ended must not be sent.
        const bool euskera = booEuskera();
        platform::messageBox().show(titulo(m_presentacion.strIdioma),
                                    motivo + (euskera ? QStringLiteral("\nEz da aurkezpena egin.")
                                                      : QStringLiteral("\nLa presentación no se ha realizado.")) +
                                        strBorrarFicheroSinPresentar(euskera, m_strTipo, m_fin),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        marcarFallo();
        return;
    }
    // Code 0 is not enough: the module may end normally and still have logged serious errors or
    // stopped before its finishing line.
    if (!m_presentacion.booPresentacionCorrecta(ficheroErrores(), motivo)) {
        m_presentacion.MostrarFicheroOMotivo(*m_gestor, ficheroErrores(), motivo);
        marcarFallo();
    }
}

// Reached only when the module's run was judged correct. It marks the declarations as presented
// and, for an online run, tells the user where the file is and may offer the portal.
void ClsPresentacion::Ejecucion::Sellar()
{
    // Set before the table is touched, so the caller refreshes its view even if the update fails
    // part-way or throws.
    m_booRefrescar = true;
    // An unstamped presentation must not pass for a made one: no success box follows.
    if (!m_presentacion.booActualizarTabla(m_colDatos, m_strTipo, m_booDesdeSeleccion)) {
        marcarFallo();
        m_presentacion.DeshacerPresentacionSinSello(m_strTipo, m_fin);
        return;
    }
    if (m_strTipo != u"I")
        return;
    m_presentacion.MostrarCarpetaFicheroInternet(m_fin);
    // The selection window makes the portal offer itself, after this box.
    if (m_booDesdeSeleccion)
        return;
    procesarEventos();
    // The answer is kept in the presentation object, where the caller can read it after the run;
    // booRealizarPresentacion resets it at the start.
    m_presentacion.booTelvorraMostrado = m_gestor->booMostrarConexionTelvora();
    procesarEventos();
}

// Moves the four temporary files to fixed names, replacing those of the previous run. It also runs
// after a failure or a cancellation, so the copies reflect the latest run, whatever its outcome.
void ClsPresentacion::Ejecucion::GuardarCopias()
{
    const QString carpeta = strCarpetaCopias();
    const char *nombres[] = {"KVODAT.TXT", "KVOPAR.TXT", "KVOERR.TXT", "KVOMAR.TXT"};
    // Only the sequence changes: file and name share the index, so position 2, the errors, still
    // becomes KVOERR.TXT.
    const int orden[] = {0, 2, 1, 3};
    for (int i : orden)
        CopiarYBorrarFichero(m_ficheros[i], KVG_FIC::strComponerRuta(carpeta, QString::fromLatin1(nombres[i])));
}

// The caller's manager is only given its selection window back, while a manager made for this run
// is closed and then destroyed. After that m_gestor points to nothing usable, so this must stay
// the last step that needs it.
void ClsPresentacion::Ejecucion::Terminar()
{
    if (m_booDesdeSeleccion) {
        m_gestor->booActivarFormularioSeleccion();
    } else {
        m_gestor->Cerrar();
        m_propio.reset();
    }
}

// Runs the steps in their fixed order and returns true only if none failed; a cancelled options
// window also gives false. Preparation and closing run regardless, while the steps from gathering
// the data to stamping stop at the first failure.
bool ClsPresentacion::booRealizarPresentacion(Collection &p_colDatos, const QString &p_strTipo, bool &p_booRefrescar,
                                              clsGesPresentacion *p_objGesPresentacion)
{
    // The kind and, on the selection road, at least one row are the caller's to give.
    QORVA_EXIGE(p_strTipo == u"P" || p_strTipo == u"I", "a printed (P) or online (I) presentation");
    QORVA_EXIGE(!p_objGesPresentacion || p_colDatos.count() > 0, "the selection road gives at least one row");
    procesarEventos();
    booTelvorraMostrado = false;
    // Stays false unless Sellar is reached, so a run that ends earlier asks for no refresh.
    p_booRefrescar = false;
    Ejecucion ejecucion(*this, p_colDatos, p_strTipo, p_booRefrescar, p_objGesPresentacion);
    ejecucion.paso(&Ejecucion::PrepararGestor);
    // Later steps use the manager without checking it. Leaving here skips the clean-up, which is
    // fine because no temporary file exists yet.
    if (!ejecucion.booHayGestor())
        return false;
    ejecucion.paso(&Ejecucion::CrearFicherosTemporales);
    ejecucion.paso(&Ejecucion::LeerDeclaraciones);
    ejecucion.paso(&Ejecucion::PedirOpciones);
    if (!ejecucion.booAceptado())
        ejecucion.marcarFallo();
    ejecucion.paso(&Ejecucion::PrepararArbolErrores);
    ejecucion.pasoSinFallo(&Ejecucion::ReunirDatos);
    ejecucion.pasoSinFallo(&Ejecucion::AgregarDatosAdicionales);
    ejecucion.pasoSinFallo(&Ejecucion::CrearFicheroDatos);
    ejecucion.pasoSinFallo(&Ejecucion::EscribirParametros);
    ejecucion.pasoSinFallo(&Ejecucion::EjecutarModulo);
    // The data steps set the wait cursor, and Sellar may open boxes that the user must answer.
    cursorNormal();
    ejecucion.pasoSinFallo(&Ejecucion::Sellar);
    // Always: the copies in the program folder and the temporary files gone.
    helpers::sinAviso([&] { ejecucion.GuardarCopias(); });
    // Runs after failures too, so the selection window comes back or the run's own manager is
    // closed. A failure in this step makes the result false as well, even if the declarations were
    // already stamped.
    ejecucion.paso(&Ejecucion::Terminar);
    cursorNormal();
    return !ejecucion.booFallo();
}
