#pragma once
// Trap and go on: how an operation that "traps its failures" runs each of its steps. A
// failure thrown inside the step (a RunError, or any other std::exception) is shown in an
// information box titled with the operation's label (or passed over where the operation is
// silent), and the caller goes on with its next step; the answer tells whether the step ran
// through, so the caller can mark itself failed.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace helpers {

// Shows a failure that a trap caught with its description under `p_strTitulo`.
void avisarFallo(const QString &p_strTitulo, const std::exception &p_error);

// Runs the step; a failure is shown with its description under `p_strTitulo`. True when
// the step ran through. The step is any callable, taken as it is: an import runs several of
// these per stored value, and wrapping each step in a function object would allocate it.
template <class Paso> bool atrapar(const QString &p_strTitulo, Paso &&p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const std::exception &error) {
        avisarFallo(p_strTitulo, error);
    }
    return false;
}
// Runs the step; a failure is passed over. True when the step ran through.
template <class Paso> bool sinAviso(Paso &&p_paso)
{
    try {
        p_paso();
        return true;
    } catch (const std::exception &) {
    }
    return false;
}

// A failure a trap caught: a RunError keeps its number and description; running out of memory
// is 7; any other failure 5 (with its own text when it has one).
struct Fallo {
    int numero = 0;
    QString descripcion;
};
// The failure being handled; call only inside a catch block.
Fallo falloActual();
// Runs the step; a failure of any kind is handed to p_alFallar (which shows or records it; it
// may be empty, to pass the failure over). True when the step ran through.
bool atrapar(const std::function<void()> &p_paso, const std::function<void(const Fallo &)> &p_alFallar);
// The same for a step with an answer: the step's answer, or p_neutro after a failure.
template <class Resultado, class Paso>
Resultado atraparValor(Resultado p_neutro, Paso &&p_paso, const std::function<void(const Fallo &)> &p_alFallar)
{
    Resultado resultado = p_neutro;
    if (!atrapar([&] { resultado = p_paso(); }, p_alFallar))
        return p_neutro;
    return resultado;
}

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
    template <class Paso> bool operator()(Paso &&p_paso)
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
