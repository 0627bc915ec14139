#pragma once
// What the validator's members share inside the library: the run of one trapping member,
// step by step, and the blank tests of the rules.

#include "Atrapar.h"
#include "HelperSupport.h"

#include <QString>
#include <functional>

namespace validacion {

// helpers::atrapar and helpers::sinAviso for steps run on every record: the step reaches them
// through one reference, which std::function holds in place, so that no step allocates
// whatever it captures.
template <class Paso>
bool atrapar(const QString &p_strTitulo, const Paso &p_paso)
{
    return helpers::atrapar(p_strTitulo, [&p_paso] { p_paso(); });
}
template <class Paso>
bool sinAviso(const Paso &p_paso)
{
    return helpers::sinAviso([&p_paso] { p_paso(); });
}

// One member's run. Each step is trapped on its own: a failed step is shown under the
// member's label (or passed over when the member is silent), marks the run failed, and the
// member goes on with its next step.
class Pasos {
public:
    explicit Pasos(QString p_strTitulo, bool p_booSilencioso = false)
        : m_strTitulo(std::move(p_strTitulo)), m_booSilencioso(p_booSilencioso)
    {
    }
    // True when the step ran through.
    template <class Paso>
    bool operator()(const Paso &p_paso)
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

// Empty once leading and trailing blanks are removed.
inline bool booEnBlanco(const QString &p_strTexto) { return helpers::trimBlanks(p_strTexto).isEmpty(); }
inline QString recortar(const QString &p_strTexto) { return helpers::trimBlanks(p_strTexto); }

}  // namespace validacion
