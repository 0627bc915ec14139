/*
 * Keeps a register of object definitions at run time and handles typed property values for them.
 * The register is colObjetos: each object holds its properties, and each property its type,
 * default, database field and possible values, so an object must be added before its properties,
 * and a property before its possible values. booCrearObjeto then fills a collection owned by the
 * caller with the defaults, and the typed setters and getters work on that collection after
 * checking the requested type against the register. Validation walks the same definitions and
 * gathers the errors in another collection of the caller's. Failures are shown in message boxes
 * and come back as false, an empty value or zero.
 */
#include "clsMiniGesObj.h"

#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"

using helpers::reportFailure;
using helpers::reportPlain;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace {

// Shared text for lookups that find nothing: a missing object, property or value is reported with
// the description of kErrInvalidProcedureCall.
const QString kMissingItem = RunError::standardDescription(kErrInvalidProcedureCall);

QString describe(int number) { return RunError::standardDescription(number); }

// The collection held under `key` in `collection`, when there is one.
std::optional<Collection> subCollection(const Collection &collection, const QString &key)
{
    // An empty key counts as absent and never reaches the lookup. Callers get the same nullopt for
    // an empty key, an unknown key and an item that is not a collection, so they need just one
    // test.
    if (key.isEmpty())
        return std::nullopt;
    const Variant *item = collection.find(key);
    return item ? item->toCollection() : std::nullopt;
}

// The explanatory boxes carry no title of their own.
void explain(const QString &text) { reportFailure(QString(), text); }

}  // namespace

clsMiniGesObj::clsMiniGesObj(Rules rules) : m_rules(rules) {}

// Registers an object under its normalised name, which is both the key in colObjetos and the
// OBJ_NOMBRE item. An empty or already registered name is reported and leaves the register as it
// was.
bool clsMiniGesObj::booAgregarObjeto(const QString &p_strNombre, const QString &p_strDescripcion,
                                     const QString &p_strTabla)
{
    const QString name = upperTrim(p_strNombre);
    Collection definition;
    definition.add(Variant(name), QStringLiteral("OBJ_NOMBRE"));
    definition.add(Variant(p_strDescripcion), QStringLiteral("OBJ_DESCRIPCION"));
    definition.add(Variant(p_strTabla), QStringLiteral("OBJ_TABLA"));
    // Starts empty and is filled by booAgregarPropiedad. It has to exist from the start, because
    // the property methods treat an object without this item as undefined.
    definition.add(Variant(Collection()), QStringLiteral("OBJ_PROPIEDADES"));
    // Checked before tryAdd so that an empty name gets its own message instead of the
    // duplicate-key one used for a refused insertion.
    if (name.isEmpty()) {
        reportFailure(QStringLiteral("Agregar Objeto"), describe(kErrInvalidProcedureCall));
        return false;
    }
    if (!colObjetos.tryAdd(Variant(definition), name)) {
        reportFailure(QStringLiteral("Agregar Objeto"), describe(kErrDuplicateKey));
        return false;
    }
    return true;
}

bool clsMiniGesObj::booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad,
                                        const QString &p_strDescripcion, const QString &p_strTipo,
                                        bool p_booObligatorio, const QString &p_strValorDefecto,
                                        const QString &p_strCampoBD, const QString &p_strSeparadorBD)
{
    // Working copies for callers that do not want the resolved field and separator back. They must
    // stay non-const: that is what makes the call below choose the overload taking QString
    // references; with const strings this overload would call itself without end.
    QString field = p_strCampoBD;
    QString separator = p_strSeparadorBD;
    return booAgregarPropiedad(p_strObjeto, p_strPropiedad, p_strDescripcion, p_strTipo, p_booObligatorio,
                               p_strValorDefecto, field, separator);
}

// Checks in this order: the object exists, the type is known, the default converts to that type,
// the property name is not empty, and the name is new within the object. The first failure is
// reported and ends the call. p_strCampoBD and p_strSeparadorBD are in-out: blanks that get a
// default here are handed back to the caller.
bool clsMiniGesObj::booAgregarPropiedad(const QString &p_strObjeto, const QString &p_strPropiedad,
                                        const QString &p_strDescripcion, const QString &p_strTipo,
                                        bool p_booObligatorio, const QString &p_strValorDefecto,
                                        QString &p_strCampoBD, QString &p_strSeparadorBD)
{
    const QString title = QStringLiteral("Agregar Propiedad");
    const QString object = upperTrim(p_strObjeto);
    const QString property = upperTrim(p_strPropiedad);
    const QString description = trimBlanks(p_strDescripcion);

    const std::optional<Collection> definition = subCollection(colObjetos, object);
    const std::optional<Collection> properties =
        definition ? subCollection(*definition, QStringLiteral("OBJ_PROPIEDADES")) : std::nullopt;
    // Reached when the object is unknown or its name is empty. Two boxes follow: the general
    // failure, then one naming the object that has to be created first.
    if (!properties) {
        reportFailure(title, kMissingItem);
        explain(QStringLiteral("Antes de agregar la propiedad '") + property + QStringLiteral("', debe crear el objeto '") +
                object + QStringLiteral("'."));
        return false;
    }

    const QString type = upperTrim(p_strTipo);
    // The rule set changes three things below: the separator that goes with numeric types, how a
    // boolean default is read, and whether an empty separator is kept.
    const bool engine = m_rules == Rules::EngineLibrary;
    Variant defaultValue;
    QString typeSeparator = QStringLiteral("'");
    int error = kErrNone;
    if (type == strTipoString()) {
        defaultValue = Variant(p_strValorDefecto);
    } else if (type == strTipoCurrency() || type == strTipoLong()) {
        // A blank default means zero for both numeric types. It is replaced before the conversion,
        // so "" and "  " give 0 rather than depending on how blank text converts.
        const QString text = trimBlanks(p_strValorDefecto).isEmpty() ? QStringLiteral("0") : p_strValorDefecto;
        if (type == strTipoCurrency()) {
            // When the conversion fails, defaultValue stays unset and the code left in error is
            // dealt with once for all types, after this chain.
            if (const auto amount = Variant(text).toCurrency(&error))
                defaultValue = Variant(*amount);
        } else if (const auto number = Variant(text).toLong(&error)) {
            defaultValue = Variant(*number);
        }
        // Under EngineLibrary numbers go without quotes, so the separator implied by the type
        // becomes empty. Under the other rules it stays a single quote even for numbers.
        if (engine)
            typeSeparator.clear();
    } else if (type == strTipoBoolean()) {
        // EngineLibrary reads a boolean default as a flag: "S" or "X" is true and any other text,
        // such as "1", is false, so this path cannot fail. The other rules take blank as false and
        // convert the rest, which can fail.
        if (engine) {
            const QString flag = upperTrim(p_strValorDefecto);
            defaultValue = Variant(flag == QStringLiteral("S") || flag == QStringLiteral("X"));
        } else if (trimBlanks(p_strValorDefecto).isEmpty()) {
            defaultValue = Variant(false);
        } else if (const auto flag = Variant(p_strValorDefecto).toBool(&error)) {
            defaultValue = Variant(*flag);
        }
    } else {
        explain(QStringLiteral("La propiedad '") + property + QStringLiteral("' tiene un tipo desconocido: '") + type +
                QStringLiteral("'."));
        return false;
    }
    if (error != kErrNone) {
        reportFailure(title, describe(error));
        return false;
    }
    // Must come before the field name is defaulted, since an empty property name would otherwise
    // become the field name, and before tryAdd, where it would be the key.
    if (property.isEmpty()) {
        reportFailure(title, describe(kErrInvalidProcedureCall));
        return false;
    }

    // The database field defaults to the normalised property name. The caller's string is changed
    // here, ahead of the duplicate check, so it keeps the new value even when the property is then
    // refused.
    if (p_strCampoBD.isEmpty())
        p_strCampoBD = property;
    // kSinDefinir asks for the separator of the type, while an empty string is a choice that
    // EngineLibrary respects and the other rules turn into a quote. For a Long property,
    // kSinDefinir gives "" under EngineLibrary and "'" otherwise. The quote put in place of an
    // empty string is handed back; the one resolved from kSinDefinir is not.
    QString separator = p_strSeparadorBD;
    if (separator == kSinDefinir) {
        separator = typeSeparator;
    } else if (separator.isEmpty() && !engine) {
        separator = QStringLiteral("'");
        p_strSeparadorBD = separator;
    }

    // PR_TIPO holds the normalised type, which booTipoCorrecto later compares exactly, and PR_VDEF
    // holds the converted default rather than its text, so booCrearObjeto can hand it out as it
    // is.
    Collection propertyDefinition;
    propertyDefinition.add(Variant(property), QStringLiteral("PR_NOMBRE"));
    propertyDefinition.add(Variant(description), QStringLiteral("PR_DESCRIPCION"));
    propertyDefinition.add(Variant(type), QStringLiteral("PR_TIPO"));
    propertyDefinition.add(defaultValue, QStringLiteral("PR_VDEF"));
    propertyDefinition.add(Variant(p_booObligatorio), QStringLiteral("PR_OBLIGATORIO"));
    propertyDefinition.add(Variant(p_strCampoBD), QStringLiteral("PR_CAMPO_BD"));
    propertyDefinition.add(Variant(separator), QStringLiteral("PR_SEPARADOR_BD"));
    propertyDefinition.add(Variant(Collection()), QStringLiteral("PR_VALORES_POSIBLES"));
    // The new property is added through this local handle and nothing is stored back into
    // colObjetos afterwards, so registration relies on Collection copies sharing their contents. A
    // Collection that copied deeply would need an explicit write-back here.
    Collection target = *properties;
    if (!target.tryAdd(Variant(propertyDefinition), property)) {
        reportFailure(title, describe(kErrDuplicateKey));
        return false;
    }
    return true;
}

// Builds a fresh set of values for an object: one item per registered property, keyed by its name
// and holding its default. A Long property IMPORTE registered with default "5" yields the number 5
// under "IMPORTE".
bool clsMiniGesObj::booCrearObjeto(const QString &p_strObjeto, Collection &p_colValores)
{
    const QString object = upperTrim(p_strObjeto);
    // Cleared before the lookup, so earlier contents are gone even when the object turns out to be
    // unknown.
    p_colValores.clear();
    const std::optional<Collection> definition = subCollection(colObjetos, object);
    const std::optional<Collection> properties =
        definition ? subCollection(*definition, QStringLiteral("OBJ_PROPIEDADES")) : std::nullopt;
    if (!properties) {
        reportFailure(QStringLiteral("Crear Objeto"), kMissingItem);
        explain(QStringLiteral("No se encuentra la definición del objeto '") + object + u'\'');
        return false;
    }
    for (const auto &entry : *properties) {
        // Dereferenced without a test because booAgregarPropiedad puts nothing but collections
        // here. Code that adds entries to OBJ_PROPIEDADES in another way must keep to that.
        const Collection property = *entry.value.toCollection();
        p_colValores.add(property.item(QStringLiteral("PR_VDEF")), property.item(QStringLiteral("PR_NOMBRE")).toString());
    }
    return true;
}

// Gate for every typed read and write. It looks the names up as given, so storeValue and readValue
// normalise them first. Each failure shows its own message, and callers can simply stop on false.
bool clsMiniGesObj::booTipoCorrecto(const QString &object, const QString &property, const QString &typeCode) const
{
    const QString title = QStringLiteral("Tipo Correcto");
    const std::optional<Collection> definition = subCollection(colObjetos, object);
    if (!definition) {
        reportFailure(title, kMissingItem);
        reportPlain(QString(), QStringLiteral("El objeto '") + object + QStringLiteral("' no se encuentra definido."));
        return false;
    }
    const std::optional<Collection> properties = subCollection(*definition, QStringLiteral("OBJ_PROPIEDADES"));
    const std::optional<Collection> found = properties ? subCollection(*properties, property) : std::nullopt;
    if (!found) {
        reportFailure(title, kMissingItem);
        reportPlain(QString(), QStringLiteral("La propiedad '") + property + QStringLiteral("' del objeto '") + object +
                                   QStringLiteral("' no se encuentra definida."));
        return false;
    }
    const QString declared = found->item(QStringLiteral("PR_TIPO")).toString();
    // The codes must be equal; no widening is allowed. A property declared as Long cannot be read
    // or written as Currency, even though the number would fit.
    if (declared != typeCode) {
        reportPlain(QString(), QStringLiteral("El tipo de la propiedad '") + property + QStringLiteral("' del objeto '") +
                                   object + QStringLiteral("' es '") + declared +
                                   QStringLiteral("' pretende utilizarla como '") + typeCode + u'\'');
        return false;
    }
    return true;
}

// Common path of the four setters. The object name serves just to find the declared type: the
// values are keyed by property alone, so the caller must pair each collection with the right
// object.
bool clsMiniGesObj::storeValue(Collection &values, const QString &object, const QString &property,
                               const QString &typeCode, const Variant &value, const char *label)
{
    const QString normalisedObject = upperTrim(object);
    const QString normalisedProperty = upperTrim(property);
    if (!booTipoCorrecto(normalisedObject, normalisedProperty, typeCode))
        return false;
    // Replacing means removing the old item and adding the new one. A failed removal shows that
    // the property was not in the collection, so a setter never introduces a new key. The type
    // check comes first so that a refused write leaves the old value in place.
    if (!values.remove(normalisedProperty)) {
        reportFailure(QStringLiteral("Property Let ") + QLatin1String(label), kMissingItem);
        reportPlain(QString(), QStringLiteral("No se encuentra la propiedad '") + normalisedProperty +
                                   QStringLiteral("' del objeto '") + normalisedObject + QStringLiteral("'."));
        return false;
    }
    values.add(value, normalisedProperty);
    return true;
}

// Common first half of the typed getters: normalise the names, check the declared type, then look
// the value up. Each failure has been reported by the time nullopt is returned, so callers need
// not report it again.
std::optional<Variant> clsMiniGesObj::readValue(const Collection &values, const QString &object,
                                                const QString &property, const QString &typeCode,
                                                const char *label) const
{
    const QString normalisedObject = upperTrim(object);
    const QString normalisedProperty = upperTrim(property);
    if (!booTipoCorrecto(normalisedObject, normalisedProperty, typeCode))
        return std::nullopt;
    const Variant *value = values.find(normalisedProperty);
    if (!value) {
        reportFailure(QStringLiteral("Property get ") + QLatin1String(label), kMissingItem);
        reportPlain(QString(), QStringLiteral("No se encuentra la propiedad '") + normalisedProperty +
                                   QStringLiteral("' del objeto '") + normalisedObject + QStringLiteral("'."));
        return std::nullopt;
    }
    return *value;
}

// The setters return nothing and drop the result of storeValue, so the message box is the one sign
// that a value was not stored.
void clsMiniGesObj::booValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             bool p_booValor)
{
    storeValue(p_colValores, p_strObjeto, p_strPropiedad, strTipoBoolean(), Variant(p_booValor), "booValor");
}

void clsMiniGesObj::strValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             const QString &p_strValor)
{
    storeValue(p_colValores, p_strObjeto, p_strPropiedad, strTipoString(), Variant(p_strValor), "strValor");
}

void clsMiniGesObj::curValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             Currency p_curValor)
{
    storeValue(p_colValores, p_strObjeto, p_strPropiedad, strTipoCurrency(), Variant(p_curValor), "curValor");
}

void clsMiniGesObj::lngValor(Collection &p_colValores, const QString &p_strObjeto, const QString &p_strPropiedad,
                             int32_t p_lngValor)
{
    storeValue(p_colValores, p_strObjeto, p_strPropiedad, strTipoLong(), Variant(p_lngValor), "lngValor");
}

// Second half of the typed getters: converts the value with the Variant member passed in
// `convert`. Any failure yields T(), that is false, an empty string or zero, which a caller cannot
// tell from a stored value of the same kind. The template can be defined here because its uses
// follow in this same file.
template <class T>
T clsMiniGesObj::readAs(const Collection &values, const QString &object, const QString &property,
                        const QString &typeCode, const char *label,
                        std::optional<T> (Variant::*convert)(int *) const) const
{
    const std::optional<Variant> value = readValue(values, object, property, typeCode, label);
    // readValue has already shown the reason, so nothing more is reported here.
    if (!value)
        return T();
    int error = kErrNone;
    const std::optional<T> converted = ((*value).*convert)(&error);
    if (!converted)
        reportFailure(QStringLiteral("Property get ") + QLatin1String(label), describe(error));
    return converted.value_or(T());
}

bool clsMiniGesObj::booValor(const Collection &p_colValores, const QString &p_strObjeto,
                             const QString &p_strPropiedad) const
{
    return readAs<bool>(p_colValores, p_strObjeto, p_strPropiedad, strTipoBoolean(), "booValor", &Variant::toBool);
}

QString clsMiniGesObj::strValor(const Collection &p_colValores, const QString &p_strObjeto,
                                const QString &p_strPropiedad) const
{
    return readAs<QString>(p_colValores, p_strObjeto, p_strPropiedad, strTipoString(), "strValor", &Variant::toText);
}

Currency clsMiniGesObj::curValor(const Collection &p_colValores, const QString &p_strObjeto,
                                 const QString &p_strPropiedad) const
{
    return readAs<Currency>(p_colValores, p_strObjeto, p_strPropiedad, strTipoCurrency(), "curValor",
                            &Variant::toCurrency);
}

int32_t clsMiniGesObj::lngValor(const Collection &p_colValores, const QString &p_strObjeto,
                                const QString &p_strPropiedad) const
{
    return readAs<int32_t>(p_colValores, p_strObjeto, p_strPropiedad, strTipoLong(), "lngValor", &Variant::toLong);
}

// Gives a value as bare text chosen by its declared type; the separator in PR_SEPARADOR_BD is not
// applied. Unlike the typed getters it accepts a property of any registered type. An unknown
// property has no type, so no branch applies and the result is empty, after strPropiedadTipo has
// shown the failure.
QString clsMiniGesObj::strValorSQL(const Collection &p_colValores, const QString &p_strObjeto,
                                   const QString &p_strPropiedad) const
{
    const QString object = upperTrim(p_strObjeto);
    const QString property = upperTrim(p_strPropiedad);
    const QString type = strPropiedadTipo(object, property);
    const Variant *value = p_colValores.find(property);
    if (!value) {
        reportFailure(QStringLiteral("Property get strValor"), kMissingItem);
        return {};
    }
    int error = kErrNone;
    QString result;
    if (type == strTipoString()) {
        // Text loses its surrounding blanks here, while strValor returns it as stored.
        result = trimBlanks(value->toString());
    } else if (type == strTipoCurrency()) {
        if (const auto amount = value->toCurrency(&error))
            result = amount->toString();
    } else if (type == strTipoLong()) {
        if (const auto number = value->toLong(&error))
            result = QString::number(*number);
    } else if (type == strTipoBoolean()) {
        // True becomes "S" and false the empty string, the same convention that EngineLibrary uses
        // when it reads a boolean default.
        if (const auto flag = value->toBool(&error))
            result = *flag ? QStringLiteral("S") : QString();
    }
    if (error != kErrNone)
        reportFailure(QStringLiteral("Property get strValor"), describe(error));
    return result;
}

// The object name goes to the lookup as given; unlike in the value methods, nothing normalises it
// first. The same holds for the property queries below.
QString clsMiniGesObj::strObjetoTabla(const QString &p_strObjeto) const
{
    const std::optional<Collection> definition = subCollection(colObjetos, p_strObjeto);
    if (!definition) {
        reportFailure(QStringLiteral("Tabla del objeto"), kMissingItem);
        return {};
    }
    return definition->item(QStringLiteral("OBJ_TABLA")).toString();
}

// Returns the property names without keys, for walking through them. An unknown object gives an
// empty collection after a message, just as an object without properties does without one.
Collection clsMiniGesObj::colPropiedades(const QString &p_strObjeto) const
{
    Collection names;
    const std::optional<Collection> definition = subCollection(colObjetos, p_strObjeto);
    const std::optional<Collection> properties =
        definition ? subCollection(*definition, QStringLiteral("OBJ_PROPIEDADES")) : std::nullopt;
    if (!properties) {
        reportFailure(QStringLiteral("Obtener colPropiedades"), kMissingItem);
        return names;
    }
    for (const auto &entry : *properties)
        names.add(entry.value.toCollection()->item(QStringLiteral("PR_NOMBRE")));
    return names;
}

// Finds one property definition by name or by position, depending on what `property` holds. The
// queries below share it and pass their own title, so the message tells which question failed.
std::optional<Collection> clsMiniGesObj::propertyDefinition(const QString &object, const Variant &property,
                                                            const QString &title) const
{
    const std::optional<Collection> definition = subCollection(colObjetos, object);
    const std::optional<Collection> properties =
        definition ? subCollection(*definition, QStringLiteral("OBJ_PROPIEDADES")) : std::nullopt;
    std::optional<Collection> found;
    // Used for an unknown object, an unknown name and a Variant that is neither text nor
    // convertible to a number. It is shown only if nothing is found.
    int error = kErrInvalidProcedureCall;
    if (properties) {
        // Text is tested before the numeric conversion, so the string "2" looks for a property
        // named "2", while the number 2 selects by position.
        if (property.isString()) {
            found = subCollection(*properties, *property.peek<QString>());
        } else if (const auto position = property.toLong()) {
            const Variant *item = properties->at(*position);
            found = item ? item->toCollection() : std::nullopt;
            // Set as soon as a position is used, whether or not it finds something; it matters
            // just for the report below.
            error = kErrSubscriptOutOfRange;
        }
    }
    if (!found)
        reportFailure(title, describe(error));
    return found;
}

// An unknown property gives an empty string after the message, the same result as an item that is
// empty. Items that are not text, such as a numeric default, are turned into text here.
QString clsMiniGesObj::propertyText(const QString &object, const Variant &property, const QString &item,
                                    const QString &title) const
{
    const std::optional<Collection> definition = propertyDefinition(object, property, title);
    return definition ? definition->item(item).toString() : QString();
}

QString clsMiniGesObj::strPropiedadDescripcion(const QString &p_strObjeto, const Variant &p_strPropiedad) const
{
    return propertyText(p_strObjeto, p_strPropiedad, QStringLiteral("PR_DESCRIPCION"),
                        QStringLiteral("Descripción de Propiedad"));
}

QString clsMiniGesObj::strPropiedadValorDefecto(const QString &p_strObjeto, const Variant &p_strPropiedad) const
{
    return propertyText(p_strObjeto, p_strPropiedad, QStringLiteral("PR_VDEF"),
                        QStringLiteral("Valor por defecto de Propiedad"));
}

QString clsMiniGesObj::strPropiedadCampoBD(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    return propertyText(p_strObjeto, Variant(p_strPropiedad), QStringLiteral("PR_CAMPO_BD"),
                        QStringLiteral("Campo BD de Propiedad"));
}

QString clsMiniGesObj::strPropiedadSeparadorBD(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    return propertyText(p_strObjeto, Variant(p_strPropiedad), QStringLiteral("PR_SEPARADOR_BD"),
                        QStringLiteral("Separador BD de Propiedad"));
}

// An unknown property counts as not mandatory, after propertyDefinition has reported it.
bool clsMiniGesObj::booPropiedadObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    const std::optional<Collection> definition =
        propertyDefinition(p_strObjeto, Variant(p_strPropiedad), QStringLiteral("Obligatoriedad de la propiedad"));
    return definition && definition->item(QStringLiteral("PR_OBLIGATORIO")).toBool().value_or(false);
}

QString clsMiniGesObj::strPropiedadTipo(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    return propertyText(p_strObjeto, Variant(p_strPropiedad), QStringLiteral("PR_TIPO"),
                        QStringLiteral("Tipo de Propiedad"));
}

// nullopt means that the property was not found; a property with no values registered gives an
// empty collection instead. The message title is the one strPropiedadTipo uses.
std::optional<Collection> clsMiniGesObj::colValoresPosibles(const QString &p_strObjeto,
                                                            const QString &p_strPropiedad) const
{
    const std::optional<Collection> definition =
        propertyDefinition(p_strObjeto, Variant(p_strPropiedad), QStringLiteral("Tipo de Propiedad"));
    return definition ? subCollection(*definition, QStringLiteral("PR_VALORES_POSIBLES")) : std::nullopt;
}

// Adds an allowed code and its description to a property. The code is kept as given and is also
// the key, so it must not be empty or repeated within the property. For an unknown property two
// boxes appear: one from the lookup and one from here.
bool clsMiniGesObj::booAgregarValorPosible(const QString &p_strObjeto, const QString &p_strPropiedad,
                                           const QString &p_strCodigo, const QString &p_strDescripcion)
{
    // As with new properties, the addition goes through this local handle and is not written back,
    // so it relies on Collection copies sharing their contents.
    std::optional<Collection> possible = colValoresPosibles(p_strObjeto, p_strPropiedad);
    // Doubles as the success flag: it stays empty unless a step fails, so each failure must put
    // some text in it.
    QString failure;
    if (!possible) {
        failure = describe(kErrObjectRequired);
    } else {
        Collection value;
        value.add(Variant(p_strCodigo), QStringLiteral("CODIGO"));
        value.add(Variant(p_strDescripcion), QStringLiteral("DESCRIPCION"));
        if (p_strCodigo.isEmpty())
            failure = describe(kErrInvalidProcedureCall);
        else if (!possible->tryAdd(Variant(value), p_strCodigo))
            failure = describe(kErrDuplicateKey);
    }
    if (failure.isEmpty())
        return true;
    reportFailure(QString(), QStringLiteral("Agregar Valor  (") + p_strCodigo + u',' + p_strDescripcion +
                                 QStringLiteral(").\n") + failure);
    return false;
}

// Checks the mandatory properties of an object against a set of values and lists the ones left
// blank in p_colErrores, replacing what was there.
bool clsMiniGesObj::booValidarDatosObligatorios(const QString &p_strObjeto, const Collection &p_colValores,
                                                Collection &p_colErrores) const
{
    p_colErrores.clear();
    bool failed = false;
    for (const auto &entry : colPropiedades(p_strObjeto)) {
        const QString name = entry.value.toString();
        if (!booPropiedadObligatorio(p_strObjeto, name))
            continue;
        const Variant *value = p_colValores.find(name);
        // A value absent from the collection is a fault in the data set rather than a blank field.
        // It is reported at once and not listed, so the result can be false while p_colErrores is
        // empty.
        if (!value) {
            reportFailure(QStringLiteral("Validar Datos Obligatorios"), kMissingItem);
            failed = true;
            continue;
        }
        const QString type = strPropiedadTipo(p_strObjeto, name);
        bool missing = false;
        // Blank text is missing, and so is a number equal to zero or one that does not convert: a
        // mandatory Long holding 0 is listed as an error. A boolean is never missing, since false
        // is a valid answer.
        if (type == strTipoString())
            missing = trimBlanks(value->toString()).isEmpty();
        else if (type == strTipoLong() || type == strTipoCurrency())
            missing = value->toDouble().value_or(0.0) == 0.0;
        if (missing)
            AgregarError(name, strPropiedadDescripcion(p_strObjeto, Variant(name)), QStringLiteral("Falta dato obligatorio."),
                         p_colErrores);
    }
    return p_colErrores.isEmpty() && !failed;
}

// Appends one error without a key, so the same field can appear several times. The item names are
// the ones MostrarError reads.
void clsMiniGesObj::AgregarError(const QString &p_strCampo, const QString &p_strDescripcionCampo,
                                 const QString &p_strError, Collection &p_colErrores) const
{
    Collection entry;
    entry.add(Variant(p_strCampo), QStringLiteral("CAMPO"));
    entry.add(Variant(p_strDescripcionCampo), QStringLiteral("DESCRIPCION"));
    entry.add(Variant(p_strError), QStringLiteral("ERROR"));
    p_colErrores.add(Variant(entry));
}

// Shows a single entry as built by AgregarError, not the whole error list. The description goes on
// a line above the error: "Campo: Importe", then "Error: Falta dato obligatorio.". The CAMPO item
// is not shown.
void clsMiniGesObj::MostrarError(const QString &p_strTitulo, const Collection &p_colError) const
{
    auto itemText = [&](const char *key) {
        const Variant *item = p_colError.find(QLatin1String(key));
        // A missing item reads as empty text, so an entry without DESCRIPCION still shows its
        // error, just without the field line.
        return item ? item->toString() : QString();
    };
    QString text = QStringLiteral("Error: ") + itemText("ERROR");
    const QString description = itemText("DESCRIPCION");
    if (!description.isEmpty())
        text = QStringLiteral("Campo: ") + description + u'\n' + text;
    reportFailure(p_strTitulo, text);
}
