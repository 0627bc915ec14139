// INSERT, UPDATE, SELECT and DELETE built from a connection and a set of instances.
#include "SqlConnectionFixture.h"
#include "QtTranslations.h"

namespace {

using Generator = bool (clsGestorConexSQL::*)(const QString &, const Collection &, clsgestorObjetos &, Collection &);

// Pairs a generator with the title of the box it shows when a key has no value, so one loop can
// check the four of them.
struct Kind {
    Generator generate;
    const char *tableTitle;
};

const Kind kInsert{&clsGestorConexSQL::booGenerarINSERT, "Generar Insert"};
const Kind kUpdate{&clsGestorConexSQL::booGenerarUPDATE, "Generar Update"};
const Kind kSelect{&clsGestorConexSQL::booGenerarSELECT, "Generar Select"};
const Kind kDelete{&clsGestorConexSQL::booGenerarDELETE, "Generar Delete"};

}  // namespace

// Each test starts with A = 7 and B = 'x' in PRUEBA. C and the object OTRO keep their defaults,
// which is why C and W are written as NULL below.
class SqlStatementTest : public SqlConnectionTest {
protected:
    void SetUp() override
    {
        SqlConnectionTest::SetUp();
        loadTestDefinitions();
        m_set = testSet();
        set(QStringLiteral("A"), Variant(int32_t(7)));
        set(QStringLiteral("B"), Variant("x"));
        // Boxes shown while preparing must not count in a test's own expectations.
        box().clear();
    }
    void set(const QString &property, const Variant &value)
    {
        Collection values = instance(m_set, QStringLiteral("PRUEBA"));
        m_objects.AsignarValor(QStringLiteral("PRUEBA"), property, value, values);
    }
    // Gives back the texts gathered even when the generator answers false, so a test can check
    // both the refusal and what was appended before it.
    QStringList generate(const Kind &kind, const QString &connection, bool expected = true)
    {
        Collection statements;
        EXPECT_EQ((m_connections.*kind.generate)(connection, m_set, m_objects, statements), expected);
        return texts(statements);
    }
    Collection m_set;
};

// The key A is written among the inserted and selected fields, but in UPDATE it appears only in
// WHERE and not in SET.
TEST_F(SqlStatementTest, theFourStatementsOfAOneTableConnection)
{
    EXPECT_EQ(generate(kInsert, "EJEMPLO"), QStringList{"INSERT INTO [T1] ([A], [B], [C]) VALUES (7, 'x', NULL)"});
    EXPECT_EQ(generate(kUpdate, "EJEMPLO"), QStringList{"UPDATE [T1] SET [B]='x', [C]=NULL WHERE [A]=7"});
    EXPECT_EQ(generate(kSelect, "EJEMPLO"), QStringList{"SELECT [A], [B], [C] FROM [T1] WHERE [A]=7"});
    EXPECT_EQ(generate(kDelete, "EJEMPLO"), QStringList{"DELETE FROM [T1] WHERE [A]=7"});
    EXPECT_TRUE(box().shown().isEmpty());
}

// The generators append to the collection they are given and do not clear it. DOS covers two
// tables, so a single call adds two INSERTs: V reads PRUEBA.B and gets 'x', W reads OTRO.X, still
// empty, and gets NULL. The connection is found although its name is given in lower case.
TEST_F(SqlStatementTest, statementsGatherInCallOrderAndOnePerTable)
{
    Collection statements;
    ASSERT_TRUE(m_connections.booGenerarDELETE("EJEMPLO", m_set, m_objects, statements));
    ASSERT_TRUE(m_connections.booGenerarINSERT("dos", m_set, m_objects, statements));
    EXPECT_EQ(texts(statements), (QStringList{"DELETE FROM [T1] WHERE [A]=7", "INSERT INTO [T2] ([K], [V]) VALUES (7, 'x')",
                                              "INSERT INTO [T3] ([K], [W]) VALUES (7, NULL)"}));
}

TEST_F(SqlStatementTest, keylessAndAllKeyTablesKeepTheFixedParts)
{
    EXPECT_EQ(generate(kUpdate, "SINCLAVE"), QStringList{"UPDATE [T4] SET [B]='x' WHERE "});
    EXPECT_EQ(generate(kDelete, "SINCLAVE"), QStringList{"DELETE FROM [T4] WHERE "});
    EXPECT_EQ(generate(kUpdate, "TODOCLAVE"), QStringList{"UPDATE [T5] SET  WHERE [A]=7 AND [B]='x'"});
}

// A number 0 is written as NULL, so a key holding 0 counts as having no value. No statement may
// come out, and the single box must name the key field.
TEST_F(SqlStatementTest, aKeyWithoutValueIsRefusedForEveryKind)
{
    set(QStringLiteral("A"), Variant(int32_t(0)));
    for (const Kind &kind : {kInsert, kUpdate, kSelect, kDelete}) {
        box().clear();
        EXPECT_TRUE(generate(kind, "EJEMPLO", false).isEmpty()) << kind.tableTitle;
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown()[0].title, QString::fromUtf8(kind.tableTitle));
        EXPECT_TRUE(box().shown()[0].text.contains(QStringLiteral("'A'"))) << box().shown()[0].text.toStdString();
    }
}

TEST_F(SqlStatementTest, aMissingObjectOrPropertyFailsTheStatementInsteadOfWritingNull)
{
    // The second table of DOS reads OTRO: the first table's statement stays appended.
    m_set.remove(QStringLiteral("OTRO"));
    Collection statements;
    // The tables are handled one after another: T2 is complete before T3 fails on the missing
    // object. False therefore does not mean that the collection is unchanged.
    EXPECT_FALSE(m_connections.booGenerarINSERT("DOS", m_set, m_objects, statements));
    EXPECT_EQ(texts(statements), QStringList{"INSERT INTO [T2] ([K], [V]) VALUES (7, 'x')"});
    EXPECT_EQ(titles(), QStringList{"strValorBAS"});

    // An UPDATE that cannot read C must not blank it.
    box().clear();
    // Removing C through this collection also removes it from m_set, as their contents are shared.
    Collection values = instance(m_set, QStringLiteral("PRUEBA"));
    values.remove(QStringLiteral("C"));
    EXPECT_TRUE(generate(kUpdate, "EJEMPLO", false).isEmpty());
    EXPECT_EQ(titles(), QStringList{"strValorBAS"});
    // A DELETE and a SELECT read only the key.
    EXPECT_EQ(generate(kDelete, "EJEMPLO"), QStringList{"DELETE FROM [T1] WHERE [A]=7"});
    // C is listed here by its field name only; its value is not needed, so the statement succeeds
    // without it.
    EXPECT_EQ(generate(kSelect, "EJEMPLO"), QStringList{"SELECT [A], [B], [C] FROM [T1] WHERE [A]=7"});
}

// Connection names are matched without regard to case but are not trimmed: "ejemplo" is found and
// " EJEMPLO " is not.
TEST_F(SqlStatementTest, anUnknownConnectionAppendsNothing)
{
    for (const QString &name : {QStringLiteral("NO_EXISTE"), QStringLiteral(" EJEMPLO ")}) {
        box().clear();
        EXPECT_TRUE(generate(kInsert, name, false).isEmpty());
        EXPECT_EQ(titles(), QStringList{"Generar SQL"});
    }
    EXPECT_EQ(generate(kDelete, "ejemplo"), QStringList{"DELETE FROM [T1] WHERE [A]=7"});
}

// The language is looked up when a message is made, so changing it between two identical calls
// gives the Basque text and then the Spanish one. The boxes are not cleared in between, so both
// are compared together, in order.
TEST_F(SqlStatementTest, theMessagesAddedHereSpeakTheLanguageOfTheBoxes)
{
    platform::setIdiomaEjecucion(QStringLiteral("E"));
    generate(kInsert, "NO_EXISTE", false);
    platform::setIdiomaEjecucion(QStringLiteral("C"));
    generate(kInsert, "NO_EXISTE", false);
    EXPECT_EQ(box().texts(), (QStringList{"Ez dago 'NO_EXISTE' konexiorik.", "No existe la conexión 'NO_EXISTE'."}));
}
