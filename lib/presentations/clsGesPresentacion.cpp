/*
 * Holds together the presentation selection: it loads columns and filters from a configuration
 * database, builds the query for the declarations, runs the selection window and keeps the user's
 * choices in an INI file. booCargarConfiguracion must come first, as it fills colCampos, colCombos
 * and colOrden and opens dtbW. The filters then change the columns' values, and strSQL_SELECT
 * reads columns and order afresh at each call. Cerrar saves the choices and releases everything;
 * the destructor calls it too. Most steps run inside atrapar, so a failure is shown and turned
 * into a false or empty result.
 */
#include "clsGesPresentacion.h"

#include "F_IMPRESORA.h"
#include "iPresentacion.h"
#include "frmProgreso.h"

#include "Atrapar.h"
#include "F_AVANCE.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "KVG_FOR.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "WaitCursor.h"
#include "clsArbolErrores.h"
#include "clsCampoConsulta.h"
#include "clsComboConsulta.h"
#include "clsGesMSG.h"

#include <QEventLoop>

namespace {

const QString kTituloCargar = QStringLiteral("Cargar Configuracion Gestor de Presentacion");
const QString kTituloPersonalCargar = QStringLiteral("Cargar Configuracion Personal");
const QString kTituloPersonalGuardar = QStringLiteral("Guardar Configuracion Personal");

// Unwraps a collection entry, raising a run error when it holds no column, so callers can use the
// result without a null test.
std::shared_ptr<clsCampoConsulta> columnaDe(const Variant &valor)
{
    auto columna = valor.objectAs<clsCampoConsulta>();
    if (!columna)
        throw RunError::fromNumber(kErrObjectRequired);
    return columna;
}

// A count kept in the settings file: its leading number, 0 when it holds none or a negative one.
int cuentaDe(const QString &texto)
{
    // A missing count reads as 0 and "-2" also becomes 0, so the loops that use it do nothing;
    // "40000" raises an overflow instead of driving a huge loop.
    const double valor = roundHalfEven(Val(texto));
    if (valor < 0)
        return 0;
    if (valor > 32767)
        throw RunError::fromNumber(kErrOverflow);
    return int(valor);
}

}  // namespace

// Empty until a factory is assigned; calling it before that throws std::bad_function_call.
std::function<std::unique_ptr<iPresentacion>()> iPresentacion::fabrica;

// Each part is built in its own silent step, so one that fails leaves its member null and the
// others are still created. Code that uses these windows has to allow for a null.
clsGesPresentacion::clsGesPresentacion(FabricasVentanasPresentacion p_Ventanas) : m_Ventanas(std::move(p_Ventanas))
{
    helpers::sinAviso([&] {
        strFicConfiguracion = KVG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("ZH61510_GPRE.INI"));
    });
    helpers::sinAviso([&] { frmAvance = std::make_unique<F_AVANCE>(); });
    helpers::sinAviso([&] { frmImpresora = std::make_unique<F_IMPRESORA>(); });
    helpers::sinAviso([&] { frmProgreso = std::make_unique<::frmProgreso>(); });
    // The factories receive the manager while it is still under construction: the error tree and
    // the message manager are created further down, so a window must not use them from its
    // constructor.
    helpers::sinAviso([&] { frmAvisoCartaPago = m_Ventanas.avisoFormaPago(*this); });
    helpers::sinAviso([&] { frmCambiarFP = m_Ventanas.cambioFormaPago(*this); });
    helpers::sinAviso([&] {
        objArbolErrores = std::make_shared<clsArbolErrores>();
        objArbolErrores->setStrModelo(strModelo);
    });
    objGestorMensajes = std::make_shared<clsGesMSG>();
}

// Calling Cerrar beforehand is fine: the second run finds m_booCerrado set and saves nothing, and
// the collections it walks are already empty.
clsGesPresentacion::~clsGesPresentacion() { Cerrar(); }

QString clsGesPresentacion::seccionGeneral() const
{
    return QStringLiteral("Gestion de Presentaciones - ") + strNombre;
}

// strNombre, strIdioma, strModelo, strBD and booExclusivo must be set before the call. It cannot
// follow Cerrar, which drops the message manager used here.
bool clsGesPresentacion::booCargarConfiguracion(const QString &p_strBDL)
{
    bool correcto = true;
    helpers::WaitCursor espera;
    platform::EngineError error;
    std::unique_ptr<platform::Database> lectura = platform::Database::open(p_strBDL, false, true, error);
    if (!lectura) {
        helpers::reportFailure(kTituloCargar, error.description);
        correcto = false;
    } else {
        if (!helpers::atrapar(kTituloCargar, [&] {
                // Language, table and field names have to be in place before booCargar, which
                // works from them. For strNombre "X" the table is X_MENSAJES.
                objGestorMensajes->strIdioma = strIdioma;
                objGestorMensajes->strTabla = strNombre + QStringLiteral("_MENSAJES");
                objGestorMensajes->strCampoCas = QStringLiteral("DES_CAS");
                objGestorMensajes->strCampoEus = QStringLiteral("DES_EUS");
                if (!objGestorMensajes->booCargar(*lectura))
                    correcto = false;
            }))
            correcto = false;
        // Columns come before filters because each filter looks up its two columns in colCampos. A
        // stage runs only if the earlier ones succeeded.
        if (correcto && !booCargarCampos(*lectura))
            correcto = false;
        if (correcto && !booCargarCombos(*lectura))
            correcto = false;
        // The constructor copied strModelo before the caller could set it on this object, so the
        // tree is given the current one here.
        if (correcto && objArbolErrores)
            objArbolErrores->setStrModelo(strModelo);
        if (correcto) {
            // The saved settings come second because they replace the initial order when they hold
            // one of their own.
            CargarOrdenacionInicial();
            CargarConfiguracionPersonal();
        }
        lectura.reset();
    }
    // The write database is opened whatever happened before: the caller closes it in Cerrar.
    dtbW = platform::Database::open(strBD, booExclusivo, false, error);
    if (!dtbW) {
        helpers::reportFailure(kTituloCargar, error.description);
        correcto = false;
    }
    // Filter values are read only now because they come from dtbW, not from the configuration
    // database. CargarValores shows its own failures and returns nothing, so a query that fails
    // there does not change the result here.
    for (const Collection::Entry &entrada : colCombos) {
        if (!helpers::atrapar(kTituloCargar, [&] {
                auto filtro = entrada.value.objectAs<clsComboConsulta>();
                if (!filtro)
                    throw RunError::fromNumber(kErrObjectRequired);
                filtro->CargarValores();
            }))
            correcto = false;
    }
    m_strMensajePregunta = objGestorMensajes->strMensaje(QStringLiteral("M_TELVORA_PREGUNTA"));
    m_strMensajeCheck = objGestorMensajes->strMensaje(QStringLiteral("M_TELVORA_CHECK"));
    m_strMensajeAviso = objGestorMensajes->strMensaje(QStringLiteral("M_TELVORA_AVISO"));
    // Cerrar saves the personal settings only when this is true, so a load that failed does not
    // overwrite the user's stored choices with a partial set.
    m_booConfiguracionCargada = correcto;
    return correcto;
}

bool clsGesPresentacion::booCargarCampos(platform::Database &p_Dtb)
{
    const QString titulo = QStringLiteral("Cargar Campos");
    Collection filas;
    // ORDEN fixes the sequence of colCampos, and with it the order of the fields in the SELECT
    // list and of the numbered sections in the INI file.
    if (!KVG_BAS::booConsultaDAO(p_Dtb, filas, QStringLiteral("SELECT * FROM ") + strNombre
                                                     + QStringLiteral("_CAMPOS ORDER BY ORDEN")))
        return false;
    bool correcto = true;
    for (const Collection::Entry &entrada : filas) {
        if (!helpers::atrapar(titulo, [&] {
                auto columna = std::make_shared<clsCampoConsulta>();
                // Must precede booCargar, which asks the manager for the language to pick the
                // description and title.
                columna->objGesPresentacion = this;
                // A column with any failing step is left out of colCampos and makes the whole load
                // false, but the remaining rows are still tried so that their failures are shown
                // too.
                if (!columna->booCargar(helpers::coleccionDe(entrada.value))) {
                    correcto = false;
                    return;
                }
                colCampos.add(Variant(std::shared_ptr<ObjectBase>(columna)), columna->strNombre);
            }))
            correcto = false;
    }
    return correcto;
}

bool clsGesPresentacion::booCargarCombos(platform::Database &p_Dtb)
{
    const QString titulo = QStringLiteral("Cargar Combos");
    Collection filas;
    if (!KVG_BAS::booConsultaDAO(p_Dtb, filas, QStringLiteral("SELECT * FROM ") + strNombre
                                                     + QStringLiteral("_COMBOS ORDER BY ORDEN")))
        return false;
    bool correcto = true;
    for (const Collection::Entry &entrada : filas) {
        if (!helpers::atrapar(titulo, [&] {
                auto filtro = std::make_shared<clsComboConsulta>();
                // Must precede booCargar, which reaches the language and the columns through this
                // pointer.
                filtro->objGesPresentacion = this;
                if (!filtro->booCargar(helpers::coleccionDe(entrada.value))) {
                    correcto = false;
                    return;
                }
                colCombos.add(Variant(std::shared_ptr<ObjectBase>(filtro)), filtro->strNombre);
            }))
            correcto = false;
    }
    return correcto;
}

void clsGesPresentacion::CargarOrdenacionInicial()
{
    const QString titulo = QStringLiteral("Cargar Ordenacion Inicial");
    colOrden.clear();
    const int total = colCampos.count();
    // Looks for each place in turn instead of sorting. With three columns A=2, B=0 and C=1, place
    // 1 finds C, place 2 finds A and place 3 finds none, so the order is C, A. A column with 0 is
    // never picked, nor is one whose place exceeds the number of columns; of two with the same
    // place, the first in colCampos wins.
    for (int posicion = 1; posicion <= total; ++posicion) {
        helpers::atrapar(titulo, [&] {
            for (const Collection::Entry &entrada : colCampos) {
                auto columna = columnaDe(entrada.value);
                if (columna->intOrdenInicial == posicion) {
                    colOrden.add(entrada.value, columna->strNombre);
                    break;
                }
            }
        });
    }
}

void clsGesPresentacion::CargarConfiguracionPersonal()
{
    // The first failing item stops the reading; what was set before it stays.
    helpers::atrapar(kTituloPersonalCargar, [&] {
        const QString seccion = seccionGeneral();
        const int ordenacion = cuentaDe(KVG_FINI::strLeerINI(strFicConfiguracion, seccion,
                                                             QStringLiteral("Numero Campos Ordenacion"), QStringLiteral("0")));
        // With no saved order, the one from CargarOrdenacionInicial stays in force.
        if (ordenacion > 0) {
            colOrden.clear();
            for (int i = 1; i <= ordenacion; ++i) {
                const QString nombre = KVG_FINI::strLeerINI(strFicConfiguracion, seccion,
                                                            QStringLiteral("Campo Ordenacion %1").arg(i), QString());
                const Variant *columna = colCampos.find(nombre);
                // Columns are matched by name, so a saved name that is gone from the configuration
                // ends the whole reading: the later sort fields and the filter values below are
                // not read.
                if (!columna || nombre.isEmpty())
                    throw RunError(kErrInvalidProcedureCall, QStringLiteral("La columna '%1' no existe en la lista.").arg(nombre));
                colOrden.add(*columna, columnaDe(*columna)->strNombre);
            }
        }
        // Filter values have one section per column, such as "X - Campo 1" for strNombre "X". The
        // saved name decides which column takes the value, so a change in the columns' order does
        // no harm.
        const int columnas = cuentaDe(KVG_FINI::strLeerINI(strFicConfiguracion, seccion, QStringLiteral("Numero Campos"),
                                                           QStringLiteral("0")));
        for (int j = 1; j <= columnas; ++j) {
            const QString seccionCampo = strNombre + QStringLiteral(" - Campo %1").arg(j);
            const QString nombre = KVG_FINI::strLeerINI(strFicConfiguracion, seccionCampo, QStringLiteral("Nombre"), QString());
            const QString valor = KVG_FINI::strLeerINI(strFicConfiguracion, seccionCampo, QStringLiteral("Valor Seleccion"),
                                                       QString());
            const Variant *columna = colCampos.find(nombre);
            if (!columna || nombre.isEmpty())
                throw RunError(kErrInvalidProcedureCall, QStringLiteral("La columna '%1' no existe en la lista.").arg(nombre));
            columnaDe(*columna)->strValorSeleccion = valor;
        }
    });
}

void clsGesPresentacion::GuardarConfiguracionPersonal()
{
    helpers::atrapar(kTituloPersonalGuardar, [&] {
        const QString seccion = seccionGeneral();
        // The counts bound what CargarConfiguracionPersonal reads back. If three sort fields were
        // saved before and two are now, "Campo Ordenacion 3" may remain in the file but is not
        // read.
        KVG_FINI::EscribirINI(strFicConfiguracion, seccion, QStringLiteral("Numero Campos"),
                              QString::number(colCampos.count()));
        int j = 0;
        for (const Collection::Entry &entrada : colCampos) {
            auto columna = columnaDe(entrada.value);
            // Numbering starts at 1 through the pre-increment, matching the loops that read the
            // sections and the sort fields.
            const QString seccionCampo = strNombre + QStringLiteral(" - Campo %1").arg(++j);
            KVG_FINI::EscribirINI(strFicConfiguracion, seccionCampo, QStringLiteral("Nombre"), columna->strNombre);
            KVG_FINI::EscribirINI(strFicConfiguracion, seccionCampo, QStringLiteral("Valor Seleccion"),
                                  columna->strValorSeleccion);
        }
        KVG_FINI::EscribirINI(strFicConfiguracion, seccion, QStringLiteral("Numero Campos Ordenacion"),
                              QString::number(colOrden.count()));
        int i = 0;
        for (const Collection::Entry &entrada : colOrden)
            KVG_FINI::EscribirINI(strFicConfiguracion, seccion, QStringLiteral("Campo Ordenacion %1").arg(++i),
                                  columnaDe(entrada.value)->strNombre);
    });
}

// Serves both the SELECT list and the ORDER BY, so both use the field of the current language. Two
// columns give "NIF,NOMBRE"; an empty collection gives an empty text.
QString clsGesPresentacion::strListaCampos(const Collection &p_colCampos)
{
    QString lista;
    if (!helpers::atrapar(QStringLiteral("Lista Campos"), [&] {
            QStringList campos;
            for (const Collection::Entry &entrada : p_colCampos)
                campos << columnaDe(entrada.value)->strCampoTabla();
            lista = campos.join(u',');
        }))
        return QString();
    return lista;
}

QString clsGesPresentacion::strClausulaWhere()
{
    QString clausula;
    if (!helpers::atrapar(QStringLiteral("Clausula Where"), [&] {
            QStringList condiciones;
            for (const Collection::Entry &entrada : colCampos) {
                auto columna = columnaDe(entrada.value);
                const QString valor = columna->strValorSQL();
                // The bare NULL marks a column without a usable filter value, which adds no
                // condition. A text column NIF with value A and a number column ANYO with 5 give "
                // WHERE NIF='A' AND ANYO=5".
                if (valor != QLatin1String("NULL"))
                    condiciones << columna->strCampoTabla() + u'=' + valor;
            }
            if (!condiciones.isEmpty())
                clausula = QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        }))
        return QString();
    return clausula;
}

QString clsGesPresentacion::strSQL_SELECT()
{
    QString texto;
    if (!helpers::atrapar(QStringLiteral("strSQL_SELECT"), [&] {
            texto = QStringLiteral("SELECT ") + strListaCampos(colCampos) + QStringLiteral(" FROM ") + strConsulta
                    + strClausulaWhere();
            // Without sort columns the ORDER BY is dropped, since the keywords alone would be
            // invalid SQL.
            if (colOrden.count() > 0)
                texto += QStringLiteral(" ORDER BY ") + strListaCampos(colOrden);
        }))
        return QString();
    return texto;
}

bool clsGesPresentacion::booCargarDeclaraciones()
{
    const QString titulo = QStringLiteral("Cargar Declaraciones");
    bool correcto = true;
    // Cleared before the query is built, so a failed load does not leave the previous declarations
    // on show.
    colDeclaraciones.clear();
    const QString sql = strSQL_SELECT();
    if (!helpers::atrapar(titulo, [&] {
            if (!dtbW)
                throw RunError(kErrObjectVariableNotSet, QStringLiteral("La base de datos de trabajo no está abierta."));
            if (!KVG_BAS::booConsultaDAO(*dtbW, colDeclaraciones, sql))
                correcto = false;
        }))
        correcto = false;
    // Amount columns take their display form in place.
    QStringList importes;
    for (const Collection::Entry &entrada : colCampos) {
        // The rows are keyed by the queried field, not by the column's name, so the field of the
        // current language is collected for the lookup below.
        if (auto columna = entrada.value.objectAs<clsCampoConsulta>(); columna && columna->strFormateo == QLatin1String("IMPORTE"))
            importes << columna->strCampoTabla();
    }
    if (importes.isEmpty())
        return correcto;
    for (const Collection::Entry &entrada : colDeclaraciones) {
        Collection fila = helpers::coleccionDe(entrada.value);
        for (const QString &campo : importes) {
            // Each amount has its own trap: one that cannot be converted is reported and the rest
            // are still formatted.
            if (!helpers::atrapar(titulo, [&] {
                    const QString almacenado = fila.item(campo).toString();
                    fila.replace(campo, Variant(KVG_FOR::strCurrencyBAS_PAN(almacenado, QStringLiteral("E"))));
                }))
                correcto = false;
        }
    }
    return correcto;
}

bool clsGesPresentacion::booMostrarPantallaSeleccion()
{
    bool correcto = true;
    const QString titulo = QStringLiteral("Mostrar Pantalla Seleccion");
    if (!helpers::atrapar(titulo, [&] {
            // m_frmSeleccionActiva is set only while a window is being waited for, so it is
            // non-null here when the call comes from inside that wait. deleteLater is used because
            // that window's code may still be on the call stack.
            if (m_frmSeleccionActiva)
                m_frmSeleccionActiva->deleteLater();
            // The test for a different window avoids scheduling the same one twice.
            if (frmSeleccion && frmSeleccion != m_frmSeleccionActiva)
                frmSeleccion->deleteLater();
            iVentanaSeleccion *ventana = m_Ventanas.seleccion(*this);
            m_frmSeleccionActiva = ventana->widget();
            frmSeleccion = ventana->widget();
            QEventLoop espera;
            // Connected before the window is shown. If the window is destroyed without calling its
            // closing function, this ends the wait; otherwise exec would not return.
            QObject::connect(ventana->widget(), &QObject::destroyed, &espera, &QEventLoop::quit);
            // The function handed over refers to the local loop, so the window must not call it
            // once this method has returned. A false answer means there is nothing to wait for.
            if (ventana->booMostrar(&espera, [&espera] { espera.quit(); }))
                espera.exec();
        }))
        correcto = false;
    // frmSeleccion keeps pointing at the window, so that the next call or Cerrar can dispose of
    // it.
    m_frmSeleccionActiva = nullptr;
    return correcto;
}

QString clsGesPresentacion::strListaOrdenacion() const
{
    QStringList descripciones;
    // Failures are silent here, and the descriptions gathered before one are still returned.
    helpers::sinAviso([&] {
        for (const Collection::Entry &entrada : colOrden)
            descripciones << columnaDe(entrada.value)->strDescripcion;
    });
    return descripciones.join(QStringLiteral(", "));
}

void clsGesPresentacion::Cerrar()
{
    // Saving has to come before the collections are emptied below; afterwards it would write
    // counts of 0 and lose the user's order and filters.
    if (m_booConfiguracionCargada && !m_booCerrado)
        GuardarConfiguracionPersonal();
    m_booCerrado = true;
    m_booConfiguracionCargada = false;
    // The columns and filters lose their way back to a manager that is going.
    for (const Collection::Entry &entrada : colCampos) {
        // Columns are shared objects and can outlive the manager. With a null pointer,
        // strCampoTabla falls back to the Castilian field instead of reading a destroyed manager.
        if (auto columna = entrada.value.objectAs<clsCampoConsulta>())
            columna->objGesPresentacion = nullptr;
    }
    for (const Collection::Entry &entrada : colCombos) {
        if (auto filtro = entrada.value.objectAs<clsComboConsulta>())
            filtro->objGesPresentacion = nullptr;
    }
    colCampos = Collection();
    colCombos = Collection();
    colDeclaraciones = Collection();
    colOrden = Collection();
    objPresentacion = nullptr;
    frmAvance.reset();
    frmImpresora.reset();
    frmProgreso.reset();
    frmAvisoCartaPago.reset();
    frmCambiarFP.reset();
    objGrabDatosBanco.reset();
    if (frmSeleccion) {
        // The window is told to forget the manager first because deleteLater destroys it only
        // later, when the manager may already be gone.
        if (auto *ventana = dynamic_cast<iVentanaSeleccion *>(frmSeleccion.data()))
            ventana->OlvidarGestor();
        frmSeleccion->hide();
        frmSeleccion->deleteLater();
    }
    frmSeleccion = nullptr;
    m_frmSeleccionActiva = nullptr;
    objGestorMensajes.reset();
    objArbolErrores.reset();
    // The write database goes last, after the windows and objects that might use it have been
    // released or detached.
    dtbW.reset();
}
