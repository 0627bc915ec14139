/*
 * Gives each test private copies of the two databases, writes declarations into one of them and
 * builds managers that work on it. SetUp sets the paths and opens m_dbw, and the writing helpers
 * run their statements on that connection, so they need it to have succeeded. nuevoGestor sets the
 * properties of a manager, and gestorCargado adds the load of the configuration from the read
 * copy. The static lookups then read the collections that the manager holds.
 */
#include "ManagerFixture.h"

#include "clsCampoConsulta.h"
#include "clsComboConsulta.h"

#include <QFile>

void ManagerTest::SetUp()
{
    // A failed ASSERT in SetUp keeps the test body from running, so tests can use the paths and
    // m_dbw without checking them.
    ASSERT_TRUE(m_dir.isValid());
    m_carpetas = std::make_unique<testsupport::UserFolders>(m_dir.path(), true);
    m_strBDL = m_dir.filePath(QStringLiteral("QORVAR10.MDB"));
    m_strBDW = m_dir.filePath(QStringLiteral("QORVAW10.MDB"));
    m_strINI = m_dir.filePath(QStringLiteral("QORVA_2010.INI"));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), m_strBDL));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), m_strBDW));
    // QFile::copy carries the permissions of the source over, so a read-only source would
    // otherwise give a copy that cannot be written.
    QFile::setPermissions(m_strBDL, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(m_strBDW, QFile::ReadOwner | QFile::WriteOwner);
    platform::EngineError error;
    m_dbw = platform::Database::open(m_strBDW, false, false, error);
    ASSERT_TRUE(m_dbw) << error.description.toStdString();
}

void ManagerTest::TearDown()
{
    // The connection is closed first, so that the database file is no longer open when the folders
    // are released and m_dir later deletes its tree.
    m_dbw.reset();
    m_carpetas.reset();
}

void ManagerTest::ejecutar(const QString &p_strSql)
{
    try {
        m_dbw->execute(p_strSql);
    } catch (const std::exception &error) {
        // FAIL leaves only this function: the calling test is marked as failed but goes on.
        FAIL() << p_strSql.toStdString() << ": " << error.what();
    }
}

void ManagerTest::declarante(const QString &p_strNif, const QString &p_strNombre)
{
    m_dbw->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"), {Variant(p_strNif), Variant(p_strNombre)});
    m_dbw->execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), {Variant(p_strNif)});
}

void ManagerTest::declaracion(const QString &p_strNif, int p_intEjercicio, const QString &p_strPeriodo, int p_intSecuencia,
                              int p_intOperaciones)
{
    m_dbw->execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES (?, ?, ?, ?)"),
                   {Variant(p_strNif), Variant(int32_t(p_intEjercicio)), Variant(p_strPeriodo), Variant(int32_t(p_intSecuencia))});
    // Each operation gets its own partner number and a base of 100, so 3 operations give X00000001
    // to X00000003 and a sum of 300. With 0 only the declaration row is written.
    for (int i = 1; i <= p_intOperaciones; ++i)
        m_dbw->execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                      "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, ?, ?, ?, 'FR', ?, 'E', 'OPERADOR', 100)"),
                       {Variant(p_strNif), Variant(int32_t(p_intEjercicio)), Variant(p_strPeriodo),
                        Variant(int32_t(p_intSecuencia)), Variant(QStringLiteral("X%1").arg(i, 8, 10, QLatin1Char('0')))});
}

std::unique_ptr<clsGesPresentacion> ManagerTest::nuevoGestor(const QString &p_strIdioma)
{
    auto gestor = std::make_unique<clsGesPresentacion>();
    gestor->strIdioma = p_strIdioma;
    gestor->strModelo = QStringLiteral("349");
    gestor->strBD = m_strBDW;
    gestor->strCaption = QStringLiteral("Presentación");
    gestor->booHabilitarInternet = true;
    gestor->booHabilitarFormaPago = false;
    gestor->strConsulta = QStringLiteral("LST06");
    // Only a path: SetUp copies no file to it.
    gestor->strFicConfiguracion = m_strINI;
    gestor->booExclusivo = false;
    return gestor;
}

std::unique_ptr<clsGesPresentacion> ManagerTest::gestorCargado(const QString &p_strIdioma)
{
    auto gestor = nuevoGestor(p_strIdioma);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // failed load is reported with the texts of its boxes, and the manager is returned all the
    // same.
    EXPECT_TRUE(gestor->booCargarConfiguracion(m_strBDL)) << m_box->texts().join(u'\n').toStdString();
    return gestor;
}

std::shared_ptr<clsCampoConsulta> ManagerTest::columna(clsGesPresentacion &p_gestor, const QString &p_strNombre)
{
    const Variant *valor = p_gestor.colCampos.find(p_strNombre);
    // An unknown name gives a null pointer, so a test can also check that a column is absent.
    return valor ? valor->objectAs<clsCampoConsulta>() : nullptr;
}

std::shared_ptr<clsComboConsulta> ManagerTest::filtro(clsGesPresentacion &p_gestor, const QString &p_strNombre)
{
    const Variant *valor = p_gestor.colCombos.find(p_strNombre);
    return valor ? valor->objectAs<clsComboConsulta>() : nullptr;
}

QStringList ManagerTest::nombres(const Collection &p_colColumnas)
{
    QStringList lista;
    for (const Collection::Entry &entrada : p_colColumnas)
        lista << entrada.value.objectAs<clsCampoConsulta>()->strNombre;
    return lista;
}

QStringList ManagerTest::valores(const clsGesPresentacion &p_gestor, const QString &p_strCampo)
{
    // One text per row in the order of the collection, so a single comparison covers both which
    // rows are there and how they are sorted.
    QStringList lista;
    for (const Collection::Entry &entrada : p_gestor.colDeclaraciones)
        lista << entrada.value.toCollection()->item(p_strCampo).toString();
    return lista;
}
