/*
 * Turns the presenter's and the declarant's lines into the PRESENTADOR and DECLARANTE instances
 * and applies the form's rules to them. Both classes work alike: the count of kept lines proves
 * the order, the line is kept and split into a temporary collection, and that is merged into
 * colValores. The second record of each pair then starts the validation. The validator, the object
 * manager and the record counter are shared through the presentation, so the validator's number
 * and reference are set before its checks run. Failures are trapped step by step and gathered in a
 * local flag.
 */
#include "clsRegistros.h"

#include "Atrapar.h"
#include "FuncionesEspecialesObjetos.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "ValoresObjeto.h"
#include "clsGestorMarImpMI.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

namespace zhm {

namespace {

const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");

QString idioma(clsPresentacion &p) { return p.objGestorParametros->strParametro(QStringLiteral("IDIOMA")); }

void grave(clsPresentacion &p, const QString &codigo, int32_t numero, const QString &referencia)
{
    FuncionesEspecialesObjetos::ColeccionarError(p, codigo, numero, referencia, idioma(p), QString(), false, false);
}

}  // namespace

// Without a marks manager nothing counts as marked. The key is joined with no separators, so
// number "X", exercise 2020 and period "1T" give "X20201T"; the order of the parts must stay as
// the marks were stored.
bool booDeclaranteMarcado(clsPresentacion &p_objPresentacion, const Collection &p_colDeclarante)
{
    if (!p_objPresentacion.objGestorMarcas)
        return false;
    clsgestorObjetos &objetos = *p_objPresentacion.objGestorObjetos;
    return p_objPresentacion.objGestorMarcas->booMarcado(
        valores::leer<QString>(objetos, p_colDeclarante, kDeclarante, QStringLiteral("NIF_DECLARANTE"))
        + QString::number(valores::leer<int32_t>(objetos, p_colDeclarante, kDeclarante, QStringLiteral("EJERCICIO")))
        + valores::leer<QString>(objetos, p_colDeclarante, kDeclarante, QStringLiteral("PERIODO")));
}

// Works on the raw integer, so no floating point enters. Raw 250 leaves quotient 2 and an exact
// half, and stays 2 because 2 is even; raw 350 goes from 3 to 4.
Currency curDeCentimos(Currency p_curCentimos)
{
    const int64_t raw = p_curCentimos.raw();
    int64_t cociente = raw / 100;
    const int64_t resto = raw % 100;
    // The remainder takes the sign of the amount, so its size is compared and the step below goes
    // away from zero: raw -350 gives -4, as 350 gives 4.
    const int64_t doble = (resto < 0 ? -resto : resto) * 2;
    if (doble > 100 || (doble == 100 && cociente % 2 != 0))
        cociente += raw < 0 ? -1 : 1;
    return Currency::fromRaw(cociente);
}

// ---------------------------------------------------------------------------------------
// Presenter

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
    // Appended whatever the mark's result, because the "6" is accepted only when exactly one line
    // is here.
    colRegistros.append(p_strRegistro);
    return ok;
}

bool clsPresentador::booCargarRegistro(QString p_strRegistro, const QString &p_strTipo, bool &p_booPresentadorCorrecto)
{
    bool fallo = false;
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
    // Must precede the split below, which reads the line with its SOPORTE already written.
    paso([&] { booGuardarRegistro(p_strRegistro, p_strTipo); });
    Collection mao;
    paso([&] {
        QString formato = p_strTipo;
        if (!objPresentacion->objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato))
            fallo = true;
    });
    if (!fallo) {
        paso([&] {
            if (p_strTipo == QLatin1String("0"))
                objPresentacion->lngIncrNumRegDeclaracion(1);
            if (!FuncionesEspecialesObjetos::booMAO_MEM(*objPresentacion->objGestorObjetos, mao, colValores, kPresentador))
                fallo = true;
        });
    }
    // A "6" that failed to load is not validated, since its values may not be in the instance.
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
        if (declarantes < 2) {
            grave(*objPresentacion, QStringLiteral("848"), 0, objPresentacion->strReferencia());
            p_booPresentadorCorrecto = false;
            fallo = true;
        }
    });
    // Sets what the error lines of the next two checks carry; it runs even when the total above
    // was refused.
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
            if (!validador.booValidarPresentador(colValores)) {
                p_booPresentadorCorrecto = false;
                fallo = true;
            }
        });
    return !fallo;
}

// ---------------------------------------------------------------------------------------
// Declarant

Collection clsDeclarante::colValoresDeclarante() const
{
    // A negative place means the values were never handed over to disk, so the live collection is
    // given.
    if (lngValoresGuardados < 0)
        return colValores;
    clsPresentacion *presentacion = objDeclaracion ? objDeclaracion->objPresentacion : nullptr;
    return presentacion ? presentacion->colLeerValores(lngValoresGuardados) : Collection();
}

int32_t clsDeclarante::lngEjercicio()
{
    int32_t ejercicio = 0;
    helpers::atrapar(QStringLiteral("EJERCICIO"), [&] {
        // A missing link or instance is raised as error 91 inside the trap, so the caller gets 0
        // rather than an exception.
        if (!objDeclaracion || !objDeclaracion->objPresentacion || !colValores.contains(kDeclarante))
            throw RunError::fromNumber(91);
        ejercicio = valores::leer<int32_t>(*objDeclaracion->objPresentacion->objGestorObjetos, colValores, kDeclarante,
                                           QStringLiteral("EJERCICIO"));
    });
    return ejercicio;
}

bool clsDeclarante::booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &p_booDeclaranteCorrecto)
{
    bool fallo = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Cargar Registro Declarante"), QStringLiteral("Aitorpen-egilearen erregistroa kargatu")), accion))
            fallo = true;
    };
    clsPresentacion &presentacion = *objDeclaracion->objPresentacion;
    clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
    const bool uno = p_strTipo == QLatin1String("1");
    // Any type other than "1" is handled as the closing record, which needs the "1" already kept.
    const qsizetype esperados = uno ? 0 : 1;
    // The instance must exist before the merge and the mark reads below; the test avoids adding it
    // twice.
    if (uno && !colValores.contains(kDeclarante))
        FuncionesEspecialesObjetos::booAgregarObjeto(objetos, kDeclarante, colValores);
    paso([&] {
        const QString referencia = uno ? QString() : objDeclaracion->strReferencia;
        const qsizetype lineasPresentador = presentacion.objPresentador ? presentacion.objPresentador->colRegistros.size() : 0;
        // No lines at all is accepted, as is a complete pair; a single line means the presenter's
        // "6" was not kept. The order check below still runs, so one record can report both "827"
        // and "804".
        if (lineasPresentador > 0 && lineasPresentador != 2) {
            fallo = true;
            grave(presentacion, QStringLiteral("827"), objDeclaracion->intNumeroDeclaracion, referencia);
        }
        if (colRegistros.size() != esperados) {
            fallo = true;
            grave(presentacion, QStringLiteral("804"), objDeclaracion->intNumeroDeclaracion, referencia);
        }
    });
    if (!fallo) {
        // Kept only after the order checks, but before the split. A "1" refused above leaves the
        // list empty, so its "8" is refused with "804" too; a "1" that fails later stays kept.
        colRegistros.append(p_strRegistro);
        Collection mao;
        paso([&] {
            QString formato = p_strTipo;
            if (!presentacion.objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato))
                fallo = true;
        });
        if (uno && !fallo)
            paso([&] {
                presentacion.lngIncrNumRegDeclaracion(1);
                clsValidaciones349 &validador = *presentacion.objValidador;
                // The limit check writes its own error lines, so the shared validator has to point
                // at this declaration first.
                validador.strReferencia = objDeclaracion->strReferencia;
                validador.intNumeroDeclaracionProceso = objDeclaracion->intNumeroDeclaracion;
                // Checked on the split values before they are merged, so an amount over its limit
                // does not reach colValores.
                if (!validador.booValidarTopesImportes(kDeclarante, mao, p_strTipo))
                    fallo = true;
            });
        if (!fallo)
            paso([&] {
                if (!FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, colValores, kDeclarante))
                    fallo = true;
                // The two marks are compared in one form by every rule that reads them.
                for (const QString &propiedad : {QStringLiteral("DECL_SUSTITUTIVA"), QStringLiteral("CAMBIO_PERIODO")})
                    valores::escribir(objetos, colValores, kDeclarante, propiedad,
                                      valores::leer<QString>(objetos, colValores, kDeclarante, propiedad).trimmed().toUpper());
                // Worked out after the merge because the key is read from the instance. It is
                // written again after each record, "2" when the declarant is marked and "1" when
                // not.
                const bool marcado = booDeclaranteMarcado(presentacion, colValores);
                valores::escribir(objetos, colValores, kDeclarante, QStringLiteral("MARCA_IMPORTACION"),
                                  marcado ? QStringLiteral("2") : QStringLiteral("1"));
            });
    }
    // Reached only by a closing record that loaded cleanly, when the instance holds the values of
    // both.
    if (!uno && !fallo && !booValidarRegistroDeclarante(p_booDeclaranteCorrecto))
        fallo = true;
    // A failed record leaves the flag as it was; a "1" that loads sets it to false and an "8" to
    // true.
    if (!fallo)
        m_booAdicionalCargado = !uno;
    return !fallo;
}

// Two outcomes are kept apart. Missing mandatory data makes the load answer false and skips the
// rules, while a broken rule only clears p_booDeclaranteCorrecto, so the load still answers true
// and the caller has to look at both.
bool clsDeclarante::booValidarRegistroDeclarante(bool &p_booDeclaranteCorrecto)
{
    bool fallo = false;
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Validar Declarante"), QStringLiteral("Aitorpen-egilea balidatu")), [&] {
        clsValidaciones349 &validador = *objDeclaracion->objPresentacion->objValidador;
        validador.intNumeroDeclaracionProceso = objDeclaracion->intNumeroDeclaracion;
        if (!validador.booValidarDatosObligatorios(valores::instancia(colValores, kDeclarante), kDeclarante)) {
            fallo = true;
            return;
        }
        if (!validador.booValidarDeclarante(colValores))
            p_booDeclaranteCorrecto = false;
    });
    // A trapped failure counts as a failed validation even though fallo was not set.
    return ran && !fallo;
}

}  // namespace zhm
