// The relations of the write database: what goes with a deleted person, a changed
// declaration key or tax id, and what the keys and checks refuse.
#include "WriteDatabaseFixture.h"

namespace {

// Two declarants, each with a declaration holding an operation, a rectification and their
// counterparty; B is A's representative and the presenter.
class WriteDatabaseRelationsTest : public WriteDatabaseTest {
protected:
    // Runs before each test. A fatal failure in here, such as the ASSERT on the presenter row,
    // makes the framework skip the test body, so no test works on half a fixture.
    void SetUp() override
    {
        WriteDatabaseTest::SetUp();
        for (const char *nif : {"A1111111A", "B2222222B"}) {
            const QString n = QString::fromLatin1(nif);
            // Parents go in before children: the declarant, then its declaration, then the rows
            // that hang from either. An operation without its declaration, or a counterparty
            // without its declarant, would be refused with kEngineRelatedRecordRequired.
            declarant(n, QStringLiteral("Talleres ") + n, n.startsWith(u'A') ? QStringLiteral("B2222222B") : QString());
            declaration(n, 2011, QStringLiteral("1T"), 1);
            operation(n, 2011, QStringLiteral("1T"), 1, QStringLiteral("FR"), QStringLiteral("X1"), QStringLiteral("E"),
                      QStringLiteral("Dupont"), QStringLiteral("10"));
            rectification(n, 2011, QStringLiteral("1T"), 1, QStringLiteral("FR"), QStringLiteral("X1"),
                          QStringLiteral("E"), QStringLiteral("Dupont"), QStringLiteral("FR"), QStringLiteral("X1"),
                          QStringLiteral("E"), QStringLiteral("Dupont"));
            counterparty(n, QStringLiteral("X1"), QStringLiteral("FR"), QStringLiteral("Dupont"));
        }
        // Goes in once, after the loop, so the table holds a single presenter row; the deletion
        // test counts on that 1.
        ASSERT_EQ(run(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'B2222222B')")), 0);
    }
    // Rows of the declarant in each of its tables.
    QList<int> rowsOf(const QString &nif) const
    {
        // The tax id is put between quotes as it is, so it must not contain an apostrophe.
        const QString n = QStringLiteral("'%1'").arg(nif);
        // The order of the counts is fixed, as the tests compare whole lists: declarants,
        // declarations, operations, rectifications, counterparties. The last three filter by
        // NIF_DECL, the owner; in OPERADORES the column NIF holds the counterparty's own number.
        return {count(QStringLiteral("DECLARANTES"), QStringLiteral("NIF = ") + n),
                count(QStringLiteral("DECLARACIONES"), QStringLiteral("NIF = ") + n),
                count(QStringLiteral("OPERACIONES"), QStringLiteral("NIF_DECL = ") + n),
                count(QStringLiteral("RECTIFICACIONES"), QStringLiteral("NIF_DECL = ") + n),
                count(QStringLiteral("OPERADORES"), QStringLiteral("NIF_DECL = ") + n)};
    }
};

// What SetUp leaves for each declarant: one row in each of the five tables, in the order of
// rowsOf.
const QList<int> kAll{1, 1, 1, 1, 1};
const QList<int> kNone{0, 0, 0, 0, 0};

}  // namespace

TEST_F(WriteDatabaseRelationsTest, aDeletedPersonTakesItsDeclarantDownToTheCounterpartiesAndNothingElse)
{
    // The tax id is in lower case while the stored one is in upper case. A DELETE that matches no
    // row is no error, so the proof that it matched is the empty count that follows.
    ASSERT_EQ(run(QStringLiteral("DELETE FROM PERSONAS WHERE NIF = 'a1111111a'")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("A1111111A")), kNone);
    // B is named as the representative in A's deleted row; the cascade runs down from the person
    // to its own declarant and does not reach B.
    EXPECT_EQ(rowsOf(QStringLiteral("B2222222B")), kAll);
    EXPECT_EQ(count(QStringLiteral("PRESENTADORES")), 1);

    // A deleted declarant row (the person stays, as a representative or presenter's does).
    ASSERT_EQ(run(QStringLiteral("DELETE FROM DECLARANTES WHERE NIF = 'B2222222B'")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("B2222222B")), kNone);
    // Two persons at the start, A's deleted above: the one left is B's, which its declarant row
    // does not take along when it goes.
    EXPECT_EQ(count(QStringLiteral("PERSONAS")), 1);
    EXPECT_EQ(count(QStringLiteral("PRESENTADORES")), 1);
}

TEST_F(WriteDatabaseRelationsTest, aDeclarationKeyChangeMovesItsRowsAndADeletedDeclarationTakesThem)
{
    // One statement changes three of the four key columns, so the child rows have to follow the
    // whole key at once: 2011, 1T, 1 becomes 2012, 2T, 3.
    ASSERT_EQ(run(QStringLiteral("UPDATE DECLARACIONES SET EJERCICIO = 2012, PERIODO = '2T', SECUENCIA = 3 "
                                 "WHERE NIF = 'A1111111A' AND EJERCICIO = 2011 AND PERIODO = '1T' AND SECUENCIA = 1")),
              0);
    const QString moved = QStringLiteral("NIF_DECL = 'A1111111A' AND EJER_DECL = 2012 AND PERIODO_DECL = '2T' AND SECUENCIA = 3");
    EXPECT_EQ(count(QStringLiteral("OPERACIONES"), moved), 1);
    EXPECT_EQ(count(QStringLiteral("RECTIFICACIONES"), moved), 1);
    // The counts ignore year, period and sequence. Still one row in each table means that the
    // children were moved, not copied under the new key.
    EXPECT_EQ(rowsOf(QStringLiteral("A1111111A")), kAll);
    EXPECT_EQ(rowsOf(QStringLiteral("B2222222B")), kAll);

    ASSERT_EQ(run(QStringLiteral("DELETE FROM DECLARACIONES WHERE NIF = 'A1111111A'")), 0);
    // The declarant and its counterparty stay: counterparties belong to the declarant, not to a
    // declaration, so only the three middle counts drop to 0.
    EXPECT_EQ(rowsOf(QStringLiteral("A1111111A")), (QList<int>{1, 0, 0, 0, 1}));
    EXPECT_EQ(rowsOf(QStringLiteral("B2222222B")), kAll);
}

TEST_F(WriteDatabaseRelationsTest, aTaxIdChangeNeedsThePersonRowAndCarriesDeclarationsAndCounterparties)
{
    // Kept in a variable because the same statement runs twice: refused while C3333333C has no
    // person row, accepted once it has one.
    const QString change = QStringLiteral("UPDATE DECLARANTES SET NIF = 'C3333333C' WHERE NIF = 'A1111111A'");
    EXPECT_EQ(run(change), platform::kEngineRelatedRecordRequired);
    // The refused update must leave no trace, neither in the declarant nor in the rows below it.
    EXPECT_EQ(rowsOf(QStringLiteral("A1111111A")), kAll);

    person(QStringLiteral("C3333333C"), QStringLiteral("Talleres Nuevos"));
    ASSERT_EQ(run(change), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("A1111111A")), kNone);
    EXPECT_EQ(rowsOf(QStringLiteral("C3333333C")), kAll);
    EXPECT_EQ(rowsOf(QStringLiteral("B2222222B")), kAll);
    // The declarant's relation points to the person, so changing the declarant's tax id does not
    // rename or remove the old person row.
    EXPECT_EQ(count(QStringLiteral("PERSONAS"), QStringLiteral("NIF = 'A1111111A'")), 1);
}

TEST_F(WriteDatabaseRelationsTest, keysRelationsAndChecksRefuseWhatCouldNotBeReadBack)
{
    // The error is the engine code that run must return; 0 stands for an accepted statement.
    struct Case {
        const char *what;
        const char *sql;
        int error;
    };
    // The cases run in this order on one database, and an accepted one leaves its row for those
    // after it. Each refused insert is close to a valid row: the operation without a declaration
    // differs from the stored key only in its sequence, 2 instead of 1.
    const Case cases[] = {
        {"operation of no declaration",
         "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE) "
         "VALUES ('A1111111A', 2011, '1T', 2, 'FR', 'X1', 'E')",
         platform::kEngineRelatedRecordRequired},
        {"rectification of no declaration",
         "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, NIF_COM_D, CLAVE_D, "
         "EJERCICIO, PERIODO) VALUES ('A1111111A', 2010, '1T', 1, 'FR', 'X1', 'E', 2010, '4T')",
         platform::kEngineRelatedRecordRequired},
        {"declaration of no declarant", "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('Z9', 2011, '1T', 1)",
         platform::kEngineRelatedRecordRequired},
        {"declarant of no person", "INSERT INTO DECLARANTES (NIF) VALUES ('Z9')", platform::kEngineRelatedRecordRequired},
        {"counterparty of no declarant", "INSERT INTO OPERADORES VALUES ('Z9', 'X1', 'FR', 'Dupont')",
         platform::kEngineRelatedRecordRequired},
        {"person in lower case", "INSERT INTO PERSONAS (NIF) VALUES ('a1111111a')", platform::kEngineDuplicateKey},
        {"declaration in lower case",
         "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('a1111111a', 2011, '1t', 1)",
         platform::kEngineDuplicateKey},
        {"operation in lower case",
         "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE) "
         "VALUES ('A1111111A', 2011, '1T', 1, 'fr', 'x1', 'e')",
         platform::kEngineDuplicateKey},
        {"counterparty with accents", "INSERT INTO OPERADORES VALUES ('A1111111A', 'X1', 'FR', 'DÚPONT')",
         platform::kEngineDuplicateKey},
        {"presenter in lower case", "INSERT INTO PRESENTADORES (TIPO) VALUES ('presentador')", platform::kEngineDuplicateKey},
        {"Ñ is not N", "INSERT INTO OPERADORES VALUES ('A1111111A', 'X1', 'FR', 'Duñont')", 0},
        {"sequence 0", "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('A1111111A', 2011, '1T', 0)",
         platform::kEngineValidationRule},
        {"exercise 0", "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('A1111111A', 0, '1T', 2)",
         platform::kEngineValidationRule},
        {"empty period", "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('A1111111A', 2011, ' ', 2)",
         platform::kEngineValidationRule},
        {"key change to sequence 0", "UPDATE DECLARACIONES SET SECUENCIA = 0 WHERE NIF = 'A1111111A'",
         platform::kEngineValidationRule},
        {"substitutive Null and empty",
         "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA, SUSTITUTIVA, CAMBIO_PERIODO) "
         "VALUES ('A1111111A', 2011, '1T', 7, '', NULL)",
         0},
    };
    // EXPECT rather than ASSERT, so that one wrong answer does not hide the rest. The text is read
    // as UTF-8 because some statements hold accented letters.
    for (const Case &c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.sql)), c.error) << c.what;
    // Two cases are accepted: the declaration with sequence 7 and the counterparty Duñont. So
    // declarations and counterparties go from 1 to 2, and a refused statement that had stored
    // something would show up here. An accepted case added above changes these numbers.
    EXPECT_EQ(rowsOf(QStringLiteral("A1111111A")), (QList<int>{1, 2, 1, 1, 2}));
}
