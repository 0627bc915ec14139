// The checks of a whole presentation and the run-wide KVO flag.
#include "clsPresentacion.h"
#include "HelperSupport.h"

#include "Atrapar.h"
#include "FuncionesEspecialesObjetos.h"
#include "RunError.h"
#include "ValoresObjeto.h"
#include "clsGestorParametros.h"
#include "clsgestorObjetos.h"

#include <QSet>

namespace zhm {

namespace {

// Compares what was loaded with what the presenter's record and the first declaration say. Each
// check traps its own failures: a finding adds a line through Error and makes the answer false,
// while a trapped failure makes it false without a finding of its own. The checks read the
// presenter, the declarations and the record counter, so these must be filled beforehand. The KVO
// flag is separate: it is asked of the parameter manager once and then kept.
const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
// Last total that still passes: 50,000 counted records are accepted and 50,001 are refused.
constexpr int32_t kMaxRegistrosInternet = 50000;

}  // namespace

void clsPresentacion::Error(const QString &p_strCodigo, const QString &p_strReferencia)
{
    FuncionesEspecialesObjetos::ColeccionarError(*this, p_strCodigo, 0, p_strReferencia,
                                                 objGestorParametros->strParametro(QStringLiteral("IDIOMA")), QString(), false,
                                                 false);
}

bool clsPresentacion::booKvo()
{
    // The first answer is kept even when it is false because objGestorParametros was still null,
    // so the manager has to be set before the first call.
    if (!m_booKvo)
        m_booKvo = objGestorParametros && objGestorParametros->BooKvo();
    return *m_booKvo;
}

bool clsPresentacion::booAgregarNifsDeclarantes()
{
    bool ok = true;
    QSet<QString> nifs;
    // The loop does not stop at a repeated number. Numbers are trimmed and put in upper case
    // before they are compared, so "b123 " and "B123" count as the same declarant, and so do two
    // empty numbers. A declaration whose number cannot be read also makes the answer false.
    for (const auto &declaracion : colDeclaraciones) {
        const bool leido = helpers::sinAviso([&] {
            const QString nif = valores::leer<QString>(*objGestorObjetos, declaracion->objDeclarante->colValoresDeclarante(), kDeclarante,
                                                       QStringLiteral("NIF_DECLARANTE"))
                                    .trimmed()
                                    .toUpper();
            if (nifs.contains(nif))
                ok = false;
            nifs.insert(nif);
        });
        if (!leido)
            ok = false;
    }
    return ok;
}

bool clsPresentacion::booValidar()
{
    bool ok = true;
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Validar Presentacion"), QStringLiteral("Aurkezpena balidatu")), [&] {
        // The order matters, because each finding ends the check: with a repeated declarant the
        // totals are not compared, and with TOT_DECLARANTES 3 against 2 loaded declarations only
        // "846" is added and the lines are not summed.
        if (!booAgregarNifsDeclarantes()) {
            ok = false;
            Error(QStringLiteral("864"), strReferencia());
            return;
        }
        const Collection &presentador = objPresentador->colValores;
        const auto declarantes = valores::leer<int32_t>(*objGestorObjetos, presentador, kPresentador,
                                                        QStringLiteral("TOT_DECLARANTES"));
        if (int64_t(declarantes) != int64_t(colDeclaraciones.size())) {
            ok = false;
            Error(QStringLiteral("846"), strReferencia());
            return;
        }
        const auto relaciones = valores::leer<int32_t>(*objGestorObjetos, presentador, kPresentador,
                                                       QStringLiteral("TOT_RELACIONES"));
        // Summed in 64 bits, so many declarations cannot overflow the total before it is compared
        // with the 32-bit TOT_RELACIONES.
        int64_t lineas = 0;
        for (const auto &declaracion : colDeclaraciones)
            lineas += declaracion->objOperador->lngTotalOperadores;
        if (lineas != relaciones) {
            ok = false;
            Error(QStringLiteral("847"), strReferencia());
        }
    });
    return ran && ok;
}

bool clsPresentacion::booValidar_NumRegPresentacion()
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("booValidar_NumRegPresentación"), [&] {
        // A blank F_INTERNET means the run makes no online file, so the limit does not apply and
        // the answer is true.
        if (objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty())
            return;
        if (m_lngNumRegDeclaracion <= kMaxRegistrosInternet)
            return;
        ok = false;
        Error(objPresentador && !objPresentador->colRegistros.isEmpty() ? QStringLiteral("885") : QStringLiteral("886"),
              strReferencia());
    });
    return ran && ok;
}

bool clsPresentacion::booValidarEjercicioPeriodoXML()
{
    bool ok = true;
    // Without declarations there is nothing to compare, and front() below needs at least one.
    if (colDeclaraciones.empty())
        return true;
    int32_t ejercicio = 0;
    QString periodo;
    const bool ran = helpers::atrapar(QStringLiteral("ValidarModeloEjercicioPeriodo"), [&] {
        const Collection primera = colDeclaraciones.front()->objDeclarante->colValoresDeclarante();
        ejercicio = valores::leer<int32_t>(*objGestorObjetos, primera, kDeclarante, QStringLiteral("EJERCICIO"));
        periodo = valores::leer<QString>(*objGestorObjetos, primera, kDeclarante, QStringLiteral("PERIODO")).trimmed().toUpper();
    });
    if (!ran)
        ok = false;
    for (const auto &declaracion : colDeclaraciones) {
        // Each declaration has its own trap, so one that cannot be read does not keep the rest
        // from being checked. Both comparisons run: a declaration that differs in exercise and
        // period gets "866" and "865", under its own reference rather than the presenter's.
        if (!helpers::atrapar(QStringLiteral("ValidarModeloEjercicioPeriodo"), [&] {
                const Collection datos = declaracion->objDeclarante->colValoresDeclarante();
                if (valores::leer<int32_t>(*objGestorObjetos, datos, kDeclarante, QStringLiteral("EJERCICIO")) != ejercicio) {
                    ok = false;
                    Error(QStringLiteral("866"), declaracion->strReferencia);
                }
                if (valores::leer<QString>(*objGestorObjetos, datos, kDeclarante, QStringLiteral("PERIODO")).trimmed().toUpper()
                    != periodo) {
                    ok = false;
                    Error(QStringLiteral("865"), declaracion->strReferencia);
                }
            }))
            ok = false;
    }
    return ok;
}

}  // namespace zhm
