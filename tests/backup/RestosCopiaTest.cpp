// What a killed save or restore leaves (the expanded backup in "_TmpCs…" of the work folder,
// the compressed bodies "KVO….TMP" in the temporary folder, the new backup "QORVA_TMP_….TMP"
// beside the chosen one, the converter's work copy beside the database) is removed when the
// shipped program next starts; the same files of a run that still lives are kept. Runs killed
// at any moment leave the database whole and, after that start, nothing of theirs anywhere.
#include "CopiaSeguridadFixture.h"

#include "LecturaSegura.h"
#include "RunLeftovers.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>

using namespace copiatest;

namespace {

class RestosCopiaTest : public CopiaTest {
public:
    void SetUp() override
    {
        CopiaTest::SetUp();
        m_temporal = qgetenv("QORVA_TEMP_DIR");
        ASSERT_TRUE(QDir().mkpath(temporal()));
        // The sweep reads the run records of this temporary folder alone.
        qputenv("QORVA_TEMP_DIR", temporal().toUtf8());
    }
    void TearDown() override
    {
        for (auto &run : m_runs) {
            run->kill();
            run->waitForFinished(5000);
        }
        if (m_temporal.isNull())
            qunsetenv("QORVA_TEMP_DIR");
        else
            qputenv("QORVA_TEMP_DIR", m_temporal);
        CopiaTest::TearDown();
    }
    QString temporal() const { return m_dir.path() + QStringLiteral("/temp"); }

    // A run of the library stopped midway, once its work files are written.
    QProcess &detenida(const QString &p_strModo, const QString &p_strCopia)
    {
        auto run = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QORVA_TEMP_DIR"), temporal());
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run->setProcessEnvironment(entorno);
        run->start(QStringLiteral(COPIA_INTERRUMPIDA), {p_strModo, trabajo(), p_strCopia, plantilla()});
        while (run->state() != QProcess::NotRunning && !run->canReadLine())
            run->waitForReadyRead(10000);
        EXPECT_EQ(run->readLine().trimmed(), "listo") << run->readAllStandardError().toStdString();
        m_runs.push_back(std::move(run));
        return *m_runs.back();
    }
    // The shipped program started as a user starts it, on a program folder of the test's own
    // (its files copied, its programs linked: never written), past its first run; ended once
    // `p_Hecho` holds.
    void arrancarPrograma(const std::function<bool()> &p_Hecho)
    {
        const QString programa = m_dir.path() + QStringLiteral("/programa");
        const QString usuario = m_dir.path() + QStringLiteral("/usuario");
        ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(usuario));
        const QDir dist(testsupport::distDir());
        for (const QFileInfo &fichero : dist.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString destino = programa + u'/' + fichero.fileName();
            if (fichero.isExecutable()) {
                ASSERT_TRUE(QFile::link(fichero.absoluteFilePath(), destino)) << destino.toStdString();
            } else {
                ASSERT_TRUE(QFile::copy(fichero.absoluteFilePath(), destino)) << destino.toStdString();
                QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
            }
        }
        ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/QORVA_2010.INI"),
                                           "[Opciones]\r\nIdioma=C\r\n[TRUSK]\r\nActiva=N\r\n"
                                           "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nMostrar=N\r\n"));
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QORVA_PROGRAM_DIR"), programa);
        entorno.insert(QStringLiteral("QORVA_WINDOWS_DIR"), usuario);
        entorno.insert(QStringLiteral("QORVA_TEMP_DIR"), temporal());
        entorno.insert(QStringLiteral("HOME"), usuario);
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.remove(QStringLiteral("QORVA_DIST_DIR"));
        proceso.setProcessEnvironment(entorno);
        proceso.setWorkingDirectory(usuario);
        proceso.start(dist.filePath(QStringLiteral("QORVA_2010")), {});
        ASSERT_TRUE(proceso.waitForStarted(30000)) << proceso.errorString().toStdString();
        const bool hecho = QTest::qWaitFor([&] { return p_Hecho() || proceso.state() != QProcess::Running; }, 120000);
        proceso.kill();
        proceso.waitForFinished(30000);
        EXPECT_TRUE(hecho && p_Hecho()) << proceso.readAllStandardError().toStdString();
    }
    static void matar(QProcess &p_Run)
    {
        ::kill(pid_t(p_Run.processId()), SIGKILL);
        EXPECT_TRUE(p_Run.waitForFinished(10000));
    }
    QStringList en(const QString &p_strCarpeta, const QString &p_strPatron) const
    {
        return QDir(p_strCarpeta).entryList({p_strPatron}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // A run of the library started to its end; the caller waits for it or kills it.
    std::unique_ptr<QProcess> entera(const QString &p_strModo, const QString &p_strCopia)
    {
        auto run = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QORVA_TEMP_DIR"), temporal());
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run->setProcessEnvironment(entorno);
        run->start(QStringLiteral(COPIA_INTERRUMPIDA), {p_strModo + QStringLiteral("-entera"), trabajo(), p_strCopia, plantilla()});
        EXPECT_TRUE(run->waitForStarted(10000));
        return run;
    }

    QByteArray m_temporal;
    std::vector<std::unique_ptr<QProcess>> m_runs;
};

TEST_F(RestosCopiaTest, TheSweepRemovesWhatKilledRunsLeftAndKeepsWhatALiveOneHolds)
{
    const QString copia = salvar();
    const QString nueva = copias() + QStringLiteral("/nueva.KVO");
    QProcess &viva = detenida(QStringLiteral("restaurar"), copia);
    const QStringList deLaViva = en(trabajo(), QStringLiteral("_TmpCs*"));
    ASSERT_EQ(deLaViva.size(), 1);
    matar(detenida(QStringLiteral("restaurar"), copia));
    matar(detenida(QStringLiteral("salvar"), nueva));
    // What they left: a whole copy of the database among it.
    const QStringList carpetas = en(trabajo(), QStringLiteral("_TmpCs*"));
    ASSERT_EQ(carpetas.size(), 2);
    for (const QString &carpeta : carpetas)
        EXPECT_EQ(testsupport::readFile(trabajo() + u'/' + carpeta + QStringLiteral("/QORVAW10.MDB")),
                  testsupport::readFile(bd()));
    ASSERT_EQ(en(temporal(), QStringLiteral("KVO*.TMP")).size(), 1);
    ASSERT_EQ(en(copias(), QStringLiteral("QORVA_TMP_*.TMP")).size(), 1);

    // The next start removes them.
    arrancarPrograma([&] {
        return en(trabajo(), QStringLiteral("_TmpCs*")).size() == 1 && en(temporal(), QStringLiteral("KVO*.TMP")).isEmpty() &&
               en(copias(), QStringLiteral("QORVA_TMP_*.TMP")).isEmpty();
    });
    EXPECT_EQ(en(trabajo(), QStringLiteral("_TmpCs*")), deLaViva);
    EXPECT_EQ(en(temporal(), QStringLiteral("KVO*.TMP")), QStringList());
    EXPECT_EQ(en(copias(), QStringLiteral("QORVA_TMP_*.TMP")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(nueva));

    // Once that run ends too, what it held goes at the next sweep.
    matar(viva);
    platform::leftovers::removeThoseOfDeadRuns();
    EXPECT_EQ(en(trabajo(), QStringLiteral("_TmpCs*")), QStringList());
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files), QStringList{QStringLiteral("copia.KVO")});
}

TEST_F(RestosCopiaTest, RunsKilledAtRandomMomentsLeaveTheDatabaseWholeAndNothingAfterTheNextStart)
{
    ASSERT_TRUE(QFile::remove(bd()));
    const QString creada = copiadatos::strCrearBD(plantilla(), bd(), 20, 20000);
    ASSERT_TRUE(creada.isEmpty()) << creada.toStdString();
    const QString copia = salvar();
    const QStringList filas = filasDe(bd());
    // How long each takes to its end, start-up included: the kills fall anywhere in it.
    qint64 duracion[2] = {0, 0};
    const QString modos[2] = {QStringLiteral("salvar"), QStringLiteral("restaurar")};
    const QString nueva = copias() + QStringLiteral("/nueva.KVO");
    for (int modo = 0; modo < 2; ++modo) {
        QElapsedTimer reloj;
        reloj.start();
        std::unique_ptr<QProcess> run = entera(modos[modo], modo == 0 ? nueva : copia);
        ASSERT_TRUE(run->waitForFinished(120000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
        duracion[modo] = reloj.elapsed();
    }
    ASSERT_TRUE(QFile::remove(nueva));
    QDir(trabajo() + QStringLiteral("/_bak")).removeRecursively();

    QRandomGenerator azar(349);
    for (int vuelta = 0; vuelta < 12; ++vuelta) {
        const int modo = vuelta % 2;
        const int espera = int(azar.bounded(quint32(duracion[modo] * 11 / 10 + 1)));
        SCOPED_TRACE(testing::Message() << modos[modo].toStdString() << " killed after " << espera << " ms");
        std::unique_ptr<QProcess> run = entera(modos[modo], modo == 0 ? nueva : copia);
        // A run that ended first is not killed: its id may already be another process's.
        if (!run->waitForFinished(espera) && run->processId() > 0)
            ::kill(pid_t(run->processId()), SIGKILL);
        ASSERT_TRUE(run->state() == QProcess::NotRunning || run->waitForFinished(10000));
        // Whole after every kill: the rows it had, which the backup holds too.
        EXPECT_EQ(filasDe(bd()), filas);
    }

    // What a run makes, by the names it gives them, in every folder it writes to.
    auto restos = [&] {
        QStringList hallados;
        const std::pair<QString, QStringList> carpetas[] = {
            {trabajo(), {QStringLiteral("_TmpCs*"), QStringLiteral("QORVA_TMP_*"), QStringLiteral("*-journal"),
                         QStringLiteral("*-mj*")}},
            {copias(), {QStringLiteral("QORVA_TMP_*"), QStringLiteral("*-journal")}},
            {temporal(), {QStringLiteral("KVO*")}},
        };
        for (const auto &[carpeta, patrones] : carpetas)
            for (const QString &patron : patrones)
                for (const QString &nombre : en(carpeta, patron))
                    hallados << carpeta + u'/' + nombre;
        return hallados;
    };
    arrancarPrograma([&] { return restos().isEmpty(); });
    EXPECT_EQ(restos(), QStringList());
    // A save that got to its end left a sound backup; none left a part of one.
    if (QFileInfo::exists(nueva)) {
        auto g = gestor();
        EXPECT_TRUE(g->booRecuperarCabeceras(nueva)) << cajas().join(u'\n').toStdString();
    }
    EXPECT_EQ(filasDe(bd()), filas);
    QString fallo;
    EXPECT_TRUE(backup::booBaseDatosIntegra(bd(), fallo)) << fallo.toStdString();
}

}  // namespace
