// Reading rows: record set movement, values by kind, canonical text, re-query and the
// streaming reader.
#include "StorageFixture.h"

using platform::Bindings;
using platform::Database;
using platform::Recordset;

namespace {

// Reads one small table in two ways: through a record set that can move back and forth, and
// through a reader that only steps forward. Each test creates its database from kSchema and so
// starts from the same three rows, on which the expected counts and texts depend. The rows carry
// the edge cases: outer blanks and a date without time in the first, a NULL name and a very large
// real in the second, digits kept as text beside several NULLs in the third.
const QString kSchema = QStringLiteral(
    "CREATE TABLE DATOS (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(20) COLLATE JET, IMPORTE CURRENCY,"
    "  FECHA DATETIME, ACTIVO YESNO, REAL DOUBLE);"
    "INSERT INTO DATOS VALUES (1, '  con blancos  ', 12.5, '2011-01-31', 1, 0.1),"
    "  (2, NULL, 3, '2011-12-01 10:20:30', 0, 1e20), (3, '007', NULL, NULL, NULL, -2.0);");

}  // namespace

TEST_F(StorageTest, recordSetMovesLikeASnapshot)
{
    auto db = createDatabase(kSchema);
    ASSERT_TRUE(db);
    Recordset rows = db->openRecordset(QStringLiteral("SELECT ID, NOMBRE FROM DATOS ORDER BY ID"));
    EXPECT_EQ(rows.recordCount(), 3);
    EXPECT_FALSE(rows.bof());
    EXPECT_EQ(rows.fieldNames(), QStringList({QStringLiteral("ID"), QStringLiteral("NOMBRE")}));
    QStringList ids;
    // Field names are found without regard to case: the column is ID and the loop asks for id.
    for (; !rows.eof(); rows.moveNext())
        ids << rows.text(QStringLiteral("id"));
    EXPECT_EQ(ids, QStringList({"1", "2", "3"}));
    // Past the last row there is no current record, so reading and moving on both raise the same
    // number. The set stays usable, as the backward moves below show.
    EXPECT_EQ(engineNumberOf([&] { rows.value(0); }), platform::kEngineNoCurrentRecord);
    EXPECT_EQ(engineNumberOf([&] { rows.moveNext(); }), platform::kEngineNoCurrentRecord);
    rows.moveLast();
    // Positions count from 0, so the last of three rows is 2; one step back is position 1, the row
    // whose ID is 2.
    EXPECT_EQ(rows.absolutePosition(), 2);
    rows.movePrevious();
    EXPECT_EQ(rows.text(0), QStringLiteral("2"));
    rows.setAbsolutePosition(0);
    EXPECT_EQ(rows.text(0), QStringLiteral("1"));
    EXPECT_EQ(engineNumberOf([&] { rows.text(QStringLiteral("NOEXISTE")); }), platform::kEngineItemNotFound);
    // Two fields make 0 and 1 the valid indexes: -1 is just below, 2 just above, 1 << 30 far
    // beyond.
    for (int index : {-1, 2, 1 << 30}) {
        EXPECT_EQ(engineNumberOf([&] { rows.value(index); }), platform::kEngineItemNotFound) << index;
        EXPECT_EQ(engineNumberOf([&] { rows.isNull(index); }), platform::kEngineItemNotFound) << index;
    }

    // A re-query sees what changed since; an empty set is at both ends at once.
    db->execute(QStringLiteral("DELETE FROM DATOS WHERE ID > 1"));
    rows.requery();
    EXPECT_EQ(rows.recordCount(), 1);
    Recordset none = db->openRecordset(QStringLiteral("SELECT * FROM DATOS WHERE ID = ?"), Bindings{99});
    EXPECT_TRUE(none.eof() && none.bof());
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_EQ(none.fieldCount(), 6);
}

TEST_F(StorageTest, valuesComeBackAsTheirKindsAndAsCanonicalText)
{
    auto db = createDatabase(kSchema);
    ASSERT_TRUE(db);
    // 2147483648 is one more than a signed 32-bit integer holds, so it must arrive as Double and
    // not as Long.
    Recordset rows = db->openRecordset(QStringLiteral("SELECT *, ID * 1.0 AS ENTERO, 2147483648 AS GRANDE FROM DATOS ORDER BY ID"));
    struct Expected {
        const char *field;
        VarType type;
        const char *text;
    };
    const std::vector<std::vector<Expected>> expected = {
        {{"ID", VarType::Long, "1"}, {"NOMBRE", VarType::String, "  con blancos  "}, {"IMPORTE", VarType::Currency, "12.5"},
         {"FECHA", VarType::Date, "2011-01-31"}, {"ACTIVO", VarType::Boolean, "1"}, {"REAL", VarType::Double, "0.1"},
         {"ENTERO", VarType::Double, "1"}, {"GRANDE", VarType::Double, "2147483648"}},
        {{"NOMBRE", VarType::Null, ""}, {"IMPORTE", VarType::Currency, "3"}, {"FECHA", VarType::Date, "2011-12-01 10:20:30"},
         {"ACTIVO", VarType::Boolean, "0"}, {"REAL", VarType::Double, "1E+20"}},
        {{"NOMBRE", VarType::String, "007"}, {"IMPORTE", VarType::Null, ""}, {"FECHA", VarType::Null, ""},
         {"REAL", VarType::Double, "-2"}},
    };
    for (const auto &row : expected) {
        ASSERT_FALSE(rows.eof());
        for (const Expected &e : row) {
            const QString field = QString::fromLatin1(e.field);
            EXPECT_EQ(rows.value(field).type(), e.type) << e.field << " row " << rows.absolutePosition();
            EXPECT_EQ(rows.text(field), QString::fromLatin1(e.text)) << e.field << " row " << rows.absolutePosition();
        }
        rows.moveNext();
    }
    rows.moveFirst();
    // The raw currency value counts ten-thousandths: 12.5 * 10000 = 125000.
    EXPECT_EQ(rows.value(QStringLiteral("IMPORTE")).peek<Currency>()->raw(), 125000);
    EXPECT_EQ(rows.value(QStringLiteral("FECHA")).peek<DateValue>()->date(), QDate(2011, 1, 31));
}

TEST_F(StorageTest, streamingReaderStepsRowsWithoutKeepingThem)
{
    auto db = createDatabase(kSchema);
    ASSERT_TRUE(db);
    platform::RowReader reader = db->read(QStringLiteral("SELECT ID, IMPORTE FROM DATOS WHERE ID >= :desde ORDER BY ID"),
                                          Bindings().bind("desde", 2));
    EXPECT_EQ(reader.fieldIndex(QStringLiteral("importe")), 1);
    // The reader starts before the first row: field names are already known, but values need a
    // call to next() first.
    EXPECT_EQ(engineNumberOf([&] { reader.value(0); }), platform::kEngineNoCurrentRecord);
    QStringList seen;
    while (reader.next()) {
        seen << reader.text(0) + u'=' + reader.text(1);
        EXPECT_EQ(engineNumberOf([&] { reader.value(1 << 30); }), platform::kEngineItemNotFound);
    }
    // Row 3 has a NULL amount, whose text is empty, so nothing follows its equals sign.
    EXPECT_EQ(seen, QStringList({"2=3", "3="}));
    EXPECT_FALSE(reader.next());
    // The finished reader holds no lock: a writer can go on at once.
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM DATOS")), 3);
}
