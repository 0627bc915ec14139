// The program's four lists over a copy of the built write database: declarants, declarations,
// and one declaration with 50,000 operations and 1,000 rectifications. Positioning on each
// list's keys as its screen does (an apostrophe in a value, case and accent variants, a key
// matching nothing, the last of 50,000 rows).
#include "ListaFixture.h"

#include "TestSupport.h"

#include <QFile>
#include <QTreeWidget>

namespace {

// Both the filling loop and the expected totals use this number. The last row expected by the
// paging test, "Operador 9999", holds from 10,000 to 99,991 operations; beyond that "Operador
// 99991", also PT, would sort after it.
constexpr int kOperaciones = 50000;
constexpr int kRectificaciones = 1000;

// Builds the key collection that Posicionar takes. The list sets the collection up first and the
// values are then filled in by field name, so the pairs may come in any order. Numbers such as the
// year are passed as text too. Callers pass a list that is already configured.
Collection seleccion(ctrlLista &lista, std::initializer_list<std::pair<const char *, QString>> values)
{
    Collection c;
    lista.InicializarColeccionSeleccion(c);
    for (const auto &[key, value] : values)
        ctrlLista::ModificarCampoElementoSel(c, QString::fromLatin1(key), value);
    return c;
}

}  // namespace

// Fills one database for the whole suite and gives each test its own copy of it, so what a test
// writes cannot reach another. Trouble while preparing the shared file is kept as text in s_fallo,
// and SetUp turns it into a failure of each test with the cause in its message.
class ListasEscrituraTest : public ListaTest {
protected:
    // Stops at the first obstacle with s_fallo set, since each step needs the one before. The
    // local db is destroyed on return, so the file is closed by the time the tests copy it.
    static void SetUpTestSuite()
    {
        // Built once: the database with its 51,000 rows is copied for each case.
        s_carpeta = std::make_unique<QTemporaryDir>();
        s_ruta = s_carpeta->filePath(QStringLiteral("QORVAW10.MDB"));
        // QFile::copy does not overwrite an existing file; the folder is new, so the name is free.
        // Filling works on this copy and leaves the built database as it was.
        if (!QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), s_ruta)) {
            s_fallo = QStringLiteral("the built write database could not be copied");
            return;
        }
        platform::EngineError error;
        auto db = platform::Database::open(s_ruta, false, false, error);
        if (!db) {
            s_fallo = QStringLiteral("the copy of the write database does not open: ") + error.description;
            return;
        }
        // Checked before the filling, so that a database without the views is reported by name
        // instead of after 51,000 inserts.
        if (!db->hasQuery(QStringLiteral("LST02")) || !db->hasQuery(QStringLiteral("LST05"))) {
            s_fallo = QStringLiteral("the built write database lacks the list views LST02 and LST05");
            return;
        }
        // An engine error while filling becomes the message in s_fallo, with its detail, so the
        // tests can show it.
        try {
            llenar(*db);
        } catch (const platform::EngineException &fallo) {
            s_fallo = QStringLiteral("filling the write database failed: ") + fallo.error().description
                      + QLatin1Char(' ') + fallo.error().detail;
        }
    }

    static void llenar(platform::Database &base)
    {
        // One transaction covers all the rows; without it every insert would be committed on its
        // own. The order runs from persons to declarants, declarations and their lines, so each
        // row refers to a NIF or declaration that is already there.
        platform::Transaction transaction(base);
        base.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Ñandú Tremora'), ('00000001R', 'Álava Sociedad'),"
                                   " ('87654321X', 'O''Neil Herrikoa')"));
        base.execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z'), ('00000001R'), ('87654321X')"));
        // The three declarations differ in what they hold: 1T gets the bulk rows, 2T with sequence
        // 1 gets a single operation, and 2T with sequence 2 stays empty. The tests tell them apart
        // by those counts.
        base.execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('12345678Z', 2011, '1T', 1),"
                                   " ('12345678Z', 2011, '2T', 1), ('12345678Z', 2011, '2T', 2)"));
        const char *paises[] = {"DE", "FR", "IT", "PT"};
        // The country cycles with i, so each of the four gets 12,500 rows. For i = 7 the row is
        // PT, N000000007, "Operador 7", 7.10. The number is padded to nine digits but the name is
        // not, so names sort as text: "Operador 10" comes before "Operador 2".
        for (int i = 0; i < kOperaciones; ++i)
            base.execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP)"
                                       " VALUES ('12345678Z', 2011, '1T', 1, ?, ?, 'E', ?, ?)"),
                        platform::Bindings{QString::fromLatin1(paises[i % 4]), QStringLiteral("N%1").arg(i, 9, 10, QLatin1Char('0')),
                                           QStringLiteral("Operador %1").arg(i), Variant(*Currency::fromText(QStringLiteral("%1.10").arg(i)))});
        // The doubled apostrophes are SQL quoting; the stored values are O'BRIEN1 and O'Brien.
        // Being the only operation of its declaration, this row leaves the totals of 1T unchanged.
        base.execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE, NOMBRE)"
                                   " VALUES ('12345678Z', 2011, '2T', 1, 'IE', 'O''BRIEN1', 'A', 'O''Brien')"));
        // The rectified year and period, 2010 and 4T, differ from those of the declaration, 2011
        // and 1T, so a key that mixed up the two pairs would match no row.
        for (int i = 0; i < kRectificaciones; ++i)
            base.execute(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, NIF_COM_D, CLAVE_D,"
                                       " EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, BASE_RECT) VALUES ('12345678Z', 2011, '1T', 1, 'DE', ?, 'E', 2010, '4T', ?, 10, 20)"),
                        platform::Bindings{QStringLiteral("R%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("Rectificado %1").arg(i)});
        transaction.commit();
    }
    // Destroying the QTemporaryDir removes the shared database from disk.
    static void TearDownTestSuite() { s_carpeta.reset(); }

    void SetUp() override
    {
        // The base goes first: it checks the temporary folder and makes the window that the
        // controls need.
        ListaTest::SetUp();
        // Comes before the copies because s_ruta may name no usable file when the preparation
        // failed.
        ASSERT_TRUE(s_fallo.isEmpty()) << s_fallo.toStdString();
        const QString lectura = m_dir.filePath(QStringLiteral("QORVAR10.MDB"));
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), lectura));
        // The base SetUp has already created QORVAW10.MDB in this folder and QFile::copy would
        // refuse that name, hence the different one.
        const QString escritura = m_dir.filePath(QStringLiteral("QORVAW10_lista.MDB"));
        ASSERT_TRUE(QFile::copy(s_ruta, escritura));
        platform::EngineError error;
        m_lectura = platform::Database::open(lectura, false, true, error);
        m_escritura = platform::Database::open(escritura, false, false, error);
        ASSERT_TRUE(m_lectura && m_escritura);
    }

    // Returns a control configured for the named list but not yet loaded: the caller sets the
    // order and then calls CargarDatos. Both databases are replaced before ConfigurarLista, which
    // reads the list's definition from the read database. An empty where leaves the list
    // unfiltered.
    ctrlLista &lista(const char *nombre, const QString &where)
    {
        ctrlLista &control = nuevoControl();
        control.setBDRead(m_lectura.get());
        control.setBDWrite(m_escritura.get());
        control.ConfigurarLista(QString::fromLatin1(nombre));
        control.setStrSQLWhere(where);
        return control;
    }

    static inline std::unique_ptr<QTemporaryDir> s_carpeta;
    static inline QString s_ruta;
    static inline QString s_fallo;  // why the shared database could not be prepared
    // The controls hold raw pointers to these two. They stay valid long enough because TearDown
    // deletes the window, and the controls with it, before the members of the fixture are
    // destroyed.
    std::unique_ptr<platform::Database> m_lectura;
    std::unique_ptr<platform::Database> m_escritura;
};

TEST_F(ListasEscrituraTest, theOperationListPagesAndPositionsOverFiftyThousandRows)
{
    ctrlLista &operaciones = lista("LST02_ITEM", QStringLiteral("NIF_DECL = '12345678Z' AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND SECUENCIA =1"));
    // The call without a second argument starts the order. The next ones pass the order so far, so
    // that their field is added behind it.
    operaciones.booEstablecerOrden(QStringLiteral("COD_PAIS"));
    operaciones.booEstablecerOrden(QStringLiteral("NOMBRE"), operaciones.Orden());
    operaciones.booEstablecerOrden(QStringLiteral("CLAVE"), operaciones.Orden());
    operaciones.CargarDatos(true, true);
    ASSERT_EQ(operaciones.lngNumRegistros(), kOperaciones);
    // Rounds up at 18 rows a page: 50,000 rows make 2,777 full pages and a last one of 14, so
    // 2,778.
    EXPECT_EQ(operaciones.lngNumPaginas(), (kOperaciones + 17) / 18);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
    struct Caso {
        const char *descripcion;
        QString nifExt;
        int fila;  // 0: matches nothing, the current row stays
    };
    // Order: COD_PAIS, NOMBRE ("Operador 1" < "Operador 10" ...), CLAVE, then the keys.
    const Caso casos[] = {
        {"last row: PT, the greatest name of PT (Operador 9999)", QStringLiteral("PT N000009999"), kOperaciones},
        {"case variant", QStringLiteral("pt n000009999"), kOperaciones},
        {"an apostrophe matches nothing here", QStringLiteral("PT N0000'4999"), 0},
        {"nothing", QStringLiteral("ZZ N1"), 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        // Each case starts from row 1, which is DE with "Operador 0". Otherwise the row reached by
        // the case before could pass for the result of this one.
        operaciones.Posicionar(seleccion(operaciones, {{"NIF_COMEXT", QStringLiteral("DE N000000000")}, {"CLAVE", QStringLiteral("E")},
                                                       {"NIF_DECL", QStringLiteral("12345678Z")}, {"EJER_DECL", QStringLiteral("2011")},
                                                       {"PERIODO_DECL", QStringLiteral("1T")}, {"SECUENCIA", QStringLiteral("1")}}));
        ASSERT_EQ(operaciones.lngPosicionActual(), 1);
        // The other text keys are given in the opposite case as well, so a match needs every one
        // of them compared without regard to case.
        operaciones.Posicionar(seleccion(operaciones, {{"NIF_COMEXT", caso.nifExt}, {"CLAVE", QStringLiteral("e")},
                                                       {"NIF_DECL", QStringLiteral("12345678z")}, {"EJER_DECL", QStringLiteral("2011")},
                                                       {"PERIODO_DECL", QStringLiteral("1t")}, {"SECUENCIA", QStringLiteral("1")}}));
        EXPECT_EQ(operaciones.lngPosicionActual(), caso.fila == 0 ? 1 : caso.fila);
    }
    // The last case left the list on row 1, so it goes back to the last row before the page and
    // the missing next element are checked.
    operaciones.Posicionar(seleccion(operaciones, {{"NIF_COMEXT", QStringLiteral("PT N000009999")}, {"CLAVE", QStringLiteral("E")},
                                                   {"NIF_DECL", QStringLiteral("12345678Z")}, {"EJER_DECL", QStringLiteral("2011")},
                                                   {"PERIODO_DECL", QStringLiteral("1T")}, {"SECUENCIA", QStringLiteral("1")}}));
    EXPECT_EQ(operaciones.lngPaginaActual(), operaciones.lngNumPaginas());
    EXPECT_EQ(operaciones.colElementoSeleccionado()->item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Operador 9999"));
    EXPECT_FALSE(operaciones.colElementoSiguiente());

    // Another declaration: a counterparty number with an apostrophe.
    ctrlLista &otra = lista("LST02_ITEM", QStringLiteral("NIF_DECL = '12345678Z' AND EJER_DECL = 2011 AND PERIODO_DECL = '2T' AND SECUENCIA =1"));
    // No order is set here. The filter leaves one row, and the check is that its key, apostrophe
    // included, can be passed as a plain value without doubling the quote.
    otra.CargarDatos(true, true);
    ASSERT_EQ(otra.lngNumRegistros(), 1);
    otra.Posicionar(seleccion(otra, {{"NIF_COMEXT", QStringLiteral("IE O'BRIEN1")}, {"CLAVE", QStringLiteral("A")},
                                     {"NIF_DECL", QStringLiteral("12345678Z")}, {"EJER_DECL", QStringLiteral("2011")},
                                     {"PERIODO_DECL", QStringLiteral("2T")}, {"SECUENCIA", QStringLiteral("1")}}));
    EXPECT_EQ(otra.colElementoSeleccionado()->item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("O'Brien"));
}

TEST_F(ListasEscrituraTest, theDeclarantDeclarationAndRectificationListsPositionOnTheirKeys)
{
    ctrlLista &declarantes = lista("LST01_ITEM", QString());
    declarantes.booEstablecerOrden(QStringLiteral("C020_NOMBRE"));
    declarantes.CargarDatos(true, true);
    ASSERT_EQ(declarantes.lngNumRegistros(), 3);
    // Names in order without regard to accents, Ñ between N and O: Álava, Ñandú, O'Neil.
    EXPECT_TRUE(filas().value(0).contains(QStringLiteral("Álava")));
    EXPECT_TRUE(filas().value(1).contains(QStringLiteral("Ñandú")));
    // The key is stored as 87654321X, so this also needs a match without regard to case.
    declarantes.Posicionar(seleccion(declarantes, {{"C010_NIF", QStringLiteral("87654321x")}}));
    EXPECT_EQ(declarantes.lngPosicionActual(), 3);
    EXPECT_EQ(declarantes.colElementoSeleccionado()->item(QStringLiteral("C020_NOMBRE")).toString(), QStringLiteral("O'Neil Herrikoa"));

    ctrlLista &declaraciones = lista("LST04_ITEM", QStringLiteral("NIF ='12345678Z'"));
    // Without an order of its own the list falls back on its keys, which gives 1T/1, 2T/1, 2T/2
    // and so the positions 3 and 1 expected below.
    declaraciones.CargarDatos(true, true);
    ASSERT_EQ(declaraciones.lngNumRegistros(), 3);
    declaraciones.Posicionar(seleccion(declaraciones, {{"NIF", QStringLiteral("12345678Z")}, {"EJERCICIO", QStringLiteral("2011")},
                                                       {"COD_PERIODO", QStringLiteral("2t")}, {"SECUENCIA", QStringLiteral("2")}}));
    EXPECT_EQ(declaraciones.lngPosicionActual(), 3);
    // Zero operations tells 2T/2 from 2T/1, which has one: a match that ignored the sequence would
    // show here.
    EXPECT_EQ(declaraciones.colElementoSeleccionado()->item(QStringLiteral("NUM_OPER")).asLong(), 0);
    declaraciones.Posicionar(seleccion(declaraciones, {{"NIF", QStringLiteral("12345678Z")}, {"EJERCICIO", QStringLiteral("2011")},
                                                       {"COD_PERIODO", QStringLiteral("1T")}, {"SECUENCIA", QStringLiteral("1")}}));
    EXPECT_EQ(declaraciones.lngPosicionActual(), 1);
    // The operation and rectification totals belong to the selected declaration alone; the single
    // operation of 2T/1 is not counted in.
    EXPECT_EQ(declaraciones.colElementoSeleccionado()->item(QStringLiteral("NUM_OPER")).asLong(), kOperaciones);
    EXPECT_EQ(declaraciones.colElementoSeleccionado()->item(QStringLiteral("NUM_RECT")).asLong(), kRectificaciones);

    ctrlLista &rectificaciones = lista("LST05_ITEM", QStringLiteral("NIF_DECL = '12345678Z' AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND SECUENCIA = 1"));
    rectificaciones.booEstablecerOrden(QStringLiteral("COD_PAIS_D"));
    rectificaciones.booEstablecerOrden(QStringLiteral("NOMBRE_D"), rectificaciones.Orden());
    rectificaciones.booEstablecerOrden(QStringLiteral("CLAVE_D"), rectificaciones.Orden());
    rectificaciones.CargarDatos(true, true);
    ASSERT_EQ(rectificaciones.lngNumRegistros(), kRectificaciones);
    // COD_PERIODO and EJERCICIO name the rectified period, PERIODO_DECL and EJER_DECL the
    // declaration that holds the row.
    rectificaciones.Posicionar(seleccion(rectificaciones, {{"NIF_COM_D_EXT", QStringLiteral("DE R000000999")}, {"CLAVE_D", QStringLiteral("E")},
                                                           {"EJERCICIO", QStringLiteral("2010")}, {"COD_PERIODO", QStringLiteral("4T")},
                                                           {"PERIODO_DECL", QStringLiteral("1T")}, {"EJER_DECL", QStringLiteral("2011")},
                                                           {"NIF_DECL", QStringLiteral("12345678Z")}, {"SECUENCIA", QStringLiteral("1")}}));
    EXPECT_EQ(rectificaciones.colElementoSeleccionado()->item(QStringLiteral("NIF_COM_D")).toString(), QStringLiteral("R000000999"));
    // BASE_DECL is 10 in every row, so 20 also shows that the two amounts are not swapped.
    EXPECT_EQ(rectificaciones.colElementoSeleccionado()->item(QStringLiteral("BASE_RECT")).asCurrency(), *Currency::fromUnits(20));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(ListasEscrituraTest, theListsInTheirDefaultOrderReadAPageFromAnIndexWithoutSortingEveryRow)
{
    // The same filter serves the two lists of lines, which both hold their bulk rows in this
    // declaration.
    const QString declaracion =
        QStringLiteral("NIF_DECL = '12345678Z' AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND SECUENCIA =1");
    struct Caso {
        const char *lista;
        QString where;
        QStringList orden;
        const char *indice;
    };
    // Each case pairs the order set on a list with the index expected to supply it. For the
    // declarants that index is on the names of PERSONAS.
    const Caso casos[] = {
        {"LST02_ITEM", declaracion, {QStringLiteral("COD_PAIS"), QStringLiteral("NOMBRE"), QStringLiteral("CLAVE")}, "OPERACIONES_LISTA"},
        {"LST05_ITEM", declaracion, {QStringLiteral("COD_PAIS_D"), QStringLiteral("NOMBRE_D"), QStringLiteral("CLAVE_D")},
         "RECTIFICACIONES_LISTA"},
        {"LST01_ITEM", QString(), {QStringLiteral("C020_NOMBRE")}, "PERSONAS_NOMBRE"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.lista);
        ctrlLista &control = lista(caso.lista, caso.where);
        // The first field starts the order and the others extend it. The test is by value, so a
        // field repeated from the first place would start the order afresh.
        for (const QString &campo : caso.orden)
            control.booEstablecerOrden(campo, campo == caso.orden.first() ? std::nullopt : control.Orden());
        control.CargarDatos(true, true);
        ASSERT_GT(control.lngNumRegistros(), 0);
        QStringList plan;
        // The plan is asked of the write database, where the lists' rows are. LIMIT 18 stands for
        // one page of the default size, and EXPLAIN QUERY PLAN describes the query without running
        // it.
        platform::RowReader pasos =
            m_escritura->read(QStringLiteral("EXPLAIN QUERY PLAN ") + control.strConsulta() + QStringLiteral(" LIMIT 18"));
        while (pasos.next())
            plan << pasos.text(3);  // id, parent, notused, detail
        const QString texto = plan.join(u'\n');
        // SQLite names the index it uses in the detail text. For a partial sort it puts words such
        // as "LAST TERM OF" before "ORDER BY", so the phrase searched for below appears only when
        // the whole result is sorted.
        EXPECT_TRUE(texto.contains(QString::fromLatin1(caso.indice))) << texto.toStdString();
        // Sorting only the rows that tie on the indexed terms is fine; sorting them all is not.
        EXPECT_FALSE(texto.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY"))) << texto.toStdString();
    }
}
