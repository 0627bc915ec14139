// Every value written is checked against its column's declared type, and amounts keep every
// digit on their way through the database.
#include "StorageFixture.h"

#include <limits>

using platform::Bindings;
using platform::Database;
using platform::Transaction;

namespace {

// One table with a column per declared type, so a case picks its type by column name. Row 1 holds
// nothing but its ID; the other columns start as NULL, and the tests read NULL as "nothing was
// written".
const QString kSchema = QStringLiteral(
    "CREATE TABLE TIPOS (ID LONG NOT NULL PRIMARY KEY, T TEXT(5) COLLATE JET, M LONGTEXT COLLATE JET, L LONG,"
    "  I INTEGER, B BYTE, C CURRENCY, D DOUBLE, S SINGLE, F DATETIME, Y YESNO);"
    "INSERT INTO TIPOS (ID) VALUES (1);");

class StorageValueCheck : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        m_database = createDatabase(kSchema);
        // A fatal failure in SetUp keeps the test body from running, so db() never dereferences an
        // empty pointer.
        ASSERT_TRUE(m_database);
    }
    Database &db() { return *m_database; }

private:
    std::unique_ptr<Database> m_database;
};

}  // namespace

// Sends each value down two paths, an update of row 1 and an insert of row 2, and expects the same
// engine number from both. The cases sit on the edges of each type: the last value that fits and
// the first that does not.
TEST_F(StorageValueCheck, eachTypeRefusesAValueThatDoesNotFitWithItsNumberAndTakesItsWholeRange)
{
    // engineNumberOf gives 0 for a statement that was not refused, so 0 also serves below as "the
    // value was stored".
    constexpr int fits = 0;
    constexpr int tooSmall = platform::kEngineFieldTooSmall;
    constexpr int overflow = platform::kEngineNumericOverflow;
    constexpr int mismatch = platform::kEngineTypeMismatch;
    // A raw amount counts ten-thousandths, so the largest is 922337203685477.5807. Its negation is
    // one above the lowest int64_t and therefore still representable.
    const Currency largest = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    struct Case {
        const char *column;
        Variant value;
        int number;
    };
    // T counts characters, not bytes: "ñandú" is five characters but seven bytes in UTF-8, and
    // fits. A number bound to T is measured by its digits, so 12345 fits and 123456 does not. In
    // L, 2147483648 is one past the largest value and overflows, while 12.5 is a mismatch because
    // it is not rounded to a whole number. F takes dates and date texts but no plain number, and
    // refuses a day the calendar lacks, such as 31 February.
    const Case cases[] = {
        {"T", Variant(QStringLiteral("abcde")), fits},
        {"T", Variant(QStringLiteral("ñandú")), fits},
        {"T", Variant(int32_t(12345)), fits},
        {"T", Variant(QStringLiteral("abcdef")), tooSmall},
        {"T", Variant(int32_t(123456)), tooSmall},
        {"M", Variant(QString(70000, u'x')), fits},
        {"L", Variant(int32_t(std::numeric_limits<int32_t>::max())), fits},
        {"L", Variant(int32_t(std::numeric_limits<int32_t>::min())), fits},
        {"L", Variant(QStringLiteral("123")), fits},
        {"L", Variant(99999999999.0), overflow},
        {"L", Variant(2147483648.0), overflow},
        {"L", Variant(QStringLiteral("abc")), mismatch},
        {"L", Variant(12.5), mismatch},
        {"I", Variant(int16_t(32767)), fits},
        {"I", Variant(int16_t(-32768)), fits},
        {"I", Variant(int32_t(70000)), overflow},
        {"I", Variant(QStringLiteral("x")), mismatch},
        {"B", Variant(int32_t(0)), fits},
        {"B", Variant(int32_t(255)), fits},
        {"B", Variant(int32_t(300)), overflow},
        {"B", Variant(int32_t(-1)), overflow},
        {"C", Variant(largest), fits},
        {"C", Variant(largest.negated()), fits},
        {"C", Variant(Currency::fromRaw(1)), fits},
        {"C", Variant(1e30), overflow},
        {"C", Variant(QStringLiteral("S")), mismatch},
        {"D", Variant(-1.7e308), fits},
        {"D", Variant(QStringLiteral("uno")), mismatch},
        {"S", Variant(3.4e38), fits},
        {"S", Variant(1e39), overflow},
        {"S", Variant(QStringLiteral("x")), mismatch},
        {"F", Variant(DateValue::fromParts(2010, 2, 28).value()), fits},
        {"F", Variant(QStringLiteral("2010-02-28 23:59:59")), fits},
        {"F", Variant(QStringLiteral("2010-02-31")), mismatch},
        {"F", Variant(QStringLiteral("mañana")), mismatch},
        {"F", Variant(int32_t(40000)), mismatch},
        {"Y", Variant(true), fits},
        {"Y", Variant(false), fits},
        {"Y", Variant(QStringLiteral("quizá")), mismatch},
    };
    // The column is first set to NULL in each round, so what is found there afterwards can only
    // come from this round's update.
    for (const Case &c : cases) {
        // A placeholder can stand for a value but not for a column name, so the name is put into
        // the SQL text and the value is bound with its own type.
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(testing::Message() << c.column << " = " << c.value.toString().left(20).toStdString());
        // An update and an insert are checked alike; a refused one leaves the table as it was.
        db().execute(QStringLiteral("UPDATE TIPOS SET %1 = NULL").arg(column));
        EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("UPDATE TIPOS SET %1 = ?").arg(column), Bindings{c.value}); }),
                  c.number);
        EXPECT_EQ(engineNumberOf([&] {
                      db().execute(QStringLiteral("INSERT INTO TIPOS (ID, %1) VALUES (2, ?)").arg(column), Bindings{c.value});
                  }),
                  c.number);
        // An accepted insert makes two rows; a refused one must leave row 1 alone in the table.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TIPOS")).toString(), c.number ? "1" : "2");
        // For a refused update the column is still the NULL set at the start of the round, so IS
        // NULL gives 1; for an accepted one it gives 0.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 IS NULL FROM TIPOS WHERE ID = 1").arg(column)).toString(),
                  c.number ? "1" : "0");
        // Row 2 has to go before the next case, whose insert uses the same primary key. After a
        // refused insert this deletes nothing.
        db().execute(QStringLiteral("DELETE FROM TIPOS WHERE ID = 2"));
    }
}

// A refusal takes back its own statement and nothing before it, whether the earlier work belongs
// to an open transaction or to the same script.
TEST_F(StorageValueCheck, aRefusedStatementIsUndoneAloneInsideATransactionAndInAScript)
{
    {
        Transaction transaction(db());
        db().execute(QStringLiteral("INSERT INTO TIPOS (ID, B) VALUES (2, 200)"));
        // Row 3 is valid by itself, but 700 is beyond the 255 that B holds. Both rows belong to
        // one statement, so row 3 must disappear with row 4.
        EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("INSERT INTO TIPOS (ID, B) VALUES (3, 7), (4, 700)")); }),
                  platform::kEngineNumericOverflow);
        // The transaction is still usable after the refusal: the commit keeps row 2, written
        // before it.
        transaction.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(ID) FROM TIPOS")).toString(), "1,2");

    // The first statement writes four characters and stays. The second writes nine into a column
    // of five and is refused for both rows, so "bien" is not overwritten.
    EXPECT_EQ(engineNumberOf([&] {
                  db().executeScript(QStringLiteral("UPDATE TIPOS SET T = 'bien' WHERE ID = 1; UPDATE TIPOS SET T = 'demasiado';"));
              }),
              platform::kEngineFieldTooSmall);
    // group_concat skips NULL, so ifnull is needed to make row 2 show up, as "-".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(ifnull(T, '-')) FROM TIPOS")).toString(), "bien,-");

    // A value a trigger writes is checked as well; so is a column added later.
    db().execute(QStringLiteral("CREATE TRIGGER DOBLE AFTER UPDATE OF I ON TIPOS BEGIN "
                                "UPDATE TIPOS SET B = NEW.I * 2 WHERE ID = NEW.ID; END"));
    EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("UPDATE TIPOS SET I = 200 WHERE ID = 1")); }),
              platform::kEngineNumericOverflow);
    db().execute(QStringLiteral("ALTER TABLE TIPOS ADD COLUMN N TEXT(2) COLLATE JET"));
    EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("UPDATE TIPOS SET N = 'tres'")); }),
              platform::kEngineFieldTooSmall);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TIPOS WHERE I IS NULL AND N IS NULL")).toString(), "2");
}

// A statement that changes many pages and is refused at its last row is undone entirely,
// whatever the size of what it changed, and the transaction's earlier writes stay.
TEST_F(StorageValueCheck, aLargeRefusedStatementIsUndoneWholeInsideATransaction)
{
    // Long enough that 1499 rows of it come to some 450,000 characters, spread over many database
    // pages.
    const QString text = QString(300, u'x');
    {
        Transaction transaction(db());
        // IDs 2 to 1500 are 1499 new rows; with row 1 from the schema the table has 1500.
        for (int id = 2; id <= 1500; ++id)
            db().execute(QStringLiteral("INSERT INTO TIPOS (ID, M, B) VALUES (?, ?, 1)"), Bindings{id, text});
        transaction.commit();
    }
    {
        Transaction transaction(db());
        db().execute(QStringLiteral("UPDATE TIPOS SET L = 7 WHERE ID = 1"));
        // Every row gets a B that fits, 2, except ID 1500, whose 700 overflows. By then the other
        // rows have had their text doubled, and all of that must be taken back.
        EXPECT_EQ(engineNumberOf([&] {
                      db().execute(QStringLiteral("UPDATE TIPOS SET M = M || M, B = CASE WHEN ID = 1500 THEN 700 ELSE 2 END"));
                  }),
                  platform::kEngineNumericOverflow);
        transaction.commit();
    }
    // Row 1 is not counted because its M is NULL. A row that had escaped the undo would show a
    // length of 600 and a B of 2.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TIPOS WHERE length(M) = 300 AND B = 1")).toString(), "1499");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TIPOS")).toString(), "1500");
    // This write came before the refused statement in the same transaction, so it must survive the
    // commit.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT L FROM TIPOS WHERE ID = 1")).toString(), "7");
}

// The rules are read again only when the schema can have changed: after a statement of this
// connection that is not a read or a write, and before a statement outside a transaction.
TEST_F(StorageValueCheck, theRulesFollowTheSchemaWhoeverChangedIt)
{
    // The same statement text is run before and after every change of schema below, so a rule kept
    // from an earlier schema would show in its result.
    const QString insert = QStringLiteral("INSERT INTO TIPOS (ID, T) VALUES (?, ?)");
    {
        Transaction transaction(db());
        db().execute(insert, Bindings{2, QStringLiteral("dos")});
        // The column is added inside the open transaction, and its limit of two characters must
        // already hold for the next statement.
        db().execute(QStringLiteral("ALTER TABLE TIPOS ADD COLUMN N TEXT(2) COLLATE JET"));
        EXPECT_EQ(engineNumberOf([&] { db().execute(QStringLiteral("UPDATE TIPOS SET N = 'tres'")); }),
                  platform::kEngineFieldTooSmall);
        {
            // No commit is made on this inner transaction, so leaving the block takes the two
            // columns away while the outer transaction goes on.
            Transaction inner(db());
            db().executeScript(QStringLiteral("ALTER TABLE TIPOS ADD COLUMN O LONGTEXT; ALTER TABLE TIPOS ADD COLUMN P LONGTEXT"));
        }  // rolled back: the table has its former columns again
        // After the rollback T still has its limit of five: "largo" fits exactly and "larguísimo",
        // with ten characters, is refused.
        EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings{3, QStringLiteral("largo")}); }), 0);
        EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings{4, QStringLiteral("larguísimo")}); }),
                  platform::kEngineFieldTooSmall);
        transaction.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(ID) FROM TIPOS")).toString(), "1,2,3");
    // execute returns the number of rows changed, here the one row deleted.
    EXPECT_EQ(db().execute(QStringLiteral("DELETE FROM TIPOS WHERE ID = 3")), 1);

    // Another user gives the table the same columns with a shorter text.
    platform::EngineError error;
    // A second connection to the same database file, so the first one is not told of what it does
    // to the schema.
    std::unique_ptr<Database> other = openDatabase(QStringLiteral("TEST.MDB"), false, false, error);
    ASSERT_TRUE(other) << error.description.toStdString();
    // The column list is the one the table has by now, N included. Only the length of T differs, 2
    // instead of 5, so neither the names nor the number of columns give the change away.
    other->executeScript(QStringLiteral(
        "DROP TABLE TIPOS; CREATE TABLE TIPOS (ID LONG NOT NULL PRIMARY KEY, T TEXT(2) COLLATE JET, M LONGTEXT COLLATE JET,"
        "  L LONG, I INTEGER, B BYTE, C CURRENCY, D DOUBLE, S SINGLE, F DATETIME, Y YESNO, N TEXT(2) COLLATE JET)"));
    // "tres" has four characters: it would pass under the former limit of five and is refused only
    // if the new limit of two has been read.
    EXPECT_EQ(engineNumberOf([&] { db().execute(insert, Bindings{5, QStringLiteral("tres")}); }),
              platform::kEngineFieldTooSmall);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TIPOS")).toString(), "0");
}

// Writes each amount, reads it back through both readers, Recordset and RowReader, and finds it
// again by comparison.
TEST_F(StorageValueCheck, amountsReadBackExactlyOverTheWholeRange)
{
    // The value 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so an
    // amount that passed through a double would come back changed.
    const int64_t raws[] = {
        1,                                        // 0.0001
        -1,
        1234567,                                  // 123.4567
        10000,                                    // 1
        3000,                                     // 0.3
        1000000000000001,                         // 100000000000.0001
        9007199254740993,                         // beyond what a double holds to the ten-thousandth
        123456789012345600,                       // 12345678901234.56
        std::numeric_limits<int64_t>::max(),      // 922337203685477.5807
        -std::numeric_limits<int64_t>::max(),
        9223372036854770000,                      // 922337203685477, whole
    };
    // Incremented before each insert, so the rows get IDs from 11 on and do not meet row 1. The
    // amounts are all different, which is why the search by value at the end must find exactly one
    // row.
    int id = 10;
    for (const int64_t raw : raws) {
        const Currency amount = Currency::fromRaw(raw);
        SCOPED_TRACE(amount.toString().toStdString());
        db().execute(QStringLiteral("INSERT INTO TIPOS (ID, C) VALUES (?, ?)"), Bindings{int32_t(++id), Variant(amount)});
        platform::Recordset rows = db().openRecordset(QStringLiteral("SELECT C FROM TIPOS WHERE ID = ?"), Bindings{int32_t(id)});
        ASSERT_FALSE(rows.eof());
        // The column must come back as Currency and not as a plain number; peek below depends on
        // that type.
        ASSERT_EQ(rows.value(0).type(), VarType::Currency);
        // The raw integers are compared, so a difference of one ten-thousandth is seen and no
        // formatting can hide it.
        EXPECT_EQ(rows.value(0).peek<Currency>()->raw(), raw);
        EXPECT_EQ(rows.text(0), amount.toString());
        platform::RowReader reader = db().read(QStringLiteral("SELECT C FROM TIPOS WHERE ID = ?"), Bindings{int32_t(id)});
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.text(0), amount.toString());
        // Found again by its own value.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TIPOS WHERE C = ?"), Bindings{Variant(amount)}).toString(), "1");
    }
}
