#pragma once
// Validator of a Spanish customer account code (CCC) of twenty digits, given in its four
// parts: entity (4), branch (4), control digits (2) and account number (10). It computes the
// two control digits again by the published rule and compares them with the ones given.
// It keeps no error code and shows nothing: booValidar is its only answer.
//
// Each part is stored through a numeric mask of its width: a text that reads as a whole
// number (blanks around, an optional sign, decimals rounded) is written with leading zeros
// up to the width ("49" as entity is "0049"); a longer number is kept whole, and a text that
// does not read as a number is stored as it is.

#include <QString>

class clsValBanco {
public:
    clsValBanco() = default;

    void strEntidad(const QString &value);
    void strSucursal(const QString &value);
    void strDC(const QString &value);
    void strCuenta(const QString &value);
    const QString &strEntidad() const { return m_strEntidad; }
    const QString &strSucursal() const { return m_strSucursal; }
    const QString &strDC() const { return m_strDC; }
    const QString &strCuenta() const { return m_strCuenta; }

    // True when the stored control digits are the ones the other parts call for. False when
    // the entity or the account number reads as 0, and when a part is not exactly its width
    // in digits (a letter or a fifth entity digit never makes a valid account).
    bool booValidar() const;

private:
    // The two control digits of the stored entity, branch and account number.
    bool booCalcularDC(QString &controlDigits) const;

    QString m_strEntidad = QStringLiteral("0000");
    QString m_strSucursal = QStringLiteral("0000");
    QString m_strDC = QStringLiteral("00");
    QString m_strCuenta = QStringLiteral("0000000000");
};
