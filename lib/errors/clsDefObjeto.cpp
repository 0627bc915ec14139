#include "clsDefObjeto.h"

#include "HelperSupport.h"
#include "clsDefCampo.h"

std::shared_ptr<clsDefCampo> clsDefObjeto::findCampo(const QString &normalisedName) const
{
    const Variant *item = m_colCampos.find(normalisedName);
    return item ? item->objectAs<clsDefCampo>() : nullptr;
}

std::shared_ptr<clsDefCampo> clsDefObjeto::objCampo(QString &p_strNombreCampo) const
{
    p_strNombreCampo = helpers::upperTrim(p_strNombreCampo);
    auto campo = findCampo(p_strNombreCampo);
    if (!campo)
        helpers::reportFailure(QStringLiteral("Propiedad Obtener Campo"),
                               QStringLiteral("No existe el campo ") + p_strNombreCampo
                                   + QStringLiteral(" en el objeto ") + m_strNombre.toUpper());
    return campo;
}
