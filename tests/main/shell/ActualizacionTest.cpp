// The write database's version check and upgrade at start-up, on real files of the shipped
// design, and as a separate program killed part-way.

#include "BDEscrituraDatos.h"
#include "ClsConfInstalacion.h"
#include "ClsConversionBD.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using datosescritura::filas;
using datosescritura::tablasUsuario;

// Runs the start-up upgrade of the write database on real files in a temporary folder, in this
// process or in a helper program that can be killed. preparar() lays out a version 2 template and
// a version 1 user database and records the latter's bytes and rows; completar() then does what a
// start does. A refusal is judged by unchanged bytes, an upgrade by equal rows, the new version
// and the kept copy of the old file. Connections are closed before the file's bytes are compared.
class ActualizacionTest : public ::testing::Test {
public:
    void SetUp() override { preparar(); }
    // Kept apart from SetUp() because the refusal test calls it again for each case. It empties
    // the folder first, since QFile::copy does not overwrite an existing file.
    void preparar()
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const QString &fichero : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(ruta(fichero));
        // The template of a newer design: version 2, a new column in OPERADORES.
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), ruta(QStringLiteral("QORVAW10VB.MDB"))));
        ejecutar(ruta(QStringLiteral("QORVAW10VB.MDB")),
                 {QStringLiteral("INSERT INTO T_VERSION VALUES (2)"),
                  QStringLiteral("ALTER TABLE OPERADORES ADD COLUMN NOTA TEXT(20) DEFAULT 'sin nota'")});
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAN10.MDB")), ruta(QStringLiteral("QORVAN10.MDB"))));
        // The user's database of the design before: version 1 with a column dropped since.
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), escritura()));
        // Read and write for owner and group, nothing for others. The upgrade tests check that the
        // file which replaces this one has the same rights.
        QFile::setPermissions(escritura(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        ejecutar(escritura(), {QStringLiteral("ALTER TABLE PERSONAS ADD COLUMN ANTIGUA TEXT(5)")});
        {
            // The block closes the connection before the bytes are recorded in m_antes, so the
            // file has its final content by then.
            platform::EngineError error;
            auto bd = platform::Database::open(escritura(), false, false, error);
            ASSERT_TRUE(bd);
            datosescritura::rellenar(*bd, 5, 40);
            bd->execute(QStringLiteral("UPDATE PERSONAS SET ANTIGUA = 'x'"));
        }
        ASSERT_TRUE(testsupport::writeFile(ini(), "[Instalacion]\r\nPrimeraVez=N\r\n"));
        m_antes = testsupport::readFile(escritura());
        m_filasAntes = todasLasFilas(escritura());
    }

    QString ruta(const QString &p_strNombre) const { return m_dir.path() + u'/' + p_strNombre; }
    QString escritura() const { return ruta(QStringLiteral("QORVAW10.MDB")); }
    QString ini() const { return ruta(QStringLiteral("QORVA_2010.INI")); }

    // Static so that the lambdas in the refusal test's case table, which capture nothing, can call
    // it. It returns void because ASSERT_TRUE can only be used in a function that does.
    static void ejecutar(const QString &p_strBD, const QStringList &p_Sentencias)
    {
        platform::EngineError error;
        auto bd = platform::Database::open(p_strBD, false, false, error);
        ASSERT_TRUE(bd) << error.description.toStdString();
        for (const QString &sentencia : p_Sentencias)
            bd->execute(sentencia);
    }
    // Every user row, by the columns the newer design kept.
    static QStringList todasLasFilas(const QString &p_strBD)
    {
        platform::EngineError error;
        auto bd = platform::Database::open(p_strBD, false, true, error);
        // A database that does not open gives a marker line instead of an empty list, so it cannot
        // be taken for one without rows.
        if (!bd)
            return {QStringLiteral("<no abre>")};
        QStringList resultado;
        for (const QString &tabla : tablasUsuario()) {
            QStringList columnas;
            // ANTIGUA exists only in the old design and NOTA only in the new one. Leaving both out
            // makes the list read before an upgrade comparable with the one read after it.
            for (const platform::FieldInfo &campo : bd->fields(tabla))
                if (campo.name != QLatin1String("ANTIGUA") && campo.name != QLatin1String("NOTA"))
                    columnas << campo.name;
            for (const QString &fila : filas(*bd, tabla, columnas))
                resultado << tabla + u':' + fila;
        }
        return resultado;
    }
    // T_VERSION can hold several rows, since a new version is inserted beside the old one: with 1
    // and 2 stored the result is 2. A database that does not open, or has no number there, gives
    // -1.
    static int32_t version(const QString &p_strBD)
    {
        platform::EngineError error;
        auto bd = platform::Database::open(p_strBD, false, true, error);
        return bd ? int32_t(bd->scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION")).toLong().value_or(-1)) : -1;
    }
    // Builds its objects anew on each call, so two calls in a row behave like two starts of the
    // program and share only what is on disk.
    bool completar()
    {
        auto conversor = std::make_shared<ClsConversionBD>();
        // The converter learns its tables here, before the installation step runs. A template with
        // a table outside this list, such as OTRA in the refusal test, makes the upgrade fail.
        QORVA_MAIN::RegistrarTablasEscritura(*conversor);
        ClsConfInstalacion instalacion(m_dir.path());
        instalacion.strBDVacia = QStringLiteral("QORVAW10VB.MDB");
        instalacion.clsConverBD = conversor;
        instalacion.AgregarArchivosRed(escritura(), QStringLiteral("BD_ESCRITURA"));
        instalacion.AgregarArchivosRed(ruta(QStringLiteral("QORVAN10.MDB")), QString());
        instalacion.StrFicheroINI = ini();
        return instalacion.booCompletarInstalacion();
    }
    // Finds working files by their prefixes. The kept copy QORVAW10_V1.MDB matches neither
    // pattern, so this list can be empty after an upgrade that did keep its backup.
    QStringList sobrantes() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("KVO*"), QStringLiteral("QORVA_TMP_*")}, QDir::Files);
    }
    QStringList cajas() const { return m_box.box().texts(); }

    QTemporaryDir m_dir;
    // Mutable so that the const method cajas() can reach the box.
    mutable platform::ScopedMessageBox m_box;
    QByteArray m_antes;
    QStringList m_filasAntes;
};

// In a work folder the office's accounts share, the copy the upgrade keeps is the office's as
// the database was: the folder's group and its group's rights.
TEST_F(ActualizacionTest, theKeptCopyOfASharedFolderTakesItsGroupAndGroupRights)
{
    // Without root, chown to a group the user does not belong to is refused, and the test could
    // not set up its folder.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder a group of its own";
    constexpr gid_t kOficina = 64960;
    ASSERT_EQ(::chown(QFile::encodeName(m_dir.path()).constData(), 0, kOficina), 0);
    // The leading 2 is the setgid bit: on Linux, files created in the folder take its group
    // instead of the process's.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 02770), 0);
    // The database was created before the folder changed group, so it has to be given the group
    // separately.
    ASSERT_EQ(::chown(QFile::encodeName(escritura()).constData(), 0, kOficina), 0);
    ASSERT_TRUE(completar()) << cajas().join(u'\n').toStdString();
    for (const QString &fichero : {ruta(QStringLiteral("QORVAW10_V1.MDB")), escritura()}) {
        struct stat datos = {};
        ASSERT_EQ(::stat(QFile::encodeName(fichero).constData(), &datos), 0) << fichero.toStdString();
        EXPECT_EQ(datos.st_gid, kOficina) << fichero.toStdString();
        // The mask drops the file type and keeps the permission bits. A file created with 0666
        // under a umask of 022 would show 0644 here, so the rights have to be set on purpose.
        EXPECT_EQ(datos.st_mode & 07777, 0660u) << fichero.toStdString();
    }
}

TEST_F(ActualizacionTest, anOlderWriteDatabaseTakesTheNewDesignKeepsEveryRowAndIsKeptAsABackup)
{
    // 102 rows. The count makes sure that the comparison after the upgrade is not between two
    // empty or unreadable lists.
    ASSERT_EQ(m_filasAntes.size(), 1 + 5 + 5 + 5 + 40 + 40 + 1 + 5);
    ASSERT_TRUE(completar()) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(version(escritura()), 2);
    EXPECT_EQ(todasLasFilas(escritura()), m_filasAntes);
    platform::EngineError error;
    auto bd = platform::Database::open(escritura(), false, true, error);
    ASSERT_TRUE(bd);
    EXPECT_FALSE(bd->hasField(QStringLiteral("PERSONAS"), QStringLiteral("ANTIGUA")));
    // The old rows have no NOTA, so the five operators must come out with the default of the new
    // design.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORES WHERE NOTA = 'sin nota'")).toLong(), 5);
    // Closed before the next completar(), which should find the database free.
    bd.reset();
    // The old file stays as it was under a name with its version; nothing else is left over.
    EXPECT_EQ(testsupport::readFile(ruta(QStringLiteral("QORVAW10_V1.MDB"))), m_antes);
    EXPECT_TRUE(sobrantes().isEmpty()) << sobrantes().join(u' ').toStdString();
    // ReadOther is in the mask but not in the expected value, so the check also fails if others
    // can read the file.
    EXPECT_EQ(QFile::permissions(escritura()) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther),
              QFile::ReadGroup | QFile::WriteGroup);

    // The next start finds it current and writes nothing.
    const QByteArray actual = testsupport::readFile(escritura());
    EXPECT_TRUE(completar());
    EXPECT_EQ(testsupport::readFile(escritura()), actual);
    // The kept copy is named after the version it holds, so a needless second upgrade would leave
    // a V2 file.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("QORVAW10_V2.MDB"))));
}

TEST_F(ActualizacionTest, aCurrentWriteDatabaseWithoutTheListIndexesGetsThemAndKeepsItsRows)
{
    // The template of this design, and a user's database of the same version made before the
    // lists' indexes.
    QFile::remove(ruta(QStringLiteral("QORVAW10VB.MDB")));
    // This replaces the version 2 template from preparar(). Template and user database now both
    // say version 1, so only the indexes set them apart.
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), ruta(QStringLiteral("QORVAW10VB.MDB"))));
    // In alphabetical order, because the list is compared with a query result ordered by name.
    const QStringList indices{QStringLiteral("OPERACIONES_LISTA"), QStringLiteral("PERSONAS_NOMBRE"),
                              QStringLiteral("RECTIFICACIONES_LISTA")};
    QStringList borrar;
    for (const QString &indice : indices)
        borrar << QStringLiteral("DROP INDEX ") + indice;
    ejecutar(escritura(), borrar);
    // Opens the file afresh on each call and closes it on return, so it reports the indexes of
    // that moment and does not hold the database open during completar().
    auto existentes = [&] {
        platform::EngineError error;
        auto bd = platform::Database::open(escritura(), false, true, error);
        QStringList nombres;
        platform::RowReader filas = bd->read(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%_LISTA' OR name = 'PERSONAS_NOMBRE' ORDER BY name"));
        while (filas.next())
            nombres << filas.text(0);
        return nombres;
    };
    // Confirms that the DROP statements worked; otherwise the indexes found later would prove
    // nothing.
    ASSERT_EQ(existentes(), QStringList());
    const QStringList filasAntes = todasLasFilas(escritura());
    ASSERT_TRUE(completar()) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(existentes(), indices);
    // Adding indexes is not an upgrade: the version stays at 1 and no copy of the old file is
    // kept.
    EXPECT_EQ(version(escritura()), 1);
    EXPECT_EQ(todasLasFilas(escritura()), filasAntes);
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("QORVAW10_V1.MDB"))));
    // Once complete, the next start writes nothing.
    const QByteArray completa = testsupport::readFile(escritura());
    EXPECT_TRUE(completar());
    EXPECT_EQ(testsupport::readFile(escritura()), completa);
}

TEST_F(ActualizacionTest, aRefusedCheckOrUpgradeLeavesTheWriteDatabaseByteForByte)
{
    // One way to be refused: a name for the failure trace, a change made to the freshly laid out
    // files, and the full text of the message expected.
    struct Caso {
        const char *caso;
        std::function<void(ActualizacionTest &)> preparar;
        QString mensaje;
    };
    // The first case has version 3 in the user's database against 2 in the template. The second
    // empties the template's T_VERSION, which is reported as version 0. The third passes the
    // version check, 1 against 2, and is refused over the table OTRA.
    const QList<Caso> casos = {
        {"newer write database",
         [](ActualizacionTest &t) { ejecutar(t.escritura(), {QStringLiteral("INSERT INTO T_VERSION VALUES (3)")}); },
         QStringLiteral("Está trabajando con una versión de programa inferior, debe instalarse la versión superior")},
        {"template without version",
         [](ActualizacionTest &t) {
             ejecutar(t.ruta(QStringLiteral("QORVAW10VB.MDB")), {QStringLiteral("DELETE FROM T_VERSION")});
         },
         QStringLiteral("La versión de base de datos de escritura no es valida : 0")},
        {"a template with a table the program does not know",
         [](ActualizacionTest &t) {
             ejecutar(t.ruta(QStringLiteral("QORVAW10VB.MDB")),
                      {QStringLiteral("ALTER TABLE OPERADORES ADD COLUMN X LONG"),
                       QStringLiteral("CREATE TABLE OTRA (X LONG)")});
         },
         QStringLiteral("No se encuentra la tabla 'OTRA'.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The case before has altered the files, so the folder is laid out again.
        preparar();
        m_box->clear();
        caso.preparar(*this);
        // Read after the case's own change, because the first case edits the user's database
        // itself and m_antes would no longer match.
        const QByteArray antes = testsupport::readFile(escritura());
        EXPECT_FALSE(completar());
        EXPECT_TRUE(cajas().contains(caso.mensaje)) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::readFile(escritura()), antes);
        EXPECT_TRUE(sobrantes().isEmpty());
        EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("QORVAW10_V1.MDB"))));
    }
}

TEST_F(ActualizacionTest, aWriteDatabaseOpenInAnotherProgramIsNotUpgraded)
{
    platform::EngineError error;
    auto abierta = platform::Database::open(escritura(), false, true, error);
    ASSERT_TRUE(abierta);
    QProcess otro;
    // The upgrade runs in the helper so that the connection opened above belongs to a different
    // process, as the expected message says.
    otro.start(QStringLiteral(ACTUALIZAR_HELPER), {m_dir.path(), ini()});
    ASSERT_TRUE(otro.waitForFinished(30000));
    const QString salida = QString::fromUtf8(otro.readAllStandardOutput());
    EXPECT_TRUE(salida.startsWith(QStringLiteral("fail"))) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("está abierta en otro programa"))) << salida.toStdString();
    abierta.reset();
    EXPECT_EQ(testsupport::readFile(escritura()), m_antes);
    EXPECT_TRUE(sobrantes().isEmpty());
}

TEST_F(ActualizacionTest, aWriterKilledMidTransactionLeavesNoFalseErrorAndNoUpgrade)
{
    // The user's database is current; another program dies with a transaction half written.
    ejecutar(escritura(), {QStringLiteral("INSERT INTO T_VERSION VALUES (2)")});
    // The last committed state, to which the file must return byte for byte.
    const QByteArray confirmado = testsupport::readFile(escritura());
    QProcess escritor;
    escritor.start(QStringLiteral(ACTUALIZAR_HELPER), {QStringLiteral("--escribir"), escritura()});
    // The helper announces itself on its output, and the kill waits for that line so that it does
    // not land before the writing has begun.
    ASSERT_TRUE(escritor.waitForReadyRead(60000));
    ASSERT_TRUE(escritor.readAllStandardOutput().startsWith("escribiendo"));
    ::kill(pid_t(escritor.processId()), SIGKILL);
    // Waits until the killed process is gone, so that it no longer holds the file.
    escritor.waitForFinished(5000);
    // A hot journal, and pages of the dead transaction already in the file.
    ASSERT_GT(QFileInfo(escritura() + QStringLiteral("-journal")).size(), 0);
    // Together with the journal check this is a precondition: if the dead transaction had not
    // reached the file, there would be nothing to recover and the test would pass idly.
    ASSERT_NE(testsupport::readFile(escritura()), confirmado);

    ASSERT_TRUE(completar()) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("QORVAW10_V*")}), QStringList());
    EXPECT_EQ(version(escritura()), 2);
    EXPECT_EQ(todasLasFilas(escritura()), m_filasAntes);
    // SQLite rolls a hot journal back when the database is next read, which restores the
    // overwritten pages.
    EXPECT_EQ(testsupport::readFile(escritura()), confirmado);
}

TEST_F(ActualizacionTest, anUpgradeKilledDuringItsCopyLeavesAWholeFileAndTheNextStartRemovesItsLeftovers)
{
    // Enough rows for the copy to last a while.
    {
        platform::EngineError error;
        auto bd = platform::Database::open(escritura(), false, false, error);
        ASSERT_TRUE(bd);
        // One transaction for all 20000 inserts; a commit for each row would make the preparation
        // far slower.
        platform::Transaction transaccion(*bd);
        for (int i = 0; i < 20000; ++i)
            bd->execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                       "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES ('00000001A', 2011, '1T', 1, 'PT', ?, "
                                       "'E', 'CLIENTE EN MASA', 100)"),
                        {QStringLiteral("M%1").arg(i)});
        transaccion.commit();
    }
    // Taken again here, since m_antes and m_filasAntes date from before the mass rows.
    const QByteArray antes = testsupport::readFile(escritura());
    const QStringList filasAntes = todasLasFilas(escritura());
    const QStringList temporales = {QStringLiteral("QORVA_TMP_*")};
    // Puts the old database back and removes temporary files and kept copies, so that no attempt
    // profits from the one before.
    auto restaurar = [&] {
        ASSERT_TRUE(testsupport::writeFile(escritura(), antes));
        for (const QString &sobra :
             QDir(m_dir.path()).entryList({QStringLiteral("QORVA_TMP_*"), QStringLiteral("QORVAW10_V*")}, QDir::Files))
            QFile::remove(ruta(sobra));
    };
    // Starts the upgrade and waits for its first temporary file; the time from there to its end.
    auto empezar = [&](QProcess &p_Proceso) {
        p_Proceso.start(QStringLiteral(ACTUALIZAR_HELPER), {m_dir.path(), ini()});
        EXPECT_TRUE(p_Proceso.waitForStarted(10000));
        QElapsedTimer espera;
        espera.start();
        // The wait also ends after 60 seconds or when the process stops, so an upgrade that fails
        // early does not hang the test.
        while (QDir(m_dir.path()).entryList(temporales, QDir::Files).isEmpty() && espera.elapsed() < 60000 &&
               p_Proceso.state() == QProcess::Running)
            QThread::usleep(200);
    };
    qint64 copia = 0;
    {
        restaurar();
        QProcess entero;
        empezar(entero);
        QElapsedTimer reloj;
        reloj.start();
        ASSERT_TRUE(entero.waitForFinished(60000));
        ASSERT_EQ(entero.exitCode(), 0) << entero.readAllStandardOutput().toStdString();
        // At least 4 ms, so that the random range for the delay cannot shrink to nothing.
        copia = std::max<qint64>(reloj.elapsed(), 4);
    }
    // A seed of its own each run, printed so that a failing run can be repeated.
    const quint32 semilla = qEnvironmentVariableIsSet("QORVA_TEST_SEED")
                                ? quint32(qEnvironmentVariableIntValue("QORVA_TEST_SEED"))
                                : QRandomGenerator::system()->generate();
    std::printf("QORVA_TEST_SEED=%u (copy of %lld ms)\n", semilla, static_cast<long long>(copia));
    RecordProperty("seed", std::to_string(semilla));
    // The seed fixes the sequence of random draws, but the delays also scale with the measured
    // copia, so a repeated run matches only approximately.
    QRandomGenerator azar(semilla);
    constexpr int kGolpes = 8;
    int golpes = 0;
    int conSobras = 0;
    // Up to 48 attempts for 8 kills that land; an attempt whose upgrade finishes first does not
    // count.
    for (int intento = 0; intento < 6 * kGolpes && golpes < kGolpes; ++intento) {
        SCOPED_TRACE(intento);
        restaurar();
        QProcess proceso;
        empezar(proceso);
        // copia is in milliseconds and the delay in microseconds, so the factor 900 covers the
        // first nine tenths of the measured time: with 200 ms the delay stays below 180000 µs.
        QThread::usleep(azar.bounded(quint32(copia * 900)));
        ::kill(pid_t(proceso.processId()), SIGKILL);
        proceso.waitForFinished(5000);
        if (proceso.exitStatus() != QProcess::CrashExit)
            continue;  // the upgrade ended before the kill: it did not land
        ++golpes;
        // A landed kill leaves the old file whole, or the new one whole with the old one kept.
        const QByteArray despues = testsupport::readFile(escritura());
        // Changed bytes are accepted only as a complete version 2 beside the untouched old file,
        // so the backup has to exist before the database is replaced.
        if (despues != antes) {
            EXPECT_EQ(version(escritura()), 2);
            EXPECT_EQ(todasLasFilas(escritura()), filasAntes);
            EXPECT_EQ(testsupport::readFile(ruta(QStringLiteral("QORVAW10_V1.MDB"))), antes);
        }
        // A journal here would mean that the upgrade had been writing in the user's database
        // itself and not in a temporary file.
        EXPECT_FALSE(QFile::exists(escritura() + QStringLiteral("-journal")));
        if (!QDir(m_dir.path()).entryList(temporales, QDir::Files).isEmpty())
            ++conSobras;

        // The next start finishes the upgrade and removes what the dead one left.
        m_box->clear();
        EXPECT_TRUE(completar()) << cajas().join(u'\n').toStdString();
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(version(escritura()), 2);
        EXPECT_EQ(todasLasFilas(escritura()), filasAntes);
        EXPECT_EQ(QDir(m_dir.path()).entryList(temporales, QDir::Files | QDir::Hidden), QStringList());
    }
    EXPECT_EQ(golpes, kGolpes) << "kills that landed during the copy";
    // The removal above was put to the test: kills did leave temporary files behind.
    EXPECT_GT(conSobras, 0);
}

}  // namespace
