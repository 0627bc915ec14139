// The import marks: marking, unmarking, asking, the table check and the marks file, read back
// by the print module's reader.
#include "MessageBox.h"
#include "ProfileFile.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsGestorMarImpMI.h"
#include "clsGestorMarImpPA.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class clsGestorMarImpPATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::EngineError error;
        m_db = platform::Database::create(m_dir.filePath(QStringLiteral("w.db")), error);
        ASSERT_TRUE(m_db) << error.description.toStdString();
        m_db->execute(QStringLiteral("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT(50))"));
    }

    QStringList filas(const QString &sql = QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY 1"))
    {
        QStringList resultado;
        platform::RowReader r = m_db->read(sql);
        while (r.next())
            resultado << (r.isNull(0) ? QStringLiteral("<null>") : r.text(0));
        return resultado;
    }
    QString path(const QString &nombre) const { return m_dir.filePath(nombre); }

    QTemporaryDir m_dir;
    std::unique_ptr<platform::Database> m_db;
    platform::ScopedMessageBox m_box;
    clsGestorMarImpPA m_marcas;
};

TEST_F(clsGestorMarImpPATest, MarkingNormalisesAndKeepsOneRowPerIdentifier)
{
    EXPECT_TRUE(m_marcas.booMarcar(QStringLiteral("  b1234567820111t "), *m_db));
    EXPECT_TRUE(m_marcas.booMarcar(QStringLiteral("B1234567820111T"), *m_db));
    EXPECT_EQ(filas(), QStringList{QStringLiteral("B1234567820111T")});
    EXPECT_TRUE(m_marcas.booMarcado(QStringLiteral(" b1234567820111t"), *m_db));
    EXPECT_FALSE(m_marcas.booMarcado(QStringLiteral("B12345678"), *m_db));

    // Empty identifiers touch nothing: marking and unmarking say true, asking false.
    EXPECT_TRUE(m_marcas.booMarcar(QStringLiteral("   "), *m_db));
    EXPECT_TRUE(m_marcas.booDesMarcar(QString(), *m_db, true));
    EXPECT_FALSE(m_marcas.booMarcado(QStringLiteral(" "), *m_db));
    EXPECT_EQ(filas(), QStringList{QStringLiteral("B1234567820111T")});
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsGestorMarImpPATest, UnmarkingByPrefixTakesEveryCharacterLiterally)
{
    // Identifiers with the characters that patterns of either engine give a meaning to.
    const QStringList marcas = {QStringLiteral("B1234567820111T"), QStringLiteral("B1234567820112T"),
                                QStringLiteral("B12345678"),       QStringLiteral("A_2345678X"),
                                QStringLiteral("A%2345678X"),      QStringLiteral("O'BRIEN*?#1"),
                                QStringLiteral("AX2345678X"),      QStringLiteral("C9999999920111T")};
    for (const QString &m : marcas)
        ASSERT_TRUE(m_marcas.booMarcar(m, *m_db)) << m.toStdString();
    EXPECT_TRUE(m_marcas.booMarcado(QStringLiteral("o'brien*?#1"), *m_db));

    EXPECT_TRUE(m_marcas.booDesMarcar(QStringLiteral("b12345678"), *m_db, false));
    EXPECT_EQ(filas().size(), marcas.size() - 1);
    EXPECT_TRUE(m_marcas.booDesMarcar(QStringLiteral("B12345678"), *m_db, true));
    EXPECT_TRUE(m_marcas.booDesMarcar(QStringLiteral("A_"), *m_db, true));
    EXPECT_TRUE(m_marcas.booDesMarcar(QStringLiteral("a%"), *m_db, true));
    EXPECT_TRUE(m_marcas.booDesMarcar(QStringLiteral("O'BRIEN*?#1"), *m_db, false));
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("AX2345678X"), QStringLiteral("C9999999920111T")}));
    // Nothing matching is no failure.
    EXPECT_TRUE(m_marcas.booDesMarcar(QStringLiteral("ZZZ"), *m_db, true));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsGestorMarImpPATest, AFailedMarkKeepsWhatWasThereAndShowsNothing)
{
    // Longer than the column: refused before any statement.
    ASSERT_TRUE(m_marcas.booMarcar(QString(50, u'A'), *m_db));
    EXPECT_FALSE(m_marcas.booMarcar(QString(51, u'B'), *m_db));
    EXPECT_EQ(filas(), QStringList{QString(50, u'A')});

    // An insert that fails after its delete: the mark that was there stays.
    ASSERT_TRUE(m_marcas.booMarcar(QStringLiteral("B1234567820111T"), *m_db));
    m_db->execute(QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON MARCAS_IMPORTACION "
                                 "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_FALSE(m_marcas.booMarcar(QStringLiteral("B1234567820111T"), *m_db));
    EXPECT_TRUE(m_marcas.booMarcado(QStringLiteral("B1234567820111T"), *m_db));
    EXPECT_EQ(filas().size(), 2);
    EXPECT_TRUE(m_box->shown().isEmpty());

    // Inside the caller's transaction the mark is a savepoint: the caller's rollback undoes it.
    m_db->execute(QStringLiteral("DROP TRIGGER sin_altas"));
    {
        platform::Transaction t(*m_db);
        EXPECT_TRUE(m_marcas.booMarcar(QStringLiteral("NUEVA"), *m_db));
    }
    EXPECT_FALSE(m_marcas.booMarcado(QStringLiteral("NUEVA"), *m_db));
}

// Without the table (a check that failed at start-up): marking and unmarking only answer
// false, asking says why in its own box; nothing is created on the way.
TEST_F(clsGestorMarImpPATest, WithoutTheTableEveryMemberAnswersFalse)
{
    m_db->execute(QStringLiteral("DROP TABLE MARCAS_IMPORTACION"));
    EXPECT_FALSE(m_marcas.booMarcar(QStringLiteral("B1234567820111T"), *m_db));
    EXPECT_FALSE(m_marcas.booDesMarcar(QStringLiteral("B1234567820111T"), *m_db, false));
    EXPECT_FALSE(m_marcas.booDesMarcar(QStringLiteral("B12345678"), *m_db, true));
    EXPECT_TRUE(m_box->shown().isEmpty());
    EXPECT_FALSE(m_marcas.booMarcado(QStringLiteral("B1234567820111T"), *m_db));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("booMarcado"));
    EXPECT_FALSE(m_db->hasTable(QStringLiteral("MARCAS_IMPORTACION")));
}

TEST_F(clsGestorMarImpPATest, TableCheckCreatesAsksOrAccepts)
{
    // A column of any type is accepted as it is.
    m_db->execute(QStringLiteral("DROP TABLE MARCAS_IMPORTACION"));
    m_db->execute(QStringLiteral("CREATE TABLE marcas_importacion (identificador INTEGER, OTRA TEXT)"));
    EXPECT_TRUE(m_marcas.booComprobarBD(*m_db));
    EXPECT_TRUE(m_box->shown().isEmpty());

    // Without the column: the question; No keeps the table.
    m_db->execute(QStringLiteral("DROP TABLE marcas_importacion"));
    m_db->execute(QStringLiteral("CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT)"));
    m_box->queueAnswer(platform::MsgAnswer::No);
    EXPECT_FALSE(m_marcas.booComprobarBD(*m_db));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].text, QStringLiteral("Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?"));
    EXPECT_TRUE(m_db->hasField(QStringLiteral("MARCAS_IMPORTACION"), QStringLiteral("OTRA")));

    // Yes: dropped and created with the column.
    m_box->queueAnswer(platform::MsgAnswer::Yes);
    EXPECT_TRUE(m_marcas.booComprobarBD(*m_db));
    EXPECT_TRUE(m_db->hasField(QStringLiteral("MARCAS_IMPORTACION"), QStringLiteral("IDENTIFICADOR")));
    EXPECT_FALSE(m_db->hasField(QStringLiteral("MARCAS_IMPORTACION"), QStringLiteral("OTRA")));

    // No table at all: created without a question.
    m_box->clear();
    m_db->execute(QStringLiteral("DROP TABLE MARCAS_IMPORTACION"));
    EXPECT_TRUE(m_marcas.booComprobarBD(*m_db));
    EXPECT_TRUE(m_box->shown().isEmpty());
    EXPECT_TRUE(m_marcas.booMarcar(QStringLiteral("X1"), *m_db));
}

TEST_F(clsGestorMarImpPATest, TheMarksFileIsReadBackByThePrintModulesReader)
{
    const QString parametros = path(QStringLiteral("param.ini"));
    const QString fichero = path(QStringLiteral("KVOMAR.TXT"));

    // An empty table: a file of zero bytes, and the key.
    EXPECT_TRUE(m_marcas.booGenerarFicheroMarcas(*m_db, fichero, parametros));
    EXPECT_EQ(testsupport::readFile(fichero), QByteArray());
    EXPECT_EQ(platform::profileString(parametros, QStringLiteral("KVO"), QStringLiteral("FicheroMarcasImportacion"),
                                      QString()),
              fichero);

    for (const QString &m : {QStringLiteral("Y0000000T2011ÑA"), QStringLiteral("B1234567820111T"),
                             QStringLiteral("A1234567820114T")})
        ASSERT_TRUE(m_marcas.booMarcar(m, *m_db));
    // Rows written past the class: null, blank and untrimmed lower-case identifiers.
    m_db->execute(QStringLiteral("INSERT INTO MARCAS_IMPORTACION VALUES (NULL), ('   '), (' c55 ')"));
    EXPECT_TRUE(m_marcas.booGenerarFicheroMarcas(*m_db, fichero, parametros));
    const QByteArray esperado = QByteArray("C55\r\n") + "A1234567820114T\r\nB1234567820111T\r\nY0000000T2011\xD1" "A\r\n";
    EXPECT_EQ(testsupport::readFile(fichero), esperado);
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("KVOMAR.TXT*")}, QDir::Files | QDir::Hidden).size() == 1);

    clsGestorMarImpMI lector;
    EXPECT_TRUE(lector.booCargarFicheroMarcas(parametros));
    for (const QString &m : {QStringLiteral("b1234567820111t"), QStringLiteral(" A1234567820114T "),
                             QStringLiteral("Y0000000T2011ñA"), QStringLiteral("C55")})
        EXPECT_TRUE(lector.booMarcado(m)) << m.toStdString();
    EXPECT_FALSE(lector.booMarcado(QStringLiteral("B12345678")));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsGestorMarImpPATest, AMarksFileThatCannotBeWrittenLeavesTheParameterFileAlone)
{
    const QString parametros = path(QStringLiteral("param.ini"));
    ASSERT_TRUE(m_marcas.booMarcar(QStringLiteral("B1"), *m_db));
    EXPECT_FALSE(m_marcas.booGenerarFicheroMarcas(*m_db, path(QStringLiteral("no/existe/KVOMAR.TXT")), parametros));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("booGenerarFicheroMarcas"));
    EXPECT_FALSE(QFile::exists(parametros));

    // A table that cannot be read: false, no file, no key.
    m_box->clear();
    m_db->execute(QStringLiteral("DROP TABLE MARCAS_IMPORTACION"));
    const QString fichero = path(QStringLiteral("KVOMAR.TXT"));
    EXPECT_FALSE(m_marcas.booGenerarFicheroMarcas(*m_db, fichero, parametros));
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_FALSE(QFile::exists(parametros));
    EXPECT_EQ(m_box->shown().size(), 1);
}

}  // namespace
