// The keyed collection that answers keys by position and positions by key.

#include "clsColeccion.h"

#include <gtest/gtest.h>

namespace {

class Coleccion : public testing::Test {
protected:
    void SetUp() override
    {
        m_items.Add(Variant("uno"), "A");
        m_items.Add(Variant("dos"), "B");
        m_items.Add(Variant("tres"), "C");
    }

    QStringList items() const
    {
        QStringList result;
        for (const Variant &item : m_items)
            result << item.toString();
        return result;
    }

    QStringList keys() const
    {
        QStringList result;
        for (int32_t position = 1; position <= m_items.lngCount(); ++position)
            result << m_items.strClave(position);
        return result;
    }

    clsColeccion m_items;
};

}  // namespace

TEST_F(Coleccion, KeysAndPositionsAnswerEachOther)
{
    EXPECT_EQ(m_items.lngCount(), 3);
    EXPECT_EQ(m_items.lngIndice("B"), 2);
    EXPECT_EQ(m_items.lngIndice("c"), 3);
    EXPECT_EQ(m_items.strClave(3), "C");
    EXPECT_EQ(m_items.Item(Variant("b")).toString(), "dos");
    EXPECT_EQ(m_items.Item(Variant(int32_t(1))).toString(), "uno");
    EXPECT_EQ(m_items.Item(Variant(2.0)).toString(), "dos");
    EXPECT_EQ(items(), QStringList({"uno", "dos", "tres"}));
}

TEST_F(Coleccion, MissingKeysAndPositionsAnswerNothing)
{
    for (const Variant &missing : {Variant("Z"), Variant(int32_t(0)), Variant(int32_t(4)), Variant(), Variant::null()}) {
        EXPECT_TRUE(m_items.Item(missing).isEmpty()) << missing.toString().toStdString();
    }
    EXPECT_EQ(m_items.strClave(0), "");
    EXPECT_EQ(m_items.strClave(4), "");
    EXPECT_EQ(m_items.lngIndice("Z"), 0);
    EXPECT_EQ(m_items.lngIndice(""), 0);
}

TEST_F(Coleccion, ADuplicateKeyAddsNothingAndABlankKeyAddsWithoutKey)
{
    m_items.Add(Variant("otro"), "b");
    EXPECT_EQ(m_items.lngCount(), 3);
    EXPECT_EQ(m_items.Item(Variant("B")).toString(), "dos");

    m_items.Add(Variant("sin clave"), "   ");
    EXPECT_EQ(m_items.lngCount(), 4);
    EXPECT_EQ(m_items.strClave(4), "");
    EXPECT_EQ(m_items.lngIndice("   "), 0);

    m_items.Add(Variant("con blancos"), " D ");  // kept as given
    EXPECT_EQ(m_items.lngIndice(" D "), 5);
    EXPECT_EQ(m_items.lngIndice("D"), 0);
}

TEST_F(Coleccion, RemovingMovesLaterItemsUpWithTheirKeys)
{
    m_items.Remove(Variant("A"));
    EXPECT_EQ(m_items.lngCount(), 2);
    EXPECT_EQ(keys(), QStringList({"B", "C"}));
    EXPECT_EQ(m_items.lngIndice("C"), 2);
    EXPECT_EQ(m_items.lngIndice("A"), 0);

    m_items.Add(Variant("sin clave"));
    m_items.Remove(Variant(int32_t(3)));  // an item without a key goes by its position
    m_items.Remove(Variant(int32_t(2)));
    EXPECT_EQ(items(), QStringList({"dos"}));
    EXPECT_EQ(keys(), QStringList({"B"}));

    m_items.Remove(Variant("Z"));  // nothing there: nothing changes
    m_items.Remove(Variant(int32_t(9)));
    EXPECT_EQ(m_items.lngCount(), 1);
}

TEST_F(Coleccion, ClearEmptiesAndAddWorksAgain)
{
    m_items.Clear();
    EXPECT_EQ(m_items.lngCount(), 0);
    EXPECT_EQ(items(), QStringList());
    m_items.Add(Variant("nuevo"), "A");
    EXPECT_EQ(m_items.lngIndice("A"), 1);
    EXPECT_EQ(clsColeccion().lngCount(), 0);
}
