#pragma once
// clsColPropiedades: typed reads of named values out of a keyed collection the caller owns.
// The bag keeps a reference to the caller's collection (later changes are seen) and never
// changes it. A key is a variant holding a text key or a 1-based position.
//
// Failures: booExiste and booTieneValor never fail. Propiedad throws RunError for a missing
// key (5) or position (9), or when no collection is set (424). The typed getters answer the
// empty text or 0 for a missing key, no collection or an Empty or Null value, and throw the
// conversion's RunError (13 type mismatch, 6 overflow) for a value that does not convert.
// Nothing is shown.

#include "Collection.h"
#include "Currency.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

class clsColPropiedades {
public:
    void setColPropiedades(const Collection &p_colPropiedades) { m_properties = p_colPropiedades; }

    // The stored value, unchanged.
    Variant Propiedad(const Variant &p_varClave) const;

    QString strPropiedad(const Variant &p_varClave) const;
    int32_t lngPropiedad(const Variant &p_varClave) const;
    int16_t intPropiedad(const Variant &p_varClave) const;
    Currency curPropiedad(const Variant &p_varClave) const;
    double dblPropiedad(const Variant &p_varClave) const;

    // True when the key is found; the value is then copied to *p_varValor when given
    // (otherwise *p_varValor is left as it was).
    bool booExiste(const Variant &p_varClave, Variant *p_varValor = nullptr) const;
    // True when the key is found and its value is neither Empty nor Null; the value is then
    // copied to *p_varValor when given.
    bool booTieneValor(const Variant &p_varClave, Variant *p_varValor = nullptr) const;

private:
    // The value under the key converted by `convert`, or `neutral` when it has no value.
    template <class T, class Convert> T typed(const Variant &key, T neutral, Convert convert) const;

    std::optional<Collection> m_properties;
};
