// The general helper class: its own operations (range test, key test, splitting into a
// collection, the window of a process) and the defaults it adds to the basic functions.

#include "General.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QCoreApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QStringList itemsOf(const Collection &collection)
{
    QStringList items;
    for (const auto &entry : collection)
        items << entry.value.toString();
    return items;
}

}  // namespace

TEST(General, BetweenIncludesBothBoundsAndRefusesReversedBounds)
{
    EXPECT_TRUE(General::booBetween(5, 5, 5));
    EXPECT_TRUE(General::booBetween(1, 1, 3));
    EXPECT_TRUE(General::booBetween(3, 1, 3));
    EXPECT_FALSE(General::booBetween(4, 1, 3));
    EXPECT_FALSE(General::booBetween(0, 1, 3));
    EXPECT_FALSE(General::booBetween(2, 3, 1));
}

TEST(General, KeyTestLeavesTheCollectionAsItWas)
{
    Collection collection;
    collection.add(Variant("uno"), "Uno");
    collection.add(Variant("dos"), "Dos");
    EXPECT_FALSE(General::booExisteClave(&collection, "Tres"));
    EXPECT_EQ(collection.keys(), QStringList({"Uno", "Dos"}));
    EXPECT_TRUE(General::booExisteClave(&collection, "UNO"));
    EXPECT_TRUE(General::booExisteClave(nullptr, "Uno"));
    EXPECT_EQ(collection.count(), 2);
}

TEST(General, SplittingIntoACollection)
{
    struct Case {
        const char *text;
        const char *separator;
        bool addEmpty;
        bool valueAsKey;
        QStringList items;
        bool result;
        int boxes;
    };
    const Case cases[] = {
        {"a, b,,c", ",", true, false, {"a", "b", "", "c"}, true, 0},
        {"a, b,,c", ",", false, false, {"a", "b", "c"}, true, 0},
        {"x,y,x", ",", false, true, {"x", "y"}, false, 1},
        {"x,x,y", ",", false, true, {"x", "xy"}, false, 1},
        {"", ",", true, false, {""}, true, 0},
        {"", ",", false, false, {}, true, 0},
        {"uno\tdos", " ", false, false, {"uno", "dos"}, true, 0},
        {"a,,b", ",", true, true, {"a", "b"}, true, 0},  // keyed: never empty parts
        {"a,b", ",;", true, false, {"a,b"}, true, 0},     // a two-character separator never splits
        {"a\tb", "\t", false, false, {"a b"}, true, 0},   // a tab has become a blank
    };
    for (const auto &c : cases) {
        platform::ScopedMessageBox box;
        Collection parts;
        parts.add(Variant("stale"), "stale");
        EXPECT_EQ(General::booDescomponerCadena(c.text, parts, c.separator, c.addEmpty, c.valueAsKey), c.result)
            << c.text;
        EXPECT_EQ(itemsOf(parts), c.items) << c.text;
        ASSERT_EQ(box->shown().size(), c.boxes) << c.text;
        if (c.boxes) {
            EXPECT_EQ(box->shown().front().title, "Agregar Parte");
            EXPECT_EQ(box->shown().front().text, RunError::standardDescription(kErrDuplicateKey));
            EXPECT_EQ(box->shown().front().icon, platform::MsgIcon::Information);
        }
        if (c.valueAsKey) {
            EXPECT_EQ(parts.keys(), c.items) << c.text;
        }
    }
}

TEST(General, ProcessWindowIsFoundOnlyForAProcessThatShowsOne)
{
    const auto ownProcess = int32_t(QCoreApplication::applicationPid());
    EXPECT_FALSE(General::booIsAppRunning(ownProcess));

    QWidget window;
    window.show();
    const int32_t handle = General::lngGetWinHandle(ownProcess);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(handle, int32_t(window.windowHandle()->winId()));
    EXPECT_TRUE(General::booIsAppRunning(ownProcess));

    // Another process (one without a window of its own) and no process at all.
    QProcess other;
    other.start("/bin/sleep", {"5"});
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_FALSE(General::booIsAppRunning(int32_t(other.processId())));
    other.kill();
    other.waitForFinished();
    EXPECT_EQ(General::lngGetWinHandle(0), 0);

    window.hide();
    EXPECT_FALSE(General::booIsAppRunning(ownProcess));
}

TEST(General, DefaultsOfTheOptionalArguments)
{
    EXPECT_EQ(General::strAlinNumeroDer("7", 3), "007");
    EXPECT_EQ(General::strAlinNumeroIzq("7", 3), "700");
    EXPECT_EQ(General::strAlinCadenaIzq("a", 3), "a  ");
    EXPECT_EQ(General::strAlinCadenaCen("a", 3), " a ");
    EXPECT_EQ(General::strAlinCadenaDer("a", 3), "  a");
    EXPECT_EQ(General::dblRound(2.5), 3);
    EXPECT_EQ(General::dblTruncar(2.9), 2);
    EXPECT_EQ(General::curRound(*Currency::fromText("2.5")), *Currency::fromText("3"));
    EXPECT_EQ(General::strSustituirString("aAa", "a", "-"), "-Aa");
    EXPECT_EQ(General::strSustituirString("aAa", "a", "-", false, -1), "---");
}

TEST(General, FolderChooserJoinsFolderAndNameWithOneSeparator)
{
    // How the folder choosers build a new folder's path.
    EXPECT_EQ(General::strAddBS("/home/Ana") + "Nueva", "/home/Ana/Nueva");
    EXPECT_EQ(General::strAddBS("/home/Ana/") + "Nueva", "/home/Ana/Nueva");
    EXPECT_TRUE(General::booStrVacio("   "));
    EXPECT_EQ(General::strGetShortFileName("").toString(), "");
    EXPECT_TRUE(General::strGetShortFileName("/").isString());
}
