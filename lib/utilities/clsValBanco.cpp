#include "clsValBanco.h"

#include "ValidatorText.h"
#include "Variant.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<int, 10> kWeights = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
constexpr int kEntityWidth = 4;
constexpr int kBranchWidth = 4;
constexpr int kControlWidth = 2;
constexpr int kAccountWidth = 10;
// Beyond this a double no longer holds every whole number, so the text is kept as typed.
constexpr double kLargestExactWhole = 1e15;

// The numeric mask of a part: a number becomes its whole value with leading zeros.
QString masked(const QString &text, int width)
{
    const std::optional<double> value = textToNumber(text);
    if (!value || std::fabs(*value) >= kLargestExactWhole)
        return text;
    const long long whole = std::llround(*value);
    const QString digits = validatortext::zeroPaddedFront(QString::number(whole < 0 ? -whole : whole), width);
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

// The digit at 1-based `position`; other characters and positions past the end count 0.
int digitAt(const QString &text, int position)
{
    if (position < 1 || position > text.size())
        return 0;
    const QChar c = text[position - 1];
    return validatortext::isDigit(c) ? c.digitValue() : 0;
}

int controlDigitOf(int sum)
{
    const int digit = 11 - sum % 11;
    return digit == 11 ? 0 : digit == 10 ? 1 : digit;
}

bool isDigitsOfWidth(const QString &text, int width)
{
    return text.size() == width && validatortext::allDigits(text);
}

}  // namespace

void clsValBanco::strEntidad(const QString &value)
{
    m_strEntidad = masked(value, kEntityWidth);
}

void clsValBanco::strSucursal(const QString &value)
{
    m_strSucursal = masked(value, kBranchWidth);
}

void clsValBanco::strDC(const QString &value)
{
    m_strDC = masked(value, kControlWidth);
}

void clsValBanco::strCuenta(const QString &value)
{
    m_strCuenta = masked(value, kAccountWidth);
}

bool clsValBanco::booCalcularDC(QString &controlDigits) const
{
    // Entity and branch stand behind two leading zeros: their eight digits take weights 3 to 10.
    const QString entityAndBranch = m_strEntidad + m_strSucursal;
    int firstSum = 0;
    for (int position = 8; position >= 1; --position)
        firstSum += kWeights[position + 1] * digitAt(entityAndBranch, position);
    int secondSum = 0;
    for (int position = 10; position >= 1; --position)
        secondSum += kWeights[position - 1] * digitAt(m_strCuenta, position);
    controlDigits = QString::number(controlDigitOf(firstSum)) + QString::number(controlDigitOf(secondSum));
    return true;
}

bool clsValBanco::booValidar() const
{
    if (Val(m_strEntidad) == 0 || Val(m_strCuenta) == 0)
        return false;
    if (!isDigitsOfWidth(m_strEntidad, kEntityWidth) || !isDigitsOfWidth(m_strSucursal, kBranchWidth)
        || !isDigitsOfWidth(m_strDC, kControlWidth) || !isDigitsOfWidth(m_strCuenta, kAccountWidth))
        return false;
    QString expected;
    return booCalcularDC(expected) && m_strDC == expected;
}
