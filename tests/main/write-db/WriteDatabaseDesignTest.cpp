// The empty write database and the lock database as the build makes them: their tables,
// version, reference rows, the connections' design check and the lock key.
#include "WriteDatabaseFixture.h"

#include "TablasEscritura.h"
#include "TestSupport.h"
#include "clsGestorConexSQL.h"
#include "clsInterfazAlmacDAO36.h"

#include <algorithm>

using platform::Database;
using platform::EngineError;

// The registry lists parents first, which need not be the order tableNames() gives, so sorted
// copies are compared: a missing table and an extra one both fail.
TEST_F(WriteDatabaseTest, holdsExactlyTheRegisteredTablesAndVersionOne)
{
    QStringList registered;
    for (const TablaEscritura &table : kTablasEscritura)
        registered << QString::fromLatin1(table.nombre);
    std::sort(registered.begin(), registered.end());
    QStringList tables = m_db->tableNames();
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, registered);
    EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION")).toString(), QStringLiteral("1"));

    // Every table comes after the tables its relations point at, so that rows carried in
    // table by table find their parents.
    QStringList before;
    // A second pass over the registry, in its own order. A name joins the list only after its
    // relations are checked, so a table that points at itself would be reported too.
    for (const TablaEscritura &table : kTablasEscritura) {
        const QString name = QString::fromLatin1(table.nombre);
        for (const QString &parent : column(QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_list(?)"), {Variant(name)}))
            EXPECT_TRUE(before.contains(parent, Qt::CaseInsensitive)) << name.toStdString() << " before " << parent.toStdString();
        before << name;
    }
}

TEST_F(WriteDatabaseTest, everyConnectionOfTheReadDatabaseFindsItsTablesAndFields)
{
    // A copy of the read database with one more field that no table has, to see the check bite.
    const QString reading = copyOf(QStringLiteral("QORVAR10.MDB"));
    struct Case {
        const char *extraRow;  // an INSERT into the copy's INTERFACES_BAS, or nullptr
        bool passes;
    };
    // The order matters: both cases share one copy, and the row added by the second stays in it.
    const Case cases[] = {
        {nullptr, true},
        {"INSERT INTO INTERFACES_BAS VALUES ('OPERACION', 'OPERACIONES', 'NO_EXISTE', 'N', 'OPERACION', 'NOM', 'TXT')",
         false},
    };
    for (const Case &c : cases) {
        m_box.box().clear();
        if (c.extraRow) {
            EngineError error;
            // Goes out of scope with the block, so the file is closed again before booConectar
            // opens it to load the definitions.
            std::unique_ptr<Database> copy = Database::open(reading, false, false, error);
            ASSERT_TRUE(copy);
            copy->execute(QString::fromLatin1(c.extraRow));
        }
        clsInterfazAlmacDAO36 definitions;
        ASSERT_TRUE(definitions.booConectar(reading, false, true));
        clsGestorConexSQL connections;
        ASSERT_TRUE(connections.booCargarConexiones(definitions));
        Collection design;
        connections.DiseñoBaseDatos(design);
        // Guards the check below: an empty design would ask for nothing and pass.
        EXPECT_GE(design.count(), 15);

        clsInterfazAlmacDAO36 writing;
        ASSERT_TRUE(writing.booConectar(m_dir.filePath(QStringLiteral("QORVAW10VB.MDB")), false, false));
        EXPECT_EQ(writing.booValidarDiseñoBaseDatos(design), c.passes);
        // A refusal has to give exactly one message, naming the field and the table; a pass has to
        // stay silent.
        EXPECT_EQ(m_box.box().texts(),
                  c.passes ? QStringList()
                           : QStringList{"No existe el campo '[NO_EXISTE]' en la Tabla '[OPERACIONES]' de la base de datos."});
    }
}

TEST_F(WriteDatabaseTest, referenceRowsEqualTheListsOfTheReadDatabase)
{
    EngineError error;
    std::unique_ptr<Database> reading = Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
    ASSERT_TRUE(reading) << error.description.toStdString();
    // Left runs on the write database, right on the read database. rows() joins fields by
    // position, so differing column names do not matter, but both sides must select and sort in
    // the same order. In the last two pairs this also ties ORDEN to the order of the codes.
    const std::pair<const char *, const char *> cases[] = {
        {"SELECT CODIGO, DES_CAS, DES_EUS FROM PAISES ORDER BY CODIGO",
         "SELECT CODIGO, TXT_CAS, TXT_EUS FROM LISTA_PAISES ORDER BY CODIGO"},
        {"SELECT CODIGO, DES_CAS, DES_EUS FROM PERIODOS ORDER BY CODIGO",
         "SELECT VALOR, TXT_CAS, TXT_EUS FROM LISTA_PERIODOS ORDER BY VALOR"},
        {"SELECT COD_PRO, CODIGO, DES_CAS, DES_EUS FROM MUNICIPIOS ORDER BY COD_PRO, CODIGO",
         "SELECT CODIGO_PROVINCIA, CODIGO_MUNICIPIO, TXT_CAS, TXT_EUS FROM LISTA_MUNICIPIOS "
         "ORDER BY CODIGO_PROVINCIA, CODIGO_MUNICIPIO"},
        {"SELECT CODIGO, DES_CAS, DES_EUS FROM TIPOS_DECLARACION ORDER BY CODIGO",
         "SELECT TIPO, DESC_C, DESC_E FROM LISTA_TIPO_DEC ORDER BY TIPO"},
        // The declaration list's filters: the exercises and declaration types of the user's
        // database, the periods by the index the list turns into a code.
        {"SELECT CODIGO FROM EJERCICIOS ORDER BY CODIGO",
         "SELECT VALOR FROM DECLARACION_COMBOS WHERE TIPO = 'EJERCICIO' ORDER BY ORDEN"},
        {"SELECT CODIGO FROM TIPOS_DECLARACION ORDER BY CODIGO",
         "SELECT VALOR FROM DECLARACION_COMBOS WHERE TIPO = 'TIPO_DEC' ORDER BY ORDEN"},
    };
    for (const auto &[mine, theirs] : cases) {
        EXPECT_EQ(rows(*m_db, QString::fromLatin1(mine)), rows(*reading, QString::fromLatin1(theirs))) << mine;
        // Two empty lists would be equal as well, so the list must also hold rows.
        EXPECT_FALSE(rows(*m_db, QString::fromLatin1(mine)).isEmpty()) << mine;
    }

    // The position in this list, from 1, is the ORDEN that the combo rows must carry: 1T is 1, 01
    // is 5 and 0A is 17.
    const QStringList codes{"1T", "2T", "3T", "4T", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                            "0A"};
    for (const auto &[kind, text] : {std::pair{"PER_CAS", "TXT_CAS"}, std::pair{"PER_EUS", "TXT_EUS"}}) {
        QStringList expected;
        // Builds each expected row as rows() would give it, such as "5|" followed by the text of
        // period 01. The column name goes in through arg because SQL cannot bind a name; the code
        // is bound.
        for (int index = 1; index <= codes.size(); ++index)
            expected << QStringLiteral("%1|%2").arg(index).arg(
                reading->scalar(QStringLiteral("SELECT %1 FROM LISTA_PERIODOS WHERE VALOR = ?").arg(QLatin1String(text)),
                                {Variant(codes.at(index - 1))})
                    .toString());
        EXPECT_EQ(rows(*reading, QStringLiteral("SELECT ORDEN, VALOR FROM DECLARACION_COMBOS WHERE TIPO = '%1' ORDER BY ORDEN")
                                     .arg(QLatin1String(kind))),
                  expected);
    }

    // The declarant list's letters, Ñ after N.
    EXPECT_EQ(column(QStringLiteral("SELECT CODIGO FROM ABECEDARIO ORDER BY CODIGO")).join(QString()),
              QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"));
}

TEST_F(WriteDatabaseTest, aSecondLockOnOneObjectAndValueIsADuplicateWhateverItsCase)
{
    EngineError error;
    std::unique_ptr<Database> locks = Database::open(copyOf(QStringLiteral("QORVAN10.MDB")), false, false, error);
    ASSERT_TRUE(locks) << error.description.toStdString();
    const QString insert = QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)");
    locks->execute(insert, {Variant("DECLARANTE"), Variant("B95123456"), Variant("ane")});
    struct Case {
        const char *object;
        const char *value;
        int error;
    };
    // The first two differ from the stored lock at most in case and must be refused. The last two
    // change only the object or only the value and are stored, which leaves three locks: one of
    // ane and two of iker.
    const Case cases[] = {
        {"declarante", "b95123456", platform::kEngineDuplicateKey},
        {"DECLARANTE", "B95123456", platform::kEngineDuplicateKey},
        {"DECLARACION", "B95123456", 0},
        {"DECLARANTE", "B95123457", 0},
    };
    for (const Case &c : cases) {
        int number = 0;
        try {
            locks->execute(insert, {Variant(c.object), Variant(c.value), Variant("iker")});
        } catch (const platform::EngineException &failure) {
            number = failure.error().number;
        }
        EXPECT_EQ(number, c.error) << c.object << ' ' << c.value;
    }
    // Dropping a user's locks does not read the whole table.
    const QString plan = queryPlan(*locks, QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ?")).join(u'\n');
    EXPECT_TRUE(plan.contains(QLatin1String("USING INDEX BLOQUEOS_USUARIO"))) << plan.toStdString();
    // IKER in capitals has to remove both locks taken as iker, so USUARIO is compared without
    // regard to case too; of the three only ane's is left.
    locks->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = 'IKER'"));
    EXPECT_EQ(locks->scalar(QStringLiteral("SELECT COUNT(*) FROM BLOQUEOS")).toString(), QStringLiteral("1"));
}
