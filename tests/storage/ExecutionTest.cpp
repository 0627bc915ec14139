// Executing action statements: failures by number, the duplicate-key report, the write-error
// message, and the statements of one save run as one transaction.
#include "StorageTestFixture.h"

#include "StorageSupport.h"

using platform::Bindings;

namespace {

// Fails only because createPeopleDatabase already stores a person with the key 'A1'. The tests
// that compare with it rely on that row, so changing the stored people changes what they check.
const QString kDuplicate = QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A1', 'Otra')");
// Fails for a reason other than a repeated key, so a test can tell the two kinds of failure apart.
const QString kMissingTable = QStringLiteral("INSERT INTO NO_EXISTE (NIF) VALUES ('A1')");

}  // namespace

// The first flag decides whether a failure is shown at all, and the second matters only for a
// duplicate key, which needs both flags to be shown. The flags affect the message only: the call
// returns false in all cases.
TEST_F(StorageInterfaceTest, writeErrorMessageDependsOnBothFlagsAndOnTheDuplicateKey)
{
    struct Case {
        bool messageOnError;
        bool messageOnDuplicate;
        QString statement;
        bool shown;
    };
    // The eight rows pair each combination of the two flags with each statement. With {true,
    // false} the missing table shows one box and the duplicate key none; with {false, true}
    // neither shows one.
    const Case cases[] = {
        {false, false, kDuplicate, false},   {false, true, kDuplicate, false},
        {false, false, kMissingTable, false}, {false, true, kMissingTable, false},
        {true, false, kDuplicate, false},    {true, false, kMissingTable, true},
        {true, true, kDuplicate, true},      {true, true, kMissingTable, true},
    };
    const QString file = createPeopleDatabase();
    for (const Case &c : cases) {
        // The fixture's box is shared by all turns of the loop, so without this the count would
        // include messages from earlier cases.
        box().clear();
        // A new object per case keeps the duplicate-key state of the previous case out of this
        // one. The database file can be shared, because both statements fail and leave its rows
        // alone.
        clsInterfazAlmacDAO36 storage;
        connect(storage, file);
        EXPECT_FALSE(storage.booEjecutarSQL(c.statement, c.messageOnError, c.messageOnDuplicate));
        EXPECT_EQ(box().shown().size(), c.shown ? 1 : 0)
            << c.statement.toStdString() << " " << c.messageOnError << c.messageOnDuplicate;
        // The duplicate key is recorded even when its message is held back, so a caller can ask
        // for silence and still learn the cause.
        EXPECT_EQ(storage.booClaveDuplicada(), c.statement == kDuplicate);
    }
}

TEST_F(StorageInterfaceTest, writeErrorMessageShowsTheErrorTextABlankLineAndTheStatement)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    EXPECT_FALSE(storage.booEjecutarSQL(kDuplicate, true, true));
    EXPECT_EQ(storage.lngErrorEjecucion(), platform::kEngineDuplicateKey);
    EXPECT_EQ(storage.strErrorEjecucion(), platform::engineErrorText(platform::kEngineDuplicateKey));
    // ASSERT rather than EXPECT, because the next line indexes the first message and must not run
    // when there is none.
    ASSERT_EQ(box().shown().size(), 1);
    const auto &shown = box().shown()[0];
    // The blank at the end of the title is part of the compared text.
    EXPECT_EQ(shown.title, QStringLiteral("Error de grabación en Base de Datos "));
    EXPECT_EQ(shown.icon, platform::MsgIcon::Information);
    EXPECT_EQ(shown.text, storage.strErrorEjecucion() + QStringLiteral("\r\n\r\n") + kDuplicate);
}

TEST_F(StorageInterfaceTest, duplicateKeyIsReportedUntilTheNextExecution)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    EXPECT_FALSE(storage.booClaveDuplicada());
    // With the second flag off no box appears for the duplicate, and the caller finds out through
    // booClaveDuplicada.
    EXPECT_FALSE(storage.booEjecutarSQL(kDuplicate, true, false));
    EXPECT_TRUE(storage.booClaveDuplicada());
    // The database stays open and usable after a failed execution.
    EXPECT_TRUE(storage.booEjecutarSQL(QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'Otra' WHERE NIF = 'A1'"), true,
                                       false));
    EXPECT_FALSE(storage.booClaveDuplicada());
    EXPECT_EQ(storage.lngErrorEjecucion(), 0);
    EXPECT_TRUE(storage.strErrorEjecucion().isEmpty());
    // Read through a separate opening of the file, while the storage object still holds it, so the
    // check sees what was really written.
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'A1'")),
              QStringList{QStringLiteral("Otra")});
}

TEST_F(StorageInterfaceTest, executionWithoutADatabaseFailsAndSaysSoWhenAsked)
{
    // No connect here: the object has no database, and the same call is made first silently and
    // then with the message asked for.
    clsInterfazAlmacDAO36 storage;
    EXPECT_FALSE(storage.booEjecutarSQL(kDuplicate, false, false));
    EXPECT_TRUE(box().shown().isEmpty());
    EXPECT_FALSE(storage.booEjecutarSQL(kDuplicate, true, false));
    ASSERT_EQ(box().shown().size(), 1);
    // Only the start is compared: the box must open with the standard text for a missing object.
    EXPECT_TRUE(box().shown()[0].text.startsWith(RunError::standardDescription(kErrObjectRequired)));
}

TEST_F(StorageInterfaceTest, boundValuesAreStoredAsTheyAreNeverReadAsSql)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    // Pasted into the statement, this text would close the quote and the parenthesis and start a
    // DELETE. Bound to a placeholder, it is just a name.
    const QString name = QStringLiteral("x'); DELETE FROM PERSONAS; --");
    EXPECT_TRUE(storage.booEjecutarSQL(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, EDAD) VALUES (?, ?, ?)"),
                                       Bindings{Variant("D4"), Variant(name), Variant(int32_t(7))}, true, true));
    // The three first people must still be there. rowsOf does not trim, so Ana keeps her blanks,
    // and the two NULLs of B2 come out as empty texts, giving "B2||".
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT NIF, NOMBRE, EDAD FROM PERSONAS ORDER BY NIF")),
              (QStringList{QStringLiteral("A1|  Ana  |30"), QStringLiteral("B2||"), QStringLiteral("C3|O'Brien|41"),
                           QStringLiteral("D4|") + name + QStringLiteral("|7")}));
}

TEST_F(StorageInterfaceTest, aFailedStatementOfASaveLeavesTheDatabaseAsItWas)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    // The failing insert stands last on purpose: the two statements before it have already
    // succeeded, so there is work to undo.
    const Collection save = storage::listaTextos({QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('D4')"),
                                        QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'Cambiado' WHERE NIF = 'B2'"),
                                        kDuplicate});
    EXPECT_FALSE(storage.booEjecutarListaSQL(save, true, true));
    EXPECT_TRUE(storage.booClaveDuplicada());
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_TRUE(box().shown()[0].text.endsWith(QStringLiteral("\r\n\r\n") + kDuplicate));
    // No D4 and a still empty name for B2 show that both the insert and the update were undone.
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF")),
              (QStringList{QStringLiteral("A1|  Ana  "), QStringLiteral("B2|"), QStringLiteral("C3|O'Brien")}));
}

TEST_F(StorageInterfaceTest, aSaveWhoseCommitFailsNamesTheCommitAndKeepsNothing)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    // A relation checked only at the end of the transaction fails on the commit.
    const QString last = QStringLiteral("INSERT INTO NOTAS VALUES (1, 'ZZ')");
    // No person has the key 'ZZ', but the deferred reference lets the insert into NOTAS pass when
    // it runs. The broken relation comes to light when the transaction is committed, after every
    // statement has succeeded.
    const Collection save = storage::listaTextos(
        {QStringLiteral("CREATE TABLE NOTAS (ID LONG NOT NULL PRIMARY KEY, NIF TEXT(9) COLLATE JET "
                        "REFERENCES PERSONAS (NIF) DEFERRABLE INITIALLY DEFERRED)"),
         QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('D4')"), last});
    EXPECT_FALSE(storage.booEjecutarListaSQL(save, true, true));
    ASSERT_EQ(box().shown().size(), 1);
    // The message ends with COMMIT in the place where a failed statement would stand, so the last
    // insert is not blamed.
    EXPECT_TRUE(box().shown()[0].text.endsWith(QStringLiteral("\r\n\r\nCOMMIT"))) << box().shown()[0].text.toStdString();
    EXPECT_FALSE(box().shown()[0].text.contains(last));
    // Three is the number of people at the start, so D4 was undone although its own insert had
    // succeeded.
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT COUNT(*) FROM PERSONAS")), QStringList{QStringLiteral("3")});
}

TEST_F(StorageInterfaceTest, anUpdateOfASaveThatFindsNoRowFailsTheSave)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    // The same list is run twice below. That works because the first run is undone; had D4 stayed,
    // the second run would fail on a duplicate key.
    const Collection save = storage::listaTextos({QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('D4')"),
                                        QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'x' WHERE NIF = 'ZZ'")});
    EXPECT_FALSE(storage.booEjecutarListaSQL(save, true, false));
    // The update is valid SQL that matches nothing, so this number comes from the rule of the save
    // and not from refused syntax.
    EXPECT_EQ(storage.lngErrorEjecucion(), platform::kEngineNoCurrentRecord);
    EXPECT_EQ(box().shown().size(), 1);
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT COUNT(*) FROM PERSONAS")), QStringList{QStringLiteral("3")});

    // A caller that accepts a missing row says so.
    EXPECT_TRUE(storage.booEjecutarListaSQL(save, true, false, false));
    // One inserted row plus no updated row.
    EXPECT_EQ(storage.lngRegistrosAfectados(), 1);
}

TEST_F(StorageInterfaceTest, aSaveThatSucceedsAppliesEveryStatement)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    EXPECT_TRUE(storage.booEjecutarListaSQL(
        storage::listaTextos({QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('D4')"),
                    QStringLiteral("DELETE FROM PERSONAS WHERE NIF IN ('A1', 'C3')")}),
        true, true));
    // The count is the sum over the save: one insert plus two deletes. The last statement alone
    // would give 2.
    EXPECT_EQ(storage.lngRegistrosAfectados(), 3);
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT NIF FROM PERSONAS ORDER BY NIF")),
              (QStringList{QStringLiteral("B2"), QStringLiteral("D4")}));
}

// Unlike a save run with its default arguments, a single statement that matches no row succeeds,
// and the caller must look at the count to notice.
TEST_F(StorageInterfaceTest, anUpdateThatFindsNoRowIsToldToTheCaller)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    EXPECT_TRUE(storage.booEjecutarSQL(QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'x' WHERE NIF = 'ZZ'"), true, true));
    EXPECT_EQ(storage.lngRegistrosAfectados(), 0);
    // The key is stored as 'A1'. The column's JET collation ignores case, so 'a1' finds it.
    EXPECT_TRUE(storage.booEjecutarSQL(QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'x' WHERE NIF = 'a1'"), true, true));
    EXPECT_EQ(storage.lngRegistrosAfectados(), 1);
}
