// The message manager: texts by group, number and language from the loaded groups and by
// direct query through the bounded cache; failures of the database, the table and the rows.

#include "MessageBox.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsGestorMensajes.h"
#include "clsTablaMensajes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::MsgIcon;

namespace {

// The blanks around some texts matter: the group must keep them and the manager must trim them.
// CON has two rows, which load as four texts, one per language. The group O'X checks an apostrophe
// in a name, and NULO has a text in one language only.
const char *const kTable = R"(
CREATE TABLE MENSAJES (OBJETO TEXT(50) COLLATE JET, CODIGO LONG, TXT_CAS LONGTEXT COLLATE JET,
                       TXT_EUS LONGTEXT COLLATE JET, NOTA TEXT(10));
INSERT INTO MENSAJES VALUES ('CON', 1, 'Cargando  ', '  Kargatzen', NULL);
INSERT INTO MENSAJES VALUES ('CON', 2, 'Aceptar', 'Ados', NULL);
INSERT INTO MENSAJES VALUES ('PAN', 7, ' Pantalla siete ', 'Zazpigarren pantaila', NULL);
INSERT INTO MENSAJES VALUES ('PAN', 8, 'Pantalla ocho', 'Zortzigarren pantaila', NULL);
INSERT INTO MENSAJES VALUES ('VAL', 5, 'Valor no válido', 'Balio baliogabea', NULL);
INSERT INTO MENSAJES VALUES ('O''X', 1, 'Con comilla', 'Komatxoarekin', NULL);
INSERT INTO MENSAJES VALUES ('NULO', 1, NULL, 'Hutsa', NULL);
)";

// The framework builds a new fixture for each test, so folder, databases and recorded boxes are
// not shared between tests. Managers are locals of the test body and are gone before the folder is
// removed.
class MessageManagerTest : public ::testing::Test {
protected:
    QString database(const QString &script, const QString &name = QStringLiteral("mensajes.mdb"))
    {
        const QString path = m_folder.filePath(name);
        platform::EngineError error;
        // A function that returns a value cannot use ASSERT, hence EXPECT and the check before the
        // script runs. The path is returned even after a failure, which is then already on record.
        auto created = platform::Database::create(path, error);
        EXPECT_TRUE(created) << error.description.toStdString();
        if (created)
            created->executeScript(script);
        return path;
    }
    // Changes the table through a connection of its own while the manager keeps its own open.
    void change(const QString &path, const QString &sql)
    {
        platform::EngineError error;
        // The connection lives only for this call. The ASSERT ends this helper, not the test that
        // called it.
        auto writer = platform::Database::open(path, false, false, error);
        ASSERT_TRUE(writer) << error.description.toStdString();
        writer->execute(sql);
    }
    // Titles in the order in which the boxes were shown; the tests tell by the title which step
    // failed.
    QStringList titles()
    {
        QStringList result;
        for (const auto &box : m_boxes->shown())
            result << box.title;
        return result;
    }

    QTemporaryDir m_folder;
    platform::ScopedMessageBox m_boxes;
};

}  // namespace

TEST(MessageNumberText, PadsToSixDigitsAfterTheSign)
{
    // The sign is not one of the six digits: -7 gives -000007, seven characters. A number that is
    // already longer, such as 1234567, is not cut.
    const std::pair<int32_t, const char *> cases[] = {
        {7, "000007"}, {42, "000042"}, {-7, "-000007"}, {123456, "123456"}, {1234567, "1234567"}, {0, "000000"}};
    for (const auto &[number, text] : cases)
        EXPECT_EQ(messageNumberText(number), QString::fromUtf8(text)) << number;
}

TEST_F(MessageManagerTest, TextsByGroupNumberAndLanguage)
{
    clsGestorMensajes gestor;
    // The blanks and the case of the group names must not matter: both name CON, as the first and
    // second cases below then ask for it.
    ASSERT_TRUE(gestor.booInicializar(database(QString::fromUtf8(kTable)), " con ", "con"));
    struct Case {
        const char *group;
        int number;
        const char *language;
        const char *text;
    };
    // Only E, in either case and with blanks around it, selects Basque; empty, X and even EUS
    // answer in Spanish. CON comes from the loaded group, while PAN, VAL and O'X are not loaded
    // and go through the direct query.
    const Case cases[] = {
        {"CON", 1, "C", "Cargando"},        {" con ", 1, "e", "Kargatzen"},  {"CON", 2, " E ", "Ados"},
        {"CON", 2, "", "Aceptar"},          {"CON", 2, "X", "Aceptar"},      {"CON", 2, "EUS", "Aceptar"},
        {"pan", 7, "C", "Pantalla siete"},  {"PAN", 7, "e", "Zazpigarren pantaila"},
        {"VAL", 5, "C", "Valor no válido"}, {"o'x", 1, "E", "Komatxoarekin"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gestor.strMensaje(QString::fromUtf8(c.group), c.number, QString::fromUtf8(c.language)),
                  QString::fromUtf8(c.text))
            << c.group << c.number << c.language;
    // None of these lookups may show a box; if one did, its text is printed with the failure.
    EXPECT_TRUE(m_boxes->shown().isEmpty()) << m_boxes->texts().join(u'|').toStdString();
    // The loaded group keeps the texts as read; the manager hands them out trimmed.
    EXPECT_EQ(gestor.objTablaGlobal().strMensaje(1, "C"), "Cargando  ");
}

TEST_F(MessageManagerTest, MissingNumbers)
{
    const QString path = database(QString::fromUtf8(kTable));
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
    // CON is loaded, so a number it lacks is reported at once. The language given as e appears as
    // E in the box.
    EXPECT_EQ(gestor.strMensaje("CON", 99, "e"), "");
    // ASSERT, because the next lines index the first box and must not run on an empty list.
    ASSERT_EQ(m_boxes->shown().size(), 1);
    EXPECT_EQ(m_boxes->shown()[0].title, "Mensaje");
    EXPECT_EQ(m_boxes->shown()[0].text, "No se encuentra el mensaje número '99':'E' en la tabla 'CON'");
    EXPECT_EQ(m_boxes->shown()[0].icon, MsgIcon::Exclamation);

    // Not in the table either: empty, silent, and asked again next time.
    m_boxes->clear();
    // PAN is not loaded, so this goes to the direct query, where a missing row is no error and
    // shows nothing.
    EXPECT_EQ(gestor.strMensaje("PAN", 9, "C"), "");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
    change(path, "INSERT INTO MENSAJES VALUES ('PAN', 9, 'Nueve', 'Bederatzi', NULL)");
    // The miss was not cached: the row added in between is found by the same call.
    EXPECT_EQ(gestor.strMensaje("PAN", 9, "C"), "Nueve");

    // A Null text found by the direct query is a failure, and nothing is kept.
    EXPECT_EQ(gestor.strMensaje("NULO", 1, "C"), "");
    EXPECT_EQ(titles(), QStringList{"Mensaje Inmediato"});
    // The same row answers in Basque, as only its Spanish text is Null; the failure before it
    // belongs to one language and does not block the other.
    EXPECT_EQ(gestor.strMensaje("NULO", 1, "E"), "Hutsa");
}

TEST_F(MessageManagerTest, DirectQueriesAreCachedPerLanguageUpToTheBound)
{
    // The script runs as one transaction; otherwise each of the several hundred inserts would be
    // committed separately.
    QString script = QStringLiteral("BEGIN;") + QString::fromUtf8(kTable);
    // One text more than the cache holds, so that the last one can push out the oldest. The marker
    // %1 appears three times and arg replaces them all with the number.
    for (int number = 1; number <= clsGestorMensajes::kMaximoInmediatos + 1; ++number)
        script += QStringLiteral("INSERT INTO MENSAJES VALUES ('GRP', %1, 'Texto %1', 'Testua %1', NULL);\n").arg(number);
    const QString path = database(script + QStringLiteral("COMMIT;"));
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));

    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Pantalla ocho");
    change(path, "UPDATE MENSAJES SET TXT_CAS = 'Cambiado' WHERE OBJETO = 'PAN' AND CODIGO = 8");
    // The row has changed in the database, but the cached text still answers.
    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Pantalla ocho");
    // Another language, or a language the direct query keeps under its own key, reads again.
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 8, "x"), "Cambiado");
    // The language is folded to upper case for the key, so c finds the entry stored under C. The X
    // read before it has an entry of its own, though it gives the Spanish text.
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 8, "c"), "Pantalla ocho");

    // Fill the cache: 3 texts so far, 500 is the bound; the oldest goes first.
    for (int number = 1; number <= clsGestorMensajes::kMaximoInmediatos - 2; ++number)
        ASSERT_EQ(gestor.strMensaje("GRP", number, "C"), QStringLiteral("Texto %1").arg(number));
    // PAN 8 is cached under C and X, which with GRP 1 to 498 makes 500 entries: full, with nothing
    // pushed out yet.
    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Pantalla ocho");
    // This is entry 501, and it pushes out the first one stored, PAN 8 under C.
    EXPECT_EQ(gestor.strMensaje("GRP", clsGestorMensajes::kMaximoInmediatos - 1, "C"),
              QStringLiteral("Texto %1").arg(clsGestorMensajes::kMaximoInmediatos - 1));
    // The database is read again. The hit just before the last insert did not save the entry: age
    // counts from when a text was stored, not from its last use.
    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Cambiado");
    EXPECT_TRUE(m_boxes->shown().isEmpty());

    // A new initialisation empties the cache.
    change(path, "UPDATE MENSAJES SET TXT_CAS = 'Otra vez' WHERE OBJETO = 'PAN' AND CODIGO = 8");
    // The text cached by the previous read still answers after this second change, which shows
    // that it is the initialisation, not the update, that brings the new text.
    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Cambiado");
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Otra vez");
}

TEST_F(MessageManagerTest, LoadingAnotherLocalGroup)
{
    const QString path = database(QString::fromUtf8(kTable));
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "PAN"));
    // A blank name is refused and shows no box.
    EXPECT_FALSE(gestor.booCargarTablaMensajes("  "));

    change(path, "UPDATE MENSAJES SET TXT_CAS = 'Nuevo' WHERE OBJETO = 'PAN' AND CODIGO = 7");
    EXPECT_TRUE(gestor.booCargarTablaMensajes(" pan"));
    // The name is equal to the loaded one once trimmed and folded, so the call succeeds without
    // reading and the changed row is not seen.
    EXPECT_EQ(gestor.strMensaje("PAN", 7, "C"), "Pantalla siete");  // not read again

    EXPECT_TRUE(gestor.booCargarTablaMensajes("val"));
    // The group's name is kept in upper case, although the call gave val.
    EXPECT_EQ(gestor.objTablaLocal().strNombre(), "VAL");
    // VAL took the place of PAN in the only local group, so PAN is no longer loaded.
    EXPECT_EQ(gestor.strMensaje("PAN", 7, "C"), "Nuevo");  // now by direct query
    EXPECT_EQ(gestor.strMensaje("VAL", 5, "E"), "Balio baliogabea");

    // The global group's name loads a copy into the local group; answers stay the global's.
    EXPECT_TRUE(gestor.booCargarTablaMensajes("CON"));
    EXPECT_EQ(gestor.objTablaLocal().strNombre(), "CON");
    // Two rows with two languages each: count gives texts, not numbers.
    EXPECT_EQ(gestor.objTablaLocal().count(), 4);
    EXPECT_EQ(gestor.strMensaje("CON", 2, "C"), "Aceptar");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

TEST_F(MessageManagerTest, RowsThatCannotLoadAreReportedOneByOne)
{
    struct Case {
        const char *name;
        const char *rows;
        QStringList titles;
        int texts;  // what the group holds afterwards
    };
    // A Null in one language drops both texts of its row, so rows 1 and 3 leave 4 texts. With the
    // unreadable number, only the row with 3 remains, 2 texts. A repeated number is refused once
    // per language, hence two boxes, and the first pair of texts stays.
    const Case cases[] = {
        {"null text", "INSERT INTO MENSAJES VALUES ('CON', 1, 'a', 'b', NULL);"
                      "INSERT INTO MENSAJES VALUES ('CON', 2, NULL, 'b', NULL);"
                      "INSERT INTO MENSAJES VALUES ('CON', 3, 'c', 'd', NULL);",
         {"Cargar Tabla"}, 4},
        // The engine keeps text out of a LONG column: a table of another design holds it.
        {"number not a number", "DROP TABLE MENSAJES;"
                                "CREATE TABLE MENSAJES (OBJETO TEXT(50), CODIGO TEXT(10), TXT_CAS LONGTEXT, TXT_EUS LONGTEXT,"
                                "  NOTA TEXT(10));"
                                "INSERT INTO MENSAJES VALUES ('CON', 'x', 'a', 'b', NULL);"
                                "INSERT INTO MENSAJES VALUES ('CON', 3, 'c', 'd', NULL);",
         {"Cargar Tabla"}, 2},
        {"same number twice", "INSERT INTO MENSAJES VALUES ('CON', 1, 'primero', 'lehena', NULL);"
                              "INSERT INTO MENSAJES VALUES ('CON', 1, 'segundo', 'bigarrena', NULL);",
         {"Agregar Mensaje", "Agregar Mensaje"}, 2},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all the cases, so each one starts with no boxes.
        m_boxes->clear();
        // Each case gets its own file, m1.mdb to m3.mdb, in the order of the list.
        const QString path = database(
            QStringLiteral("CREATE TABLE MENSAJES (OBJETO TEXT(50), CODIGO LONG, TXT_CAS LONGTEXT, TXT_EUS LONGTEXT, NOTA TEXT(10));")
                + QString::fromUtf8(c.rows),
            QStringLiteral("m%1.mdb").arg(++n));
        clsGestorMensajes gestor;
        // A single bad row makes the initialisation fail, yet the good rows stay loaded. Global
        // and local name the same group here, and still each failure is reported only once.
        EXPECT_FALSE(gestor.booInicializar(path, "CON", "CON"));
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(gestor.objTablaGlobal().strNombre(), "CON");
        EXPECT_EQ(gestor.objTablaGlobal().count(), c.texts);
    }
    m_boxes->clear();
    clsGestorMensajes gestor;
    // The database of the third case, so the order of the cases matters. The result is not
    // checked, since this load fails too; what counts is that the first of the two texts is kept.
    gestor.booInicializar(m_folder.filePath("m3.mdb"), "CON", "OTRO");
    EXPECT_EQ(gestor.strMensaje("CON", 1, "C"), "primero");
}

TEST_F(MessageManagerTest, TableOrColumnsMissing)
{
    const QString path = database(QString::fromUtf8(kTable));
    {
        clsGestorMensajes gestor;
        // Table and column names have to be set before the initialisation, which already reads
        // with them.
        gestor.strTabla(QStringLiteral("MENSAJES_X"));
        EXPECT_FALSE(gestor.booInicializar(path, "CON", "CON"));
        // Without the table there are no rows to go through, so there is one box for the whole
        // group; the group still takes its name.
        EXPECT_EQ(titles(), QStringList{"Cargar Tabla"});
        EXPECT_EQ(gestor.objTablaGlobal().strNombre(), "CON");
        EXPECT_EQ(gestor.objTablaGlobal().count(), 0);
    }
    {
        // A text column missing: one box for each row of the group (CON has two).
        m_boxes->clear();
        clsGestorMensajes gestor;
        gestor.strCampoEus(QStringLiteral("TXT_EUSK"));
        EXPECT_FALSE(gestor.booInicializar(path, "CON", "CON"));
        EXPECT_EQ(titles(), (QStringList{"Cargar Tabla", "Cargar Tabla"}));
        EXPECT_EQ(gestor.objTablaGlobal().count(), 0);
    }
    {
        // Settable names that exist are used as they stand.
        m_boxes->clear();
        clsGestorMensajes gestor;
        // Points the Spanish text at the Basque column, so asking for C returns Ados.
        gestor.strCampoCas(QStringLiteral("TXT_EUS"));
        ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
        EXPECT_EQ(gestor.strMensaje("CON", 2, "C"), "Ados");
    }
}

TEST_F(MessageManagerTest, DatabaseThatCannotOpenLeavesGroupsAndCacheAndNoDatabase)
{
    const QString path = database(QString::fromUtf8(kTable));
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON"));
    // Puts a text into the cache while the database is still open; the checks after the failed
    // call need it.
    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Pantalla ocho");

    EXPECT_FALSE(gestor.booInicializar(m_folder.filePath("no-existe.mdb"), "PAN", "PAN"));
    EXPECT_EQ(titles(), QStringList{"Conectar Servidor de Mensajes"});
    // The failed call asked for PAN as both groups, but CON is still the loaded one.
    EXPECT_EQ(gestor.strMensaje("CON", 2, "C"), "Aceptar");
    EXPECT_EQ(gestor.strMensaje("PAN", 8, "C"), "Pantalla ocho");  // still cached
    m_boxes->clear();
    // PAN 7 is neither loaded nor cached, so it needs the database, and the failed call did not
    // keep the earlier connection.
    EXPECT_EQ(gestor.strMensaje("PAN", 7, "C"), "");  // no database for the direct query
    EXPECT_EQ(titles(), QStringList{"Mensaje Inmediato"});
}

TEST_F(MessageManagerTest, BeforeInitialisationAndWithAnEmptyGroupName)
{
    clsGestorMensajes gestor;
    // The groups have no name yet, and an empty name matches them, so the lookup ends in the
    // loaded group's box for a missing number and not in the direct query.
    EXPECT_EQ(gestor.strMensaje("", 1, "C"), "");
    EXPECT_EQ(titles(), QStringList{"Mensaje"});
    m_boxes->clear();
    // A name that matches no group goes to the direct query, which fails without a database and
    // reports it under another title.
    EXPECT_EQ(gestor.strMensaje("PAN", 7, "C"), "");
    EXPECT_EQ(titles(), QStringList{"Mensaje Inmediato"});

    m_boxes->clear();
    // A blank group name is no failure here: the group stays empty and without a name, unlike in
    // booCargarTablaMensajes, which refuses it.
    ASSERT_TRUE(gestor.booInicializar(database(QString::fromUtf8(kTable)), "  ", "CON"));
    EXPECT_EQ(gestor.objTablaGlobal().strNombre(), "");
    EXPECT_EQ(gestor.objTablaGlobal().count(), 0);
    // The blank is trimmed to the empty name and so matches the global group.
    EXPECT_EQ(gestor.strMensaje(" ", 1, "C"), "");
    EXPECT_EQ(m_boxes->texts(), QStringList{"No se encuentra el mensaje número '1':'C' en la tabla ''"});
}

TEST_F(MessageManagerTest, GroupRefusesANumberTwiceInEachLanguage)
{
    // The group is used by itself, without a manager or a database.
    clsTablaMensajes tabla;
    EXPECT_TRUE(tabla.booAgregarMensaje(3, "tres", "hiru"));
    // Both languages are tried and refused, with a box for each; the texts stored first stay.
    EXPECT_FALSE(tabla.booAgregarMensaje(3, "otro", "beste"));
    EXPECT_EQ(titles(), (QStringList{"Agregar Mensaje", "Agregar Mensaje"}));
    EXPECT_EQ(tabla.strMensaje(3, " e"), "hiru");
    EXPECT_EQ(tabla.strMensaje(3, "C"), "tres");
    tabla.strNombre(QStringLiteral("X"));
    // Clears the name as well as the texts, so the group can be filled again from the start.
    EXPECT_TRUE(tabla.Inicializar().isEmpty());
    EXPECT_EQ(tabla.strNombre(), "");
    EXPECT_EQ(tabla.count(), 0);
}

TEST_F(MessageManagerTest, ShippedReadDatabaseAnswersTheMainProgramsGroups)
{
    const QString path = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    // ASSERT, so that a missing file is reported with its path and not as a failed initialisation.
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(path, "CON", "CON")) << m_boxes->texts().join(u'|').toStdString();
    // Only CON is loaded, so the texts of NIF come from the direct query on the real table.
    EXPECT_EQ(gestor.strMensaje("NIF", 2, "C"), "¿Desea continuar?");
    EXPECT_EQ(gestor.strMensaje("NIF", 2, "E"), "Jarraitu nahi duzu?");
    EXPECT_FALSE(gestor.strMensaje("NIF", 1, "E").isEmpty());
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}
