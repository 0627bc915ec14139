#pragma once
// The presenter of a presentation: records "0" and "6" as the read loop hands them over.
// Every finding becomes a line of the error file through ColeccionarError; a check answers
// false for a grave finding and leaves warnings and messages out of its answer. Run-time
// failures are trapped by the member itself: an information box titled with its label, then
// the member goes on with its next step and answers false.
#include "Collection.h"

#include <QString>
#include <QStringList>

namespace zhm {

class clsPresentacion;

// The presenter's two records, kept for the support file and merged into one "PRESENTADOR"
// instance (created in colValores by the run controller before the reading).
class clsPresentador {
public:
    explicit clsPresentador(clsPresentacion *p_objPresentacion) : objPresentacion(p_objPresentacion) {}
    clsPresentacion *objPresentacion;
    Collection colValores;
    QStringList colRegistros;  // the "0" line with "C" in SOPORTE, then the "6" line

    // "827" unless a "0" finds no line kept and a "6" exactly one; then keeps the line, counts a
    // "0" in the presentation's record counter, copies the values and, after the "6", checks the
    // presenter (p_booPresentadorCorrecto cleared when it is wrong).
    bool booCargarRegistro(QString p_strRegistro, const QString &p_strTipo, bool &p_booPresentadorCorrecto);
    // Writes "C" into SOPORTE of a "0" line (false when that failed) and keeps the line.
    bool booGuardarRegistro(QString &p_strRegistro, const QString &p_strTipo);

private:
    bool booValidarRegistrosPresentador(bool &p_booPresentadorCorrecto);
};

}  // namespace zhm
