#include "FirstErrorOrder.h"

#include "HelperSupport.h"
#include "clsCampoRegError.h"
#include "clsDefCampo.h"
#include "clsDefError.h"
#include "clsDefObjeto.h"
#include "clsGestorErrores.h"
#include "clsRegError.h"

using helpers::trimBlanks;
using helpers::upperTrim;

namespace FirstErrorOrder {

QString fieldName(const clsRegError &error)
{
    return error.objCampo() ? error.objCampo()->strNombre() : QString();
}

std::optional<int64_t> objectOrder(const clsRegError &error, const clsGestorErrores &manager, bool report)
{
    if (trimBlanks(error.strObjeto()).isEmpty())
        return kNoObjectOrder;
    QString name = error.strObjeto();
    const auto objeto = report ? manager.objDefObjeto(name) : manager.findDefObjeto(upperTrim(name));
    if (!objeto)
        return std::nullopt;
    return objeto->lngOrden();
}

std::optional<int64_t> fieldOrder(const clsRegError &error, const clsGestorErrores &manager, bool report)
{
    const QString field = fieldName(error);
    if (manager.booCampoGenerico(field))
        return kGenericFieldOrder;
    QString objectName = error.strObjeto();
    QString name = field;
    const auto campo = report ? manager.objDefCampo(objectName, name)
                              : manager.findDefCampo(upperTrim(objectName), upperTrim(name));
    if (!campo)
        return std::nullopt;
    return campo->lngOrden();
}

Keys keysOf(const clsRegError &error, const clsGestorErrores &manager)
{
    Keys keys;
    keys.campo = fieldName(error);
    if (const auto definition = manager.findDefError(error.lngCodigo())) {
        keys.hasDefinition = true;
        keys.tipo = definition->strTipo();
        keys.errorOrder = definition->lngOrden();
    }
    if (const auto order = objectOrder(error, manager, false)) {
        keys.hasObjectOrder = true;
        keys.objectOrder = *order;
    }
    if (const auto order = fieldOrder(error, manager, false)) {
        keys.hasFieldOrder = true;
        keys.fieldOrder = *order;
    }
    return keys;
}

}  // namespace FirstErrorOrder
