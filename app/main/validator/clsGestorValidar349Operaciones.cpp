// Rules of operations and rectifications, and of the intra-community tax numbers and
// accession dates of their counterparties.
#include "clsGestorValidar349.h"

#include "ClsValNifIntra.h"
#include "Atrapar.h"
#include "HelperSupport.h"
#include "clsListaErrores.h"
#include "clsgestorObjetos.h"

#include <QSet>

using helpers::Pasos;

namespace {

const QString kOperacion = QStringLiteral("OPERACION");
const QString kRectificacion = QStringLiteral("RECTIFICACION");

// The member states the form accepts, in the order the code is tested, with the error that
// reports a bad number of each.
struct EstadoMiembro {
    const char *codigo;
    // Must not be 0 in any row: booValidarNifComunitario uses 0 for a country that isn't in the
    // table.
    int32_t error;
};
// Greece appears as EL, the prefix of its tax numbers, and not as GR. The numbers 25 and 29 are
// also how booValidarNifComunitario recognizes Denmark and the United Kingdom for their length
// tests, so changing them here means changing them there.
constexpr EstadoMiembro kEstadosMiembros[] = {
    {"DE", 22}, {"AT", 23}, {"CY", 62}, {"BE", 24}, {"EE", 63}, {"SI", 64}, {"HU", 65}, {"MT", 67}, {"DK", 25},
    {"FI", 26}, {"FR", 27}, {"EL", 28}, {"GB", 29}, {"LT", 69}, {"CZ", 72}, {"SK", 73}, {"NL", 30}, {"IT", 31},
    {"LV", 66}, {"PL", 68}, {"IE", 32}, {"LU", 33}, {"PT", 34}, {"SE", 35}, {"BG", 70}, {"RO", 71},
};

// States that joined in 2004 (members from its second quarter) and in 2007; asked for both
// sides of every imported record.
const QSet<QString> kAdhesion2004{QStringLiteral("CY"), QStringLiteral("SI"), QStringLiteral("EE"),
                                  QStringLiteral("HU"), QStringLiteral("LV"), QStringLiteral("LT"),
                                  QStringLiteral("MT"), QStringLiteral("PL"), QStringLiteral("CZ"),
                                  QStringLiteral("SK")};
// For these two the exercise alone decides; no period of 2007 is refused.
const QSet<QString> kAdhesion2007{QStringLiteral("BG"), QStringLiteral("RO")};

// The periods a rectification may name for an exercise before 2010. It is a fixed list, separate
// from PERIODOS_NOMENSUAL, which booValidarEjerPerRectificacion uses.
const QStringList kPeriodosNoMensuales{QStringLiteral("0A"), QStringLiteral("1T"), QStringLiteral("2T"),
                                       QStringLiteral("3T"), QStringLiteral("4T")};

bool esUnaDe(const QString &p_strClave, const char *p_strPrimera, const char *p_strSegunda)
{
    return p_strClave == QLatin1String(p_strPrimera) || p_strClave == QLatin1String(p_strSegunda);
}

}  // namespace

// Finds the state in the table, applies the length tests of Denmark and the United Kingdom, and
// leaves the rest to ClsValNifIntra. At most one error is added per call, on the number or, for an
// unknown state, on the country.
bool clsGestorValidar349::booValidarNifComunitario(const QString &p_strNif, QString &p_strCodPais,
                                                   const QString &p_strObjeto, const QString &p_strCampoNif,
                                                   const QString &p_strCampoPais, clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("booValidarNifComunitario"));
    // Kept apart from the failure mark because it also decides whether the number still has to go
    // to the validator.
    bool conError = false;
    int32_t errorEstado = 0;
    paso([&] {
        // Trims the caller's own variable. booValidarOperacion and booValidarRectificacion go on
        // using it, and the latter compares its two countries after both have passed through here.
        p_strCodPais = helpers::trimBlanks(p_strCodPais);
        for (const EstadoMiembro &estado : kEstadosMiembros) {
            if (p_strCodPais == QLatin1String(estado.codigo)) {
                errorEstado = estado.error;
                break;
            }
        }
        // A Danish number has eight characters that read as a number: 1234567, one short, is
        // refused here with 25 and never reaches the validator.
        if (errorEstado == 25 && (p_strNif.size() != 8 || !textToNumber(p_strNif))) {
            agregarError(p_objListaErrores, 25, p_strObjeto, p_strCampoNif, p_strNif);
            conError = true;
        } else if (errorEstado == 29 && p_strNif.size() != 5 && p_strNif.size() != 9 && p_strNif.size() != 12) {
            // Lengths of 5, 9 and 12 go on to the validator; one of 10 ends here.
            agregarError(p_objListaErrores, 29, p_strObjeto, p_strCampoNif, p_strNif);
            conError = true;
        } else if (errorEstado == 0) {
            // With no state there is no rule for the number, so the error goes to the country
            // field and the number is left untested.
            agregarError(p_objListaErrores, 38, p_strObjeto, p_strCampoPais, QString());
            conError = true;
        }
    });
    // errorEstado is tested as well because the step above may have ended before it found a state,
    // with no error noted.
    if (!conError && errorEstado != 0) {
        bool correcto = false;
        // A validator that fails counts as a refusal.
        paso([&] {
            ClsValNifIntra validador;
            // The validator works on what it has been given, so country and number are set before
            // the verdict is asked for.
            validador.strCodPais(p_strCodPais);
            validador.strNifIntraComunitario(p_strNif);
            correcto = validador.booValidarNifIntracomunitario();
        });
        if (!correcto) {
            // Set before the error is added, so the result is false even if adding it fails.
            conError = true;
            paso([&] { agregarError(p_objListaErrores, errorEstado, p_strObjeto, p_strCampoNif, QString()); });
        }
    }
    return !conError && !paso.booFallo();
}

// Refuses with 74 a counterparty whose state had not yet joined in that exercise and period. The
// value of the error tells why: the country when the exercise is too early, the period when only
// the quarter is. States in neither set pass untested.
bool clsGestorValidar349::booValidarEjercPeriodoCodPais(const QString &p_strCodPais, const QString &p_strCodPeriodo,
                                                        int32_t p_lngEjercicio, const QString &p_strObjeto,
                                                        const QString &p_strCampoPais,
                                                        clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("booValidarEjercPeriodoCodPais"));
    bool conError = false;
    paso([&] {
        const QString pais = helpers::trimBlanks(p_strCodPais);
        QString valor;
        if (kAdhesion2004.contains(pais)) {
            // For PL, 2003 is refused showing PL, 2004 with 1T is refused showing 1T, and 2004
            // with 2T passes.
            if (p_lngEjercicio < 2004)
                valor = pais;
            else if (p_strCodPeriodo == QStringLiteral("1T") && p_lngEjercicio == 2004)
                valor = p_strCodPeriodo;
            // The value doubles as the verdict: each branch that refuses puts a text in it that
            // cannot be empty.
            conError = !valor.isEmpty();
        } else if (kAdhesion2007.contains(pais) && p_lngEjercicio < 2007) {
            // For RO, 2006 is refused and 2007 passes.
            valor = pais;
            conError = true;
        }
        if (conError)
            agregarError(p_objListaErrores, 74, p_strObjeto, p_strCampoPais, valor);
    });
    return !conError && !paso.booFallo();
}

// Runs every rule of one operation and adds the errors of all of them. p_leidos may be null; a
// caller that already holds the country and the tax number passes them there and spares reading
// them again. The key comes from the collection in both cases.
bool clsGestorValidar349::booValidarOperacion(const Collection &p_colOperacion, const QString &p_strCodPeriodo,
                                              int32_t p_lngEjercicio, clsListaErrores &p_objListaErrores,
                                              const LeidosOperacion *p_leidos)
{
    Pasos paso(QStringLiteral("booValidarOperacion"));
    // For rules that only answer yes or no: it adds the error and marks the failure.
    const auto error = [&](int32_t p_lngCodigo, const QString &p_strCampo, const QString &p_strValor) {
        agregarError(p_objListaErrores, p_lngCodigo, kOperacion, p_strCampo, p_strValor);
        paso.marcarFallo();
    };
    // For rules that add their own errors: it only carries their verdict over, since using error
    // as well would report the same fault twice.
    const auto regla = [&](bool p_booCorrecto) {
        if (!p_booCorrecto)
            paso.marcarFallo();
    };
    QString pais, nif, clave;
    paso([&] {
        if (p_leidos) {
            pais = p_leidos->pais;
            nif = p_leidos->nif;
        } else {
            pais = texto(kOperacion, QStringLiteral("COD_PAIS"), p_colOperacion);
            nif = texto(kOperacion, QStringLiteral("NIF_COM"), p_colOperacion);
        }
        clave = texto(kOperacion, QStringLiteral("CLAVE"), p_colOperacion);
    });
    paso([&] {
        // The country is looked up as it was read; the next step is the one that trims it. A
        // country in neither place gets 36 here and 38 there.
        if (!booValidarCodPais(lista(QStringLiteral("PAISES")), pais))
            error(36, QStringLiteral("COD_PAIS"), pais);
    });
    paso([&] {
        regla(booValidarNifComunitario(nif, pais, kOperacion, QStringLiteral("NIF_COM"), QStringLiteral("COD_PAIS"),
                                       p_objListaErrores));
    });
    paso([&] {
        // Needs to come after the tax number rule only for the trimmed country; it runs whatever
        // that rule decided.
        regla(booValidarEjercPeriodoCodPais(pais, p_strCodPeriodo, p_lngEjercicio, kOperacion,
                                            QStringLiteral("COD_PAIS"), p_objListaErrores));
    });
    paso([&] { regla(booValidarCamposObligatorios(kOperacion, p_colOperacion, p_objListaErrores)); });
    paso([&] { regla(booValidarTopesImportes(kOperacion, p_colOperacion, p_objListaErrores)); });
    paso([&] {
        if (!booValidarClaveOp(lista(QStringLiteral("CLAVES")), clave))
            error(37, QStringLiteral("CLAVE"), clave);
    });
    paso([&] {
        // Deliveries after an exempt import: key M always, key H from 2011, only in the
        // second half of the year.
        const bool claveSemestral =
            clave == QStringLiteral("M") || (clave == QStringLiteral("H") && p_lngEjercicio == 2011);
        // M with 06 gets 97 in any exercise. H with 2T gets it in 2011 but not in 2010, and with
        // 3T or 0A neither key does.
        if (claveSemestral && !booSegundoSemestre(p_strCodPeriodo))
            error(97, QStringLiteral("CLAVE"), clave);
    });
    return !paso.booFallo();
}

// Tests both sides of a rectification, the _D and the _R properties, and reports the faults of
// each on its own field. Only the _D side has an exercise and a period, so the date rules of the
// _R side use those too. How they relate to the declaration is left to
// booValidarEjerPerRectificacion.
bool clsGestorValidar349::booValidarRectificacion(const Collection &p_colRectificacion,
                                                  clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("booValidarRectificacion"));
    const auto error = [&](int32_t p_lngCodigo, const QString &p_strCampo, const QString &p_strValor) {
        agregarError(p_objListaErrores, p_lngCodigo, kRectificacion, p_strCampo, p_strValor);
        paso.marcarFallo();
    };
    const auto regla = [&](bool p_booCorrecto) {
        if (!p_booCorrecto)
            paso.marcarFallo();
    };
    // If the read below stops early, the values not reached stay 0 or empty, and the rules that
    // follow judge them as such.
    int32_t ejercicio = 0;
    QString periodo, paisD, nifD, nombreD, claveD, paisR, nifR, nombreR, claveR;
    Currency baseD, baseR;
    paso([&] {
        const auto leer = [&](const QString &p_strPropiedad) {
            return texto(kRectificacion, p_strPropiedad, p_colRectificacion);
        };
        ejercicio = entero(kRectificacion, QStringLiteral("EJERCICIO_D"), p_colRectificacion);
        periodo = leer(QStringLiteral("COD_PERIODO_D"));
        paisD = leer(QStringLiteral("COD_PAIS_D"));
        nifD = leer(QStringLiteral("NIF_COM_D"));
        nombreD = leer(QStringLiteral("NOM_D"));
        claveD = leer(QStringLiteral("CLAVE_D"));
        baseD = importe(kRectificacion, QStringLiteral("BASE_IMP_D"), p_colRectificacion);
        paisR = leer(QStringLiteral("COD_PAIS_R"));
        nifR = leer(QStringLiteral("NIF_COM_R"));
        nombreR = leer(QStringLiteral("NOM_R"));
        claveR = leer(QStringLiteral("CLAVE_R"));
        baseR = importe(kRectificacion, QStringLiteral("BASE_IMP_R"), p_colRectificacion);
    });
    paso([&] {
        if (!booValidarCodPais(lista(QStringLiteral("PAISES")), paisD))
            error(36, QStringLiteral("COD_PAIS_D"), paisD);
    });
    paso([&] { regla(booValidarCamposObligatorios(kRectificacion, p_colRectificacion, p_objListaErrores)); });
    paso([&] {
        regla(booValidarNifComunitario(nifD, paisD, kRectificacion, QStringLiteral("NIF_COM_D"),
                                       QStringLiteral("COD_PAIS_D"), p_objListaErrores));
    });
    paso([&] {
        // An exercise or period left empty says nothing about accession, so the rule is skipped on
        // this side; an exercise of 0 gets error 60 further down.
        if (!periodo.isEmpty() && ejercicio > 0)
            regla(booValidarEjercPeriodoCodPais(paisD, periodo, ejercicio, kRectificacion,
                                                QStringLiteral("COD_PAIS_D"), p_objListaErrores));
    });
    paso([&] { regla(booValidarTopesImportes(kRectificacion, p_colRectificacion, p_objListaErrores)); });
    paso([&] {
        if (!booValidarCodPeriodo(lista(QStringLiteral("PERIODOS")), periodo))
            error(40, QStringLiteral("COD_PERIODO_D"), periodo);
    });
    paso([&] {
        if (!booValidarCodPais(lista(QStringLiteral("PAISES")), paisR))
            error(36, QStringLiteral("COD_PAIS_R"), paisR);
    });
    paso([&] {
        const QString valor = QString::number(ejercicio);
        // The conditions of this step are independent: 1990 with period 05 gets both 60 and 77.
        // 1993 is the first exercise accepted.
        if (ejercicio <= 1992)
            error(60, QStringLiteral("EJERCICIO_D"), valor);
        // 2011 is the last exercise accepted.
        if (ejercicio > 2011)
            error(4, QStringLiteral("EJERCICIO_D"), valor);
        // Monthly periods count from 2010 on: 2009 with 05 gets 77, 2009 with 2T passes. An empty
        // period of those years gets it too.
        if (ejercicio < 2010 && !kPeriodosNoMensuales.contains(periodo))
            error(77, QStringLiteral("COD_PERIODO_D"), periodo);
    });
    paso([&] {
        if (!booValidarClaveOp(lista(QStringLiteral("CLAVES")), claveD))
            error(37, QStringLiteral("CLAVE_D"), claveD);
    });
    paso([&] {
        regla(booValidarNifComunitario(nifR, paisR, kRectificacion, QStringLiteral("NIF_COM_R"),
                                       QStringLiteral("COD_PAIS_R"), p_objListaErrores));
    });
    // The rectified side is tested whatever the exercise and period hold.
    paso([&] {
        // With the exercise empty, PL on this side gets 74, because 0 is earlier than 2004.
        regla(booValidarEjercPeriodoCodPais(paisR, periodo, ejercicio, kRectificacion, QStringLiteral("COD_PAIS_R"),
                                            p_objListaErrores));
    });
    paso([&] {
        if (!booValidarClaveOp(lista(QStringLiteral("CLAVES")), claveR))
            error(37, QStringLiteral("CLAVE_R"), claveR);
    });
    paso([&] {
        if (ejercicio >= 2010)
            return;
        if (esUnaDe(claveD, "S", "I"))
            error(78, QStringLiteral("CLAVE_D"), claveD);
        if (esUnaDe(claveR, "S", "I"))
            error(78, QStringLiteral("CLAVE_R"), claveR);
    });
    paso([&] {
        // Keys M and H are valid from the second half of 2011: 2T of 2011 is still too early,
        // while 3T and 0A of 2011 are not, as booSegundoSemestre counts the whole year. An empty
        // exercise, read as 0, is too early as well.
        const bool antesDelSegundoSemestre2011 =
            ejercicio < 2011 || (ejercicio == 2011 && !booSegundoSemestre(periodo));
        if (!antesDelSegundoSemestre2011)
            return;
        if (esUnaDe(claveD, "M", "H"))
            error(98, QStringLiteral("CLAVE_D"), claveD);
        if (esUnaDe(claveR, "M", "H"))
            error(98, QStringLiteral("CLAVE_R"), claveR);
    });
    paso([&] {
        // One difference among country, name, number and key is enough. The countries have lost
        // their outer blanks in booValidarNifComunitario by now; the other three are compared as
        // read.
        const bool otraContraparte = paisD != paisR || nombreD != nombreR || nifD != nifR || claveD != claveR;
        // Nothing was changed, neither the counterparty data nor the base, so the error belongs to
        // the record as a whole and not to one field.
        if (!otraContraparte && baseD == baseR)
            error(39, QStringLiteral("$GENERAL"), QString());
        // A base of 0 is accepted when the rest stays the same: 500 rectified to 0 passes, but 0
        // together with another name gets 59. This error and 39 exclude each other, since they
        // need opposite values of otraContraparte.
        if (baseR == Currency() && otraContraparte)
            error(59, QStringLiteral("BASE_IMP_R"), QString());
    });
    return !paso.booFallo();
}

// Checks that the period rectified is earlier than the one declared and at most four exercises
// back. It adds one error at most.
bool clsGestorValidar349::booValidarEjerPerRectificacion(const Collection &p_colRectificacion,
                                                         const Collection &p_colDeclaracion,
                                                         clsListaErrores &p_objListaErrores)
{
    Pasos paso(QStringLiteral("(Resto Rectificación) VALIDAR"));
    // The suffixes mean something else than in booValidarRectificacion: R marks the values of the
    // rectification, read from its EJERCICIO_D and COD_PERIODO_D, and D those of the declaration.
    int32_t ejercicioR = 0, ejercicioD = 0;
    QString periodoR, periodoD;
    paso([&] {
        ejercicioR = entero(kRectificacion, QStringLiteral("EJERCICIO_D"), p_colRectificacion);
        ejercicioD = entero(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), p_colDeclaracion);
        periodoD = texto(QStringLiteral("DECLARACION"), QStringLiteral("COD_PERIODO"), p_colDeclaracion);
        periodoR = texto(kRectificacion, QStringLiteral("COD_PERIODO_D"), p_colRectificacion);
    });
    // Each condition that holds replaces the pending error; only the last one is added.
    int32_t codigo = 0;
    QString campo, valor;
    // The order of the calls is thus the order of priority, the last being the strongest; moving a
    // condition changes which error is shown. A codigo of 0 means that none is pending. The call
    // for an empty exercise passes valor itself, which leaves it unchanged.
    const auto pendiente = [&](int32_t p_lngCodigo, const char *p_strCampo, const QString &p_strValor) {
        codigo = p_lngCodigo;
        campo = QString::fromLatin1(p_strCampo);
        valor = p_strValor;
    };
    // esCodigo is true, so lngMesFin skips the description. encontrado is not looked at: a period
    // without a last month counts as month 0 in the comparisons.
    const auto mesFin = [&](const QString &p_strPeriodo) {
        QString descripcion;
        bool encontrado = false;
        bool esCodigo = true;
        return lngMesFin(descripcion, encontrado, QStringLiteral("C"), p_strPeriodo, esCodigo);
    };
    const QString anual = QStringLiteral("0A");
    paso([&] {
        const Collection noMensuales = lista(QStringLiteral("PERIODOS_NOMENSUAL"));
        // A declaration by quarter or year cannot rectify a month: 1T declared with 05 rectified
        // gets 76 and shows 05.
        if (booValidarCodPeriodo(noMensuales, periodoD) && !booValidarCodPeriodo(noMensuales, periodoR))
            pendiente(76, "COD_PERIODO_D", periodoR);
    });
    paso([&] {
        const QString declarado = QString::number(ejercicioD);
        // The oldest exercise that may still be rectified: for 2011 it is 2007.
        const QString cuatroAnios = QString::number(ejercicioD - 4);
        if (ejercicioR == ejercicioD) {
            if (periodoR != anual && periodoD != anual) {
                // Within one exercise the rectified period must end before the declared one. With
                // last months 3 for 1T and 6 for 2T, declaring 2T allows 1T and refuses 2T itself.
                if (mesFin(periodoR) >= mesFin(periodoD))
                    pendiente(52, "EJERCICIO_D", declarado);
            } else if (periodoR == anual) {
                // The whole year cannot be rectified within its own exercise. The other way round,
                // 0A declared and 1T rectified, no error is set.
                pendiente(52, "EJERCICIO_D", declarado);
            }
        } else if (ejercicioR == ejercicioD - 4 && periodoR != periodoD && periodoR != anual) {
            // In the oldest exercise the period must not end before the declared one: declaring 2T
            // of 2011 refuses 1T of 2007 and allows 3T. When the declaration is for the whole
            // year, any other period of that exercise is refused.
            if (mesFin(periodoR) < mesFin(periodoD))
                pendiente(75, "EJERCICIO_D", cuatroAnios);
            else if (periodoD == anual)
                pendiente(75, "EJERCICIO_D", cuatroAnios);
        }
        if (ejercicioR > ejercicioD)
            pendiente(52, "EJERCICIO_D", declarado);
        // An exercise left empty: the value stays the one an earlier condition set.
        if (ejercicioR == 0)
            pendiente(96, "EJERCICIO_D", valor);
        // The test for 0 keeps an empty exercise from having its 96 replaced by 75. For 2011, the
        // exercise 2006 is refused here.
        if (ejercicioR != 0 && ejercicioR < ejercicioD - 4)
            pendiente(75, "EJERCICIO_D", cuatroAnios);
    });
    if (codigo != 0) {
        paso([&] { agregarError(p_objListaErrores, codigo, kRectificacion, campo, valor); });
        // Outside the step, so the result is false even if adding the error fails.
        paso.marcarFallo();
    }
    return !paso.booFallo();
}
