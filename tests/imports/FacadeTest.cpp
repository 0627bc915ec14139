// The import manager's facade against the built read database and small databases of its own.
#include "ImportsFixture.h"
#include "StorageEngine.h"
#include "clsEntidad.h"

namespace {

// GoogleTest builds a fresh object of this class for each TEST_F, so the database counter, the
// temporary folder and the recorded boxes start anew in every test.
class Facade : public ImportsFixture {
protected:
    // A read database with the given entity rows (columns of the Castilian texts and more).
    QString baseDatos(const QString &script)
    {
        // The counter is raised before it is used, giving r1.mdb, r2.mdb and so on, so a test that
        // needs several databases never asks for the same path twice.
        const QString ruta = path(QStringLiteral("r%1.mdb").arg(++m_bases));
        platform::EngineError error;
        auto db = platform::Database::create(ruta, error);
        EXPECT_TRUE(db) << error.description.toStdString();
        db->executeScript(script);
        return ruta;
    }
    // Titles of the boxes recorded since the last clear, in the order shown. A box without a title
    // gives an empty string, which is why some expected lists hold one.
    QStringList titulos()
    {
        QStringList t;
        for (const auto &b : m_box->shown())
            t << b.title;
        return t;
    }
    int m_bases = 0;
};

// Goes in front of an entities() style script to make a database that gets past the message
// loading; without this table initialisation fails before any entity is read.
const char *const kMensajes = "CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
                              "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_CANCELAR','Cancelar','Utzi');"
                              "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_DESCARGA','Liberando','Askatzen');";

// Creates the entity table and then runs the given inserts. The extra columns land after
// FRASE4_CAS, so the text must begin with a comma, and the inserts must supply their values last.
// FRASE3_CAS is deliberately absent from the fixed thirteen columns: a caller that wants a
// loadable table passes it as an extra.
QString entidades(const QString &filas, const QString &columnasExtra = QString())
{
    return QStringLiteral("CREATE TABLE IMPORTACION_ENTIDADES (ENTIDAD TEXT, ORDEN LONG, TIPO_REGISTRO TEXT, PADRE TEXT,"
                          " DES_CAS TEXT, DES_PLURAL_CAS TEXT, LISTA_MSG_CAS TEXT, LISTA_CODIGO TEXT, LISTA_CAMPO TEXT,"
                          " RECHAZO_CAS TEXT, FRASE1_CAS TEXT, FRASE2_CAS TEXT, FRASE4_CAS TEXT%1);")
               .arg(columnasExtra) +
           filas;
}

TEST(Entidad, isARootWhenItsParentIsItselfWhateverTheCase)
{
    // The whole names are compared, ignoring case: "Declarante" matches "DECLARANTE", while
    // "DECLARANTES" does not. Two empty names also match, so an entity with nothing filled in
    // counts as a root.
    const struct {
        const char16_t *padre;
        const char16_t *nombre;
        bool raiz;
    } casos[] = {
        {u"DECLARANTE", u"DECLARANTE", true}, {u"Declarante", u"DECLARANTE", true},
        {u"DECLARANTE", u"OPERACION", false}, {u"DECLARANTES", u"DECLARANTE", false},
        {u"", u"", true},
    };
    for (const auto &c : casos) {
        clsEntidad entidad;
        entidad.strPadre = QString::fromUtf16(c.padre);
        entidad.strNombre = QString::fromUtf16(c.nombre);
        EXPECT_EQ(entidad.booEsRaiz(), c.raiz) << entidad.strPadre.toStdString();
    }
}

TEST_F(Facade, loadsTheEntitiesAndMessagesOfTheReadDatabaseInEitherLanguage)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto gestor = facade(idioma);
        ASSERT_EQ(gestor->colEntidades.keys(),
                  (QStringList{QStringLiteral("DECLARANTE"), QStringLiteral("OPERACION"), QStringLiteral("RECTIFICACION")}));
        // Looked up in lower case although the key is in capitals.
        const auto declarante = gestor->entidad(QStringLiteral("declarante"));
        EXPECT_TRUE(declarante->booEsRaiz());
        EXPECT_TRUE(declarante->booComprobarExistencia());
        EXPECT_EQ(declarante->strTipoRegistro, QStringLiteral("1"));
        EXPECT_FALSE(gestor->entidad(QStringLiteral("OPERACION"))->booComprobarExistencia());
        EXPECT_EQ(gestor->entidad(QStringLiteral("RECTIFICACION"))->strPadre, QStringLiteral("DECLARANTE"));
        // The language has to be set before initialisation, since it selects the text that is
        // loaded into the entity.
        EXPECT_EQ(gestor->entidad(QStringLiteral("OPERACION"))->strDescripcionPlural,
                  idioma == u"E" ? QStringLiteral("Eragiketak") : QStringLiteral("Operaciones"));
        EXPECT_EQ(gestor->objArbolErrores->strModelo(), QStringLiteral("349"));
        // The number is the 1-based place in the keys checked above, found after trimming and
        // ignoring case: OPERACION is second, so 2. A name that is not loaded gives 0.
        EXPECT_EQ(gestor->lngNumeroEntidad(QStringLiteral("  operacion ")), 2);
        EXPECT_EQ(gestor->lngNumeroEntidad(QStringLiteral("REPRESENTANTE")), 0);
        // The scripted box would answer Yes, yet the result is 0 and the last check of this test
        // finds no box shown, so the question is not put to the user here.
        EXPECT_EQ(gestor->PreguntaSiNo(QStringLiteral("¿Seguro?")), 0);
        EXPECT_EQ(gestor->colFormatosImportacion.keys(), QStringList{QStringLiteral("QOT2002")});
    }
    // Every code the wizard asks for is in both languages.
    for (const char *codigo : {"M_CAPTION", "M_MSG_PASO_3_EXPLICACION", "M_ERROR_ASOCIAR", "M_FINAL_IMPORTACION",
                               "M_PROCESO_INCOMPLETO", "M_LISTA_ERRORES", "M_GENERANDO_INFORME", "M_LINEA_RECORTADA"}) {
        EXPECT_FALSE(msg(QString::fromLatin1(codigo), QStringLiteral("C")).isEmpty()) << codigo;
        EXPECT_FALSE(msg(QString::fromLatin1(codigo), QStringLiteral("E")).isEmpty()) << codigo;
    }
    // Covers both passes of the loop, so neither loading, the failed lookup nor the question may
    // have raised a box.
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

TEST_F(Facade, initialisationFailures)
{
    {
        clsGesImportacion g;
        g.strModelo = QStringLiteral("349");
        // With no database to open, the failure comes before the model reaches the error tree, so
        // that stays empty. In the second block the database opens and the model is already there
        // when the messages fail.
        EXPECT_FALSE(g.booInicializar(path(QStringLiteral("no/existe.mdb"))));
        EXPECT_EQ(titulos(), QStringList{QStringLiteral("Inicializar")});
        EXPECT_EQ(g.objArbolErrores->strModelo(), QString());
        EXPECT_EQ(g.colEntidades.count(), 0);
    }
    // The box recorder is shared by both blocks; without this the first title below would be the
    // one from the missing file.
    m_box->clear();
    {
        clsGesImportacion g;
        g.strModelo = QStringLiteral("349");
        EXPECT_FALSE(g.booInicializar(baseDatos(entidades(QString()))));  // no message table
        EXPECT_EQ(titulos().first(), QStringLiteral("Consulta Base Datos"));
        EXPECT_EQ(g.colEntidades.count(), 0);
        EXPECT_EQ(g.objArbolErrores->strModelo(), QStringLiteral("349"));
    }
}

TEST_F(Facade, entityRowsAsATable)
{
    // The markers are entity, order, parent, first sentence and the values of any extra columns.
    // The last one carries its own leading comma, so an empty text leaves thirteen values for the
    // thirteen fixed columns.
    const QString fila = QStringLiteral("INSERT INTO IMPORTACION_ENTIDADES VALUES ('%1', %2, '1', '%3', 'd', 'p', '', '', '',"
                                        " 'r', '%4', 'f2', 'f4'%5);");
    struct Case {
        const char *name;
        QString script;
        bool resultado;
        QStringList cargadas;
        QStringList titulos;
    };
    const QString extra = QStringLiteral(", ENTIDAD_ASOCIADA TEXT, FRASE3_CAS TEXT");
    // In the first case ' B , c ' is split at the comma and trimmed, and "c" finds entity C; the
    // empty and NULL lists of B and C add nothing. In the third, "a" clashes with the loaded "A",
    // so B is never reached. A failure keeps what was loaded before it.
    const std::vector<Case> cases = {
        {"associated names trimmed, dependants listed",
         entidades(fila.arg("A", "1", "A", "-", ", ' B , c ', 'f3'") + fila.arg("B", "2", "A", "", ", '', 'f3'") +
                       fila.arg("C", "3", "A", "x", ", NULL, 'f3'"),
                   extra),
         true, {"A", "B", "C"}, {}},
        {"associated name of no entity", entidades(fila.arg("A", "1", "A", "-", ", 'Z', 'f3'"), extra), false, {"A"},
         {"Cargar Entidades"}},
        {"two rows of one entity stop the reading",
         entidades(fila.arg("A", "1", "A", "-", ", '', 'f3'") + fila.arg("a", "2", "A", "-", ", '', 'f3'") +
                       fila.arg("B", "3", "A", "-", ", '', 'f3'"),
                   extra),
         false, {"A"}, {"Cargar Entidades", ""}},
        {"the third sentence's column missing", entidades(fila.arg("A", "1", "A", "-", "")), false, {},
         {"Cargar Entidad", ""}},
    };
    for (const Case &c : cases) {
        m_box->clear();
        clsGesImportacion g;
        const bool resultado = g.booInicializar(baseDatos(QString::fromLatin1(kMensajes) + c.script));
        EXPECT_EQ(resultado, c.resultado) << c.name;
        EXPECT_EQ(g.colEntidades.keys(), c.cargadas) << c.name;
        EXPECT_EQ(titulos(), c.titulos) << c.name << m_box->texts().join(u'|').toStdString();
        // The final "s" matters: the next case begins with "associated name of" and must not enter
        // this branch.
        if (std::string(c.name).starts_with("associated names")) {
            // The key keeps the spelling of the list, "c", even though the entity is called C.
            EXPECT_EQ(g.entidad(QStringLiteral("A"))->colEntidadesAsociadas.keys(), (QStringList{"B", "c"}));
            // The reverse link: A names B and C as associated, so each of them lists A as a
            // dependant.
            EXPECT_EQ(g.entidad(QStringLiteral("B"))->colEntidadesDependientes.keys(), QStringList{"A"});
            EXPECT_EQ(g.entidad(QStringLiteral("C"))->colEntidadesDependientes.keys(), QStringList{"A"});
            // A first sentence of "-" turns the existence check off; any other text in these rows,
            // even an empty one, leaves it on.
            EXPECT_FALSE(g.entidad(QStringLiteral("A"))->booComprobarExistencia());
            EXPECT_TRUE(g.entidad(QStringLiteral("B"))->booComprobarExistencia());  // an empty first sentence asks
        }
        if (std::string(c.name).starts_with("two rows")) {
            EXPECT_EQ(m_box->texts().last(), QStringLiteral("Error al cargar la entidad 'A'"));
        }
    }
}

TEST_F(Facade, formatsListsAndSettings)
{
    auto gestor = facade();
    const QString db = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    QString aviso;
    m_box->clear();
    // facade() has already registered QOT2002, and this name equals it once trimmed and put in
    // capitals.
    EXPECT_FALSE(gestor->booAgregarFormato(QStringLiteral(" qot2002 "), db, QStringLiteral("MI_FORMATO_ENTRADA"),
                                           QStringLiteral("Otra"), false, aviso));
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("Agregar Formato"), QString()}));
    // The message quotes the name as it was passed, spaces included.
    EXPECT_EQ(m_box->texts().last(), QStringLiteral("Error al agregar el formato 'Otra' -  qot2002 .->MI_FORMATO_ENTRADA"));
    // A table the file processor cannot load registers nothing and says so.
    EXPECT_FALSE(gestor->booAgregarFormato(QStringLiteral("OTRO"), db, QStringLiteral("NO_EXISTE"), QStringLiteral("x"), false, aviso));
    // Still only the format that facade() registered, after two refusals.
    EXPECT_EQ(gestor->colFormatosImportacion.count(), 1);

    m_box->clear();
    EXPECT_FALSE(gestor->booAgregarListaSQL(QStringLiteral("SELECT 1"), path(QStringLiteral("no.mdb")), QStringLiteral("L")));
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Agregar Lista SQL")});
    EXPECT_FALSE(gestor->booAgregarListaSQL(QStringLiteral("SELECT * FROM NO_EXISTE"), db, QStringLiteral("L")));
    EXPECT_TRUE(gestor->booAgregarListaSQL(QStringLiteral("SELECT ENTIDAD FROM IMPORTACION_ENTIDADES"), db, QStringLiteral(" lst_x ")));
    // List names are stored trimmed and in capitals.
    EXPECT_EQ(gestor->colListas.keys(), QStringList{QStringLiteral("LST_X")});
    Collection otra;
    m_box->clear();
    // Offers the name already taken by the SQL list, in another case.
    EXPECT_FALSE(gestor->booAgregarListaCOL(otra, QStringLiteral("lst_x")));
    EXPECT_EQ(m_box->texts().last(), QStringLiteral("Error al agregar la lista 'lst_x'"));

    EXPECT_EQ(gestor->strParametroIni(QStringLiteral("Fichero")), QString());
    gestor->setStrParametroIni(QStringLiteral("Fichero"), QStringLiteral("/datos/349.txt"));
    // Setting names are matched without regard to case.
    EXPECT_EQ(gestor->strParametroIni(QStringLiteral("fichero")), QStringLiteral("/datos/349.txt"));
}

}  // namespace
