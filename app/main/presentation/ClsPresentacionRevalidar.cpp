// The re-validation pass: every declaration to present is loaded again from the write database,
// checked again with the validator into the manager's error tree, and its operations and
// rectifications with errors get their error mark (written together at the end of the pass).
#include "ClsPresentacion.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsArbolErrores.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsGesMSG.h"
#include "clsGesPresentacion.h"
#include "clsGestorErrores.h"
#include "clsGestorMarcas.h"
#include "clsGestorValidar349.h"
#include "clsListaErrores.h"
#include "clsOperacion.h"
#include "clsPresentador.h"
#include "clsRectificacion349.h"
#include "clsRegError.h"
#include "frmProgreso.h"

#include <QCoreApplication>

namespace {


// Turns a number from the pass's counter into the text key of an error tree node: 7 gives "K_7".
// The same number must be passed when a node is created and when its children or error lines are
// attached, otherwise they do not meet.
QString clave(int32_t p_lngClave) { return QStringLiteral("K_") + QString::number(p_lngClave); }

Collection instancia(const Collection &p_Datos, const char *p_strObjeto)
{
    return helpers::coleccionDe(p_Datos.item(QString::fromLatin1(p_strObjeto)));
}

QString texto(const Collection &p_Instancia, const char *p_strPropiedad)
{
    return p_Instancia.item(QString::fromLatin1(p_strPropiedad)).toString();
}

// The mark of an error list: the first error whose mark is not "*" decides.
QString marcaDe(clsListaErrores &p_Lista, const clsGestorMarcas &p_Marcas)
{
    // Stays empty for a list without errors. When every error has the mark "*", the loop runs out
    // and "*" itself is returned. With codes 25 and 40, 25 gives "*" and is passed over, and the
    // mark registered for 40 is the result if it is not "*" as well.
    QString marca;
    for (const Collection::Entry &e : p_Lista.colErrores()) {
        const auto error = e.value.objectAs<clsRegError>();
        // An entry that holds no clsRegError is looked up as code 0 instead of being dereferenced.
        marca = p_Marcas.strObtenerMarca(error ? error->lngCodigo() : 0);
        if (marca != u"*")
            break;
    }
    return marca;
}

// Called after the progress window changes, because the pass occupies the thread and the window
// could not repaint otherwise. Pending events of other objects are handled here too, so their
// slots can run in the middle of the pass.
void procesarEventos() { QCoreApplication::processEvents(); }

}  // namespace

// State of one pass: the key counter, the collected result and two separate flags. m_booFallo
// means a step could not be done and stops further loading; m_booErrores means the validator found
// something, and the pass goes on so that the user sees all findings in one tree. The loading
// methods of ClsPresentacion do the work and report through their return value and the
// p_booErrores reference. Terminar must come last, since it writes the marks and merges both flags
// into the final result.
class ClsPresentacion::Revalidacion {
public:
    // The key of one declaration to load again.
    struct ClaveDeclaracion {
        QString nif;
        QString periodo;
        int32_t ejercicio = 0;
        int32_t secuencia = 0;
    };

    Revalidacion(ClsPresentacion &p_Presentacion, Collection &p_colDatosFichero, clsGesPresentacion &p_Gestor,
                 bool p_booDesdeSeleccion, int32_t &p_lngTotalRelaciones)
        : m_presentacion(p_Presentacion), m_colDatosFichero(p_colDatosFichero), m_gestor(p_Gestor),
          m_booDesdeSeleccion(p_booDesdeSeleccion), m_lngTotalRelaciones(p_lngTotalRelaciones),
          m_progreso(p_Gestor.frmProgreso.get())
    {
        // Codes 22 to 35 and 62 to 73, both ends included, get the mark "*", which marcaDe passes
        // over while a later error in the list may still supply another mark.
        for (int32_t codigo = 22; codigo <= 35; ++codigo)
            m_marcas.AgregarMarca(codigo, QStringLiteral("*"));
        for (int32_t codigo = 62; codigo <= 73; ++codigo)
            m_marcas.AgregarMarca(codigo, QStringLiteral("*"));
    }

    // Runs one step and turns an exception into m_booFallo. The flag is only ever set here, so an
    // earlier failure survives later steps that succeed. The step runs even if the flag is already
    // set; callers that must not continue test it themselves.
    void paso(const std::function<void()> &p_paso)
    {
        if (!helpers::atrapar(QStringLiteral("Obtener datos presentación"), p_paso))
            m_booFallo = true;
    }
    // The selection window's rows: the presenter (two rows or more), then each declaration;
    // once past the presenter, p_lngTotalDeclaraciones counts the rows.
    void CargarSeleccion(const Collection &p_colFilas, int32_t &p_lngTotalDeclaraciones);
    // The declaration window's data set.
    void CargarDatos(const Collection &p_colDatos);
    // The marks written, the progress window gone, the error tree shown when errors were found.
    void Terminar();

    // Read by booObtenerDatosPresentacion as the result of the pass. After Terminar it is also
    // true when there was no failure but validation errors were found.
    bool m_booFallo = false;

private:
    // The declarant and the declaration of that key loaded; then its content.
    void CargarDeclaracion(const ClaveDeclaracion &p_Clave);
    // One loaded declaration: its content, operations and rectifications, additional data.
    void AgregarContenido(Collection &p_colDeclaracion, int32_t p_lngClaveDeclarante, const ClaveDeclaracion &p_Clave);

    ClsPresentacion &m_presentacion;
    Collection &m_colDatosFichero;
    clsGesPresentacion &m_gestor;
    const bool m_booDesdeSeleccion;
    // Refers to the caller's total, so additions made here are seen outside at once. The caller
    // sets it to zero before the pass is built.
    int32_t &m_lngTotalRelaciones;
    // Borrowed from the manager, not owned, and may be null; each use tests it first.
    frmProgreso *m_progreso;
    clsGestorMarcas m_marcas;
    // 32 bits: a presentation of 50,000 records takes far more than 32,767 keys.
    int32_t m_lngClave = 1;
    // 0 means that there is no presenter node, and declarants then become top-level nodes. Real
    // keys start at 1, so 0 cannot be mistaken for one.
    int32_t m_lngClavePresentador = 0;
    // Passed by reference to the loading methods, which set it to true and do not reset it, so one
    // bad record in the first declaration still counts after ten good ones.
    bool m_booErrores = false;
};

void ClsPresentacion::Revalidacion::CargarSeleccion(const Collection &p_colFilas, int32_t &p_lngTotalDeclaraciones)
{
    // A single row has no presenter step: m_lngClavePresentador stays 0 and its declarant hangs
    // from the root of the tree. With two rows or more, the presenter is loaded first because the
    // declarants need its key as parent.
    if (p_colFilas.count() > 1 &&
        !m_presentacion.booObtenerDatosPresentador(m_gestor, m_colDatosFichero, m_lngClavePresentador, m_lngClave,
                                                   m_booErrores))
        m_booFallo = true;
    if (m_booFallo)
        return;
    // The list must exist under this key before a declaration is loaded, because AgregarContenido
    // looks it up to add to it.
    paso([&] { m_colDatosFichero.add(Collection(), QStringLiteral("DECLARACIONES")); });
    for (const Collection::Entry &entrada : p_colFilas) {
        // Only a failure ends the loop. Validation errors leave m_booFallo false, so the remaining
        // rows are still loaded and checked.
        if (m_booFallo)
            break;
        // Declared inside the loop so that each row starts with an empty key and takes nothing
        // over from the row before.
        ClaveDeclaracion leida;
        paso([&] {
            const Collection fila = helpers::coleccionDe(entrada.value);
            leida.nif = texto(fila, "NIF");
            leida.ejercicio = KVG_FOR::lngBAS_VAL(texto(fila, "EJERCICIO"));
            leida.periodo = texto(fila, "PER_COD");
            leida.secuencia = KVG_FOR::lngBAS_VAL(texto(fila, "SECUENCIA"));
        });
        CargarDeclaracion(leida);
    }
    // Counts the rows given, not the declarations loaded: with five rows and a failure at the
    // second, the total is still 5.
    p_lngTotalDeclaraciones = p_colFilas.count();
}

void ClsPresentacion::Revalidacion::CargarDatos(const Collection &p_colDatos)
{
    paso([&] { m_colDatosFichero.add(Collection(), QStringLiteral("DECLARACIONES")); });
    ClaveDeclaracion leida;
    // Only the key is taken from the window's data set; the content is loaded again from it. The
    // period is called COD_PERIODO here but PER_COD in the selection rows. If reading the key
    // fails, m_booFallo is set and the CargarDeclaracion call below does nothing.
    paso([&] {
        const Collection declaracion = instancia(p_colDatos, "DECLARACION");
        leida.nif = texto(instancia(p_colDatos, "DECLARANTE"), "NIF");
        leida.ejercicio = KVG_FOR::lngBAS_VAL(texto(declaracion, "EJERCICIO"));
        leida.periodo = texto(declaracion, "COD_PERIODO");
        leida.secuencia = KVG_FOR::lngBAS_VAL(texto(declaracion, "SECUENCIA"));
    });
    CargarDeclaracion(leida);
}

void ClsPresentacion::Revalidacion::CargarDeclaracion(const ClaveDeclaracion &p_Clave)
{
    // Filled in stages by the calls below: first the declarant, then the declaration with its
    // operations and rectifications. Each stage runs only if no failure came before. A declarant
    // with validation errors is no failure, so its records are still checked.
    Collection declaracion;
    int32_t lngClaveDeclarante = 0;
    if (!m_booFallo &&
        !m_presentacion.booObtenerDatosDeclarante(m_gestor, declaracion, m_lngClave, lngClaveDeclarante,
                                                  m_lngClavePresentador, m_booErrores, p_Clave.nif, m_progreso))
        m_booFallo = true;
    if (!m_booFallo &&
        !m_presentacion.booObtenerDecOperRect(declaracion, p_Clave.ejercicio, p_Clave.periodo, p_Clave.secuencia))
        m_booFallo = true;
    if (!m_booFallo)
        AgregarContenido(declaracion, lngClaveDeclarante, p_Clave);
}

void ClsPresentacion::Revalidacion::AgregarContenido(Collection &p_colDeclaracion, int32_t p_lngClaveDeclarante,
                                                     const ClaveDeclaracion &p_Clave)
{
    int32_t operaciones = 0;
    int32_t rectificaciones = 0;
    paso([&] {
        operaciones = instancia(p_colDeclaracion, "OPERACIONES").count();
        rectificaciones = instancia(p_colDeclaracion, "RECTIFICACIONES").count();
    });
    // Needed before the counts are compared: if counting threw, a count could still be 0, and a
    // declaration that could not be read would be reported as an empty one.
    if (m_booFallo)
        return;
    // A declaration with neither operations nor rectifications is a validation error, not a
    // failure. Its message goes straight under the declarant's node, without a group, and the pass
    // continues.
    if (operaciones == 0 && rectificaciones == 0) {
        paso([&] {
            modelo::arbolErrores(m_gestor).booAgregarError(
                clave(p_lngClaveDeclarante),
                QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 29, m_presentacion.strIdioma) + u' ', QString(),
                QString());
            m_booErrores = true;
        });
    } else {
        if (m_progreso) {
            m_progreso->lngIncremento = 1;
            m_progreso->setLngTotal(operaciones + rectificaciones);
            m_progreso->setStrProceso(QString());
        }
        if (operaciones > 0 &&
            !m_presentacion.booObtenerDatosOperaciones(m_gestor, m_lngClave, p_lngClaveDeclarante, p_colDeclaracion,
                                                       m_progreso, m_marcas, p_Clave.nif, p_Clave.periodo,
                                                       p_Clave.ejercicio, p_Clave.secuencia, m_booErrores))
            m_booFallo = true;
        // Runs even if the operations have just failed, so the rectifications are checked in the
        // same pass. Both calls advance the same counter, which keeps their keys apart.
        if (rectificaciones > 0 &&
            !m_presentacion.booObtenerDatosRectificaciones(m_gestor, m_lngClave, p_lngClaveDeclarante,
                                                           p_colDeclaracion, m_progreso, m_marcas, p_Clave.nif,
                                                           p_Clave.periodo, p_Clave.ejercicio, p_Clave.secuencia,
                                                           m_booErrores))
            m_booFallo = true;
    }
    // R8 is not requested when R1 fails. Both are outside the branch above, so an empty
    // declaration goes through them as well.
    if (!m_presentacion.booRecuperarDatosAdicionalesR1(p_colDeclaracion) ||
        !m_presentacion.booRecuperarDatosAdicionalesR8(p_colDeclaracion))
        m_booFallo = true;
    // A declaration joins the result only if nothing has failed. One with mere validation errors
    // is added too, but Terminar then makes the whole pass return false.
    if (m_booFallo)
        return;
    paso([&] {
        instancia(m_colDatosFichero, "DECLARACIONES").add(p_colDeclaracion);
        // The total is accumulated only for the selection window and otherwise stays 0. Each
        // declaration adds its stored NUM_OPER plus the record count calculated from its
        // rectifications: 3 and 2 add 5.
        if (m_booDesdeSeleccion) {
            const Collection declaracion = instancia(p_colDeclaracion, "DECLARACION");
            m_lngTotalRelaciones +=
                KVG_FOR::lngBAS_VAL(texto(declaracion, "NUM_OPER")) +
                QORVA_MAIN::lngCalcularRegistros2Rectificaciones(instancia(p_colDeclaracion, "RECTIFICACIONES"));
        }
    });
}

void ClsPresentacion::Revalidacion::Terminar()
{
    // The marks of the pass, in one transaction; a failure stops the presentation, so that
    // no declaration goes out with marks that were never written.
    if (!m_booFallo && !m_presentacion.booGrabarMarcas())
        m_booFallo = true;
    // Cleared whether or not the marks were written, so marks of this pass are not left for a
    // later one.
    m_presentacion.m_Marcas.clear();
    // Closed before the error tree is shown. A problem while closing it does not go through paso
    // and so leaves the result of the pass as it is.
    if (m_progreso)
        helpers::sinAviso([&] { m_progreso->Descargar(); });
    // The tree is shown only for a pass that ran through. After a failure it could be incomplete,
    // and the false result is enough to stop.
    if (!m_booFallo && m_booErrores) {
        paso([&] {
            if (!m_gestor.objGestorMensajes)
                throw RunError::fromNumber(kErrObjectVariableNotSet);
            modelo::arbolErrores(m_gestor).MostrarVentana(*m_gestor.objGestorMensajes, true);
        });
        // Set after the tree has been shown, since the condition above needs the flag still false.
        // This is how validation errors reach the caller as a false result.
        m_booFallo = true;
    }
}

// Returns true only if no step failed and the validator found no errors. With p_booDesdeSeleccion,
// p_colDatos holds the rows of the selection; otherwise it is the data set of one declaration.
bool ClsPresentacion::booObtenerDatosPresentacion(Collection &p_colDatosFichero, Collection &p_colDatos,
                                                  clsGesPresentacion &p_objGesPresentacion, bool p_booDesdeSeleccion,
                                                  int32_t &p_lngTotalRelaciones, int32_t &p_lngTotalDeclaraciones)
{
    // Must come before the pass is built, which keeps a reference to this total and adds to it.
    p_lngTotalRelaciones = 0;
    p_lngTotalDeclaraciones = 0;
    m_Marcas.clear();
    Revalidacion pase(*this, p_colDatosFichero, p_objGesPresentacion, p_booDesdeSeleccion, p_lngTotalRelaciones);
    pase.paso([&] { p_objGesPresentacion.MostrarFormularioProgreso(); });
    if (p_booDesdeSeleccion) {
        pase.CargarSeleccion(p_colDatos, p_lngTotalDeclaraciones);
    } else {
        pase.CargarDatos(p_colDatos);
    }
    // Called even after a failure, because the collected marks must be dropped and the progress
    // window closed in that case too.
    pase.Terminar();
    return !pase.m_booFallo;
}

// Loads the presenter, creates its tree node and validates it. Validation errors are attached to
// the node and set p_booErrores, while the method still returns true; false means that loading,
// the conversion of the errors or another step failed.
bool ClsPresentacion::booObtenerDatosPresentador(clsGesPresentacion &p_Gestor, Collection &p_colDatosFichero,
                                                 int32_t &p_lngClavePresentador, int32_t &p_lngClave,
                                                 bool &p_booErrores)
{
    bool correcto = true;
    const bool atrapado = helpers::atrapar(QStringLiteral("Obtener datos presentador"), [&] {
        Collection datos;
        if (!clsPresentador().booObtenerPresentadorRepresentante(datos)) {
            correcto = false;
            return;
        }
        // Takes the counter's current value without advancing it, so the presenter gets key 1. The
        // other nodes advance the counter first and thus start at 2, with or without a presenter.
        p_lngClavePresentador = p_lngClave;
        modelo::arbolErrores(p_Gestor).AgregarGrupo(QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 28, strIdioma) + u' ' +
                                         texto(instancia(datos, "PRESENTADOR"), "NOM"),
                                     clave(p_lngClavePresentador), QString(), true, QStringLiteral("INFORMATIVO"));
        auto lista = modelo::nuevaListaErrores();
        if (!modelo::validador().booValidarPresentador(datos, *lista, strIdioma)) {
            Collection lineas;
            if (!QORVA_MAIN::booObtenerColeccion(*lista, strIdioma, lineas))
                correcto = false;
            modelo::arbolErrores(p_Gestor).AgregarColeccionErrores(clave(p_lngClavePresentador), lineas);
            p_booErrores = true;
        }
        // Stored even when the validator found errors, but not when those errors could not be
        // converted into lines.
        if (correcto)
            p_colDatosFichero.add(datos, QStringLiteral("DATOS_PRESENTADOR"));
    });
    return atrapado && correcto;
}

// Loads the declarant for the given NIF into p_colDeclaracion, creates its tree node and validates
// it. p_lngClaveDeclarante returns the node's key, under which the caller hangs the groups of
// operations and rectifications. As for the presenter, validation errors go to p_booErrores and do
// not make the result false.
bool ClsPresentacion::booObtenerDatosDeclarante(clsGesPresentacion &p_Gestor, Collection &p_colDeclaracion,
                                                int32_t &p_lngClave, int32_t &p_lngClaveDeclarante,
                                                int32_t p_lngClavePresentador, bool &p_booErrores,
                                                const QString &p_strNif, frmProgreso *p_frmProgreso)
{
    const QString titulo = QStringLiteral("Obtener datos declarante");
    bool correcto = true;
    auto paso = [&](const std::function<void()> &p_paso) {
        if (!helpers::atrapar(titulo, p_paso))
            correcto = false;
    };
    paso([&] {
        if (!clsDeclarante().booObtenerDeclaranteRepresentante(p_colDeclaracion, p_strNif))
            correcto = false;
    });
    QString nombre;
    paso([&] {
        ++p_lngClave;
        p_lngClaveDeclarante = p_lngClave;
        // A missing DECLARANTE leaves the name empty, and the node then shows the message text
        // alone.
        if (const Variant *declarante = p_colDeclaracion.find(QStringLiteral("DECLARANTE")))
            nombre = texto(helpers::coleccionDe(*declarante), "NOM");
        modelo::arbolErrores(p_Gestor).AgregarGrupo(QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 19, strIdioma) + u' ' + nombre,
                                     clave(p_lngClaveDeclarante),
                                     p_lngClavePresentador != 0 ? clave(p_lngClavePresentador) : QString(), true,
                                     QStringLiteral("INFORMATIVO"));
    });
    // Without loaded data there is nothing to validate, and reporting errors on it would hide the
    // real failure.
    if (correcto) {
        paso([&] {
            auto lista = modelo::nuevaListaErrores();
            int16_t revision = 0;
            if (!modelo::validador().booValidarDeclarante(p_colDeclaracion, *lista, strIdioma, revision)) {
                Collection lineas;
                if (!QORVA_MAIN::booObtenerColeccion(*lista, strIdioma, lineas))
                    correcto = false;
                modelo::arbolErrores(p_Gestor).AgregarColeccionErrores(clave(p_lngClaveDeclarante), lineas);
                p_booErrores = true;
            }
        });
    }
    // Shows the declarant's name with total and increment at 0, as the number of records is not
    // known yet. AgregarContenido sets the real values once the lists are loaded.
    if (correcto && p_frmProgreso) {
        p_frmProgreso->setStrProceso(QString());
        p_frmProgreso->setLngTotal(0);
        p_frmProgreso->lngIncremento = 0;
        p_frmProgreso->Avanzar(nombre);
        procesarEventos();
    }
    return correcto;
}

bool ClsPresentacion::booObtenerDecOperRect(Collection &p_colDeclaracion, int32_t p_lngEjercicio,
                                            const QString &p_strCodPeriodo, int32_t p_lngSecuencia)
{
    // Starts as false so that an exception, which skips the assignment, counts as a failure. The
    // three loads fill the same collection in order, and the first that returns false keeps the
    // later ones from running.
    bool correcto = false;
    helpers::atrapar(QStringLiteral("booObtenerDecOperRect"), [&] {
        QString idioma = strIdioma;
        correcto = clsDeclaracion().booObtenerDeclaracion(p_colDeclaracion, p_lngEjercicio, p_strCodPeriodo,
                                                         p_lngSecuencia, strIdioma) &&
                   clsOperacion().booObtenerRelacionOperaciones(p_colDeclaracion, strIdioma) &&
                   clsRectificacion349().booObtenerRelacionRectificaciones(p_colDeclaracion, idioma);
    });
    return correcto;
}

// Validates each operation, and for each one with errors records its mark and adds a node with the
// error lines. One bad or failing operation does not end the loop. The result is false only when
// something could not be done; the errors found are reported through p_booErrores.
bool ClsPresentacion::booObtenerDatosOperaciones(clsGesPresentacion &p_Gestor, int32_t &p_lngClave,
                                                 int32_t p_lngClaveDeclarante, Collection &p_colDeclaracion,
                                                 frmProgreso *p_frmProgreso, const clsGestorMarcas &p_Marcas,
                                                 const QString &p_strNif, const QString &p_strCodPeriodo,
                                                 int32_t p_lngEjercicio, int32_t p_lngSecuencia, bool &p_booErrores)
{
    const QString titulo = QStringLiteral("Obtener datos operaciones");
    bool correcto = true;
    int32_t lngGrupo = 0;
    Collection operaciones;
    if (!helpers::atrapar(titulo, [&] {
            // The group takes the next key and the operations follow. For a declarant with key 2
            // and three operations, the group is 3 and the operations are 4, 5 and 6; a group of
            // rectifications after them is 7.
            ++p_lngClave;
            lngGrupo = p_lngClave;
            modelo::arbolErrores(p_Gestor).AgregarGrupo(QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 20, strIdioma) + u' ',
                                         clave(lngGrupo), clave(p_lngClaveDeclarante), true, QStringLiteral("GRUPO"));
            operaciones = instancia(p_colDeclaracion, "OPERACIONES");
        }))
        return false;
    for (const Collection::Entry &e : operaciones) {
        const bool atrapado = helpers::atrapar(titulo, [&] {
            // Each operation uses up a key, even a valid one that gets no node, so gaps in the
            // tree's keys are normal.
            ++p_lngClave;
            const int32_t lngPropia = p_lngClave;
            const Collection operacion = helpers::coleccionDe(e.value);
            const QString nombre = texto(operacion, "NOM");
            if (p_frmProgreso)
                p_frmProgreso->Avanzar(nombre);
            auto lista = modelo::nuevaListaErrores();
            bool valida = false;
            // Caught separately so that an exception in the validator leaves valida false and the
            // operation is still shown in the tree. The outer catch would skip the rest of this
            // record.
            helpers::atrapar(titulo, [&] {
                valida = modelo::validador().booValidarOperacion(operacion, p_strCodPeriodo, p_lngEjercicio, *lista);
            });
            if (valida)
                return;
            // An operation can be invalid with an empty list, for example when the validator
            // threw. There is then no error to derive a mark from, so none is recorded, but the
            // node is still added below.
            if (lista->colErrores().count() > 0 &&
                !booActualizarMarcaError(QStringLiteral("OPERACION"), operacion, marcaDe(*lista, p_Marcas), p_strNif,
                                         p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia))
                correcto = false;
            modelo::arbolErrores(p_Gestor).AgregarGrupo(QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 21, strIdioma) + u' ' +
                                             nombre,
                                         clave(lngPropia), clave(lngGrupo), true, QStringLiteral("INFORMATIVO"));
            Collection lineas;
            if (!QORVA_MAIN::booObtenerColeccion(*lista, strIdioma, lineas))
                correcto = false;
            modelo::arbolErrores(p_Gestor).AgregarColeccionErrores(clave(lngPropia), lineas);
            p_booErrores = true;
        });
        // Remembers the failure and goes on with the next operation, so the later ones are still
        // checked.
        if (!atrapado)
            correcto = false;
    }
    return correcto;
}

// Works like booObtenerDatosOperaciones, but each rectification goes through two checks with
// separate error lists: its year and period against the declaration, then the rectification
// itself. The second runs even if the first found errors, so both sets of errors appear under one
// node.
bool ClsPresentacion::booObtenerDatosRectificaciones(clsGesPresentacion &p_Gestor, int32_t &p_lngClave,
                                                     int32_t p_lngClaveDeclarante, Collection &p_colDeclaracion,
                                                     frmProgreso *p_frmProgreso, const clsGestorMarcas &p_Marcas,
                                                     const QString &p_strNif, const QString &p_strCodPeriodo,
                                                     int32_t p_lngEjercicio, int32_t p_lngSecuencia,
                                                     bool &p_booErrores)
{
    const QString titulo = QStringLiteral("Obtener datos rectificaciones");
    bool correcto = true;
    int32_t lngGrupo = 0;
    Collection rectificaciones;
    Collection declaracion;
    if (!helpers::atrapar(titulo, [&] {
            ++p_lngClave;
            lngGrupo = p_lngClave;
            modelo::arbolErrores(p_Gestor).AgregarGrupo(QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 22, strIdioma),
                                         clave(lngGrupo), clave(p_lngClaveDeclarante), true, QStringLiteral("GRUPO"));
            rectificaciones = instancia(p_colDeclaracion, "RECTIFICACIONES");
            // Loaded once before the loop, because the year and period check compares each
            // rectification with it.
            declaracion = instancia(p_colDeclaracion, "DECLARACION");
        }))
        return false;
    for (const Collection::Entry &e : rectificaciones) {
        const bool atrapado = helpers::atrapar(titulo, [&] {
            ++p_lngClave;
            const int32_t lngPropia = p_lngClave;
            const Collection rectificacion = helpers::coleccionDe(e.value);
            const QString nombre = texto(rectificacion, "NOM_D");
            if (p_frmProgreso)
                p_frmProgreso->Avanzar(nombre);
            // Shared by both checks of this rectification. The first that finds errors creates the
            // node; the second sees true and only adds its lines, so the same key is not used for
            // two nodes.
            bool grupo = false;
            // Records the findings of one check: the mark, the node if still needed, and the error
            // lines. The node must exist before the lines are attached to its key.
            auto anotar = [&](clsListaErrores &p_Lista) {
                if (!booActualizarMarcaError(QStringLiteral("RECTIFICACION"), rectificacion, marcaDe(p_Lista, p_Marcas),
                                             p_strNif, p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia))
                    correcto = false;
                if (!grupo) {
                    modelo::arbolErrores(p_Gestor).AgregarGrupo(QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 23, strIdioma) +
                                                     u' ' + nombre,
                                                 clave(lngPropia), clave(lngGrupo), true,
                                                 QStringLiteral("INFORMATIVO"));
                    grupo = true;
                }
                Collection lineas;
                if (!QORVA_MAIN::booObtenerColeccion(p_Lista, strIdioma, lineas))
                    correcto = false;
                modelo::arbolErrores(p_Gestor).AgregarColeccionErrores(clave(lngPropia), lineas);
                p_booErrores = true;
            };
            {
                auto lista = modelo::nuevaListaErrores();
                bool valida = false;
                helpers::atrapar(titulo, [&] {
                    valida = modelo::validador().booValidarEjerPerRectificacion(rectificacion, declaracion, *lista);
                });
                if (!valida)
                    anotar(*lista);
            }
            {
                // A fresh list, so that errors of the first check are not added to the tree again
                // and do not influence the mark derived from the second.
                auto lista = modelo::nuevaListaErrores();
                bool valida = false;
                helpers::atrapar(titulo,
                                 [&] { valida = modelo::validador().booValidarRectificacion(rectificacion, *lista); });
                if (!valida)
                    anotar(*lista);
            }
            if (p_frmProgreso)
                p_frmProgreso->Avanzar(texto(rectificacion, "NOM_R"));
        });
        if (!atrapado)
            correcto = false;
    }
    return correcto;
}
