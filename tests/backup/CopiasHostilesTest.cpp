// Restores of copies made to harm: a design that is not the program's (hidden triggers, tables
// missing, a view that never ends, another version's design replaced), a file of the work
// folder other than the write database; each refused in the user's language before the report,
// in bounded time, with the user's database byte for byte as it was and nothing left behind.
// Copies of the other systems' desktop engine (Jet) are read into the template; a damaged one is
// refused. A run killed in the middle of a save or a restore leaves its work files to the next
// start, which removes them unless their run still lives.

#include "CopiaSeguridadFixture.h"

#include "ReadOnlyDatabase.h"
#include "RunLeftovers.h"
#include "StorageTesting.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>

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
