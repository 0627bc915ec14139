#include "clsIdentificacion.h"

#include "HelperSupport.h"
#include "KVG_COL.h"
#include "RunError.h"

using helpers::reportFailure;
using helpers::upperTrim;

bool clsIdentificacion::booAgregarClave(QString &p_strCampo, QString &p_strValorCampo)
{
    const QString title = QStringLiteral("Agregar Clave");
    p_strCampo = upperTrim(p_strCampo);
    p_strValorCampo = upperTrim(p_strValorCampo);
    // An empty key would store the value where no key can reach it again.
    if (p_strCampo.isEmpty()) {
        reportFailure(title, QStringLiteral("La clave está vacía"));
        return false;
    }
    if (KVG_COL::booExisteElemento(p_strCampo, m_colClaves)) {
        reportFailure(title, QStringLiteral("La clave ") + p_strCampo + QStringLiteral(" ya existe en la lista de claves"));
        return false;
    }
    try {
        m_colClaves.add(Variant(p_strValorCampo), p_strCampo);
    } catch (const RunError &error) {
        reportFailure(title, error.description());
        return false;
    }
    return true;
}

QString clsIdentificacion::strValorClave(QString &p_strCampo) const
{
    p_strCampo = upperTrim(p_strCampo);
    const Variant *value = p_strCampo.isEmpty() ? nullptr : m_colClaves.find(p_strCampo);
    if (!value) {
        reportFailure(QStringLiteral("Valor Clave"),
                      QStringLiteral("La clave ") + p_strCampo + QStringLiteral(" no existe en la lista de claves"));
        return QString();
    }
    return value->toString();
}
