#include "clsMarcasEspeciales.h"

namespace gmi {

QString clsMarcasEspeciales::strMarcaEstadistica(bool p_booKVO, const QString &p_strTipoOrigen,
                                                 bool p_booImportado) const
{
    if (!p_booKVO)
        return QStringLiteral("M");
    if (p_strTipoOrigen.trimmed().toUpper() == QLatin1String("C"))
        return p_booImportado ? QStringLiteral("U") : QStringLiteral("V");
    return p_booImportado ? QStringLiteral("W") : QStringLiteral("X");
}

}  // namespace gmi
