// Every named connection of the read database against the empty write database: its
// statements run there and a record saved through it reads back equal.
#include "WriteDatabaseFixture.h"

#include "SentenciaSQL.h"
#include "StorageSupport.h"
#include "TestSupport.h"
#include "clsGestorConexSQL.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

namespace {

// Both the record to save and the blank one to read into are built from these names, one entry per
// object, keyed by the name.
const QStringList kObjects{"DECLARANTE", "DECLARACION", "OPERACION", "RECTIFICACION",
                           "REPRESENTANTE", "PRESENTADOR", "OPERADOR"};

// Two databases meet here: m_reading supplies the object and connection definitions, and m_writing
// runs the statements generated from them. m_set is the record that goes in, and mapped() says
// which of its properties a connection carries.
class WriteDatabaseConnectionsTest : public WriteDatabaseTest {
protected:
    // The order matters: the base class copies the write database that m_writing opens, and the
    // objects and connections load from m_reading, so it has to be open first. gtest skips the
    // test body when an ASSERT fails in here.
    void SetUp() override
    {
        WriteDatabaseTest::SetUp();
        ASSERT_TRUE(m_reading.booConectar(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true));
        ASSERT_TRUE(m_objects.booCargarGestorObjetos(*m_reading.Dtb(), QStringLiteral("OBJETOS")));
        ASSERT_TRUE(m_connections.booCargarConexiones(m_reading));
        ASSERT_TRUE(m_writing.booConectar(m_dir.filePath(QStringLiteral("QORVAW10VB.MDB")), false, false));
        // Every property holds a value of its type: texts with an apostrophe and accents, as
        // long as the property allows.
        int number = 0;
        for (const QString &object : kObjects) {
            Collection values;
            ASSERT_TRUE(m_objects.booCrearObjeto(object, values));
            for (const Collection::Entry &entry : Collection(values)) {
                const QString type = m_objects.strTipoMemoria(object, entry.key);
                const int length = m_objects.lngNumero(object, entry.key);
                // The text has 49 characters and is cut to the property's length: 9 gives
                // "Ñ'á-Ibarr", and a length of 0 still gives "Ñ". One counter feeds whole numbers
                // and amounts, so that neighbouring fields differ and a swapped pair shows up.
                // Counter 1 gives the whole number 2 and counter 9 gives 1, never 0; as an amount,
                // counter 12 gives 1234.52. Other types keep the value booCrearObjeto gave them.
                if (type == u"STR")
                    values.replace(entry.key, Variant(QStringLiteral("Ñ'á-Ibarrola-Müller-d'Ávila-Zuazo-Etxeberria-Goñi")
                                                          .left(std::max(length, 1))));
                else if (type == u"LNG")
                    values.replace(entry.key, Variant(int32_t(1 + ++number % 9)));  // fits one digit
                else if (type == u"CUR")
                    values.replace(entry.key, Variant(*Currency::fromText(QStringLiteral("1234.5%1").arg(++number % 10))));
            }
            m_set.add(Variant(values), object);
        }
        set(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), QStringLiteral("A1111111A"));
        set(QStringLiteral("REPRESENTANTE"), QStringLiteral("NIF"), QStringLiteral("B2222222B"));
        set(QStringLiteral("PRESENTADOR"), QStringLiteral("NIF"), QStringLiteral("C3333333C"));
        set(QStringLiteral("PRESENTADOR"), QStringLiteral("TIPO"), QStringLiteral("PRESENTADOR"));
        set(QStringLiteral("OPERADOR"), QStringLiteral("NIF_DECL"), QStringLiteral("A1111111A"));
        // A message shown while the definitions load stops the test here. The three NIFs set above
        // differ, so each person gets a PERSONAS row, and the counterparty's NIF_DECL repeats the
        // declarant's.
        ASSERT_TRUE(m_box.box().texts().isEmpty()) << m_box.box().texts().join(u'\n').toStdString();
    }
    // Overwrites one property of the saved record. The changed Collection is not stored back, so
    // this relies on a copied Collection referring to the same entries as the one in m_set.
    void set(const QString &object, const QString &property, const QString &value)
    {
        Collection values = *m_set.item(object).toCollection();
        values.replace(property, Variant(value));
    }
    // The (object, property) pairs that a connection maps into a table.
    QList<std::pair<QString, QString>> mapped(const QString &connection, const QString &table, bool keysOnly) const
    {
        QList<std::pair<QString, QString>> pairs;
        // The pairs come straight from the definition table and not from m_connections, so a
        // property that the generated statements leave out is still expected in the comparison.
        platform::Recordset rows = m_reading.Dtb()->openRecordset(
            QStringLiteral("SELECT OBJETO, PROPIEDAD, CLAVE FROM INTERFACES_BAS WHERE CONEXION = ? AND TABLA = ?"),
            {Variant(connection), Variant(table)});
        // Field 2 is CLAVE, where "S" marks a key field; with keysOnly the other fields are passed
        // over.
        for (; !rows.eof(); rows.moveNext())
            if (!keysOnly || rows.text(2) == u"S")
                pairs.append({rows.text(0), rows.text(1)});
        return pairs;
    }
    bool runAll(const Collection &statements)
    {
        return m_writing.booEjecutarListaSQL(statements, true, true);
    }
    // Reads the record of a one-table connection into default instances that hold only its
    // key values, and compares every mapped property with what was saved.
    void expectReadBack(const QString &connection, const QString &table)
    {
        // Starting from defaults matters: a property that the row fails to bring back keeps its
        // default and shows up as a difference from the saved value.
        Collection read;
        for (const QString &object : kObjects) {
            Collection values;
            m_objects.booCrearObjeto(object, values);
            read.add(Variant(values), object);
        }
        for (const auto &[object, property] : mapped(connection, table, true)) {
            Collection values = *read.item(object).toCollection();
            values.replace(property, m_set.item(object).toCollection()->item(property));
        }
        Collection statements;
        ASSERT_TRUE(m_connections.booGenerarSELECT(connection, read, m_objects, statements));
        ASSERT_EQ(statements.count(), 1);
        Collection rows;
        ASSERT_TRUE(m_writing.booRecuperarDatosSQL(statements.item(1).toString(), rows, false));
        ASSERT_EQ(rows.count(), 1) << statements.item(1).toString().toStdString();
        ASSERT_TRUE(m_connections.booBAS_MEM(connection, *rows.item(1).toCollection(), read, m_objects))
            << m_box.box().texts().join(u'\n').toStdString();
        for (const auto &[object, property] : mapped(connection, table, false)) {
            const Variant saved = m_set.item(object).toCollection()->item(property);
            const Variant back = read.item(object).toCollection()->item(property);
            EXPECT_TRUE(back.sameAs(saved)) << connection.toStdString() << ' ' << object.toStdString() << '.'
                                            << property.toStdString() << ": " << saved.toString().toStdString()
                                            << " -> " << back.toString().toStdString();
        }
    }

    clsInterfazAlmacDAO36 m_reading;
    // Opens the same file as the fixture's m_db, so count() sees the rows that statements run here
    // have stored.
    clsInterfazAlmacDAO36 m_writing;
    clsgestorObjetos m_objects;
    clsGestorConexSQL m_connections;
    Collection m_set;
};

}  // namespace

// The cases are not independent: rows that stay are the parents or the neighbours of later ones,
// so reordering the cases changes what can be inserted and the counts checked at the end. Reading
// back is limited to one-table connections because expectReadBack expects a single SELECT.
TEST_F(WriteDatabaseConnectionsTest, everyConnectionSavesReadsBackUpdatesAndDeletesItsRecord)
{
    struct Case {
        const char *connection;
        QStringList tables;  // in the connection's table order
        bool update;         // the connection's UPDATE is used
        bool deleteAfter;    // deleted at the end, so that a later connection can insert the same row
    };
    // Parents before the rows that refer to them.
    const Case cases[] = {
        {"DECLARANTE_COMPLETO", {"DECLARANTES", "PERSONAS"}, true, true},
        {"DEC_DATOS_PERSONA", {"PERSONAS"}, true, false},
        {"DEC_DATOS_DECLARANTE", {"DECLARANTES"}, true, false},
        {"DECLARACION", {"DECLARACIONES"}, false, false},
        {"OPERACION", {"OPERACIONES"}, false, false},
        {"RECTIFICACION", {"RECTIFICACIONES"}, false, false},
        {"OPERADOR_OPERACION", {"OPERADORES"}, false, true},
        {"OPERADOR_RECTIFICACION_D", {"OPERADORES"}, false, true},
        {"OPERADOR_RECTIFICACION_R", {"OPERADORES"}, false, false},
        {"DEC_DATOS_REPRESENTANTE", {"PERSONAS"}, true, true},
        {"DEC_DATOS_REPRESENTANTE_P", {"PERSONAS"}, true, false},
        {"DEC_DATOS_PRESENTADOR", {"PRESENTADORES"}, true, false},
        {"DEC_DATOS_PERSONA_P", {"PERSONAS"}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.connection);
        const QString connection = QString::fromLatin1(c.connection);
        QList<int> before;
        for (const QString &table : c.tables)
            before << count(table);
        Collection statements;
        ASSERT_TRUE(m_connections.booGenerarINSERT(connection, m_set, m_objects, statements));
        ASSERT_EQ(statements.count(), c.tables.size());
        ASSERT_TRUE(runAll(statements)) << m_box.box().texts().join(u'\n').toStdString();
        if (c.tables.size() == 1)
            expectReadBack(connection, c.tables.first());
        // The UPDATE carries the values just inserted, so this shows that it runs; the other test
        // compares what updates store.
        if (c.update) {
            // The list is emptied first, or the INSERT already run would go out again with the
            // UPDATE.
            statements.clear();
            ASSERT_TRUE(m_connections.booGenerarUPDATE(connection, m_set, m_objects, statements));
            EXPECT_TRUE(runAll(statements)) << m_box.box().texts().join(u'\n').toStdString();
        }
        // DEC_DATOS_REPRESENTANTE finds one person, the declarant, makes it two and brings it back
        // to one, which leaves B2222222B free for DEC_DATOS_REPRESENTANTE_P to insert.
        if (c.deleteAfter) {
            statements.clear();
            ASSERT_TRUE(m_connections.booGenerarDELETE(connection, m_set, m_objects, statements));
            ASSERT_TRUE(runAll(statements)) << m_box.box().texts().join(u'\n').toStdString();
            for (qsizetype i = 0; i < c.tables.size(); ++i)
                EXPECT_EQ(count(c.tables.at(i)), before.at(i)) << c.tables.at(i).toStdString();
        }
    }
    // DEC_DATOS_PERSONA, DEC_DATOS_REPRESENTANTE_P and DEC_DATOS_PERSONA_P each leave a person
    // behind. Of the three OPERADORES connections only the last keeps its row.
    EXPECT_EQ(count(QStringLiteral("PERSONAS")), 3);
    EXPECT_EQ(count(QStringLiteral("OPERADORES")), 1);
    EXPECT_TRUE(m_box.box().texts().isEmpty()) << m_box.box().texts().join(u'\n').toStdString();

    // The counterparty list of the declarant: its rows, by country.
    QString sql;
    Collection where;
    Collection condition;
    condition.add(Variant("NIF_DECL"), QStringLiteral("CAMPO"));
    condition.add(Variant("="), QStringLiteral("OPERADOR"));
    where.add(Variant(condition));
    ASSERT_TRUE(m_connections.booGenerarCONSULTA(QStringLiteral("LISTA_OPERADORES"), m_set,
                                                 storage::listaTextos({QStringLiteral("COD_PAIS")}), where, m_objects, sql));
    Collection rows;
    ASSERT_TRUE(m_writing.booRecuperarDatosSQL(sql, rows, false));
    EXPECT_EQ(rows.count(), 1) << sql.toStdString();

    // The declaration's connection leaves the presentation's stamp alone: a declaration
    // copied or imported again does not look presented.
    EXPECT_EQ(m_connections.strNombreCampoBas(QStringLiteral("DECLARACION"), QStringLiteral("DECLARACION"),
                                              QStringLiteral("FECHA")),
              QString());
    // Counts the declaration saved in the loop, whose case does not delete it: 1 means that the
    // row exists and its three stamp fields are still NULL.
    EXPECT_EQ(count(QStringLiteral("DECLARACIONES"), QStringLiteral("FECHA IS NULL AND HORA IS NULL AND DESTINO IS NULL")), 1);
}

// The bound form of each statement that saves the model's records stores the very row that
// its literal form stores, for every kind of field the tables have (texts with quotes and
// accents, empty texts, whole numbers, amounts with and without decimals, zero as NULL).
TEST_F(WriteDatabaseConnectionsTest, boundStatementsStoreTheRowsTheirLiteralFormsStore)
{
    // The database behind m_writing itself, not m_db: the transaction opened on it in outcome has
    // to enclose what booEjecutarSQL runs.
    platform::Database &db = *m_writing.Dtb();
    // Gives each row as one text that shows both storage type and value: the text A1 becomes
    // text'A1' and a NULL becomes nullNULL. The type tells the whole number 5 from the text 5.
    // quote() answers a text for NULL too; a bare NULL would turn the whole || chain into NULL.
    // ORDER BY 1 sorts by that text, so storage order plays no part.
    const auto stored = [&](const QString &table) {
        QStringList columns;
        for (const platform::FieldInfo &field : db.fields(table))
            columns << QStringLiteral("typeof(%1)||quote(%1)").arg(field.name);
        QStringList result;
        platform::RowReader reader = db.read(QStringLiteral("SELECT ") + columns.join(QStringLiteral("||'|'||")) +
                                             QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY 1"));
        while (reader.next())
            result << reader.text(0);
        return result;
    };
    // The row an INSERT stores takes the place of the one stored under its key, if any.
    const auto outcome = [&](const QString &table, const QString &before, const QString &sql,
                             const platform::Bindings &values) {
        // Everything happens inside a transaction that is rolled back, so the literal and the
        // bound form start from the same rows. The table has to be read before the rollback, and
        // the error number travels with the rows so that a refusal is compared too.
        platform::Transaction transaction(db);
        if (!before.isEmpty())
            db.execute(before);
        const bool ran = m_writing.booEjecutarSQL(sql, values, false, false);
        const std::pair<int, QStringList> result{ran ? 0 : m_writing.lngErrorEjecucion(), stored(table)};
        transaction.rollback();
        return result;
    };
    struct Case {
        const char *connection;
        const char *table;
        int kind;
    };
    const Case cases[] = {
        {"DEC_DATOS_PERSONA", "PERSONAS", clsConexion::kInsert},    {"DEC_DATOS_PERSONA", "PERSONAS", clsConexion::kUpdate},
        {"DEC_DATOS_DECLARANTE", "DECLARANTES", clsConexion::kUpdate}, {"DECLARACION", "DECLARACIONES", clsConexion::kInsert},
        {"OPERACION", "OPERACIONES", clsConexion::kInsert},         {"RECTIFICACION", "RECTIFICACIONES", clsConexion::kInsert},
        {"OPERADOR_OPERACION", "OPERADORES", clsConexion::kInsert}, {"DEC_DATOS_PRESENTADOR", "PRESENTADORES", clsConexion::kInsert},
        {"OPERACION", "OPERACIONES", clsConexion::kDelete},         {"RECTIFICACION", "RECTIFICACIONES", clsConexion::kDelete},
    };
    // The parents the rows refer to, and one row of each table for the UPDATE and DELETE.
    Collection parents;
    // The statements of the four calls gather in one list and run in that order, parents first.
    // They are stored before any variant changes m_set.
    for (const char *connection : {"DECLARANTE_COMPLETO", "DECLARACION", "OPERACION", "RECTIFICACION"})
        ASSERT_TRUE(m_connections.booGenerarINSERT(QString::fromLatin1(connection), m_set, m_objects, parents));
    ASSERT_TRUE(runAll(parents)) << m_box.box().texts().join(u'\n').toStdString();
    // Every value of a kind changed at once: amounts whole or with decimals, negative, zero,
    // empty texts. A variant answers the new value of a property of a memory type, or Empty.
    using Variante = std::function<Variant(const QString &type, const QString &property)>;
    // Empty means leave the property alone, so the first variant is the record as SetUp made it.
    // Changes pile up in m_set: in the third the amounts go from -1000 to 0.07, while the whole
    // numbers set to 0 by the second stay 0.
    const Variante variants[] = {
        [](const QString &, const QString &) { return Variant(); },
        [](const QString &type, const QString &property) {
            if (type == u"CUR")
                return Variant(*Currency::fromText(QStringLiteral("-1000")));
            // These three are treated as keys and keep their value while the other whole numbers
            // become 0, so that UPDATE and DELETE still address the rows stored above.
            const bool key = property == u"EJERCICIO" || property == u"SECUENCIA" || property == u"EJERCICIO_D";
            return type == u"LNG" && !key ? Variant(int32_t(0)) : Variant();
        },
        [](const QString &type, const QString &property) {
            if (type == u"CUR")
                return Variant(*Currency::fromText(QStringLiteral("0.07")));
            // Only these texts are blanked, with two spaces rather than a zero-length text; a NIF,
            // for one, keeps its value because it identifies the row.
            const bool vaciable = property.startsWith(u"NOM") || property == u"MARCA" || property == u"TEL" ||
                                  property == u"SUSTITUTIVA";
            return type == u"STR" && vaciable ? Variant(QStringLiteral("  ")) : Variant();
        },
    };
    const auto change = [&](const Variante &p_variant) {
        for (const QString &object : kObjects) {
            Collection values = *m_set.item(object).toCollection();
            for (const Collection::Entry &entry : Collection(values)) {
                const Variant value = p_variant(m_objects.strTipoMemoria(object, entry.key), entry.key);
                if (!value.isEmpty())
                    values.replace(entry.key, value);
            }
        }
    };
    int variant = 0;
    for (const Variante &changed : variants) {
        change(changed);
        ++variant;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.connection) + " kind " + std::to_string(c.kind) + " variant " +
                         std::to_string(variant));
            const QString connection = QString::fromLatin1(c.connection);
            Collection literal;
            // Cleared before each form, so that the two lists of messages can be compared: both
            // forms must succeed or refuse together and show the same messages.
            m_box.box().clear();
            const bool generated =
                c.kind == clsConexion::kInsert   ? m_connections.booGenerarINSERT(connection, m_set, m_objects, literal)
                : c.kind == clsConexion::kUpdate ? m_connections.booGenerarUPDATE(connection, m_set, m_objects, literal)
                                                 : m_connections.booGenerarDELETE(connection, m_set, m_objects, literal);
            const QStringList literalBoxes = m_box.box().texts();
            m_box.box().clear();
            std::vector<SentenciaSQL> bound;
            ASSERT_EQ(m_connections.booGenerarSentencias(connection, m_set, m_objects, bound, c.kind), generated);
            EXPECT_EQ(m_box.box().texts(), literalBoxes);
            if (!generated)
                continue;  // a key left empty: refused alike
            ASSERT_EQ(bound.size(), 1u);
            const QString table = QString::fromLatin1(c.table);
            Collection before;
            // OPERACION's row is already there from the parents, so its INSERT would meet the same
            // key; the DELETE made here runs first, inside the same transaction.
            if (c.kind == clsConexion::kInsert) {
                ASSERT_TRUE(m_connections.booGenerarDELETE(connection, m_set, m_objects, before));
            }
            const QString first = before.isEmpty() ? QString() : before.item(1).toString();
            const auto byLiteral = outcome(table, first, literal.item(1).toString(), {});
            const auto byBinding = outcome(table, first, bound.front().strTexto(), bound.front().valores());
            // Without this check, two forms that fail with the same error and leave the same rows
            // would pass as equal.
            EXPECT_EQ(byLiteral.first, 0) << m_writing.strErrorEjecucion().toStdString();
            EXPECT_EQ(byBinding, byLiteral) << literal.item(1).toString().toStdString();
        }
    }
}
