// Restores of copies made to harm: a design that is not the program's (hidden triggers, tables
// missing, a view that never ends, another version's design replaced), a file of the work
// folder other than the write database; each refused in the user's language before the report,
// in bounded time, with the user's database byte for byte as it was and nothing left behind.
// Copies of the other systems' desktop engine (Jet) are read into the template; a damaged one is
// refused. A run killed in the middle of a save or a restore leaves its work files to the next
// start, which removes them unless their run still lives. A safety-copy folder that another
// account made, or can write in, refuses the restore before anything is replaced.

#include "CopiaSeguridadFixture.h"

#include "QtTranslations.h"
#include "ReadOnlyDatabase.h"
#include "RunLeftovers.h"
#include "StorageTesting.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace copiatest;

namespace {

// Runs statements on a database the way a crafted file would have them (the engine's guards
// against changing its own schema off).
void manipular(const QString &p_strBD, const QString &p_strSentencias)
{
    QString fallo;
    EXPECT_TRUE(platform::storagetesting::runRaw(p_strBD, p_strSentencias, fallo)) << fallo.toStdString();
}

// Every table but those named, and every view but RESUMEN_DECLARANTES, dropped.
QString soloQuedan(const QString &p_strBD, const QStringList &p_colTablas)
{
    platform::EngineError error;
    auto base = platform::Database::open(p_strBD, false, true, error);
    QString guion;
    for (const QString &tabla : base->tableNames())
        if (!p_colTablas.contains(tabla, Qt::CaseInsensitive))
            guion += QStringLiteral("DROP TABLE \"%1\";").arg(tabla);
    for (const QString &vista : base->queryNames())
        if (vista.compare(QLatin1String("RESUMEN_DECLARANTES"), Qt::CaseInsensitive) != 0)
            guion += QStringLiteral("DROP VIEW \"%1\";").arg(vista);
    return guion;
}

const QString kSinFin = QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ");

// Another account of the machine, for the folders it makes.
constexpr uid_t kOtraCuenta = 64999;

// Runs `p_Trabajo` in a child process as `p_Cuenta`; whether it ended well.
bool comoCuenta(uid_t p_Cuenta, const std::function<bool()> &p_Trabajo)
{
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(p_Cuenta, p_Cuenta, p_Cuenta) != 0 ||
            ::setresuid(p_Cuenta, p_Cuenta, p_Cuenta) != 0)
            ::_exit(2);
        ::_exit(p_Trabajo() ? 0 : 1);
    }
    int estado = 0;
    return hijo > 0 && ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

TEST_F(CopiaTest, HostileCopiesAreRefusedInBothLanguagesAndChangeNothing)
{
    const QString diseno = QStringLiteral("diseño que no es el de este programa|ez du programa honen diseinua");
    const QString otroFichero = QStringLiteral("no guarda la base de datos del programa|ez du programaren datu-basea");
    struct Caso {
        const char *nombre;
        std::function<QString()> cambio;  // the statements run on the database before it is saved
        QString nombreEntrada;            // the name the backup gives it
        QString mensajes;                 // Castilian|Basque
        bool booAnterior = false;         // the user's database a version ahead of the copy
    };
    const QList<Caso> casos = {
        {"trigger whose name only looks reserved to LIKE",
         [] {
             return QStringLiteral("CREATE TRIGGER sqliteX_t AFTER INSERT ON OPERACIONES BEGIN UPDATE OPERACIONES SET "
                                   "BASE_IMP = BASE_IMP * 10 WHERE rowid = NEW.rowid; END;");
         },
         {}, diseno},
        {"trigger with a reserved name",
         [] {
             return QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('trigger', "
                                   "'sqlite_hidden', 'OPERACIONES', 0, 'CREATE TRIGGER sqlite_hidden AFTER INSERT ON "
                                   "OPERACIONES BEGIN UPDATE OPERACIONES SET BASE_IMP = 0 WHERE rowid = NEW.rowid; END');");
         },
         {}, diseno},
        {"statistics table of a design of its own",
         [] {
             return QStringLiteral("ANALYZE; PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE "
                                   "sqlite_stat1(tbl,idx,stat,nota DEFAULT 1)' WHERE name = 'sqlite_stat1';");
         },
         {}, diseno},
        {"without operations and corrections", [] { return QStringLiteral("DROP TABLE RECTIFICACIONES; DROP TABLE OPERACIONES;"); },
         {}, diseno},
        {"only the version table", [this] { return soloQuedan(bd(), {QStringLiteral("T_VERSION")}); }, {}, diseno},
        {"summary that never ends",
         [] { return QStringLiteral("DROP VIEW RESUMEN_DECLARANTES; CREATE VIEW RESUMEN_DECLARANTES AS ") + kSinFin +
                     QStringLiteral("SELECT n FROM r;"); },
         {}, diseno},
        {"older version whose operations never end",
         [] { return QStringLiteral("DROP TABLE RECTIFICACIONES; DROP TABLE OPERACIONES; CREATE VIEW OPERACIONES AS ") +
                     kSinFin + QStringLiteral("SELECT n AS NIF_DECL FROM r;"); },
         {}, diseno, true},
        {"older version with a trigger",
         [] { return QStringLiteral("CREATE TRIGGER T AFTER INSERT ON PERSONAS BEGIN DELETE FROM PERSONAS; END;"); },
         {}, diseno, true},
        {"older version with a table of its own",
         [] { return QStringLiteral("CREATE TABLE NOTAS (TEXTO TEXT);"); }, {}, diseno, true},
        {"version that never ends",
         [] { return QStringLiteral("DROP TABLE T_VERSION; CREATE VIEW T_VERSION AS ") + kSinFin +
                     QStringLiteral("SELECT n AS NUMERO FROM r;"); },
         {}, diseno},
        {"without a version", [] { return QStringLiteral("DROP TABLE T_VERSION;"); }, {}, diseno},
        {"newer version", [] { return QStringLiteral("INSERT INTO T_VERSION (NUMERO) SELECT MAX(NUMERO) + 1 FROM T_VERSION;"); },
         {}, diseno},
        {"read database", [] { return QString(); }, QStringLiteral("QORVAR10.MDB"), otroFichero},
        {"design template", [] { return QString(); }, QStringLiteral("QORVAW10VB.MDB"), otroFichero},
        {"network database", [] { return QString(); }, QStringLiteral("QORVAN10.MDB"), otroFichero},
    };
    // The temporary folder, of the test's own: nothing may be left in it.
    const QByteArray temporalAntes = qgetenv("QORVA_TEMP_DIR");
    const QString temporal = m_dir.path() + QStringLiteral("/temp");
    ASSERT_TRUE(QDir().mkpath(temporal));
    qputenv("QORVA_TEMP_DIR", temporal.toUtf8());
    struct Devolver {
        QByteArray valor;
        ~Devolver() { valor.isNull() ? qunsetenv("QORVA_TEMP_DIR") : qputenv("QORVA_TEMP_DIR", valor); }
    } devolver{temporalAntes};
    auto enTemporal = [&] {
        QStringList nombres = QDir(temporal).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        nombres.removeAll(QStringLiteral("runs"));
        return nombres;
    };
    const QByteArray original = testsupport::readFile(bd());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(testsupport::writeFile(bd(), original));
        const QString cambio = caso.cambio();
        if (!cambio.isEmpty())
            manipular(bd(), cambio);
        QFile::remove(copias() + QStringLiteral("/copia.KVO"));
        QByteArray copia = testsupport::readFile(salvar());
        if (!caso.nombreEntrada.isEmpty())
            copia.replace(120 + 30, 15, caso.nombreEntrada.toLatin1().leftJustified(15, ' '));
        ASSERT_TRUE(testsupport::writeFile(copias() + QStringLiteral("/copia.KVO"), copia));
        // The user's database, holding data of its own.
        ASSERT_TRUE(testsupport::writeFile(bd(), original));
        if (caso.booAnterior)
            versionSiguiente(bd());
        cambiar();
        const QByteArray antes = testsupport::readFile(bd());
        for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            SCOPED_TRACE(idioma.toStdString());
            m_box->clear();
            m_ventanas->intInformes = 0;
            auto g = gestor(idioma);
            bool cancelado = false;
            QElapsedTimer reloj;
            reloj.start();
            EXPECT_FALSE(restaurar(copias() + QStringLiteral("/copia.KVO"), cancelado, true, g.get()));
            EXPECT_LT(reloj.elapsed(), 15000);
            ASSERT_FALSE(cajas().isEmpty());
            EXPECT_TRUE(cajas().last().contains(caso.mensajes.section(u'|', idioma == u"C" ? 0 : 1, idioma == u"C" ? 0 : 1)))
                << cajas().join(u'\n').toStdString();
            EXPECT_EQ(m_ventanas->intInformes, 0);
            EXPECT_EQ(testsupport::readFile(bd()), antes);
            EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
            EXPECT_EQ(enTemporal(), QStringList());
            EXPECT_EQ(QDir(copias()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("copia.KVO")});
        }
    }
    // A sound copy of the same database still restores, the engine's statistics in it.
    ASSERT_TRUE(testsupport::writeFile(bd(), original));
    manipular(bd(), QStringLiteral("ANALYZE;"));
    const QByteArray sana = testsupport::readFile(bd());
    QFile::remove(copias() + QStringLiteral("/copia.KVO"));
    const QString buena = salvar();
    cambiar();
    bool cancelado = true;
    ASSERT_TRUE(restaurar(buena, cancelado)) << cajas().join(u'\n').toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(testsupport::readFile(bd()), sana);
}

// A backup of two files restores the write database (its last entry) and shows the report too.
TEST_F(CopiaTest, TwoEntryBackupShowsTheReportAndRestoresTheWriteDatabase)
{
    ASSERT_TRUE(testsupport::writeFile(trabajo() + QStringLiteral("/NOTAS.TXT"), "notas"));
    const QStringList filasCopia = filasDe(bd());
    auto g = gestor();
    g->booAgregarFichero({}, QStringLiteral("NOTAS.TXT"));
    g->booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
    m_ventanas->strRutaNombre = copias() + QStringLiteral("/dos.KVO");
    QString fichero;
    bool cancelado = true;
    ASSERT_TRUE(g->booSalvar(fichero, cancelado)) << cajas().join(u'\n').toStdString();
    QFile::remove(trabajo() + QStringLiteral("/NOTAS.TXT"));
    cambiar();
    ASSERT_TRUE(restaurar(fichero, cancelado)) << cajas().join(u'\n').toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(m_ventanas->intInformes, 1);
    EXPECT_EQ(filasDe(bd()), filasCopia);
    EXPECT_FALSE(QFileInfo::exists(trabajo() + QStringLiteral("/NOTAS.TXT")));
}

// The Jet reader runs from the program folder.
class CopiaJetTest : public CopiaTest {
public:
    void SetUp() override
    {
        CopiaTest::SetUp();
        m_programa = qgetenv("QORVA_PROGRAM_DIR");
        const QString programa = m_dir.path() + QStringLiteral("/programa");
        ASSERT_TRUE(QDir().mkpath(programa));
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("LECTORJET")), programa + QStringLiteral("/LECTORJET")));
        qputenv("QORVA_PROGRAM_DIR", programa.toUtf8());
    }
    void TearDown() override
    {
        if (m_programa.isNull())
            qunsetenv("QORVA_PROGRAM_DIR");
        else
            qputenv("QORVA_PROGRAM_DIR", m_programa);
        CopiaTest::TearDown();
    }
    QByteArray m_programa;
};

TEST_F(CopiaJetTest, JetCopyIsRestoredWithItsRowsAndADamagedOneIsRefused)
{
    const QString jet = testsupport::sourceDir() + QStringLiteral("/tests/main/shell/fixtures/DateTestDatabase.mdb");
    // What the Jet file holds, read by the reader itself.
    platform::EngineError error;
    QStringList columnas;
    QStringList filasJet;
    {
        auto lector = platform::ReadOnlyDatabase::open(jet, error);
        ASSERT_TRUE(lector) << error.description.toStdString();
        columnas = lector->columnNames(QStringLiteral("DateTest"));
        lector->readRows(QStringLiteral("DateTest"), columnas, [&](const std::vector<Variant> &p_Valores) {
            QStringList fila;
            for (const Variant &valor : p_Valores)
                fila << valor.toString();
            filasJet << fila.join(u'|');
        });
    }
    ASSERT_FALSE(filasJet.isEmpty());
    // A template whose design has that table among its data tables.
    const QString plantilla = m_dir.path() + QStringLiteral("/QORVAW10VB.MDB");
    ASSERT_TRUE(QFile::copy(this->plantilla(), plantilla));
    QFile::setPermissions(plantilla, QFile::ReadOwner | QFile::WriteOwner);
    QStringList definicion;
    for (const QString &columna : columnas)
        definicion << u'"' + columna + QStringLiteral("\" TEXT");
    manipular(plantilla, QStringLiteral("CREATE TABLE DATETEST (%1);").arg(definicion.join(u',')));
    ASSERT_TRUE(QFile::remove(bd()));
    ASSERT_TRUE(QFile::copy(plantilla, bd()));
    QFile::setPermissions(bd(), QFile::ReadOwner | QFile::WriteOwner);
    rellenar(bd(), 2, 4);
    const QByteArray antes = testsupport::readFile(bd());

    // `p_booProgramaReal`: the program's own data tables besides DATETEST, which the file has not.
    auto restaurarJet = [&](const QByteArray &p_Jet, bool &p_booCancelado, bool p_booProgramaReal = false) {
        // The backup as the other systems' program makes it: the Jet file under the write
        // database's name.
        const QByteArray propia = testsupport::readFile(bd());
        EXPECT_TRUE(testsupport::writeFile(bd(), p_Jet));
        QFile::remove(copias() + QStringLiteral("/jet.KVO"));
        const QString copia = salvar(QStringLiteral("jet.KVO"));
        EXPECT_TRUE(testsupport::writeFile(bd(), propia));
        auto g = gestor();
        g->strBDPlantilla = plantilla;
        g->colConsultas.add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
        auto conversor = std::make_shared<ClsConversionBD>();
        if (p_booProgramaReal)
            QORVA_MAIN::RegistrarTablasEscritura(*conversor);
        conversor->booAgregarTabla(QStringLiteral("DATETEST"), true);
        g->objConversorBD = conversor;
        m_ventanas->strRutaEleccion = copia;
        m_box->clear();
        m_ventanas->intInformes = 0;
        return g->booRestaurar(p_booCancelado, true);
    };

    // Damaged ones: the catalogue page zeroed, the file cut in half. Refused within the
    // reader's limit (10 s for a file this small), nothing changed.
    const QByteArray entero = testsupport::readFile(jet);
    QByteArray sinCatalogo = entero;
    sinCatalogo.replace(2 * 4096, 4096, QByteArray(4096, '\0'));
    bool cancelado = false;
    for (const QByteArray &danado : {sinCatalogo, entero.left(entero.size() / 2)}) {
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(restaurarJet(danado, cancelado));
        EXPECT_LT(reloj.elapsed(), 20000);
        ASSERT_FALSE(cajas().isEmpty());
        EXPECT_TRUE(cajas().last().contains(QStringLiteral("no se puede leer"))) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(m_ventanas->intInformes, 0);
        EXPECT_EQ(testsupport::readFile(bd()), antes);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
    }

    // A sound Jet file of another design (none of the program's data tables): refused as such,
    // nothing changed.
    EXPECT_FALSE(restaurarJet(entero, cancelado, true));
    ASSERT_FALSE(cajas().isEmpty());
    EXPECT_TRUE(cajas().last().contains(QStringLiteral("tiene un diseño que no es el de este programa"))) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(m_ventanas->intInformes, 0);
    EXPECT_EQ(testsupport::readFile(bd()), antes);
    EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();

    // The sound one of the program's design: its rows in the data table, the other tables empty
    // as in the file.
    ASSERT_TRUE(restaurarJet(testsupport::readFile(jet), cancelado)) << cajas().join(u'\n').toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(m_ventanas->intInformes, 1);
    auto base = platform::Database::open(bd(), false, true, error);
    ASSERT_TRUE(base);
    QStringList filas;
    QStringList citadas;
    for (const QString &columna : columnas)
        citadas << u'"' + columna + u'"';
    platform::RowReader lector = base->read(QStringLiteral("SELECT %1 FROM DATETEST").arg(citadas.join(u',')));
    while (lector.next()) {
        QStringList fila;
        for (int i = 0; i < columnas.size(); ++i)
            fila << lector.value(i).toString();
        filas << fila.join(u'|');
    }
    EXPECT_EQ(filas, filasJet);
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM PERSONAS")).toLong().value_or(-1), 0);
    EXPECT_EQ(testsupport::readFile(trabajo() + QStringLiteral("/_bak/QORVAW101.BAK")), antes);
}

// A Jet copy's amounts, whole numbers, yes/no and dates, as the Jet reader hands them over
// (text), reach the write database exactly: amounts as amounts, even where the nearest real
// would merge two of them, whole numbers as numbers, the rest as the text they were.
TEST_F(CopiaJetTest, JetValuesOfEveryKindReachTheTypedColumnsExactly)
{
    const QString programa = qEnvironmentVariable("QORVA_PROGRAM_DIR") + QStringLiteral("/LECTORJET");
    ASSERT_TRUE(QFile::remove(programa));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LECTOR_JET_FIJO), programa));
    // The backup as the other systems' program makes it: a Jet file under the write database's name.
    const QByteArray propia = testsupport::readFile(bd());
    ASSERT_TRUE(testsupport::writeFile(bd(), QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\0')));
    const QString copia = salvar(QStringLiteral("jet.KVO"));
    ASSERT_TRUE(testsupport::writeFile(bd(), propia));
    bool cancelado = true;
    ASSERT_TRUE(restaurar(copia, cancelado)) << cajas().join(u'\n').toStdString();
    ASSERT_FALSE(cancelado);

    platform::EngineError error;
    auto base = platform::Database::open(bd(), false, true, error);
    ASSERT_TRUE(base) << error.description.toStdString();
    auto filas = [&](const QString &p_strConsulta) {
        QStringList resultado;
        platform::RowReader lector = base->read(p_strConsulta);
        while (lector.next()) {
            QStringList fila;
            for (int i = 0; i < lector.fieldCount(); ++i)
                fila << (lector.value(i).isNull() ? QStringLiteral("<null>") : lector.value(i).toString());
            resultado << fila.join(u'|');
        }
        return resultado;
    };
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM, BASE_IMP, typeof(EJER_DECL), EJER_DECL FROM OPERACIONES ORDER BY NIF_COM")),
              QStringList({QStringLiteral("A1|18|integer|2011"), QStringLiteral("A2|-1234.56|integer|2011"),
                           QStringLiteral("A3|0.0001|integer|2011"), QStringLiteral("A4|922337203685.4774|integer|2011"),
                           QStringLiteral("A5|922337203684.0003|integer|2011"), QStringLiteral("A6|<null>|integer|2011")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT BASE_RECT, EJERCICIO FROM RECTIFICACIONES")),
              QStringList{QStringLiteral("-98765432109.8765|2010")});
    EXPECT_EQ(filas(QStringLiteral("SELECT SUSTITUTIVA, CAMBIO_PERIODO, FECHA, typeof(SECUENCIA) FROM DECLARACIONES")),
              QStringList{QStringLiteral("1|0|20/04/2011|integer")});
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NOMBRE, COD_MUN FROM PERSONAS")),
              QStringList{QStringLiteral("00000001R|ARANTZAGA S.L.|7")});
}

// A Jet copy with one table, or one column of a data table, that the program's design lacks is
// a copy of another design: refused as such before anything is read, the database unchanged.
TEST_F(CopiaJetTest, AJetCopyWithOneTableOrOneColumnMoreIsRefusedAsAnotherDesign)
{
    const QString programa = qEnvironmentVariable("QORVA_PROGRAM_DIR") + QStringLiteral("/LECTORJET");
    ASSERT_TRUE(QFile::remove(programa));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LECTOR_JET_FIJO), programa));
    const QByteArray propia = testsupport::readFile(bd());
    for (const char *marca : {"TABLA_DE_MAS", "COLUMNA_DE_MAS"}) {
        SCOPED_TRACE(marca);
        // The backup as the other systems' program makes it: a Jet file under the write database's name.
        ASSERT_TRUE(testsupport::writeFile(bd(), QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + marca +
                                                     QByteArray(4000, '\0')));
        QFile::remove(copias() + QStringLiteral("/jet.KVO"));
        const QString copia = salvar(QStringLiteral("jet.KVO"));
        ASSERT_TRUE(testsupport::writeFile(bd(), propia));
        m_box->clear();
        m_ventanas->intInformes = 0;
        bool cancelado = false;
        EXPECT_FALSE(restaurar(copia, cancelado));
        EXPECT_EQ(cajas(), QStringList{QStringLiteral("Restaurar copia de seguridad|La base de datos de la copia de "
                                                      "seguridad tiene un diseño que no es el de este programa y no "
                                                      "se puede restaurar. No se ha modificado nada.")});
        EXPECT_EQ(m_ventanas->intInformes, 0);
        EXPECT_EQ(testsupport::readFile(bd()), propia);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
    }
}

// The safety copy is a hard link to the user's database: in a "_bak" that another account made
// first in a work folder open to all (mode 1777), or one that accounts outside the work folder's
// group can write in, that account could take the copy away or fill its names. Such a folder
// refuses the restore before anything is replaced; the user's own, or one of the work folder's
// group closed to others, keeps the copy.
TEST_F(CopiaTest, ARestoreKeepsItsSafetyCopyOnlyInAFolderNoOtherAccountCanWrite)
{
    const QString copia = salvar();
    cambiar();
    const QByteArray propia = testsupport::readFile(bd());
    // The other account reaches the work folder through the test's own folder.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo()).constData(), 01777), 0);
    struct stat datosTrabajo = {};
    ASSERT_EQ(::stat(QFile::encodeName(trabajo()).constData(), &datosTrabajo), 0);
    const QString bak = trabajo() + QStringLiteral("/_bak");
    const QByteArray bak8 = QFile::encodeName(bak);
    // Made by this account, then given to `p_Dueno` and `p_Grupo` (-1: as made) with `p_Modo`.
    auto propio = [&](uid_t p_Dueno, gid_t p_Grupo, mode_t p_Modo) {
        return ::mkdir(bak8.constData(), 0700) == 0 && ::chown(bak8.constData(), p_Dueno, p_Grupo) == 0 &&
               ::chmod(bak8.constData(), p_Modo) == 0;
    };
    struct Caso {
        const char *nombre;
        bool otraCuenta;  // needs a second account of the machine
        std::function<bool()> hacer;
        bool guarda;
        const char *idioma = "C";
    };
    const Caso casos[] = {
        {"another account's, open to all", true,
         [&] {
             return comoCuenta(kOtraCuenta, [&] {
                 return ::mkdir(bak8.constData(), 0777) == 0 && ::chmod(bak8.constData(), 0777) == 0;
             });
         },
         false},
        {"another account's, closed to others", true,
         [&] { return comoCuenta(kOtraCuenta, [&] { return ::mkdir(bak8.constData(), 0755) == 0; }); }, false},
        {"the user's, open to all", false, [&] { return propio(uid_t(-1), gid_t(-1), 0777); }, false, "E"},
        {"the user's, open to all but sticky", false, [&] { return propio(uid_t(-1), gid_t(-1), 01777); }, false},
        {"the user's, writable by a group not the work folder's", true,
         [&] { return propio(uid_t(-1), kOtraCuenta, 0770); }, false},
        {"another account's in the work folder's group", true,
         [&] { return propio(kOtraCuenta, datosTrabajo.st_gid, 0770); }, true},
        {"the user's own", false, [&] { return propio(uid_t(-1), gid_t(-1), 0700); }, true},
    };
    bool omitidos = false;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.otraCuenta && ::geteuid() != 0) {
            omitidos = true;
            continue;
        }
        QDir(bak).removeRecursively();
        ASSERT_TRUE(testsupport::writeFile(bd(), propia));
        ASSERT_TRUE(caso.hacer());
        m_box->clear();
        const QString idioma = QString::fromLatin1(caso.idioma);
        const QString anterior = idiomaEjecucion().strCodigo();
        platform::setIdiomaEjecucion(idioma);
        bool cancelado = true;
        auto g = gestor(idioma);
        const bool hecho = restaurar(copia, cancelado, true, g.get());
        platform::setIdiomaEjecucion(anterior);
        EXPECT_FALSE(cancelado);
        if (caso.guarda) {
            EXPECT_TRUE(hecho) << cajas().join(u'\n').toStdString();
            EXPECT_EQ(testsupport::readFile(bak + QStringLiteral("/QORVAW101.BAK")), propia);
            EXPECT_NE(testsupport::readFile(bd()), propia);
            continue;
        }
        EXPECT_FALSE(hecho);
        ASSERT_EQ(cajas().size(), 1) << cajas().join(u'\n').toStdString();
        const QString porque = idioma == u"E" ? QStringLiteral("'%1' karpeta, uneko datu-basea ordeztu aurretik "
                                                               "gordetzen den lekua, beste erabiltzaile batena da edo "
                                                               "beste erabiltzaile batzuek alda dezakete")
                                              : QStringLiteral("La carpeta '%1', donde se guarda la base de datos actual "
                                                               "antes de sustituirla, es de otro usuario o la pueden "
                                                               "modificar otros usuarios");
        EXPECT_TRUE(cajas().first().contains(porque.arg(bak))) << cajas().first().toStdString();
        EXPECT_EQ(testsupport::readFile(bd()), propia);
        EXPECT_EQ(restos(), QStringList{QStringLiteral("_bak")});
    }
    if (omitidos)
        GTEST_SKIP() << "the cases of another account need a second account of the machine";
}
