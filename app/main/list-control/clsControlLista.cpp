/*
 * Loads the columns of a list from its definition table and answers questions about each one's
 * type code and stored row. The typed readers go through booTieneValor and that one through
 * booExiste, so a missing, Null or empty value takes one path to "" or 0. LeerDefinicion uses
 * these readers to fill the public fields of each column, and the type tests then look at
 * strTipoDato alone.
 */
#include "clsControlLista.h"

#include "HelperSupport.h"
#include "StorageEngine.h"

#include <memory>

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

// The value is handed out even when the answer is false because it is Null or empty; only a
// missing key leaves p_varValor untouched.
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

// Amounts count as numeric, but percentages, dates and booleans do not, so a caller that treats
// those apart must ask for them by their own tests.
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
    // The last character of the code is the number of decimals, so this form allows one digit at
    // most: "PR2" gives 2 and "PR0" gives 0.
    return int(Val(strTipoDato.right(1)));
}

bool clsControlLista::booEstablecerOrden(const QString &p_strCampo, Collection &p_colOrden,
                                         const QString &p_strTipoOrden) const
{
    try {
        Collection entry;
        entry.add(p_strCampo, QStringLiteral("CAMPO"));
        entry.add(p_strTipoOrden, QStringLiteral("TIPO_ORDEN"));
        // The entry goes in without a key, so this step accepts the same field twice;
        // ModeloLista::ordenDe is where each field is kept once.
        p_colOrden.add(entry);
        return true;
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Establecer Orden"), RunError::describe(error));
        return false;
    }
}

Collection clsControlLista::LeerDefinicion(platform::Database &p_db, const QString &p_strTabla, const QString &p_strNombre,
                                           const QString &p_strIdiomaTexto, bool p_booEuskera, Collection &p_colClaves)
{
    auto enIdioma = [p_booEuskera](const QString &castilian, const QString &basque) { return p_booEuskera ? basque : castilian; };
    Collection definition;
    // The table name comes from the program, never from the user; the list name is bound.
    if (!p_db.hasTable(p_strTabla))
        throw RunError(platform::kEngineTableNotFound,
                       enIdioma(QStringLiteral("No existe la tabla de definiciones de listas '%1'."),
                                QStringLiteral("Ez dago zerrenden definizioen '%1' taula."))
                           .arg(p_strTabla));
    platform::Recordset rows = p_db.openRecordset(
        QStringLiteral("SELECT * FROM [%1] WHERE dgNombre = ? ORDER BY dgPosicion").arg(p_db.tableName(p_strTabla)),
        platform::Bindings{Variant(p_strNombre)});
    // A list without rows is an error and not an empty definition, so the collection returned at
    // the end holds at least one column.
    if (rows.recordCount() == 0)
        throw RunError(platform::kEngineNoCurrentRecord,
                       enIdioma(QStringLiteral("La lista '%1' no tiene columnas definidas."),
                                QStringLiteral("'%1' zerrendak ez du zutaberik definituta."))
                           .arg(p_strNombre));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // The whole row is kept under its column names, so a table column that has no field in
        // this class can still be read through Propiedad.
        Collection row;
        for (int i = 0; i < rows.fieldCount(); ++i)
            row.add(rows.value(i), rows.fieldName(i));
        auto column = std::make_shared<clsControlLista>();
        clsControlLista reader;
        reader.colPropiedades(row);
        column->colPropiedades(row);
        column->strAlineacion = reader.strPropiedad(QStringLiteral("dgAlineacion"));
        const int16_t maxLength = reader.intPropiedad(QStringLiteral("dgMaxLong"));
        // A missing, zero or negative maximum length is stored as 0, so intMaxLong is never below
        // 0.
        column->intMaxLong = maxLength > 0 ? maxLength : int16_t(0);
        column->lngAncho = reader.lngPropiedad(QStringLiteral("dgAncho"));
        column->strOrigenDato = reader.strPropiedad(QStringLiteral("dgOrigenDato"));
        column->strTipoDato = reader.strPropiedad(QStringLiteral("dgTipoDato"));
        column->strTabla = reader.strPropiedad(QStringLiteral("dgTabla"));
        // The mark counts in either case, "x" or "X". The keys follow dgPosicion, the same order
        // as the columns.
        if (reader.strPropiedad(QStringLiteral("dgClave")).toUpper() == QLatin1String("X"))
            p_colClaves.add(column->strOrigenDato);
        // The language picks the table column: "EUS" reads dgTextoEUS. When the table has no such
        // column the label is empty and nothing is thrown.
        column->strEtiqueta = reader.strPropiedad(QStringLiteral("dgTexto") + p_strIdiomaTexto);
        // Columns without an origin can be reached by position only, so several may stand in one
        // list. A named origin is the lookup key of its column and must therefore be unique;
        // tryAdd refuses the second one and the reading stops there.
        if (helpers::trimBlanks(column->strOrigenDato).isEmpty())
            definition.add(Variant(std::static_pointer_cast<ObjectBase>(column)));
        else if (!definition.tryAdd(Variant(std::static_pointer_cast<ObjectBase>(column)), column->strOrigenDato))
            throw RunError(kErrDuplicateKey,
                           enIdioma(QStringLiteral("El campo '%2' está repetido en la lista '%1'."),
                                    QStringLiteral("'%2' eremua errepikatuta dago '%1' zerrendan."))
                               .arg(p_strNombre, column->strOrigenDato));
    }
    return definition;
}
