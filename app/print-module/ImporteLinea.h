#pragma once
// The amount of an operation line as the record checks hand it on, and the scaling of a record's
// cents.
// Amounts: a record's amount fields hold cents. An instance filled from a record holds those
// cents as whole units until they are scaled (booFormatearImportes for a line of operation or
// rectification, booValidarDeclaracion for the declared totals): always an exact division in
// Currency, so every cent is kept and sums are compared exactly.
#include "Currency.h"

#include <QString>

#include <cstdint>

namespace zhm {

// The amount that a field's cents stand for: the cents divided by 100 in Currency, exact for
// whole cents (anything finer is rounded half to even).
inline Currency curDeCentimos(Currency p_curCentimos)
{
    const int64_t raw = p_curCentimos.raw();
    int64_t cociente = raw / 100;
    const int64_t resto = raw % 100;
    const int64_t doble = (resto < 0 ? -resto : resto) * 2;
    if (doble > 100 || (doble == 100 && cociente % 2 != 0))
        cociente += raw < 0 ? -1 : 1;
    return Currency::fromRaw(cociente);
}

// The amount of an operation line as the checks make it, under the property it belongs to.
struct ImporteLinea {
    QString strPropiedad;
    Currency curImporte;
};

}  // namespace zhm
