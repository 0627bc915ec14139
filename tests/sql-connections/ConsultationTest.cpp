// The consultation: SELECT DISTINCT over a one-table connection with conditions on the
// instances' values and an ordering.
#include "SqlConnectionFixture.h"

#include "StorageSupport.h"

namespace {

// Items of two texts under the two keys.
Collection pairs(std::initializer_list<std::pair<QString, QString>> values, const QString &first, const QString &second)
{
    Collection list;
    for (const auto &[one, other] : values) {
        // Each pair becomes one item of two named texts: {"A", "="} under CAMPO and OPERADOR reads
        // back as CAMPO = A and OPERADOR = "=".
        Collection item;
        item.add(Variant(one), first);
        item.add(Variant(other), second);
        list.add(Variant(item));
    }
    return list;
}

// A condition holds a field and an operator but no value; the value compared comes from the
// instances in the set passed to the call.
Collection conditions(std::initializer_list<std::pair<QString, QString>> values)
{
    return pairs(values, QStringLiteral("CAMPO"), QStringLiteral("OPERADOR"));
}

// Ordering with a direction of its own for each field; {"C", "desc"} ends up as ORDER BY C DESC.
Collection pairedOrder(std::initializer_list<std::pair<QString, QString>> values)
{
    return pairs(values, QStringLiteral("CAMPO"), QStringLiteral("TIPO_ORDEN"));
}

// Ordering by bare field names, without a direction; each of them is then written as ASC.
Collection plainOrder(std::initializer_list<QString> fields)
{
    return storage::listaTextos(fields);
}

}  // namespace

class SqlConsultationTest : public SqlConnectionTest {
protected:
    void SetUp() override
    {
        SqlConnectionTest::SetUp();
        loadTestDefinitions();
        m_set = testSet();
        // The instance is never put back into m_set, yet the tests find 7 and O'Brien in the SQL.
        // The collection handed out must therefore share its contents with the one in the set.
        Collection values = instance(m_set, QStringLiteral("PRUEBA"));
        m_objects.AsignarValor(QStringLiteral("PRUEBA"), QStringLiteral("A"), Variant(int32_t(7)), values);
        m_objects.AsignarValor(QStringLiteral("PRUEBA"), QStringLiteral("B"), Variant("O'Brien"), values);
        // Drops whatever the preparation showed, so a test sees just the messages of its own
        // calls.
        box().clear();
    }
    bool consult(const QString &connection, const Collection &order, const Collection &where)
    {
        return m_connections.booGenerarCONSULTA(connection, m_set, order, where, m_objects, m_sql);
    }
    Collection m_set;
    // Starts with a recognisable text so that a test can tell a call that empties the SQL from one
    // that leaves it untouched.
    QString m_sql = QStringLiteral("previous");
};

TEST_F(SqlConsultationTest, conditionsOnValuesAndAnOrderingOfPlainNames)
{
    // The selected fields are bracketed, while the conditions and the ordering repeat the names as
    // given: "b" finds the field B without regard to case and stays in lower case. The number goes
    // in bare, and the quote in the text is doubled.
    ASSERT_TRUE(consult("EJEMPLO", plainOrder({"B", "A"}), conditions({{"A", "="}, {"b", "="}})));
    EXPECT_EQ(m_sql, QStringLiteral("SELECT DISTINCT [A], [B], [C] FROM [T1] WHERE A = 7 AND b = 'O''Brien' "
                                    "ORDER BY B ASC, A ASC"));
    // The direction is accepted in lower case and written in capitals. An empty list of conditions
    // leaves out the whole WHERE.
    ASSERT_TRUE(consult("EJEMPLO", pairedOrder({{"C", "desc"}}), Collection()));
    EXPECT_EQ(m_sql, QStringLiteral("SELECT DISTINCT [A], [B], [C] FROM [T1] ORDER BY C DESC"));
    ASSERT_TRUE(consult("EJEMPLO", Collection(), Collection()));
    EXPECT_EQ(m_sql, QStringLiteral("SELECT DISTINCT [A], [B], [C] FROM [T1]"));
    EXPECT_TRUE(box().shown().isEmpty());
}

TEST_F(SqlConsultationTest, anEmptyValueKeepsItsConditionAsIsNull)
{
    // C is never given a value in SetUp. A comparison of the form C = NULL would match no row in
    // SQL, so "=" turns into IS NULL and, below, "<>" into IS NOT NULL.
    ASSERT_TRUE(consult("EJEMPLO", Collection(), conditions({{"A", "="}, {"C", "="}})));
    EXPECT_EQ(m_sql, QStringLiteral("SELECT DISTINCT [A], [B], [C] FROM [T1] WHERE A = 7 AND C IS NULL"));
    ASSERT_TRUE(consult("EJEMPLO", Collection(), conditions({{"C", "<>"}})));
    EXPECT_EQ(m_sql, QStringLiteral("SELECT DISTINCT [A], [B], [C] FROM [T1] WHERE C IS NOT NULL"));
}

TEST_F(SqlConsultationTest, whatCannotBeWrittenSafelyOrTrulyIsRefused)
{
    // One refused request; in the cases below one of the two lists is bad and the other is empty,
    // so the refusal can be put down to a single cause.
    struct Case {
        Collection order;
        Collection where;
    };
    const Case cases[] = {
        {Collection(), conditions({{"C", ">"}})},                        // an empty value compared by order
        {Collection(), conditions({{"D", "="}})},                        // not a field of the table
        {Collection(), conditions({{"A", "= 7 OR 1=1 --"}})},            // not an operator
        {plainOrder({"B; DELETE FROM T1"}), Collection()},               // not a field of the table
        {pairedOrder({{"B", "ASC; DELETE FROM T1"}}), Collection()},     // not a direction
    };
    for (const Case &c : cases) {
        box().clear();
        // Set again for each case, since the case before has emptied it and the check below would
        // otherwise pass by itself.
        m_sql = QStringLiteral("previous");
        EXPECT_FALSE(consult("EJEMPLO", c.order, c.where));
        EXPECT_TRUE(m_sql.isEmpty());
        // Exactly one message for each refusal, under the same title whether a condition or the
        // ordering was at fault.
        EXPECT_EQ(titles(), QStringList{"Generar CONSULTA"});
    }
}

TEST_F(SqlConsultationTest, onlyAKnownOneTableConnectionIsConsulted)
{
    // DOS covers more than one table. This refusal comes before the SQL is touched, so m_sql keeps
    // its earlier text, unlike the refusals over a field or an operator, which empty it.
    EXPECT_FALSE(consult("DOS", Collection(), Collection()));
    EXPECT_EQ(m_sql, QStringLiteral("previous"));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Desarrollo"));
    EXPECT_EQ(box().shown()[0].text,
              QStringLiteral("Solo pueden efectuarse consultas sobre conexiones con una sola tabla."));
    box().clear();
    // An unknown name takes the other path: it is told under the general title and not as a
    // connection with too many tables.
    EXPECT_FALSE(consult("NO_EXISTE", Collection(), Collection()));
    EXPECT_EQ(titles(), QStringList{"Generar CONSULTA"});
}
