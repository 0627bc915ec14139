#pragma once
// Validator of an International Securities Identification Number (ISO 6166): twelve
// characters, the first two letters, the last a check digit over the first eleven (the
// modulus 10 double-add-double method). The text is stored exactly as set and everything is
// worked out when it is read; letters count in either case. It shows nothing and raises
// nothing.

#include <QString>

class clsValCodISIN {
public:
    clsValCodISIN() = default;

    // The text exactly as set.
    const QString &strValor() const { return m_strValor; }
    // The length is right, the first two characters are letters and the last is the check digit.
    bool booValCorrecto() const;
    // The value has exactly twelve characters; nothing else is tested.
    bool booFmtCorrecto() const;
    // The check digit the first eleven characters call for; empty unless the length is right.
    QString strNumeroControl() const;
    void strValor(const QString &value) { m_strValor = value; }

private:
    // A letter's number as text ("10" for A to "35" for Z, either case); empty for anything else.
    static QString strLetraANumero(QChar character);

    QString m_strValor;
};
