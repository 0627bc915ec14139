#pragma once
// Validator of a decimal number written as text, which it takes apart: sign, leading zeros,
// integer digits, decimal separator, decimal digits, and the values of the parts and of the
// whole. The caller sets strValor, then reads the flags, intError and the parts; every part
// reads as false, 0 or the empty text unless the format is correct.
//
// Error codes (intError): 0 none (also while no value is held), 1 the first character is
// neither a digit nor a sign ("+", "-", blank), 2 a character of the integer part is neither
// a digit nor an accepted separator, 3 a character after the separator is not a digit,
// 100 an unexpected failure was trapped (a part too long for its 16-bit count, a number too
// large for a double, a separator argument that is no text): it is shown in the validators'
// error box and the value stays invalid. Nothing is raised to the caller.

#include "Variant.h"
#include "clsValidacion.h"

#include <QString>
#include <cstdint>
#include <optional>

class clsValNumero {
public:
    clsValNumero();

    // The integer digits grouped by threes with the first character of `separator` as text
    // ("." when missing, nothing between the groups when it is the empty text). Empty unless
    // the format is correct; a separator that cannot be read as text is a trapped failure.
    QString strEntero_con_miles(const std::optional<Variant> &separator = std::nullopt);

    int16_t intError() const { return m_estado.intError(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    // The held value, or the empty text.
    QString strValor() const { return m_estado.strValor(); }

    bool booEs_Cero() const { return booFmt_Correcto() && m_booEs_Cero; }
    bool booEs_Decimal() const { return booFmt_Correcto() && m_booEs_Decimal; }
    // The separator met; a single blank for a number without one.
    QString strSeparador_Decimal() const { return booFmt_Correcto() ? m_strSeparador_Decimal : QString(); }
    double dblValor_Entero() const { return booFmt_Correcto() ? m_dblValor_Entero : 0.0; }
    double dblValor_Numerico() const { return booFmt_Correcto() ? m_dblValor_Numerico : 0.0; }
    // The digits after the separator read as a whole number (050 gives 50).
    double dblValor_Decimal() const { return booFmt_Correcto() ? m_dblValor_Decimal : 0.0; }
    QString strValor_Entero() const { return booFmt_Correcto() ? m_strValor_Entero : QString(); }
    QString strValor_Decimal() const
    {
        return booFmt_Correcto() && m_booEs_Decimal ? m_strValor_Decimal : QString();
    }
    int16_t intNum_Enteros() const { return booFmt_Correcto() ? m_intNum_Enteros : 0; }
    int16_t intNum_Decimales() const { return booFmt_Correcto() ? m_intNum_Decimales : 0; }
    QString strSigno() const { return booFmt_Correcto() && m_booTiene_Signo ? m_strSigno : QString(); }
    bool booNegativo() const { return booFmt_Correcto() && m_booNegativo; }
    bool booPositivo() const { return booFmt_Correcto() && m_booPositivo; }
    int16_t intNum_Ceros_Izquierda() const { return booFmt_Correcto() ? m_intNum_Ceros_Izquierda : 0; }
    bool booTiene_Signo() const { return booFmt_Correcto() && m_booTiene_Signo; }

    // Sets the value to check and analyses it; the value already held and analysed is kept.
    void strValor(const QString &value);

    // The characters accepted as decimal separator ("." and "," at first); the empty text
    // accepts any character that is not a digit. A change analyses the held value again.
    const QString &strSeparadores_Decimales_Validos() const { return m_strSeparadores_Decimales_Validos; }
    void strSeparadores_Decimales_Validos(const QString &value);

private:
    bool Analizar();
    void Iniciar_Propiedades();

    clsValidacion m_estado;
    QString m_strSeparadores_Decimales_Validos = QStringLiteral(".,");

    bool m_booTiene_Signo = false;
    QString m_strSigno;
    bool m_booPositivo = false;
    bool m_booNegativo = false;
    int16_t m_intNum_Ceros_Izquierda = 0;
    int16_t m_intNum_Enteros = 0;
    double m_dblValor_Entero = 0.0;
    QString m_strValor_Entero;
    bool m_booEs_Decimal = false;
    QString m_strSeparador_Decimal;
    int16_t m_intNum_Decimales = 0;
    double m_dblValor_Decimal = 0.0;
    QString m_strValor_Decimal;
    bool m_booEs_Cero = false;
    double m_dblValor_Numerico = 0.0;
};
