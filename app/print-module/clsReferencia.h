#pragma once
// clsReferencia: the short reference stamped on a presentation as its electronic seal: a
// prefix of four characters, six characters drawn from the second, hour, day, month, minute
// and year of its making, then random letters ("A"-"V") and digits up to its length. Every
// read of strValor draws anew. Never shows a message.
#include <QDateTime>
#include <QRandomGenerator>
#include <QString>

namespace zhm {

class clsReferencia {
public:
    clsReferencia();
    // An empty prefix is ignored; any other is padded or cut to four characters.
    void setStrPrefijo(const QString &p_strPrefijo);
    // A length of 10 or less is ignored.
    void setIntLongitud(int p_intLongitud);
    QString strValor();
    // The same for a given moment, for whoever needs to reproduce the date characters.
    QString strValor(const QDateTime &p_momento);

private:
    QChar strCaracterValor(int p_numero);
    QChar strCaracterAleatorio();

    QString m_strPrefijo;
    int m_intLongitud = 13;
    QRandomGenerator m_aleatorio;
};

}  // namespace zhm
