/*
 * Both mark stores keep their texts in a keyed Collection and differ in what an absent key yields:
 * ClsAlmacenarMarcas answers false and one blank, clsGestorMarcas the default mark it holds at
 * that moment. A repeated key is reported and the first mark stays.
 */
#include "ClsAlmacenarMarcas.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "clsGestorMarcas.h"

void ClsAlmacenarMarcas::Vaciar()
{
    while (!m_colMarcas.isEmpty()) {
        // Positions count from 1, so the first item goes each time; without the break a refused
        // removal would repeat forever.
        if (!m_colMarcas.removeAt(1)) {
            helpers::reportFailure(QStringLiteral("Vaciar"), RunError::standardDescription(kErrSubscriptOutOfRange));
            break;
        }
    }
}

void ClsAlmacenarMarcas::AsignarMarca(const QString &p_strKey, const QString &p_strMarca)
{
    if (!m_colMarcas.tryAdd(Variant(p_strMarca), p_strKey))
        helpers::reportFailure(QStringLiteral("Asignar Marca"), RunError::standardDescription(kErrDuplicateKey));
}

bool ClsAlmacenarMarcas::booRecuperarMarca(const QString &p_strKey, QString &p_strMarca) const
{
    p_strMarca = QStringLiteral(" ");
    const Variant *marca = m_colMarcas.find(p_strKey);
    if (!marca)
        return false;
    p_strMarca = marca->toString();
    return true;
}

void clsGestorMarcas::AgregarMarca(int32_t p_lngCodigoError, const QString &p_strMarca)
{
    if (!m_colMarcas.tryAdd(Variant(p_strMarca), strClaveMarca(p_lngCodigoError)))
        helpers::reportFailure(QString(), RunError::standardDescription(kErrDuplicateKey));
}

QString clsGestorMarcas::strObtenerMarca(int32_t p_lngError) const
{
    const Variant *marca = m_colMarcas.find(strClaveMarca(p_lngError));
    return marca ? marca->toString() : strMarcaDefecto;
}
