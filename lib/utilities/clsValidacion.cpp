#include "clsValidacion.h"

#include "HelperSupport.h"
#include "RunError.h"

#include <limits>
#include <new>

clsValidacion::clsValidacion()
{
    Iniciar_Propiedades();
}

void clsValidacion::Iniciar_Propiedades()
{
    m_strValor.clear();
    m_strTag.clear();
    m_booValor_Iniciado = false;
    m_booValor_Cambiado = false;
    m_booFormato_Correcto = false;
    m_booValor_Correcto = false;
    m_booProvincia_Correcto = false;
    m_intTag = 0;
}

QString clsValidacion::strValor() const
{
    return m_booValor_Iniciado ? m_strValor : QString();
}

void clsValidacion::strValor(const QString &value)
{
    // The same text, held and analysed: keep the outcome, so the owner does not analyse again.
    if (value == m_strValor && m_booValor_Iniciado && !m_booValor_Cambiado)
        return;
    m_strValor = value;
    booFormato_Correcto(false);
    m_intError = 0;
    if (!value.isEmpty()) {
        m_booValor_Iniciado = true;
        m_booValor_Cambiado = true;
    } else {
        m_booValor_Iniciado = false;
    }
}

bool clsValidacion::markHeldValueChanged()
{
    if (m_booValor_Iniciado)
        m_booValor_Cambiado = true;
    return m_booValor_Iniciado;
}

bool clsValidacion::booFormato_Correcto() const
{
    return m_booValor_Iniciado && m_booFormato_Correcto;
}

void clsValidacion::booFormato_Correcto(bool value)
{
    m_booFormato_Correcto = value;
    if (!value)
        m_booValor_Correcto = false;
}

bool clsValidacion::booValor_Correcto() const
{
    return booFormato_Correcto() && m_booValor_Correcto;
}

void clsValidacion::booValor_Correcto(bool value)
{
    m_booValor_Correcto = value;
    if (value)
        m_intError = 0;
}

bool clsValidacion::booProvincia_Correcto() const
{
    return booFormato_Correcto() && m_booProvincia_Correcto;
}

void clsValidacion::booProvincia_Correcto(bool value)
{
    m_booProvincia_Correcto = value;
    if (value)
        m_intError = 0;
}

namespace validacion {

void Informar_Error(const QString &title, const TrappedFailure &failure)
{
    const QString prompt = QLatin1Char('[') + QString::number(failure.numero) + QLatin1String("]:")
                           + failure.descripcion;
    try {
        helpers::reportFailure(title, prompt);
    } catch (...) {
        // The box only informs; its own failure must not hide the one it reports.
    }
}

int16_t errorCodeOf(const TrappedFailure &failure)
{
    if (failure.numero < std::numeric_limits<int16_t>::min() || failure.numero > std::numeric_limits<int16_t>::max())
        return kTrappedFailureCode;
    return int16_t(failure.numero);
}

std::function<void(const TrappedFailure &)> avisar(const QString &title,
                                                   std::function<void(const TrappedFailure &)> afterBox)
{
    return [title, afterBox = std::move(afterBox)](const TrappedFailure &failure) {
        Informar_Error(title, failure);
        afterBox(failure);
    };
}

std::function<void(const TrappedFailure &)> avisar(const QString &title, clsValidacion &state)
{
    return avisar(title, [&state](const TrappedFailure &) { state.intError(kTrappedFailureCode); });
}

}  // namespace validacion
