// A statement with its values bound stores exactly what the same statement with literals
// stores, and is the same text for every row of a table's shape.
#include "SqlConnectionFixture.h"

#include "SentenciaSQL.h"
#include "StorageEngine.h"
#include "clsDefinicionObjeto.h"

namespace {

// Generates INSERT, UPDATE and DELETE statements from object instances, once with bound values and
// once with literals, and checks that both do the same to a real database. The fixture maps the
// properties of PRUEBA to the columns of table TV and creates that table in a new file.
// expectSameOutcome builds both forms, and outcome runs each in a transaction that is rolled back,
// so both start from the same rows. The remaining tests check that statements follow changes in
// the instances and in the object definitions, since values and attributes may be remembered
// between calls. Refusals are compared by the boxes they show.
class BoundStatementTest : public SqlConnectionTest {
protected:
    void SetUp() override
    {
        SqlConnectionTest::SetUp();
        // Fixes what all fields share, the VALORES connection, table TV and object PRUEBA, and
        // leaves the column, its key mark (S or N), the property and the type to vary.
        const auto field = [](const char *name, const char *key, const char *property, const char *type) {
            return ConnectionRow{"VALORES", "TV", name, key, "PRUEBA", property, type};
        };
        // Property C feeds two columns, N and M, so one text is tried both in a text column and in
        // an amount column. K is the one field marked as key, and it alone appears in the WHERE of
        // a DELETE.
        loadDefinitions({QStringLiteral("'PRUEBA', 'A', 1, 0, 'LNG', 0"), QStringLiteral("'PRUEBA', 'B', 2, 20, 'STR', 0"),
                         QStringLiteral("'PRUEBA', 'C', 3, 25, 'STR', 0"),
                         QStringLiteral("'PRUEBA', 'IMPORTE', 4, 2, 'CUR', 2"),
                         QStringLiteral("'PRUEBA', 'SI', 5, 1, 'BOO', 0"),
                         QStringLiteral("'PRUEBA', 'FECHA', 6, 10, 'STR', 0"),
                         QStringLiteral("'OTRO', 'X', 1, 10, 'STR', 0")},
                        {field("K", "S", "A", "NUM"), field("B", "N", "B", "TXT"), field("N", "N", "C", "NUM"),
                         field("M", "N", "C", "NUM"), field("I", "N", "IMPORTE", "NUM"), field("F", "N", "FECHA", "FEC"),
                         field("S", "N", "SI", "TXT")});
        platform::EngineError error;
        m_db = platform::Database::create(m_dir.filePath(QStringLiteral("ESCRITURA.MDB")), error);
        ASSERT_TRUE(m_db) << error.description.toStdString();
        // N keeps what it is given as text: only there does a number's written form show.
        m_db->execute(QStringLiteral("CREATE TABLE TV (K LONG PRIMARY KEY, B TEXT(20) COLLATE JET, N TEXT, "
                                     "M CURRENCY, I CURRENCY, F TEXT(10), S TEXT(1))"));
    }

    // Every row of TV with each value's storage class and exact value.
    QStringList stored() const
    {
        // typeof tells apart values that print alike, such as the integer 12 and the text '12'.
        // quote gives the exact value and turns a NULL into the word NULL; joined without it, one
        // NULL column would make the whole line NULL. The order by K keeps the lists comparable.
        QStringList filas;
        platform::RowReader lector = m_db->read(QStringLiteral(
            "SELECT typeof(K)||quote(K)||'|'||typeof(B)||quote(B)||'|'||typeof(N)||quote(N)||'|'||typeof(M)||quote(M)"
            "||'|'||typeof(I)||quote(I)||'|'||typeof(F)||quote(F)||'|'||typeof(S)||quote(S) FROM TV ORDER BY K"));
        while (lector.next())
            filas << lector.text(0);
        return filas;
    }
    // The engine's error number of a statement (0 when it ran) and the rows it left; undone after.
    std::pair<int, QStringList> outcome(const QString &sql, const platform::Bindings &values = {})
    {
        // Each run is undone, so the literal and the bound form meet the same rows, and an INSERT
        // does not collide with the key left by the run before.
        platform::Transaction transaction(*m_db);
        int number = 0;
        try {
            m_db->execute(sql, values);
        } catch (const RunError &error) {
            // A refused statement is a result like any other: its number is kept and compared, so
            // both forms must fail with the same error as well as store the same.
            number = error.number();
        }
        // Read before the rollback; afterwards the effect of the statement would be gone.
        const QStringList rows = stored();
        transaction.rollback();
        return {number, rows};
    }
    void expectSameOutcome(int kind, const Collection &set, const std::string &trace)
    {
        // Adds the case to every failure message below, since the same checks run for all the
        // values and for three kinds of statement.
        SCOPED_TRACE(trace);
        std::vector<SentenciaSQL> bound;
        ASSERT_TRUE(m_connections.booGenerarSentencias(QStringLiteral("VALORES"), set, m_objects, bound, kind));
        // VALORES maps a single table, so one set gives one statement.
        ASSERT_EQ(bound.size(), 1u);
        Collection literal;
        // Any kind other than INSERT and UPDATE goes to the DELETE generator.
        const bool generated = kind == clsConexion::kInsert   ? m_connections.booGenerarINSERT("VALORES", set, m_objects, literal)
                               : kind == clsConexion::kUpdate ? m_connections.booGenerarUPDATE("VALORES", set, m_objects, literal)
                                                              : m_connections.booGenerarDELETE("VALORES", set, m_objects, literal);
        ASSERT_TRUE(generated);
        // The bound statement also carries its literal text, and this must match the text
        // generator character by character.
        ASSERT_EQ(bound.front().strLiteral(), literal.item(1).toString());
        // Only a value no parameter carries exactly keeps the literal form.
        if (bound.front().valores().isEmpty())
            EXPECT_EQ(bound.front().strTexto(), literal.item(1).toString());
        else
            EXPECT_FALSE(bound.front().strTexto().contains(u'\'')) << bound.front().strTexto().toStdString();
        // Both forms run against the rows as the caller left them: none for the INSERT, one under
        // the key for the other two.
        const auto byLiteral = outcome(literal.item(1).toString());
        const auto byBinding = outcome(bound.front().strTexto(), bound.front().valores());
        EXPECT_EQ(byBinding.first, byLiteral.first) << literal.item(1).toString().toStdString();
        EXPECT_EQ(byBinding.second, byLiteral.second) << literal.item(1).toString().toStdString();
    }

    std::unique_ptr<platform::Database> m_db;
};

}  // namespace

TEST_F(BoundStatementTest, aBoundStatementStoresWhatItsLiteralFormStores)
{
    struct Case {
        int32_t key;
        const char *text;
        const char *number;  // a text written to the NUM fields N (text column) and M (amount column)
        const char *amount;
        const char *date;
        bool yes;
    };
    // The values sit at the edges of what the two forms could treat differently: a quote or a
    // question mark inside a text, zeros before or after a number, a negative zero, 2147483648 as
    // the first number beyond int32_t, amounts near the limits of a currency, the leap day
    // 29-02-2012 and dates that do not exist, such as 31-02-2010.
    const Case cases[] = {
        {1, "O'Brien ?", "007", "12.5", "05-03-2010", true},
        {-5, "", "12.0", "0", "31-02-2010", false},
        {2147483647, "  Ñandú  ", "-0", "-0.01", "", true},
        {7, "x", "-0.0", "1000", "29-02-2012", false},
        {8, "12.50", "-12.50", "922337203685477.58", "01-01-2010", true},
        {9, "'; DROP TABLE TV; --", "2147483648", "-922337203685477.58", "01-13-2010", false},
        {10, "?", "99999999999999999999", "0.5", "", true},  // beyond what a parameter carries
        {11, "a", "1e5", "3", "", true},                     // not a plain number: a text
        {12, "b", "   ", "1", "", true},                     // blanks: NULL
        {13, "demasiado largo para veinte", "1", "1", "", true},  // the column refuses it either way
    };
    for (const Case &c : cases) {
        Collection set = testSet();
        // values is the instance inside set, not a copy, so the replacements that follow are what
        // the generators read.
        Collection values = instance(set, QStringLiteral("PRUEBA"));
        values.replace(QStringLiteral("A"), Variant(c.key));
        values.replace(QStringLiteral("B"), Variant(QString::fromUtf8(c.text)));
        values.replace(QStringLiteral("C"), Variant(QString::fromUtf8(c.number)));
        values.replace(QStringLiteral("IMPORTE"), Variant(*Currency::fromText(QString::fromLatin1(c.amount))));
        values.replace(QStringLiteral("FECHA"), Variant(QString::fromLatin1(c.date)));
        values.replace(QStringLiteral("SI"), Variant(c.yes));
        const std::string trace = std::to_string(c.key) + " " + c.text + " " + c.number + " " + c.amount;
        // The table is empty at this point, and stays so because the outcome is rolled back.
        expectSameOutcome(clsConexion::kInsert, set, "INSERT " + trace);
        // A row under the key for the UPDATE and the DELETE to find.
        m_db->execute(QStringLiteral("INSERT INTO TV (K, B) VALUES (?, 'antes')"), {Variant(c.key)});
        expectSameOutcome(clsConexion::kUpdate, set, "UPDATE " + trace);
        expectSameOutcome(clsConexion::kDelete, set, "DELETE " + trace);
        // The row added for the UPDATE and the DELETE was stored outside outcome() and would still
        // be there for the next case's INSERT.
        m_db->execute(QStringLiteral("DELETE FROM TV"));
    }
    EXPECT_TRUE(box().shown().isEmpty()) << box().texts().join(u'\n').toStdString();
}

TEST_F(BoundStatementTest, rowsOfOneShapeShareOneTextAndAKeyWithoutValueIsRefusedAlike)
{
    // booGenerarSentencias appends to the vector it is given, so two calls leave two statements to
    // compare.
    std::vector<SentenciaSQL> bound;
    for (int32_t key : {1, 2}) {
        Collection set = testSet();
        Collection values = instance(set, QStringLiteral("PRUEBA"));
        values.replace(QStringLiteral("A"), Variant(key));
        values.replace(QStringLiteral("B"), Variant(QStringLiteral("fila %1").arg(key)));
        values.replace(QStringLiteral("IMPORTE"), Variant(*Currency::fromText(QStringLiteral("%1.25").arg(key))));
        ASSERT_TRUE(m_connections.booGenerarSentencias(QStringLiteral("VALORES"), set, m_objects, bound,
                                                       clsConexion::kInsert));
    }
    ASSERT_EQ(bound.size(), 2u);
    // The values of the rows differ, 1.25 and 2.25 for instance, but they travel apart from the
    // text, so the text cannot depend on them.
    EXPECT_EQ(bound[0].strTexto(), bound[1].strTexto());
    // The columns come out by name and not in the order of the definitions, which starts with K,
    // B, N. Columns without a value, such as F, keep their parameter too; if they were left out,
    // the text would change from row to row. The cast stands at I, the amount.
    EXPECT_EQ(bound[0].strTexto(),
              QStringLiteral("INSERT INTO [TV] ([B], [F], [I], [K], [M], [N], [S]) VALUES (?, ?, CAST(? AS REAL), ?, ?, ?, ?)"));

    // A key without value: the same box and refusal through either form, nothing appended.
    Collection set = testSet();
    // A is not set in this instance, so the key has no value. UPDATE is not part of this check.
    for (int kind : {clsConexion::kInsert, clsConexion::kDelete}) {
        box().clear();
        bound.clear();
        EXPECT_FALSE(m_connections.booGenerarSentencias(QStringLiteral("VALORES"), set, m_objects, bound, kind));
        EXPECT_TRUE(bound.empty());
        // Taken before the box is cleared, to compare with the titles the literal generator shows
        // next.
        const QStringList boundTitles = titles();
        box().clear();
        Collection literal;
        EXPECT_FALSE(kind == clsConexion::kInsert ? m_connections.booGenerarINSERT("VALORES", set, m_objects, literal)
                                                  : m_connections.booGenerarDELETE("VALORES", set, m_objects, literal));
        EXPECT_EQ(titles(), boundTitles);
        EXPECT_EQ(boundTitles.size(), 1);
    }
}

// The fields remember their properties' attributes only while the object manager's
// definitions are the ones they were read from; an answer that came with a box is asked again.
TEST_F(SqlConnectionTest, theAttributesOfTheFieldsFollowTheDefinitions)
{
    // These definitions give B ten characters, so the fifteen letters below are cut to abcdefghij;
    // the later cuts to three and five show which definition was in use.
    loadTestDefinitions();
    Collection set = testSet();
    Collection values = instance(set, QStringLiteral("PRUEBA"));
    values.replace(QStringLiteral("A"), Variant(int32_t(1)));
    values.replace(QStringLiteral("B"), Variant(QStringLiteral("abcdefghijklmno")));
    // Returns the first statement, or an empty text when there is none, so that a failed
    // generation ends in a failed check and not in reading a missing item.
    const auto insert = [&] {
        Collection statements;
        EXPECT_TRUE(m_connections.booGenerarINSERT(QStringLiteral("EJEMPLO"), set, m_objects, statements));
        return statements.count() > 0 ? statements.item(1).toString() : QString();
    };
    // This first call also gives the fields the chance to remember the length of 10, which the
    // following steps must make them drop.
    const QString before = insert();
    EXPECT_TRUE(before.contains(QStringLiteral("'abcdefghij'"))) << before.toStdString();

    // The manager loaded again with B three characters long.
    {
        platform::EngineError error;
        auto database = platform::Database::open(m_dir.filePath(QStringLiteral("LECTURA.MDB")), false, false, error);
        ASSERT_TRUE(database) << error.description.toStdString();
        // Changing the table is not enough by itself: the manager reads it in the load that
        // follows.
        database->execute(QStringLiteral("UPDATE OBJETOS SET NUM = 3 WHERE OBJETO = 'PRUEBA' AND CAMPO = 'B'"));
        ASSERT_TRUE(m_objects.booCargarGestorObjetos(*database, QStringLiteral("OBJETOS")));
    }
    // The quotes are part of the text searched for, so a longer value that merely begins with abc
    // would not match.
    EXPECT_TRUE(insert().contains(QStringLiteral("'abc'"))) << insert().toStdString();

    // A definition's property rows replaced in place: B five characters long.
    std::shared_ptr<clsDefinicionObjeto> prueba = m_objects.Objetos().item(QStringLiteral("PRUEBA")).objectAs<clsDefinicionObjeto>();
    ASSERT_TRUE(prueba);
    Collection rows;
    // Rebuilds each row in a new collection, with NUM changed to 5 for B and the rest as it was,
    // so the rows held by the definition stay untouched until setPropiedades replaces them all.
    for (const Collection::Entry &entry : prueba->Propiedades()) {
        Collection row = *entry.value.toCollection();
        Collection copy;
        for (const Collection::Entry &field : row)
            copy.add(entry.key == u"B" && field.key == u"NUM" ? Variant(int32_t(5)) : field.value, field.key);
        rows.add(Variant(copy), entry.key);
    }
    // Neither the manager nor the definition object changes here, only the rows inside it, so
    // remembering which object was read would not be enough to notice it.
    prueba->setPropiedades(rows);
    EXPECT_TRUE(insert().contains(QStringLiteral("'abcde'"))) << insert().toStdString();

    // An object the manager does not define: its box at every statement.
    Collection other = instance(set, QStringLiteral("OTRO"));
    other.replace(QStringLiteral("X"), Variant(QStringLiteral("x")));
    // Leaves PRUEBA as the only definition, so OTRO, which has an instance in the set, is no
    // longer defined.
    m_objects.setObjetos([&] {
        Collection definitions;
        definitions.add(Variant(std::static_pointer_cast<ObjectBase>(prueba)), QStringLiteral("PRUEBA"));
        return definitions;
    }());
    box().clear();
    // The results are not looked at: what counts is that the second call shows its boxes again
    // instead of repeating a remembered answer in silence.
    for (int time = 0; time < 2; ++time) {
        Collection statements;
        m_connections.booGenerarINSERT(QStringLiteral("DOS"), set, m_objects, statements);
    }
    const QStringList shown = box().texts();
    // Without this, no boxes at all would pass the two checks that follow, as two equal empty
    // halves.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.size() % 2, 0) << shown.join(u'\n').toStdString();
    // The first half belongs to the first call and the second half to the second, so equal halves
    // mean the same boxes in the same order both times.
    EXPECT_EQ(shown.mid(0, shown.size() / 2), shown.mid(shown.size() / 2));
}

// A statement is built from the instances as they stand: an instance kept from row to row
// gives its values again, and any change to it, or another instance in its place, shows.
TEST_F(BoundStatementTest, aStatementFollowsEveryChangeOfTheInstancesItReads)
{
    // Gives the literal text of the statement for a set, or an empty text unless exactly one was
    // generated.
    const auto literal = [&](const Collection &set, int kind = clsConexion::kInsert) {
        std::vector<SentenciaSQL> bound;
        EXPECT_TRUE(m_connections.booGenerarSentencias(QStringLiteral("VALORES"), set, m_objects, bound, kind));
        return bound.size() == 1 ? bound.front().strLiteral() : QString();
    };
    Collection set = testSet();
    Collection first = instance(set, QStringLiteral("PRUEBA"));
    first.replace(QStringLiteral("A"), Variant(int32_t(1)));
    first.replace(QStringLiteral("B"), Variant(QStringLiteral("uno")));
    first.replace(QStringLiteral("IMPORTE"), Variant(*Currency::fromText(QStringLiteral("1.5"))));
    const QString uno = literal(set);
    EXPECT_TRUE(uno.contains(QStringLiteral("VALUES ('uno', NULL, 1.50, 1,"))) << uno.toStdString();
    // Bound again from the same instance: the same text and values, each of the same kind; a
    // number no parameter carries keeps the literal form every time.
    for (const char *number : {"12.5", "-7", "4294967296", "99999999999999999999", ""}) {
        first.replace(QStringLiteral("C"), Variant(QString::fromLatin1(number)));
        std::vector<SentenciaSQL> bound;
        // All three rounds go into the same vector: bound[0] is built right after the change to C,
        // and the other two from an instance that has not changed since.
        for (int time = 0; time < 3; ++time)
            ASSERT_TRUE(m_connections.booGenerarSentencias(QStringLiteral("VALORES"), set, m_objects, bound,
                                                           clsConexion::kInsert));
        for (const SentenciaSQL &again : {bound[1], bound[2]}) {
            EXPECT_EQ(again.strTexto(), bound[0].strTexto()) << number;
            ASSERT_EQ(again.valores().positional().size(), bound[0].valores().positional().size()) << number;
            for (size_t i = 0; i < again.valores().positional().size(); ++i) {
                // The type is compared as well as the text, because a number and a text can print
                // the same and still be stored differently.
                EXPECT_EQ(again.valores().positional()[i].type(), bound[0].valores().positional()[i].type()) << number;
                EXPECT_EQ(again.valores().positional()[i].toString(), bound[0].valores().positional()[i].toString())
                    << number;
            }
        }
        // Among these numbers, the one with twenty digits alone is written into the statement,
        // which then has no bound values.
        EXPECT_EQ(bound[0].valores().isEmpty(), QByteArray(number) == "99999999999999999999") << number;
        // Runs the third statement, not the first, so that values given again are checked against
        // the database too.
        EXPECT_EQ(outcome(bound[2].strTexto(), bound[2].valores()), outcome(bound[2].strLiteral())) << number;
    }
    first.replace(QStringLiteral("C"), Variant(QString()));
    // With C empty again the text must equal the first one, made before C was given a value;
    // nothing of the numbers tried in between may remain.
    EXPECT_EQ(literal(set), uno);
    EXPECT_EQ(literal(set, clsConexion::kDelete), QStringLiteral("DELETE FROM [TV] WHERE [K]=1"));

    first.replace(QStringLiteral("B"), Variant(QStringLiteral("dos")));
    first.replace(QStringLiteral("A"), Variant(int32_t(2)));
    EXPECT_TRUE(literal(set).contains(QStringLiteral("VALUES ('dos', NULL, 1.50, 2,"))) << literal(set).toStdString();
    EXPECT_EQ(literal(set, clsConexion::kDelete), QStringLiteral("DELETE FROM [TV] WHERE [K]=2"));
    // Takes the property out and adds it again instead of replacing its value, so the entry itself
    // is a new one and has to be found afresh.
    first.remove(QStringLiteral("IMPORTE"));
    first.add(Variant(*Currency::fromText(QStringLiteral("-3"))), QStringLiteral("IMPORTE"));
    EXPECT_TRUE(literal(set).contains(QStringLiteral("VALUES ('dos', NULL, -3.00, 2,"))) << literal(set).toStdString();

    // Another instance in its place, then the first one again through another set.
    Collection second;
    ASSERT_TRUE(m_objects.booCrearObjeto(QStringLiteral("PRUEBA"), second));
    second.replace(QStringLiteral("A"), Variant(int32_t(3)));
    second.replace(QStringLiteral("B"), Variant(QStringLiteral("tres")));
    // Puts another instance under the same name in the same set. The variable first still holds
    // the old one, with its values, for the set built below.
    set.replace(QStringLiteral("PRUEBA"), Variant(second));
    // No amount was given to this instance, so NULL stands where -3.00 was; the amount of the
    // earlier instance must not carry over.
    EXPECT_TRUE(literal(set).contains(QStringLiteral("VALUES ('tres', NULL, NULL, 3,"))) << literal(set).toStdString();
    Collection other = testSet();
    other.replace(QStringLiteral("PRUEBA"), Variant(first));
    EXPECT_TRUE(literal(other).contains(QStringLiteral("VALUES ('dos', NULL, -3.00, 2,"))) << literal(other).toStdString();

    // A property gone: refused with its box every time.
    second.remove(QStringLiteral("B"));
    box().clear();
    for (int time = 0; time < 2; ++time) {
        std::vector<SentenciaSQL> bound;
        EXPECT_FALSE(m_connections.booGenerarSentencias(QStringLiteral("VALORES"), set, m_objects, bound,
                                                        clsConexion::kInsert));
    }
    // One box for each attempt: a refusal is not remembered and passed over the second time.
    EXPECT_EQ(box().shown().size(), 2);
    // The refusals for one instance leave the other set as it was, and its statement still comes
    // out complete.
    EXPECT_TRUE(literal(other).contains(QStringLiteral("VALUES ('dos', NULL, -3.00, 2,"))) << literal(other).toStdString();
}
