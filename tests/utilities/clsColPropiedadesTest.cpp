// Typed reads of the values of a caller's collection.

#include "RunError.h"
#include "clsColPropiedades.h"

#include <gtest/gtest.h>

namespace {

int errorOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const RunError &error) {
        return error.number();
    }
    return kErrNone;
}

class ColPropiedades : public testing::Test {
protected:
    void SetUp() override
    {
        m_values.add(Variant("Ana"), "NOMBRE");
        m_values.add(Variant("12"), "NUMERO");
        m_values.add(Variant(""), "VACIO");
        m_values.add(Variant(), "SIN_ASIGNAR");
        m_values.add(Variant::null(), "NULO");
        m_values.add(Variant(int32_t(40000)), "GRANDE");
        m_values.add(Variant(*Currency::fromText("12.3456")), "IMPORTE");
        m_values.add(Variant(true), "MARCA");
        m_bag.setColPropiedades(m_values);
    }

    Collection m_values;
    clsColPropiedades m_bag;
};

}  // namespace

TEST_F(ColPropiedades, ValuesAreReadAsTheTypeAsked)
{
    EXPECT_EQ(m_bag.strPropiedad(Variant("nombre")), "Ana");
    EXPECT_EQ(m_bag.lngPropiedad(Variant("NUMERO")), 12);
    EXPECT_EQ(m_bag.strPropiedad(Variant("NUMERO")), "12");
    EXPECT_EQ(m_bag.intPropiedad(Variant("NUMERO")), 12);
    EXPECT_EQ(m_bag.dblPropiedad(Variant("IMPORTE")), 12.3456);
    EXPECT_EQ(m_bag.curPropiedad(Variant("IMPORTE")), *Currency::fromText("12.3456"));
    EXPECT_EQ(m_bag.lngPropiedad(Variant("MARCA")), -1);
    EXPECT_EQ(m_bag.strPropiedad(Variant(int32_t(1))), "Ana");  // by position
    EXPECT_EQ(m_bag.lngPropiedad(Variant("GRANDE")), 40000);
    EXPECT_EQ(m_bag.dblPropiedad(Variant("GRANDE")), 40000.0);
}

TEST_F(ColPropiedades, ValuesThatDoNotConvertFailWithTheConversionError)
{
    EXPECT_EQ(errorOf([&] { m_bag.intPropiedad(Variant("GRANDE")); }), kErrOverflow);
    EXPECT_EQ(errorOf([&] { m_bag.lngPropiedad(Variant("NOMBRE")); }), kErrTypeMismatch);
    EXPECT_TRUE(m_bag.booTieneValor(Variant("VACIO")));
    EXPECT_EQ(m_bag.strPropiedad(Variant("VACIO")), "");
    EXPECT_EQ(errorOf([&] { m_bag.lngPropiedad(Variant("VACIO")); }), kErrTypeMismatch);
}

TEST_F(ColPropiedades, EmptyNullAndMissingValuesGiveNeutralAnswers)
{
    for (const char *key : {"SIN_ASIGNAR", "NULO", "FALTA"}) {
        EXPECT_EQ(m_bag.strPropiedad(Variant(key)), "") << key;
        EXPECT_EQ(m_bag.lngPropiedad(Variant(key)), 0) << key;
        EXPECT_EQ(m_bag.intPropiedad(Variant(key)), 0) << key;
        EXPECT_EQ(m_bag.curPropiedad(Variant(key)), Currency()) << key;
        EXPECT_EQ(m_bag.dblPropiedad(Variant(key)), 0.0) << key;
        EXPECT_FALSE(m_bag.booTieneValor(Variant(key))) << key;
    }
    EXPECT_TRUE(m_bag.booExiste(Variant("SIN_ASIGNAR")));
    EXPECT_TRUE(m_bag.booExiste(Variant("NULO")));
    EXPECT_TRUE(m_bag.Propiedad(Variant("NULO")).isNull());
    EXPECT_FALSE(m_bag.booExiste(Variant("FALTA")));
    EXPECT_EQ(errorOf([&] { m_bag.Propiedad(Variant("FALTA")); }), kErrInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { m_bag.Propiedad(Variant(int32_t(99))); }), kErrSubscriptOutOfRange);
}

TEST_F(ColPropiedades, ValuesAreCopiedOutOnlyWhenFound)
{
    Variant value("antes");
    EXPECT_FALSE(m_bag.booExiste(Variant("FALTA"), &value));
    EXPECT_EQ(value.toString(), "antes");
    EXPECT_FALSE(m_bag.booTieneValor(Variant("NULO"), &value));
    EXPECT_EQ(value.toString(), "antes");
    EXPECT_TRUE(m_bag.booTieneValor(Variant("NOMBRE"), &value));
    EXPECT_EQ(value.toString(), "Ana");
}

TEST_F(ColPropiedades, TheBagSeesLaterChangesOfTheCallersCollection)
{
    m_values.add(Variant("nuevo"), "DESPUES");
    EXPECT_EQ(m_bag.strPropiedad(Variant("DESPUES")), "nuevo");
    EXPECT_EQ(m_values.count(), 9);  // reading added nothing
}

TEST(ColPropiedadesSinColeccion, AnswersNothingAndPropiedadFails)
{
    clsColPropiedades bag;
    EXPECT_FALSE(bag.booExiste(Variant("A")));
    EXPECT_FALSE(bag.booTieneValor(Variant("A")));
    EXPECT_EQ(bag.strPropiedad(Variant("A")), "");
    EXPECT_EQ(bag.lngPropiedad(Variant("A")), 0);
    EXPECT_EQ(bag.curPropiedad(Variant(int32_t(1))), Currency());
    EXPECT_EQ(errorOf([&] { bag.Propiedad(Variant("A")); }), kErrObjectRequired);
}
