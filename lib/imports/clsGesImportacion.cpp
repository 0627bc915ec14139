/*
 * Holds the state of one import: loads its messages and entities, registers lists and formats, and
 * runs the wizard. booInicializar loads the message texts and, if that works, calls
 * booCargarEntidades on the same connection. Lists, formats and entities are each kept in a
 * Collection under a trimmed upper-case name, and a name already there is refused. m_ventana
 * points to the wizard only while MostrarVentana runs, and PreguntaSiNo depends on it.
 */
#include "clsGesImportacion.h"

#include "F_AVANCE.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsEntidad.h"
#include "clsFtoImportacion.h"
#include "clsProcesadorFicheros.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

const QString kSeccion = QStringLiteral("Importacion");

std::unique_ptr<platform::Database> abrir(const QString &ruta, const QString &titulo)
{
    platform::EngineError error;
    auto db = platform::Database::open(ruta, false, true, error);
    if (!db)
        helpers::reportFailure(titulo, error.description);
    return db;
}

void resumen(const QString &texto) { platform::msgBox(texto); }

}  // namespace

clsGesImportacion::clsGesImportacion(FabricaVentanaImportacion p_CrearVentana) : m_CrearVentana(std::move(p_CrearVentana))
{
    const QString carpeta = platform::windowsFolder();
    StrFicheroINI = KVG_FIC::strComponerRuta(carpeta, QStringLiteral("Gestor Importaciones.INI"));
}

namespace gimp {

void LiberarConAvance(const clsGesMSG &p_objMensajes, const std::function<void()> &liberar)
{
    // The destructor calls this, and an exception leaving a destructor would end the program, so
    // none gets out. If liberar throws, its remaining steps and Descargar are skipped, and avance
    // is destroyed on the way out.
    try {
        F_AVANCE avance;
        avance.setStrCancelar(p_objMensajes.strMensaje(QStringLiteral("M_CANCELAR")));
        avance.setStrTitulo(p_objMensajes.strMensaje(QStringLiteral("M_DESCARGA")));
        avance.lngMinimo = 1;
        avance.lngMaximo = 100;
        avance.lngIncremento = 1;
        avance.booAutoIncremento = true;
        avance.booAutoReverse = true;
        avance.show();
        liberar();
        avance.Descargar(true);
    } catch (...) {
        // A failure during a release is passed over.
    }
}

}  // namespace gimp

clsGesImportacion::~clsGesImportacion()
{
    QCoreApplication::processEvents();
    // The members are emptied here because their own destruction comes after this body, when the
    // progress window would be gone. The two resets drop only the manager's share; an object with
    // other holders lives on.
    gimp::LiberarConAvance(objGestorMensajes, [this] {
        colFormatosImportacion.clear();
        colEntidades.clear();
        colListas.clear();
        objArbolErrores.reset();
        objAppImportacion.reset();
    });
}

std::shared_ptr<clsEntidad> clsGesImportacion::entidad(int posicion) const
{
    // Positions count from 1, as in lngNumeroEntidad; the answer is null when at gives no item.
    const Variant *item = colEntidades.at(posicion);
    return item ? item->objectAs<clsEntidad>() : nullptr;
}

std::shared_ptr<clsEntidad> clsGesImportacion::entidad(const QString &nombre) const
{
    const Variant *item = colEntidades.find(nombre);
    return item ? item->objectAs<clsEntidad>() : nullptr;
}

bool clsGesImportacion::booAgregarListaCOL(Collection &p_Lista, const QString &p_strNombre)
{
    // The key is normalised first, so " Paises" and "PAISES" are the same list: the second is
    // refused and the first stays.
    if (colListas.tryAdd(Variant(p_Lista), helpers::upperTrim(p_strNombre)))
        return true;
    helpers::reportFailure(QStringLiteral("Agregar Lista COL"), RunError::standardDescription(457));
    resumen(QStringLiteral("Error al agregar la lista '%1'").arg(p_strNombre));
    return false;
}

bool clsGesImportacion::booAgregarListaSQL(const QString &p_strSQL, const QString &p_strBD, const QString &p_strNombre)
{
    auto db = abrir(p_strBD, QStringLiteral("Agregar Lista SQL"));
    if (!db)
        return false;
    Collection filas;
    // A failed query was shown by the helper. Nothing is registered, and the import manager
    // tells it apart from a list that could not be added.
    if (!KVG_BAS::booConsultaDAO(*db, filas, p_strSQL))
        return false;
    return booAgregarListaCOL(filas, p_strNombre);
}

bool clsGesImportacion::booInicializar(const QString &p_strBDL)
{
    auto db = abrir(p_strBDL, QStringLiteral("Inicializar"));
    if (!db)
        return false;
    bool correcto = true;
    // strNombre and strIdioma must be set before the call; the default name gives the table
    // IMPORTACION_MENSAJES.
    objGestorMensajes.strTabla = strNombre + QStringLiteral("_MENSAJES");
    objGestorMensajes.strIdioma = strIdioma;
    if (!objGestorMensajes.booCargar(*db))
        correcto = false;
    else if (!booCargarEntidades(*db))
        correcto = false;
    db.reset();
    // Done even after a failed load. The pointer is public and may have been emptied, hence the
    // test.
    if (objArbolErrores)
        objArbolErrores->setStrModelo(strModelo);
    return correcto;
}

bool clsGesImportacion::booCargarEntidades(platform::Database &p_Dtb)
{
    const QString titulo = QStringLiteral("Cargar Entidades");
    Collection filas;
    // A failed read was shown by the helper; the Part leaves the result true, which would let
    // a wizard open without entities: false.
    if (!KVG_BAS::booConsultaDAO(p_Dtb, filas, QStringLiteral("SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN")))
        return false;
    bool correcto = true;
    for (const Collection::Entry &fila : filas) {
        auto entidad = std::make_shared<clsEntidad>();
        entidad->strIdioma = strIdioma;
        bool cargada = entidad->booCargar(*fila.value.toCollection());
        // booCargar has to run first, since it sets the strNombre used as key; a row that failed
        // to load is not added.
        if (cargada && !colEntidades.tryAdd(Variant(std::shared_ptr<ObjectBase>(entidad)), entidad->strNombre)) {
            helpers::reportFailure(titulo, RunError::standardDescription(457));
            cargada = false;
        }
        if (!cargada) {
            correcto = false;
            resumen(QStringLiteral("Error al cargar la entidad '%1'").arg(entidad->strNombre));
            break;
        }
    }
    // A second pass, because an entity may name one that comes later in ORDEN. It builds the
    // reverse links: if PEDIDO lists CLIENTE in ENTIDAD_ASOCIADA, CLIENTE gets PEDIDO in
    // colEntidadesDependientes. A name not found makes the answer false, but the other links are
    // still made.
    for (const Collection::Entry &item : colEntidades) {
        const auto entidad = item.value.objectAs<clsEntidad>();
        for (const Collection::Entry &asociada : entidad->colEntidadesAsociadas) {
            const auto encontrada = this->entidad(asociada.value.toString());
            if (!encontrada) {
                helpers::reportFailure(titulo, RunError::standardDescription(5));
                correcto = false;
            } else if (!encontrada->colEntidadesDependientes.tryAdd(Variant(entidad->strNombre), entidad->strNombre)) {
                helpers::reportFailure(titulo, RunError::standardDescription(457));
                correcto = false;
            }
        }
    }
    return correcto;
}

bool clsGesImportacion::booAgregarFormato(const QString &p_strNombre, const QString &p_strBDL,
                                          const QString &p_strTablaFormato, const QString &p_strDescripcion,
                                          bool p_booEditable, QString &p_strAvisoFormato)
{
    const QString titulo = QStringLiteral("Agregar Formato");
    auto formato = std::make_shared<clsFtoImportacion>();
    bool correcto = true;
    auto db = abrir(p_strBDL, titulo);
    if (!db) {
        correcto = false;
    } else if (!formato->objGesFicheros->booFormatos_Cargar(*db, p_strTablaFormato)) {
        // The file processor has shown why; a format it could not load is not registered,
        // and the caller is told.
        return false;
    } else {
        // The format is filled and registered only after its own processor has loaded the table,
        // so a failed load leaves nothing in colFormatosImportacion.
        formato->strNombre = helpers::upperTrim(p_strNombre);
        formato->strFichero = p_strTablaFormato;
        formato->strDescripcion = p_strDescripcion;
        formato->booEditable = p_booEditable;
        formato->strNotaAviso = p_strAvisoFormato;
        if (!colFormatosImportacion.tryAdd(Variant(std::shared_ptr<ObjectBase>(formato)), formato->strNombre)) {
            helpers::reportFailure(titulo, RunError::standardDescription(457));
            correcto = false;
        }
    }
    // Reached with false when the database did not open or the name was taken; a table that failed
    // to load has returned already, without this summary.
    if (!correcto)
        resumen(QStringLiteral("Error al agregar el formato '%1' - %2.->%3").arg(p_strDescripcion, p_strNombre, p_strTablaFormato));
    return correcto;
}

void clsGesImportacion::MostrarVentana()
{
    try {
        const std::unique_ptr<iVentanaImportacion> ventana = m_CrearVentana(*this);
        // Set before booMostrar, so that questions asked while the wizard runs find it.
        m_ventana = ventana.get();
        QEventLoop espera;
        // False means that the wizard has unloaded already; waiting could then go on for ever,
        // with nothing left to call quit.
        if (ventana->booMostrar([&espera] { espera.quit(); }))
            espera.exec();
        m_ventana = nullptr;
    } catch (const std::exception &error) {
        m_ventana = nullptr;
        helpers::reportFailure(QStringLiteral("MostrarVentana"), RunError::describe(error));
    }
}

QString clsGesImportacion::strParametroIni(const QString &p_strNombre) const
{
    return KVG_FINI::strLeerINI(StrFicheroINI, kSeccion, p_strNombre, QString());
}

void clsGesImportacion::setStrParametroIni(const QString &p_strNombre, const QString &p_strValor)
{
    KVG_FINI::EscribirINI(StrFicheroINI, kSeccion, p_strNombre, p_strValor);
}

int32_t clsGesImportacion::lngNumeroEntidad(const QString &p_strNombre) const
{
    // " cliente" finds CLIENTE: if that is the third entity the answer is 3. Positions start at 1,
    // which leaves 0 free to mean not found.
    const QString buscado = helpers::upperTrim(p_strNombre);
    for (int i = 1; i <= colEntidades.count(); ++i) {
        if (const auto e = entidad(i); e && helpers::upperTrim(e->strNombre) == buscado)
            return i;
    }
    return 0;
}

int32_t clsGesImportacion::PreguntaSiNo(const QString &p_strMensaje)
{
    return m_ventana ? m_ventana->MensajeSiNo(p_strMensaje) : 0;
}

// The pointer does not own the wizard, which is destroyed when MostrarVentana returns, so callers
// must not keep it beyond that.
iVentanaImportacion *clsGesImportacion::ventana() const { return m_ventana; }
