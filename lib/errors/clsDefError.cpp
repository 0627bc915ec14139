#include "clsDefError.h"

#include "HelperSupport.h"
#include "RunError.h"
#include "clsGestorErrores.h"

bool clsDefError::booValidarTipoError(Variant &p_strTipo) const
{
    int error = 0;
    const std::optional<QString> text = p_strTipo.toText(&error);
    if (!text) {
        helpers::reportFailure(QStringLiteral("Validar Tipo Error"), RunError::standardDescription(error));
        return false;
    }
    const QString word = helpers::upperTrim(*text);
    p_strTipo = word;
    return word == clsGestorErrores::strCodigoGRAVE() || word == clsGestorErrores::strCodigoAVISO()
        || word == clsGestorErrores::strCodigoMENSAJE();
}

bool clsDefError::isKind(const QString &word, const QString &shortCode) const
{
    const QString stored = helpers::upperTrim(m_strTipo);
    return stored == word || stored == shortCode;
}

bool clsDefError::booEsAviso(const std::shared_ptr<clsGestorErrores> &p_objGesErrores) const
{
    return p_objGesErrores && isKind(p_objGesErrores->strCodigoAVISO(), QStringLiteral("AVI"));
}

bool clsDefError::booEsGrave(const std::shared_ptr<clsGestorErrores> &p_objGesErrores) const
{
    return p_objGesErrores && isKind(p_objGesErrores->strCodigoGRAVE(), QStringLiteral("GRV"));
}

bool clsDefError::booEsMensaje(const std::shared_ptr<clsGestorErrores> &p_objGesErrores) const
{
    return p_objGesErrores && isKind(p_objGesErrores->strCodigoMENSAJE(), QStringLiteral("MEN"));
}

QString clsDefError::canonicalType(const QString &stored)
{
    const QString word = helpers::upperTrim(stored);
    if (word == clsGestorErrores::strCodigoGRAVE() || word == QLatin1String("GRV"))
        return clsGestorErrores::strCodigoGRAVE();
    if (word == clsGestorErrores::strCodigoAVISO() || word == QLatin1String("AVI"))
        return clsGestorErrores::strCodigoAVISO();
    if (word == clsGestorErrores::strCodigoMENSAJE() || word == QLatin1String("MEN"))
        return clsGestorErrores::strCodigoMENSAJE();
    return {};
}
