#include "clsValNumFijo.h"

#include "FuncionesBasicas.h"
#include "HelperSupport.h"
#include "ValidatorText.h"

namespace {

const QString kControlLetters = QStringLiteral("ABCDEFGHYJKLMNXPQRSTUVW");
constexpr int kDigits = 7;
constexpr int kNumberLength = 8;  // seven digits and the control letter

}  // namespace

void clsValNumFijo::strValor(const QString &value)
{
    helpers::atraparValor(false, [&] {
        QString text = helpers::trimBlanks(value).toUpper();
        // A short number is filled in front; one that opens with a type letter is left as it
        // is, since filling after the letter could not make it complete either.
        if (m_booAutoFormato && text.size() >= 1 && text.size() <= kDigits && validatortext::isDigit(text.front()))
            text = validatortext::zeroPaddedFront(text, validatortext::isDigit(text.back()) ? kDigits : kNumberLength);
        m_estado.assignAndAnalyse(text, [this] {
            m_strTipo.clear();
            m_strLetraControl.clear();
            if (analyseForm())
                analyseValue();
        });
        return true;
    }, {});
}

bool clsValNumFijo::analyseForm()
{
    const QString value = m_estado.strValor();
    const int start = validatortext::isDigit(value.front()) ? 0 : 1;
    const QString number = value.mid(start);
    if (number.size() > kNumberLength) {
        m_estado.intError(1);
        return false;
    }
    if (number.size() < kNumberLength) {
        m_estado.intError(2);
        return false;
    }
    const QString digits = number.left(kDigits);
    if (!validatortext::allDigits(digits)) {
        m_estado.intError(5);
        return false;
    }

    // Odd and even places of "1048" and the seven digits, summed apart and read as AABB.
    const QString control = QStringLiteral("1048") + digits;
    int oddSum = 0;
    int evenSum = 0;
    for (int i = 0; i < control.size(); ++i)
        (i % 2 == 0 ? oddSum : evenSum) += control[i].digitValue();
    const QString aabb = FuncionesBasicas::strAlinNumeroDer(QString::number(oddSum), 2, QStringLiteral("0"))
                         + FuncionesBasicas::strAlinNumeroDer(QString::number(evenSum), 2, QStringLiteral("0"));
    m_strLetraControl = kControlLetters.mid(aabb.toInt() % 23, 1);
    m_strTipo = start == 0 ? QString() : value.left(1);
    m_estado.booFormato_Correcto(true);
    return true;
}

void clsValNumFijo::analyseValue()
{
    if (m_estado.booValor_Iniciado() && booFmtCorrecto() && m_estado.strValor().right(1) == m_strLetraControl)
        m_estado.booValor_Correcto(true);
}
