/*
 * Moves declarations between the in-memory data set and the DECLARACIONES table, and derives their
 * totals from the operation and rectification rows. Loading runs through booBAS_MEM, which fills
 * the instance and then asks booObtenerTotales for the figures; booObtenerDeclaracion builds on it
 * and adds the result to the data set. Saving and deleting open an Escritura, do their work inside
 * paso only if it started, and hand the outcome to terminar. The sequence functions read the
 * stored numbers so that a new declaration can be numbered before it is inserted.
 */
#include "clsDeclaracion.h"

#include "Atrapar.h"
#include "Exige.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "ModeloComun.h"
#include "Escritura.h"
#include "QORVA_MAIN.h"
#include "clsDeclarante.h"
#include "clsGestorErrores.h"
#include "clsGestorMarImpPA.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsRectificacion349.h"

using namespace modelo;
using platform::Bindings;

namespace {

// These names serve both as the keys of the instances inside a data set and as the entity names
// given to crear, asignar, cargar and generar, so the two uses must stay in step.
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDeclarante = QStringLiteral("DECLARANTE");

// The amount of a read value: stored amounts come back as Currency, sums over them as reals.
Currency importeDe(const Variant &p_valor)
{
    // A null or empty value counts as zero, so a row without an amount does not stop a sum.
    if (p_valor.isNull() || p_valor.isEmpty())
        return {};
    // The exact type is tried first, which keeps a stored amount from passing through a
    // floating-point conversion.
    if (const Currency *exacto = p_valor.peek<Currency>())
        return *exacto;
    // A real that fromDouble cannot turn into an amount is not returned here; it falls through to
    // the general conversion below, like the other types a value may hold.
    if (const double *real = p_valor.peek<double>())
        if (auto importe = Currency::fromDouble(*real))
            return *importe;
    return p_valor.asCurrency();
}

// Checked addition: plus answers without a value when the sum cannot be represented, and that
// becomes an overflow error instead of a wrong total. The callers run inside paso or atrapar,
// which receive the throw.
Currency sumar(Currency p_a, Currency p_b)
{
    const auto suma = p_a.plus(p_b);
    if (!suma)
        throw RunError::fromNumber(kErrOverflow);
    return *suma;
}

// Adds the amounts of the first column of a query on the write database.
Currency sumaDe(const QString &p_strSQL, const Bindings &p_Valores)
{
    // Starts at zero, so a query without rows yields zero. An error part way through leaves by
    // exception, and no partial sum reaches the caller.
    Currency total;
    platform::RowReader filas = baseEscritura().read(p_strSQL, p_Valores);
    while (filas.next())
        total = sumar(total, importeDe(filas.value(0)));
    return total;
}

}  // namespace

int32_t clsDeclaracion::lngSecuencia(const Collection &p_Datos)
{
    int32_t secuencia = 0;
    helpers::atrapar(QStringLiteral("Get lngSecuencia"), [&] {
        // The exercise and period come from the declaration, but the NIF comes from the declarant,
        // so the data set must hold both instances.
        const Collection declaracion = instancia(p_Datos, kDeclaracion);
        Collection filas;
        // MAX without GROUP BY answers one row even when no declaration matches, with a null in
        // it. The row count therefore does not tell whether a declaration exists; the null's text
        // goes through lngBAS_VAL like a number would.
        if (consultar(QStringLiteral("SELECT MAX(SECUENCIA) FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND "
                                     "PERIODO = ?"),
                      Bindings{texto(instancia(p_Datos, kDeclarante), QStringLiteral("NIF")),
                               entero(declaracion, QStringLiteral("EJERCICIO")),
                               texto(declaracion, QStringLiteral("COD_PERIODO"))},
                      filas) &&
            filas.count() > 0)
            secuencia = KVG_FOR::lngBAS_VAL(helpers::coleccionDe(filas.item(1)).item(1).toString());
    });
    return secuencia;
}

bool clsDeclaracion::booValorGuardado(const QString &p_strCampo, const QString &p_strNif, int32_t p_lngEjercicio,
                                      const QString &p_strCodPeriodo, int32_t p_lngSecuencia, QString &p_strValor)
{
    // A column name cannot be bound as a parameter, so it is joined into the statement text. This
    // check limits it to two known columns; reading another one means adding it here.
    QORVA_EXIGE(p_strCampo == QLatin1String("SUSTITUTIVA") || p_strCampo == QLatin1String("CAMBIO_PERIODO"),
                "one of the two stored marks (the name goes into the SQL)");
    Collection filas;
    if (!consultar(QStringLiteral("SELECT ") + p_strCampo +
                       QStringLiteral(" FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? AND SECUENCIA = ?"),
                   Bindings{p_strNif, p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia}, filas))
        return false;
    // Rows and their columns are both numbered from 1, so item(1) of item(1) is the single
    // selected column of the first row. The four conditions cover the whole key.
    p_strValor = filas.isEmpty() ? QString() : helpers::coleccionDe(filas.item(1)).item(1).toString().trimmed();
    return true;
}

bool clsDeclaracion::booSecuenciaNueva(const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                       int32_t &p_lngSecuencia)
{
    Collection filas;
    if (!consultar(QStringLiteral("SELECT SECUENCIA FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? "
                                  "ORDER BY SECUENCIA"),
                   Bindings{p_strNif, p_lngEjercicio, p_strCodPeriodo}, filas))
        return false;
    // The rows come in ascending order, so the last one holds the highest sequence. With 1, 2 and
    // 5 stored, count is 3, the third row gives 5 and the new sequence is 6: gaps are not filled.
    // The ORDER BY is what makes taking the last row correct.
    p_lngSecuencia = filas.isEmpty() ? 1 : KVG_FOR::lngBAS_VAL(helpers::coleccionDe(filas.item(filas.count())).item(1).toString()) + 1;
    return true;
}

bool clsDeclaracion::booNUEVA(Collection &p_Declaracion)
{
    return paso(QStringLiteral("(Declaración) NUEVA"), [&] {
        crear(kDeclaracion, p_Declaracion);
        return true;
    });
}

// Works in two stages with separate traps: the row is loaded first and decides the return value,
// then the totals are added. A failure in the totals does not turn a loaded declaration into a
// failed one.
bool clsDeclaracion::booBAS_MEM(Collection &p_Declaracion, const Collection &p_Declarante, int32_t p_lngEjercicio,
                                const QString &p_strCodPeriodo, int32_t p_lngSecuencia, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(declaración) BAS->MEM");
    Collection trabajo;
    // Lives outside the first trap because the second stage needs it: it tells whether there was a
    // full key to compute totals for.
    bool conClave = false;
    bool correcto = paso(titulo, [&] {
        const QString periodo = helpers::upperTrim(p_strCodPeriodo);
        crear(kDeclaracion, p_Declaracion);
        // The code counts on trabajo referring to the same instance as p_Declaracion: the key is
        // assigned to p_Declaracion after this line, while cargar receives only trabajo and its
        // result is expected in p_Declaracion.
        trabajo = conjunto({{kDeclaracion, p_Declaracion}, {kDeclarante, p_Declarante}});
        // A blank period, or 0 as exercise or sequence, counts as a missing key part. The check
        // comes after crear so that the caller still gets a usable instance.
        if (periodo.isEmpty() || p_lngEjercicio == 0 || p_lngSecuencia == 0)
            return true;
        // Set before cargar, so that the totals are computed even when the load fails or throws.
        conClave = true;
        asignar(kDeclaracion, QStringLiteral("EJERCICIO"), p_lngEjercicio, p_Declaracion);
        asignar(kDeclaracion, QStringLiteral("COD_PERIODO"), periodo, p_Declaracion);
        asignar(kDeclaracion, QStringLiteral("SECUENCIA"), p_lngSecuencia, p_Declaracion);
        return cargar(kDeclaracion, trabajo);
    });
    if (conClave)
        helpers::atrapar(titulo, [&] {
            int32_t numOper = 0, numRect = 0, rectDec = 0;
            Currency totOper, totRect;
            // Without totals the function leaves before the first assignment, so the five fields
            // are not filled with a mixture of new and old figures.
            if (!booObtenerTotales(trabajo, numOper, totOper, numRect, totRect, p_strIdioma, rectDec))
                return;
            asignar(kDeclaracion, QStringLiteral("NUM_OPER"), numOper, p_Declaracion);
            asignar(kDeclaracion, QStringLiteral("NUM_RECT"), numRect, p_Declaracion);
            asignar(kDeclaracion, QStringLiteral("RECT_DEC"), rectDec, p_Declaracion);
            asignar(kDeclaracion, QStringLiteral("TOT_BASE_OPER"), totOper, p_Declaracion);
            asignar(kDeclaracion, QStringLiteral("TOT_BASE_RECT"), totRect, p_Declaracion);
        });
    return correcto;
}

// Clears the five results first, computes into local variables and copies them out at the end. A
// failure on the way therefore leaves zeros in the caller's variables, not half of the figures.
bool clsDeclaracion::booObtenerTotales(Collection &p_Trabajo, int32_t &p_lngNumOper, Currency &p_curTotOper,
                                       int32_t &p_lngNumRect, Currency &p_curTotRect, const QString &p_strIdioma,
                                       int32_t &p_lngRectDec)
{
    p_lngNumOper = p_lngNumRect = p_lngRectDec = 0;
    p_curTotOper = p_curTotRect = Currency();
    return paso(QStringLiteral("Obtener totales e importes de la declaración"), [&] {
        // A set of its own, because the relation of rectifications is read back from it under
        // "RECTIFICACIONES"; that entry is not put into the caller's set.
        Collection datos = conjunto({{kDeclaracion, instancia(p_Trabajo, kDeclaracion)},
                                     {kDeclarante, instancia(p_Trabajo, kDeclarante)}});
        // The operations are counted and added over their rows, without an instance each.
        int32_t numero = 0;
        Currency total;
        platform::RowReader filas = baseEscritura().read(
            QStringLiteral("SELECT BASE_IMP FROM CONSULTA_OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND "
                           "PERIODO_DECL = ? AND SECUENCIA = ?"),
            claveDeclaracion(datos));
        // Each row counts, even one without an amount: rows of 100, null and 50 give 3 operations
        // and a total of 150.
        while (filas.next()) {
            ++numero;
            total = sumar(total, importeDe(filas.value(0)));
        }
        // The parameter is const, so the call gets a local copy and any change it makes to the
        // language ends here.
        QString idioma = p_strIdioma;
        if (!clsRectificacion349().booObtenerRelacionRectificaciones(datos, idioma))
            return false;
        const Collection rectificaciones = helpers::coleccionDe(datos.item(QStringLiteral("RECTIFICACIONES")));
        Currency totalRect;
        for (const Collection::Entry &entrada : rectificaciones)
            totalRect = sumar(totalRect, importe(helpers::coleccionDe(entrada.value), QStringLiteral("BASE_IMP_R")));
        // Reached when both relations have been read. RECT_DEC is the plain number of
        // rectification entries, while NUM_RECT comes from its own calculation over the same
        // entries; the two must not be swapped.
        p_lngNumOper = numero;
        p_curTotOper = total;
        p_lngRectDec = rectificaciones.count();
        p_curTotRect = totalRect;
        p_lngNumRect = QORVA_MAIN::lngCalcularRegistros2Rectificaciones(rectificaciones);
        return true;
    });
}

// The new values, key included, are in p_Datos; the "Anterior" parameters hold the key the row is
// stored under and are used by the update alone. To move a declaration from sequence 1 to 2,
// p_Datos carries 2 and p_lngSecuenciaAnterior carries 1.
bool clsDeclaracion::booMEM_BAS(Collection &p_Datos, const QString &p_strNif, int32_t p_lngEjercicioAnterior,
                                const QString &p_strCodPeriodoAnterior, int32_t p_lngSecuenciaAnterior,
                                bool p_booNuevo, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(declaración) MEM->BAS");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    // If the write scope did not start, the short circuit skips the work, yet terminar is still
    // called with false.
    correcto = correcto && paso(titulo, [&] {
        bool ejecutada = false;
        if (p_booNuevo) {
            SentenciaSQL sentencia;
            if (!generar(Sentencia::Insert, kDeclaracion, p_Datos, sentencia))
                return false;
            // The last argument keeps ejecutar from showing its own box for a duplicate key,
            // because this function shows one with its own text further down.
            ejecutada = ejecutar(sentencia, true, false);
        } else {
            // The declarant never changes; the relations carry the rows to the new key.
            const Collection declaracion = instancia(p_Datos, kDeclaracion);
            // The order must follow the question marks of the statement: five new values for SET,
            // then the four parts of the old key for WHERE.
            const Bindings valores{declaracion.item(QStringLiteral("EJERCICIO")),
                                   declaracion.item(QStringLiteral("COD_PERIODO")).toString(),
                                   declaracion.item(QStringLiteral("SECUENCIA")),
                                   declaracion.item(QStringLiteral("SUSTITUTIVA")).toString(),
                                   declaracion.item(QStringLiteral("CAMBIO_PERIODO")).toString(),
                                   p_strNif,
                                   p_lngEjercicioAnterior,
                                   p_strCodPeriodoAnterior,
                                   p_lngSecuenciaAnterior};
            ejecutada = ejecutar(QStringLiteral("UPDATE DECLARACIONES SET EJERCICIO = ?, PERIODO = ?, SECUENCIA = ?, "
                                                "SUSTITUTIVA = ?, CAMBIO_PERIODO = ? WHERE NIF = ? AND EJERCICIO = ? "
                                                "AND PERIODO = ? AND SECUENCIA = ?"),
                                 true, false, valores);
            // An update that matches no row is not an error in SQL, so the count is what reveals
            // that the record has gone. Returning at once also skips the duplicate box. The
            // qualification is needed because the local object escritura hides the function of
            // that name.
            if (ejecutada && modelo::escritura().lngRegistrosAfectados() != 1) {
                mostrarRegistroAusente(p_strIdioma);
                return false;
            }
        }
        // Tested after a failed statement only; other failures return false without this box. A
        // changed key can collide with a stored one just as an inserted key can.
        if (!ejecutada && duplicado())
            mostrarMensaje(strTituloAviso(p_strIdioma), QStringLiteral("CLS"), 2, p_strIdioma);
        return ejecutada;
    });
    return escritura.terminar(correcto, titulo);
}

bool clsDeclaracion::booELIMINAR(Collection &p_Datos)
{
    const QString titulo = QStringLiteral("(declaración) ELIMINAR");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        Collection trabajo = conjunto({{kDeclaracion, instancia(p_Datos, kDeclaracion)},
                                       {kDeclarante, instancia(p_Datos, kDeclarante)}});
        // NIF, exercise and period are joined in this order, without separators, to form the key
        // of the import mark. The sequence is left out of it.
        const QString nif = texto(instancia(trabajo, kDeclarante), QStringLiteral("NIF"));
        const Collection declaracion = instancia(trabajo, kDeclaracion);
        const QString periodo = texto(declaracion, QStringLiteral("COD_PERIODO"));
        const int32_t ejercicio = entero(declaracion, QStringLiteral("EJERCICIO"));
        SentenciaSQL sentencia;
        // The mark is touched only after the row has been deleted. It is removed through the same
        // write database, inside the scope that terminar closes.
        if (!generar(Sentencia::Delete, kDeclaracion, trabajo, sentencia) || !ejecutar(sentencia, true, false))
            return false;
        // The mark is shared by every sequence of the declarant, exercise and period.
        clsGestorMarImpPA().booDesMarcar(nif + QString::number(ejercicio) + periodo, baseEscritura(), false);
        return true;
    });
    return escritura.terminar(correcto, titulo);
}

// Needs "DECLARANTE" already in p_Datos, since its NIF completes the key. When the load fails
// nothing is added to the data set.
bool clsDeclaracion::booObtenerDeclaracion(Collection &p_Datos, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                           int32_t p_lngSecuencia, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Rorade349) Recuperar declaración");
    return paso(titulo, [&] {
        Collection declaracion;
        if (!booBAS_MEM(declaracion, instancia(p_Datos, kDeclarante), p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia,
                        p_strIdioma))
            return false;
        // The description is derived from the code held by the loaded instance, so this has to
        // follow booBAS_MEM. PERIODO is meant for display; COD_PERIODO remains the key part.
        asignar(kDeclaracion, QStringLiteral("PERIODO"),
                descripcionPeriodo(texto(declaracion, QStringLiteral("COD_PERIODO")), p_strIdioma), declaracion);
        p_Datos.add(Variant(declaracion), kDeclaracion);
        return true;
    });
}

// The sequence is not part of the condition, so a single stored one is enough. False also covers a
// query that failed.
bool clsDeclaracion::booExisteDeclaracion(const QString &p_strNif, int32_t p_lngEjercicio,
                                          const QString &p_strCodPeriodo)
{
    return paso(QStringLiteral("Existe Declaración"), [&] {
        Collection filas;
        return consultar(QStringLiteral("SELECT NIF FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ?"),
                         Bindings{p_strNif, p_lngEjercicio, p_strCodPeriodo}, filas) &&
               filas.count() > 0;
    });
}

bool clsDeclaracion::booEliminarDeclaracionOperRect(const QString &p_strNif, int32_t p_lngEjercicio,
                                                    const QString &p_strCodPeriodo, int32_t p_lngSecuencia,
                                                    const QString &p_strIdioma)
{
    return paso(QStringLiteral("Eliminar Declaracion"), [&] {
        Collection datos;
        // The order matters: the declarant gives the NIF for loading the declaration, and
        // booELIMINAR needs both instances. The chain stops at the first step that answers false,
        // so a declaration that could not be loaded is not deleted.
        return clsDeclarante().booObtenerDeclarante(datos, p_strNif) &&
               booObtenerDeclaracion(datos, p_lngEjercicio, p_strCodPeriodo, p_lngSecuencia, p_strIdioma) &&
               booELIMINAR(datos);
    });
}

// Problems are gathered in a fresh list and shown together with MostrarError. The object name it
// receives is local and dropped, as the caller gets only the field.
bool clsDeclaracion::booVALIDAR(Collection &p_Datos, QString &p_strIdioma, QString &p_strCampo)
{
    return paso(QStringLiteral("(Declaración) VALIDAR"), [&] {
        std::shared_ptr<clsListaErrores> lista = errores().objCrearListaErrores();
        if (validador().booValidarDeclaracion(instancia(p_Datos, kDeclaracion), *lista))
            return true;
        QString objeto;
        QORVA_MAIN::MostrarError(*lista, p_strIdioma, QString(), p_strCampo, objeto);
        return false;
    });
}

void clsDeclaracion::CalcularSecuencia(Collection &p_Datos)
{
    helpers::atrapar(QStringLiteral("Calcular secuencia"), [&] {
        // Counts on instancia giving access to the instance held in the data set, since the
        // changed declaration is not put back afterwards.
        Collection declaracion = instancia(p_Datos, kDeclaracion);
        // With 4 as the highest stored sequence this assigns 5; with none stored lngSecuencia
        // gives 0 and the first number is 1.
        asignar(kDeclaracion, QStringLiteral("SECUENCIA"), lngSecuencia(p_Datos) + 1, declaracion);
    });
}

Currency clsDeclaracion::curEyPOperacionIntra(const Collection &p_Datos)
{
    // Assigned only when the whole sum has been computed, so any failure returns zero.
    Currency total;
    helpers::atrapar(QStringLiteral("curEntregas y Presentaciones Operaciones Intracomunitarias"), [&] {
        // One row per key: the keys E and S are added together.
        total = sumaDe(QStringLiteral("SELECT TOT_BASE_OPER FROM RESUMEN_OPERACIONES WHERE NIF_DECL = ? AND "
                                      "EJER_DECL = ? AND PERIODO_DECL = ? AND SECUENCIA = ? AND CLAVE IN ('E', 'S')"),
                       claveDeclaracion(p_Datos));
    });
    return total;
}

// Unlike the sum of the operations, which reads a summary, this adds the individual rows of
// RECTIFICACIONES, and filters by CLAVE_R, the key of the rectified operation.
Currency clsDeclaracion::curEyPRectificacionesIntra(const Collection &p_Datos)
{
    Currency total;
    helpers::atrapar(QStringLiteral("curEntregas y Presentaciones RectificacionesIntra Intracomunitarias"), [&] {
        total = sumaDe(QStringLiteral("SELECT BASE_RECT FROM RECTIFICACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? "
                                      "AND PERIODO_DECL = ? AND SECUENCIA = ? AND CLAVE_R IN ('E', 'S')"),
                       claveDeclaracion(p_Datos));
    });
    return total;
}
