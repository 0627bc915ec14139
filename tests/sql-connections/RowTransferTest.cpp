// A row read back from the database written into the instances.
#include "SqlConnectionFixture.h"

#include "StorageSupport.h"

namespace {

// A row as the database returns it: texts without names, matched to the connection's fields by
// position alone.
Collection row(std::initializer_list<QString> values)
{
    return storage::listaTextos(values);
}

}  // namespace

// Starts from instances without values of its own, so what the tests read afterwards comes from
// the transfer.
class SqlRowTransferTest : public SqlConnectionTest {
protected:
    void SetUp() override
    {
        SqlConnectionTest::SetUp();
        loadTestDefinitions();
        m_set = testSet();
        box().clear();
    }
    // Fetches the instance from the set on each call, and so sees what the latest transfer wrote.
    Variant value(const QString &property) { return instance(m_set, QStringLiteral("PRUEBA")).item(property); }
    Collection m_set;
};

TEST_F(SqlRowTransferTest, eachValueTakesItsPropertysMemoryForm)
{
    // TRANSFER's fields in order: A, B, FECHA, IMPORTE, RARO, SI.
    ASSERT_TRUE(m_connections.booBAS_MEM(QStringLiteral(" transfer "),
                                         row({"7", " x y ", "2010-03-15", "12.5", "algo", "s"}), m_set, m_objects));
    // The text "7" arrives as a 32-bit number. In the checks below the outer blanks of " x y " are
    // dropped but the inner one stays, the date turns from year first to day first, and "s"
    // becomes true.
    EXPECT_TRUE(value("A").sameAs(Variant(int32_t(7))));
    EXPECT_TRUE(value("B").sameAs(Variant("x y")));
    EXPECT_TRUE(value("FECHA").sameAs(Variant("15-03-2010")));
    EXPECT_TRUE(value("IMPORTE").sameAs(Variant(*Currency::fromText("12.5"))));
    EXPECT_TRUE(value("SI").sameAs(Variant(true)));
    // A property of a memory type the transfer does not know is told, and is no failure.
    ASSERT_FALSE(box().shown().isEmpty());
    // RARO comes before SI in the row, and SI was still written: the transfer goes on after this
    // message.
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Gestor de Conexiones SQL"));
    EXPECT_EQ(box().shown()[0].text,
              QStringLiteral("Error en el tipo de la propiedad 'RARO' del objeto 'PRUEBA', el tipo 'DAT' no es tratable."));

    // Nulls come back as zero and the empty text.
    ASSERT_TRUE(m_connections.booBAS_MEM(QStringLiteral("TRANSFER"), row({"", "", "", "", "", ""}), m_set, m_objects));
    // The earlier transfer left 7, 12.5, a date and true here, so these values show that nulls
    // overwrite and are not skipped.
    EXPECT_TRUE(value("A").sameAs(Variant(int32_t(0))));
    EXPECT_TRUE(value("IMPORTE").sameAs(Variant(Currency())));
    EXPECT_TRUE(value("FECHA").sameAs(Variant("")));
    EXPECT_TRUE(value("SI").sameAs(Variant(false)));
}

TEST_F(SqlRowTransferTest, aShortRowOrAValueThatDoesNotFitFailsAfterTheFieldsBeforeIt)
{
    // Fields are written one by one and not undone: A and B are already in the instance when the
    // third value turns out to be missing.
    EXPECT_FALSE(m_connections.booBAS_MEM(QStringLiteral("TRANSFER"), row({"7", "x"}), m_set, m_objects));
    EXPECT_TRUE(value("A").sameAs(Variant(int32_t(7))));
    EXPECT_TRUE(value("B").sameAs(Variant("x")));
    EXPECT_EQ(titles().last(), QStringLiteral("BAS->MEM"));

    // A stored number beyond 32 bits is not taken as 0.
    box().clear();
    EXPECT_FALSE(m_connections.booBAS_MEM(QStringLiteral("TRANSFER"),
                                          row({"12345678901", "y", "", "", "", ""}), m_set, m_objects));
    // 12345678901 is above 2147483647, the largest 32-bit value. A is the first field, so the
    // transfer stops before writing anything, and both values are still those of the short row,
    // not "y".
    EXPECT_TRUE(value("A").sameAs(Variant(int32_t(7))));
    EXPECT_TRUE(value("B").sameAs(Variant("x")));
    EXPECT_FALSE(box().shown().isEmpty());
}

TEST_F(SqlRowTransferTest, onlyAKnownOneTableConnectionTakesARow)
{
    // DOS has several tables, and a single row cannot be shared out among them. An unknown name,
    // below, fails under the title of the transfer itself.
    EXPECT_FALSE(m_connections.booBAS_MEM(QStringLiteral("DOS"), row({"1", "2"}), m_set, m_objects));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Desarrollo"));
    EXPECT_EQ(box().shown()[0].text,
              QStringLiteral("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla."));
    box().clear();
    EXPECT_FALSE(m_connections.booBAS_MEM(QStringLiteral("NO_EXISTE"), row({"1"}), m_set, m_objects));
    EXPECT_EQ(titles(), QStringList{"BAS->MEM"});
}
