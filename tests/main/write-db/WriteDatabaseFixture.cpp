/*
 * Gives each test its own writable copy of the write database and helpers to fill and query it.
 * SetUp copies the file through copyOf and opens it as m_db, which run, column and count then use,
 * so these need SetUp to have succeeded. run turns an engine failure into its number, and the row
 * builders assert that this number is 0. The static helpers take a database as an argument, so
 * they serve for the read and lock databases as well.
 */
#include "WriteDatabaseFixture.h"

#include "StorageTesting.h"
#include "TestSupport.h"

#include <QFile>

using platform::Bindings;
using platform::Database;
using platform::EngineError;
using platform::EngineException;

void WriteDatabaseTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const QString path = copyOf(QStringLiteral("QORVAW10VB.MDB"));
    EngineError error;
    m_db = Database::open(path, false, false, error);
    ASSERT_TRUE(m_db) << error.description.toStdString();
}

// Qt's copy does not overwrite, so an older target is removed first; asking twice for a name gives
// a fresh file. The copy takes on the source's permissions, so read and write for the owner are
// set in case the source is read-only. A failed copy is reported, but the path is still returned.
QString WriteDatabaseTest::copyOf(const QString &name, const QString &targetName)
{
    const QString target = m_dir.filePath(targetName.isEmpty() ? name : targetName);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(testsupport::distFile(name), target)) << name.toStdString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

int WriteDatabaseTest::run(const QString &sql, const Bindings &values)
{
    try {
        m_db->execute(sql, values);
    } catch (const EngineException &failure) {
        return failure.error().number;
    }
    return 0;
}

// Unlike in run, an engine failure is not caught here and reaches the test as an exception.
QStringList WriteDatabaseTest::column(const QString &sql, const Bindings &values) const
{
    QStringList texts;
    for (platform::Recordset rows = m_db->openRecordset(sql, values); !rows.eof(); rows.moveNext())
        texts << rows.text(0);
    return texts;
}

QStringList WriteDatabaseTest::rows(const Database &database, const QString &sql)
{
    QStringList texts;
    for (platform::Recordset set = database.openRecordset(sql); !set.eof(); set.moveNext()) {
        QStringList fields;
        for (int i = 0; i < set.fieldCount(); ++i)
            fields << set.text(i);
        texts << fields.join(u'|');
    }
    return texts;
}

// Table and condition become part of the SQL text, as a name cannot be bound; the default 1=1
// keeps the WHERE valid and counts all rows.
int WriteDatabaseTest::count(const QString &table, const QString &condition) const
{
    return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition)).toString().toInt();
}

void WriteDatabaseTest::person(const QString &nif, const QString &name)
{
    ASSERT_EQ(run(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"), {Variant(nif), Variant(name)}), 0);
}

// Stores the PERSONAS row and then the DECLARANTES row under one NIF, so the caller needs no
// person call of its own.
void WriteDatabaseTest::declarant(const QString &nif, const QString &name, const QString &representative)
{
    person(nif, name);
    ASSERT_EQ(run(QStringLiteral("INSERT INTO DECLARANTES (NIF, NIF_REPR) VALUES (?, ?)"),
                  {Variant(nif), Variant(representative)}),
              0);
}

void WriteDatabaseTest::declaration(const QString &nif, int exercise, const QString &period, int sequence,
                                    const Variant &substitutive)
{
    ASSERT_EQ(run(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA, SUSTITUTIVA) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {Variant(nif), Variant(int32_t(exercise)), Variant(period), Variant(int32_t(sequence)),
                   substitutive}),
              0);
}

// The amount must be a text that Currency can read, such as "1234.50", because the parsed result
// is dereferenced at once.
void WriteDatabaseTest::operation(const QString &nif, int exercise, const QString &period, int sequence,
                                  const QString &country, const QString &number, const QString &key,
                                  const QString &name, const QString &amount)
{
    ASSERT_EQ(run(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                 "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Variant(nif), Variant(int32_t(exercise)), Variant(period), Variant(int32_t(sequence)),
                   Variant(country), Variant(number), Variant(key), Variant(name),
                   Variant(*Currency::fromText(amount))}),
              0);
}

// Four values are fixed in the SQL: the rectified period is 4T of 2010, the declared base 100 and
// the rectified base 80. The twelve arguments fill the other columns, with name bound after that
// fixed period.
void WriteDatabaseTest::rectification(const QString &nif, int exercise, const QString &period, int sequence,
                                      const QString &country, const QString &number, const QString &key,
                                      const QString &name, const QString &countryR, const QString &numberR,
                                      const QString &keyR, const QString &nameR)
{
    ASSERT_EQ(run(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, "
                                 "COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, "
                                 "NIF_COM_R, CLAVE_R, NOMBRE_R, BASE_RECT) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 2010, '4T', ?, 100, ?, ?, ?, ?, 80)"),
                  {Variant(nif), Variant(int32_t(exercise)), Variant(period), Variant(int32_t(sequence)),
                   Variant(country), Variant(number), Variant(key), Variant(name), Variant(countryR),
                   Variant(numberR), Variant(keyR), Variant(nameR)}),
              0);
}

// Mind the order: number comes before country here, while operation and rectification take country
// first.
void WriteDatabaseTest::counterparty(const QString &nif, const QString &number, const QString &country,
                                     const QString &name)
{
    ASSERT_EQ(run(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, ?, ?)"),
                  {Variant(nif), Variant(number), Variant(country), Variant(name)}),
              0);
}

QStringList WriteDatabaseTest::queryPlan(const Database &database, const QString &sql)
{
    return platform::storagetesting::queryPlan(database, sql);
}

bool WriteDatabaseTest::prepares(const Database &database, const QString &sql, QString &why)
{
    return platform::storagetesting::prepares(database, sql, why);
}
