/*
 * Pure functions pad or cut text for fixed-width report lines, and a small state machine tracks
 * sections in a string the caller owns, which must start as one blank and be passed back unaltered
 * between records.
 */
#include "ModFunction.h"

namespace ModFunction {

QString strAjustarTexto(int16_t width, const QString &text, bool cut)
{
    const int target = qMax<int>(0, width);
    if (text.size() == target)
        return text;
    if (text.size() > target)
        return cut ? text.left(target) : text;
    return text + QString(target - text.size(), u' ');
}

QString strAjustarNumero(int32_t value, int width)
{
    const int target = qMax(0, width);
    // Zero shows as blanks: in width 4, 0 gives four blanks and 12 gives "  12".
    const QString digits = value == 0 ? QString() : QString::number(value);
    if (digits.size() > target)
        return digits.left(target);
    return QString(target - digits.size(), u' ') + digits;
}

bool booCambioSeccion(const QString &kind, QString &state)
{
    const QString ini = QStringLiteral("INI");
    const QString fir = QStringLiteral("FIR");
    if (state == QStringLiteral(" ")) {
        if (kind != ini)
            return false;
        state = QStringLiteral("I");
        return true;
    }
    if (state == QStringLiteral("I")) {
        if (kind == ini || kind == fir)
            return false;
        state = QStringLiteral("D");
        return true;
    }
    // From the blank state, the records INI, data, data, FIR answer true, true, false, true:
    // further data in an open section is no change.
    if (state == QStringLiteral("D")) {
        if (kind == ini) {
            state = QStringLiteral("I");
            return true;
        }
        if (kind == fir) {
            state = QStringLiteral(" ");
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace ModFunction
