#pragma once
// Validator common state: the value under analysis, its outcome flags and error code, kept
// by each stateful validator of the library (tax id, number, date, fixed number, plate).
// It analyses nothing itself; it fixes how a newly assigned value resets the outcome and
// which outcome may be read when:
//  - writing a text equal to the held one while it is held and already analysed changes
//    nothing; any other write stores the text, clears format, value and error code, and a
//    non-empty text marks the value held and changed (the empty text leaves none held);
//  - the outcome reads are guarded: nothing reads true while no value is held, and the value
//    outcome reads false while the format is not correct.
// Owners follow one order: prepare the text, write strValor, analyse only when
// booValor_Iniciado and booValor_Cambiado both read true, then write false to
// booValor_Cambiado.
//
// This header also holds the validators' error box and the trap that their analysis
// routines run under: an unexpected failure never reaches the caller, it is shown as
// "[number]:description" under the routine's title and the routine answers its neutral value.

#include "Atrapar.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

class clsValidacion {
public:
    clsValidacion();

    // Empties value and tags, clears the five flags; intError keeps its value.
    void Iniciar_Propiedades();

    int16_t intError() const { return m_intError; }
    void intError(int16_t value) { m_intError = value; }
    int16_t intTag() const { return m_intTag; }
    void intTag(int16_t value) { m_intTag = value; }
    const QString &strTag() const { return m_strTag; }
    void strTag(const QString &value) { m_strTag = value; }

    // The held value, or the empty text while none is held.
    QString strValor() const;
    // Assigns a new value (see the header comment for when nothing changes).
    void strValor(const QString &value);

    bool booValor_Iniciado() const { return m_booValor_Iniciado; }
    void booValor_Iniciado(bool value) { m_booValor_Iniciado = value; }
    bool booValor_Cambiado() const { return m_booValor_Cambiado; }
    void booValor_Cambiado(bool value) { m_booValor_Cambiado = value; }

    // Guarded: false while no value is held.
    bool booFormato_Correcto() const;
    // False also clears the value flag.
    void booFormato_Correcto(bool value);
    // Guarded: false while no value is held or the format is not correct.
    bool booValor_Correcto() const;
    // True also clears intError.
    void booValor_Correcto(bool value);
    // The owners' cycle: writes the value and, when it is then pending, runs analyse() (which
    // resets the owner's results and analyses) and clears the changed mark.
    template <class Analyse>
    void assignAndAnalyse(const QString &value, Analyse &&analyse)
    {
        strValor(value);
        if (m_booValor_Iniciado && m_booValor_Cambiado) {
            std::forward<Analyse>(analyse)();
            m_booValor_Cambiado = false;
        }
    }
    // For an owner whose setting changed: when a value is held, marks it changed so that
    // assigning it again analyses it afresh, and answers true.
    bool markHeldValueChanged();

    // Guarded like booValor_Correcto; never reset by a new value.
    bool booProvincia_Correcto() const;
    // True also clears intError.
    void booProvincia_Correcto(bool value);

private:
    QString m_strValor;
    bool m_booValor_Iniciado = false;
    bool m_booValor_Cambiado = false;
    bool m_booFormato_Correcto = false;
    bool m_booValor_Correcto = false;
    bool m_booProvincia_Correcto = false;
    int16_t m_intError = 0;
    int16_t m_intTag = 0;
    QString m_strTag;
};

namespace validacion {

// The error code of a trapped failure in the validators that do not keep its number.
constexpr int16_t kTrappedFailureCode = 100;

// A failure caught by a validator's trap, as its error box reports it.
using TrappedFailure = helpers::Fallo;

// The validators' error box: prompt "[" number "]:" description, the title given, an
// information box whose answer is not read. A failure of the box itself is passed over.
void Informar_Error(const QString &title, const TrappedFailure &failure);

// The error code a validator keeps for a trapped failure when it records its number: the
// number itself when it fits a 16-bit code, else kTrappedFailureCode.
int16_t errorCodeOf(const TrappedFailure &failure);

// What a validator's trap (helpers::atraparValor) does with a failure: shows the error box
// titled `title`, then calls afterBox(failure), which records the code the validator keeps.
std::function<void(const TrappedFailure &)> avisar(const QString &title,
                                                   std::function<void(const TrappedFailure &)> afterBox);
// The same for the validators that keep kTrappedFailureCode for any trapped failure.
std::function<void(const TrappedFailure &)> avisar(const QString &title, clsValidacion &state);

}  // namespace validacion
