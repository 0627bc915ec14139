#pragma once
// Numbers as the lists show and print them: the patterns "##,##0.00" and "##,##0." followed
// by n zeros, in the program's fixed notation ("." between thousands, "," before the
// decimals: "1.234.567,50"). Amounts go through Currency, never through double.

#include "Currency.h"
#include "Variant.h"

#include <QString>
#include <optional>

namespace helpers {

// The value under the grouped pattern with `decimals` decimals (0 to 9), rounding half to
// even; nullopt when the value is not a number (Empty, Null, a text that does not read as
// one in the program's notation or with "." as the decimal point, an object).
std::optional<QString> formatGrouped(const Variant &value, int decimals);
QString formatGrouped(Currency value, int decimals);

// The number a text shows, read in the program's notation ("1.234,5", "-12,00") or in the
// canonical one ("1234.5"); nullopt when it is neither.
std::optional<double> groupedTextToNumber(const QString &text);

}  // namespace helpers
