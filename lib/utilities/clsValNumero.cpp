#include "clsValNumero.h"

#include "RunError.h"
#include "ValidatorText.h"

#include <cmath>
#include <limits>

namespace {


// One more in a 16-bit count; past its range the analysis fails with an overflow.
void countOne(int16_t &count)
{
    if (count == std::numeric_limits<int16_t>::max())
        throw RunError::fromNumber(kErrOverflow);
    ++count;
}

// A run of digits as a number; one too large for a double is an overflow.
double digitsValue(const QString &digits)
{
    if (digits.isEmpty())
        return 0.0;
    const std::optional<double> value = textToNumber(digits);
    if (!value)
        throw RunError::fromNumber(kErrOverflow);
    return *value;
}

}  // namespace

clsValNumero::clsValNumero()
{
    Iniciar_Propiedades();
}

void clsValNumero::Iniciar_Propiedades()
{
    m_booTiene_Signo = false;
    m_strSigno = QStringLiteral(" ");
    m_booPositivo = false;
    m_booNegativo = false;
    m_intNum_Ceros_Izquierda = 0;
    m_intNum_Enteros = 0;
    m_dblValor_Entero = 0.0;
    m_strValor_Entero.clear();
    m_booEs_Decimal = false;
    m_strSeparador_Decimal = QStringLiteral(" ");
    m_intNum_Decimales = 0;
    m_dblValor_Decimal = 0.0;
    m_strValor_Decimal.clear();
    m_booEs_Cero = false;
    m_dblValor_Numerico = 0.0;
}

void clsValNumero::strValor(const QString &value)
{
    m_estado.assignAndAnalyse(value, [this] {
        Iniciar_Propiedades();
        Analizar();  // the outcome is read through the flags
    });
}

void clsValNumero::strSeparadores_Decimales_Validos(const QString &value)
{
    if (value == m_strSeparadores_Decimales_Validos)
        return;
    m_strSeparadores_Decimales_Validos = value;
    if (m_estado.markHeldValueChanged())
        strValor(m_estado.strValor());
}

bool clsValNumero::Analizar()
{
    return helpers::atraparValor(false,
        [&] {
            if (!m_estado.booValor_Iniciado())
                return false;
            const QString value = m_estado.strValor();
            m_booPositivo = true;
            m_booNegativo = false;
            qsizetype position = 0;

            const QChar first = value.front();
            if (first == u'+' || first == u'-' || first == u' ') {
                m_booTiene_Signo = true;
                m_strSigno = QString(first);
                if (first == u'-') {
                    m_booPositivo = false;
                    m_booNegativo = true;
                }
                position = 1;
            } else if (!validatortext::isDigit(first)) {
                m_estado.intError(1);
                return false;
            }

            for (; position < value.size(); ++position) {
                const QChar c = value[position];
                if (validatortext::isDigit(c)) {
                    if (c == u'0' && m_strValor_Entero.isEmpty()) {
                        countOne(m_intNum_Ceros_Izquierda);
                    } else {
                        countOne(m_intNum_Enteros);
                        m_strValor_Entero.append(c);
                    }
                } else if (m_strSeparadores_Decimales_Validos.isEmpty()
                           || m_strSeparadores_Decimales_Validos.contains(c)) {
                    m_booEs_Decimal = true;
                    m_strSeparador_Decimal = QString(c);
                    ++position;
                    break;
                } else {
                    m_estado.intError(2);
                    return false;
                }
            }

            // An integer part of zeros only is the single digit 0.
            if (m_intNum_Ceros_Izquierda > 0 && m_intNum_Enteros == 0) {
                m_strValor_Entero = QStringLiteral("0");
                m_intNum_Enteros = 1;
                --m_intNum_Ceros_Izquierda;
            }
            m_dblValor_Entero = digitsValue(m_strValor_Entero);

            for (; position < value.size(); ++position) {
                const QChar c = value[position];
                if (!validatortext::isDigit(c)) {
                    m_estado.intError(3);
                    return false;
                }
                countOne(m_intNum_Decimales);
                m_strValor_Decimal.append(c);
            }
            m_dblValor_Decimal = digitsValue(m_strValor_Decimal);

            m_booEs_Cero = m_dblValor_Entero == 0.0 && m_dblValor_Decimal == 0.0;
            const double scale = std::pow(10.0, m_intNum_Decimales);
            if (!std::isfinite(scale))
                throw RunError::fromNumber(kErrOverflow);
            m_dblValor_Numerico = m_dblValor_Entero + m_dblValor_Decimal / scale;
            if (m_booNegativo)
                m_dblValor_Numerico *= -1;

            m_estado.booFormato_Correcto(true);
            m_estado.booValor_Correcto(true);
            return true;
        },
        validacion::avisar(QStringLiteral("Analizar"), m_estado));
}

QString clsValNumero::strEntero_con_miles(const std::optional<Variant> &separator)
{
    return helpers::atraparValor(QString(),
        [&] {
            if (!booFmt_Correcto())
                return QString();
            QString mark = QStringLiteral(".");
            if (separator)
                mark = separator->asText().left(1);
            QString result;
            int sinceMark = 0;
            for (qsizetype i = m_strValor_Entero.size() - 1; i >= 0; --i) {
                if (sinceMark == 3) {
                    result.prepend(mark);
                    sinceMark = 0;
                }
                result.prepend(m_strValor_Entero[i]);
                ++sinceMark;
            }
            if (!mark.isEmpty() && result.startsWith(mark))
                result.remove(0, 1);
            return result;
        },
        validacion::avisar(QStringLiteral("[ValNumero]strEntero_con_miles"), m_estado));
}
