// The integrity check of a database that came from outside, on small files of a design of
// its own: sound files of every kind of index pass, and files whose indexes do not hold what
// their tables hold are refused.

#include "LecturaSegura.h"
#include "StorageEngine.h"
#include "StorageTesting.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Indexes of every kind the check reads differently: unique under the desktop engine's
// collation and under NOCASE, on a real column holding whole numbers, partial, on an
// expression, on a table without row id, and a unique one holding several NULL keys; and a
// table whose row ids reach both ends of their range, read in parts.
const char *const kDiseno =
    "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOMBRE TEXT COLLATE JET, CODIGO TEXT COLLATE NOCASE, IMPORTE REAL,"
    " NOTA TEXT);"
    "CREATE UNIQUE INDEX T_NOMBRE ON T (NOMBRE);"
    "CREATE UNIQUE INDEX T_CODIGO ON T (CODIGO);"
    "CREATE INDEX T_IMPORTE ON T (IMPORTE, CODIGO);"
    "CREATE INDEX T_PARCIAL ON T (NOTA) WHERE NOTA IS NOT NULL;"
    "CREATE INDEX T_EXPRESION ON T (upper(CODIGO));"
    "CREATE TABLE W (K TEXT PRIMARY KEY, V INTEGER) WITHOUT ROWID;"
    "CREATE INDEX W_V ON W (V);"
    "CREATE TABLE U (A TEXT UNIQUE, B INTEGER);"
    "CREATE TABLE R (ID INTEGER PRIMARY KEY, A TEXT COLLATE JET, B INTEGER);"
    "CREATE INDEX R_A ON R (A);"
    "CREATE UNIQUE INDEX R_B ON R (B);"
    "CREATE TABLE D (A TEXT COLLATE JET, B INTEGER);"
    "CREATE INDEX D_A ON D (A);"
    "INSERT INTO D VALUES ('aaa', 0), ('abc', 1), ('ABC', 2), ('zzz', 3);";

class BaseDatosIntegraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_strBD = m_dir.filePath(QStringLiteral("DATOS.MDB"));
        platform::EngineError error;
        auto bd = platform::Database::create(m_strBD, error);
        ASSERT_TRUE(bd) << error.description.toStdString();
        bd->executeScript(QString::fromLatin1(kDiseno));
        platform::Transaction transaccion(*bd);
        for (int i = 0; i < 300; ++i) {
            bd->execute(QStringLiteral("INSERT INTO T (NOMBRE, CODIGO, IMPORTE, NOTA) VALUES (?, ?, ?, ?)"),
                        {QStringLiteral("Nombre %1").arg(i), QStringLiteral("c%1").arg(i), double(i / 3),
                         i % 4 ? Variant(QStringLiteral("nota %1").arg(i % 7)) : Variant::null()});
            bd->execute(QStringLiteral("INSERT INTO W VALUES (?, ?)"), {QStringLiteral("k%1").arg(i), i % 10});
            bd->execute(QStringLiteral("INSERT INTO U VALUES (?, ?)"),
                        {i % 3 ? Variant(QStringLiteral("a%1").arg(i)) : Variant::null(), i});
        }
        for (int i = 0; i < 300; ++i)
            bd->execute(QStringLiteral("INSERT INTO R VALUES (?, ?, ?)"), {i, QStringLiteral("a%1").arg(i % 20), i});
        bd->execute(QStringLiteral("INSERT INTO R VALUES (-9223372036854775808, 'primera', -1), "
                                   "(9223372036854775807, 'última', 1000)"));
        transaccion.commit();
    }

    // Changes the stored design the way a damaged or crafted file would have it.
    void disenar(const char *p_Sentencias) const
    {
        QString fallo;
        EXPECT_TRUE(platform::storagetesting::runRaw(m_strBD, QString::fromUtf8(p_Sentencias), fallo)) << fallo.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_strBD;
};

TEST_F(BaseDatosIntegraTest, SoundFileWithEveryKindOfIndexPasses)
{
    QString fallo;
    EXPECT_TRUE(backup::booBaseDatosIntegra(m_strBD, fallo)) << fallo.toStdString();
}

// A file left in WAL mode is read as it is, without its log.
TEST_F(BaseDatosIntegraTest, FileLeftInWalModePasses)
{
    disenar("PRAGMA journal_mode = WAL");
    QFile fichero(m_strBD);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    ASSERT_EQ(fichero.read(20).at(18), 2);
    QString fallo;
    EXPECT_TRUE(backup::booBaseDatosIntegra(m_strBD, fallo)) << fallo.toStdString();
}

TEST_F(BaseDatosIntegraTest, IndexesThatDoNotHoldTheirTablesRowsAreRefused)
{
    const struct Caso {
        const char *nombre;
        const char *cambio;
        const char *hallazgo;
    } casos[] = {
        {"index read as another column", "UPDATE sqlite_schema SET sql = replace(sql, 'IMPORTE, CODIGO', 'IMPORTE, NOTA') "
                                         "WHERE name = 'T_IMPORTE'",
         "T_IMPORTE"},
        {"unique index holding one key twice under its collation",
         "UPDATE sqlite_schema SET sql = replace(sql, 'CREATE INDEX', 'CREATE UNIQUE INDEX') WHERE name = 'D_A'", "D_A"},
        {"partial index under another condition",
         "UPDATE sqlite_schema SET sql = replace(sql, 'NOTA IS NOT NULL', 'NOTA IS NULL') WHERE name = 'T_PARCIAL'",
         "T_PARCIAL"},
        {"index missing the row of the lowest row id",
         "DROP INDEX R_A; CREATE INDEX R_A ON R (A) WHERE ID > -9223372036854775808; "
         "UPDATE sqlite_schema SET sql = 'CREATE INDEX R_A ON R (A)' WHERE name = 'R_A'",
         "R_A"},
        {"index missing the row of the highest row id",
         "DROP INDEX R_A; CREATE INDEX R_A ON R (A) WHERE ID < 9223372036854775807; "
         "UPDATE sqlite_schema SET sql = 'CREATE INDEX R_A ON R (A)' WHERE name = 'R_A'",
         "R_A"},
        {"index of a table without row id read as another column",
         "UPDATE sqlite_schema SET sql = replace(sql, '(V)', '(K)') WHERE name = 'W_V'", nullptr},
    };
    const QByteArray original = [&] {
        QFile fichero(m_strBD);
        return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
    }();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        {
            QFile fichero(m_strBD);
            ASSERT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(fichero.write(original), original.size());
        }
        disenar((std::string("PRAGMA writable_schema = ON; ") + caso.cambio).c_str());
        QString fallo;
        EXPECT_FALSE(backup::booBaseDatosIntegra(m_strBD, fallo));
        if (caso.hallazgo) {
            EXPECT_TRUE(fallo.contains(QLatin1String(caso.hallazgo))) << fallo.toStdString();
        }
    }
}

}  // namespace

// A stored query with parameters is design too: its text is compared like a view's.
TEST(DisenoTest, StoredQueriesWithParametersArePartOfTheDesign)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    auto crear = [&](const QString &p_strNombre, const QString &p_strConsulta) {
        const QString ruta = carpeta.filePath(p_strNombre);
        platform::EngineError error;
        auto bd = platform::Database::create(ruta, error);
        EXPECT_TRUE(bd) << error.description.toStdString();
        bd->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, IMPORTE REAL);"));
        bd->createQuery(QStringLiteral("T_DE"), p_strConsulta, {QStringLiteral("p_ID")});
        return ruta;
    };
    const QString plantilla = crear(QStringLiteral("PLANTILLA.MDB"), QStringLiteral("SELECT * FROM T WHERE ID = :p_ID"));
    const QString igual = crear(QStringLiteral("IGUAL.MDB"), QStringLiteral("SELECT * FROM T WHERE ID = :p_ID"));
    const QString otra =
        crear(QStringLiteral("OTRA.MDB"), QStringLiteral("SELECT ID, IMPORTE * 10 AS IMPORTE FROM T WHERE ID = :p_ID"));
    QString fallo;
    EXPECT_TRUE(backup::booMismoDiseno(igual, plantilla, fallo)) << fallo.toStdString();
    EXPECT_FALSE(backup::booMismoDiseno(otra, plantilla, fallo));
}
