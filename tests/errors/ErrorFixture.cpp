/*
 * Turns SQL scripts into database files and those files into loaded error managers, so that a test
 * starts from known definitions. A script goes through createDatabase into a file in the test's
 * temporary folder, and manager then loads that file; standardManager runs the whole chain with
 * the standard rows. A test that needs other definitions passes its own script and file name. The
 * message boxes are shared by the whole test, so those left by a load would count in later checks.
 */
#include "ErrorFixture.h"

#include "StorageEngine.h"
#include "clsGestorErrores.h"

namespace errortest {

// The INSERT statements name no columns, so their values depend on this column order.
const char *const kEmptyTables = R"(
CREATE TABLE LISTA_ERRORES (CODIGO LONG, TXT_CAS TEXT(255) COLLATE JET, TXT_EUS TEXT(255) COLLATE JET,
                            TIPO TEXT(10) COLLATE JET, ORDEN LONG);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT(50) COLLATE JET, DES_CAS TEXT(100) COLLATE JET,
                              DES_EUS TEXT(100) COLLATE JET, ORDEN LONG);
CREATE TABLE OBJETOS (OBJETO TEXT(50) COLLATE JET, CAMPO TEXT(50) COLLATE JET, ORDEN LONG,
                      TIPO TEXT(3) COLLATE JET, DES_CAS TEXT(255) COLLATE JET, DES_EUS TEXT(255) COLLATE JET);
)";

namespace {

// Code 11 has ORDEN 1 and code 10 has ORDEN 2, and NOMBRE is inserted before NIF, so neither code
// nor insertion order can pass for ORDEN.
const char *const kStandardRows = R"(
INSERT INTO LISTA_ERRORES VALUES (11, 'Nombre obligatorio', 'Izena derrigorrezkoa', 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES (10, 'NIF incorrecto', 'IFZ okerra', 'GRAVE', 2);
INSERT INTO LISTA_ERRORES VALUES (20, 'Importe elevado', 'Zenbateko handia', 'AVISO', 3);
INSERT INTO LISTA_ERRORES VALUES (30, 'Revise los datos', 'Berrikusi datuak', 'MENSAJE', 4);
INSERT INTO LISTA_ERRORES VALUES (9999, 'Error no definido', 'Definitu gabeko akatsa', 'GRAVE', 0);
INSERT INTO MAESTRO_OBJETOS VALUES ('OPERACION', 'Operación', 'Eragiketa', 2);
INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Declarante', 'Aitorpen-egilea', 1);
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NOMBRE', 2, 'STR', 'Nombre del declarante', 'Aitorpen-egilearen izena');
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', 1, 'STR', 'NIF del declarante', 'Aitorpen-egilearen IFZ');
INSERT INTO OBJETOS VALUES ('OPERACION', 'IMPORTE', 1, 'CUR', 'Importe', 'Zenbatekoa');
INSERT INTO OBJETOS VALUES ('OPERACION', 'NIF_OPERADOR', 2, 'STR', 'NIF del operador', 'Eragilearen IFZ');
)";

}  // namespace

// The tables must come before the rows. Tests append further statements, such as a DELETE, to the
// result.
QString standardTables() { return QString::fromUtf8(kEmptyTables) + QString::fromUtf8(kStandardRows); }

QString createDatabase(const QString &path, const QString &script)
{
    platform::EngineError error;
    auto database = platform::Database::create(path, error);
    // ADD_FAILURE marks the test as failed without stopping it, so the path is returned even when
    // no database was made.
    if (!database)
        ADD_FAILURE() << "cannot create " << path.toStdString() << ": " << error.description.toStdString();
    else
        database->executeScript(script);
    return path;
}

QString ErrorTest::database(const QString &script, const QString &fileName)
{
    return createDatabase(m_folder.filePath(fileName), script);
}

std::shared_ptr<clsGestorErrores> ErrorTest::manager(const QString &path, bool *loaded)
{
    auto gestor = std::make_shared<clsGestorErrores>();
    // Table names and path are set before booInicializar, which loads from them.
    gestor->strTablaErrores(QStringLiteral("LISTA_ERRORES"));
    gestor->strTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
    gestor->strTablaObjetos(QStringLiteral("OBJETOS"));
    gestor->strBDL(path);
    const bool ok = gestor->booInicializar();
    if (loaded)
        *loaded = ok;
    return gestor;
}

std::shared_ptr<clsGestorErrores> ErrorTest::standardManager()
{
    bool loaded = false;
    auto gestor = manager(database(standardTables()), &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(m_boxes->shown().isEmpty()) << m_boxes->texts().join(u'|').toStdString();
    m_boxes->clear();
    return gestor;
}

QStringList ErrorTest::titles()
{
    QStringList result;
    for (const auto &box : m_boxes->shown())
        result << box.title;
    return result;
}

}  // namespace errortest
