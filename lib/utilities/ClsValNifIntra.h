#pragma once
// Validator of an intra-community VAT number against the rule of its member state: the
// lengths the number may have and, for most states, that it is made of digits alone. No
// check character is computed. The two properties are kept exactly as set; each validation
// reads them afresh (blanks at both ends removed), so one validator checks any number of
// pairs. A new validator checks by the rule of "DK".
//
// A code without a rule (unknown, lower case, "ES", "GR", empty) answers false without a
// message. An unexpected failure is shown in an information box titled
// "Validar nif intracomunitario" and the answer is false.

#include <QString>

class ClsValNifIntra {
public:
    ClsValNifIntra() = default;

    // True when strNifIntraComunitario meets the rule of strCodPais.
    bool booValidarNifIntracomunitario() const;

    const QString &strCodPais() const { return m_strCodPais; }
    void strCodPais(const QString &value) { m_strCodPais = value; }
    const QString &strNifIntraComunitario() const { return m_strNifIntraComunitario; }
    void strNifIntraComunitario(const QString &value) { m_strNifIntraComunitario = value; }

private:
    QString m_strCodPais = QStringLiteral("DK");
    QString m_strNifIntraComunitario;
};
