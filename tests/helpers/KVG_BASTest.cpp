// Query helpers on a real SQLite file: row sets keyed as callers read them, failures shown
// under their titles, values bound rather than pasted.

#include "KVG_BAS.h"
#include "MessageBox.h"
#include "QtPrinters.h"
#include "StorageEngine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KVG_BAS;

namespace {

class HelpersQuery : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_path = m_folder.filePath("consulta.mdb");
        platform::EngineError error;
        m_database = platform::Database::create(m_path, error);
        ASSERT_TRUE(m_database) << error.description.toStdString();
        m_database->executeScript(
            "CREATE TABLE PARTIDAS (ID LONG NOT NULL PRIMARY KEY, CODIGO TEXT(10) COLLATE JET, "
            "ANIO LONG, \"nombre \" TEXT(20) COLLATE JET, IMPORTE DOUBLE);"
            "INSERT INTO PARTIDAS VALUES (1, 'a1', 2010, 'uno', 12.5);"
            "INSERT INTO PARTIDAS VALUES (2, 'b2', 2010, NULL, 3);"
            "INSERT INTO PARTIDAS VALUES (3, 'c3', 2011, 'O''Brien', NULL);"
            "INSERT INTO PARTIDAS VALUES (4, 'd4', 2011, 'cuatro', 4);"
            "INSERT INTO PARTIDAS VALUES (5, 'A1', 2010, 'cinco', 5)");
        m_database->createQuery("RESUMEN_DECLARANTES", "SELECT CODIGO FROM PARTIDAS");
    }

    QStringList titles()
    {
        QStringList result;
        for (const auto &shown : m_box->shown())
            result << shown.title;
        return result;
    }

    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<platform::Database> m_database;
    platform::ScopedMessageBox m_box;
};

QString cell(const Collection &rows, int row, const QString &field)
{
    return rows.item(row).toCollection()->item(field).toString();
}

}  // namespace

TEST_F(HelpersQuery, RowsComeKeyedByUpperCaseTrimmedFieldNamesWithNullAsEmptyText)
{
    Collection rows;
    rows.add(Variant("stale"));
    ASSERT_TRUE(booConsultaDAO(*m_database, rows, "SELECT id, codigo, \"nombre \", importe FROM PARTIDAS ORDER BY ID"));
    ASSERT_EQ(rows.count(), 5);
    const Collection first = *rows.item(1).toCollection();
    EXPECT_EQ(first.keys(), (QStringList{"ID", "CODIGO", "NOMBRE", "IMPORTE"}));
    EXPECT_EQ(cell(rows, 1, "NOMBRE"), "uno");
    EXPECT_EQ(cell(rows, 1, "IMPORTE"), "12.5");
    EXPECT_EQ(cell(rows, 2, "NOMBRE"), "");
    EXPECT_EQ(cell(rows, 2, "IMPORTE"), "3");
    EXPECT_EQ(rows.key(1), "");  // no key fields, no keys
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersQuery, KeyFieldsBuildRowKeysAndDuplicateKeyStopsWithFalse)
{
    Collection rows;
    EXPECT_TRUE(booConsultaDAO(*m_database, rows, "SELECT * FROM PARTIDAS WHERE ID < 5 ORDER BY ID", 0, "CODIGO, ,ANIO"));
    EXPECT_EQ(rows.keys(), (QStringList{"A1_2010", "B2_2010", "C3_2011", "D4_2011"}));

    // Row 5 has CODIGO 'A1' again: not added, shown, false; the rows before stay.
    EXPECT_FALSE(booConsultaDAO(*m_database, rows, "SELECT * FROM PARTIDAS ORDER BY ID", 0, "codigo,anio"));
    EXPECT_EQ(rows.count(), 4);
    EXPECT_EQ(titles(), QStringList{"Consulta Base Datos"});
}

TEST_F(HelpersQuery, EmptyKeyValueStoresRowWithoutKey)
{
    Collection rows;
    EXPECT_TRUE(booConsultaDAO(*m_database, rows, "SELECT ID, \"nombre \" FROM PARTIDAS WHERE ID IN (1, 2) ORDER BY ID", 0, "NOMBRE"));
    EXPECT_EQ(rows.keys(), (QStringList{"UNO", ""}));
}

TEST_F(HelpersQuery, MaximumLimitsRowsAndEmptyResultIsNotFailure)
{
    Collection rows;
    EXPECT_TRUE(booConsultaDAO(*m_database, rows, "SELECT ID FROM PARTIDAS", 2));
    EXPECT_EQ(rows.count(), 2);
    EXPECT_TRUE(booConsultaDAO(*m_database, rows, "SELECT ID FROM PARTIDAS WHERE ID > 99"));
    EXPECT_EQ(rows.count(), 0);
    const std::optional<Collection> none = colConsultaDAO(*m_database, "SELECT ID FROM PARTIDAS WHERE ID > 99");
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->count(), 0);
}

TEST_F(HelpersQuery, NameValueModeHoldsNameAndValueAndCannotKeyRows)
{
    Collection rows;
    ASSERT_TRUE(booConsultaDAO(*m_database, rows, "SELECT codigo FROM PARTIDAS WHERE ID = 1", 0, {}, true));
    const Collection pair = *rows.item(1).toCollection()->item("CODIGO").toCollection();
    EXPECT_EQ(pair.item("NOMBRE").toString(), "CODIGO");
    EXPECT_EQ(pair.item("VALOR").toString(), "a1");

    EXPECT_FALSE(booConsultaDAO(*m_database, rows, "SELECT codigo FROM PARTIDAS", 0, "CODIGO", true));
    EXPECT_EQ(rows.count(), 1);  // the first row is added without key, then reading stops
    EXPECT_EQ(titles(), QStringList{"Consulta Base Datos"});
}

TEST_F(HelpersQuery, BadQueryShowsBoxAndReturnsNothing)
{
    Collection rows;
    EXPECT_FALSE(booConsultaDAO(*m_database, rows, "SELECT * FROM NO_EXISTE"));
    EXPECT_FALSE(colConsultaDAO(*m_database, "SELEC mal escrita").has_value());
    EXPECT_FALSE(booConsultaDAO(*m_database, rows, "SELECT ID FROM PARTIDAS", 0, "NO_CAMPO"));
    EXPECT_EQ(titles(), (QStringList{"Consulta Base Datos", "Consulta Base Datos", "Consulta Base Datos"}));
    EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::Information);
}

TEST_F(HelpersQuery, StatementsThatChangeTheDatabaseAreRefused)
{
    Collection rows;
    EXPECT_FALSE(booConsultaDAO(*m_database, rows, "DELETE FROM PARTIDAS"));
    EXPECT_FALSE(booConsultaDAO(*m_database, rows, "SELECT 1; DELETE FROM PARTIDAS"));
    EXPECT_EQ(m_database->scalar("SELECT COUNT(*) FROM PARTIDAS").toString(), "5");
    EXPECT_EQ(titles(), (QStringList{"Consulta Base Datos", "Consulta Base Datos"}));
}

TEST_F(HelpersQuery, ExisteRegistroBindsTheValueAndAppendsTheCondition)
{
    struct Case {
        QString table, field, value, condition;
        bool expected;
    } cases[] = {
        {"PARTIDAS", "ID", "3", "", true},
        {"partidas", "id", "7", "", false},
        {"PARTIDAS", "nombre ", "'O''Brien'", "", true},
        {"PARTIDAS", "CODIGO", "'A1'", "ANIO=2010", true},    // JET collation: 'A1' = 'a1'
        {"PARTIDAS", "CODIGO", "'C3'", "ANIO=2010", false},
        {"RESUMEN_DECLARANTES", "CODIGO", "'d4'", "", true},  // a stored query serves as well
    };
    for (const auto &each : cases)
        EXPECT_EQ(booDAO_ExisteRegistro(*m_database, each.table, each.field, each.value, each.condition), each.expected)
            << each.value.toStdString();
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersQuery, ExisteRegistroRefusesUnknownNamesAndValuesThatAreNotLiterals)
{
    EXPECT_FALSE(booDAO_ExisteRegistro(*m_database, "PARTIDAS", "ID", "1 OR 1=1"));
    EXPECT_FALSE(booDAO_ExisteRegistro(*m_database, "PARTIDAS", "CODIGO", "'x' OR 'a'='a'"));
    EXPECT_FALSE(booDAO_ExisteRegistro(*m_database, "PARTIDAS; DROP TABLE PARTIDAS", "ID", "1"));
    EXPECT_FALSE(booDAO_ExisteRegistro(*m_database, "PARTIDAS", "ID = ID OR ID", "1"));
    EXPECT_EQ(titles(), QStringList(4, "booDAO_ExisteRegistro"));
    EXPECT_TRUE(m_database->hasTable("PARTIDAS"));
}

TEST_F(HelpersQuery, ExisteRegistroOnFile)
{
    m_database.reset();
    EXPECT_TRUE(booExisteRegistro(m_path, "PARTIDAS", "ANIO", "2011", "CODIGO='d4'"));
    EXPECT_FALSE(booExisteRegistro(m_folder.filePath("falta.mdb"), "PARTIDAS", "ID", "1"));
    EXPECT_EQ(titles(), QStringList{"booExisteRegistro"});
}

TEST_F(HelpersQuery, TablesAndStoredQueriesAreToldApart)
{
    EXPECT_TRUE(booExisteTabla(*m_database, "partidas"));
    EXPECT_FALSE(booExisteTabla(*m_database, "RESUMEN_DECLARANTES"));
    EXPECT_TRUE(booExisteConsulta(*m_database, "resumen_declarantes"));
    EXPECT_FALSE(booExisteConsulta(*m_database, "PARTIDAS"));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersQuery, ComprobarBaseDatosOpensExclusively)
{
    // Held open here: the exclusive open is refused, shown, and the answer is false.
    EXPECT_FALSE(booComprobarBaseDatos(m_path, kCheckStoredQuery, "RESUMEN_DECLARANTES"));
    EXPECT_EQ(titles(), QStringList{"Comprobar Base de Datos"});
    m_database.reset();
    m_box->clear();
    EXPECT_TRUE(booComprobarBaseDatos(m_path, kCheckStoredQuery, "RESUMEN_DECLARANTES"));
    EXPECT_FALSE(booComprobarBaseDatos(m_path, kCheckTable, "RESUMEN_DECLARANTES"));
    EXPECT_TRUE(booComprobarBaseDatos(m_path, kCheckTable, "PARTIDAS"));
    EXPECT_FALSE(booComprobarBaseDatos(m_path, 3, "PARTIDAS"));
    EXPECT_FALSE(booComprobarBaseDatos(m_folder.filePath("falta.mdb"), kCheckTable, "PARTIDAS"));
    EXPECT_EQ(titles(), QStringList{"Comprobar Base de Datos"});
}
