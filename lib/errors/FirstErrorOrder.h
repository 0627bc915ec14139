#pragma once
// The orders by which an error list picks its first error of a type: the object's order,
// then the field's order within the object, then the error definition's order; earlier
// registration breaks every tie. Written once here for the list's walk and for its index.
//
// A field that is a generic pseudo-field ("$AVISO", "$GENERAL") comes after every real
// field of its object. A registered error without object (the one a list registers for an
// undefined code, object or field) comes before every object: it says the validation itself
// went wrong.

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

class clsGestorErrores;
class clsRegError;

namespace FirstErrorOrder {

constexpr int64_t kGenericFieldOrder = 99999999;
constexpr int64_t kNoObjectOrder = std::numeric_limits<int64_t>::min();

// The error's field name (empty when it has no field record).
QString fieldName(const clsRegError &error);

// The object's order; nothing when the object has no definition. With `report`, the
// manager's lookup shows its box for a missing object.
std::optional<int64_t> objectOrder(const clsRegError &error, const clsGestorErrores &manager, bool report);
// The field's order within the error's object; nothing when the field has no definition.
std::optional<int64_t> fieldOrder(const clsRegError &error, const clsGestorErrores &manager, bool report);

// Everything the first-error rule reads of one registered error, looked up without boxes.
struct Keys {
    bool hasDefinition = false;
    QString tipo;  // the definition's stored type word
    int64_t errorOrder = 0;
    QString campo;
    bool hasObjectOrder = false;
    int64_t objectOrder = 0;
    bool hasFieldOrder = false;
    int64_t fieldOrder = 0;
};
Keys keysOf(const clsRegError &error, const clsGestorErrores &manager);

}  // namespace FirstErrorOrder
