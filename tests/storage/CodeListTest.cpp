// Code lists: one list per reference table, items {"CODIGO", "DES_CAS", "DES_EUS"} keyed
// "K_" + code (or + order value), added to the caller's lists under the list's name.
#include "StorageTestFixture.h"

#include "TestSupport.h"

namespace {

// "CODIGO|DES_CAS|DES_EUS" of the item under `key` of list `name`; "" when absent.
QString item(const Collection &lists, const QString &name, const QString &key)
{
    // An absent list and an absent key give the same empty text. An item that exists always shows
    // its two bars, so even one with three empty texts would read "||" and not be mistaken for a
    // missing one.
    const Variant *list = lists.find(name);
    if (!list)
        return {};
    const Variant *found = list->toCollection()->find(key);
    if (!found)
        return {};
    const Collection entry = *found->toCollection();
    return entry.item(QStringLiteral("CODIGO")).toString() + u'|' + entry.item(QStringLiteral("DES_CAS")).toString() +
           u'|' + entry.item(QStringLiteral("DES_EUS")).toString();
}

// Ends with a semicolon so that a test can append its INSERT to the same script.
const QString kCodes = QStringLiteral(
    "CREATE TABLE LISTA (CODIGO TEXT(5) COLLATE JET, TXT_CAS TEXT(20) COLLATE JET, TXT_EUS TEXT(20) COLLATE JET, "
    "ORDEN LONG);");

}  // namespace

// Codes are trimmed and put in upper case, while the descriptions are only trimmed: ' 2b ', ' Be '
// becomes 2B, Be. The rows are inserted with order values 2, 1, 3 and must come out as 1, 2, 3.
TEST_F(StorageInterfaceTest, codeListItemsAreKeyedByCodeOrByOrderValue)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createDatabase(QStringLiteral("LISTAS.MDB"),
                                    kCodes + QStringLiteral("INSERT INTO LISTA VALUES (' 2b ', ' Be ', 'Bi', 2), "
                                                            "('1a', 'A', 'Ah', 1), ('007', 'Siete', 'Zazpi', 3);")));
    Collection lists;
    // The last argument chooses the key: with true it is made from the order field, so the row of
    // code 2B is found under K_2 because its ORDEN is 2.
    ASSERT_TRUE(storage.booAgregarLista(QStringLiteral("ORDENADA"), QStringLiteral("CODIGO"), false,
                                        QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"), QStringLiteral("ORDEN"),
                                        QStringLiteral("LISTA"), lists, true));
    const Collection ordered = *lists.item(QStringLiteral("ORDENADA")).toCollection();
    EXPECT_EQ(ordered.keys(), (QStringList{QStringLiteral("K_1"), QStringLiteral("K_2"), QStringLiteral("K_3")}));
    EXPECT_EQ(item(lists, QStringLiteral("ORDENADA"), QStringLiteral("K_2")), QStringLiteral("2B|Be|Bi"));

    // The order field may be the code field itself: it is read twice, items keyed by code.
    ASSERT_TRUE(storage.booAgregarLista(QStringLiteral("NUMERICA"), QStringLiteral("CODIGO"), true,
                                        QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"), QStringLiteral("CODIGO"),
                                        QStringLiteral("LISTA"), lists, false));
    // With numeric codes the number replaces the text in both the key and the item: '007' becomes
    // 7 under K_7, and '1a' keeps only its leading digits and becomes 1.
    EXPECT_EQ(item(lists, QStringLiteral("NUMERICA"), QStringLiteral("K_7")), QStringLiteral("7|Siete|Zazpi"));
    EXPECT_EQ(item(lists, QStringLiteral("NUMERICA"), QStringLiteral("K_1")), QStringLiteral("1|A|Ah"));
}

// Keys are compared after the codes are normalised, so rows that differ in the table can still
// collide: 'ab' and ' AB ' both give AB, and '01' and '1' are both the number 1. In the third case
// the rows are fine, but the list name, trimmed and without regard to case, is already taken by
// PREVIA. The box title tells the two refusals apart.
TEST_F(StorageInterfaceTest, aCodeListWithARepeatedKeyOrATakenNameIsNotAdded)
{
    struct Case {
        QString rows;
        bool numeric;
        QString listName;
        QString title;
    };
    const Case cases[] = {
        {QStringLiteral("('ab', 'x', 'x', 1), (' AB ', 'y', 'y', 2)"), false, QStringLiteral("NUEVA"),
         QStringLiteral("Crear Lista")},
        {QStringLiteral("('01', 'x', 'x', 1), ('1', 'y', 'y', 2)"), true, QStringLiteral("NUEVA"),
         QStringLiteral("Crear Lista")},
        {QStringLiteral("('01', 'x', 'x', 1)"), false, QStringLiteral(" previa "), QStringLiteral("Agregar Lista")},
    };
    int index = 0;
    for (const Case &c : cases) {
        box().clear();
        clsInterfazAlmacDAO36 storage;
        // Each case gets its own file, L1.MDB to L3.MDB, so it does not meet the table and rows of
        // the one before.
        connect(storage, createDatabase(QStringLiteral("L%1.MDB").arg(++index),
                                        kCodes + QStringLiteral("INSERT INTO LISTA VALUES ") + c.rows + u';'));
        Collection lists;
        // Present in every case, so the first two also show that a refused list leaves the
        // caller's earlier lists in place.
        lists.add(Variant(Collection()), QStringLiteral("PREVIA"));
        EXPECT_FALSE(storage.booAgregarLista(c.listName, QStringLiteral("CODIGO"), c.numeric,
                                             QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"),
                                             QStringLiteral("CODIGO"), QStringLiteral("LISTA"), lists, false));
        // A list is added whole or not at all: rows read before the repeated key leave no partial
        // list behind.
        EXPECT_EQ(lists.keys(), QStringList{QStringLiteral("PREVIA")});
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown()[0].title, c.title);
    }
}

// The connection itself is good, so the failure comes from reading the table. Only the presence of
// a box is checked, not its wording.
TEST_F(StorageInterfaceTest, aCodeListOfAMissingTableFails)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection lists;
    EXPECT_FALSE(storage.booAgregarLista(QStringLiteral("X"), QStringLiteral("CODIGO"), false, QStringLiteral("A"),
                                         QStringLiteral("B"), QStringLiteral("CODIGO"), QStringLiteral("NO_EXISTE"),
                                         lists, false));
    EXPECT_TRUE(lists.isEmpty());
    EXPECT_FALSE(box().shown().isEmpty());
}
