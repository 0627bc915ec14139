/*
 * Carries one run from start-up to exit code: it loads parameters, formats and reference tables,
 * reads the data file record by record, and then makes either the online file or the paper
 * outputs. setEntorno has to come first, because start-up refuses to go on without a database. The
 * managers belong to clsMain and are lent as plain pointers to a presentation that lives for one
 * reading. Findings go to the error file once it is open, and to message boxes before that. The
 * closing code, the start mark and the cancelled-unit mark left behind by the run decide what
 * intCodigoSalida answers.
 */
#include "clsMain.h"

#include "Atrapar.h"
#include "CodigosFijos.h"
#include "Ejercicio.h"
#include "ClaveInternet.h"
#include "ClsFormato.h"
#include "CodePage.h"
#include "FileSupport.h"
#include "Folders.h"
#include "FuncionesEspecialesObjetos.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_STR.h"
#include "LectorLineas.h"
#include "MessageBox.h"
#include "MotivosDeFallo.h"
#include "LectorDatos.h"
#include "Principal.h"
#include "iPuertaLectura.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "clsGestorProgreso.h"
#include "clsInspectorFicheros.h"
#include "clsPresentacion.h"
#include "QtTranslations.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <map>

namespace zhm {

namespace {

const QString kAdministracion = QStringLiteral("Tremorako Lurralde Batzarra");

void informar(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// The line without its line end.
QByteArrayView sinFinDeLinea(QByteArrayView line)
{
    // Strips every trailing CR and LF, not just one pair: "2AB\r\n" and "2AB\r\r\n" both give
    // "2AB". The view is only shortened, so it still points into the reader's bytes.
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    return line;
}

}  // namespace

clsMain::clsMain()
    : objGestorParametros(std::make_unique<gmi::clsGestorParametros>()),
      objProcesadorFicheros(std::make_unique<clsProcesadorFicheros>()),
      objGestorObjetos(std::make_unique<clsgestorObjetos>()),
      objGestorErrores(std::make_unique<gmi::ClsGestorErrores>()),
      objProcesadorPDF(std::make_unique<clsProcesadorFicheros>()),
      objGestorXML(std::make_unique<clsGestorXML>()),
      objGestorMensajes(std::make_unique<gmi::clsGestorMensajes>()),
      objListaProvincias(std::make_unique<clsLstDescrip>()),
      objListaPeriodos(std::make_unique<clsLstDescrip>()),
      objListaPeriodosNoMensual(std::make_unique<clsLstDescrip>()),
      objListaClavesOp(std::make_unique<clsLstDescrip>()),
      objListaIntraComunitario(std::make_unique<clsLstDescrip>()),
      objReferencia(std::make_unique<clsReferencia>())
{
}

clsMain::~clsMain() = default;

void clsMain::setEntorno(platform::Database *p_dtbLectura, clsGestorMarImpMI *p_objGestorMarcas,
                         const QString &p_strCarpetaModulo, const QString &p_strLineaComandos)
{
    m_dtbLectura = p_dtbLectura;
    m_objGestorMarcas = p_objGestorMarcas;
    m_strCarpetaModulo = p_strCarpetaModulo;
    m_strLineaComandos = p_strLineaComandos;
    // Each list keeps its own database pointer, taken as null when it was made in the constructor;
    // a list added to the class must be added here too, or its load fails.
    for (clsLstDescrip *lista : {objListaProvincias.get(), objListaPeriodos.get(), objListaPeriodosNoMensual.get(),
                                 objListaClavesOp.get(), objListaIntraComunitario.get()})
        lista->setBaseDatos(p_dtbLectura);
}

QString clsMain::strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const
{
    return objGestorMensajes->strMensaje(p_strCodigo, p_strTipo, objGestorParametros->strParametro(QStringLiteral("IDIOMA")));
}

void clsMain::Error(clsPresentacion &p_objPresentacion, const QString &p_strCodigo, int32_t p_lngNumero,
                    const QString &p_strReferencia, const QString &p_strTexto, bool p_booMensaje)
{
    FuncionesEspecialesObjetos::ColeccionarError(p_objPresentacion, p_strCodigo, p_lngNumero, p_strReferencia,
                                                 objGestorParametros->strParametro(QStringLiteral("IDIOMA")), p_strTexto,
                                                 p_booMensaje, false);
}

// A revision of 0 is left out: 4, 2 and 0 give "4.2", while 4, 2 and 1 give "4.2.1".
QString clsMain::strVersion() const
{
    QString version = QString::number(QORVA_VERSION_MAJOR) + u'.' + QString::number(QORVA_VERSION_MINOR);
    if (QORVA_VERSION_REVISION > 0)
        version += u'.' + QString::number(QORVA_VERSION_REVISION);
    return version;
}

QString clsMain::strCopia(const QString &p_strNombre) const
{
    // The copies go beside the module when that folder exists and can be written to, otherwise to
    // the Windows folder.
    const QFileInfo carpeta(m_strCarpetaModulo);
    const QString destino = carpeta.isDir() && carpeta.isWritable() ? m_strCarpetaModulo : platform::windowsFolder();
    return KVG_FIC::strComponerRuta(destino, p_strNombre);
}

// The order of the tests is the order of precedence. A run that never started outranks everything,
// and lost error lines outrank even a closing code of 098, since the error file is then
// incomplete. A code that is neither 098 nor 111, or none at all, ends as a run with errors unless
// the output unit was cancelled.
int clsMain::intCodigoSalida() const
{
    if (!m_booArranque)
        return Principal::kSalidaSinArranque;
    if (objGestorErrores->lngLineasPerdidas() > 0)
        return Principal::kSalidaLineasPerdidas;
    if (m_strCodigoCierre == QLatin1String("098"))
        return Principal::kSalidaCorrecta;
    if (m_strCodigoCierre == QLatin1String("111") || m_booUnidadCancelada)
        return Principal::kSalidaCancelada;
    return Principal::kSalidaConErrores;
}

// ---------------------------------------------------------------------------------------
// The run

bool clsMain::booRealizarDeclaraciones(gpro::clsGestorProgreso &p_objGestorProgreso)
{
    bool ok = true;
    helpers::sinAviso([&] {
        if (!booInicializarAplicacion() || !booExisteFicheroDatos()) {
            ok = false;
            return;
        }
        // Set only after start-up and the data file check have both passed: from here a failure
        // gives an exit code for errors or a cancel, no longer the one for a run that did not
        // start. The answers of the copies around it are ignored, so a copy that fails does not
        // stop the run.
        m_booArranque = true;
        Principal::booRealizarCopia(objGestorParametros->strFicheroParametros, strCopia(QStringLiteral("KVOPAR.TXT")));
        Principal::booRealizarCopia(objGestorParametros->strParametro(QStringLiteral("F_DATOS")),
                                    strCopia(QStringLiteral("KVODAT.TXT")));
        if (!booLeerFicheroDatos(p_objGestorProgreso))
            ok = false;
        // Copied after the reading, whether it succeeded or not, because only then has the error
        // file been written and closed.
        Principal::booRealizarCopia(objGestorParametros->strParametro(QStringLiteral("F_ERRORES")),
                                    strCopia(QStringLiteral("KVOERR.TXT")));
    });
    return ok;
}

bool clsMain::booInicializarAplicacion()
{
    // Names the step under way; if a step throws, the box at the end shows this text above the
    // reason. A new step has to set it before its first call, or the box blames the step before
    // it.
    QString paso;
    bool ok = true;
    // Marks the failure and returns nothing, so "return fallo()" leaves the start-up lambda in one
    // statement and the remaining steps are not run.
    auto fallo = [&] { ok = false; };
    const bool ran = helpers::sinAviso([&] {
        try {
            paso = QStringLiteral("Inicializando variables ...");
            if (!m_dtbLectura)
                throw RunError::fromNumber(kErrObjectVariableNotSet);
            platform::Database &dtb = *m_dtbLectura;
            paso = QStringLiteral("Cargando fichero de configuración ...");
            if (!objGestorParametros->booCargarConfiguracion(dtb, QStringLiteral("MI_PARAMETROS")))
                return fallo();
            paso = QStringLiteral("Cargando fichero de parámetros ...");
            bool aceptado = false;
            const bool valoresDefecto = false;
            // Two answers are needed: the parameter file must have been loaded and also accepted.
            // Either one missing ends the start-up.
            if (!objGestorParametros->booCargar_FicParametros(m_strLineaComandos, aceptado, valoresDefecto) || !aceptado)
                return fallo();
            paso = QStringLiteral("Validando Fichero de parámetros ...");
            QString error;
            if (!objGestorParametros->booValidarParametros(error)) {
                platform::messageBox().show(helpers::localized(QStringLiteral("Fichero INI"), QStringLiteral("INI fitxategia")), error, platform::MsgIcon::Exclamation,
                                            platform::MsgButtons::Ok);
                return fallo();
            }
            // From here on every box, its buttons and the standard failure texts speak the run's language.
            platform::setIdiomaEjecucion(objGestorParametros->strParametro(QStringLiteral("IDIOMA")));
            paso = helpers::localized(QStringLiteral("Obteniendo nombre del fichero de datos ..."), QStringLiteral("Datu-fitxategiaren izena lortzen ..."));
            const QString datos = objGestorParametros->strParametro(QStringLiteral("F_DATOS"));
            // The H mark of the data file is looked for only when no online file is asked for. The
            // answer waits in m_booSoporteH, because the presentation that needs it does not exist
            // until the reading starts.
            if (objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty()) {
                gmi::clsInspectorFicheros inspector;
                if (inspector.booCalculoGeneral_MarcaH(datos, 0))
                    m_booSoporteH = true;
            }
            paso = helpers::localized(QStringLiteral("Cargando el gestor de Objetos ..."), QStringLiteral("Objektuen kudeatzailea kargatzen ..."));
            if (!objGestorObjetos->booCargarGestorObjetos(dtb, QStringLiteral("MI_OBJETOS")))
                return fallo();
            paso = helpers::localized(QStringLiteral("Cargando el gestor de Ficheros ..."), QStringLiteral("Fitxategien kudeatzailea kargatzen ..."));
            if (!objProcesadorFicheros->booFormatos_Cargar(dtb, QStringLiteral("MI_FORMATO_ENTRADA")))
                return fallo();
            paso = helpers::localized(QStringLiteral("Cargando el procesador del PDF ..."), QStringLiteral("PDF prozesadorea kargatzen ..."));
            if (!objProcesadorPDF->booFormatos_Cargar(dtb, QStringLiteral("MI_FORMATO_PDF")))
                return fallo();
            paso = helpers::localized(QStringLiteral("Cargando el gestor XML ..."), QStringLiteral("XML kudeatzailea kargatzen ..."));
            objGestorXML->strFicheroAuxiliar = strCopia(QStringLiteral("KVONET.TXT"));
            objGestorXML->lngValorConfiguracion1 = 101;
            objGestorXML->lngValorConfiguracion2 = 2000000;
            // absolutePath drops the last part of the path: a module folder "C:/app/mod" gives
            // "C:/app". With a trailing slash, "C:/app/mod/", it would give "C:/app/mod", so the
            // form in which setEntorno receives the folder matters here.
            objGestorXML->strFicheroClave = gdll::strFicheroVisor(QFileInfo(m_strCarpetaModulo).absolutePath());
            if (!objGestorXML->booCargarFormatosXML(dtb, QStringLiteral("MI_FORMATO_XML")))
                return fallo();
            paso = helpers::localized(QStringLiteral("Cargando el gestor de Errores ..."), QStringLiteral("Erroreen kudeatzailea kargatzen ..."));
            const QString errores = objGestorParametros->strParametro(QStringLiteral("F_ERRORES"));
            objGestorErrores->strFicheroErrores = errores;
            // A link in the error file's place is removed, never its target; a folder stays.
            if (QFileInfo(errores).isSymLink() || QFileInfo(errores).isFile())
                QFile::remove(errores);
            if (!objGestorErrores->booInicializar(dtb, QStringLiteral("MI_FORMATO_LOG")))
                return fallo();
            paso = helpers::localized(QStringLiteral("Cargando gestor de mensajes ..."), QStringLiteral("Mezuen kudeatzailea kargatzen ..."));
            if (!objGestorMensajes->booCargarMensajes(dtb, QStringLiteral("MI_MENSAJES")))
                return fallo();
            // Each list is paired with its table and with the column whose values become the
            // look-up codes: VALOR for provinces and periods, CODIGO for operation keys and
            // countries. The wrong column would still load, but the look-ups would then search
            // among other values.
            const std::pair<clsLstDescrip *, std::pair<const char *, const char *>> listas[] = {
                {objListaProvincias.get(), {"MI_PROVINCIAS", "VALOR"}},
                {objListaPeriodos.get(), {"LISTA_PERIODOS", "VALOR"}},
                {objListaPeriodosNoMensual.get(), {"LISTA_PERIODOS_NOMENSUAL", "VALOR"}},
                {objListaClavesOp.get(), {"LISTA_CLAVES", "CODIGO"}},
                {objListaIntraComunitario.get(), {"LISTA_PAISES", "CODIGO"}},
            };
            // The first list that cannot be loaded ends the start-up; with an empty list the later
            // checks would refuse valid codes as if the data were wrong.
            for (const auto &[lista, tabla] : listas)
                if (!lista->booCargar_Descripciones(QString::fromLatin1(tabla.first), QString::fromLatin1(tabla.second)))
                    return fallo();
        } catch (const std::exception &error) {
            informar(helpers::localized(QStringLiteral("Inicializando Aplicación"), QStringLiteral("Aplikazioa hasieratzen")), paso + QStringLiteral("\r\n") + QString::fromUtf8(error.what()));
            ok = false;
        }
    });
    // Both are needed: ok records the failures met by the steps, ran whether the whole body went
    // through.
    return ran && ok;
}

// Tells the user through a box, because the error file is not opened until
// booInicializarPresentacion. A single "-" counts as no file name, as blanks do, and the name is
// added to the message only when one was given.
bool clsMain::booExisteFicheroDatos()
{
    bool ok = false;
    helpers::atrapar(helpers::localized(QStringLiteral("Realizar Copia"), QStringLiteral("Kopia egin")), [&] {
        const QString titulo = kAdministracion + QStringLiteral(" 349 - ") + QString::number(qorva::kEjercicio)
                               + QStringLiteral(" (Test V.") + strVersion() + u')';
        const QString datos = objGestorParametros->strParametro(QStringLiteral("F_DATOS"));
        QString detalle;
        if (datos.trimmed().isEmpty() || datos.trimmed() == QLatin1String("-")) {
            ok = false;
        } else if (!QFileInfo(datos.trimmed()).isFile()) {
            // Only a regular file is read as the data file.
            detalle = QStringLiteral(" (") + datos + u')';
            ok = false;
        } else {
            ok = true;
        }
        if (!ok)
            informar(titulo, strMensaje(QStringLiteral("874"), QStringLiteral("MEN")) + detalle);
    });
    return ok;
}

// Lends the managers to the presentation, opens the error file and makes the first checks of the
// file names. A failed check does not stop the later ones, so one run can report both a wrong
// online file name and an empty data file.
bool clsMain::booInicializarPresentacion(clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objGestorProgreso)
{
    bool ok = true;
    helpers::atrapar(helpers::localized(QStringLiteral("Inicializar presentación"), QStringLiteral("Aurkezpena hasieratu")), [&] {
        const QString datos = objGestorParametros->strParametro(QStringLiteral("F_DATOS"));
        const QString idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        const QString internet = objGestorParametros->strParametro(QStringLiteral("F_INTERNET"));
        p_objGestorProgreso.setStrIdioma(idioma);
        p_objGestorProgreso.setStrTituloProceso(kAdministracion + QStringLiteral(" (") + QString::number(qorva::kEjercicio)
                                               + QStringLiteral(") V.") + strVersion());
        p_objGestorProgreso.setStrMensajeCancelacion(strMensaje(QStringLiteral("229"), QStringLiteral("MEN")));
        p_objGestorProgreso.setCurProgreso(Currency());
        p_objGestorProgreso.Mostrar();

        // These are plain pointers into clsMain's own managers. The presentation must not outlive
        // them, which holds because booLeerFicheroDatos destroys it before returning.
        p_objPresentacion.objProcesadorFicheros = objProcesadorFicheros.get();
        p_objPresentacion.objGestorParametros = objGestorParametros.get();
        p_objPresentacion.objGestorObjetos = objGestorObjetos.get();
        p_objPresentacion.objGestorMensajes = objGestorMensajes.get();
        p_objPresentacion.objGestorErrores = objGestorErrores.get();
        p_objPresentacion.objProcesadorPDF = objProcesadorPDF.get();
        p_objPresentacion.objListaProvincias = objListaProvincias.get();
        p_objPresentacion.objListaIntraComunitario = objListaIntraComunitario.get();
        p_objPresentacion.objListaPeriodos = objListaPeriodos.get();
        p_objPresentacion.objListaPeriodosNoMensual = objListaPeriodosNoMensual.get();
        p_objPresentacion.objListaClavesOp = objListaClavesOp.get();
        p_objPresentacion.objGestorXML = objGestorXML.get();
        p_objPresentacion.objGestorProgreso = &p_objGestorProgreso;
        p_objPresentacion.dtbLectura = m_dtbLectura;
        p_objPresentacion.strCarpetaModulo = m_strCarpetaModulo;
        p_objPresentacion.objGestorMarcas = m_objGestorMarcas;

        if (!FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, QStringLiteral("PRESENTADOR"),
                                                          p_objPresentacion.objPresentador->colValores))
            ok = false;
        p_objPresentacion.booInicializar();
        if (!p_objPresentacion.booAsignarValoresPorDefecto())
            ok = false;
        p_objPresentacion.booSoporteH = m_booSoporteH;
        p_objPresentacion.strSelloElectronico = objReferencia->strValor();

        // Opened before the first call of Error below. The line that follows heads the file with
        // the moment of the start and the name of the data file.
        objGestorErrores->booAbrirFicErrores();
        Error(p_objPresentacion, QStringLiteral("094"), 0, QString(),
              QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u' ' + datos, true);
        // A blank online file name means a paper run and passes; any other name must have exactly
        // 349 as its extension.
        if (!internet.trimmed().isEmpty() && KVG_FIC::strExtraerExtension(internet.trimmed()) != QLatin1String("349")) {
            Error(p_objPresentacion, QStringLiteral("869"), 0, QString());
            ok = false;
        }
        // QFileInfo gives size 0 for a missing file as well, so a data file that disappeared after
        // the earlier existence check is also refused here.
        if (QFileInfo(datos.trimmed()).size() == 0) {
            Error(p_objPresentacion, QStringLiteral("826"), 0, QString());
            ok = false;
        }
    });
    return ok;
}

// Chooses the closing code, makes the outputs when the reading allows them, writes the closing
// line and closes the error file. It is called after failed and cancelled readings too, so that
// the error file still gets its closing line.
bool clsMain::booFinalizarPresentacion(clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objGestorProgreso,
                                       bool p_booErrorDeclaracion, bool p_booErrorLectura, bool p_booExistePresentador,
                                       const QString &p_strUltimaReferencia)
{
    bool fallo = false;
    // Taken once, before any output: a run already cancelled here makes no outputs and leaves the
    // progress window alone. A cancel that arrives during the outputs is asked for again when the
    // code is chosen.
    const bool cancelado = p_objGestorProgreso.booCancelado();
    helpers::atrapar(QStringLiteral("booFinalizarPresentacion"), [&] {
        const QString internet = objGestorParametros->strParametro(QStringLiteral("F_INTERNET"));
        QString cierre;
        if (cancelado || p_booErrorDeclaracion || p_booErrorLectura) {
            // A fault outranks a cancel: a reading that found an error and was then cancelled
            // closes with 099, and only a cancelled reading without faults closes with 111.
            cierre = p_booErrorDeclaracion || p_booErrorLectura ? QStringLiteral("099") : QStringLiteral("111");
        } else {
            p_objGestorProgreso.setCurProgreso(Currency());
            if (!internet.trimmed().isEmpty()) {
                if (!p_objPresentacion.booValidarEjercicioPeriodoXML()
                    || !p_objPresentacion.booObtenerInternet(p_booExistePresentador))
                    fallo = true;
            } else if (!booSalidasPapel(p_objPresentacion, p_objGestorProgreso)) {
                fallo = true;
            }
            // A cancel while the outputs were made (the window's or a SIGTERM) ends the run as one.
            cierre = p_objGestorProgreso.booCancelado() ? QStringLiteral("111")
                     : fallo                            ? QStringLiteral("099")
                                                        : QStringLiteral("098");
        }
        // Kept beyond this call because intCodigoSalida turns it into the exit code: 098 becomes a
        // correct run and 111 a cancelled one.
        m_strCodigoCierre = cierre;
        Error(p_objPresentacion, cierre, int32_t(p_objPresentacion.colDeclaraciones.size()), p_strUltimaReferencia,
              QStringLiteral("Ref.: ") + p_strUltimaReferencia, true);
        if (!cancelado)
            p_objGestorProgreso.setStrProcesoEnCurso(strMensaje(QStringLiteral("114"), QStringLiteral("MEN")));
        // Closed after the closing line, and before booRealizarDeclaraciones copies the file.
        objGestorErrores->booCerrarFicErrores();
        // A raw Currency value counts parts of a unit, so 50 has to be multiplied by kScale: a
        // progress of 30 becomes 80. Adding a bare 50 would hardly move it.
        if (!cancelado)
            p_objGestorProgreso.setCurProgreso(Currency::fromRaw(p_objGestorProgreso.curProgreso().raw() + 50 * Currency::kScale));
    });
    // False speaks only of the outputs. A failed reading is already noted by the caller, and a
    // cancelled one shows in the closing code.
    return !fallo;
}

// Makes the paper outputs: choice of the unit, the outputs themselves, then a check that each
// document arrived whole. Any failure or cancel leads to the clean-up at the end, which deletes
// the files made so far; only a run that stays whole reaches the closing message.
bool clsMain::booSalidasPapel(clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objGestorProgreso)
{
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    // The printer object is shared by the whole process. Its list of ended documents is emptied
    // first, so that the clean-up below deletes only the PDF files of these outputs.
    impresora.forgetDocumentsEnded();
    bool fallo = false;
    bool unidadCancelada = false;
    QString soporte;
    QStringList escritos;  // the reasons already in the error file
    {
        // The boxes of the outputs say why they failed: the error file keeps it, also for a
        // run without windows and for the main program's error window.
        MotivosDeFallo motivos;
        // May run twice in one call, after a failed unit choice and again at the end of the block.
        // The list of reasons already written keeps each one to a single line.
        auto escribirMotivos = [&] {
            for (const QString &motivo : motivos.motivos()) {
                if (escritos.contains(motivo))
                    continue;
                escritos << motivo;
                Error(p_objPresentacion, QStringLiteral("410"), 0, QString(), motivo);
            }
        };
        if (!p_objPresentacion.booSeleccionarUnidad(unidadCancelada, soporte))
            fallo = true;
        const bool cancelado = p_objGestorProgreso.booCancelado();
        if (unidadCancelada || cancelado) {
            // A cancel counts as a failure here, which is what sends the run to the clean-up
            // below.
            fallo = true;
            // Giving up the unit makes this method answer false, so the run closes with 099. This
            // mark lets intCodigoSalida still report a cancelled run instead of one with errors.
            m_booUnidadCancelada = unidadCancelada;
            if (!cancelado)
                Error(p_objPresentacion, QStringLiteral("111"), 0, QString(), QString(), true);
        } else if (fallo) {
            Error(p_objPresentacion, QStringLiteral("085"), 0, QString(), QString(), true);
            escribirMotivos();
        } else if (!p_objPresentacion.booObtenerSalidas()) {
            fallo = true;
        }
        // A document that did not reach its file or its printer whole is a grave failure of its
        // own, whatever the road made of it.
        if (!p_objPresentacion.booImpresosEnteros(objGestorParametros->strParametro(QStringLiteral("IDIOMA")), &escritos))
            fallo = true;
        // A cancelled run does not get the reasons of its boxes as grave lines. Reasons written
        // earlier in this block are skipped by the list.
        if (fallo && !p_objGestorProgreso.booCancelado())
            escribirMotivos();
    }
    if (fallo || p_objGestorProgreso.booCancelado()) {
        // Nothing of a failed run may pass for a presented one: the support copy and the
        // printed PDF files it made go.
        if (!soporte.isEmpty() && QFileInfo(soporte).isFile())
            QFile::remove(soporte);
        // Only entries with a file name that is a regular file are deleted; a document sent to a
        // real printer has nothing to remove.
        for (const helpers::SystemPrinter::EndedDocument &documento : impresora.documentsEnded())
            if (!documento.file.isEmpty() && QFileInfo(documento.file).isFile())
                QFile::remove(documento.file);
        impresora.forgetDocumentsEnded();
        return false;
    }
    impresora.forgetDocumentsEnded();
    platform::messageBox().show(QString(), strMensaje(QStringLiteral("309"), QStringLiteral("MEN")) + u' ' + soporte,
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
    return true;
}

// ---------------------------------------------------------------------------------------
// The read loop

QString clsMain::strTipoDe(const ClsFormato &p_formato, const QString &p_strRegistro)
{
    auto hallado = m_camposTipo.find(&p_formato);
    if (hallado == m_camposTipo.end()) {
        const Variant *item = p_formato.colCampos().find(QStringLiteral("TIPO_REG"));
        const ClsCampo *campo = item ? files::itemAs<ClsCampo>(*item) : nullptr;
        // A format without the field, or with the field inside a table, is remembered as null. Its
        // records then take the slower extraction by name each time, without a new search here.
        hallado = m_camposTipo.emplace(&p_formato, campo && !campo->enTabla() ? campo : nullptr).first;
    }
    if (!hallado->second)
        return objProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QStringLiteral("TIPO_REG"), QString(), 0,
                                                          p_formato.strNombre());
    // As strFTO_ExtraerCampo reads it: nothing when the record ends before the field.
    const ClsCampo &campo = *hallado->second;
    if (p_strRegistro.size() < campo.lngPosicionFinal(0) - 1)
        return QString();
    const QStringView valor = campo.vistaValor(p_strRegistro, 0);
    // Kinds are single digits: their texts are shared rather than made for every record.
    static const std::array<QString, 10> digitos = [] {
        std::array<QString, 10> textos;
        for (int digito = 0; digito < 10; ++digito)
            textos[size_t(digito)] = QString(QChar(u'0' + digito));
        return textos;
    }();
    // A kind of "2" comes back as the shared text at index 2; an empty or longer value falls
    // through and gets a text of its own.
    if (valor.size() == 1 && valor.front() >= u'0' && valor.front() <= u'9')
        return digitos[size_t(valor.front().unicode() - u'0')];
    return valor.toString();
}

// Decides whether a record that came as kind 2 is an operation or a rectification, and answers
// "2", "9" or an empty text when neither fits. For a rectification it also changes the record's
// first character, so the caller's text is altered.
QString clsMain::strTipoRegistroEspecial(QString &p_strRegistro)
{
    const QString titulo = QStringLiteral("strTipoRegistroEspecial");
    // Three states are told apart: not searched yet, searched but unusable (an empty list, which
    // means extraction by name), and the four fields ready for use.
    if (!m_camposEspeciales) {
        helpers::atrapar(titulo, [&] {
            // Every operation line asks: its fields are found once.
            std::vector<const ClsCampo *> campos;
            const std::pair<const char *, const char *> nombres[] = {
                {"2", "BASE_IMP"}, {"9", "BASE_IMP_RECT"}, {"9", "BASE_IMP_DECL"}, {"9", "EJERCICIO_RECT"}};
            for (const auto &[formato, nombre] : nombres) {
                const Variant *encontrado = objProcesadorFicheros->colFormatos().find(QString::fromLatin1(formato));
                const ClsFormato *definicion = encontrado ? files::itemAs<ClsFormato>(*encontrado) : nullptr;
                const Variant *item = definicion ? definicion->colCampos().find(QString::fromLatin1(nombre)) : nullptr;
                const ClsCampo *campo = item ? files::itemAs<ClsCampo>(*item) : nullptr;
                if (!campo || campo->enTabla()) {
                    // One unusable field discards them all, because the fields are later picked by
                    // position, 0 to 3, and a gap would shift the others.
                    campos.clear();
                    break;
                }
                campos.push_back(campo);
            }
            m_camposEspeciales = campos;
        });
        // Still unset means that the search itself failed. The record gets no kind, and the next
        // one tries the search again.
        if (!m_camposEspeciales)
            return QString();
    }
    QString tipo;
    auto decidir = [&] {
        // A field's text as strFTO_ExtraerCampo reads it: nothing when the record ends before it.
        QString leido;
        auto texto = [&](size_t indice, const char *nombre, const char *formato) -> QStringView {
            if (m_camposEspeciales->empty()) {
                leido = objProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QString::fromLatin1(nombre), QString(), 0,
                                                                   QString::fromLatin1(formato));
                // The view points into leido, which is declared outside this lambda so that the
                // text survives the return. The next extraction overwrites it, so a view has to be
                // used before another field is asked for.
                return leido;
            }
            const ClsCampo &campo = *(*m_camposEspeciales)[indice];
            if (p_strRegistro.size() < campo.lngPosicionFinal(0) - 1)
                return QStringView();
            return campo.vistaValor(p_strRegistro, 0);
        };
        // Digits in the amount of the operation format settle the matter at once: the record stays
        // a 2 and its rectification fields are not looked at.
        if (KVG_STR::booTodoDigitos(texto(0, "BASE_IMP", "2"))) {
            tipo = QStringLiteral("2");
            return;
        }
        const std::pair<size_t, const char *> rectificacion[] = {
            {1, "BASE_IMP_RECT"}, {2, "BASE_IMP_DECL"}, {3, "EJERCICIO_RECT"}};
        for (const auto &[indice, campo] : rectificacion) {
            // All three rectification fields have to be digits. If one is not, the kind stays
            // empty and the record keeps its "2", so a half-filled line is not turned into a
            // rectification.
            if (!KVG_STR::booTodoDigitos(texto(indice, campo, "9")))
                return;
        }
        // Formats are found from the record's own text, so the first character must change for
        // booIdentificarRegistro to find and apply the format of kind 9.
        p_strRegistro[0] = u'9';
        tipo = QStringLiteral("9");
    };
    // With the fields found, only views of the record are looked at: nothing to trap.
    if (!m_camposEspeciales->empty())
        decidir();
    else
        helpers::atrapar(titulo, decidir);
    return tipo;
}

// Compares a record's length with the one fixed for its kind and moves the count of characters
// read. A record of kind 8 with 380 characters adds 400 to the count, writes a 007 line and
// answers false.
bool clsMain::booValidarLongitudRegistro(const QString &p_strRegistro, const QString &p_strTipo, int32_t p_lngLongitud,
                                         Currency &p_curLeido, clsPresentacion &p_objPresentacion)
{
    struct Regla {
        char16_t tipo;
        int longitud;
        const char *mensaje;
        const char *campoValor;
        const char *campoReferencia;
        int leido;
    };
    // The columns are kind, required length, message code, field shown in the message, field used
    // as reference, and characters added to the count. Kinds 2 and 9 add nothing to the count
    // here.
    static const Regla reglas[] = {
        {u'0', 500, "501", "NIF_PRESENTADOR", nullptr, 500},  {u'6', 300, "501", "NIF_PRESENTADOR", nullptr, 300},
        {u'1', 500, "502", "NIF_DECLARANTE", "NIF_DECLARANTE", 500}, {u'8', 400, "502", "NIF_DECLARANTE", "REFERENCIA", 400},
        {u'2', 500, "503", "NIF_OPERADOR", nullptr, 0},       {u'9', 500, "503", "NIF_OPERADOR", nullptr, 0},
    };
    const QString &tipo = p_strTipo;
    const Regla *regla = nullptr;
    for (const Regla &cada : reglas) {
        if (esTipo(tipo, cada.tipo)) {
            regla = &cada;
            break;
        }
    }
    // A kind without a rule passes: this check speaks only of lengths, and the read loop deals
    // with unknown kinds itself.
    if (!regla)
        return true;
    // Adds the nominal length and not the real one, and does so before the comparison, so the
    // count also moves for a record that is then refused.
    p_curLeido = Currency::fromRaw(p_curLeido.raw() + int64_t(regla->leido) * Currency::kScale);
    if (p_lngLongitud == regla->longitud)
        return true;
    // Only a record of a wrong length gets this far: its line is made under the trap.
    helpers::atrapar(QStringLiteral("booValidarLongitudRegistro"), [&] {
        auto campo = [&](const char *nombre) {
            // A rule without a reference field gives an empty text here instead of a search with a
            // null name.
            return nombre ? objProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QString::fromLatin1(nombre), QString(), 0)
                          : QString();
        };
        const QString texto = u'(' + strMensaje(QStringLiteral("102"), QStringLiteral("MEN")) + u' '
                              + (esTipo(tipo, u'9') ? QStringLiteral("2") : tipo) + QStringLiteral("): ")
                              + strMensaje(QString::fromLatin1(regla->mensaje), QStringLiteral("MEN")) + QStringLiteral(" = ")
                              + campo(regla->campoValor);
        Error(p_objPresentacion, QStringLiteral("007"), int32_t(p_objPresentacion.colDeclaraciones.size()),
              campo(regla->campoReferencia), texto);
    });
    return false;
}

// Finds the record's format and kind, settles 2 against 9, and has the format check the record.
// Each fault becomes its own 050 line. The record may come back with another first character.
bool clsMain::booIdentificarRegistro(QString &p_strRegistro, QString &p_strTipo, Collection &p_colErrores,
                                     clsPresentacion &p_objPresentacion)
{
    // The record's format is identified once and named to every step after.
    const ClsFormato *definicion = objProcesadorFicheros->formatoDe(p_strRegistro);
    QString formato = definicion ? definicion->strNombre() : QString();
    if (definicion)
        p_strTipo = strTipoDe(*definicion, p_strRegistro);
    if (esTipo(p_strTipo, u'2')) {
        p_strTipo = strTipoRegistroEspecial(p_strRegistro);
        if (!esTipo(p_strTipo, u'2')) {
            // The first format was found while the record still began with "2". After a change to
            // "9" it would be checked against the wrong fields, so the format is looked up again;
            // with an empty kind the record is unchanged.
            definicion = objProcesadorFicheros->formatoDe(p_strRegistro);
            formato = definicion ? definicion->strNombre() : QString();
        }
    }
    p_colErrores.clear();
    // The identified format checks the record itself: it is the one its name stands for.
    const bool valido = formato.isEmpty() ? objProcesadorFicheros->booFTO_Validar(p_strRegistro, p_colErrores, true)
                                          : definicion->booVerificarRegistro(p_strRegistro, p_colErrores, nullptr, true);
    // A record can pass its format and still have no kind, when strTipoRegistroEspecial could not
    // decide; the read loop then hands it to booDesconocido.
    if (valido)
        return true;
    // An operation or rectification line is named by its own first character: a line whose kind
    // could not be decided (an amount that is not a number) still is one.
    const bool operacionORectificacion = p_strRegistro.startsWith(u'2') || p_strRegistro.startsWith(u'9');
    const QString operacion =
        operacionORectificacion ? strOperacionDelRegistro(p_strRegistro, definicion ? definicion->strNombre() : QString()) : QString();
    for (const auto &entry : p_colErrores)
        Error(p_objPresentacion, QStringLiteral("050"), 0, QString(), QStringLiteral(": ") + entry.value.toString() + operacion);
    return false;
}

QString clsMain::strOperacionDelRegistro(const QString &p_strRegistro, const QString &p_strFormato) const
{
    auto campo = [&](const char *nombre) {
        return objProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QString::fromLatin1(nombre), QString(), 0, p_strFormato)
            .trimmed();
    };
    // The five values are put in with one arg call, which replaces all the marks in a single pass.
    // With chained calls, a name in the data containing "%5" would be taken for a mark itself.
    return helpers::localized(QStringLiteral(" (declarante %1; operador %2%3 %4; clave %5)"),
                              QStringLiteral(" (aitortzailea %1; eragilea %2%3 %4; eragiketa gakoa %5)"))
        .arg(campo("NIF_DECLARANTE"), campo("PAIS_OPERADOR"), campo("NIF_OPERADOR"), campo("NOMBRE_OPERADOR"),
             campo("CLAVE_OPERACION"));
}

// Reads the data file from start to end and closes the run. The first record that fails stops the
// loop, and the final checks, the closing line and the release of the presentation follow on every
// normal way out of the loop.
bool clsMain::booLeerFicheroDatos(gpro::clsGestorProgreso &p_objGestorProgreso)
{
    bool fallo = false;
    const QString datos = objGestorParametros->strParametro(QStringLiteral("F_DATOS")).trimmed();
    // "ASCII", in any letter case, selects the OEM code page for the data file; any other value
    // means ANSI. The wrong choice would garble accented letters without stopping the read.
    const bool oem = objGestorParametros->strParametro(QStringLiteral("TIPO_CARACTERES")).toUpper() == QLatin1String("ASCII");
    auto presentacion = std::make_unique<clsPresentacion>();
    clsPresentacion &objPresentacion = *presentacion;

    // What was found in the formats holds for this reading only: they may be loaded again.
    m_camposEspeciales.reset();
    m_camposTipo.clear();
    // A reading that stops with no grave line of its own gets one that says where.
    int32_t gravesAntes = objGestorErrores->lngErroresGraves();
    const bool iniciada = booInicializarPresentacion(objPresentacion, p_objGestorProgreso);
    QFile file(datos);
    if (iniciada && !file.open(QIODevice::ReadOnly))
        Error(objPresentacion, QStringLiteral("901"), 0, QString(), QStringLiteral("- ") + helpers::fileErrorDescription(file));
    LectorDatos lector(*this, objPresentacion, p_objGestorProgreso, file.size());
    // Writes a 901 line with the line number and kind, but only if the reading failed, was not
    // cancelled, and added no grave error since gravesAntes was taken. A failure already explained
    // therefore gets no second line.
    auto sinMotivo = [&](int32_t linea, const QString &tipo) {
        if (fallo && objGestorErrores->lngErroresGraves() == gravesAntes && !p_objGestorProgreso.booCancelado())
            Error(objPresentacion, QStringLiteral("901"), lector.lngDeclaraciones(), lector.strUltimaReferencia(),
                  QStringLiteral("- %1 (").arg(linea) + strMensaje(QStringLiteral("102"), QStringLiteral("MEN")) + u' '
                      + tipo + u')');
    };
    fallo = !iniciada;
    // Asked before the unopened file is added to fallo, because a failed opening has already
    // written its own 901 line. Line number 0 stands for a failure before the first record.
    sinMotivo(0, QString());
    fallo = fallo || !file.isOpen();

    // No record is longer than its format: a line twice the longest one is refused as soon as
    // it passes that length (a file without line ends is never read whole).
    qsizetype registroMasLargo = 0;
    for (const Collection::Entry &entrada : objProcesadorFicheros->colFormatos())
        if (const ClsFormato *formato = files::itemAs<ClsFormato>(entrada.value))
            registroMasLargo = std::max<qsizetype>(registroMasLargo, formato->lnglongitud());
    // With a longest format of 700 the limit is 1400. The floor of 500 gives a limit of 1000 even
    // when no format supplied a length.
    const qsizetype lineaMasLarga = 2 * std::max<qsizetype>(registroMasLargo, 500);
    int32_t numeroLinea = 0;
    files::LectorLineas::Opciones opciones;
    opciones.finales = files::LectorLineas::Finales::Lf;
    opciones.bloque = 256 * 1024;
    opciones.maximo = lineaMasLarga;
    opciones.pararEnLarga = true;
    files::LectorLineas lineas(file, opciones);
    QByteArrayView linea;
    Collection errores;  // a record's format faults, emptied for each record
    // Waits once, after the file has been opened and before the first line is read. Without a
    // registered door the reading starts at once.
    if (iPuertaLectura *puerta = iPuertaLectura::Registrada())
        puerta->Esperar(objGestorParametros->strFicheroParametros);
    // The cancel is looked at between lines, so a record being handled is finished first. A
    // failure from the steps above keeps the loop from starting.
    while (!fallo && !p_objGestorProgreso.booCancelado() && file.isOpen() && lineas.siguiente(linea)) {
        ++numeroLinea;
        // Taken again for each line, so that a grave error of an earlier line cannot hide a line
        // that fails without a reason of its own.
        gravesAntes = objGestorErrores->lngErroresGraves();
        QString tipo;
        try {
            if (lineas.booLineaLarga()) {
                fallo = true;
                Error(objPresentacion, QStringLiteral("007"), lector.lngDeclaraciones(), lector.strUltimaReferencia(),
                      helpers::localized(QStringLiteral("- línea %1: más de %2 caracteres"),
                                         QStringLiteral("- %1. lerroa: %2 karaktere baino gehiago"))
                          .arg(numeroLinea)
                          .arg(lineaMasLarga));
                // Leaves the loop without asking sinMotivo, since the 007 line above already names
                // the line and the limit.
                break;
            }
            const QByteArrayView bytes = sinFinDeLinea(linea);
            QString registro = oem ? platform::fromOem(bytes) : platform::fromAnsi(bytes);
            // The conversion works on registro itself, so all later steps see the converted text.
            // Blank lines are skipped, but they have been counted already, which keeps the
            // reported numbers equal to the lines of the file.
            if (!KVG_STR::booConvertir_Cadena_HOST(registro, true, true, true, true))
                fallo = true;
            else if (KVG_STR::booTodoEspacios(registro))
                continue;
            else if (!booIdentificarRegistro(registro, tipo, errores, objPresentacion))
                fallo = true;
            else if (esTipo(tipo, u'0') || esTipo(tipo, u'6'))
                fallo = !lector.booPresentador(registro, tipo);
            else if (esTipo(tipo, u'1'))
                fallo = !lector.booDeclarante(registro, tipo);
            else if (esTipo(tipo, u'8'))
                fallo = !lector.booAdicional(registro, tipo);
            else if (esTipo(tipo, u'2') || esTipo(tipo, u'9'))
                fallo = !lector.booOperacion(registro, tipo);
            else
                fallo = !lector.booDesconocido();
        } catch (const std::exception &error) {
            // An exception ends the reading and not just this record. The box shows its text, and
            // sinMotivo below adds the line number to the error file if no grave line was written.
            informar(helpers::localized(QStringLiteral("Leer Fichero de Datos"), QStringLiteral("Datu-fitxategia irakurri")), QString::fromUtf8(error.what()));
            fallo = true;
        }
        sinMotivo(numeroLinea, tipo);
    }
    // A file that cannot be read to its end is not taken for a shorter one.
    if (!fallo && lineas.booError()) {
        fallo = true;
        Error(objPresentacion, QStringLiteral("901"), 0, QString(), QStringLiteral("- ") + helpers::fileErrorDescription(file));
    }
    file.close();

    // A reading cut short by a cancel is not checked as a whole file: its last declaration
    // simply was not read to its end.
    if (!p_objGestorProgreso.booCancelado() && !lector.booFinal(fallo))
        fallo = true;
    // The reader's own error mark and the general failure are passed separately, but either one
    // prevents the outputs.
    if (!booFinalizarPresentacion(objPresentacion, p_objGestorProgreso, lector.booErrorDeclaracion(), fallo,
                                  lector.booPresentadorLeido(), lector.strUltimaReferencia()))
        fallo = true;
    objPresentacion.Terminar();
    // objPresentacion refers to the object destroyed here, so nothing after this line may use it.
    presentacion.reset();
    return !fallo;
}

}  // namespace zhm
