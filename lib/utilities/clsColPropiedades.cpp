#include "clsColPropiedades.h"

#include "CollectionLookup.h"
#include "RunError.h"

Variant clsColPropiedades::Propiedad(const Variant &p_varClave) const
{
    if (!m_properties)
        throw RunError::fromNumber(kErrObjectRequired);
    if (const Variant *value = findByKeyOrPosition(*m_properties, p_varClave))
        return *value;
    throw RunError::fromNumber(p_varClave.isString() ? kErrInvalidProcedureCall : kErrSubscriptOutOfRange);
}

bool clsColPropiedades::booExiste(const Variant &p_varClave, Variant *p_varValor) const
{
    const Variant *value = m_properties ? findByKeyOrPosition(*m_properties, p_varClave) : nullptr;
    if (!value)
        return false;
    if (p_varValor)
        *p_varValor = *value;
    return true;
}

bool clsColPropiedades::booTieneValor(const Variant &p_varClave, Variant *p_varValor) const
{
    Variant value;
    if (!booExiste(p_varClave, &value) || value.isEmpty() || value.isNull())
        return false;
    if (p_varValor)
        *p_varValor = value;
    return true;
}

template <class T, class Convert> T clsColPropiedades::typed(const Variant &key, T neutral, Convert convert) const
{
    Variant value;
    if (!booTieneValor(key, &value))
        return neutral;
    int error = kErrNone;
    const std::optional<T> converted = convert(value, &error);
    if (!converted)
        throw RunError::fromNumber(error == kErrNone ? kErrTypeMismatch : error);
    return *converted;
}

QString clsColPropiedades::strPropiedad(const Variant &p_varClave) const
{
    return typed<QString>(p_varClave, QString(), [](const Variant &v, int *e) { return v.toText(e); });
}

int32_t clsColPropiedades::lngPropiedad(const Variant &p_varClave) const
{
    return typed<int32_t>(p_varClave, 0, [](const Variant &v, int *e) { return v.toLong(e); });
}

int16_t clsColPropiedades::intPropiedad(const Variant &p_varClave) const
{
    return typed<int16_t>(p_varClave, 0, [](const Variant &v, int *e) { return v.toInteger(e); });
}

Currency clsColPropiedades::curPropiedad(const Variant &p_varClave) const
{
    return typed<Currency>(p_varClave, Currency(), [](const Variant &v, int *e) { return v.toCurrency(e); });
}

double clsColPropiedades::dblPropiedad(const Variant &p_varClave) const
{
    return typed<double>(p_varClave, 0.0, [](const Variant &v, int *e) { return v.toDouble(e); });
}
