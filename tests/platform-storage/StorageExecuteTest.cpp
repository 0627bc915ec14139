// Executing statements: constraint failures as engine numbers, statements that fail as a
// whole, bound parameters, and the transaction guard.
#include "StorageFixture.h"

#include <sqlite3.h>

#include <csignal>
#include <optional>

using platform::Bindings;
using platform::Database;
using platform::Transaction;

namespace {

// Rows the counts below rest on: PADRES holds 1 and 2, HIJOS holds one row under parent 1, the
// other tables are empty. Parent 1 is therefore held by a reference without cascade, while parent
// 2 can be changed or deleted. A row added here shifts the expected counts and ID lists of the
// tests.
const QString kSchema = QStringLiteral(
    "CREATE TABLE PADRES (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(30) NOT NULL COLLATE JET);"
    "CREATE TABLE HIJOS (ID LONG NOT NULL PRIMARY KEY, PADRE LONG NOT NULL REFERENCES PADRES (ID),"
    "  NOTA TEXT(30) COLLATE JET);"
    "CREATE TABLE HOJAS (ID LONG NOT NULL PRIMARY KEY,"
    "  PADRE LONG NOT NULL REFERENCES PADRES (ID) ON DELETE CASCADE ON UPDATE CASCADE);"
    "CREATE TABLE CLAVES (A TEXT(5) NOT NULL COLLATE JET, B LONG NOT NULL, PRIMARY KEY (A, B));"
    "CREATE TABLE IMPORTES (ID LONG NOT NULL PRIMARY KEY, IMPORTE CURRENCY CHECK (IMPORTE >= 0));"
    "INSERT INTO PADRES VALUES (1, 'uno'), (2, 'dos');"
    "INSERT INTO HIJOS VALUES (10, 1, NULL);");

class StorageExecute : public StorageTest {
protected:
    // The base SetUp has to come first: the file is made in the folder it checks. A fatal failure
    // here makes gtest skip the test body, so db() is not reached without a database.
    void SetUp() override
    {
        StorageTest::SetUp();
        m_database = createDatabase(kSchema);
        ASSERT_TRUE(m_database);
    }
    Database &db() { return *m_database; }
    // The table name is joined into the text because SQL takes no parameter in place of a name.
    // The number comes back as text, hence the quoted counts in the tests.
    QString count(const QString &table) { return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toString(); }

private:
    // Destroyed before the folder of the base class, so the connection is closed by the time its
    // file is removed.
    std::unique_ptr<Database> m_database;
};

}  // namespace

// Each case must fail with its number and leave the table's count as it was, so the cases can
// share one database in any order. A statement that is accepted shows up as number 0.
TEST_F(StorageExecute, constraintFailuresGiveTheEngineNumbersAndChangeNothing)
{
    struct Case {
        const char *sql;
        int number;
        const char *table;
        const char *rowsAfter;
    };
    // The two-row inserts show that a statement fails as a whole: in IMPORTES the row with 5 meets
    // the check, the one with -1 does not, and the count stays 0. In CLAVES 'a' and 'A' are the
    // same key under the JET collation. A NULL in a key column has a number of its own, apart from
    // that of a required field left out, such as NOMBRE.
    const Case cases[] = {
        {"INSERT INTO PADRES VALUES (1, 'otro')", platform::kEngineDuplicateKey, "PADRES", "2"},
        {"INSERT INTO CLAVES VALUES ('a', 1), ('A', 1)", platform::kEngineDuplicateKey, "CLAVES", "0"},
        {"INSERT INTO PADRES (ID, NOMBRE) VALUES (NULL, 'x')", platform::kEngineNullInKey, "PADRES", "2"},
        {"INSERT INTO CLAVES (A, B) VALUES ('a', NULL)", platform::kEngineNullInKey, "CLAVES", "0"},
        {"INSERT INTO PADRES (ID) VALUES (3)", platform::kEngineFieldRequired, "PADRES", "2"},
        {"INSERT INTO HIJOS VALUES (11, 99, NULL)", platform::kEngineRelatedRecordRequired, "HIJOS", "1"},
        {"UPDATE HIJOS SET PADRE = 99", platform::kEngineRelatedRecordRequired, "HIJOS", "1"},
        {"DELETE FROM PADRES WHERE ID = 1", platform::kEngineRelatedRecordsExist, "PADRES", "2"},
        {"UPDATE PADRES SET ID = 5 WHERE ID = 1", platform::kEngineRelatedRecordsExist, "PADRES", "2"},
        {"INSERT INTO IMPORTES VALUES (1, 5), (2, -1)", platform::kEngineValidationRule, "IMPORTES", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(engineNumberOf([&] { db().execute(QString::fromLatin1(c.sql)); }), c.number) << c.sql;
        EXPECT_EQ(count(QString::fromLatin1(c.table)), QString::fromLatin1(c.rowsAfter)) << c.sql;
    }
}

TEST_F(StorageExecute, cascadesFollowTheirParentAndTheConnectionStaysUsableAfterAFailure)
{
    // Both rows hang from parent 2 because parent 1 is held by the row in HIJOS, which does not
    // cascade.
    db().execute(QStringLiteral("INSERT INTO HOJAS VALUES (1, 2), (2, 2)"));
    EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("INSERT INTO PADRES VALUES (2, 'x')")); }),
              platform::kEngineDuplicateKey);
    // One changed row, not three: the two rows of HOJAS that follow the new ID are not counted.
    // The delete below counts the same way.
    EXPECT_EQ(db().execute(QStringLiteral("UPDATE PADRES SET ID = 3 WHERE ID = 2")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM HOJAS WHERE PADRE = 3")).toString(), QStringLiteral("2"));
    EXPECT_EQ(db().execute(QStringLiteral("DELETE FROM PADRES WHERE ID = 3")), 1);
    EXPECT_EQ(count(QStringLiteral("HOJAS")), QStringLiteral("0"));
}

// The result tells a statement that matched nothing (0, no failure) from one that was refused (an
// exception). The refused ones must not have run even in part, which the two counts check.
TEST_F(StorageExecute, executeReturnsTheChangedRowsAndRefusesWhatIsNotOneActionStatement)
{
    EXPECT_EQ(db().execute(QStringLiteral("UPDATE PADRES SET NOMBRE = NOMBRE || '!'")), 2);
    EXPECT_EQ(db().execute(QStringLiteral("UPDATE PADRES SET NOMBRE = 'x' WHERE ID = 42")), 0);
    // A closing semicolon and a comment after it do not make a second statement. Creating a table
    // changes no rows, so the result is 0.
    EXPECT_EQ(db().execute(QStringLiteral("CREATE TABLE OTRA (ID LONG NOT NULL PRIMARY KEY); -- made here")), 0);
    EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("SELECT * FROM PADRES")); }),
              platform::kEngineCannotExecuteSelect);
    // Run one after the other, both deletes would succeed, since the first removes the reference
    // that protects parent 1. The counts of 2 and 1 below show that not even the first one ran.
    EXPECT_EQ(engineNumberOf([&] {
                  db().execute(QStringLiteral("DELETE FROM HIJOS; DELETE FROM PADRES"));
              }),
              platform::kEngineCharactersAfterEnd);
    EXPECT_EQ(count(QStringLiteral("PADRES")), QStringLiteral("2"));
    EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("  ")); }), platform::kEngineInvalidStatement);
    // A recordset is for reading; the row of HIJOS counted next shows that the delete was refused
    // before it took effect.
    EXPECT_EQ(engineNumberOf([&] { db().openRecordset(QStringLiteral("DELETE FROM HIJOS")); }),
              platform::kEngineInvalidOperation);
    EXPECT_EQ(count(QStringLiteral("HIJOS")), QStringLiteral("1"));
}

TEST_F(StorageExecute, valuesAreBoundByPositionOrByNameNeverPasted)
{
    // Pasted into the statement, this text would close the literal and drop HIJOS. Bound, it is
    // stored and read back character by character, and the table is still there at the end.
    const QString hostile = QStringLiteral("x'); DROP TABLE HIJOS; --");
    db().execute(QStringLiteral("INSERT INTO PADRES (ID, NOMBRE) VALUES (?, ?)"), Bindings{3, hostile});
    // Names match whatever their case and with or without the colon: ":ID" fills :id and "nombre"
    // fills :Nombre.
    db().execute(QStringLiteral("INSERT INTO PADRES (ID, NOMBRE) VALUES (:id, :Nombre)"),
                 Bindings().bind(QStringLiteral(":ID"), 4).bind(QStringLiteral("nombre"), QStringLiteral("cuatro")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NOMBRE FROM PADRES WHERE ID = ?"), Bindings{3}).toString(), hostile);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NOMBRE FROM PADRES WHERE ID = :id"), Bindings().bind("id", 4)).toString(),
              QStringLiteral("cuatro"));
    EXPECT_TRUE(db().hasTable(QStringLiteral("HIJOS")));

    // Kinds of values as the storage conventions write them.
    db().execute(QStringLiteral("CREATE TABLE V (ID LONG NOT NULL PRIMARY KEY, SI YESNO, F DATETIME, I CURRENCY, T TEXT(9) COLLATE JET)"));
    // One value of each kind, in column order. The raw currency counts ten-thousandths, so 123456
    // is read back as 12.3456.
    db().execute(QStringLiteral("INSERT INTO V VALUES (?, ?, ?, ?, ?)"),
                 Bindings{1, true, DateValue::fromParts(2011, 3, 4).value(), Currency::fromRaw(123456), Variant::null()});
    // The last column compares the stored flag with SQLite's own TRUE, which is 1. A flag stored
    // as -1 would make it 0, and conditions written with TRUE would miss the row.
    platform::Recordset row = db().openRecordset(QStringLiteral("SELECT SI, F, I, T, SI = TRUE FROM V"));
    EXPECT_EQ(row.text(0), QStringLiteral("1"));
    EXPECT_EQ(row.text(1), QStringLiteral("2011-03-04"));
    EXPECT_EQ(row.text(2), QStringLiteral("12.3456"));
    EXPECT_TRUE(row.isNull(3));
    EXPECT_EQ(row.text(4), QStringLiteral("1"));
}

// Bindings must fit the statement exactly: one too few and one too many are both refused, by name
// and by position, before anything is written.
TEST_F(StorageExecute, missingOrUnknownParametersAreRefused)
{
    const QString insert = QStringLiteral("INSERT INTO PADRES (ID, NOMBRE) VALUES (:id, :nombre)");
    EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings().bind("id", 5)); }), platform::kEngineTooFewParameters);
    EXPECT_EQ(engineNumberOf([&] {
                  db().execute(insert, Bindings().bind("id", 5).bind("nombre", "x").bind("otro", 1));
              }),
              platform::kEngineItemNotFound);
    // One placeholder and two values: the value left over is refused like an unknown name, not
    // ignored.
    EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("DELETE FROM HIJOS WHERE ID = ?"), Bindings{1, 2}); }),
              platform::kEngineItemNotFound);
    // A column that does not exist gives the number of a missing parameter, not one of its own.
    EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("DELETE FROM HIJOS WHERE NOEXISTE = 1")); }),
              platform::kEngineTooFewParameters);
    EXPECT_EQ(count(QStringLiteral("PADRES")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("HIJOS")), QStringLiteral("1"));
}

TEST_F(StorageExecute, transactionGuardRollsBackUnlessCommittedAndNests)
{
    {
        // Leaves its scope without commit, so the destructor rolls row 3 back and the count
        // returns to 2.
        Transaction transaction(db());
        db().execute(QStringLiteral("INSERT INTO PADRES VALUES (3, 'tres')"));
    }
    EXPECT_EQ(count(QStringLiteral("PADRES")), QStringLiteral("2"));
    {
        Transaction outer(db());
        db().execute(QStringLiteral("INSERT INTO PADRES VALUES (3, 'tres')"));
        {
            // Not committed: row 4 goes, while row 3 of the outer guard stays.
            Transaction inner(db());
            db().execute(QStringLiteral("INSERT INTO PADRES VALUES (4, 'cuatro')"));
        }
        {
            // Its commit hands row 5 to the outer guard, whose own commit then keeps it.
            Transaction inner(db());
            db().execute(QStringLiteral("INSERT INTO PADRES VALUES (5, 'cinco')"));
            inner.commit();
        }
        outer.commit();
    }
    // The ordered subquery fixes the order in which group_concat meets the rows. 4 is missing
    // because its guard was not committed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM PADRES ORDER BY ID)")).toString(),
              QStringLiteral("1,2,3,5"));
}

// A refused statement is undone alone wherever it runs in a guard: when it is the first to
// run since the innermost guard opened its savepoint, that savepoint serves as its own and
// stays open; after anything else (a read, a write, a nested guard, a rollback, a failure),
// or directly under the guard that began the transaction, it opens one of its own.
TEST_F(StorageExecute, aRefusedStatementIsUndoneAloneWhereverItRunsInAGuard)
{
    QStringList begun;  // the statements SQLite began, as written
    // SQLite calls this as each statement starts and passes the text with its placeholders
    // unexpanded, so an entry can be compared with the string given to execute().
    sqlite3_trace_v2(
        db().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *, void *sql) {
            static_cast<QStringList *>(context)->append(QString::fromUtf8(static_cast<const char *>(sql)));
            return 0;
        },
        &begun);
    // Its second row does not fit NOMBRE: the first one is already written when it is refused.
    const QString refused = QStringLiteral("INSERT INTO PADRES VALUES (7, 'siete'), (8, '%1')").arg(QString(31, u'x'));
    // The ID is bound, so every call has the same text and leaves one row that can be recognised
    // in the kept list.
    const auto insert = [&](int id) { db().execute(QStringLiteral("INSERT INTO PADRES VALUES (?, 'otro')"), Bindings{id}); };
    // In kept, 1 and 2 come from the schema, 5 is written under the outer guard before the inner
    // one opens, 9 follows the refused statement, and 3 or 4 come from the case's own step. The
    // last case has no inner guard and so no 5.
    const struct {
        const char *name;
        bool inner;  // inside a savepoint of a nested guard, else right under the transaction's guard
        std::function<void()> before;
        const char *kept;  // IDs after both guards committed
        bool ownSavepoint;
    } cases[] = {
        {"first in the guard", true, [] {}, "1,2,5,9", false},
        {"after a write", true, [&] { insert(3); }, "1,2,3,5,9", true},
        {"after a read", true, [&] { db().scalar(QStringLiteral("SELECT count(*) FROM PADRES")); }, "1,2,5,9", true},
        {"after a nested guard committed", true,
         [&] {
             // Row 4 survives through this commit, and the savepoint of the surrounding guard is
             // no longer fresh when the refused statement runs.
             Transaction nested(db());
             insert(4);
             nested.commit();
         },
         "1,2,4,5,9", true},
        {"after a nested guard rolled back", true,
         [&] {
             // Ends without commit, so 4 is not among the kept IDs. The rollback counts as
             // something that ran, so the refused statement still needs its own savepoint.
             Transaction nested(db());
             insert(4);
         },
         "1,2,5,9", true},
        {"after a refused statement", true,
         [&] { EXPECT_EQ(engineNumberOf([&] { db().execute(refused); }), platform::kEngineFieldTooSmall); }, "1,2,5,9",
         true},
        {"first under the transaction's guard", false, [] {}, "1,2,9", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            Transaction outer(db());
            // Optional, because one case runs without a nested guard. Declared after outer, so it
            // is destroyed first and the guards end from the inside out.
            std::optional<Transaction> inner;
            if (c.inner) {
                // Written before the inner guard opens: if the refused statement undid more than
                // itself, this row could vanish too.
                insert(5);
                inner.emplace(db());
            }
            c.before();
            // Cleared after the case's own step, since one of them runs the same refused text and
            // indexOf would find that earlier run.
            begun.clear();
            EXPECT_EQ(engineNumberOf([&] { db().execute(refused); }), platform::kEngineFieldTooSmall);
            const qsizetype at = begun.indexOf(refused);
            ASSERT_GE(at, 0);
            // The entry just before the refused statement tells whether a savepoint was opened for
            // it. When it is the first entry, at - 1 is -1, for which value() gives a
            // default-constructed string and the comparison is false.
            EXPECT_EQ(begun.value(at - 1) == QStringLiteral("SAVEPOINT qorva_statement"), c.ownSavepoint)
                << begun.join(u'\n').toStdString();
            // Row 7 fitted and was written before row 8 failed with its 31 characters in a
            // TEXT(30), so it is the row that shows the undo.
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM PADRES WHERE ID IN (7, 8)")).toString(), "0");
            // The guard serves on: its next statement stays, and so does everything when it commits.
            insert(9);
            if (inner)
                inner->commit();
            outer.commit();
        }
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM PADRES ORDER BY ID)")).toString(),
                  QString::fromLatin1(c.kept));
        // Back to the two rows of the schema, or the next case would meet 5 and 9 as duplicates.
        db().execute(QStringLiteral("DELETE FROM PADRES WHERE ID > 2"));
    }
    // The callback writes into begun, which ends with this body, while the connection lives on in
    // the fixture.
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
}

using StorageExecuteDeathTest = StorageExecute;

// A guard committed a second time after a sibling took its savepoint's name would release the
// sibling's work into the outer transaction and unbalance the connection's guards: it stops.
TEST_F(StorageExecuteDeathTest, aGuardCommittedTwiceStopsTheProgram)
{
    // In this style the child is a newly started test program that goes through SetUp itself, with
    // a folder and database of its own. A plain fork would carry the open SQLite connection into
    // the child, which SQLite does not allow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second commit on first must end the process while second is open. The text is looked for
    // in what the child writes to stderr, so an abort for another reason does not pass.
    EXPECT_EXIT(
        {
            Transaction outer(db());
            Transaction first(db());
            first.commit();
            Transaction second(db());
            db().execute(QStringLiteral("INSERT INTO PADRES VALUES (3, 'tres')"));
            first.commit();
        },
        testing::KilledBySignal(SIGABRT), "commit once, on a guard neither committed nor rolled back");
    EXPECT_EQ(count(QStringLiteral("PADRES")), QStringLiteral("2"));
}

// SQLite ends a transaction by itself on a full disk, an I/O error or an interrupted write.
// What follows must not run in autocommit mode and stay: the next statement, a nested guard,
// the commit and the rollback are refused, and the database is as it was before the guard.
TEST_F(StorageExecute, nothingRunsOrStaysAfterSQLiteEndedTheGuardsTransaction)
{
    // Interrupts the statement that calls it: an interrupted write undoes the whole transaction.
    sqlite3_create_function_v2(
        db().handle(), "INTERRUMPIR", 1, SQLITE_UTF8, db().handle(),
        [](sqlite3_context *context, int, sqlite3_value **values) {
            // The numbers run from 20 to 40, so the write is already under way when 23 arrives.
            // The connection comes in as the function's user data, because sqlite3_interrupt works
            // on a connection.
            if (sqlite3_value_int(values[0]) == 23)
                sqlite3_interrupt(static_cast<sqlite3 *>(sqlite3_user_data(context)));
            sqlite3_result_int(context, sqlite3_value_int(values[0]));
        },
        nullptr, nullptr, nullptr);
    // Both ways leave the guards alive with no transaction beneath them. The flag makes one case
    // end the outer guard by commit and the other by rollback, so that both refusals are covered.
    const struct {
        const char *name;
        std::function<void(Database &)> endTransaction;
        bool commit;  // ended by commit(), else by rollback()
    } cases[] = {
        {"interrupted write",
         [](Database &d) {
             EXPECT_EQ(engineNumberOf([&] {
                           d.execute(QStringLiteral(
                               "INSERT INTO PADRES WITH RECURSIVE N(I) AS (SELECT 20 UNION ALL SELECT I + 1 FROM N "
                               "WHERE I < 40) SELECT I, 'n' || INTERRUMPIR(I) FROM N"));
                       }),
                       platform::kEngineOperationCancelled);
         },
         true},
        {"raw rollback", [](Database &d) { d.execute(QStringLiteral("ROLLBACK")); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            Transaction transaction(db());
            db().execute(QStringLiteral("INSERT INTO PADRES VALUES (3, 'tres')"));
            {
                Transaction inner(db());
                // Changes a row that was there before the guard; its old name in the final check
                // shows that updates are undone as well as inserts.
                db().execute(QStringLiteral("UPDATE PADRES SET NOMBRE = 'otro' WHERE ID = 1"));
                c.endTransaction(db());
                // The premise of all that follows: SQLite itself is back in autocommit mode, where
                // an accepted write would stay at once.
                ASSERT_TRUE(sqlite3_get_autocommit(db().handle()));
                EXPECT_TRUE(db().transactionEnded());
                EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("INSERT INTO PADRES VALUES (4, 'cuatro')")); }),
                          platform::kEngineTransactionEnded);
                // A new BEGIN is refused too; otherwise the guards still open would be ending a
                // transaction that is not theirs.
                EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("BEGIN")); }),
                          platform::kEngineTransactionEnded);
                // The constructor is what throws, so no guard comes into being.
                EXPECT_EQ(engineNumberOf([&] { Transaction again(db()); }), platform::kEngineTransactionEnded);
                EXPECT_EQ(engineNumberOf([&] { inner.commit(); }), platform::kEngineTransactionEnded);
            }
            // The end of the inner guard does not lift the refusal: it holds until the outermost
            // guard is gone.
            EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("DELETE FROM HIJOS")); }),
                      platform::kEngineTransactionEnded);
            if (c.commit)
                EXPECT_EQ(engineNumberOf([&] { transaction.commit(); }), platform::kEngineTransactionEnded);
            else
                EXPECT_EQ(engineNumberOf([&] { transaction.rollback(); }), platform::kEngineTransactionEnded);
        }
        // The state is cleared with the outermost guard, even though its commit or rollback was
        // refused.
        EXPECT_FALSE(db().transactionEnded());
        // Row 3 is gone and row 1 is called 'uno' again. The second case starts from these same
        // rows.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(ID || NOMBRE) FROM (SELECT * FROM PADRES ORDER BY ID)"))
                      .toString(),
                  QStringLiteral("1uno,2dos"));
        EXPECT_EQ(count(QStringLiteral("HIJOS")), QStringLiteral("1"));
        // The database serves again once the guards have ended.
        Transaction next(db());
        EXPECT_EQ(db().execute(QStringLiteral("UPDATE PADRES SET NOMBRE = 'uno' WHERE ID = 1")), 1);
        next.commit();
    }
}

// Statements are kept prepared per text: a kept one must serve again after it failed, give
// the columns of the schema as it is now, and never be lent to two users at once.
TEST_F(StorageExecute, aKeptStatementServesAgainAfterAFailure)
{
    // Every insert below uses this one text, so they go through the same kept statement, failed
    // runs included.
    const QString insert = QStringLiteral("INSERT INTO HIJOS (ID, PADRE, NOTA) VALUES (?, ?, ?)");
    Transaction transaction(db());
    EXPECT_EQ(db().execute(insert, Bindings{20, 1, QStringLiteral("a")}), 1);
    // 31 characters for a TEXT(30). This failure and those after it leave the surrounding
    // transaction open, with row 20 in it.
    EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings{21, 1, QString(31, u'x')}); }),
              platform::kEngineFieldTooSmall);
    EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings{20, 1, QStringLiteral("b")}); }),
              platform::kEngineDuplicateKey);
    EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings{22, 99, QStringLiteral("c")}); }),
              platform::kEngineRelatedRecordRequired);
    // The third value is left out. The note bound by an earlier run must not step in for it, so
    // the call is refused.
    EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings{23, 1}); }), platform::kEngineTooFewParameters);
    EXPECT_EQ(count(QStringLiteral("HIJOS")), QStringLiteral("2"));
    // ID 21 was refused above for its long text; now it goes in, so nothing of the failed run was
    // left behind.
    EXPECT_EQ(db().execute(insert, Bindings{21, 2, QStringLiteral("d")}), 1);
    transaction.commit();
    // Each piece is ID, parent and note run together: 20, 1, a and 21, 2, d. Row 10 has no note
    // and is filtered out.
    EXPECT_EQ(db().openRecordset(QStringLiteral("SELECT group_concat(ID || PADRE || NOTA) FROM HIJOS WHERE NOTA IS NOT NULL"))
                  .text(0),
              QStringLiteral("201a,212d"));
}

// A kept statement keeps its values bound between uses: each text bound again must arrive
// whole, whatever was bound before it (longer, shorter, plain or not), and a null text is
// stored as an empty one.
TEST_F(StorageExecute, textsBoundAgainThroughAKeptStatementArriveExactly)
{
    db().execute(QStringLiteral("CREATE TABLE TEXTOS (ID LONG NOT NULL PRIMARY KEY, T LONGTEXT COLLATE JET)"));
    // 256 characters but 257 bytes in UTF-8, since the last letter takes two: a length counted in
    // characters would cut it.
    const QString mixed = QString(255, u'x') + QStringLiteral("Ñ");
    // The order matters, as each text follows one of another length or kind: 300 characters before
    // three, then 256 and 257, a null and an empty string, a zero character in the middle, and a
    // character that takes two UTF-16 units.
    const QString texts[] = {
        QStringLiteral("Ñandú"), QString(300, u'y'), QStringLiteral("abc"), QString(256, u'z'), QString(257, u'w'),
        mixed, QString(), QStringLiteral(""), QString::fromUtf16(u"a\0b", 3), QStringLiteral("Zubialde"),
        QStringLiteral("\U0001F600 ok"),
    };
    const QString insert = QStringLiteral("INSERT INTO TEXTOS (ID, T) VALUES (?, ?)");
    int id = 0;
    for (const QString &text : texts)
        db().execute(insert, Bindings{++id, text});
    id = 0;
    for (const QString &text : texts) {
        // The length is taken over the blob because SQLite's length() of a text stops at the first
        // zero character. For the text of a, zero and b the blob gives 3.
        platform::Recordset row = db().openRecordset(
            QStringLiteral("SELECT T, typeof(T), length(CAST(T AS BLOB)) FROM TEXTOS WHERE ID = ?"), Bindings{++id});
        EXPECT_EQ(row.text(0), text) << id;
        // Needed beside the comparison above, where Qt holds a null string equal to an empty one:
        // the type tells a stored empty text from NULL.
        EXPECT_EQ(row.text(1), QStringLiteral("text")) << id;
        EXPECT_EQ(row.text(2).toInt(), text.toUtf8().size()) << id;
    }
}

TEST_F(StorageExecute, aKeptReadGivesTheColumnsOfTheSchemaChangedSinceByEitherConnection)
{
    // One text throughout, so each read can meet the statement prepared for an earlier schema.
    const QString all = QStringLiteral("SELECT * FROM PADRES ORDER BY ID");
    EXPECT_EQ(db().openRecordset(all).fieldCount(), 2);
    db().execute(QStringLiteral("ALTER TABLE PADRES ADD COLUMN CIUDAD TEXT(20) COLLATE JET"));
    EXPECT_EQ(db().openRecordset(all).fieldNames(), QStringList({"ID", "NOMBRE", "CIUDAD"}));

    platform::EngineError error;
    // A second connection to the same file. What it alters reaches the first one only through the
    // file, not through any call made on db().
    std::unique_ptr<Database> other = openDatabase(QStringLiteral("TEST.MDB"), false, false, error);
    ASSERT_TRUE(other) << error.description.toStdString();
    other->execute(QStringLiteral("ALTER TABLE PADRES ADD COLUMN ALTA DATETIME"));
    other->execute(QStringLiteral("UPDATE PADRES SET ALTA = '2011-01-02'"));
    platform::Recordset rows = db().openRecordset(all);
    EXPECT_EQ(rows.fieldNames(), QStringList({"ID", "NOMBRE", "CIUDAD", "ALTA"}));
    // The value was written as plain text; the date type follows the declared type of the new
    // column, which must be known afresh as well.
    EXPECT_EQ(rows.value(QStringLiteral("ALTA")).type(), VarType::Date);
    other->execute(QStringLiteral("ALTER TABLE PADRES DROP COLUMN CIUDAD"));
    // The same check through a row reader. With CIUDAD dropped, ALTA moves from index 3 to 2, and
    // its name and type must move with it.
    platform::RowReader reader = db().read(all);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.fieldCount(), 3);
    EXPECT_EQ(reader.fieldName(2), QStringLiteral("ALTA"));
    EXPECT_EQ(reader.value(2).type(), VarType::Date);
}

TEST_F(StorageExecute, aStatementStillReadingIsNotLentAgain)
{
    const QString ids = QStringLiteral("SELECT ID FROM PADRES ORDER BY ID");
    // Stays on its first row through everything below, so its statement is in use all the while.
    platform::RowReader outer = db().read(ids);
    ASSERT_TRUE(outer.next());
    EXPECT_EQ(outer.text(0), QStringLiteral("1"));
    // The same text while the reader is on its first row, then enough others to push it out.
    EXPECT_EQ(db().openRecordset(ids).recordCount(), 2);
    {
        // Reaches row 2 while the outer reader is on row 1. With one shared statement, this would
        // move the outer reader along.
        platform::RowReader inner = db().read(ids);
        ASSERT_TRUE(inner.next());
        ASSERT_TRUE(inner.next());
        EXPECT_EQ(inner.text(0), QStringLiteral("2"));
    }
    // The number is part of the text, so these are 300 different statements. Each gives i plus the
    // two rows, from 2 up to 301.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 + count(*) FROM PADRES").arg(i)).toString(), QString::number(i + 2));
    // The outer reader goes on where it was, to row 2 and then to the end, although its text may
    // have been pushed out meanwhile.
    ASSERT_TRUE(outer.next());
    EXPECT_EQ(outer.text(0), QStringLiteral("2"));
    EXPECT_FALSE(outer.next());
    // Once the reader has finished, the same text starts again from the first row.
    EXPECT_EQ(db().scalar(ids).toString(), QStringLiteral("1"));
}
