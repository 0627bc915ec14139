// Code lists: one list per reference table, items {"CODIGO", "DES_CAS", "DES_EUS"} keyed
// "K_" + code (or + order value), added to the caller's lists under the list's name.
#include "StorageTestFixture.h"

#include "TestSupport.h"

namespace {

struct ListDefinition {
    const char *name;
    const char *table;
    const char *code;
    bool numeric;
    const char *castilian;
    const char *basque;
    const char *order;
    bool keyedByOrder;
};

// The main program's twelve lists, in their loading order.
const ListDefinition kProgramLists[] = {
    {"SIGLAS", "LISTA_SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"MESES", "LISTA_MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"PAISES", "LISTA_PAISES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"ERRORES", "LISTA_ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"PERIODOS", "LISTA_PERIODOS", "VALOR", false, "TXT_CAS", "TXT_EUS", "ORDEN", true},
    {"PERIODOS_ORDEN", "LISTA_PERIODOS", "ORDEN", false, "TXT_CAS", "TXT_EUS", "ORDEN", false},
    {"PERIODOS_MESFIN", "LISTA_PERIODOS", "VALOR", false, "MESINI", "MESFIN", "VALOR", false},
    {"PERIODOS_NOMENSUAL", "LISTA_PERIODOS_NOMENSUAL", "VALOR", false, "TXT_CAS", "TXT_EUS", "ORDEN", true},
    {"CLAVES", "LISTA_CLAVES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"MUNICIPIOS", "LISTA_MUNICIPIOS", "CODIGO_MUNICIPIO", true, "TXT_CAS", "TXT_EUS", "CONTADOR", true},
    {"TIPO_DEC", "LISTA_TIPO_DEC", "TIPO", false, "DESC_C", "DESC_E", "TIPO", false},
};

bool addList(clsInterfazAlmacDAO36 &storage, const ListDefinition &list, Collection &lists)
{
    return storage.booAgregarLista(QString::fromUtf8(list.name), QString::fromUtf8(list.code), list.numeric,
                                   QString::fromUtf8(list.castilian), QString::fromUtf8(list.basque),
                                   QString::fromUtf8(list.order), QString::fromUtf8(list.table), lists,
                                   list.keyedByOrder);
}

// "CODIGO|DES_CAS|DES_EUS" of the item under `key` of list `name`; "" when absent.
QString item(const Collection &lists, const QString &name, const QString &key)
{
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

const QString kCodes = QStringLiteral(
    "CREATE TABLE LISTA (CODIGO TEXT(5) COLLATE JET, TXT_CAS TEXT(20) COLLATE JET, TXT_EUS TEXT(20) COLLATE JET, "
    "ORDEN LONG);");

}  // namespace

TEST_F(StorageInterfaceTest, theProgramsTwelveCodeListsLoadFromTheReadDatabase)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, testsupport::distFile(QStringLiteral("QORVAR10.MDB")), true);
    Collection lists;
    for (const ListDefinition &list : kProgramLists)
        ASSERT_TRUE(addList(storage, list, lists)) << list.name;
    EXPECT_EQ(lists.count(), 12);
    EXPECT_TRUE(box().shown().isEmpty());

    EXPECT_EQ(item(lists, QStringLiteral("siglas"), QStringLiteral("K_CL")), QStringLiteral("CL|Calle|Kalea"));
    // Numeric codes lose their leading zeros.
    EXPECT_EQ(item(lists, QStringLiteral("PROVINCIAS"), QStringLiteral("K_1")), QStringLiteral("1|ALAVA|ARABA"));
    EXPECT_EQ(item(lists, QStringLiteral("PROVINCIAS"), QStringLiteral("K_48")), QStringLiteral("48|TREMORA|TREMORA"));
    EXPECT_EQ(item(lists, QStringLiteral("PROVINCIAS"), QStringLiteral("K_01")), QString());
    EXPECT_EQ(item(lists, QStringLiteral("ERRORES"), QStringLiteral("K_9999")).section(u'|', 0, 0),
              QStringLiteral("9999"));
    // Keyed by order: the key is the order value, the code stays in CODIGO, items in order.
    EXPECT_EQ(item(lists, QStringLiteral("PERIODOS"), QStringLiteral("K_13")),
              QStringLiteral("1T|Primer trimestre|Lehen hiruhilekoa"));
    const Collection periods = *lists.item(QStringLiteral("PERIODOS")).toCollection();
    EXPECT_EQ(periods.key(1), QStringLiteral("K_1"));
    EXPECT_EQ(periods.key(17), QStringLiteral("K_17"));
    EXPECT_EQ(item(lists, QStringLiteral("PERIODOS_ORDEN"), QStringLiteral("K_13")),
              QStringLiteral("13|Primer trimestre|Lehen hiruhilekoa"));
    EXPECT_EQ(item(lists, QStringLiteral("PERIODOS_MESFIN"), QStringLiteral("K_2T")), QStringLiteral("2T|4|6"));
    EXPECT_EQ(item(lists, QStringLiteral("MUNICIPIOS"), QStringLiteral("K_3")), QStringLiteral("8|ARRANKOLETA|ARRANKOLETA"));
    EXPECT_EQ(item(lists, QStringLiteral("TIPO_DEC"), QStringLiteral("K_S")),
              QStringLiteral("S|Sustitutiva|Ordezkapenekoa"));
}

TEST_F(StorageInterfaceTest, codeListItemsAreKeyedByCodeOrByOrderValue)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createDatabase(QStringLiteral("LISTAS.MDB"),
                                    kCodes + QStringLiteral("INSERT INTO LISTA VALUES (' 2b ', ' Be ', 'Bi', 2), "
                                                            "('1a', 'A', 'Ah', 1), ('007', 'Siete', 'Zazpi', 3);")));
    Collection lists;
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
    EXPECT_EQ(item(lists, QStringLiteral("NUMERICA"), QStringLiteral("K_7")), QStringLiteral("7|Siete|Zazpi"));
    EXPECT_EQ(item(lists, QStringLiteral("NUMERICA"), QStringLiteral("K_1")), QStringLiteral("1|A|Ah"));
}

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
        connect(storage, createDatabase(QStringLiteral("L%1.MDB").arg(++index),
                                        kCodes + QStringLiteral("INSERT INTO LISTA VALUES ") + c.rows + u';'));
        Collection lists;
        lists.add(Variant(Collection()), QStringLiteral("PREVIA"));
        EXPECT_FALSE(storage.booAgregarLista(c.listName, QStringLiteral("CODIGO"), c.numeric,
                                             QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"),
                                             QStringLiteral("CODIGO"), QStringLiteral("LISTA"), lists, false));
        EXPECT_EQ(lists.keys(), QStringList{QStringLiteral("PREVIA")});
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown()[0].title, c.title);
    }
}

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
