/*
 * Loads, saves, deletes, checks and lists the operation rows of a declaration. Data sets carry
 * declarant, declaration and operation under fixed names, and trabajoDe picks out those three for
 * a load or delete by key. A save goes through guardarFila, which gets booELIMINAR as its way to
 * remove the old row, and then has clsOperador add the counterparty; a delete takes the row first
 * and the counterparty second. Both writes end their Escritura with the combined result, so row
 * and counterparty stand or fall together.
 */
#include "clsOperacion.h"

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

const QString kOperacion = QStringLiteral("OPERACION");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDeclarante = QStringLiteral("DECLARANTE");

// The operation holds only country, tax number and key, while its row is also keyed by the
// declaration and the declarant's tax id, so both of those instances have to travel with it.
Collection trabajoDe(const Collection &p_Datos, const Collection &p_Operacion)
{
    return conjunto({{kOperacion, p_Operacion},
                     {kDeclaracion, instancia(p_Datos, kDeclaracion)},
                     {kDeclarante, instancia(p_Datos, kDeclarante)}});
}

// PAIS and NOM_CLAVE from the code lists.
bool describir(Collection &p_Operacion, Descripciones &p_Descripciones)
{
    // The look-ups use the codes now in the instance, so this has to run after the load.
    asignar(kOperacion, QStringLiteral("PAIS"), p_Descripciones.pais(texto(p_Operacion, QStringLiteral("COD_PAIS"))),
            p_Operacion);
    asignar(kOperacion, QStringLiteral("NOM_CLAVE"),
            p_Descripciones.clave(texto(p_Operacion, QStringLiteral("CLAVE"))), p_Operacion);
    // The fixed true lets this serve both as the row callback of leerRelacion and as the answer of
    // a paso step.
    return true;
}

}  // namespace

bool clsOperacion::booNUEVA(Collection &p_Operacion)
{
    return paso(QStringLiteral("(Operación) NUEVA"), [&] {
        crear(kOperacion, p_Operacion);
        return true;
    });
}

bool clsOperacion::booBAS_MEM(Collection &p_Datos, Collection &p_Operacion, const QString &p_strCodPais,
                              const QString &p_strNifCom, const QString &p_strClave)
{
    return paso(QStringLiteral("(Operación) BAS->MEM"), [&] {
        // Keys are matched in capitals without outer blanks: " fr " is looked up as "FR", and a
        // key of blanks alone becomes empty and takes the early exit below.
        const QString pais = helpers::upperTrim(p_strCodPais);
        const QString nif = helpers::upperTrim(p_strNifCom);
        const QString clave = helpers::upperTrim(p_strClave);
        crear(kOperacion, p_Operacion);
        Collection trabajo = trabajoDe(p_Datos, p_Operacion);
        if (pais.isEmpty() || nif.isEmpty() || clave.isEmpty())
            return true;
        // The work set was built before these assignments, so the load sees the key only because
        // the set and p_Operacion refer to the same instance.
        asignar(kOperacion, QStringLiteral("CLAVE"), clave, p_Operacion);
        asignar(kOperacion, QStringLiteral("NIF_COM"), nif, p_Operacion);
        asignar(kOperacion, QStringLiteral("COD_PAIS"), pais, p_Operacion);
        return cargar(kOperacion, trabajo);
    });
}

bool clsOperacion::booMEM_BAS(Collection &p_DatosAnterior, Collection &p_DatosNuevo, bool p_booNuevo,
                              const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Operación) MEM->BAS");
    Escritura escritura;
    if (!escritura.iniciar(titulo))
        return escritura.terminar(false, titulo);
    const bool correcto = paso(titulo, [&] {
        // The callback's own write scope lies inside this one, so a failed insert also brings back
        // the old row it deleted.
        return guardarFila(kOperacion, p_DatosAnterior, p_DatosNuevo, p_booNuevo,
                           [this](Collection &p_Anterior) { return booELIMINAR(p_Anterior); }, 12, p_strIdioma);
    });
    // A failed save writes nothing more (the counterparty depends on it, and the database may
    // have ended the transaction); only the composite property is set in the caller's instance.
    if (!correcto) {
        clsOperador::booCompuesta(p_DatosNuevo, QStringLiteral("O"));
        return escritura.terminar(false, titulo);
    }
    // Has to follow the row's save. When a change alters only an amount, deleting the old row may
    // have removed a counterparty with no other use, and this call adds it again. Its answer
    // decides the whole save, so a failure here undoes the operation row too.
    const bool operador = paso(titulo, [&] { return clsOperador().booMEM_BAS(p_DatosNuevo, QStringLiteral("O")); });
    return escritura.terminar(operador, titulo);
}

bool clsOperacion::booExisteOperacion(const Collection &p_Datos)
{
    return paso(QStringLiteral("Existe Operación"), [&] {
        const Collection operacion = instancia(p_Datos, kOperacion);
        // Binding order has to follow the seven marks of the query: claveDeclaracion fills the
        // first four (declarant, year, period, sequence) and the three added here fill country,
        // tax number and key.
        platform::Bindings valores = claveDeclaracion(p_Datos);
        valores.add(texto(operacion, QStringLiteral("COD_PAIS")))
            .add(texto(operacion, QStringLiteral("NIF_COM")))
            .add(texto(operacion, QStringLiteral("CLAVE")));
        Collection filas;
        return consultar(QStringLiteral("SELECT COD_PAIS FROM OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND "
                                        "PERIODO_DECL = ? AND SECUENCIA = ? AND COD_PAIS = ? AND NIF_COM = ? AND "
                                        "CLAVE = ?"),
                         valores, filas) &&
               filas.count() > 0;
    });
}

bool clsOperacion::booELIMINAR(Collection &p_Datos)
{
    const QString titulo = QStringLiteral("(operación) ELIMINAR");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    // Declared outside the steps because the first fills it and the second hands the same set to
    // clsOperador.
    Collection trabajo;
    correcto = correcto && paso(titulo, [&] {
        trabajo = trabajoDe(p_Datos, instancia(p_Datos, kOperacion));
        SentenciaSQL sentencia;
        return generar(Sentencia::Delete, kOperacion, trabajo, sentencia) && ejecutar(sentencia, true, false);
    });
    // The row has to be gone by now: clsOperador searches OPERACIONES for remaining uses, and
    // would find this very operation and keep its counterparty.
    correcto = correcto && paso(titulo, [&] { return clsOperador().booELIMINAR(trabajo, QStringLiteral("O")); });
    return escritura.terminar(correcto, titulo);
}

bool clsOperacion::booVALIDAR(Collection &p_Datos, QString &p_strIdioma, QString &p_strCampo)
{
    return paso(QStringLiteral("(Operación) VALIDAR"), [&] {
        const Collection declaracion = instancia(p_Datos, kDeclaracion);
        const int32_t ejercicio = entero(declaracion, QStringLiteral("EJERCICIO"));
        const QString periodo = texto(declaracion, QStringLiteral("COD_PERIODO"));
        std::shared_ptr<clsListaErrores> lista = errores().objCrearListaErrores();
        const Collection operacion = instancia(p_Datos, kOperacion);
        // The amounts are checked only once the operation rules pass, so the list shown comes from
        // the first group that fails.
        if (validador().booValidarOperacion(operacion, periodo, ejercicio, *lista) &&
            validador().booValidarImportesSinSigno(kOperacion, operacion, *lista))
            return true;
        QString objeto;
        QORVA_MAIN::MostrarError(*lista, p_strIdioma, QString(), p_strCampo, objeto);
        return false;
    });
}

bool clsOperacion::booObtenerOperacion(Collection &p_Datos, const QString &p_strCodPais, const QString &p_strNifCom,
                                       const QString &p_strClave, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Rorade349) Recuperar operación");
    Collection operacion;
    bool correcto = booBAS_MEM(p_Datos, operacion, p_strCodPais, p_strNifCom, p_strClave);
    // The step stands to the left of "&& correcto" here and below, so it runs even after a failed
    // load; swapping the operands would skip the descriptions and leave p_Datos without its
    // operation.
    correcto = paso(titulo, [&] {
        Descripciones descripciones(p_strIdioma);
        return describir(operacion, descripciones);
    }) && correcto;
    correcto = paso(titulo, [&] {
        p_Datos.add(Variant(operacion), kOperacion);
        return true;
    }) && correcto;
    return correcto;
}

bool clsOperacion::booObtenerRelacionOperaciones(Collection &p_Datos, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Rorade349) Recuperar operaciones");
    return paso(titulo, [&] {
        Collection relacion;
        bool leida = false;
        Descripciones descripciones(p_strIdioma);
        // Two separate answers: leida tells whether there is a relation to hand over, completa
        // whether it was read to the end. If the third row fails, the first two are still added
        // and the result is false.
        const bool completa = leerRelacion(
            kOperacion, kOperacion, QStringLiteral("CONSULTA_OPERACIONES"), QStringLiteral("COD_PAIS, NIF_COM, CLAVE"),
            p_Datos, [&](Collection &p_Operacion) { return describir(p_Operacion, descripciones); }, relacion, leida);
        if (leida)
            p_Datos.add(Variant(relacion), QStringLiteral("OPERACIONES"));
        return completa;
    });
}

bool clsOperacion::booEliminarOperacion(const QString &p_strNifDecl, int32_t p_lngEjercicio,
                                        const QString &p_strCodPeriodo, int32_t p_lngSecuencia,
                                        const QString &p_strCodPais, const QString &p_strNifCom,
                                        const QString &p_strClave, const QString &p_strIdioma)
{
    return paso(QStringLiteral("Eliminar operación"), [&] {
        Collection datos;
        // Each load needs what the earlier ones put in datos, so the order is fixed.
        // booObtenerDeclarante is true even for an unknown tax id, so such a call is stopped by a
        // later load, before the delete.
        return clsDeclarante().booObtenerDeclarante(datos, p_strNifDecl) &&
               clsDeclaracion().booObtenerDeclaracion(datos, p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia,
                                                      p_strIdioma) &&
               booObtenerOperacion(datos, p_strCodPais, p_strNifCom, p_strClave, p_strIdioma) && booELIMINAR(datos);
    });
}
