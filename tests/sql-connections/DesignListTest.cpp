// The design list of the connections, and its check against a database.
#include "SqlConnectionFixture.h"

namespace {

// Keeps the order of the list and any repeated table, so the callers can check both. The names
// come back with their brackets.
QStringList tables(const Collection &design)
{
    QStringList names;
    for (const auto &item : design)
        names << item.value.toCollection()->item(QStringLiteral("TABLA")).toString();
    return names;
}

}  // namespace

TEST_F(SqlConnectionTest, designListHoldsEveryTableOfEveryConnectionInLoadOrder)
{
    loadTestDefinitions();
    Collection design;
    // Put in beforehand to show that the call replaces the content of the list: the names expected
    // below have no place for it.
    design.add(Variant("old item"));
    m_connections.DiseñoBaseDatos(design);
    EXPECT_EQ(tables(design), (QStringList{"[T2]", "[T3]", "[T1]", "[T4]", "[T5]", "[T6]"}));
    // Items are counted from one, so item 3 is [T1] in the order just checked.
    const Collection t1 = *design.item(3).toCollection();
    QStringList fields;
    for (const auto &field : *t1.item(QStringLiteral("CAMPOS")).toCollection())
        fields << field.value.toString();
    EXPECT_EQ(fields, (QStringList{"[A]", "[B]", "[C]"}));
}

TEST_F(SqlConnectionTest, externalTablesAreLeftOutOfTheDesignList)
{
    // The columns are connection, table, field, key mark, object, property and type. Table T
    // appears in both connections, so a single external name has to remove two entries.
    GivenRows rows({{"A", "T", "F", "S", "O", "P", "TXT"}, {"A", "U", "F", "S", "O", "P", "TXT"},
                    {"B", "T", "G", "S", "O", "P", "TXT"}});
    ASSERT_TRUE(m_connections.booCargarConexiones(rows));
    Collection external;
    // Blanks and case are ignored when external names are matched: " t " removes [T] from A and
    // from B, and just [U] of connection A is left.
    external.add(Variant(" t "));
    // Given after the load and still honoured, because the filter is applied when the list is
    // built.
    m_connections.setColTablasExternas(external);
    Collection design;
    m_connections.DiseñoBaseDatos(design);
    EXPECT_EQ(tables(design), QStringList{"[U]"});
}

TEST_F(SqlConnectionTest, designCheckPassesOnAMatchingDatabaseAndNamesWhatAnotherLacks)
{
    loadTestDefinitions();
    // T6X is a plain table without RARO. Each case then puts a view named T6 on top of it, with or
    // without that field, so that one line of script decides the result.
    const QString tablesScript = QStringLiteral(
        "CREATE TABLE T1 (A LONG NOT NULL PRIMARY KEY, B TEXT(10) COLLATE JET, C TEXT(10) COLLATE JET);"
        "CREATE TABLE T2 (K LONG NOT NULL PRIMARY KEY, V TEXT(10) COLLATE JET);"
        "CREATE TABLE T3 (K LONG NOT NULL PRIMARY KEY, W TEXT(10) COLLATE JET);"
        "CREATE TABLE T4 (B TEXT(10) COLLATE JET);"
        "CREATE TABLE T5 (A LONG NOT NULL, B TEXT(10) NOT NULL COLLATE JET, PRIMARY KEY (A, B));"
        "CREATE TABLE T6X (A LONG, B TEXT(10) COLLATE JET, FECHA DATETIME, IMPORTE CURRENCY, SI TEXT(1) COLLATE JET);");
    struct Case {
        QString last;  // what T6 is made of
        // When the check passes, no message may appear, and message stays empty.
        bool passes;
        QString message;
    };
    const Case cases[] = {
        {"CREATE VIEW T6 AS SELECT A, B, FECHA, IMPORTE, '' AS RARO, SI FROM T6X;", true, {}},
        {"CREATE VIEW T6 AS SELECT A, B, FECHA, IMPORTE, SI FROM T6X;", false,
         "No existe el campo '[RARO]' en la consulta '[T6]' de la base de datos."},
    };
    int index = 0;
    for (const Case &c : cases) {
        box().clear();
        // A new file for each case, ESCRITURA1.MDB and then ESCRITURA2.MDB, so the T6 of one case
        // cannot meet that of the next.
        const QString file = m_dir.filePath(QStringLiteral("ESCRITURA%1.MDB").arg(++index));
        {
            // The inner block destroys the database object, and with it this handle on the file,
            // before the storage class connects to the same file.
            platform::EngineError error;
            std::unique_ptr<platform::Database> database = platform::Database::create(file, error);
            ASSERT_TRUE(database);
            database->executeScript(tablesScript + c.last);
        }
        clsInterfazAlmacDAO36 storage;
        ASSERT_TRUE(storage.booConectar(file, false, false));
        Collection design;
        m_connections.DiseñoBaseDatos(design);
        EXPECT_EQ(storage.booValidarDiseñoBaseDatos(design), c.passes);
        // The message speaks of a "consulta" because T6 is a view; a missing field in a real table
        // is reported with "Tabla".
        EXPECT_EQ(box().texts(), c.passes ? QStringList() : QStringList{c.message});
    }
}
