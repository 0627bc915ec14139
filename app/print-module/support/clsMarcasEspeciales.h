#pragma once
// clsMarcasEspeciales: the one-letter statistic mark of a presentation's origin, from the KVO
// flag of the parameter file, the origin type (TIPO_ORIGEN) and whether the data were
// imported. Keeps no state; never shows a message.
#include <QString>

namespace gmi {

class clsMarcasEspeciales {
public:
    // "M" without the KVO flag; with it "U"/"V" for origin "C" (imported or not), "W"/"X" for
    // any other origin. The origin is compared trimmed and upper-cased.
    QString strMarcaEstadistica(bool p_booKVO, const QString &p_strTipoOrigen, bool p_booImportado) const;
};

}  // namespace gmi
