/*
 * Builds the data that the connection manager tests run on: the caller's rows go into a database
 * created from the schema scripts, which is then opened again through the storage interface and
 * read into the fixture's object and connection managers. The standard definitions take the same
 * path as rows chosen by a test. Default instances can be made only after the definitions are
 * loaded, because the object manager creates them from what it read. Small helpers turn statements
 * and recorded boxes into string lists for comparison, and a reader with prepared rows can take
 * the place of a database.
 */
#include "SqlConnectionFixture.h"

#include "StorageEngine.h"
#include "TestSupport.h"

#include <QFile>

GivenRows::GivenRows(std::initializer_list<ConnectionRow> rows, bool answer) : m_rows(rows), m_answer(answer) {}

// Ignores the four arguments that describe the query and replaces the content of p_Datos, so a
// second call gives the same rows again instead of doubling them. The rows are delivered even when
// the prepared answer is false.
bool GivenRows::booRecuperarDatos(Collection &, Collection &, Collection &, Collection &, Collection &p_Datos)
{
    ++calls;
    p_Datos.clear();
    for (const ConnectionRow &values : m_rows) {
        Collection row;
        for (const QString &value : values)
            row.add(Variant(value));
        p_Datos.add(Variant(row));
    }
    return m_answer;
}

void SqlConnectionTest::SetUp()
{
    box().setDefaultAnswer(platform::MsgAnswer::Cancel);
}

namespace {

QString schema(const QString &table)
{
    return QString::fromUtf8(
        testsupport::readFile(testsupport::sourceDir() + QStringLiteral("/data/read-db/schema/") + table +
                              QStringLiteral(".sql")));
}

// Doubles the inner quotes before adding the outer ones, so O'Brien becomes 'O''Brien'. The copy
// is needed because replace changes the string in place.
QString literal(const QString &text)
{
    QString quoted = text;
    return u'\'' + quoted.replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

// The two kinds of row are treated differently: object rows are SQL value lists that already carry
// their quotes, connection rows are plain texts quoted here. A failed ASSERT leaves only this
// function, so the calling test goes on with managers that may be empty.
void SqlConnectionTest::loadDefinitions(const QStringList &objectRows, std::initializer_list<ConnectionRow> connectionRows)
{
    platform::EngineError error;
    const QString file = m_dir.filePath(QStringLiteral("LECTURA.MDB"));
    // The file name is the same on every call, so the rows of an earlier load in the same test
    // must go first.
    QFile::remove(file);
    {
        std::unique_ptr<platform::Database> database = platform::Database::create(file, error);
        ASSERT_TRUE(database) << error.description.toStdString();
        database->executeScript(schema(QStringLiteral("OBJETOS")) + schema(QStringLiteral("INTERFACES_BAS")));
        for (const QString &row : objectRows)
            database->execute(QStringLiteral("INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, NUM, TIPO, DECIMALES) VALUES (") +
                              row + u')');
        for (const ConnectionRow &row : connectionRows) {
            QStringList values;
            for (const QString &value : row)
                values << literal(value);
            // No column list is given, so the values of a row must come in the column order of the
            // schema.
            database->execute(QStringLiteral("INSERT INTO INTERFACES_BAS VALUES (") + values.join(u',') + u')');
        }
    }
    // The database that wrote the rows was released with the block above, before this second
    // opening, which is shared and read-only.
    clsInterfazAlmacDAO36 storage;
    ASSERT_TRUE(storage.booConectar(file, false, true));
    ASSERT_TRUE(m_objects.booCargarGestorObjetos(*storage.Dtb(), QStringLiteral("OBJETOS")));
    ASSERT_TRUE(m_connections.booCargarConexiones(storage));
    ASSERT_TRUE(box().shown().isEmpty()) << box().texts().join(u'\n').toStdString();
}

void SqlConnectionTest::loadTestDefinitions()
{
    // The two helpers differ only in the fourth column: "S" makes a key field, which the
    // statements put in WHERE, and "N" an ordinary one.
    const auto key = [](const char *connection, const char *table, const char *field, const char *object,
                        const char *property, const char *type) {
        return ConnectionRow{connection, table, field, "S", object, property, type};
    };
    const auto plain = [](const char *connection, const char *table, const char *field, const char *object,
                          const char *property, const char *type) {
        return ConnectionRow{connection, table, field, "N", object, property, type};
    };
    loadDefinitions(
        {QStringLiteral("'PRUEBA', 'A', 1, 0, 'LNG', 0"), QStringLiteral("'PRUEBA', 'B', 2, 10, 'STR', 0"),
         QStringLiteral("'PRUEBA', 'C', 3, 10, 'STR', 0"), QStringLiteral("'PRUEBA', 'IMPORTE', 4, 2, 'CUR', 2"),
         QStringLiteral("'PRUEBA', 'SI', 5, 1, 'BOO', 0"), QStringLiteral("'PRUEBA', 'FECHA', 6, 10, 'STR', 0"),
         QStringLiteral("'PRUEBA', 'RARO', 7, 10, 'DAT', 0"), QStringLiteral("'OTRO', 'X', 1, 10, 'STR', 0")},
        {key("EJEMPLO", "T1", "A", "PRUEBA", "A", "NUM"), plain("EJEMPLO", "T1", "B", "PRUEBA", "B", "TXT"),
         plain("EJEMPLO", "T1", "C", "PRUEBA", "C", "TXT"),
         key("DOS", "T2", "K", "PRUEBA", "A", "NUM"), plain("DOS", "T2", "V", "PRUEBA", "B", "TXT"),
         key("DOS", "T3", "K", "PRUEBA", "A", "NUM"), plain("DOS", "T3", "W", "OTRO", "X", "TXT"),
         plain("SINCLAVE", "T4", "B", "PRUEBA", "B", "TXT"),
         key("TODOCLAVE", "T5", "A", "PRUEBA", "A", "NUM"), key("TODOCLAVE", "T5", "B", "PRUEBA", "B", "TXT"),
         plain("TRANSFER", "T6", "A", "PRUEBA", "A", "NUM"), plain("TRANSFER", "T6", "B", "PRUEBA", "B", "TXT"),
         plain("TRANSFER", "T6", "FECHA", "PRUEBA", "FECHA", "FEC"),
         plain("TRANSFER", "T6", "IMPORTE", "PRUEBA", "IMPORTE", "NUM"),
         plain("TRANSFER", "T6", "RARO", "PRUEBA", "RARO", "TXT"), plain("TRANSFER", "T6", "SI", "PRUEBA", "SI", "TXT")});
}

Collection SqlConnectionTest::testSet()
{
    Collection set;
    for (const QString &object : {QStringLiteral("PRUEBA"), QStringLiteral("OTRO")}) {
        Collection values;
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(m_objects.booCrearObjeto(object, values));
        set.add(Variant(values), object);
    }
    return set;
}

// The returned collection shares its contents with the one in the set: tests change or remove a
// value in it and the generators, which are given the set, see the change.
Collection SqlConnectionTest::instance(const Collection &set, const QString &object)
{
    return *set.item(object).toCollection();
}

QStringList SqlConnectionTest::texts(const Collection &statements)
{
    QStringList result;
    for (const auto &statement : statements)
        result << statement.value.toString();
    return result;
}

QStringList SqlConnectionTest::titles()
{
    QStringList result;
    for (const auto &shown : m_box.box().shown())
        result << shown.title;
    return result;
}
