// Stored queries run by name with their parameters.
#include "StorageTestFixture.h"

namespace {

// Builds one parameter in the keyed form that booObtenerDatosQuery takes. The name goes without
// the colon that marks it in the stored SQL: "edad" fills :edad.
Collection parameter(const QString &name, const Variant &value)
{
    Collection item;
    item.add(Variant(name), QStringLiteral("PARAMETRO"));
    item.add(value, QStringLiteral("VALOR"));
    return item;
}

}  // namespace

TEST_F(StorageInterfaceTest, parameterisedStoredQueryGivesOnlyItsNewRowsKeyedByFieldName)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection parameters;
    parameters.add(Variant(parameter(QStringLiteral("edad"), Variant(int32_t(30)))));
    Collection result;
    // Must not survive the call: the result is replaced, not added to.
    result.add(Variant("held before"));
    ASSERT_TRUE(storage.booObtenerDatosQuery(QStringLiteral("PERSONAS_POR_EDAD"), parameters, result));
    // Values are not trimmed here.
    EXPECT_EQ(rowsText(result), QStringLiteral("A1|  Ana  ;C3|O'Brien"));
    EXPECT_EQ(result.item(2).toCollection()->item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("O'Brien"));

    parameters.clear();
    // The query declares its parameter as "edad", so names match without regard to case. Nobody is
    // 99 or older, and a query without rows is a success with an empty result and no message.
    parameters.add(Variant(parameter(QStringLiteral("EDAD"), Variant(int32_t(99)))));
    ASSERT_TRUE(storage.booObtenerDatosQuery(QStringLiteral("PERSONAS_POR_EDAD"), parameters, result));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(box().shown().isEmpty());
}

TEST_F(StorageInterfaceTest, aViewIsAStoredQueryWithoutParameters)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection result;
    // The view was created as LST_PERSONAS, so its name is also found regardless of case. An empty
    // parameter list is accepted.
    ASSERT_TRUE(storage.booObtenerDatosQuery(QStringLiteral("lst_personas"), Collection(), result));
    EXPECT_EQ(result.count(), 3);
}

TEST_F(StorageInterfaceTest, anUnknownStoredQueryOrParameterFailsWithOneMessage)
{
    struct Case {
        QString query;
        QString parameterName;
    };
    // One thing is wrong in each case: first a query that does not exist, then an existing query
    // given a parameter it does not declare. Both must end in the same way.
    const Case cases[] = {{QStringLiteral("NO_EXISTE"), QStringLiteral("edad")},
                          {QStringLiteral("PERSONAS_POR_EDAD"), QStringLiteral("altura")}};
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    for (const Case &c : cases) {
        box().clear();
        Collection parameters;
        parameters.add(Variant(parameter(c.parameterName, Variant(int32_t(1)))));
        Collection result;
        result.add(Variant("held before"));
        EXPECT_FALSE(storage.booObtenerDatosQuery(c.query, parameters, result));
        // On failure the earlier contents are dropped as well, so old rows cannot be taken for an
        // answer.
        EXPECT_TRUE(result.isEmpty());
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown()[0].title, QStringLiteral("booObtenerDatosQuery"));
    }
}
