// Loading the connection definitions of INTERFACES_BAS.
#include "SqlConnectionFixture.h"

#include "TestSupport.h"

namespace {

// Writes each entry as table, colon and fields, such as "[T]:[B],[A]", so one comparison covers
// the tables, the fields and the order of both.
QStringList designTables(clsGestorConexSQL &connections)
{
    Collection design;
    connections.DiseñoBaseDatos(design);
    QStringList tables;
    for (const auto &item : design) {
        const Collection entry = *item.value.toCollection();
        QStringList fields;
        for (const auto &field : *entry.item(QStringLiteral("CAMPOS")).toCollection())
            fields << field.value.toString();
        tables << entry.item(QStringLiteral("TABLA")).toString() + u':' + fields.join(u',');
    }
    return tables;
}

}  // namespace

TEST_F(SqlConnectionTest, theConnectionsOfTheReadDatabaseLoad)
{
    clsInterfazAlmacDAO36 storage;
    ASSERT_TRUE(storage.booConectar(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true));
    ASSERT_TRUE(m_connections.booCargarConexiones(storage));
    EXPECT_TRUE(box().shown().isEmpty());
    // The lookup goes from object and property to the field name, which comes back without
    // brackets: NOM of DECLARANTE is stored in NOMBRE.
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("DEC_DATOS_PERSONA"), QStringLiteral("DECLARANTE"),
                                              QStringLiteral("NOM")),
              QStringLiteral("NOMBRE"));
    // The connection is given in lower case here and is still found.
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("declaracion"), QStringLiteral("DECLARACION"),
                                              QStringLiteral("COD_PERIODO")),
              QStringLiteral("PERIODO"));
    const QStringList tables = designTables(m_connections);
    // This counts entries, not distinct tables: a table used by several connections is listed
    // again for each, which is why [PERSONAS] alone accounts for five.
    EXPECT_EQ(tables.size(), 15);
    EXPECT_EQ(tables.filter(QStringLiteral("[PERSONAS]:[CARGO],[COD_MUN],[COD_PRO],")).size(), 5);
    EXPECT_EQ(tables.filter(QStringLiteral("[DECLARANTES]:[NIF],[NIF_REPR],[NIF_REPR_L],[NOM_CONTACTO],")).size(), 2);
    EXPECT_EQ(tables.filter(QStringLiteral("[DECLARACIONES]:")).size(), 1);
}

TEST_F(SqlConnectionTest, neighbouringRowsThatDifferOnlyInCaseAndBlanksFormOneConnection)
{
    // Blanks around the names are removed and case is ignored, so " dos ", "DOS" and "Dos" are one
    // connection. Its first two rows share table T, and the third opens U.
    GivenRows rows({{" dos ", " t ", " b ", "N", " o ", " p ", "txt"}, {"DOS", "T", "a", "s", "O", "Q", "Num"},
                    {"Dos", "u", "c", "", "O", "R", "FEC"}});
    ASSERT_TRUE(m_connections.booCargarConexiones(rows));
    // Fields stay in row order, B before A, and are neither sorted nor kept in the case they were
    // read in.
    EXPECT_EQ(designTables(m_connections), (QStringList{"[T]:[B],[A]", "[U]:[C]"}));
    // The row held " o " and " p "; both were stored trimmed and in capitals, which is the form a
    // caller has to ask for.
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("dos"), QStringLiteral("O"), QStringLiteral("P")),
              QStringLiteral("B"));
    // Object and property are compared exactly; the connection name is not trimmed.
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("DOS"), QStringLiteral("o"), QStringLiteral("P")),
              QString());
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral(" DOS"), QStringLiteral("O"), QStringLiteral("P")),
              QString());
    // Only the first table is asked.
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("DOS"), QStringLiteral("O"), QStringLiteral("R")),
              QString());
    EXPECT_TRUE(box().shown().isEmpty());
}

TEST_F(SqlConnectionTest, onlyAnSInTheKeyColumnMarksAKeyField)
{
    // Needed for the object PRUEBA and its properties. The connections loaded with it are replaced
    // by K in the load below.
    loadTestDefinitions();
    // The mark is trimmed and its case ignored, so " s " counts, but it must be the single letter:
    // "SI" does not make a key field.
    GivenRows rows({{"K", "T", "F1", " s ", "PRUEBA", "A", "NUM"}, {"K", "T", "F2", "SI", "PRUEBA", "B", "TXT"},
                    {"K", "T", "F3", "N", "PRUEBA", "C", "TXT"}, {"K", "T", "F4", "", "PRUEBA", "FECHA", "FEC"}});
    ASSERT_TRUE(m_connections.booCargarConexiones(rows));
    Collection set = testSet();
    Collection values = instance(set, QStringLiteral("PRUEBA"));
    m_objects.AsignarValor(QStringLiteral("PRUEBA"), QStringLiteral("A"), Variant(int32_t(7)), values);
    Collection statements;
    // A DELETE picks its row by the key fields, so its WHERE shows which rows were taken as keys.
    // F1 belongs to property A, hence [F1]=7, and F2, F3 and F4 must not appear.
    ASSERT_TRUE(m_connections.booGenerarDELETE(QStringLiteral("K"), set, m_objects, statements));
    EXPECT_EQ(texts(statements), QStringList{QStringLiteral("DELETE FROM [T] WHERE [F1]=7")});
}

TEST_F(SqlConnectionTest, anUnknownTypeWordStopsTheLoadAndKeepsTheConnectionsBuiltBefore)
{
    // Three connections of one row each: A is complete when B's type word is met, and C comes
    // after the stop.
    GivenRows rows({{"A", "T", "F", "S", "O", "P", "txt"}, {"B", "T", "F", "S", "O", "P", "chr"},
                    {"C", "T", "F", "S", "O", "P", "TXT"}});
    EXPECT_FALSE(m_connections.booCargarConexiones(rows));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Carga de Campo"));
    // The type is shown in capitals although the row says "chr"; "txt" in the first row is
    // accepted for the same reason.
    EXPECT_EQ(box().shown()[0].text, QStringLiteral("Tipo de campo de conexión incorrecto: B,T,F de tipo 'CHR'"));
    // A false result does not mean that nothing was loaded: A can still be used, while C was never
    // built.
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("A"), QStringLiteral("O"), QStringLiteral("P")),
              QStringLiteral("F"));
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("C"), QStringLiteral("O"), QStringLiteral("P")),
              QString());
}

TEST_F(SqlConnectionTest, aRowThatCannotBeAFieldStopsTheLoad)
{
    struct Case {
        // Follows a good row of the same connection and table, so the failure comes while that
        // connection is still being built.
        ConnectionRow second;
        QString title;
    };
    const Case cases[] = {
        {{"A", "T", "f", "N", "O", "Q", "TXT"}, QStringLiteral("Cargar Tabla")},    // the same field again
        {{"A", "T", "G]", "N", "O", "Q", "TXT"}, QStringLiteral("Carga de Campo")},  // would end the brackets
        {{"A", "T", "G", "N", "O"}, QStringLiteral("Cargar Propiedades")},          // a short row
    };
    for (const Case &c : cases) {
        box().clear();
        GivenRows rows({{"A", "T", "F", "S", "O", "P", "TXT"}, c.second});
        EXPECT_FALSE(m_connections.booCargarConexiones(rows));
        // Prints the row that failed, since the loop would not otherwise tell which case it was.
        ASSERT_EQ(box().shown().size(), 1) << c.second.join(u',').toStdString();
        EXPECT_EQ(box().shown()[0].title, c.title);
        // The good first row is lost as well: a connection is kept once all its rows are in, and
        // this one broke off at its second.
        EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("A"), QStringLiteral("O"), QStringLiteral("P")),
                  QString());
    }
}

TEST_F(SqlConnectionTest, aFailedReadBuildsNothingAndALoadReplacesTheConnections)
{
    GivenRows first({{"A", "T", "F", "S", "O", "P", "TXT"}});
    ASSERT_TRUE(m_connections.booCargarConexiones(first));
    GivenRows second({{"B", "T", "F", "S", "O", "P", "TXT"}});
    // The second load does not add to the first: A is gone and B has taken its place.
    ASSERT_TRUE(m_connections.booCargarConexiones(second));
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("A"), QStringLiteral("O"), QStringLiteral("P")), QString());
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("B"), QStringLiteral("O"), QStringLiteral("P")),
              QStringLiteral("F"));

    // The false makes this source report a failed read, even though it holds a usable row.
    GivenRows failing({{"C", "T", "F", "S", "O", "P", "TXT"}}, false);
    EXPECT_FALSE(m_connections.booCargarConexiones(failing));
    // B from the load before is gone too, so after a failed read the caller has no connections at
    // all, not the old ones.
    EXPECT_TRUE(designTables(m_connections).isEmpty());
    // The source is asked once; a failed read is not tried again.
    EXPECT_EQ(failing.calls, 1);
}
