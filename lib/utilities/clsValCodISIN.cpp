#include "clsValCodISIN.h"

#include "ValidatorText.h"

namespace {

constexpr int kLength = 12;

}  // namespace

QString clsValCodISIN::strLetraANumero(QChar character)
{
    // Only a to z take the number of their capital; other scripts' letters have none.
    const QChar upper = character >= u'a' && character <= u'z' ? QChar(character.unicode() - 32) : character;
    if (!validatortext::isCapitalLetter(upper))
        return QString();
    return QString::number(upper.unicode() - 55);
}

bool clsValCodISIN::booFmtCorrecto() const
{
    return m_strValor.size() == kLength;
}

QString clsValCodISIN::strNumeroControl() const
{
    if (!booFmtCorrecto())
        return QString();
    // Digits stand for themselves, letters for the two digits of their number; anything else
    // adds nothing.
    QString digits;
    for (QChar c : QStringView(m_strValor).left(kLength - 1)) {
        if (validatortext::isDigit(c))
            digits.append(c);
        else
            digits.append(strLetraANumero(c));
    }
    // From the last digit back, the first, third ... are doubled; the digits of every product add up.
    int total = 0;
    for (qsizetype i = digits.size() - 1, place = 1; i >= 0; --i, ++place) {
        const int value = digits[i].digitValue() * (place % 2 == 1 ? 2 : 1);
        total += value / 10 + value % 10;
    }
    const int check = 10 - total % 10;
    return QString::number(check == 10 ? 0 : check);
}

bool clsValCodISIN::booValCorrecto() const
{
    if (!booFmtCorrecto())
        return false;
    if (strLetraANumero(m_strValor[0]).isEmpty() || strLetraANumero(m_strValor[1]).isEmpty())
        return false;
    return m_strValor.mid(kLength - 1, 1) == strNumeroControl();
}
