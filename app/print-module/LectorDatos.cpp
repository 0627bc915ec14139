/*
 * Takes the records of a presentation one by one, checks that they come in a valid order and
 * builds the declarations from them. Presenter records 0 and 6 come first, then for each
 * declaration a 1, an 8 and its operations 2 or 9; booFinal must run after the last record. A
 * declaration is validated when the next kind 1 arrives or in booFinal. The booReg flags remember
 * which kinds were seen, while m_booDeclaranteCorrecto and m_booErrorDeclaracion carry a failure
 * on to later records. Findings about the order go through Reportar.
 */
#include "LectorDatos.h"

#include "CodigosFijos.h"
#include "Exige.h"
#include "clsDeclaracion.h"
#include "clsGestorProgreso.h"
#include "clsMain.h"
#include "clsPresentacion.h"

#include <cmath>

namespace zhm {

namespace {

// What a finding names: its declaration number and reference.
enum class Numero { Cero, Declaraciones, Declarantes };
// Actual is the current declaration's own reference; Ultima is the one kept in
// m_strUltimaReferencia, which still names the previous declaration until the new one's kind 8 has
// been read.
enum class Referencia { Ninguna, Presentacion, Actual, Ultima };

}  // namespace

LectorDatos::LectorDatos(clsMain &p_objMain, clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objProgreso,
                         qint64 p_lngLongitud)
    : m_objMain(p_objMain), m_objPresentacion(p_objPresentacion), m_objProgreso(p_objProgreso), m_lngLongitud(p_lngLongitud)
{
}

int32_t LectorDatos::lngDeclaraciones() const { return int32_t(m_objPresentacion.colDeclaraciones.size()); }

// The current declaration is the last in the list, which keeps ownership; null until the first
// kind 1 has been accepted.
clsDeclaracion *LectorDatos::objActual() const
{
    return m_objPresentacion.colDeclaraciones.empty() ? nullptr : m_objPresentacion.colDeclaraciones.back().get();
}

void LectorDatos::Reportar(Falta p_falta)
{
    struct Fila {
        Falta falta;
        const char *codigo;
        Numero numero;
        Referencia referencia;
        bool booTextoReferencia;  // the text names the reference too
    };
    // One row for each finding, giving its code and where its number and reference come from. A
    // new Falta needs a row here, since a value without one is passed over silently.
    static const Fila kFaltas[] = {
        {Falta::SeisSinCero, "817", Numero::Cero, Referencia::Ninguna, false},
        {Falta::PresentadorTrasDeclaracion, "883", Numero::Cero, Referencia::Presentacion, false},
        {Falta::DeclaranteSinSeis, "805", Numero::Declaraciones, Referencia::Ninguna, false},
        {Falta::DeclaracionSinOperaciones, "876", Numero::Declaraciones, Referencia::Actual, false},
        {Falta::AdicionalSinDeclaracion, "803", Numero::Declarantes, Referencia::Ninguna, false},
        {Falta::AdicionalRepetido, "803", Numero::Declarantes, Referencia::Actual, false},
        {Falta::OperacionSinAdicional, "804", Numero::Declaraciones, Referencia::Ninguna, false},
        {Falta::OperacionSinDeclarante, "803", Numero::Declarantes, Referencia::Ninguna, false},
        {Falta::OperacionSinRegistros, "804", Numero::Declarantes, Referencia::Ninguna, false},
        {Falta::TipoDesconocido, "809", Numero::Declaraciones, Referencia::Ultima, false},
        {Falta::PresentadorSinDeclaraciones, "875", Numero::Cero, Referencia::Ninguna, false},
        {Falta::VariasSinPresentador, "817", Numero::Declaraciones, Referencia::Ultima, true},
    };
    for (const Fila &fila : kFaltas) {
        if (fila.falta != p_falta)
            continue;
        const int32_t numero = fila.numero == Numero::Declaraciones ? lngDeclaraciones()
                               : fila.numero == Numero::Declarantes ? m_lngContador
                                                                    : 0;
        // Stays empty when the row asks for a declaration's reference and there is no declaration
        // yet.
        QString referencia;
        if (fila.referencia == Referencia::Presentacion)
            referencia = m_objPresentacion.strReferencia();
        else if (fila.referencia == Referencia::Actual && objActual())
            referencia = objActual()->strReferencia;
        else if (fila.referencia == Referencia::Ultima && objActual())
            referencia = m_strUltimaReferencia;
        m_objMain.Error(m_objPresentacion, QString::fromLatin1(fila.codigo), numero, referencia,
                        fila.booTextoReferencia ? QStringLiteral("Ref.: ") + referencia : QString());
        return;
    }
}

void LectorDatos::Progreso()
{
    // A length of 0 would divide by zero, so it counts as 0 percent. The result is rounded to a
    // whole percent: 1500 read of 4000 is 37.5 and shows as 38.
    const double porcentaje = m_lngLongitud == 0 ? 0.0 : m_curLeido.toDouble() / double(m_lngLongitud) * 100.0;
    m_objProgreso.setCurProgreso(Currency::fromRaw(int64_t(std::nearbyint(porcentaje)) * Currency::kScale));
}

QString LectorDatos::strTextoProgreso(const QString &p_strCodigo, const QString &p_strDetalle)
{
    // Each message is looked up once by its code and kept; the detail is added on every call and
    // is not part of the key.
    auto mensaje = m_mensajesProgreso.find(p_strCodigo);
    if (mensaje == m_mensajesProgreso.end())
        mensaje = m_mensajesProgreso.emplace(p_strCodigo, m_objMain.strMensaje(p_strCodigo, QStringLiteral("MEN"))).first;
    return mensaje->second + u' ' + p_strDetalle;
}

bool LectorDatos::booLongitud(const QString &p_strRegistro, const QString &p_strTipo)
{
    return m_objMain.booValidarLongitudRegistro(p_strRegistro, p_strTipo, int32_t(p_strRegistro.size()), m_curLeido,
                                                m_objPresentacion);
}

// A failed validation sets both flags: the first makes booOperacion refuse further lines, the
// second keeps booFinal from validating the last declaration and the presentation.
bool LectorDatos::booCerrarDeclaracion(clsDeclaracion &p_objDeclaracion)
{
    if (p_objDeclaracion.booValidarDeclaracion())
        return true;
    m_booDeclaranteCorrecto = false;
    m_booErrorDeclaracion = true;
    return false;
}

bool LectorDatos::booPresentador(const QString &p_strRegistro, const QString &p_strTipo)
{
    QORVA_EXIGE(esTipo(p_strTipo, u'0') || esTipo(p_strTipo, u'6'), "a presenter record: kind 0 or 6");
    bool fallo = !booLongitud(p_strRegistro, p_strTipo);
    (esTipo(p_strTipo, u'0') ? booReg0 : booReg6) = true;
    // The kind was marked as seen before this test even if its length was wrong, so a faulty 0
    // does not make the 6 after it report a missing 0 as well.
    if (booReg6 && !booReg0) {
        fallo = true;
        Reportar(Falta::SeisSinCero);
    }
    if (fallo)
        return false;
    if (!m_objPresentacion.objPresentador->booCargarRegistro(p_strRegistro, p_strTipo, m_booDeclaranteCorrecto))
        fallo = true;
    if (!m_booDeclaranteCorrecto) {
        m_booErrorDeclaracion = true;
        fallo = true;
    }
    if (booReg1 || booRegOperador) {
        fallo = true;
        m_booErrorDeclaracion = true;
        Reportar(Falta::PresentadorTrasDeclaracion);
    }
    return !fallo;
}

bool LectorDatos::booDeclarante(const QString &p_strRegistro, const QString &p_strTipo)
{
    QORVA_EXIGE(esTipo(p_strTipo, u'1'), "a declarant record: kind 1");
    bool fallo = false;
    booReg1 = true;
    // A 0 must be followed by its 6 before any declaration. With no 0 at all the declaration is
    // accepted here; booFinal then allows just one.
    if (booReg0 && !booReg6) {
        fallo = true;
        Reportar(Falta::DeclaranteSinSeis);
    }
    // Nothing but the next kind 1 or the end of the input marks the end of a declaration, so the
    // previous one is checked and closed here, before the new one exists.
    if (clsDeclaracion *anterior = objActual(); anterior && !fallo) {
        if (!booRegOperador) {
            fallo = true;
            Reportar(Falta::DeclaracionSinOperaciones);
        }
        if (!fallo) {
            // Cleared so that the new declaration has to bring operations of its own.
            booRegOperador = false;
            if (!booCerrarDeclaracion(*anterior))
                fallo = true;
            m_strUltimaReferencia = anterior->strReferencia;
        }
        if (!fallo)
            m_objProgreso.ProcesarEventos();
        booReg1 = false;
        booReg8 = false;
    }
    if (!booLongitud(p_strRegistro, p_strTipo))
        fallo = true;
    if (fallo)
        return false;
    auto nueva = std::make_unique<clsDeclaracion>();
    ++m_lngContador;
    m_booDeclaranteCorrecto = true;
    // Taken before the declaration joins the list, so the first one gets number 1.
    nueva->intNumeroDeclaracion = lngDeclaraciones() + 1;
    nueva->objPresentacion = &m_objPresentacion;
    // The list takes ownership and the local pointer is empty afterwards, hence the new access
    // through objActual. The declaration stays in the list even if loading its record fails below.
    m_objPresentacion.colDeclaraciones.push_back(std::move(nueva));
    clsDeclaracion &declaracion = *objActual();
    if (!declaracion.objDeclarante->booCargarRegistro(p_strRegistro, p_strTipo, m_booDeclaranteCorrecto))
        fallo = true;
    if (!m_booDeclaranteCorrecto) {
        m_booErrorDeclaracion = true;
        fallo = true;
    }
    if (!fallo && !declaracion.booGuardarRegistro(p_strRegistro, p_strTipo))
        fallo = true;
    Progreso();
    m_objProgreso.setStrProcesoEnCurso(strTextoProgreso(QStringLiteral("149"), QString::number(declaracion.intNumeroDeclaracion)));
    m_objProgreso.ProcesarEventos();
    return !fallo;
}

bool LectorDatos::booAdicional(const QString &p_strRegistro, const QString &p_strTipo)
{
    QORVA_EXIGE(esTipo(p_strTipo, u'8'), "a declarant's additional record: kind 8");
    bool fallo = false;
    // Set before any check, so operations after a faulty 8 are not reported as lacking one too.
    booReg8 = true;
    if (!booLongitud(p_strRegistro, p_strTipo))
        fallo = true;
    clsDeclaracion *actual = objActual();
    if (!actual) {
        Reportar(Falta::AdicionalSinDeclaracion);
        return false;
    }
    // Read before the test for a repeated record, so that finding names the reference of the
    // repeated 8, not that of the first.
    actual->strReferencia = m_objMain.objProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QStringLiteral("REFERENCIA"),
                                                                                QString(), 0);
    if (actual->objDeclarante->booAdicionalCargado()) {
        Reportar(Falta::AdicionalRepetido);
        return false;
    }
    if (!actual->objDeclarante->booCargarRegistro(p_strRegistro, p_strTipo, m_booDeclaranteCorrecto))
        fallo = true;
    if (!m_booDeclaranteCorrecto) {
        m_booErrorDeclaracion = true;
        fallo = true;
    }
    m_strUltimaReferencia = actual->strReferencia;
    m_objProgreso.setStrProcesoGeneral(strTextoProgreso(QStringLiteral("120"), m_strUltimaReferencia));
    return !fallo;
}

bool LectorDatos::booOperacion(QString &p_strRegistro, const QString &p_strTipo)
{
    QORVA_EXIGE(esTipo(p_strTipo, u'2') || esTipo(p_strTipo, u'9'), "an operation record: kind 2 or 9");
    bool fallo = false;
    if (booReg1 && !booReg8) {
        fallo = true;
        Reportar(Falta::OperacionSinAdicional);
    }
    if (!fallo) {
        clsDeclaracion *actual = objActual();
        if (!actual || !m_booDeclaranteCorrecto) {
            fallo = true;
            Reportar(Falta::OperacionSinDeclarante);
        } else {
            if (!booLongitud(p_strRegistro, p_strTipo))
                fallo = true;
            // Marked even when the line fails, so that closing the declaration does not also
            // report it as having no operations.
            booRegOperador = true;
            // Operations are accepted when the declarant holds exactly two records; any other
            // count is reported.
            if (actual->objDeclarante->colRegistros.size() == 2) {
                actual->objOperador->objDeclaracion = actual;
                if (!fallo && !actual->objOperador->booValidar(p_strRegistro)) {
                    m_booDeclaranteCorrecto = false;
                    m_booErrorDeclaracion = true;
                    fallo = true;
                }
                if (!fallo && !actual->booGuardarRegistro(p_strRegistro, p_strTipo))
                    fallo = true;
                // Adds 500 units for each line that gets this far, including one that failed its
                // checks, so the progress keeps moving.
                m_curLeido = Currency::fromRaw(m_curLeido.raw() + 500 * Currency::kScale);
            } else {
                fallo = true;
                Reportar(Falta::OperacionSinRegistros);
            }
        }
    }
    Progreso();
    // The same text for every line of a declaration: made once for it.
    if (m_lngContadorProgreso != m_lngContador) {
        // The counter rises with each new declaration, so a changed value means the kept text is
        // out of date.
        m_lngContadorProgreso = m_lngContador;
        m_strTextoOperaciones = strTextoProgreso(QStringLiteral("149"), QString::number(m_lngContador));
    }
    m_objProgreso.setStrProcesoEnCurso(m_strTextoOperaciones);
    m_objProgreso.ProcesarEventos();
    return !fallo;
}

bool LectorDatos::booDesconocido()
{
    Reportar(Falta::TipoDesconocido);
    return false;
}

// A failure passed in ends the method at once with false and no further finding. An input with
// neither a presenter nor a declaration answers true.
bool LectorDatos::booFinal(bool p_booFallo)
{
    bool fallo = p_booFallo;
    if (!fallo && !objActual() && booReg0) {
        fallo = true;
        Reportar(Falta::PresentadorSinDeclaraciones);
    }
    clsDeclaracion *ultima = objActual();
    if (fallo || !ultima)
        return !fallo;
    if (!booRegOperador) {
        fallo = true;
        Reportar(Falta::DeclaracionSinOperaciones);
    }
    // Skipped when an error is already marked, so a declaration known to be wrong is not validated
    // again.
    if (m_booDeclaranteCorrecto && !m_booErrorDeclaracion && !booCerrarDeclaracion(*ultima))
        fallo = true;
    // Must come before the next check, whose finding quotes this reference in its text.
    m_strUltimaReferencia = ultima->strReferencia;
    if (!fallo && lngDeclaraciones() > 1 && !booReg0) {
        fallo = true;
        Reportar(Falta::VariasSinPresentador);
    }
    // The presentation as a whole is validated last, and just when it has a presenter and no error
    // was marked on the way.
    if (!fallo && !m_objPresentacion.objPresentador->colRegistros.isEmpty() && booReg0 && !m_booErrorDeclaracion
        && !m_objPresentacion.booValidar())
        fallo = true;
    Progreso();
    m_objProgreso.setStrProcesoEnCurso(strTextoProgreso(QStringLiteral("149"), QString::number(ultima->intNumeroDeclaracion)));
    return !fallo;
}

}  // namespace zhm
