// The error manager: loading the three tables, lookups by code, object and field, type words.

#include "ErrorFixture.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsDefCampo.h"
#include "clsDefError.h"
#include "clsDefObjeto.h"
#include "clsGestorErrores.h"
#include "clsListaErrores.h"

#include <QFile>

using namespace errortest;

namespace {

// The rows go after the table script because the INSERT statements need their tables to exist.
QString withRows(const QString &rows) { return QString::fromUtf8(kEmptyTables) + rows; }

// One object with one field: a case that appends a second DECLARANTE or a second NIF makes exactly
// one duplicate, and the object count it then expects is 1 or 0.
const char *const kObjects = R"(
INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Declarante', 'Aitorpen-egilea', 1);
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', 1, 'STR', 'NIF del declarante', 'Aitorpen-egilearen IFZ');
)";

}  // namespace

// A found definition shows no box. A code the table lacks returns null and shows one informative
// box, so a caller must test the pointer before using it.
TEST_F(ErrorTest, LookupsByCodeGiveTextsKindAndOrder)
{
    const auto gestor = standardManager();
    struct Case {
        int code;
        const char *castilian;
        const char *basque;
        const char *kind;
        int order;
    };
    // ORDEN does not follow the code here: 11 has order 1 and 10 has order 2. That lets the key
    // check below tell the table's order from numeric order.
    const Case cases[] = {{10, "NIF incorrecto", "IFZ okerra", "GRAVE", 2},
                          {11, "Nombre obligatorio", "Izena derrigorrezkoa", "GRAVE", 1},
                          {20, "Importe elevado", "Zenbateko handia", "AVISO", 3},
                          {30, "Revise los datos", "Berrikusi datuak", "MENSAJE", 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const auto definition = gestor->objDefError(c.code);
        ASSERT_TRUE(definition);
        EXPECT_EQ(definition->lngCodigo(), c.code);
        EXPECT_EQ(definition->strDesCas(), QString::fromUtf8(c.castilian));
        EXPECT_EQ(definition->strDesEus(), QString::fromUtf8(c.basque));
        EXPECT_EQ(definition->strTipo(), QString::fromUtf8(c.kind));
        EXPECT_EQ(definition->lngOrden(), c.order);
    }
    // In the order of the table's ORDEN, keyed by the decimal text of the code.
    EXPECT_EQ(gestor->colErrores().keys(), (QStringList{"9999", "11", "10", "20", "30"}));
    EXPECT_TRUE(m_boxes->shown().isEmpty());

    EXPECT_FALSE(gestor->objDefError(999));
    ASSERT_EQ(m_boxes->shown().size(), 1);
    EXPECT_EQ(m_boxes->shown()[0].title, "Propiedad Obtener Error");
    EXPECT_EQ(m_boxes->shown()[0].text, "No existe el error con código 999 en la tabla de errores LISTA_ERRORES");
    EXPECT_EQ(m_boxes->shown()[0].icon, platform::MsgIcon::Information);
}

// The lookups take the names by reference and write back the form they searched for, trimmed and
// in upper case. Callers therefore pass a variable they can afford to have changed, and can use it
// as a key afterwards.
TEST_F(ErrorTest, ObjectAndFieldLookupsNormaliseTheCallersNames)
{
    const auto gestor = standardManager();
    QString objeto = QStringLiteral("  declarante ");
    const auto definition = gestor->objDefObjeto(objeto);
    ASSERT_TRUE(definition);
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(definition->strDesEus(), "Aitorpen-egilea");
    EXPECT_EQ(definition->lngOrden(), 1);
    EXPECT_EQ(definition->colCampos().keys(), (QStringList{"NIF", "NOMBRE"}));

    objeto = QStringLiteral(" operacion");
    QString campo = QStringLiteral("nif_operador  ");
    const auto field = gestor->objDefCampo(objeto, campo);
    ASSERT_TRUE(field);
    EXPECT_EQ(objeto, "OPERACION");
    EXPECT_EQ(campo, "NIF_OPERADOR");
    EXPECT_EQ(field->strDesCas(), "NIF del operador");
    EXPECT_EQ(field->lngOrden(), 2);
    EXPECT_TRUE(m_boxes->shown().isEmpty());

    struct Case {
        const char *objeto;
        const char *campo;
        const char *title;
        const char *text;
    };
    // The object is resolved before the field. With PRESENTADOR unknown, the box is the object's
    // and NIF is not reported; with DECLARANTE known, the field IMPORTE is.
    const Case missing[] = {
        {"presentador", "NIF", "Propiedad Obtener Objeto", "No existe el objeto PRESENTADOR en la tabla de objetos OBJETOS"},
        {"declarante", " importe", "Propiedad Obtener Campo", "No existe el campo IMPORTE en el objeto DECLARANTE"},
    };
    for (const Case &c : missing) {
        // Boxes accumulate between lookups, so without this the second case would count two.
        m_boxes->clear();
        QString o = QString::fromUtf8(c.objeto);
        QString f = QString::fromUtf8(c.campo);
        EXPECT_FALSE(gestor->objDefCampo(o, f));
        ASSERT_EQ(m_boxes->shown().size(), 1) << c.text;
        EXPECT_EQ(m_boxes->shown()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(m_boxes->shown()[0].text, QString::fromUtf8(c.text));
    }
}

TEST_F(ErrorTest, GenericFieldsAndTypeWords)
{
    // None of these answers depends on loaded tables, so a manager that was never initialised is
    // enough.
    clsGestorErrores gestor;
    // Spaces and case are ignored, but the whole word must match: ' $general ' is generic, while
    // GENERAL lacks the dollar sign and $GENERAL2 has one character too many.
    const std::pair<const char *, bool> generic[] = {{"$AVISO", true}, {" $general ", true}, {"$Aviso", true},
                                                     {"GENERAL", false}, {"$GENERAL2", false}, {"", false}};
    for (const auto &[name, expected] : generic)
        EXPECT_EQ(gestor.booCampoGenerico(QString::fromUtf8(name)), expected) << name;
    EXPECT_EQ(gestor.strCodigoGRAVE(), "GRAVE");
    EXPECT_EQ(gestor.strCodigoAVISO(), "AVISO");
    EXPECT_EQ(gestor.strCodigoMENSAJE(), "MENSAJE");
    EXPECT_EQ(gestor.strCampoGenerico_Aviso(), "$AVISO");
    EXPECT_EQ(gestor.strCampoGenerico_Error(), "$GENERAL");
}

// The kind tests are more lenient than the validation further down. GRV counts as grave for
// booEsGrave, yet booValidarTipoError refuses it, so one cannot stand in for the other.
TEST_F(ErrorTest, KindTestsOfADefinitionAcceptWordsAndShortCodes)
{
    const auto gestor = std::make_shared<clsGestorErrores>();
    struct Case {
        const char *stored;
        bool grave, aviso, mensaje;
    };
    // Besides its full word, each kind has a three-letter form here: GRV, AVI and MEN. MSG and
    // ERROR match no kind, so all three tests can be false for the same definition.
    const Case cases[] = {{"GRAVE", true, false, false},  {" grave ", true, false, false}, {"grv", true, false, false},
                          {"AVISO", false, true, false},  {"AVI", false, true, false},     {"Mensaje", false, false, true},
                          {"MEN", false, false, true},    {"MSG", false, false, false},   {"ERROR", false, false, false}};
    clsDefError definition;
    for (const Case &c : cases) {
        definition.strTipo(QString::fromUtf8(c.stored));
        EXPECT_EQ(definition.booEsGrave(gestor), c.grave) << c.stored;
        EXPECT_EQ(definition.booEsAviso(gestor), c.aviso) << c.stored;
        EXPECT_EQ(definition.booEsMensaje(gestor), c.mensaje) << c.stored;
        // Without a manager the answer is false even for a definition stored as GRAVE.
        EXPECT_FALSE(definition.booEsGrave(nullptr));
    }

    // Only the three full words pass. The argument is also an output: ' aviso ' comes back as
    // AVISO and 'mensaje' as MENSAJE.
    const std::pair<const char *, bool> validation[] = {
        {" aviso ", true}, {"GRAVE", true}, {"mensaje", true}, {"GRV", false}, {"ERROR", false}, {"", false}};
    for (const auto &[word, valid] : validation) {
        Variant value(QString::fromUtf8(word));
        EXPECT_EQ(definition.booValidarTipoError(value), valid) << word;
        EXPECT_EQ(value.toString(), QString::fromUtf8(word).trimmed().toUpper());
    }
    EXPECT_TRUE(m_boxes->shown().isEmpty());
    // A null value is refused with a box, unlike a wrong word, which gives false in silence. The
    // check for no boxes must come before this call.
    Variant null = Variant::null();
    EXPECT_FALSE(definition.booValidarTipoError(null));
    EXPECT_EQ(titles(), QStringList{"Validar Tipo Error"});
}

// The load replaces a loosely written kind with its full word, so ' grave ' and 'grv' both read
// back as GRAVE and 'Avi' as AVISO. Code that compares strTipo with a full word then works for
// such rows too.
TEST_F(ErrorTest, AKindSpelledLooselyLoadsAsItsWordSoListsSeeTheGraveError)
{
    bool loaded = false;
    const auto gestor = manager(database(withRows(QString::fromUtf8(kObjects) + R"(
INSERT INTO LISTA_ERRORES VALUES (1, 'Uno', 'Bat', ' grave ', 1);
INSERT INTO LISTA_ERRORES VALUES (2, 'Dos', 'Bi', 'grv', 2);
INSERT INTO LISTA_ERRORES VALUES (3, 'Tres', 'Hiru', 'Avi', 3);
)")),
                                &loaded);
    ASSERT_TRUE(loaded) << m_boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(gestor->objDefError(1)->strTipo(), "GRAVE");
    EXPECT_EQ(gestor->objDefError(2)->strTipo(), "GRAVE");
    EXPECT_EQ(gestor->objDefError(3)->strTipo(), "AVISO");

    // Each code gets a list of its own, so the grave error of code 1 cannot hide a failure of code
    // 2. Code 3 is left out because a warning is not grave.
    for (int code : {1, 2}) {
        const auto lista = gestor->objCrearListaErrores();
        ASSERT_TRUE(lista->booAgregarError(code, "DECLARANTE", 0, "NIF"));
        EXPECT_TRUE(lista->booHayErroresGraves()) << code;
        EXPECT_TRUE(lista->objPrimerError()) << code;
        EXPECT_EQ(lista->colListadoErrores(gestor, "C")->count(), 1);
    }
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

// Each case breaks one rule of the tables. A failed load is not rolled back: the manager keeps the
// entries added before the bad row, so a caller must go by the returned flag and not by the
// collections having content.
TEST_F(ErrorTest, LoadFailuresReportTheirCauseAndKeepWhatLoadedBefore)
{
    struct Case {
        const char *name;
        const char *rows;
        const char *title;
        const char *text;
        QStringList codes;  // definitions left loaded
        // Objects left in colObjetos. A bad error row does not keep the objects out, so the first
        // three cases expect 1.
        int objects;
    };
    // Reading stops at the first bad row. In the first case code 1 is stored, code 2 fails on the
    // kind ERROR and code 3 is not added, which leaves the single key 1. In the last case the
    // object count is 0 and not 1, because an object whose fields fail to load is not added to the
    // collection.
    const Case cases[] = {
        {"invalid kind", R"(
INSERT INTO LISTA_ERRORES VALUES (1, 'a', 'a', 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES (2, 'b', 'b', 'error', 2);
INSERT INTO LISTA_ERRORES VALUES (3, 'c', 'c', 'AVISO', 3);)",
         "Cargar Errores", "El tipo de error ERROR es inválido", {"1"}, 1},
        {"duplicate code", R"(
INSERT INTO LISTA_ERRORES VALUES (50, 'a', 'a', 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES (50, 'b', 'b', 'AVISO', 2);
INSERT INTO LISTA_ERRORES VALUES (51, 'c', 'c', 'AVISO', 3);)",
         "Cargar Errores",
         "El error con código 50 ya existe en la tabla de errores LISTA_ERRORES de la base de datos", {"50"}, 1},
        // The engine keeps text out of a LONG column: a table of another design holds it.
        {"code not a number", R"(
DROP TABLE LISTA_ERRORES;
CREATE TABLE LISTA_ERRORES (CODIGO TEXT(10) COLLATE JET, TXT_CAS TEXT(255) COLLATE JET, TXT_EUS TEXT(255) COLLATE JET,
  TIPO TEXT(20) COLLATE JET, ORDEN LONG);
INSERT INTO LISTA_ERRORES VALUES (1, 'a', 'a', 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES ('X7', 'b', 'b', 'AVISO', 2);
INSERT INTO LISTA_ERRORES VALUES (3, 'c', 'c', 'AVISO', 3);)",
         "Cargar Errores", "No coinciden los tipos", {"1"}, 1},
        {"duplicate object", R"(
INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Otra', 'Beste', 5);)",
         "Cargar Objetos - Campos",
         "El objeto DECLARANTE ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos", {}, 1},
        {"duplicate field", R"(
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', 9, 'STR', 'x', 'x');)",
         "Cargar Campos",
         "El campo NIF del objeto DECLARANTE ya existe en la tabla de objetos OBJETOS de la base de datos", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes->clear();
        // Starts as true, so the false below must have been written by the load.
        bool loaded = true;
        const auto gestor = manager(
            database(withRows(QString::fromUtf8(kObjects) + QString::fromUtf8(c.rows)), QString::fromUtf8(c.name) + ".mdb"),
            &loaded);
        EXPECT_FALSE(loaded);
        // The cause is reported once: when a field fails, the object loader that asked for the
        // fields adds no box of its own.
        ASSERT_EQ(m_boxes->shown().size(), 1) << m_boxes->texts().join(u'|').toStdString();
        EXPECT_EQ(m_boxes->shown()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(m_boxes->shown()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(gestor->colErrores().keys(), c.codes);
        EXPECT_EQ(gestor->colObjetos().count(), c.objects);
    }
}

// Each case drops one table after the script has created all three. The box title tells which
// loader failed: a missing OBJETOS is reported by Cargar Campos.
TEST_F(ErrorTest, MissingTablesAreNamedInTheirLoadersBox)
{
    const QString tables = QString::fromUtf8(kEmptyTables);
    struct Case {
        const char *drop;
        const char *title;
        const char *text;
    };
    const Case cases[] = {
        {"DROP TABLE LISTA_ERRORES;", "Cargar Errores", "No existe la tabla de errores LISTA_ERRORES en la base de datos"},
        {"DROP TABLE MAESTRO_OBJETOS;", "Cargar Objetos - Campos",
         "No existe la tabla maestro MAESTRO_OBJETOS en la base de datos"},
        {"DROP TABLE OBJETOS;", "Cargar Campos", "No existe la tabla de objetos OBJETOS en la base de datos"},
    };
    int n = 0;
    for (const Case &c : cases) {
        m_boxes->clear();
        bool loaded = true;
        manager(database(tables + QString::fromUtf8(kObjects) + QString::fromUtf8(c.drop), QString("t%1.mdb").arg(++n)),
                &loaded);
        EXPECT_FALSE(loaded) << c.drop;
        // A missing field table stops the object loop at its first object: one box.
        EXPECT_EQ(m_boxes->texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(titles(), QStringList{QString::fromUtf8(c.title)});
    }
}

// An empty table is a valid table: no rows in LISTA_ERRORES and no fields for OPERADOR still give
// a successful load. Callers must therefore expect collections with a count of 0.
TEST_F(ErrorTest, EmptyTablesAndObjectsWithoutFieldsLoad)
{
    bool loaded = false;
    const auto gestor = manager(database(withRows(R"(
INSERT INTO MAESTRO_OBJETOS VALUES ('OPERADOR', 'Operador', 'Eragilea', 1);
INSERT INTO MAESTRO_OBJETOS VALUES ('O''BRIEN', 'Comilla', 'Komatxoa', 2);
INSERT INTO OBJETOS VALUES ('O''BRIEN', 'NOTA', 1, 'STR', 'Nota', 'Oharra');)")),
                                &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(m_boxes->shown().isEmpty()) << m_boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(gestor->colErrores().count(), 0);
    QString operador = QStringLiteral("operador");
    ASSERT_TRUE(gestor->objDefObjeto(operador));
    EXPECT_EQ(gestor->objDefObjeto(operador)->colCampos().count(), 0);
    // A quote in an object name reaches the field query as text, not as SQL.
    QString obrien = QStringLiteral("o'brien");
    QString nota = QStringLiteral("nota");
    ASSERT_TRUE(gestor->objDefCampo(obrien, nota));
    EXPECT_EQ(gestor->objDefCampo(obrien, nota)->strDesEus(), "Oharra");
}

// Initialising does not clear what is already loaded, so a second run over the same rows fails. It
// meets the first row by ORDEN, code 9999, finds it stored and stops reading errors, which leaves
// the count at five.
TEST_F(ErrorTest, SecondInitialisationReportsTheFirstCodeAsDuplicate)
{
    const auto gestor = standardManager();
    EXPECT_FALSE(gestor->booInicializar());
    EXPECT_EQ(m_boxes->texts().value(0),
              "El error con código 9999 ya existe en la tabla de errores LISTA_ERRORES de la base de datos");
    EXPECT_EQ(gestor->colErrores().count(), 5);
}

// The path keeps its case, unlike the table names. The test needs a file system that distinguishes
// case: there LECTURA.MDB does not exist although Lectura.Mdb does.
TEST_F(ErrorTest, DatabasePathIsUsedAsGivenAndAMissingFileFails)
{
    // A mixed-case file name opens as it is written (the file system distinguishes case).
    const QString path = database(standardTables(), QStringLiteral("Lectura.Mdb"));
    bool loaded = false;
    const auto gestor = manager(path, &loaded);
    EXPECT_TRUE(loaded) << m_boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(gestor->strBDL(), path);

    m_boxes->clear();
    const auto missing = manager(m_folder.filePath(QStringLiteral("LECTURA.MDB")), &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(titles(), QStringList{"Abrir Base Datos"});
    EXPECT_EQ(missing->colErrores().count(), 0);
    EXPECT_EQ(missing->colObjetos().count(), 0);
}

// The settings have to be in place before booInicializar, which reads the tables they name.
// Afterwards the getters return the names trimmed and in upper case, so ' lista_errores ' reads as
// LISTA_ERRORES.
TEST_F(ErrorTest, SettingsAreNormalisedByInitialisation)
{
    const QString path = database(standardTables());
    auto gestor = std::make_shared<clsGestorErrores>();
    gestor->strTablaErrores(QStringLiteral(" lista_errores "));
    gestor->strTablaMaestroObjetos(QStringLiteral("maestro_objetos"));
    gestor->strTablaObjetos(QStringLiteral("objetos "));
    gestor->strBDL(path);
    EXPECT_TRUE(gestor->booInicializar());
    EXPECT_EQ(gestor->strTablaErrores(), "LISTA_ERRORES");
    EXPECT_EQ(gestor->strTablaMaestroObjetos(), "MAESTRO_OBJETOS");
    EXPECT_EQ(gestor->strTablaObjetos(), "OBJETOS");
}

TEST_F(ErrorTest, ListsAreCreatedBoundToTheirManager)
{
    const auto gestor = standardManager();
    const auto lista = gestor->objCrearListaErrores();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->objGestorErrores(), gestor);
    EXPECT_EQ(lista->lngNumMax_Errores(), 0);
    EXPECT_EQ(lista->lngNumMax_Avisos(), 0);

    // A manager that no shared pointer holds cannot hand itself to a list.
    clsGestorErrores local;
    // The call returns null with a box, so creating a list needs a manager owned by a shared
    // pointer.
    EXPECT_FALSE(local.objCrearListaErrores());
    EXPECT_EQ(titles(), QStringList{"Crear Lista Errores"});
}

// Runs against the shipped data file and not one built by the test, so a change to that file's
// rows can fail it with no change in the code.
TEST_F(ErrorTest, ShippedReadDatabaseLoadsWithTheStandInForUndefinedErrors)
{
    const QString path = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    bool loaded = false;
    const auto gestor = manager(path, &loaded);
    ASSERT_TRUE(loaded) << m_boxes->texts().join(u'|').toStdString();
    // The definition for undefined errors is looked up like any other code, so it has to be a row
    // of the error table; it must be grave and have a text in both languages.
    const auto standIn = gestor->objDefError(clsGestorErrores::lngCodigoErrorNoDefinido);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->strTipo(), "GRAVE");
    EXPECT_FALSE(standIn->strDesCas().isEmpty());
    EXPECT_FALSE(standIn->strDesEus().isEmpty());
    for (const char *name : {"DECLARANTE", "DECLARACION", "OPERACION", "RECTIFICACION", "REPRESENTANTE", "PRESENTADOR"}) {
        QString objeto = QString::fromUtf8(name);
        const auto definition = gestor->objDefObjeto(objeto);
        ASSERT_TRUE(definition) << name;
        EXPECT_GT(definition->colCampos().count(), 0) << name;
        EXPECT_FALSE(definition->strDesEus().isEmpty()) << name;
    }
}
