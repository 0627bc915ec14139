// The one table that turns SQLite failures into engine numbers: one row per mapping.
#include "StorageErrors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using platform::StatementKind;

// Any failure SQLite reports has to end in a number, a text for the user and the original message,
// including failures the table does not know.
TEST(StorageErrorMap, eachSqliteFailureMapsToItsEngineNumberAndACastilianText)
{
    // The kind is part of the input because the same SQLite code and message can mean different
    // engine errors depending on the statement that ran.
    struct Case {
        int code;
        const char *message;
        StatementKind kind;
        int number;
        const char *named;  // the name the description must carry, "" for none
    };
    // SQLite reports a broken foreign key with the same words whichever side failed, so the
    // statement decides: Delete gives 3200, Insert and Other give 3201. SQLITE_ERROR covers many
    // failures, so there the wording decides: "table ... already exists" is 3010, but the same for
    // an index is 3375. A message starting with [engine:3349] brings its own number. Wording that
    // matches nothing becomes 3000 and keeps SQLite's text in the description.
    const Case cases[] = {
        {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: T.ID", StatementKind::Insert, 3022, "T.ID"},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: T.A, T.B", StatementKind::Update, 3022, "T.A, T.B"},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: T.NOMBRE", StatementKind::Insert, 3314, "T.NOMBRE"},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", StatementKind::Insert, 3201, ""},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", StatementKind::Delete, 3200, ""},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", StatementKind::Other, 3201, ""},
        {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: IMPORTE >= 0", StatementKind::Insert, 3317, "IMPORTE >= 0"},
        {SQLITE_CONSTRAINT_TRIGGER, "no se puede", StatementKind::Insert, 3317, "no se puede"},
        {SQLITE_BUSY, "database is locked", StatementKind::Update, 3260, ""},
        {SQLITE_BUSY_SNAPSHOT, "database is locked", StatementKind::Update, 3260, ""},
        {SQLITE_LOCKED, "database table is locked", StatementKind::Update, 3262, ""},
        {SQLITE_READONLY, "attempt to write a readonly database", StatementKind::Insert, 3027, ""},
        {SQLITE_CANTOPEN, "unable to open database file", StatementKind::Other, 3051, ""},
        {SQLITE_PERM, "access permission denied", StatementKind::Other, 3051, ""},
        {SQLITE_NOTADB, "file is not a database", StatementKind::Select, 3343, ""},
        {SQLITE_CORRUPT, "database disk image is malformed", StatementKind::Select, 3049, ""},
        {SQLITE_FULL, "database or disk is full", StatementKind::Insert, 3026, ""},
        {SQLITE_IOERR_WRITE, "disk I/O error", StatementKind::Insert, 3043, ""},
        {SQLITE_NOMEM, "out of memory", StatementKind::Select, 7, ""},
        {SQLITE_MISMATCH, "datatype mismatch", StatementKind::Insert, 3464, ""},
        {SQLITE_TOOBIG, "string or blob too big", StatementKind::Insert, 3163, ""},
        {SQLITE_INTERRUPT, "interrupted", StatementKind::Select, 3059, ""},
        {SQLITE_RANGE, "column index out of range", StatementKind::Select, 3061, ""},
        {SQLITE_ERROR, "no such table: main.PERSONAS", StatementKind::Select, 3078, "PERSONAS"},
        {SQLITE_ERROR, "no such view: V", StatementKind::Other, 3078, "V"},
        {SQLITE_ERROR, "no such column: NOMBRE2", StatementKind::Select, 3061, "NOMBRE2"},
        {SQLITE_ERROR, "table T has no column named X", StatementKind::Insert, 3127, "X"},
        {SQLITE_ERROR, "table \"T\" already exists", StatementKind::Other, 3010, "T"},
        {SQLITE_ERROR, "index I already exists", StatementKind::Other, 3375, "I"},
        {SQLITE_ERROR, "ambiguous column name: ID", StatementKind::Select, 3079, "ID"},
        {SQLITE_ERROR, "no such function: FOO", StatementKind::Select, 3085, "FOO"},
        {SQLITE_ERROR, "wrong number of arguments to function MID()", StatementKind::Select, 3085, "MID"},
        {SQLITE_ERROR, "table T has 2 columns but 3 values were supplied", StatementKind::Insert, 3346, ""},
        {SQLITE_ERROR, "2 values for 3 columns", StatementKind::Insert, 3346, ""},
        {SQLITE_ERROR, "near \"SELEC\": syntax error", StatementKind::Other, 3075, "SELEC"},
        {SQLITE_ERROR, "incomplete input", StatementKind::Select, 3075, ""},
        {SQLITE_ERROR, "cannot modify V because it is a view", StatementKind::Update, 3027, ""},
        {SQLITE_ERROR, "[engine:3349] Desbordamiento del campo numérico en CLNG.", StatementKind::Select, 3349, "CLNG"},
        {SQLITE_ERROR, "something SQLite says that we never met", StatementKind::Select, 3000, "never met"},
    };
    for (const Case &c : cases) {
        const platform::EngineError error =
            platform::mapSqliteError(c.code, QString::fromUtf8(c.message), c.kind);
        EXPECT_EQ(error.number, c.number) << c.message;
        EXPECT_FALSE(error.description.isEmpty()) << c.message;
        // Holds also for rows where SQLite gives no name to put into the text.
        EXPECT_FALSE(error.description.contains(u'|')) << c.message;
        // Every string contains the empty one, so rows with "" pass here and are checked by number
        // alone.
        EXPECT_TRUE(error.description.contains(QString::fromUtf8(c.named))) << error.description.toStdString();
        // The detail keeps SQLite's message unchanged, whatever the description says.
        EXPECT_EQ(error.detail, QString::fromUtf8(c.message));
    }
}

TEST(StorageErrorMap, everyEngineNumberHasAText)
{
    // Kept by hand and wider than the mapping cases above: 3021, 3058 and 3265, for example, come
    // from none of them. A new engine number is checked here only once it is added to the list.
    const int numbers[] = {3000, 3010, 3021, 3022, 3024, 3026, 3027, 3043, 3049, 3051, 3058, 3059, 3061, 3065,
                           3075, 3078, 3079, 3085, 3127, 3129, 3142, 3163, 3167, 3200, 3201, 3204, 3219, 3260,
                           3262, 3265, 3314, 3317, 3343, 3346, 3349, 3356, 3375, 3464};
    for (int number : numbers) {
        EXPECT_FALSE(platform::engineErrorText(number).isEmpty()) << number;
        EXPECT_FALSE(platform::engineErrorText(number).contains(u'|')) << number;
        // The text is asked for without a name, so a message that quotes one must not be left with
        // an empty pair of quotes.
        EXPECT_FALSE(platform::engineErrorText(number).contains(QStringLiteral("''"))) << number;
    }
    // An unknown number has no text of its own, yet engineError still keeps the number and puts it
    // in the description, so the failure can be identified.
    EXPECT_TRUE(platform::engineErrorText(4242).isEmpty());
    EXPECT_EQ(platform::engineError(4242).number, 4242);
    EXPECT_TRUE(platform::engineError(4242).description.contains(QStringLiteral("4242")));
}

TEST(StorageErrorMap, statementKindIsReadPastCommentsAndBlanks)
{
    // Blanks, a line comment and a block comment all come before the keyword, which is also in
    // lower case. Reading this as anything but Delete would turn a foreign key failure from 3200
    // into 3201.
    EXPECT_EQ(platform::statementKindOf(QStringLiteral("  -- note\n /* x */ delete from T")), StatementKind::Delete);
    // An opening parenthesis is skipped too, so a bracketed query still counts as a Select.
    EXPECT_EQ(platform::statementKindOf(QStringLiteral("(SELECT 1)")), StatementKind::Select);
    EXPECT_EQ(platform::statementKindOf(QStringLiteral("INSERT INTO T VALUES (1)")), StatementKind::Insert);
    EXPECT_EQ(platform::statementKindOf(QStringLiteral("update T set A = 1")), StatementKind::Update);
    // Statements that define tables fall under Other, as there is no kind for them among those
    // tested here.
    EXPECT_EQ(platform::statementKindOf(QStringLiteral("CREATE TABLE T (A)")), StatementKind::Other);
}
