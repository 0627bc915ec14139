#include "Collection.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

QStringList values(const Collection &c)
{
    QStringList out;
    for (const auto &e : c)
        out << e.value.toString();
    return out;
}

}  // namespace

TEST(Collection, KeysIgnoreCaseButNotBlanks)
{
    Collection c;
    c.add(1, QStringLiteral("Clave"));
    EXPECT_TRUE(c.contains(QStringLiteral("CLAVE")));
    EXPECT_TRUE(c.contains(QStringLiteral("clave")));
    EXPECT_FALSE(c.contains(QStringLiteral(" clave")));
    EXPECT_FALSE(c.tryAdd(2, QStringLiteral("CLAVE")));
    EXPECT_EQ(c.count(), 1);
    try {
        c.add(3, QStringLiteral("clave"));
        FAIL();
    } catch (const RunError &e) {
        EXPECT_EQ(e.number(), kErrDuplicateKey);
    }
    EXPECT_EQ(c.key(1), "Clave");
}

TEST(Collection, PositionsCountFromOneAndRemovalKeepsOrder)
{
    Collection c;
    for (int i = 1; i <= 6; ++i)
        c.add(i, QStringLiteral("K_%1").arg(i));
    EXPECT_TRUE(c.remove(QStringLiteral("k_2")));
    EXPECT_TRUE(c.removeAt(4));  // 5
    EXPECT_EQ(values(c), (QStringList{"1", "3", "4", "6"}));
    EXPECT_EQ(c.item(3).toString(), "4");
    EXPECT_EQ(c.indexOf(QStringLiteral("K_6")), 4);
    EXPECT_FALSE(c.removeAt(0));
    EXPECT_FALSE(c.removeAt(5));
    EXPECT_FALSE(c.remove(QStringLiteral("K_2")));
    EXPECT_THROW(c.item(5), RunError);
    EXPECT_THROW(c.item(QStringLiteral("nope")), RunError);
    // Removing and adding again under the same key moves the item to the end.
    c.remove(QStringLiteral("K_1"));
    c.add(1, QStringLiteral("K_1"));
    EXPECT_EQ(values(c), (QStringList{"3", "4", "6", "1"}));
}

TEST(Collection, InsertBeforeAndAfter)
{
    Collection c;
    c.add(QStringLiteral("a"), QStringLiteral("A"));
    c.add(QStringLiteral("c"), QStringLiteral("C"));
    c.addBefore(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("c"));
    c.addAfter(QStringLiteral("d"), QString(), 3);
    c.addBefore(QStringLiteral("z"), QString(), 1);
    EXPECT_EQ(values(c), (QStringList{"z", "a", "b", "c", "d"}));
    EXPECT_EQ(c.indexOf(QStringLiteral("C")), 4);
    EXPECT_THROW(c.addBefore(QStringLiteral("x"), QStringLiteral("A"), 1), RunError);
}

TEST(Collection, ReplaceKeepsPositionAndCopiesShareData)
{
    Collection c;
    c.add(1, QStringLiteral("a"));
    c.add(2, QStringLiteral("b"));
    Collection alias = c;
    EXPECT_TRUE(alias.replace(QStringLiteral("A"), 10));
    EXPECT_EQ(c.item(1).toString(), "10");
    Collection copy = c.clone();
    copy.remove(QStringLiteral("a"));
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(copy.count(), 1);
}

TEST(Collection, DrainingFromTheFrontStaysConsistent)
{
    Collection c;
    const int n = 5000;
    for (int i = 0; i < n; ++i)
        c.add(i, QStringLiteral("k%1").arg(i));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(c.item(1).toLong(), i);
        ASSERT_EQ(c.indexOf(QStringLiteral("k%1").arg(n - 1)), n - i);
        c.removeAt(1);
    }
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(c.begin(), c.end());
}
