// One field's value written as an SQL literal.
#include "SqlConnectionFixture.h"

#include "clsConexionCampo.h"

namespace {

// Loads a field from a row of five texts in the order CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS.
// The connection and table names are passed apart, so the row is two columns shorter than a
// ConnectionRow.
clsConexionCampo field(const QString &property, const QString &baseType)
{
    Collection row;
    for (const QString &value : {QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("PRUEBA"), property, baseType})
        row.add(Variant(value));
    clsConexionCampo loaded;
    EXPECT_TRUE(loaded.booCargarPropiedades(QStringLiteral("C"), QStringLiteral("T"), row));
    return loaded;
}

}  // namespace

// A text in a NUM field stays unquoted only if it is an optional minus sign, digits and, after a
// point, more digits: "-007" passes as it stands, while "12.", ".5" and "1e5" are quoted like
// ordinary text. Zero, an empty text and an impossible date such as 31-02-2010 become NULL. A
// boolean is written 'S' or 'N' even in a NUM field.
TEST_F(SqlConnectionTest, valuesAreWrittenAsQuotedTextsPlainNumbersOrNull)
{
    struct Case {
        QString property;
        Variant value;
        QString baseType;
        QString literal;
    };
    const Case cases[] = {
        {"A", Variant(int32_t(0)), "NUM", "NULL"},
        {"A", Variant(int32_t(-5)), "NUM", "-5"},
        {"A", Variant(int32_t(-5)), "TXT", "'-5'"},
        {"IMPORTE", Variant(*Currency::fromText("12.5")), "NUM", "12.50"},
        {"IMPORTE", Variant(Currency()), "NUM", "NULL"},
        {"B", Variant("O'Brien"), "TXT", "'O''Brien'"},
        {"B", Variant("  x  "), "TXT", "'x'"},
        {"B", Variant(""), "TXT", "NULL"},
        {"B", Variant("12.50"), "NUM", "12.50"},
        {"B", Variant("1.2.3"), "NUM", "'1.2.3'"},
        {"B", Variant("-007"), "NUM", "-007"},
        {"B", Variant("12."), "NUM", "'12.'"},
        {"B", Variant(".5"), "NUM", "'.5'"},
        {"B", Variant("-"), "NUM", "'-'"},
        {"B", Variant("--5"), "NUM", "'--5'"},
        {"B", Variant("1e5"), "NUM", "'1e5'"},
        {"B", Variant("5-"), "NUM", "'5-'"},
        {"B", Variant("5; DELETE"), "NUM", "'5; DELETE'"},
        {"SI", Variant(true), "TXT", "'S'"},
        {"SI", Variant(true), "NUM", "'S'"},
        {"SI", Variant(false), "TXT", "'N'"},
        {"FECHA", Variant("05-03-2010"), "FEC", "'2010-03-05'"},
        {"FECHA", Variant("31-02-2010"), "FEC", "NULL"},
    };
    loadTestDefinitions();
    for (const Case &c : cases) {
        // A new set for each case keeps the value of one case from reaching the next.
        Collection set = testSet();
        Collection values = instance(set, QStringLiteral("PRUEBA"));
        values.replace(c.property, c.value);
        box().clear();
        const std::optional<QString> literal = field(c.property, c.baseType).strValorBAS(set, m_objects);
        // An empty optional means that the value could not be read, whereas the text NULL is a
        // valid result. This must be checked before the optional is dereferenced.
        ASSERT_TRUE(literal.has_value()) << c.property.toStdString() << " " << c.value.toString().toStdString();
        EXPECT_EQ(*literal, c.literal) << c.property.toStdString() << " " << c.value.toString().toStdString();
        EXPECT_TRUE(box().shown().isEmpty());
    }
}

// Each case spoils one step on the way to the value: finding the object, finding the property, or
// converting what is there. All three must give an empty optional, because a NULL here would let
// an UPDATE erase stored data.
TEST_F(SqlConnectionTest, aValueThatCannotBeReadIsNeverWrittenAsNull)
{
    loadTestDefinitions();
    struct Case {
        QString removedObject;
        QString removedProperty;
        Variant value;
    };
    const Case cases[] = {
        {"PRUEBA", "", Variant()},             // the set lacks the object
        {"", "B", Variant()},                  // the instance lacks the property
        {"", "", Variant(1.5)},                // a value of no memory type
    };
    for (const Case &c : cases) {
        Collection set = testSet();
        Collection values = instance(set, QStringLiteral("PRUEBA"));
        if (!c.removedObject.isEmpty())
            set.remove(c.removedObject);
        if (!c.removedProperty.isEmpty())
            values.remove(c.removedProperty);
        // Cases that carry no value leave B at its default, so only the removed part can cause the
        // failure.
        if (!c.value.isEmpty())
            values.replace(QStringLiteral("B"), c.value);
        box().clear();
        EXPECT_FALSE(field(QStringLiteral("B"), QStringLiteral("TXT")).strValorBAS(set, m_objects).has_value());
        // Exactly one box: the failure is reported once and not again by an outer call.
        EXPECT_EQ(box().shown().size(), 1) << box().texts().join(u'\n').toStdString();
    }
}
