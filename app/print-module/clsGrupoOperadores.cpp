/*
 * Checks the operator lines of a declaration one by one and keeps their running counts and sums.
 * booValidar drives each line: it splits the record into values, runs the general checks, then
 * booValidarDatosOperador, and adds the line to the totals only if nothing failed. Two kinds of
 * state last beyond a line: the totals, and the open rectification pair, whose flag lives in the
 * declarant while its identifying data lives here. Lines must therefore arrive in file order.
 * Values read while a line is being checked are remembered in m_linea and dropped when booValidar
 * ends.
 */
#include "clsGrupoOperadores.h"

#include "Atrapar.h"
#include "CodigosFijos.h"
#include "FuncionesEspecialesObjetos.h"
#include "RunError.h"
#include "Avisos.h"
#include "ValoresObjeto.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>

namespace zhm {

namespace {

const QString kOperador = QStringLiteral("OPERADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
// Compared with the trimmed TIPO_REG of a line to choose between the rectification checks and the
// ordinary ones.
constexpr QStringView kRectificacion = u"9";

// A finding of the record checks: grave, under the declaration and reference the validator holds.
void grave(clsPresentacion &p, const QString &codigo)
{
    // The number and reference come from the validator, not from the line, so
    // AsignarDeclaracionValidador must have run for the right declaration before any check can
    // report.
    FuncionesEspecialesObjetos::ColeccionarError(p, codigo, p.objValidador->intNumeroDeclaracionProceso,
                                                 p.objValidador->strReferencia,
                                                 p.objGestorParametros->strParametro(QStringLiteral("IDIOMA")), QString(),
                                                 false, false);
}

// The amount of the property: the one handed for it, else the line's own.
Currency importeDe(const clsDeclaracion &p_objDeclaracion, const Collection &p_colValores, const QString &p_strPropiedad,
                   const std::optional<ImporteLinea> &p_importe)
{
    // The property name must match: an amount handed over for BASE_IMPONIBLE is not used when
    // RECT_BASE_IMPONIBLE is asked for, and that one is read from the line's values.
    if (p_importe && p_importe->strPropiedad == p_strPropiedad)
        return p_importe->curImporte;
    return valores::leer<Currency>(*p_objDeclaracion.objPresentacion->objGestorObjetos, p_colValores, kOperador,
                                   p_strPropiedad);
}

}  // namespace

// While booValidar checks a line, a value read without a box is given again to the line's later
// checks: neither the line nor its declarant changes meanwhile (the amount is handed on, not
// written), so the remembered reads would give the same. A read that showed a box is made again
// at each use, and shows its box as often as before.
template <class T, class Leer>
T clsGrupoOperadores::unaVez(std::optional<T> LecturasLinea::*p_campo, Leer &&p_leer)
{
    // Outside booValidar there is no line in progress, so every call reads afresh and nothing is
    // remembered.
    if (!m_linea)
        return p_leer();
    std::optional<T> &leido = (*m_linea).*p_campo;
    if (leido)
        return *leido;
    // The box counter is compared before and after the read. If it moved, the value is returned
    // but not stored, which makes the next use read, and warn, again.
    const quint64 avisos = gobj::numeroAvisos();
    T valor = p_leer();
    if (gobj::numeroAvisos() == avisos)
        leido = valor;
    return valor;
}

// Copies this declaration's number and reference into the validator, from which grave() takes them
// for each finding.
void clsGrupoOperadores::AsignarDeclaracionValidador()
{
    helpers::sinAviso([&] {
        clsValidaciones349 &validador = *objDeclaracion->objPresentacion->objValidador;
        validador.intNumeroDeclaracionProceso = objDeclaracion->intNumeroDeclaracion;
        validador.strReferencia = objDeclaracion->strReferencia;
    });
}

// Returns True only if every step ran without error and found nothing. Each step runs in its own
// trap, so an error in one marks the line as failed without leaving the method. The caller's
// record may be changed: its first character becomes "9" when the amount columns hold something
// other than digits.
bool clsGrupoOperadores::booValidar(QString &p_strRegistro)
{
    bool fallo = false;
    auto paso = [&](auto &&accion) {
        if (!helpers::atrapar(QStringLiteral("Validar Registro de Operador"), accion))
            fallo = true;
    };
    AsignarDeclaracionValidador();
    m_linea.emplace();
    // Clears the remembered reads on every way out, exceptions included; otherwise the next line
    // would be judged with this line's record type.
    const auto olvidar = qScopeGuard([&] { m_linea.reset(); });
    QString tipo = QStringLiteral("2");
    paso([&] {
        // Looks at the 13 characters from offset 133 (counted from 0). One blank or letter there
        // makes the line type "9"; thirteen digits leave it as "2". A record too short to reach
        // the offset gives an empty view, for which all_of is true, so it also stays "2" and the
        // write to position 0 is never tried on an empty record.
        const QStringView importe = QStringView(p_strRegistro).mid(133, 13);
        if (!std::all_of(importe.begin(), importe.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            tipo = QStringLiteral("9");
            // Must come before booFTO_MAO, which splits the record as it stands after this change.
            p_strRegistro[0] = u'9';
        }
    });
    clsPresentacion &presentacion = *objDeclaracion->objPresentacion;
    clsValidaciones349 &validador = *presentacion.objValidador;
    Collection valores;
    QString formato;
    bool partido = false;
    // The line is dropped after its checks: its amount is handed on instead of written into it.
    std::optional<ImporteLinea> importe;
    // If the split throws, partido stays False and the line fails just as when it is refused; no
    // values are then checked.
    paso([&] { partido = presentacion.objProcesadorFicheros->booFTO_MAO(p_strRegistro, valores, formato); });
    if (!partido) {
        fallo = true;
    } else {
        // Only lines that could be split are counted in the presentation, whether or not their
        // checks pass later.
        paso([&] { presentacion.lngIncrNumRegDeclaracion(1); });
        AsignarDeclaracionValidador();
        paso([&] {
            if (!validador.booValidarTopesImportes(kOperador, valores, tipo))
                fallo = true;
        });
        // The detailed checks are skipped once the limits check has failed or thrown, so such a
        // line reports nothing from them.
        if (!fallo)
            paso([&] {
                if (!validador.booValidarDatosObligatorios(valores::instancia(valores, kOperador), kOperador))
                    fallo = true;
                else if (!booValidarDatosOperador(valores, &importe))
                    fallo = true;
            });
    }
    // Counts every line received, also those that failed or could not be split, unlike the two
    // totals kept by booAcumularDatosOperador.
    ++lngTotalOperadores;
    // The order of the conditions matters: the accumulation has side effects and must be reached
    // only by a line with no failure so far. A line of any other format is not added, yet that
    // alone does not fail it.
    if ((formato == QLatin1String("2") || formato == QLatin1String("9")) && !fallo && !booAcumularDatosOperador(valores, importe))
        fallo = true;
    return !fallo;
}

// Adds the line to one of two pairs of totals: type "9" adds RECT_BASE_IMPONIBLE to the
// rectifications, any other type adds BASE_IMPONIBLE to the ordinary operations. The result is
// False only when an error was trapped; a sum out of range sets its flag and still gives True.
bool clsGrupoOperadores::booAcumularDatosOperador(const Collection &p_colValores, const std::optional<ImporteLinea> &p_importe)
{
    return helpers::atrapar(QStringLiteral("Acumular Datos del Operador"), [&] {
        clsgestorObjetos &objetos = *objDeclaracion->objPresentacion->objGestorObjetos;
        const QString tipo = unaVez(&LecturasLinea::strTipoReg, [&] {
            return valores::leer<QString>(objetos, p_colValores, kOperador, QStringLiteral("TIPO_REG"));
        });
        // Counts are 32-bit (a paper support has no limit) and a sum that would leave the
        // currency range marks the sums as not standing for the lines instead of wrapping.
        auto sumar = [](int32_t &total, Currency &suma, bool &desbordado, Currency importe) {
            // Tested before the increment, so at 2147483647 the count and the sum both stay
            // untouched and the trapped error fails the line.
            if (total == std::numeric_limits<int32_t>::max())
                throw RunError::fromNumber(kErrOverflow);
            // The line is counted even if its amount no longer fits; the sum then keeps its last
            // valid value and the flag tells that it is incomplete.
            ++total;
            if (const auto nueva = suma.plus(importe))
                suma = *nueva;
            else
                desbordado = true;
        };
        if (tipo == QLatin1String("9"))
            sumar(intTotal_Rect, curImp_Rect, booImp_Rect_Desbordado,
                  importeDe(*objDeclaracion, p_colValores, QStringLiteral("RECT_BASE_IMPONIBLE"), p_importe));
        else
            sumar(intTotal_Intra, curImp_Intra, booImp_Intra_Desbordado,
                  importeDe(*objDeclaracion, p_colValores, QStringLiteral("BASE_IMPONIBLE"), p_importe));
    });
}

// The annual code "0A" counts as second half too, since a whole year includes it; "2T" or "06"
// give False.
bool clsGrupoOperadores::booSegundoSemestre(const QString &p_strPeriodo)
{
    static constexpr char16_t segundo[][3] = {u"3T", u"4T", u"07", u"08", u"09", u"10", u"11", u"12", u"0A"};
    return esCodigoDe(p_strPeriodo, segundo);
}

// Runs all the checks that depend on the line's contents, going on after a finding so that one
// pass reports as many as possible. p_importe carries the formatted amount on to the pair check
// and back to booValidar; it may be null, and amounts are then read from the values.
bool clsGrupoOperadores::booValidarDatosOperador(Collection &p_colValores, std::optional<ImporteLinea> *p_importe)
{
    bool fallo = false;
    auto paso = [&](auto &&accion) {
        if (!helpers::atrapar(QString(), accion))
            fallo = true;
    };
    clsPresentacion &presentacion = *objDeclaracion->objPresentacion;
    clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
    clsValidaciones349 &validador = *presentacion.objValidador;
    clsDeclarante &declarante = *objDeclaracion->objDeclarante;
    auto texto = [&](const QString &propiedad) {
        return valores::leer<QString>(objetos, p_colValores, kOperador, propiedad);
    };
    paso([&] { validador.strReferencia = objDeclaracion->strReferencia; });
    paso([&] {
        if (!validador.booValidarModeloEjercicio(p_colValores, kOperador))
            fallo = true;
    });
    paso([&] {
        const QString nif = texto(QStringLiteral("NIF_DECLARANTE"));
        // A blank number skips the format check but not the comparison below, so it still gives
        // 839 unless the declarant's value is equally blank.
        if (!QStringView(nif).trimmed().isEmpty() && !validador.booValidarNif(nif, QStringLiteral("2")))
            fallo = true;
        if (nif != valores::leer<QString>(objetos, declarante.colValores, kDeclarante, QStringLiteral("NIF_DECLARANTE"))) {
            fallo = true;
            grave(presentacion, QStringLiteral("839"));
        }
    });
    paso([&] {
        // Has to precede the pair check, which is handed whatever amount this step leaves in
        // p_importe.
        if (!validador.booFormatearImportes(p_colValores, p_importe))
            fallo = true;
    });
    paso([&] {
        if (!validador.booValidarNifIntracomunitario(p_colValores))
            fallo = true;
    });
    paso([&] {
        if (!validador.booValidarClave(p_colValores))
            fallo = true;
    });
    // The declarant's year and period are read only when called for, inside the step that uses
    // them, so that an error in the read is charged to that step.
    auto ejercicioDeclarante = [&] {
        return unaVez(&LecturasLinea::lngEjercicioDeclarante, [&] {
            return valores::leer<int32_t>(objetos, declarante.colValores, kDeclarante, QStringLiteral("EJERCICIO"));
        });
    };
    auto periodoDeclarante = [&] {
        return unaVez(&LecturasLinea::strPeriodoDeclarante, [&] {
            return valores::leer<QString>(objetos, declarante.colValores, kDeclarante, QStringLiteral("PERIODO"));
        });
    };
    // This read is outside any step of this method: an error here ends the remaining checks and is
    // caught by the step in booValidar.
    if (QStringView(unaVez(&LecturasLinea::strTipoReg, [&] { return texto(QStringLiteral("TIPO_REG")); })).trimmed()
        == kRectificacion) {
        const QString periodo = texto(QStringLiteral("RECT_PERIODO")).trimmed();
        const auto ejercicio = valores::leer<int32_t>(objetos, p_colValores, kOperador, QStringLiteral("RECT_EJERCICIO"));
        // This check and booValidarClaveEjercicioPeriodo trap their own errors and answer False,
        // so they need no step around them.
        if (!booValidarEjerPeriodoDecl(p_colValores))
            fallo = true;
        paso([&] {
            if (!validador.booValidarCodPaisEjercPeriodo(ejercicio, periodo, p_colValores))
                fallo = true;
        });
        if (!booValidarClaveEjercicioPeriodo(p_colValores))
            fallo = true;
        paso([&] {
            if (!booValidarParejaRectificacion(p_colValores, ejercicio, periodo, p_importe ? *p_importe : std::nullopt))
                fallo = true;
        });
    } else {
        paso([&] {
            // An ordinary line cannot come between the two halves of a rectification pair. The
            // flag is left set here, so the pair remains open after the finding.
            if (declarante.booOp_Rect_VariosRegistros) {
                fallo = true;
                grave(presentacion, QStringLiteral("861"));
            }
        });
        paso([&] {
            if (!validador.booValidarCodPaisEjercPeriodo(ejercicioDeclarante(), periodoDeclarante(), p_colValores))
                fallo = true;
        });
        if (!booValidarClaveEjercicioPeriodo(p_colValores))
            fallo = true;
    }
    return !fallo;
}

// Follows rectifications that take two lines. With R the rectified amount and D the one declared
// before, R = 0 opens a pair and the next line must close it with D = 0, R not 0, the same year
// and period, and a different operator or key. For example, D = 500, R = 0 followed by D = 0, R =
// 300 for another operator number is a valid pair. A line with both amounts non-zero stands alone
// and opens nothing.
bool clsGrupoOperadores::booValidarParejaRectificacion(const Collection &p_colValores, int32_t p_lngEjercicio,
                                                        const QString &p_strPeriodo,
                                                        const std::optional<ImporteLinea> &p_importe)
{
    clsPresentacion &presentacion = *objDeclaracion->objPresentacion;
    clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
    clsDeclarante &declarante = *objDeclaracion->objDeclarante;
    auto texto = [&](const QString &propiedad) {
        return valores::leer<QString>(objetos, p_colValores, kOperador, propiedad);
    };
    const QString &periodo = p_strPeriodo;
    const int32_t ejercicio = p_lngEjercicio;
    bool fallo = false;
    const Currency r = importeDe(*objDeclaracion, p_colValores, QStringLiteral("RECT_BASE_IMPONIBLE"), p_importe);
    const auto d = valores::leer<Currency>(objetos, p_colValores, kOperador, QStringLiteral("RECT_BASE_IMPONIBLE_DECL"));
    const QString pais = texto(QStringLiteral("NIF_OPERADOR_PAIS")).trimmed();
    const QString numero = texto(QStringLiteral("NIF_OPERADOR_NUM")).trimmed();
    const QString nombre = texto(QStringLiteral("NOMBRE_OPERADOR")).trimmed();
    const QString clave = texto(QStringLiteral("CLAVE_OP")).trimmed();
    const Currency cero;
    // A reference, so each assignment below changes the declarant itself; the state reaches the
    // next line and the check that ordinary lines make.
    bool &abierto = declarante.booOp_Rect_VariosRegistros;
    // A line that carries the amount declared before is never a closing line.
    if (d != cero)
        abierto = false;
    if (!abierto) {
        // With no pair open, the data of the previous one is wiped first, so a later line is never
        // compared with a finished pair.
        strGrupo_ClaveOp.clear();
        strGrupo_NifOperadorNum.clear();
        strGrupo_NombreOperador.clear();
        strGrupo_NifOperadorPais.clear();
        strGrupo_RectPeriodo.clear();
        lngGrupo_RectEjercicio = 0;
        if (r == cero) {
            strGrupo_ClaveOp = clave;
            strGrupo_NifOperadorNum = numero;
            strGrupo_NombreOperador = nombre;
            strGrupo_NifOperadorPais = pais;
            strGrupo_RectPeriodo = periodo;
            lngGrupo_RectEjercicio = ejercicio;
            abierto = true;
            // With both amounts zero the line is refused with 879 but still opens a pair, so the
            // following line is treated as its second half.
            if (d == cero) {
                fallo = true;
                grave(presentacion, QStringLiteral("879"));
            }
        } else if (d == cero) {
            // A rectified amount with nothing declared before is only valid as a closing line, and
            // no pair is open here.
            fallo = true;
            grave(presentacion, QStringLiteral("861"));
        }
        return !fallo;
    }
    // Independent of the tests below: a line can get 884 and also 882 or 872. With 884 alone the
    // pair is still closed.
    if (ejercicio != lngGrupo_RectEjercicio || periodo != strGrupo_RectPeriodo) {
        fallo = true;
        grave(presentacion, QStringLiteral("884"));
    }
    // All four fields must match to give 882; a change in just one, such as the key, is enough to
    // make it a real second half.
    if (clave == strGrupo_ClaveOp && numero == strGrupo_NifOperadorNum && nombre == strGrupo_NombreOperador
        && pais == strGrupo_NifOperadorPais) {
        fallo = true;
        grave(presentacion, QStringLiteral("882"));
    } else if (r == cero) {
        fallo = true;
        grave(presentacion, QStringLiteral("872"));
    } else {
        // Reached only when the line differs from the opening one and has an amount. After 882 or
        // 872 the pair stays open, waiting for another closing line.
        abierto = false;
    }
    return !fallo;
}

// Checks that the rectified period is valid, earlier than the one being declared, and no more than
// four years back. Codes 880, 887 and 888 exclude one another, while 860, 881 and 890 can be
// reported together.
bool clsGrupoOperadores::booValidarEjerPeriodoDecl(Collection &p_colValores)
{
    bool fallo = false;
    const bool ran = helpers::atrapar(QStringLiteral("booValidarEjerPeriodoDecl"), [&] {
        clsPresentacion &presentacion = *objDeclaracion->objPresentacion;
        clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
        clsValidaciones349 &validador = *presentacion.objValidador;
        const QString rp = valores::leer<QString>(objetos, p_colValores, kOperador, QStringLiteral("RECT_PERIODO"));
        const auto re = valores::leer<int32_t>(objetos, p_colValores, kOperador, QStringLiteral("RECT_EJERCICIO"));
        const auto e = valores::leer<int32_t>(objetos, p_colValores, kOperador, QStringLiteral("EJERCICIO"));
        const QString dp = unaVez(&LecturasLinea::strPeriodoDeclarante, [&] {
            return valores::leer<QString>(objetos, objDeclaracion->objDeclarante->colValores, kDeclarante,
                                                             QStringLiteral("PERIODO"));
        });
        auto hallazgo = [&](const QString &codigo) {
            fallo = true;
            grave(presentacion, codigo);
        };
        // Set when the period code or the year is unusable; the comparisons with the declared
        // period are then skipped, as they would add findings that mean nothing.
        bool previo = false;
        if (!validador.booValidarCodPeriodo(rp)) {
            hallazgo(QStringLiteral("860"));
            previo = true;
        }
        if (re <= 1992) {
            hallazgo(QStringLiteral("881"));
            previo = true;
        }
        if (!previo) {
            const QLatin1String anual("0A");
            QString codigo;
            if (re > e) {
                codigo = QStringLiteral("880");
            } else if (int64_t(re) < int64_t(e) - 4) {
                // Widened to 64 bits so that the subtraction cannot overflow. With EJERCICIO 2020,
                // 2015 gives 887 here, while 2016 goes on to the comparison of periods.
                codigo = QStringLiteral("887");
            } else {
                const int16_t finRp = validador.intMesFinPeriodo(rp);
                const int16_t finDp = validador.intMesFinPeriodo(dp);
                if (re == e) {
                    // In the same year the rectified period must end before the declared one: end
                    // months 3 against 6 pass, 6 against 6 give 880. An annual rectified period is
                    // always refused, and an annual declared period accepts any other.
                    if (rp == anual || (dp != anual && finRp >= finDp))
                        codigo = QStringLiteral("880");
                } else if (int64_t(re) == int64_t(e) - 4) {
                    // At exactly four years the period decides. If the declared one ends in month
                    // 6, a rectified one ending in 3 gives 887, while 6 or 9 pass. A rectified
                    // "0A" passes; a declared "0A" accepts only it or a period with the same end
                    // month.
                    if (finRp != finDp && rp != anual && (finRp < finDp || dp == anual))
                        codigo = QStringLiteral("887");
                }
                if (codigo.isEmpty() && validador.booValidarCodPeriodoNoMensual(dp) && !validador.booValidarCodPeriodoNoMensual(rp))
                    codigo = QStringLiteral("888");
            }
            if (!codigo.isEmpty())
                hallazgo(codigo);
        }
        // Stands outside the block above on purpose of its condition: it depends only on the
        // rectified year and period, so it also applies after 860 or 881.
        if (re < 2010 && !validador.booValidarCodPeriodoNoMensual(rp))
            hallazgo(QStringLiteral("890"));
    });
    return ran && !fallo;
}

// Checks that the operation key already existed in the period it refers to: the rectified year and
// period for type "9", the declarant's own for the rest.
bool clsGrupoOperadores::booValidarClaveEjercicioPeriodo(Collection &p_colValores)
{
    bool fallo = false;
    const bool ran = helpers::atrapar(QStringLiteral("booVaidarClave Ejercicio Periodo Decla"), [&] {
        clsPresentacion &presentacion = *objDeclaracion->objPresentacion;
        clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
        const QString clave = valores::leer<QString>(objetos, p_colValores, kOperador, QStringLiteral("CLAVE_OP"));
        int32_t ejercicio = 0;
        QString periodo;
        const QString tipo = unaVez(&LecturasLinea::strTipoReg, [&] {
            return valores::leer<QString>(objetos, p_colValores, kOperador, QStringLiteral("TIPO_REG"));
        });
        if (QStringView(tipo).trimmed() == kRectificacion) {
            ejercicio = valores::leer<int32_t>(objetos, p_colValores, kOperador, QStringLiteral("RECT_EJERCICIO"));
            periodo = valores::leer<QString>(objetos, p_colValores, kOperador, QStringLiteral("RECT_PERIODO"));
            if (ejercicio < 2010 && (clave == QLatin1String("I") || clave == QLatin1String("S"))) {
                fallo = true;
                grave(presentacion, QStringLiteral("891"));
            }
        } else {
            const Collection &declarante = objDeclaracion->objDeclarante->colValores;
            ejercicio = unaVez(&LecturasLinea::lngEjercicioDeclarante, [&] {
                return valores::leer<int32_t>(objetos, declarante, kDeclarante, QStringLiteral("EJERCICIO"));
            });
            periodo = unaVez(&LecturasLinea::strPeriodoDeclarante, [&] {
                return valores::leer<QString>(objetos, declarante, kDeclarante, QStringLiteral("PERIODO"));
            });
        }
        // Keys H and M start in the second half of 2011: 2011 with "2T" gives 892, while 2011 with
        // "3T" or "0A" passes. A rectification before 2010 cannot get both 891 and 892, since the
        // keys differ.
        if ((ejercicio < 2011 || (ejercicio == 2011 && !booSegundoSemestre(periodo)))
            && (clave == QLatin1String("H") || clave == QLatin1String("M"))) {
            fallo = true;
            grave(presentacion, QStringLiteral("892"));
        }
    });
    // A trapped error counts as a failure even when no finding was reported.
    return ran && !fallo;
}

}  // namespace zhm
