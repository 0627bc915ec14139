#pragma once
// Trap and go on: how an operation that "traps its failures" runs each of its steps. A
// failure thrown inside the step (a RunError, or any other std::exception) is shown in an
// information box titled with the operation's label (or passed over where the operation is
// silent), and the caller goes on with its next step; the answer tells whether the step ran
// through, so the caller can mark itself failed.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <functional>
#include <utility>

namespace helpers {

// Runs the step; a failure is shown with its description under `p_strTitulo`. True when
// the step ran through.
bool atrapar(const QString &p_strTitulo, const std::function<void()> &p_paso);
// Runs the step; a failure is passed over. True when the step ran through.
bool sinAviso(const std::function<void()> &p_paso);

// One trapping operation's run, step by step: each step is trapped on its own; a failed step is
// shown under the operation's label (or passed over when the operation is silent), marks the
// run failed, and the operation goes on with its next step.
class Pasos {
public:
    explicit Pasos(QString p_strTitulo, bool p_booSilencioso = false)
        : m_strTitulo(std::move(p_strTitulo)), m_booSilencioso(p_booSilencioso)
    {
    }
    // True when the step ran through.
    bool operator()(const std::function<void()> &p_paso)
    {
        const bool correcto = m_booSilencioso ? sinAviso(p_paso) : atrapar(m_strTitulo, p_paso);
        if (!correcto)
            m_booFallo = true;
        return correcto;
    }
    void marcarFallo() { m_booFallo = true; }
    bool booFallo() const { return m_booFallo; }

private:
    QString m_strTitulo;
    bool m_booSilencioso;
    bool m_booFallo = false;
};
// The collection a value refers to; throws RunError 424 when it refers to none.
Collection coleccionDe(const Variant &p_valor);

}  // namespace helpers

// The screen manager's names for the same helpers.
namespace gpan {
using helpers::atrapar;
using helpers::coleccionDe;
using helpers::sinAviso;
}  // namespace gpan
