/*
 * Loads, lists, validates, stores and deletes rectifications, working on data sets that hold the
 * declarant, the declaration and the rectification under fixed names. A load puts the declared
 * side's key into a fresh instance and reads the row by it; booObtenerRectificacion then adds
 * descriptions and places the instance in the data set that validation, saving and deletion read.
 * Saving and deleting each run inside an Escritura, row first, then the RD counterparty, then the
 * RR one, and terminar receives the overall result.
 */
#include "clsRectificacion349.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "ModeloComun.h"
#include "Descripciones.h"
#include "Escritura.h"
#include "QORVA_MAIN.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsGestorErrores.h"
#include "clsGestorValidar349.h"
#include "clsListaErrores.h"
#include "clsOperador.h"

using namespace modelo;

namespace {

const QString kRectificacion = QStringLiteral("RECTIFICACION");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDeclarante = QStringLiteral("DECLARANTE");

// Builds the set on which one row is loaded or deleted; the declaration and declarant supply the
// first part of its key. The rectification is a separate argument because booBAS_MEM works on one
// that p_Datos does not hold yet.
Collection trabajoDe(const Collection &p_Datos, const Collection &p_Rectificacion)
{
    return conjunto({{kRectificacion, p_Rectificacion},
                     {kDeclaracion, instancia(p_Datos, kDeclaracion)},
                     {kDeclarante, instancia(p_Datos, kDeclarante)}});
}

// Derives display texts from codes already in the instance, so it must run after the key or the
// row is filled in. Only the declared side has a period to describe.
bool describir(Collection &p_Rect, Descripciones &p_Descripciones)
{
    asignar(kRectificacion, QStringLiteral("PAIS_D"), p_Descripciones.pais(texto(p_Rect, QStringLiteral("COD_PAIS_D"))),
            p_Rect);
    asignar(kRectificacion, QStringLiteral("PAIS_R"), p_Descripciones.pais(texto(p_Rect, QStringLiteral("COD_PAIS_R"))),
            p_Rect);
    asignar(kRectificacion, QStringLiteral("PERIODO_D"),
            p_Descripciones.periodo(texto(p_Rect, QStringLiteral("COD_PERIODO_D"))), p_Rect);
    asignar(kRectificacion, QStringLiteral("NOM_CLAVE_D"),
            p_Descripciones.clave(texto(p_Rect, QStringLiteral("CLAVE_D"))), p_Rect);
    asignar(kRectificacion, QStringLiteral("NOM_CLAVE_R"),
            p_Descripciones.clave(texto(p_Rect, QStringLiteral("CLAVE_R"))), p_Rect);
    return true;
}

}  // namespace

bool clsRectificacion349::booNUEVA(Collection &p_Rectificacion)
{
    return paso(QStringLiteral("(Rectificación) NUEVA"), [&] {
        crear(kRectificacion, p_Rectificacion);
        return true;
    });
}

bool clsRectificacion349::booBAS_MEM(Collection &p_Datos, Collection &p_Rectificacion, const QString &p_strCodPaisD,
                                     const QString &p_strNifComD, const QString &p_strClaveD, int32_t p_lngEjercicioD,
                                     const QString &p_strCodPeriodoD)
{
    return paso(QStringLiteral("(Rectificación) BAS->MEM"), [&] {
        // Tax number, country and key are normalised before the emptiness test, so a country of
        // blanks counts as empty. The period is tested and used exactly as given.
        const QString nif = helpers::upperTrim(p_strNifComD);
        const QString pais = helpers::upperTrim(p_strCodPaisD);
        const QString clave = helpers::upperTrim(p_strClaveD);
        crear(kRectificacion, p_Rectificacion);
        // The key is assigned to p_Rectificacion after this set is built, so the load relies on
        // both naming the same instance: cargar finds the key through trabajo, and the caller gets
        // the loaded values through p_Rectificacion.
        Collection trabajo = trabajoDe(p_Datos, p_Rectificacion);
        if (p_strCodPeriodoD.isEmpty() || p_lngEjercicioD == 0 || clave.isEmpty() || nif.isEmpty() || pais.isEmpty())
            return true;
        asignar(kRectificacion, QStringLiteral("EJERCICIO_D"), p_lngEjercicioD, p_Rectificacion);
        asignar(kRectificacion, QStringLiteral("COD_PERIODO_D"), p_strCodPeriodoD, p_Rectificacion);
        asignar(kRectificacion, QStringLiteral("CLAVE_D"), clave, p_Rectificacion);
        asignar(kRectificacion, QStringLiteral("NIF_COM_D"), nif, p_Rectificacion);
        asignar(kRectificacion, QStringLiteral("COD_PAIS_D"), pais, p_Rectificacion);
        return cargar(kRectificacion, trabajo);
    });
}

// Saves in three steps, each run only if the one before succeeded. After a failed step nothing
// more is written, but booCompuesta still runs for the sides not yet reached, so their composite
// properties are set in p_DatosNuevo. Each return passes through terminar, where false undoes the
// earlier steps as well.
bool clsRectificacion349::booMEM_BAS(Collection &p_DatosAnterior, Collection &p_DatosNuevo, bool p_booNuevo,
                                     const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Rectificación) MEM->BAS");
    Escritura escritura;
    if (!escritura.iniciar(titulo))
        return escritura.terminar(false, titulo);
    const bool correcto = paso(titulo, [&] {
        // The callback lets guardarFila remove the old row together with counterparties left
        // without use. booELIMINAR opens its own Escritura, nested in the one held here, so a
        // later failure still undoes that deletion.
        return guardarFila(kRectificacion, p_DatosAnterior, p_DatosNuevo, p_booNuevo,
                           [this](Collection &p_Anterior) { return booELIMINAR(p_Anterior); }, 13, p_strIdioma);
    });
    // A failed save writes nothing more; only the composite properties are set.
    if (!correcto) {
        clsOperador::booCompuesta(p_DatosNuevo, QStringLiteral("RD"));
        clsOperador::booCompuesta(p_DatosNuevo, QStringLiteral("RR"));
        return escritura.terminar(false, titulo);
    }
    const bool declarado = paso(titulo, [&] { return clsOperador().booMEM_BAS(p_DatosNuevo, QStringLiteral("RD")); });
    if (!declarado) {
        clsOperador::booCompuesta(p_DatosNuevo, QStringLiteral("RR"));
        return escritura.terminar(false, titulo);
    }
    const bool rectificado = paso(titulo, [&] {
        // A rectified side that names the declared side's counterparty letter for letter names
        // the one just stored or found.
        const Collection rect = instancia(p_DatosNuevo, kRectificacion);
        // Compares exactly, without the trimming done in CalcularTipoRectificacion. With tax
        // number 123 and country FR on both sides but names DUPONT and DUPONT SA, the third test
        // fails and RR gets its own save; with equal names only its composite properties are set.
        const auto igual = [&](const QString &p_strD, const QString &p_strR) {
            return texto(rect, p_strD) == texto(rect, p_strR);
        };
        if (igual(QStringLiteral("NIF_COM_D"), QStringLiteral("NIF_COM_R")) &&
            igual(QStringLiteral("COD_PAIS_D"), QStringLiteral("COD_PAIS_R")) &&
            igual(QStringLiteral("NOM_D"), QStringLiteral("NOM_R")))
            return clsOperador::booCompuesta(p_DatosNuevo, QStringLiteral("RR"));
        return clsOperador().booMEM_BAS(p_DatosNuevo, QStringLiteral("RR"));
    });
    return escritura.terminar(correcto && declarado && rectificado, titulo);
}

// Deletes the row before its counterparties, because while it stands it still refers to both and
// they would count as used. A failed step, or a scope that did not open, skips the remaining
// steps, yet terminar is still reached.
bool clsRectificacion349::booELIMINAR(Collection &p_Datos)
{
    const QString titulo = QStringLiteral("(Rectificación) ELIMINAR");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    Collection trabajo;
    correcto = correcto && paso(titulo, [&] {
        trabajo = trabajoDe(p_Datos, instancia(p_Datos, kRectificacion));
        SentenciaSQL sentencia;
        return generar(Sentencia::Delete, kRectificacion, trabajo, sentencia) && ejecutar(sentencia, true, false);
    });
    correcto = correcto && paso(titulo, [&] { return clsOperador().booELIMINAR(trabajo, QStringLiteral("RD")); });
    correcto = correcto && paso(titulo, [&] { return clsOperador().booELIMINAR(trabajo, QStringLiteral("RR")); });
    return escritura.terminar(correcto, titulo);
}

bool clsRectificacion349::booEliminarRectificacion(const QString &p_strNifDecl, int32_t p_lngEjercicio,
                                                   const QString &p_strCodPeriodo, int32_t p_lngSecuencia,
                                                   const QString &p_strCodPaisD, const QString &p_strNifComD,
                                                   const QString &p_strClaveD, int32_t p_lngEjercicioD,
                                                   const QString &p_strCodPeriodoD, const QString &p_strIdioma)
{
    // Rebuilds the data set from bare key values. The order matters: loading the rectification
    // takes the declarant and declaration from the set, and booELIMINAR needs all three. A failed
    // load ends the chain before anything is deleted.
    return paso(QStringLiteral("Eliminar Rectificación"), [&] {
        Collection datos;
        return clsDeclarante().booObtenerDeclarante(datos, p_strNifDecl) &&
               clsDeclaracion().booObtenerDeclaracion(datos, p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia,
                                                      p_strIdioma) &&
               booObtenerRectificacion(datos, p_strCodPaisD, p_strNifComD, p_strClaveD, p_lngEjercicioD,
                                       p_strCodPeriodoD, p_strIdioma) &&
               booELIMINAR(datos);
    });
}

bool clsRectificacion349::booObtenerRelacionRectificaciones(Collection &p_Datos, QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Rorade349) Recuperar rectificaciones");
    return paso(titulo, [&] {
        Collection relacion;
        bool leida = false;
        Descripciones descripciones(p_strIdioma);
        // The sort uses column names, not property names: EJERCICIO and PERIODO are the columns of
        // EJERCICIO_D and COD_PERIODO_D. Both leida and completa must hold for a true answer, so a
        // list cut short is still stored but reported as false.
        const bool completa = leerRelacion(
            kRectificacion, kRectificacion, QStringLiteral("CONSULTA_RECTIFICACIONES"),
            QStringLiteral("COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO"), p_Datos,
            [&](Collection &p_Rect) { return describir(p_Rect, descripciones); }, relacion, leida);
        // As the operations' relation: even a query that could not run leaves an empty list,
        // which the callers count.
        p_Datos.add(Variant(relacion), QStringLiteral("RECTIFICACIONES"));
        return leida && completa;
    });
}

bool clsRectificacion349::booObtenerRectificacion(Collection &p_Datos, const QString &p_strCodPaisD,
                                                  const QString &p_strNifComD, const QString &p_strClaveD,
                                                  int32_t p_lngEjercicioD, const QString &p_strCodPeriodoD,
                                                  const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("Obtener rectificación");
    Collection rectificacion;
    bool correcto = booBAS_MEM(p_Datos, rectificacion, p_strCodPaisD, p_strNifComD, p_strClaveD, p_lngEjercicioD,
                               p_strCodPeriodoD);
    // paso has to stand left of the &&. With correcto first, a failed load would skip this step
    // and the next, and the caller would find no rectification in the data set.
    correcto = paso(titulo, [&] {
        Descripciones descripciones(p_strIdioma);
        return describir(rectificacion, descripciones);
    }) && correcto;
    correcto = paso(titulo, [&] {
        p_Datos.add(Variant(rectificacion), kRectificacion);
        return true;
    }) && correcto;
    return correcto;
}

bool clsRectificacion349::booVALIDAR(Collection &p_Datos, QString &p_strIdioma, QString &p_strCampo)
{
    // Checks in stages: the sides are examined only once exercise and period have passed, and the
    // unsigned amounts only once booValidarRectificacion has. p_strCampo goes to MostrarError
    // alone, so a valid rectification leaves it as the caller set it.
    return paso(QStringLiteral("(Rectificación) VALIDAR"), [&] {
        const Collection rectificacion = instancia(p_Datos, kRectificacion);
        std::shared_ptr<clsListaErrores> lista = errores().objCrearListaErrores();
        QString objeto;
        if (!validador().booValidarEjerPerRectificacion(rectificacion, instancia(p_Datos, kDeclaracion), *lista)) {
            QORVA_MAIN::MostrarError(*lista, p_strIdioma, QString(), p_strCampo, objeto);
            return false;
        }
        if (!validador().booValidarRectificacion(rectificacion, *lista) ||
            !validador().booValidarImportesSinSigno(kRectificacion, rectificacion, *lista)) {
            QORVA_MAIN::MostrarError(*lista, p_strIdioma, QString(), p_strCampo, objeto);
            return false;
        }
        return true;
    });
}

bool clsRectificacion349::booExisteRectificacion(const Collection &p_Datos)
{
    bool existe = false;
    helpers::atrapar(QStringLiteral("Existe Rectificación"), [&] {
        const Collection rect = instancia(p_Datos, kRectificacion);
        // Bindings must follow the order of the nine placeholders: claveDeclaracion supplies the
        // first four, which identify the declaration, and the five added here identify the
        // declared side.
        platform::Bindings valores = claveDeclaracion(p_Datos);
        valores.add(texto(rect, QStringLiteral("COD_PAIS_D")))
            .add(texto(rect, QStringLiteral("NIF_COM_D")))
            .add(texto(rect, QStringLiteral("CLAVE_D")))
            .add(entero(rect, QStringLiteral("EJERCICIO_D")))
            .add(texto(rect, QStringLiteral("COD_PERIODO_D")));
        Collection filas;
        existe = consultar(QStringLiteral("SELECT NIF_DECL FROM RECTIFICACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? "
                                          "AND PERIODO_DECL = ? AND SECUENCIA = ? AND COD_PAIS_D = ? AND "
                                          "NIF_COM_D = ? AND CLAVE_D = ? AND EJERCICIO = ? AND PERIODO = ?"),
                           valores, filas) &&
                 filas.count() > 0;
    });
    return existe;
}

void clsRectificacion349::CalcularTipoRectificacion(Collection &p_Datos)
{
    // Starting from 2 means a failure during the comparison still yields a type. With all four
    // texts equal, bases of 1000 and 1200 give 1; a changed name as well gives 2, and so do two
    // equal bases. Exercise and period take no part.
    int32_t tipo = 2;
    Collection rect;
    helpers::atrapar(QStringLiteral("Calcular"), [&] {
        rect = instancia(p_Datos, kRectificacion);
        auto igual = [&](const char *p_strD, const char *p_strR) {
            return helpers::trimBlanks(texto(rect, QString::fromLatin1(p_strD))) ==
                   helpers::trimBlanks(texto(rect, QString::fromLatin1(p_strR)));
        };
        if (importe(rect, QStringLiteral("BASE_IMP_D")) != importe(rect, QStringLiteral("BASE_IMP_R")) &&
            igual("NIF_COM_D", "NIF_COM_R") && igual("NOM_D", "NOM_R") && igual("COD_PAIS_D", "COD_PAIS_R") &&
            igual("CLAVE_D", "CLAVE_R"))
            tipo = 1;
    });
    helpers::atrapar(QStringLiteral("Calcular"), [&] {
        // rect is still empty if the first block failed before fetching it, hence the second
        // attempt. The type is written through rect, which relies on it being the data set's own
        // instance.
        if (rect.count() == 0)
            rect = instancia(p_Datos, kRectificacion);
        asignar(kRectificacion, QStringLiteral("T_RECTIFICACION"), tipo, rect);
    });
}
