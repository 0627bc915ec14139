// Rules of declarations, exercises and periods, and the routines the other rules share:
// mandatory properties, amount caps, the last month of a period, the second half-year.
#include "clsGestorValidar349.h"

#include "Ejercicio.h"
#include "Atrapar.h"
#include "HelperSupport.h"
#include "clsListaErrores.h"
#include "clsgestorObjetos.h"

#include <limits>

using helpers::Pasos;

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");
// The one exercise booValidarEjercicioPeriodo accepts and the highest one booValidarDeclaracion
// accepts, so a change here moves both rules together.
constexpr int32_t kEjercicio = qorva::kEjercicio;

// The cap of an amount of that many digits with two decimals: (10^width - 1) / 100. A width
// of 0 or less, or one whose cap does not fit currency, is a failure.
Currency tope(int32_t p_lngAncho)
{
    // Without this test a width of 0 would skip the loop and give a cap of 0.00, and any amount
    // other than zero would then be over it.
    if (p_lngAncho <= 0)
        throw RunError(kErrOverflow, QStringLiteral("El importe no tiene cifras para calcular su tope."));
    int64_t nueves = 0;
    for (int32_t i = 0; i < p_lngAncho; ++i) {
        // Tested before the product, because signed overflow is undefined behaviour. Eighteen
        // nines still fit; a nineteenth digit throws.
        if (nueves > (std::numeric_limits<int64_t>::max() - 9) / 10)
            throw RunError::fromNumber(kErrOverflow);
        // A width of 3 goes through 9, 99 and 999; as a raw value that is 0.0999, and the product
        // by 100 turns it into the cap 9.99.
        nueves = nueves * 10 + 9;
    }
    // nueves ten-thousandths times 100 are nueves hundredths.
    const std::optional<Currency> resultado = Currency::fromRaw(nueves).times(100);
    // The product by 100 leaves the range before the loop does: a width of 16 still has a cap, a
    // width of 17 ends here.
    if (!resultado)
        throw RunError::fromNumber(kErrOverflow);
    return *resultado;
}

// The absolute amount as the error shows it: decimal comma, no thousands separators.
QString textoImporte(Currency p_curValor)
{
    // The sign is taken off the text, not by negating the amount, so the lowest value, which has
    // no positive counterpart, needs no special case.
    QString texto = p_curValor.toString();
    if (texto.startsWith(u'-'))
        texto.remove(0, 1);
    return texto.replace(u'.', u',');
}

}  // namespace

// Stops at the first rule broken, in the order exercise, period, mark. p_intMensaje and
// p_strPropiedad are written only on a refusal, so a caller must not read them after true. No
// error is added to a list here; that is left to the caller.
bool clsGestorValidar349::booValidarEjercicioPeriodo(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                                     const QString &p_strMarcaMensual, int16_t &p_intMensaje,
                                                     QString &p_strPropiedad)
{
    // Returns false so that a refusal can fill both output arguments and leave the method in a
    // single statement.
    const auto rechazar = [&](int16_t p_intNumero, const char *p_strNombre) {
        p_intMensaje = p_intNumero;
        p_strPropiedad = QString::fromLatin1(p_strNombre);
        return false;
    };
    if (p_lngEjercicio != kEjercicio)
        return rechazar(95, "EJERCICIO");
    // Starts as false: if the lookup ends without assigning it, the period counts as not listed
    // and is refused with 89.
    bool listado = false;
    helpers::sinAviso([&] { listado = booValidarCodPeriodo(lista(QStringLiteral("PERIODOS")), p_strCodPeriodo); });
    if (!listado)
        return rechazar(89, "COD_PERIODO");
    // The two rules below concern only a declaration that carries the mark; without it a listed
    // period is enough.
    if (p_strMarcaMensual != QStringLiteral("X"))
        return true;
    // Starts as true, the opposite of listado, so that here too a lookup that assigns nothing
    // leads to a refusal, with 94.
    bool noMensual = true;
    helpers::sinAviso(
        [&] { noMensual = booValidarCodPeriodo(lista(QStringLiteral("PERIODOS_NOMENSUAL")), p_strCodPeriodo); });
    if (noMensual)
        return rechazar(94, "CAMBIO_PERIODO");
    // The middle month of each quarter, the only periods the mark may go with: 05 passes, while 06
    // is monthly as well but gets 96.
    static const QStringList kMesesCambio{QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("08"),
                                          QStringLiteral("11")};
    if (!kMesesCambio.contains(p_strCodPeriodo))
        return rechazar(96, "COD_PERIODO");
    return true;
}

// Same rules for a caller that needs just the message number: the property at fault is dropped,
// and the unnamed fourth argument plays no part.
bool clsGestorValidar349::booValidarEjercPeriodoTipoImpresion(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                                              const QString &p_strMarcaMensual, const QString &,
                                                              int16_t &p_intMensaje)
{
    QString propiedad;
    return booValidarEjercicioPeriodo(p_lngEjercicio, p_strCodPeriodo, p_strMarcaMensual, p_intMensaje, propiedad);
}

// Import variant of booValidarEjercicioPeriodo: it reads the three values from the collection and
// turns the refusal into an entry of the error list. The last argument is not used.
bool clsGestorValidar349::booValidarEjercicioPeriodoImportacion(const Collection &p_colDeclaracion,
                                                                clsListaErrores &p_objListaErrores,
                                                                const QString &)
{
    Pasos paso(QString{});
    QString periodo, marca;
    // If the read stops before the exercise is stored, this 0 stays and the last step refuses it
    // with 95.
    int32_t ejercicio = 0;
    paso([&] {
        periodo = texto(kDeclaracion, QStringLiteral("COD_PERIODO"), p_colDeclaracion);
        ejercicio = entero(kDeclaracion, QStringLiteral("EJERCICIO"), p_colDeclaracion);
        marca = texto(kDeclaracion, QStringLiteral("CAMBIO_PERIODO"), p_colDeclaracion);
    });
    paso([&] {
        // The normalized copy serves the test alone; the error shows the mark as it was read. An
        // empty mark is valid and means no change of period.
        const QString normalizada = helpers::upperTrim(marca);
        if (!normalizada.isEmpty() && normalizada != QStringLiteral("X")) {
            agregarError(p_objListaErrores, 93, kDeclaracion, QStringLiteral("CAMBIO_PERIODO"), marca);
            paso.marcarFallo();
        }
    });
    paso([&] {
        int16_t mensaje = 0;
        QString propiedad;
        // Runs even after error 93. A mark such as Z is not X, so it counts here as no mark, and
        // the exercise and the period are still tested.
        if (booValidarEjercicioPeriodo(ejercicio, periodo, marca, mensaje, propiedad))
            return;
        // The property named by the refusal decides the value shown: the period for COD_PERIODO,
        // the exercise for any other, CAMBIO_PERIODO included.
        const QString valor =
            helpers::trimBlanks(propiedad) == QStringLiteral("COD_PERIODO") ? periodo : QString::number(ejercicio);
        agregarError(p_objListaErrores, mensaje, kDeclaracion, propiedad, valor);
        paso.marcarFallo();
    });
    return !paso.booFallo();
}

// The steps don't depend on one another's verdict, so one call can report missing properties, an
// amount over its cap and a bad exercise together. The result is false as soon as one of them has
// marked the failure.
bool clsGestorValidar349::booValidarDeclaracion(const Collection &p_colDatos, clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("booValidarDeclaracion"));
    paso([&] {
        if (!booValidarCamposObligatorios(kDeclaracion, p_colDatos, p_objListaErrores))
            paso.marcarFallo();
    });
    paso([&] {
        if (!booValidarTopesImportes(kDeclaracion, p_colDatos, p_objListaErrores))
            paso.marcarFallo();
    });
    int32_t ejercicio = 0;
    QString periodo;
    paso([&] {
        ejercicio = entero(kDeclaracion, QStringLiteral("EJERCICIO"), p_colDatos);
        periodo = texto(kDeclaracion, QStringLiteral("COD_PERIODO"), p_colDatos);
    });
    paso([&] {
        // Both errors below carry this upper bound as their value, not the exercise that was
        // declared.
        const QString valor = QString::number(kEjercicio);
        if (ejercicio < 2010 || ejercicio > kEjercicio) {
            agregarError(p_objListaErrores, 4, kDeclaracion, QStringLiteral("EJERCICIO"), valor);
            paso.marcarFallo();
            // Leaves the step, so an exercise out of range gets error 4 alone and not error 3 on
            // top.
            return;
        }
        // 2010 keeps only its last quarter and the year; 2011 takes every period the period
        // screen, the import and the presentation accept, monthly ones included.
        const bool admitido =
            ejercicio == 2010 ? (periodo == QStringLiteral("0A") || periodo == QStringLiteral("4T"))
                              : booValidarCodPeriodo(lista(QStringLiteral("PERIODOS")), periodo);
        // Error 3 names EJERCICIO although the period decides: 2010 with 3T ends here, 2010 with
        // 4T does not.
        if (!admitido) {
            agregarError(p_objListaErrores, 3, kDeclaracion, QStringLiteral("EJERCICIO"), valor);
            paso.marcarFallo();
        }
    });
    return !paso.booFallo();
}

// Reads the properties of an object once and keeps them in m_definiciones for the mandatory, cap
// and sign rules. The reference returned points into that cache, so it must not be held across a
// later call, which may clear it.
const clsGestorValidar349::Definicion &clsGestorValidar349::definicion(const QString &p_strObjeto)
{
    const Collection definiciones = m_objGestorObjetos.Objetos();
    // Two ways to go stale: another collection has taken the place of the one read, or the same
    // one has changed since. Either drops the definitions of every object, not just the one asked
    // for.
    if (!m_definicionesLeidas.sameAs(definiciones) || m_cambiosDefiniciones != definiciones.changeCounts()) {
        m_definiciones.clear();
        m_definicionesLeidas = definiciones;
        m_cambiosDefiniciones = definiciones.changeCounts();
    }
    if (const auto leida = m_definiciones.find(p_strObjeto); leida != m_definiciones.end())
        return leida->second;
    // Filled apart and stored only once complete: if a query throws halfway, the cache gets no
    // partial definition and the next call reads it again.
    Definicion nueva;
    // This local collection hides the member function lista that the other methods call.
    Collection lista;
    m_objGestorObjetos.ObtenerListaPropiedades(p_strObjeto, lista);
    for (const Collection::Entry &entrada : lista) {
        const QString propiedad = entrada.value.asText();
        nueva.propiedades << propiedad;
        // Only amounts go into importes, with the width tope needs, and sinNegativos is a subset
        // of them.
        if (m_objGestorObjetos.strTipoDato(p_strObjeto, propiedad) == QStringLiteral("IMPORTE")) {
            nueva.importes.emplace_back(propiedad, m_objGestorObjetos.lngNumero(p_strObjeto, propiedad));
            if (!m_objGestorObjetos.booAdmiteNegativo(p_strObjeto, propiedad))
                nueva.sinNegativos << propiedad;
        }
    }
    return m_definiciones.emplace(p_strObjeto, std::move(nueva)).first->second;
}

// Reports the first negative amount with error 100 and stops there. Zero passes, and the text
// shown has lost its sign.
bool clsGestorValidar349::booValidarImportesSinSigno(const QString &p_strObjeto, const Collection &p_colObjeto,
                                                     clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("Importes sin signo"));
    paso([&] {
        const Definicion &leida = definicion(p_strObjeto);
        for (const QString &propiedad : leida.sinNegativos) {
            const Currency valor = importe(p_strObjeto, propiedad, p_colObjeto);
            if (valor < Currency()) {
                agregarError(p_objListaErrores, 100, p_strObjeto, propiedad, textoImporte(valor));
                paso.marcarFallo();
                // Returns from the step, not from the method; the verdict travels through the
                // failure mark.
                return;
            }
        }
    });
    return !paso.booFallo();
}

bool clsGestorValidar349::booValidarCamposObligatorios(const QString &p_strObjeto, const Collection &p_colObjeto,
                                                       clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("Campos obligatorios"));
    QStringList nombres;
    // A copy of the names and not a reference into the cache, so the walk doesn't depend on the
    // cache staying as it is.
    paso([&] { nombres = definicion(p_strObjeto).propiedades; });
    // Every property is tested: a property whose test fails is shown and the walk goes on with
    // the next one.
    qsizetype siguiente = 0;
    // The outer loop starts a new step after one that failed. It ends only because
    // siguienteErrorDatoObligatorio moves siguiente forward, also for the property whose test
    // fails; if that index stood still, this would never finish.
    while (siguiente < nombres.size()) {
        paso([&] {
            while (m_objGestorObjetos.siguienteErrorDatoObligatorio(p_strObjeto, nombres, siguiente, p_colObjeto)) {
                // The index is already past the property reported: when the first one is missing,
                // siguiente is 1 and the name is nombres[0].
                agregarError(p_objListaErrores, 1, p_strObjeto, nombres[siguiente - 1], QString());
                paso.marcarFallo();
            }
        });
    }
    return !paso.booFallo();
}

bool clsGestorValidar349::booValidarTopesImportes(const QString &p_strObjeto, const Collection &p_colObjeto,
                                                  clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("Topes Importes"));
    // A pointer, so that a definition that could not be read stays null and the next step has
    // nothing to walk.
    const Definicion *leida = nullptr;
    paso([&] { leida = &definicion(p_strObjeto); });
    // The walk ends at the first amount over its cap, and at an amount whose cap cannot be
    // computed.
    paso([&] {
        if (!leida)
            return;
        for (const auto &[propiedad, ancho] : leida->importes) {
            const Currency maximo = tope(ancho);
            const Currency valor = importe(p_strObjeto, propiedad, p_colObjeto);
            // The lowest raw value cannot be negated within its type, so it is tested first and
            // the short circuit keeps it away from negated(). Otherwise the size counts without
            // the sign: with a width of 5 the cap is 999.99, and both 1000.00 and -1000.00 exceed
            // it.
            const bool excede = valor.raw() == std::numeric_limits<int64_t>::min()
                                || (valor < Currency() ? valor.negated() : valor) > maximo;
            if (excede) {
                agregarError(p_objListaErrores, 47, p_strObjeto, propiedad, textoImporte(valor));
                paso.marcarFallo();
                return;
            }
        }
    });
    return !paso.booFallo();
}

// Looks the period up in PERIODOS_MESFIN and returns its last month. An unknown code gives 0 with
// p_booEncontrado false. With p_booCodigo true the description is not looked up and
// p_strDescripcion stays as the caller left it.
int32_t clsGestorValidar349::lngMesFin(QString &p_strDescripcion, bool &p_booEncontrado, const QString &p_strIdioma,
                                       const QString &p_strPeriodo, bool &p_booCodigo)
{
    Pasos paso(QStringLiteral("lngMesFin"));
    p_booEncontrado = false;
    int32_t mes = 0;
    paso([&] {
        if (!p_booCodigo)
            booRecuperarDescPais(lista(QStringLiteral("PERIODOS")), p_strDescripcion, p_strPeriodo, p_strIdioma);
    });
    paso([&] {
        const Collection meses = lista(QStringLiteral("PERIODOS_MESFIN"));
        // Positions in the collection start at 1, hence the closed upper limit.
        for (int i = 1; i <= meses.count(); ++i) {
            const Collection item = helpers::coleccionDe(meses.item(i));
            // Case doesn't matter here, so 1t finds 1T; the first match ends the search.
            if (item.item(QStringLiteral("CODIGO")).asText().toUpper() == p_strPeriodo.toUpper()) {
                p_booEncontrado = true;
                // The month is kept as text in the DES_EUS column. A half would round to the even
                // neighbour, 2.5 to 2 and 3.5 to 4.
                const double leido = roundHalfEven(Val(item.item(QStringLiteral("DES_EUS")).asText()));
                // Tested before the cast, because converting a double outside the range of int32_t
                // is undefined behaviour.
                if (leido < std::numeric_limits<int32_t>::min() || leido > std::numeric_limits<int32_t>::max())
                    throw RunError::fromNumber(kErrOverflow);
                mes = int32_t(leido);
                break;
            }
        }
    });
    return mes;
}

// The whole year, 0A, counts as second half, because it also ends there. The match is exact, and a
// code that isn't listed, an empty one included, counts as first half.
bool clsGestorValidar349::booSegundoSemestre(const QString &p_strCodPeriodo)
{
    static const QStringList kSegundoSemestre{
        QStringLiteral("3T"), QStringLiteral("4T"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
        QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("0A")};
    return kSegundoSemestre.contains(p_strCodPeriodo);
}
