/*
 * Builds the reference by appending to the prefix six characters derived from the moment and then
 * random ones up to the set length, all drawn from one generator.
 */
#include "clsReferencia.h"

#include "Principal.h"

namespace zhm {

clsReferencia::clsReferencia() : m_aleatorio(QRandomGenerator::securelySeeded())
{
    setIntLongitud(13);
    setStrPrefijo(QStringLiteral("KVO "));
}

void clsReferencia::setStrPrefijo(const QString &p_strPrefijo)
{
    if (!p_strPrefijo.isEmpty())
        m_strPrefijo = Principal::strAjustarCadenaIzq(p_strPrefijo, 4);
}

void clsReferencia::setIntLongitud(int p_intLongitud)
{
    // The prefix takes 4 places and the moment 6, so a shorter length could not be met.
    if (p_intLongitud > 10)
        m_intLongitud = p_intLongitud;
}

// An even chance of letter or digit: second 45 gives "B" (45 % 22 = 1) or "4" (9 - 5).
QChar clsReferencia::strCaracterValor(int p_numero)
{
    const int r = int(m_aleatorio.bounded(10));
    if (r % 2 == 1)
        return QChar(u'A' + p_numero % 22);
    return QChar(u'9' - p_numero % 10);
}

QChar clsReferencia::strCaracterAleatorio()
{
    const int a = int(m_aleatorio.bounded(1000));
    const int b = int(m_aleatorio.bounded(100)) % 10;
    // Seven draws in ten may still become a letter; the other three are plain digits.
    if (b <= 6)
        return strCaracterValor(a);
    return QChar(u'0' + a % 10);
}

QString clsReferencia::strValor() { return strValor(QDateTime::currentDateTime()); }

QString clsReferencia::strValor(const QDateTime &p_momento)
{
    const QDate date = p_momento.date();
    const QTime time = p_momento.time();
    QString value = m_strPrefijo;
    value += strCaracterValor(time.second());
    value += strCaracterValor(time.hour());
    value += strCaracterValor(date.day());
    value += strCaracterValor(date.month());
    value += strCaracterValor(time.minute());
    value += strCaracterValor(date.year());
    // With length 13 this adds positions 11, 12 and 13.
    for (int position = 11; position <= m_intLongitud; ++position)
        value += strCaracterAleatorio();
    return value;
}

}  // namespace zhm
