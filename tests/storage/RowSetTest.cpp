// Reading row sets: by position or by name, the built SELECT DISTINCT, bound conditions,
// failures of a row, and the rows of booCargarColeccion.
#include "StorageTestFixture.h"

#include "StorageSupport.h"
#include "clsSGBD.h"

using platform::Bindings;

namespace {

Collection names(std::initializer_list<QString> texts)
{
    return storage::listaTextos(texts);
}

// Builds one condition in the keyed form that booRecuperarDatos takes. The value stays a Variant,
// so a case can pass 41 as text or 30 as a number and check how each is accepted for the same
// type.
Collection condition(const QString &field, const QString &type, const Variant &value)
{
    Collection item;
    item.add(Variant(field), QStringLiteral("CAMPO"));
    item.add(Variant(type), QStringLiteral("TIPO"));
    item.add(value, QStringLiteral("VALOR"));
    return item;
}

}  // namespace

TEST_F(StorageInterfaceTest, rowsHoldTrimmedTextsByPositionOrByName)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection rows;
    // A row from before the call: it must be gone afterwards, which shows that a read replaces the
    // contents and does not append to them.
    rows.add(Variant("left over"));
    const QString sql = QStringLiteral("SELECT NIF, NOMBRE, EDAD FROM PERSONAS ORDER BY NIF");
    ASSERT_TRUE(storage.booRecuperarDatosSQL(sql, rows, false));
    // Ana is stored with blanks on both sides and comes back without them. The NULL name and age
    // of B2 become empty texts, hence "B2||".
    EXPECT_EQ(rowsText(rows), QStringLiteral("A1|Ana|30;B2||;C3|O'Brien|41"));
    // With the last argument false the values carry no keys, so a lookup by field name finds
    // nothing.
    EXPECT_EQ(rows.item(1).toCollection()->find(QStringLiteral("NOMBRE")), nullptr);

    ASSERT_TRUE(storage.booRecuperarDatosSQL(sql, rows, true));
    const Collection first = *rows.item(1).toCollection();
    EXPECT_EQ(first.item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Ana"));
    // Positions count from 1, so the third key belongs to the third field of the SELECT.
    EXPECT_EQ(first.key(3), QStringLiteral("EDAD"));
    EXPECT_EQ(rows.item(2).toCollection()->item(QStringLiteral("EDAD")).toString(), QString());
}

TEST_F(StorageInterfaceTest, boundParametersSelectRowsWithoutEnteringTheSql)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection rows;
    // The apostrophe would end a quoted literal early, but as a bound value it needs no doubling.
    // The lower-case text still finds O'Brien, because the column's collation ignores case.
    ASSERT_TRUE(storage.booRecuperarDatosSQL(QStringLiteral("SELECT NIF FROM PERSONAS WHERE NOMBRE = ?"),
                                             Bindings{Variant("o'brien")}, rows, false));
    EXPECT_EQ(rowsText(rows), QStringLiteral("C3"));
    // Written into the SQL this would be a condition true for all three people. Bound, it is
    // compared as one odd name and matches nobody, and a read without matches still succeeds.
    ASSERT_TRUE(storage.booRecuperarDatosSQL(QStringLiteral("SELECT NIF FROM PERSONAS WHERE NOMBRE = ?"),
                                             Bindings{Variant("x' OR '1'='1")}, rows, false));
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(StorageInterfaceTest, aStatementTheEngineRefusesIsShownAsConsultaSql)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection rows;
    EXPECT_FALSE(storage.booRecuperarDatosSQL(QStringLiteral("SELECT NADA FROM NO_EXISTE"), rows, false));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Consulta SQL"));
    // A read never changes the database.
    EXPECT_FALSE(storage.booRecuperarDatosSQL(QStringLiteral("DELETE FROM PERSONAS"), rows, false));
    // The box was not cleared in between, so 2 means that the refused DELETE added a message of
    // its own.
    EXPECT_EQ(box().shown().size(), 2);
}

TEST_F(StorageInterfaceTest, rowsReadOneAtATimeMatchTheRowsReadWholeAndCanBeStopped)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    const QString sql = QStringLiteral("SELECT NIF, NOMBRE, EDAD FROM PERSONAS WHERE NIF >= ? ORDER BY NIF");
    Collection whole;
    ASSERT_TRUE(storage.booRecuperarDatosSQL(sql, Bindings{Variant("A")}, whole, false));
    // Collects the streamed rows and ends the read once p_stopAfter rows are held. With 0 it reads
    // to the end, because the count is at least 1 whenever the callback compares it.
    const auto stream = [&](int p_stopAfter) {
        Collection rows;
        const bool read = storage.booRecorrerDatosSQL(sql, Bindings{Variant("A")}, [&](const Collection &p_Fila) {
            // The clone keeps the stored row independent of the collection that the reader hands
            // to the callback.
            rows.add(Variant(p_Fila.clone()));
            return rows.count() != p_stopAfter;
        });
        // Stopping early is the caller's choice and not a failure, so the result is true in both
        // uses.
        EXPECT_TRUE(read);
        return rowsText(rows);
    };
    EXPECT_EQ(stream(0), rowsText(whole));
    EXPECT_EQ(stream(1), QStringLiteral("A1|Ana|30"));
    EXPECT_TRUE(box().shown().isEmpty());

    int calls = 0;
    EXPECT_FALSE(storage.booRecorrerDatosSQL(QStringLiteral("SELECT NADA FROM NO_EXISTE"), Bindings{},
                                             [&](const Collection &) { return ++calls > 0; }));
    // A refused statement never reaches the callback, so code that handles rows needs no case for
    // it.
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Consulta SQL"));
}

TEST_F(StorageInterfaceTest, builtSelectIsDistinctAndOrderedAndFillsAnEmptyFieldList)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection fields = names({QStringLiteral("EDAD")});
    Collection tables = names({QStringLiteral("PERSONAS")});
    Collection none;
    Collection order = names({QStringLiteral("EDAD")});
    Collection rows;
    ASSERT_TRUE(storage.booRecuperarDatos(fields, tables, none, order, rows));
    // B2 has no age. Its NULL sorts before the numbers and gives an empty text, so the expected
    // string begins with the separator: "", then 30, then 41.
    EXPECT_EQ(rowsText(rows), QStringLiteral(";30;41"));

    // A read of a SELECT text fills an empty field list from the first record, if any.
    clsSGBD worker;
    // One list serves both reads below: the first finds no record and must leave it empty, so that
    // the second can still fill it.
    Collection noFields;
    ASSERT_TRUE(worker.booRecuperarDatos(storage.Dtb(), noFields, none, QString(), none, rows,
                                         QStringLiteral("SELECT * FROM PERSONAS WHERE NIF = 'ZZ'")));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(noFields.isEmpty());
    ASSERT_TRUE(worker.booRecuperarDatos(storage.Dtb(), noFields, none, QString(), none, rows,
                                         QStringLiteral("SELECT * FROM PERSONAS WHERE NIF = 'a1'")));
    EXPECT_EQ(rowsText(rows), QStringLiteral("A1|Ana|30"));
    EXPECT_EQ(noFields.keys().size(), 3);
    // The names enter the list in the order of the table's columns, so the second one is NOMBRE.
    EXPECT_EQ(noFields.item(2).toString(), QStringLiteral("NOMBRE"));
}

TEST_F(StorageInterfaceTest, conditionValuesAreBoundAndNumbersMustBeNumbers)
{
    struct Case {
        QString field;
        QString type;
        Variant value;
        QString rows;      // expected rows, or "" with a refusal
        bool refused;
    };
    // A NUMERICO value may be a number or a text that is one, such as "41"; "30 OR 1=1" is neither
    // and is refused. Values can be bound but field names cannot, so a name with "]" is refused
    // too: it would close the bracket around it and turn the rest into SQL.
    const Case cases[] = {
        {QStringLiteral("NOMBRE"), QStringLiteral("TEXTO"), Variant("O'Brien"), QStringLiteral("C3"), false},
        {QStringLiteral("EDAD"), QStringLiteral("NUMERICO"), Variant("41"), QStringLiteral("C3"), false},
        {QStringLiteral("EDAD"), QStringLiteral("NUMERICO"), Variant(int32_t(30)), QStringLiteral("A1"), false},
        {QStringLiteral("EDAD"), QStringLiteral("NUMERICO"), Variant("30 OR 1=1"), QString(), true},
        {QStringLiteral("NIF] = [NIF"), QStringLiteral("TEXTO"), Variant("A1"), QString(), true},
    };
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    for (const Case &c : cases) {
        box().clear();
        Collection fields = names({QStringLiteral("NIF")});
        Collection tables = names({QStringLiteral("PERSONAS")});
        Collection conditions;
        conditions.add(Variant(condition(c.field, c.type, c.value)));
        Collection order;
        Collection rows;
        // Leftover row for the refused cases: they expect an empty text from rowsText, so a
        // refusal must also clear what the caller held.
        rows.add(Variant(names({QStringLiteral("left over")})));
        EXPECT_EQ(storage.booRecuperarDatos(fields, tables, conditions, order, rows), !c.refused)
            << c.field.toStdString();
        EXPECT_EQ(rowsText(rows), c.rows);
        if (c.refused) {
            ASSERT_EQ(box().shown().size(), 1);
            EXPECT_EQ(box().shown()[0].title, QStringLiteral("Construir Where"));
        }
    }
}

TEST_F(StorageInterfaceTest, selectTextFollowsTheFieldTableConditionAndOrderLists)
{
    struct Case {
        Collection fields;
        Collection tables;
        QString where;
        Collection order;
        QString sql;
    };
    // A condition that is empty or only blanks adds no WHERE but leaves two blanks before ORDER
    // BY, and the comparison is exact. An empty order list adds nothing at all. The name "A]"
    // cannot stand in brackets, so the whole text comes back empty.
    const Case cases[] = {
        {names({"A", "B"}), names({"T"}), QString(), names({"A"}), QStringLiteral("SELECT DISTINCT [A],[B] FROM [T]  ORDER BY [A]")},
        {names({"A", "B"}), names({"T"}), QString(), names({}), QStringLiteral("SELECT DISTINCT [A],[B] FROM [T]")},
        {names({"A"}), names({"T", "U"}), QStringLiteral("[A]=?"), names({}), QStringLiteral("SELECT DISTINCT [A] FROM [T],[U] WHERE [A]=?")},
        {names({"A"}), names({"T"}), QStringLiteral("  "), names({"B", "A"}), QStringLiteral("SELECT DISTINCT [A] FROM [T]  ORDER BY [B],[A]")},
        {names({"A]"}), names({"T"}), QString(), names({}), QString()},
    };
    clsSGBD worker;
    for (const Case &c : cases)
        EXPECT_EQ(worker.strConstruirSELECT(c.fields, c.tables, c.where, c.order), c.sql);
    // The box is not cleared inside the loop, so a single message for the five cases means that
    // only the refused field name produced one.
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Lista Campos"));
}

TEST_F(StorageInterfaceTest, aFieldTheRecordLacksFailsTheReadAndNamesTheField)
{
    struct Case {
        Collection fields;
        bool indexed;
        QString title;
    };
    // Rows keyed by name cannot take NIF twice, so the first case fails on the repeated key. The
    // second is read by position and fails because the SELECT below does not return EDAD. Either
    // way the title carries the field at fault.
    const Case cases[] = {
        {names({"NIF", "NIF"}), true, QStringLiteral("booObtenerValores 'NIF'")},
        {names({"NIF", "EDAD"}), false, QStringLiteral("booObtenerValores 'EDAD'")},
    };
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    clsSGBD worker;
    for (const Case &c : cases) {
        box().clear();
        // The call takes a list it may change, as it does when it fills an empty one, so it gets a
        // copy and the case stays constant.
        Collection fields = c.fields;
        Collection none;
        Collection rows;
        EXPECT_FALSE(worker.booRecuperarDatos_Extendida(storage.Dtb(), fields, none, QString(), none, rows,
                                                        QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS"), c.indexed));
        // A row that fails part way leaves nothing behind, not even the values already read.
        EXPECT_TRUE(rows.isEmpty());
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown()[0].title, c.title);
    }
}

TEST_F(StorageInterfaceTest, loadedCollectionKeysUpperCaseNamesKeepsBlanksAndStopsAtTheMaximum)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection rows;
    const QString sql = QStringLiteral("SELECT nif, nombre FROM PERSONAS ORDER BY NIF");
    // A maximum of 0 means no maximum, so all three people are loaded.
    ASSERT_TRUE(storage.booCargarColeccion(rows, sql, 0));
    ASSERT_EQ(rows.count(), 3);
    // booRecuperarDatosSQL would give "Ana" here; this way of loading keeps the stored blanks. The
    // key is upper case although the SQL writes the name in lower case.
    EXPECT_EQ(rows.item(1).toCollection()->item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("  Ana  "));
    EXPECT_EQ(rows.item(1).toCollection()->key(1), QStringLiteral("NIF"));
    ASSERT_TRUE(storage.booCargarColeccion(rows, sql, 2));
    // The collection still held three rows before this call, so 2 shows both the limit and the
    // replacement of the old contents.
    EXPECT_EQ(rows.count(), 2);

    EXPECT_FALSE(storage.booCargarColeccion(rows, QStringLiteral("SELECT * FROM NO_EXISTE"), 0));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Consulta Base Datos"));

    // Without a database the caller's earlier rows do not pass for the answer either.
    ASSERT_TRUE(storage.booCargarColeccion(rows, sql, 0));
    // This object was never connected, while rows has just been filled again, so there is
    // something that the failed call must clear.
    clsInterfazAlmacDAO36 closed;
    EXPECT_FALSE(closed.booCargarColeccion(rows, sql, 0));
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_EQ(box().shown().size(), 2);
    EXPECT_EQ(box().shown()[1].title, QStringLiteral("Consulta Base Datos"));
}
