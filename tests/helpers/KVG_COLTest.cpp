// Keyed-collection helpers: the key test never changes the collection, the in-place
// replacement keeps positions and reports each failing step.

#include "KVG_COL.h"
#include "MessageBox.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

Collection threeItems()
{
    Collection collection;
    collection.add(Variant("uno"), "A");
    collection.add(Variant("dos"), "B");
    collection.add(Variant("tres"), "C");
    return collection;
}

QStringList texts(const Collection &collection)
{
    QStringList result;
    for (const auto &entry : collection)
        result << entry.key + "=" + entry.value.toString();
    return result;
}

}  // namespace

TEST(HelpersCollection, ExisteElementoMatchesTrimmedKeyWithoutCaseAndChangesNothing)
{
    platform::ScopedMessageBox box;
    Collection collection;
    collection.add(Variant("x"), "K1");
    struct Case {
        const char *key;
        bool expected;
    } cases[] = {{" k1 ", true}, {"K1", true}, {"k1", true}, {"K2", false}, {"", false}, {"  ", false}};
    for (const auto &each : cases) {
        EXPECT_EQ(KVG_COL::booExisteElemento(each.key, collection), each.expected) << each.key;
        EXPECT_EQ(KVG_COL::booExisteElemento(each.key, &collection), each.expected) << each.key;
    }
    EXPECT_EQ(texts(collection), QStringList{"K1=x"});
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST(HelpersCollection, ExisteElementoOnMissingCollectionAnswersTrue)
{
    EXPECT_TRUE(KVG_COL::booExisteElemento("K", static_cast<const Collection *>(nullptr)));
}

TEST(HelpersCollection, VaciarColeccionEmptiesAndKeysCanBeReused)
{
    Collection collection = threeItems();
    KVG_COL::VaciarColeccion(collection);
    EXPECT_EQ(collection.count(), 0);
    EXPECT_TRUE(collection.tryAdd(Variant("again"), "a"));
    KVG_COL::VaciarColeccion(static_cast<Collection *>(nullptr));
}

TEST(HelpersCollection, SustituirElementoConClaveKeepsPositionAndCallerSpelling)
{
    platform::ScopedMessageBox box;
    Collection collection = threeItems();
    KVG_COL::SustituirElementoConClave(collection, "b", "DOS BIS");
    EXPECT_EQ(texts(collection), (QStringList{"A=uno", "b=DOS BIS", "C=tres"}));
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST(HelpersCollection, SustituirElementoConClaveOnMissingKeyShowsFourBoxesAndChangesNothing)
{
    platform::ScopedMessageBox box;
    Collection collection = threeItems();
    KVG_COL::SustituirElementoConClave(collection, "Z", "nuevo");
    EXPECT_EQ(texts(collection), (QStringList{"A=uno", "B=dos", "C=tres"}));
    ASSERT_EQ(box->shown().size(), 4);
    for (const auto &shown : box->shown()) {
        EXPECT_EQ(shown.title, "SustituirElementoConClave");
        EXPECT_EQ(shown.icon, platform::MsgIcon::Information);
    }
}
