#pragma once
// Validator of a fixed number: seven digits and a control letter, optionally opened by a
// type letter (any first character that is not a digit). The value is trimmed and upper-cased
// before it is stored; with booAutoFormato a short number that begins with a digit is filled
// with zeros in front. The control letter is drawn from "ABCDEFGHYJKLMNXPQRSTUVW" by the
// seven digits; the type letter takes no part in it.
//
// Error codes (intError): 0 none (also when only the control letter is wrong), 1 more than
// eight characters after the type letter, 2 fewer than eight, 5 a digit position holds
// something else. It shows no message and raises nothing.

#include "Variant.h"
#include "clsValidacion.h"

#include <QString>
#include <cstdint>

class clsValNumFijo {
public:
    clsValNumFijo() = default;

    int16_t intError() const { return m_estado.intError(); }
    // The stored value (trimmed, upper case, filled), or the empty text.
    QString strValor() const { return m_estado.strValor(); }
    bool booValCorrecto() const { return m_estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool value) { m_booAutoFormato = value; }
    bool booFmtCorrecto() const { return m_estado.booFormato_Correcto(); }
    // The letter the seven digits call for, while the format is correct.
    QString strLetraControl() const { return booFmtCorrecto() ? m_strLetraControl : QString(); }
    // Sets and analyses a new value; the value already held and analysed is kept.
    void strValor(const QString &value);
    // The type letter of the last value whose form was right ("" when it began with a digit),
    // whatever the flags say now.
    Variant strTipo() const { return Variant(m_strTipo); }

private:
    bool analyseForm();
    void analyseValue();

    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    QString m_strTipo;
    QString m_strLetraControl;
};
