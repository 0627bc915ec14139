#include "clsControlLista.h"

#include "HelperSupport.h"

Variant clsControlLista::Propiedad(const QString &p_varClave) const { return m_row.item(p_varClave); }

bool clsControlLista::booExiste(const QString &p_varClave, Variant *p_varValor) const
{
    const Variant *value = m_row.find(p_varClave);
    if (!value)
        return false;
    if (p_varValor)
        *p_varValor = *value;
    return true;
}

bool clsControlLista::booTieneValor(const QString &p_varClave, Variant *p_varValor) const
{
    Variant value;
    if (!booExiste(p_varClave, &value))
        return false;
    if (p_varValor)
        *p_varValor = value;
    return !value.isEmpty() && !value.isNull() && !(value.isString() && value.peek<QString>()->isEmpty());
}

QString clsControlLista::strPropiedad(const QString &p_varClave) const
{
    Variant value;
    return booTieneValor(p_varClave, &value) ? value.asText() : QString();
}

int32_t clsControlLista::lngPropiedad(const QString &p_varClave) const
{
    Variant value;
    return booTieneValor(p_varClave, &value) ? value.asLong() : 0;
}

int16_t clsControlLista::intPropiedad(const QString &p_varClave) const
{
    Variant value;
    return booTieneValor(p_varClave, &value) ? value.asInteger() : int16_t(0);
}

Currency clsControlLista::curPropiedad(const QString &p_varClave) const
{
    Variant value;
    return booTieneValor(p_varClave, &value) ? value.asCurrency() : Currency();
}

double clsControlLista::dblPropiedad(const QString &p_varClave) const
{
    Variant value;
    return booTieneValor(p_varClave, &value) ? value.asDouble() : 0.0;
}

bool clsControlLista::booTexto() const
{
    return strTipoDato == QLatin1String("STR") || strTipoDato == QLatin1String("TXT") || strTipoDato == QLatin1String("TX");
}

bool clsControlLista::booImporte() const
{
    return strTipoDato == QLatin1String("IMP") || strTipoDato == QLatin1String("IM");
}

bool clsControlLista::booNumerico() const
{
    return booNumericoEntero() || booNumericoDecimal() || booNumericoDoble() || booImporte() || booNumericoNum()
        || booNumericoLng() || booNumericoCur();
}

bool clsControlLista::booPorcentaje() const { return strTipoDato.size() == 3 && strTipoDato.startsWith(QLatin1String("PR")); }

int clsControlLista::intDecimalesPorcentaje() const
{
    if (!booPorcentaje())
        return 0;
    return int(Val(strTipoDato.right(1)));
}

bool clsControlLista::booEstablecerOrden(const QString &p_strCampo, Collection &p_colOrden,
                                         const QString &p_strTipoOrden) const
{
    try {
        Collection entry;
        entry.add(p_strCampo, QStringLiteral("CAMPO"));
        entry.add(p_strTipoOrden, QStringLiteral("TIPO_ORDEN"));
        p_colOrden.add(entry);
        return true;
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Establecer Orden"), RunError::describe(error));
        return false;
    }
}
