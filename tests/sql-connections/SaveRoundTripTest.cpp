// Records of the program's own connections saved, read back, updated and deleted in a write
// database through generated statements, each save in one transaction.
#include "SqlConnectionFixture.h"

#include "StorageEngine.h"
#include "TestSupport.h"

#include <QFile>

// Definitions come from the read database and records go to a copy of the write database. m_set
// holds the record to be saved; the tests read into a separate set, so that what comes back can be
// compared with what was sent.
class SqlSaveRoundTripTest : public SqlConnectionTest {
protected:
    void SetUp() override
    {
        SqlConnectionTest::SetUp();
        // Local to SetUp: the objects and connections loaded through it are used by the tests
        // after it has been closed.
        clsInterfazAlmacDAO36 reading;
        ASSERT_TRUE(reading.booConectar(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true));
        ASSERT_TRUE(m_objects.booCargarGestorObjetos(*reading.Dtb(), QStringLiteral("OBJETOS")));
        ASSERT_TRUE(m_connections.booCargarConexiones(reading));
        // The program's own empty write database.
        const QString file = m_dir.filePath(QStringLiteral("QORVAW10.MDB"));
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), file));
        // QFile::copy carries the permissions of the source over, so a copy of a read-only file
        // could not be written to without this.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_writing.booConectar(file, false, false));
        for (const QString &object : {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION")}) {
            Collection values;
            // Creates an instance with default values, stored under the name of its object; set
            // and get look it up by that name.
            ASSERT_TRUE(m_objects.booCrearObjeto(object, values));
            m_set.add(Variant(values), object);
        }
        set("DECLARANTE", "NIF", Variant("B95123456"));
        set("DECLARANTE", "NOM", Variant("Talleres O'Neill"));
        set("DECLARANTE", "TIPO_CON", Variant("T"));
        // Stops here if any step of the preparation showed a message, so later checks for an empty
        // box can be relied on.
        ASSERT_TRUE(box().shown().isEmpty()) << box().texts().join(u'\n').toStdString();
    }
    void set(const QString &object, const QString &property, const Variant &value)
    {
        // As in the other tests, the instance shares its contents with the set, so the assignment
        // reaches m_set without being added again.
        Collection values = instance(m_set, object);
        m_objects.AsignarValor(object, property, value, values);
    }
    Variant get(const Collection &set, const QString &object, const QString &property)
    {
        return instance(set, object).item(property);
    }
    // Runs the statements that `generate` appends for every connection, as one save.
    bool save(bool (clsGestorConexSQL::*generate)(const QString &, const Collection &, clsgestorObjetos &, Collection &),
              std::initializer_list<QString> connections)
    {
        // Collects the statements of all the connections before running any. If one cannot be
        // generated, the save returns false with the database untouched.
        Collection statements;
        for (const QString &connection : connections) {
            // Calls the generator through the member pointer; INSERT, UPDATE and DELETE have the
            // same signature, so one helper serves all three.
            if (!(m_connections.*generate)(connection, m_set, m_objects, statements))
                return false;
        }
        return m_writing.booEjecutarListaSQL(statements, true, true);
    }
    // Reads the record of a one-table connection into a new set of default instances that
    // hold only the key values of the record (`keys`: object and property of each).
    bool load(const QString &connection, std::initializer_list<std::pair<QString, QString>> keys, Collection &into)
    {
        // Nothing of an earlier load may survive, or a stale value could pass for one read from
        // the database.
        into.clear();
        for (const auto &entry : m_set) {
            Collection values;
            // Every object of m_set gets a default instance, even if the connection does not use
            // it, so get can ask for any of them afterwards.
            m_objects.booCrearObjeto(entry.key, values);
            into.add(Variant(values), entry.key);
        }
        for (const auto &[object, property] : keys) {
            Collection values = instance(into, object);
            // Copies just the key values from m_set. The other properties stay at their defaults,
            // so a match on one that was set to something else proves that the database supplied
            // it.
            m_objects.AsignarValor(object, property, get(m_set, object, property), values);
        }
        Collection statements;
        // A one-table connection gives one SELECT; any other count means that this helper does not
        // fit the connection.
        if (!m_connections.booGenerarSELECT(connection, into, m_objects, statements) || statements.count() != 1)
            return false;
        Collection rows;
        // Finding no row counts as a failure, which is how the tests recognise a deleted record.
        if (!m_writing.booRecuperarDatosSQL(statements.item(1).toString(), rows, false) || rows.isEmpty())
            return false;
        // Takes the first row and hands it over by position, so the SELECT must list the fields in
        // the same order in which booBAS_MEM walks them.
        return m_connections.booBAS_MEM(connection, *rows.item(1).toCollection(), into, m_objects);
    }
    bool loadDeclarant(const QString &connection, Collection &into)
    {
        return load(connection, {{QStringLiteral("DECLARANTE"), QStringLiteral("NIF")}}, into);
    }
    int count(const QString &table)
    {
        Collection rows;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns int.
        EXPECT_TRUE(m_writing.booRecuperarDatosSQL(QStringLiteral("SELECT COUNT(*) FROM ") + table, rows, false));
        return rows.item(1).toCollection()->item(1).toString().toInt();
    }

    clsInterfazAlmacDAO36 m_writing;
    Collection m_set;
};

TEST_F(SqlSaveRoundTripTest, aDeclarantIsSavedReadBackUpdatedAndDeleted)
{
    // One save over two connections: the person row goes in first, then the declarant row with the
    // same NIF.
    ASSERT_TRUE(save(&clsGestorConexSQL::booGenerarINSERT, {"DEC_DATOS_PERSONA", "DEC_DATOS_DECLARANTE"}));
    Collection read;
    ASSERT_TRUE(loadDeclarant(QStringLiteral("DEC_DATOS_PERSONA"), read));
    // The quote in the name has to survive being doubled in the statement and read back as a
    // single one.
    EXPECT_TRUE(get(read, "DECLARANTE", "NOM").sameAs(Variant("Talleres O'Neill")));
    EXPECT_TRUE(get(read, "DECLARANTE", "TIPO_CON").sameAs(Variant("")));  // not in this connection
    ASSERT_TRUE(loadDeclarant(QStringLiteral("DEC_DATOS_DECLARANTE"), read));
    EXPECT_TRUE(get(read, "DECLARANTE", "TIPO_CON").sameAs(Variant("T")));

    set("DECLARANTE", "NOM", Variant("Talleres Nuevos"));
    set("DECLARANTE", "TIPO_CON", Variant(""));
    // NIF is unchanged, so the UPDATE finds the rows inserted above. TIPO_CON is emptied to show
    // that a value can also be cleared.
    ASSERT_TRUE(save(&clsGestorConexSQL::booGenerarUPDATE, {"DEC_DATOS_PERSONA", "DEC_DATOS_DECLARANTE"}));
    ASSERT_TRUE(loadDeclarant(QStringLiteral("DEC_DATOS_PERSONA"), read));
    EXPECT_TRUE(get(read, "DECLARANTE", "NOM").sameAs(Variant("Talleres Nuevos")));
    ASSERT_TRUE(loadDeclarant(QStringLiteral("DEC_DATOS_DECLARANTE"), read));
    EXPECT_TRUE(get(read, "DECLARANTE", "TIPO_CON").sameAs(Variant("")));

    // The declarant row first: deleting the person row takes it along.
    ASSERT_TRUE(save(&clsGestorConexSQL::booGenerarDELETE, {"DEC_DATOS_DECLARANTE", "DEC_DATOS_PERSONA"}));
    // Had the person gone first, the declarant would have been removed with it, and its own DELETE
    // would have failed for want of a row.
    EXPECT_EQ(count("PERSONAS"), 0);
    EXPECT_EQ(count("DECLARANTES"), 0);
    EXPECT_FALSE(loadDeclarant(QStringLiteral("DEC_DATOS_PERSONA"), read));

    // Updating or deleting a record that is not there any more is a failed save.
    EXPECT_FALSE(save(&clsGestorConexSQL::booGenerarUPDATE, {"DEC_DATOS_PERSONA"}));
    // The statement itself could be generated; it is its execution that fails, and the engine's
    // code for a missing record tells this apart from other failures.
    EXPECT_EQ(m_writing.lngErrorEjecucion(), platform::kEngineNoCurrentRecord);
}

TEST_F(SqlSaveRoundTripTest, aDeclarationKeepsItsNumbersCodesAndMarks)
{
    // Saves the declarant first, because the declaration carries its NIF.
    ASSERT_TRUE(save(&clsGestorConexSQL::booGenerarINSERT, {"DEC_DATOS_PERSONA", "DEC_DATOS_DECLARANTE"}));
    set("DECLARACION", "EJERCICIO", Variant(int32_t(2010)));
    set("DECLARACION", "COD_PERIODO", Variant("1T"));
    set("DECLARACION", "SECUENCIA", Variant(int32_t(2)));
    set("DECLARACION", "SUSTITUTIVA", Variant("S"));
    Collection statements;
    // Generated apart from save so that the text can be checked before it runs. CAMBIO_PERIODO was
    // never set and goes in as NULL, while numbers are bare and texts quoted.
    ASSERT_TRUE(m_connections.booGenerarINSERT(QStringLiteral("DECLARACION"), m_set, m_objects, statements));
    // The presentation's stamp is not the connection's: only the presentation writes it.
    EXPECT_EQ(texts(statements),
              QStringList{"INSERT INTO [DECLARACIONES] ([CAMBIO_PERIODO], [EJERCICIO], [NIF], [PERIODO], [SECUENCIA], "
                          "[SUSTITUTIVA]) VALUES (NULL, 2010, 'B95123456', '1T', 2, 'S')"});
    ASSERT_TRUE(m_writing.booEjecutarListaSQL(statements, true, true));

    Collection read;
    // NIF, year, period and sequence together pick out the declaration, and NIF comes from the
    // other object.
    ASSERT_TRUE(load(QStringLiteral("DECLARACION"),
                     {{"DECLARANTE", "NIF"}, {"DECLARACION", "EJERCICIO"}, {"DECLARACION", "COD_PERIODO"},
                      {"DECLARACION", "SECUENCIA"}},
                     read));
    // SUSTITUTIVA is not among the keys given to load, so its "S" can only come from the database.
    // CAMBIO_PERIODO was stored as NULL and has to come back equal to the value that was never
    // set.
    for (const char *property : {"EJERCICIO", "COD_PERIODO", "SECUENCIA", "SUSTITUTIVA", "CAMBIO_PERIODO"})
        EXPECT_TRUE(get(read, "DECLARACION", property).sameAs(get(m_set, "DECLARACION", property))) << property;
}

TEST_F(SqlSaveRoundTripTest, aSaveWhoseSecondTableFailsLeavesTheDatabaseAsItWas)
{
    // The person is already there: the second statement of the two-table save repeats its key.
    ASSERT_TRUE(save(&clsGestorConexSQL::booGenerarINSERT, {"DEC_DATOS_PERSONA"}));
    Collection statements;
    ASSERT_TRUE(m_connections.booGenerarINSERT(QStringLiteral("DECLARANTE_COMPLETO"), m_set, m_objects, statements));
    // One statement for each table of the connection.
    ASSERT_EQ(statements.count(), 2);
    // The order matters to the test: the declarant goes in and succeeds before the person fails.
    // The other way round there would be nothing to undo.
    EXPECT_TRUE(statements.item(1).toString().startsWith(QStringLiteral("INSERT INTO [DECLARANTES] ")));
    // Passes false as the last argument where save passes true; the duplicate key is then read
    // from booClaveDuplicada, and no message is expected.
    EXPECT_FALSE(m_writing.booEjecutarListaSQL(statements, true, false));
    EXPECT_TRUE(m_writing.booClaveDuplicada());
    EXPECT_TRUE(box().shown().isEmpty());
    // The first INSERT had succeeded, so a count of zero shows that the transaction took it back.
    // The one person left is from the save before.
    EXPECT_EQ(count("DECLARANTES"), 0);
    EXPECT_EQ(count("PERSONAS"), 1);
}

TEST_F(SqlSaveRoundTripTest, theWriteDatabaseMatchesTheDesignOfTheConnections)
{
    Collection design;
    m_connections.DiseñoBaseDatos(design);
    // The untouched copy must pass first; otherwise the failure below could not be put down to the
    // dropped column.
    EXPECT_TRUE(m_writing.booValidarDiseñoBaseDatos(design));
    // Removes one column that a connection uses, leaving the rest of the table as it was.
    ASSERT_TRUE(m_writing.booEjecutarSQL(QStringLiteral("ALTER TABLE DECLARANTES DROP COLUMN TEL_CONTACTO"), true, true));
    m_connections.DiseñoBaseDatos(design);
    EXPECT_FALSE(m_writing.booValidarDiseñoBaseDatos(design));
    // [DECLARANTES] is in the design list more than once, as several connections use it, yet a
    // single message is expected.
    EXPECT_EQ(box().texts(),
              QStringList{"No existe el campo '[TEL_CONTACTO]' en la Tabla '[DECLARANTES]' de la base de datos."});
}
