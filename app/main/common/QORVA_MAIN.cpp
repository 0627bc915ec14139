// QORVA_MAIN: the shared objects of the main program, its fixed texts, the release of the
// managers and the code lists. The start-up that fills them is the shell's (Arranque.h).

#include "QORVA_MAIN.h"

#include "Atrapar.h"
#include "ClsConversionBD.h"
#include "Ejercicio.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "clsInterfazAlmacDAO36.h"

namespace QORVA_MAIN {

QString strRutaAplicacion;
QString strCarpetaTrabajo;
std::shared_ptr<ClsConversionBD> objConversionBD;
std::shared_ptr<clsGestorPantallas> objGestorPantallas;
std::shared_ptr<clsGestorRed> objGestorRed;
std::shared_ptr<clsInterfazAlmacDAO36> objBDLectura;
std::shared_ptr<clsInterfazAlmacDAO36> objBDEscritura;
std::shared_ptr<clsGestorMensajes> objGestorMensajes;
std::shared_ptr<clsgestorObjetos> objGestorObjetos;
std::shared_ptr<clsGestorErrores> objGestorErrores;
std::shared_ptr<clsGestorValidar349> objGestorValidar349;
std::shared_ptr<clsGestorConexSQL> objGestorConexSQL;
// Unset differs from empty: booCargarListas() refuses to load while this is unset, whereas an
// empty collection is ready to be filled.
std::optional<Collection> colListas;
std::shared_ptr<clsProcesadorFicheros> objProcesadorFicheros;
// Not an owning pointer: it turns null by itself when the window is destroyed, so test it before
// use.
QPointer<Mdi> frmMdi;

// These constants are initialised top to bottom within this file, but the order relative to other
// source files is not fixed; another file's static initialiser must not read them.
const QString kTituloAdministracion = QStringLiteral("Tremorako Lurralde Batzarra");
const QString kTituloCorto = QStringLiteral("Modelo 349");
const QString kNombreLargo = QStringLiteral("Resumen recapitulativo de operaciones intracomunitarias");
const QString kEjercicio = QString::number(qorva::kEjercicio);
const QString kFicheroINI = QStringLiteral("QORVA_2010.INI");

// A function rather than a constant, so that the language is chosen at each call.
QString strNombreLargo()
{
    return helpers::localized(kNombreLargo, QStringLiteral("Batasunaren barruko eragiketen laburpen-aitorpena"));
}

QString strFicheroINI()
{
    const QString fichero = platform::writableProgramFile(kFicheroINI);
    // The fallback needs strRutaAplicacion to be filled already; before that the result does not
    // lead to the program folder.
    return fichero.isEmpty() ? KVG_FIC::strComponerRuta(strRutaAplicacion, kFicheroINI) : fichero;
}

void RegistrarTablasEscritura(ClsConversionBD &p_Conversor)
{
    // Registration follows the order of these entries, so a new table goes after those it refers
    // to. The flag is true for user tables such as PERSONAS, whose rows an upgrade carries over,
    // and false for reference tables such as PAISES.
    static const std::pair<const char *, bool> tablas[] = {
        {"PERSONAS", true},    {"PRESENTADORES", true},   {"DECLARANTES", true},        {"DECLARACIONES", true},
        {"OPERACIONES", true}, {"RECTIFICACIONES", true}, {"MARCAS_IMPORTACION", true}, {"OPERADORES", true},
        {"T_DESTINOS", false}, {"T_VERSION", false},      {"EJERCICIOS", false},        {"MUNICIPIOS", false},
        {"PAISES", false},     {"PERIODOS", false},       {"PRESENTACIONES", false},    {"TIPOS_DECLARACION", false},
        {"ABECEDARIO", false},
    };
    for (const auto &tabla : tablas)
        p_Conversor.booAgregarTabla(QString::fromLatin1(tabla.first), tabla.second);
}

// Each reset drops only this module's share: an object that another holder still shares lives on
// until that holder lets go. A second call finds the globals empty and does nothing.
void LiberarGestores()
{
    // Each release stands alone: one that fails does not keep the next.
    helpers::sinAviso([] { objGestorPantallas.reset(); });
    helpers::sinAviso([] { objGestorObjetos.reset(); });
    helpers::sinAviso([] { objGestorConexSQL.reset(); });
    // Both databases go after the screen, object and connection managers, and the converter goes
    // last of all; keep this order when adding a shared object.
    helpers::sinAviso([] { objBDLectura.reset(); });
    helpers::sinAviso([] { objBDEscritura.reset(); });
    helpers::sinAviso([] { colListas.reset(); });
    helpers::sinAviso([] { objGestorValidar349.reset(); });
    helpers::sinAviso([] { objGestorMensajes.reset(); });
    helpers::sinAviso([] { objProcesadorFicheros.reset(); });
    helpers::sinAviso([] { objGestorErrores.reset(); });
    helpers::sinAviso([] { objConversionBD.reset(); });
}

bool booCargarListas()
{
    // Called too early, this answers false without a box of its own.
    if (!objBDLectura || !colListas)
        return false;
    return booCargarListas(*objBDLectura, *colListas);
}

bool booCargarListas(clsInterfazAlmacDAO36 &p_objLectura, Collection &p_colListas)
{
    // One row describes one list: its name in the collection, the source table, the code column
    // and whether that is numeric, the two description columns and the order column. In the rows
    // where porOrden is true, orden names another column than codigo; in the others both are the
    // same.
    struct Lista {
        const char *nombre;
        const char *tabla;
        const char *codigo;
        bool numerico;
        const char *cas;
        const char *eus;
        const char *orden;
        bool porOrden;
    };
    // LISTA_PERIODOS feeds three lists that differ in key and texts. PERIODOS_MESFIN puts month
    // columns where the descriptions go, so its DES_CAS holds MESINI and its DES_EUS holds MESFIN.
    static const Lista listas[] = {
        {"SIGLAS", "LISTA_SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
        {"PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", false},
        {"MESES", "LISTA_MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
        {"PAISES", "LISTA_PAISES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
        {"ERRORES", "LISTA_ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
        {"PERIODOS", "LISTA_PERIODOS", "VALOR", false, "TXT_CAS", "TXT_EUS", "ORDEN", true},
        {"PERIODOS_ORDEN", "LISTA_PERIODOS", "ORDEN", false, "TXT_CAS", "TXT_EUS", "ORDEN", false},
        {"PERIODOS_MESFIN", "LISTA_PERIODOS", "VALOR", false, "MESINI", "MESFIN", "VALOR", false},
        {"PERIODOS_NOMENSUAL", "LISTA_PERIODOS_NOMENSUAL", "VALOR", false, "TXT_CAS", "TXT_EUS", "ORDEN", true},
        {"CLAVES", "LISTA_CLAVES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
        {"MUNICIPIOS", "LISTA_MUNICIPIOS", "CODIGO_MUNICIPIO", true, "TXT_CAS", "TXT_EUS", "CONTADOR", true},
        {"TIPO_DEC", "LISTA_TIPO_DEC", "TIPO", false, "DESC_C", "DESC_E", "TIPO", false},
    };
    for (const Lista &lista : listas) {
        // Starts true because a throw inside the lambda skips the assignment: the loop then goes
        // on to the next list, and only an explicit false stops it.
        bool cargada = true;
        // A run-time failure inside one load counts as loaded; the storage interface shows its own.
        helpers::sinAviso([&] {
            cargada = p_objLectura.booAgregarLista(
                QString::fromLatin1(lista.nombre), QString::fromLatin1(lista.codigo), lista.numerico,
                QString::fromLatin1(lista.cas), QString::fromLatin1(lista.eus), QString::fromLatin1(lista.orden),
                QString::fromLatin1(lista.tabla), p_colListas, lista.porOrden);
        });
        // Lists loaded before the failing one stay in p_colListas; if MESES fails, SIGLAS and
        // PROVINCIAS remain and PAISES is never tried.
        if (!cargada)
            return false;
    }
    return true;
}

}  // namespace QORVA_MAIN
