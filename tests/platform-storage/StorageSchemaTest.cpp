// Tables, stored queries and fields: lookups without case, views in FROM, stored queries
// with named parameters.
#include "StorageFixture.h"

using platform::Bindings;
using platform::Database;
using platform::FieldInfo;

namespace {

// Checks what a database reports of its tables, fields and stored queries, and how those queries
// are created, run, refused and deleted. A query stored without parameters becomes a view that can
// stand in FROM; one with parameters is fetched with queryDef, given its values with setParameter
// and then opened. The tests of tables and queries start from kSchema, where province 20 has no
// municipality and so is missing from the view. The last tests stand apart from it and check how
// the end of a statement is recognised and which collation a column declares.
const QString kSchema = QStringLiteral(
    "CREATE TABLE PROVINCIAS (CODIGO TEXT(2) NOT NULL COLLATE JET PRIMARY KEY, NOMBRE TEXT(40) NOT NULL COLLATE JET);"
    "CREATE TABLE MUNICIPIOS (PROVINCIA TEXT(2) NOT NULL COLLATE JET REFERENCES PROVINCIAS (CODIGO),"
    "  CODIGO TEXT(3) NOT NULL COLLATE JET, NOMBRE TEXT(60) COLLATE JET, HABITANTES LONG,"
    "  PRIMARY KEY (PROVINCIA, CODIGO));"
    "CREATE VIEW V_PROVINCIAS_CON_MUNICIPIOS AS SELECT DISTINCT P.CODIGO, P.NOMBRE FROM PROVINCIAS P"
    "  JOIN MUNICIPIOS M ON M.PROVINCIA = P.CODIGO;"
    "INSERT INTO PROVINCIAS VALUES ('01', 'Álava'), ('20', 'Gipuzkoa'), ('48', 'TREMORA');"
    "INSERT INTO MUNICIPIOS VALUES ('48', '020', 'Goizurreta', 345000), ('48', '013', 'Aldazurreta', 100000),"
    "  ('01', '059', 'Vitoria-Gasteiz', 250000);");

}  // namespace

TEST_F(StorageTest, tablesQueriesAndFieldsAreFoundWithoutRegardToCase)
{
    auto db = createDatabase(kSchema);
    ASSERT_TRUE(db);
    // Parameter names are listed apart from the SQL and without their colon.
    db->createQuery(QStringLiteral("Q_MUNICIPIOS_DE"),
                    QStringLiteral("SELECT CODIGO, NOMBRE FROM MUNICIPIOS WHERE PROVINCIA = :provincia ORDER BY CODIGO"),
                    {QStringLiteral("provincia")});

    EXPECT_EQ(db->tableNames(), QStringList({"MUNICIPIOS", "PROVINCIAS"}));  // MSysQueryDefs stays hidden
    // Stored queries with parameters and views share one sorted list, whether createQuery or the
    // schema script made them.
    EXPECT_EQ(db->queryNames(), QStringList({"Q_MUNICIPIOS_DE", "V_PROVINCIAS_CON_MUNICIPIOS"}));
    EXPECT_TRUE(db->hasTable(QStringLiteral("municipios")));
    // A false from hasTable does not mean that the name is free: it also answers false for the
    // engine's own table and for views, and SQLite keeps tables and views in one name space.
    EXPECT_FALSE(db->hasTable(QStringLiteral("MSysQueryDefs")));
    EXPECT_FALSE(db->hasTable(QStringLiteral("v_provincias_con_municipios")));
    EXPECT_TRUE(db->hasQuery(QStringLiteral("v_provincias_con_municipios")));
    EXPECT_TRUE(db->hasQuery(QStringLiteral("q_municipios_de")));
    EXPECT_EQ(db->tableName(QStringLiteral("provincias")), QStringLiteral("PROVINCIAS"));

    // The owner of a field may be a table, a view or a stored query with parameters. For a query
    // only the columns it returns count, so HABITANTES is missing from Q_MUNICIPIOS_DE although
    // its table has it. An unknown owner gives false here, while fields() raises an error for it.
    EXPECT_TRUE(db->hasField(QStringLiteral("Municipios"), QStringLiteral("habitantes")));
    EXPECT_TRUE(db->hasField(QStringLiteral("V_PROVINCIAS_CON_MUNICIPIOS"), QStringLiteral("nombre")));
    EXPECT_TRUE(db->hasField(QStringLiteral("Q_MUNICIPIOS_DE"), QStringLiteral("Codigo")));
    EXPECT_FALSE(db->hasField(QStringLiteral("Q_MUNICIPIOS_DE"), QStringLiteral("HABITANTES")));
    EXPECT_FALSE(db->hasField(QStringLiteral("NINGUNA"), QStringLiteral("CODIGO")));

    const std::vector<FieldInfo> fields = db->fields(QStringLiteral("municipios"));
    // Fields come in the order of their declaration, PROVINCIA, CODIGO, NOMBRE, HABITANTES. The
    // size must be asserted before the indexes below are used.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1].name, QStringLiteral("CODIGO"));
    EXPECT_EQ(fields[1].declaredType, QStringLiteral("TEXT(3)"));
    EXPECT_EQ(fields[1].size, 3);
    // CODIGO is the second column of a two-column primary key, and each column of such a key must
    // be marked as key.
    EXPECT_TRUE(fields[1].required && fields[1].key);
    EXPECT_FALSE(fields[3].required || fields[3].key);
    EXPECT_EQ(fields[3].declaredType, QStringLiteral("LONG"));
    EXPECT_EQ(engineNumberOf([&] { db->fields(QStringLiteral("NINGUNA")); }), platform::kEngineTableNotFound);
}

TEST_F(StorageTest, aParameterlessStoredQueryIsAViewThatStandsInFrom)
{
    auto db = createDatabase(kSchema);
    ASSERT_TRUE(db);
    db->createQuery(QStringLiteral("V_GRANDES"), QStringLiteral("SELECT * FROM MUNICIPIOS WHERE HABITANTES > 200000"));
    // Two views are joined here, one of them named in lower case. Both result columns are called
    // NOMBRE, so the loop reads them by index. Of the three municipalities, the one with 100000
    // inhabitants does not pass the limit of 200000.
    platform::Recordset rows = db->openRecordset(
        QStringLiteral("SELECT P.NOMBRE, G.NOMBRE FROM V_GRANDES G JOIN v_provincias_con_municipios P "
                       "ON P.CODIGO = G.PROVINCIA ORDER BY G.NOMBRE"));
    QStringList seen;
    for (; !rows.eof(); rows.moveNext())
        seen << rows.text(0) + u'/' + rows.text(1);
    EXPECT_EQ(seen, QStringList({"TREMORA/Goizurreta", "Álava/Vitoria-Gasteiz"}));

    // A view can also be opened through queryDef; it has no parameters, so nothing needs to be set
    // first.
    platform::QueryDef view = db->queryDef(QStringLiteral("v_grandes"));
    EXPECT_TRUE(view.parameterNames().isEmpty());
    EXPECT_EQ(view.openRecordset().recordCount(), 2);
}

TEST_F(StorageTest, aStoredQueryWithParametersOpensWithTheValuesSetByName)
{
    auto db = createDatabase(kSchema);
    ASSERT_TRUE(db);
    db->createQuery(QStringLiteral("Q_MUNICIPIOS"),
                    QStringLiteral("SELECT CODIGO, NOMBRE FROM MUNICIPIOS WHERE PROVINCIA = :Provincia "
                                   "AND HABITANTES >= :minimo ORDER BY CODIGO"),
                    {QStringLiteral("Provincia"), QStringLiteral("minimo")});

    platform::QueryDef query = db->queryDef(QStringLiteral("q_municipios"));
    EXPECT_EQ(query.parameterNames(), QStringList({"Provincia", "minimo"}));
    query.setParameter(QStringLiteral("PROVINCIA"), QStringLiteral("48"));
    // SQLite would take a parameter without a value as NULL and quietly return no rows. Opening
    // must raise an error instead while :minimo is still unset.
    EXPECT_EQ(engineNumberOf([&] { query.openRecordset(); }), platform::kEngineTooFewParameters);
    // A name is accepted with its colon or without it, and in any case, as PROVINCIA above shows.
    query.setParameter(QStringLiteral(":minimo"), 0);
    platform::Recordset rows = query.openRecordset();
    ASSERT_EQ(rows.recordCount(), 2);
    // Order is by CODIGO, so '013' comes before '020'.
    EXPECT_EQ(rows.text(QStringLiteral("NOMBRE")), QStringLiteral("Aldazurreta"));
    // The same QueryDef can be opened again: the province stays set and the new minimum replaces
    // 0, which leaves only the municipality with 345000.
    query.setParameter(QStringLiteral("minimo"), 200000);
    EXPECT_EQ(query.openRecordset().recordCount(), 1);
    EXPECT_EQ(engineNumberOf([&] { query.setParameter(QStringLiteral("otro"), 1); }), platform::kEngineItemNotFound);

    // A declared parameter that the SQL does not use is set like the others and binds nothing.
    db->createQuery(QStringLiteral("Q_TODOS"), QStringLiteral("SELECT CODIGO FROM MUNICIPIOS WHERE PROVINCIA = :provincia"),
                    {QStringLiteral("provincia"), QStringLiteral("sobrante")});
    platform::QueryDef spare = db->queryDef(QStringLiteral("Q_TODOS"));
    spare.setParameter(QStringLiteral("provincia"), QStringLiteral("48"));
    spare.setParameter(QStringLiteral("sobrante"), 1);
    // The count is checked inside the callable so that an error on opening shows as its number; 0
    // means that none was raised.
    EXPECT_EQ(engineNumberOf([&] { EXPECT_EQ(spare.openRecordset().recordCount(), 2); }), 0);

    // The stored query is part of the file: another connection finds it.
    db.reset();
    platform::EngineError error;
    auto reopened = Database::open(path(), false, true, error);
    ASSERT_TRUE(reopened);
    platform::QueryDef again = reopened->queryDef(QStringLiteral("Q_MUNICIPIOS"));
    again.setParameter(QStringLiteral("provincia"), QStringLiteral("01"));
    again.setParameter(QStringLiteral("minimo"), 1);
    // A record set opens on its first row, so no move is needed before reading; index 1 is NOMBRE.
    EXPECT_EQ(again.openRecordset().text(1), QStringLiteral("Vitoria-Gasteiz"));
}

TEST_F(StorageTest, storedQueriesRefuseBadDefinitionsAndUnknownNames)
{
    auto db = createDatabase(kSchema);
    ASSERT_TRUE(db);
    struct Case {
        const char *name;
        const char *sql;
        QStringList parameters;
        int number;
    };
    // Each definition must fail with the number of its own fault. Q2 uses :b, which its list does
    // not declare, and Q4 is valid SQL but not a SELECT. V1 names a column that does not exist,
    // and this is reported as a missing parameter, not as an unknown field.
    const Case cases[] = {
        {"PROVINCIAS", "SELECT 1", {}, platform::kEngineTableExists},
        {"Q1", "SELECT * FROM NINGUNA WHERE A = :a", {"a"}, platform::kEngineTableNotFound},
        {"Q2", "SELECT * FROM MUNICIPIOS WHERE CODIGO = :a AND NOMBRE = :b", {"a"}, platform::kEngineTooFewParameters},
        {"Q3", "SELEC * FROM MUNICIPIOS WHERE CODIGO = :a", {"a"}, platform::kEngineSyntaxError},
        {"Q4", "DELETE FROM MUNICIPIOS WHERE CODIGO = :a", {"a"}, platform::kEngineInvalidOperation},
        // Without parameters the query is a view; it is checked all the same.
        {"V1", "SELECT NOEXISTE FROM MUNICIPIOS", {}, platform::kEngineTooFewParameters},
        {"V2", "SELECT * FROM NINGUNA", {}, platform::kEngineTableNotFound},
        {"V3", "SELECT * FROM MUNICIPIOS WHERE CODIGO = :a", {}, platform::kEngineTooFewParameters},
    };
    for (const Case &c : cases)
        EXPECT_EQ(engineNumberOf([&] {
                      db->createQuery(QString::fromLatin1(c.name), QString::fromLatin1(c.sql), c.parameters);
                  }),
                  c.number)
            << c.name;
    // A refused definition must leave nothing behind, so only the view of the schema is listed.
    EXPECT_EQ(db->queryNames(), QStringList({"V_PROVINCIAS_CON_MUNICIPIOS"}));
    EXPECT_EQ(engineNumberOf([&] { db->queryDef(QStringLiteral("NINGUNA")); }), platform::kEngineItemNotFound);
    // A view made by the schema script can be deleted like one made by createQuery, and the second
    // attempt fails because the name is gone.
    db->deleteQuery(QStringLiteral("v_provincias_con_municipios"));
    EXPECT_TRUE(db->queryNames().isEmpty());
    EXPECT_EQ(engineNumberOf([&] { db->deleteQuery(QStringLiteral("V_PROVINCIAS_CON_MUNICIPIOS")); }),
              platform::kEngineItemNotFound);
}

TEST(StorageScripts, aStatementIsCompleteOnlyOnceItsLastSemicolonIsOutsideQuotesCommentsAndTriggerBodies)
{
    // Cutting a script at every semicolon would split a trigger in the middle of its body: it is
    // complete only after the END; that closes it. White space after the last semicolon does not
    // matter, as the newline in the last case shows.
    const struct {
        const char *texto;
        bool completa;
    } casos[] = {
        {"SELECT 1", false},
        {"SELECT 1;", true},
        {"SELECT ';'", false},
        {"SELECT 1 -- ;", false},
        {"SELECT 1 /* ; */", false},
        {"CREATE TRIGGER T AFTER INSERT ON A BEGIN DELETE FROM B;", false},
        {"CREATE TRIGGER T AFTER INSERT ON A BEGIN DELETE FROM B; END;", true},
        {"INSERT INTO A VALUES ('Año;', \"x;\");\n", true},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Database::isCompleteStatement(QString::fromUtf8(caso.texto)), caso.completa) << caso.texto;
}

TEST_F(StorageTest, aColumnsDeclaredCollationIsReadFromTheFile)
{
    std::unique_ptr<Database> db = createDatabase(QStringLiteral(
        "CREATE TABLE PAISES (CODIGO TEXT(2) COLLATE JET NOT NULL PRIMARY KEY, NOMBRE TEXT(40), NOTA TEXT(10) COLLATE NOCASE);"));
    ASSERT_TRUE(db);
    EXPECT_EQ(db->collationOf(QStringLiteral("PAISES"), QStringLiteral("CODIGO")), QStringLiteral("JET"));
    // NOMBRE declares no collation, so SQLite's default, BINARY, is reported and not an empty
    // name.
    EXPECT_EQ(db->collationOf(QStringLiteral("paises"), QStringLiteral("nombre")), QStringLiteral("BINARY"));
    EXPECT_EQ(db->collationOf(QStringLiteral("PAISES"), QStringLiteral("NOTA")), QStringLiteral("NOCASE"));
    EXPECT_EQ(engineNumberOf([&] { db->collationOf(QStringLiteral("PAISES"), QStringLiteral("NO_HAY")); }),
              platform::kEngineItemNotFound);
    // An unknown table gives the same number as an unknown column here, unlike fields(), which has
    // a separate number for tables.
    EXPECT_EQ(engineNumberOf([&] { db->collationOf(QStringLiteral("NO_HAY"), QStringLiteral("CODIGO")); }),
              platform::kEngineItemNotFound);
}
