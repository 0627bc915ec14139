// Network mode: user slots and record locks between real programs on one working folder.

#include "MessageBox.h"
#include "ProfileFile.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsGestorRed.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class GestorRedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAN10.MDB")), bdRed()));
    }
    void TearDown() override
    {
        for (auto &proceso : m_procesos) {
            proceso->closeWriteChannel();
            if (!proceso->waitForFinished(5000))
                proceso->kill();
            proceso->waitForFinished(5000);
        }
    }

    QString usuarios() const { return m_dir.path() + QStringLiteral("/_Usuarios"); }
    QString bdRed() const { return m_dir.path() + QStringLiteral("/QORVAN10.MDB"); }
    // Every account of the office group may work in the shared folder; the lock database is
    // the group's.
    void compartirConGrupo(gid_t p_Grupo)
    {
        ASSERT_EQ(::chown(QFile::encodeName(m_dir.path()).constData(), 0, p_Grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 02770), 0);
        ASSERT_EQ(::chown(QFile::encodeName(bdRed()).constData(), 0, p_Grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(bdRed()).constData(), 0660), 0);
    }
    QString ini() const { return m_dir.path() + QStringLiteral("/QORVA_2010.INI"); }

    // Starts another program on the folder; answers its first line ("slot Usuario_0001.TXT").
    // With `p_Cuenta`, it runs as that account, whose personal group is its own number and who
    // belongs to the group `p_Grupo` too.
    QProcess *otroPrograma(QString &p_strPrimera, uid_t p_Cuenta = 0, gid_t p_Grupo = 0)
    {
        auto proceso = std::make_unique<QProcess>();
        if (p_Cuenta != 0)
            proceso->setChildProcessModifier([p_Cuenta, p_Grupo] {
                if (::setgroups(1, &p_Grupo) != 0 || ::setresgid(p_Cuenta, p_Cuenta, p_Cuenta) != 0 ||
                    ::setresuid(p_Cuenta, p_Cuenta, p_Cuenta) != 0)
                    ::_exit(2);
                ::umask(022);
            });
        proceso->start(QStringLiteral(RED_HOLDER), {usuarios(), bdRed()});
        EXPECT_TRUE(proceso->waitForStarted(5000));
        p_strPrimera = leerLinea(*proceso);
        m_procesos.push_back(std::move(proceso));
        return m_procesos.back().get();
    }
    static QString leerLinea(QProcess &p_proceso)
    {
        while (!p_proceso.canReadLine())
            if (!p_proceso.waitForReadyRead(10000))
                return QStringLiteral("<nada>");
        return QString::fromUtf8(p_proceso.readLine()).trimmed();
    }
    static QString orden(QProcess &p_proceso, const QString &p_strOrden)
    {
        p_proceso.write((p_strOrden + u'\n').toUtf8());
        return leerLinea(p_proceso);
    }
    // The rows of BLOQUEOS as "OBJETO|VALOR|USUARIO", in key order.
    QStringList filas() const
    {
        platform::EngineError error;
        auto bd = platform::Database::open(bdRed(), false, true, error);
        QStringList resultado;
        if (!bd)
            return {QStringLiteral("<no abre>")};
        auto lector = bd->read(QStringLiteral("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR"));
        while (lector.next())
            resultado << lector.text(0) + u'|' + lector.text(1) + u'|' + lector.text(2);
        return resultado;
    }
    std::unique_ptr<clsGestorRed> gestor(const QString &p_strIni = {})
    {
        auto red = std::make_unique<clsGestorRed>(m_dir.path(), p_strIni);
        QString carpeta = usuarios();
        EXPECT_TRUE(red->booInicializar(carpeta));
        red->strBD_RED = bdRed();
        return red;
    }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    std::vector<std::unique_ptr<QProcess>> m_procesos;
};

TEST_F(GestorRedTest, slotsAndLocksBetweenProgramsAndTheTakeOverOfAKilledHolder)
{
    QString primera;
    QProcess *a = otroPrograma(primera);
    EXPECT_EQ(primera, "slot Usuario_0001.TXT");
    QProcess *b = otroPrograma(primera);
    EXPECT_EQ(primera, "slot Usuario_0002.TXT");

    EXPECT_EQ(orden(*a, QStringLiteral("lock declarante 11111111H")), "ok");
    EXPECT_EQ(orden(*a, QStringLiteral("lock DECLARANTE 22222222J")), "ok");
    EXPECT_EQ(orden(*b, QStringLiteral("lock Declarante 11111111h")), "refused Usuario_0001.TXT");

    // The holder is killed: its slot lock goes with it, and its rows go when someone asks.
    ::kill(pid_t(a->processId()), SIGKILL);
    ASSERT_TRUE(a->waitForFinished(5000));
    EXPECT_EQ(orden(*b, QStringLiteral("lock DECLARANTE 11111111H")), "ok");
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARANTE|11111111H|Usuario_0002.TXT")}));

    // The freed slot is the lowest again.
    otroPrograma(primera);
    EXPECT_EQ(primera, "slot Usuario_0001.TXT");
}

// Two workstations of one office, each its own account of the office group, on one shared
// folder: a live holder of the other account is refused, a killed one is taken over.
TEST_F(GestorRedTest, aKilledHolderOfAnotherAccountOfTheOfficeIsTakenOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two accounts";
    constexpr gid_t kOficina = 64980;
    constexpr uid_t kPuestoA = 64981;
    constexpr uid_t kPuestoB = 64982;
    compartirConGrupo(kOficina);
    QString primera;
    QProcess *a = otroPrograma(primera, kPuestoA, kOficina);
    ASSERT_EQ(primera, "slot Usuario_0001.TXT");
    QProcess *b = otroPrograma(primera, kPuestoB, kOficina);
    ASSERT_EQ(primera, "slot Usuario_0002.TXT");
    EXPECT_EQ(orden(*a, QStringLiteral("lock DECLARANTE 11111111H")), "ok");
    EXPECT_EQ(orden(*b, QStringLiteral("lock DECLARANTE 11111111H")), "refused Usuario_0001.TXT");

    ::kill(pid_t(a->processId()), SIGKILL);
    ASSERT_TRUE(a->waitForFinished(5000));
    EXPECT_EQ(orden(*b, QStringLiteral("lock DECLARANTE 11111111H")), "ok");
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARANTE|11111111H|Usuario_0002.TXT")}));

    // What the accounts made in the shared folder is the office's, as the folder is.
    for (const QString &hecho : {usuarios(), usuarios() + QStringLiteral("/Usuario_0001.TXT")}) {
        struct stat datos = {};
        ASSERT_EQ(::stat(QFile::encodeName(hecho).constData(), &datos), 0) << hecho.toStdString();
        EXPECT_EQ(datos.st_gid, kOficina) << hecho.toStdString();
        EXPECT_EQ(datos.st_mode & 07777, S_ISDIR(datos.st_mode) ? 02770u : 0660u) << hecho.toStdString();
    }
    // The slot of the killed account is free for the other account.
    otroPrograma(primera, kPuestoB, kOficina);
    EXPECT_EQ(primera, "slot Usuario_0001.TXT");
}

TEST_F(GestorRedTest, aUsersOwnLocksTwiceEmptyValuesAndRelease)
{
    auto red = gestor();
    ASSERT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_EQ(red->strFicheroUsuario(), "Usuario_0001.TXT");
    EXPECT_TRUE(red->booBloquear(QStringLiteral(" declarante "), QStringLiteral("x1")));
    EXPECT_TRUE(red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("X1")));
    EXPECT_TRUE(red->booBloquear(QStringLiteral("DECLARANTE"), QString()));
    EXPECT_TRUE(red->booBloquear(QStringLiteral("DECLARACION"), QStringLiteral("7")));
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARACION|7|Usuario_0001.TXT"),
                                    QStringLiteral("DECLARANTE|-|Usuario_0001.TXT"),
                                    QStringLiteral("DECLARANTE|X1|Usuario_0001.TXT")}));
    red->Desbloquear(QStringLiteral("declarante"), QString());
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARACION|7|Usuario_0001.TXT")}));

    // An empty object is refused with a box; nothing is written.
    EXPECT_FALSE(red->booBloquear(QStringLiteral("  "), QStringLiteral("1")));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().text, "Debe especificar el Objeto que desea bloquear.");
    EXPECT_EQ(m_box->shown().first().title, "Red");

    // A value with quotes is a value, not SQL.
    EXPECT_TRUE(red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("A' OR '1'='1")));
    red->Desbloquear(QStringLiteral("DECLARANTE"), QStringLiteral("A' OR '1'='1"));
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARACION|7|Usuario_0001.TXT")}));

    // The end of the program releases its locks and its slot.
    red.reset();
    EXPECT_TRUE(filas().isEmpty());
    auto otra = gestor();
    EXPECT_EQ(otra->strFicheroUsuario(), "Usuario_0001.TXT");
}

TEST_F(GestorRedTest, exclusiveAccessIsRefusedWhileAnotherProgramRunsAndKeepsTheUsersLocks)
{
    auto red = gestor();
    ASSERT_TRUE(red->booConectarAccesoCompartido());
    ASSERT_TRUE(red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("X1")));
    QString primera;
    QProcess *otro = otroPrograma(primera);
    EXPECT_EQ(primera, "slot Usuario_0002.TXT");

    EXPECT_FALSE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(red->booConectado());
    EXPECT_TRUE(m_box->shown().isEmpty());
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARANTE|X1|Usuario_0001.TXT")}));
    EXPECT_EQ(orden(*otro, QStringLiteral("lock DECLARANTE X1")), "refused Usuario_0001.TXT");

    // The other program ends; rows another user left behind go with an exclusive grant, ours stay.
    otro->closeWriteChannel();
    ASSERT_TRUE(otro->waitForFinished(5000));
    {
        platform::EngineError error;
        auto bd = platform::Database::open(bdRed(), false, false, error);
        ASSERT_TRUE(bd);
        bd->execute(QStringLiteral("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'Y', 'Usuario_0009.TXT')"));
    }
    EXPECT_TRUE(red->booConectarAccesoExclusivo());
    EXPECT_EQ(filas(), QStringList({QStringLiteral("<no abre>")}));  // held exclusively
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARANTE|X1|Usuario_0001.TXT")}));
}

TEST_F(GestorRedTest, aLockDatabaseHeldExclusivelyOrMissingRefusesTheSharedConnection)
{
    QString primera;
    QProcess *otro = otroPrograma(primera);
    ASSERT_EQ(orden(*otro, QStringLiteral("excl")), "ok");
    auto red = gestor();
    EXPECT_FALSE(red->booConectarAccesoCompartido());
    EXPECT_FALSE(red->booConectado());
    otro->closeWriteChannel();
    ASSERT_TRUE(otro->waitForFinished(5000));

    ASSERT_TRUE(QFile::remove(bdRed()));
    EXPECT_FALSE(red->booConectarAccesoCompartido());
    EXPECT_FALSE(QFile::exists(bdRed()));
}

TEST_F(GestorRedTest, theFirstSharedConnectionClearsRowsAnEarlierHolderOfTheSlotLeft)
{
    {
        platform::EngineError error;
        auto bd = platform::Database::open(bdRed(), false, false, error);
        ASSERT_TRUE(bd);
        bd->execute(QStringLiteral("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'OLD', 'Usuario_0001.TXT')"));
        bd->execute(QStringLiteral("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'OTHER', 'Usuario_0002.TXT')"));
    }
    auto red = gestor();
    ASSERT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARANTE|OTHER|Usuario_0002.TXT")}));
    ASSERT_TRUE(red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("NEW")));
    // A later reconnection of the same run keeps what this user holds.
    ASSERT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_EQ(filas().size(), 2);
    // Usuario_0002 is not running: its row is taken over.
    EXPECT_TRUE(red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("OTHER")));
    EXPECT_EQ(filas(), QStringList({QStringLiteral("DECLARANTE|NEW|Usuario_0001.TXT"),
                                    QStringLiteral("DECLARANTE|OTHER|Usuario_0001.TXT")}));
}

TEST_F(GestorRedTest, onlyTheProgramsOwnSettingsFileCanTurnNetworkManagementOff)
{
    // Another settings file of the folder saying NO decides nothing.
    ASSERT_TRUE(platform::writeProfileString(m_dir.path() + QStringLiteral("/OTRO.INI"), QStringLiteral("Configuracion Red"),
                                             QStringLiteral("Habilitado"), QStringLiteral("NO")));
    {
        auto red = gestor(ini());
        EXPECT_TRUE(red->booRedHabilitada());
        EXPECT_EQ(red->strFicheroUsuario(), "Usuario_0001.TXT");
    }
    ASSERT_TRUE(platform::writeProfileString(ini(), QStringLiteral("Configuracion Red"), QStringLiteral("Habilitado"),
                                             QStringLiteral(" no ")));
    auto red = gestor(ini());
    EXPECT_FALSE(red->booRedHabilitada());
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().text, "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                                           "Comprobar configuración en: '" + ini() + "'.");
    EXPECT_EQ(m_box->shown().first().icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(red->strFicheroUsuario().isEmpty());
    EXPECT_TRUE(red->booActivo());
    EXPECT_TRUE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(red->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("X")));
    EXPECT_TRUE(filas().isEmpty());
}

}  // namespace
