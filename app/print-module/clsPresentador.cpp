/*
 * Loads the presenter's "0" record and then its "6" into one PRESENTADOR instance in colValores.
 * booCargarRegistro checks the order by the number of lines in colRegistros, keeps the line,
 * splits it into values and merges them into the instance. Only a "6" goes on to
 * booValidarRegistrosPresentador, when both records have been merged. The steps run inside
 * helpers::atrapar, so a run-time failure ends as a false answer instead of leaving the method.
 */
#include "clsPresentador.h"

#include "Atrapar.h"
#include "FuncionesEspecialesObjetos.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "ValoresObjeto.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

namespace zhm {

namespace {

const QString kPresentador = QStringLiteral("PRESENTADOR");

QString idioma(clsPresentacion &p) { return p.objGestorParametros->strParametro(QStringLiteral("IDIOMA")); }

void grave(clsPresentacion &p, const QString &codigo, int32_t numero, const QString &referencia)
{
    FuncionesEspecialesObjetos::ColeccionarError(p, codigo, numero, referencia, idioma(p), QString(), false, false);
}

}  // namespace

bool clsPresentador::booGuardarRegistro(QString &p_strRegistro, const QString &p_strTipo)
{
    bool ok = true;
    helpers::atrapar(helpers::localized(QStringLiteral("Guardar registro"), QStringLiteral("Erregistroa gorde")), [&] {
        if (p_strTipo == QLatin1String("0")) {
            QString mensaje;
            if (!objPresentacion->objProcesadorFicheros->booFTO_AsignarValor(p_strRegistro, QStringLiteral("C"),
                                                                           QStringLiteral("SOPORTE"), QString(), 0,
                                                                           QString(), true, mensaje))
                ok = false;
        }
    });
    // Kept even when the mark could not be written: the number of kept lines is what
    // booCargarRegistro checks when the next record comes.
    colRegistros.append(p_strRegistro);
    return ok;
}

bool clsPresentador::booCargarRegistro(QString p_strRegistro, const QString &p_strTipo, bool &p_booPresentadorCorrecto)
{
    bool fallo = false;
    // A second "0" finds 1 line where 0 are expected, and a "6" that comes first finds 0 where 1
    // is expected; both are refused before anything is stored.
    const qsizetype esperados = p_strTipo == QLatin1String("6") ? 1 : 0;
    if (colRegistros.size() != esperados) {
        helpers::atrapar(helpers::localized(QStringLiteral("Cargar Registro Presentador"), QStringLiteral("Aurkezlearen erregistroa kargatu")),
                         [&] { grave(*objPresentacion, QStringLiteral("827"), 0, objPresentacion->strReferencia()); });
        return false;
    }
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Cargar Registro Presentador"), QStringLiteral("Aurkezlearen erregistroa kargatu")), accion))
            fallo = true;
    };
    // Goes before the split because it writes SOPORTE into this copy of the line, so the values
    // taken from it below carry the "C" too. The caller's own string stays as it was.
    paso([&] { booGuardarRegistro(p_strRegistro, p_strTipo); });
    Collection mao;
    paso([&] {
        QString formato = p_strTipo;
        if (!objPresentacion->objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato))
            fallo = true;
    });
    if (!fallo) {
        paso([&] {
            // Counted before the merge, so a "0" whose values then fail to merge has still been
            // counted.
            if (p_strTipo == QLatin1String("0"))
                objPresentacion->lngIncrNumRegDeclaracion(1);
            if (!FuncionesEspecialesObjetos::booMAO_MEM(*objPresentacion->objGestorObjetos, mao, colValores, kPresentador))
                fallo = true;
        });
    }
    if (p_strTipo == QLatin1String("6") && !fallo && !booValidarRegistrosPresentador(p_booPresentadorCorrecto))
        fallo = true;
    return !fallo;
}

bool clsPresentador::booValidarRegistrosPresentador(bool &p_booPresentadorCorrecto)
{
    bool fallo = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Validar Presentador"), QStringLiteral("Aurkezlea balidatu")), accion))
            fallo = true;
    };
    clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
    clsValidaciones349 &validador = *objPresentacion->objValidador;
    paso([&] {
        const auto declarantes = valores::leer<int32_t>(objetos, colValores, kPresentador, QStringLiteral("TOT_DECLARANTES"));
        // A total of 1 is refused with "848"; 2 is the lowest that passes.
        if (declarantes < 2) {
            grave(*objPresentacion, QStringLiteral("848"), 0, objPresentacion->strReferencia());
            p_booPresentadorCorrecto = false;
            fallo = true;
        }
    });
    // Runs even after an "848". The validator belongs to the presentation and may still hold
    // another record's number and reference, so both are set before the checks below write any
    // line.
    paso([&] {
        validador.intNumeroDeclaracionProceso = 0;
        validador.strReferencia = valores::leer<QString>(objetos, colValores, kPresentador, QStringLiteral("NIF_PRESENTADOR"));
    });
    if (!fallo)
        paso([&] {
            if (!validador.booValidarDatosObligatorios(valores::instancia(colValores, kPresentador), kPresentador))
                fallo = true;
        });
    if (!fallo)
        paso([&] {
            // A broken rule clears the caller's flag as well as failing the load, while missing
            // mandatory data above only fails it.
            if (!validador.booValidarPresentador(colValores)) {
                p_booPresentadorCorrecto = false;
                fallo = true;
            }
        });
    return !fallo;
}

}  // namespace zhm
