// The program's start removes what killed print-module runs left in the per-user temporary
// folder (their own folders, with the declarations' work files) and never a live run's.
#include "ProgramaArrancado.h"
#include "RunLeftovers.h"

#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A print-module run under way: a child process that works in its own run folder, makes a work
// file there, says where, and waits to be killed.
class EjecucionModulo {
public:
    // Returns once the child has reported its folder, so the work file already exists by then. If
    // the pipe, the fork or the child's own work fails, carpeta() stays empty, and the tests check
    // that first.
    EjecucionModulo()
    {
        int canal[2];
        if (::pipe(canal) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(canal[0]);
            // Must come before createTempFile, so that the work file is made in the run's own
            // folder.
            const QString carpeta = platform::leftovers::useRunFolder(QStringLiteral("ZHM61510"));
            QFile trabajo(platform::createTempFile(QStringLiteral("KVD")));
            // The newline ends the message: the child stays alive with its end of the pipe open,
            // so the parent cannot wait for the end of the data.
            const QByteArray dicho = QFile::encodeName(carpeta) + '\n';
            if (carpeta.isEmpty() || !trabajo.open(QIODevice::WriteOnly) || trabajo.write("contribuyente") < 0)
                ::_exit(1);
            // Closed before the folder is reported, so the content is written out when the parent
            // reads the name.
            trabajo.close();
            (void)!::write(canal[1], dicho.constData(), size_t(dicho.size()));
            // pause returns after a handled signal, hence the loop. The child must never leave
            // this block, or it would run the rest of the tests too.
            for (;;)
                ::pause();
        }
        ::close(canal[1]);
        QByteArray dicho;
        char letra = 0;
        while (m_pid > 0 && ::read(canal[0], &letra, 1) == 1 && letra != '\n')
            dicho += letra;
        ::close(canal[0]);
        m_carpeta = QFile::decodeName(dicho);
    }
    ~EjecucionModulo() { matar(); }
    QString carpeta() const { return m_carpeta; }
    void matar()
    {
        // Besides making a second call harmless, this keeps -1 away from kill, which would signal
        // every process it may.
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        // SIGKILL gives the child no chance to tidy up. Waiting for it makes sure that it has
        // ended, and its number could be used again afterwards, so it is forgotten.
        int estado = 0;
        ::waitpid(m_pid, &estado, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    QString m_carpeta;
};

TEST(RestosEjecuciones, theStartRemovesAKilledPrintModuleRunsFolderAndKeepsALiveOnes)
{
    ProgramaArrancado programa;
    programa.preparar();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Forked after preparar, so both children inherit the process as it left it.
    EjecucionModulo muerta;
    EjecucionModulo viva;
    ASSERT_FALSE(muerta.carpeta().isEmpty());
    ASSERT_FALSE(viva.carpeta().isEmpty());
    EXPECT_TRUE(muerta.carpeta().startsWith(platform::sharedTempFolder() + u'/')) << muerta.carpeta().toStdString();
    muerta.matar();
    // The killed run must really leave its file, or the check after the start would prove nothing.
    ASSERT_FALSE(QDir(muerta.carpeta()).entryList({QStringLiteral("KVD*")}, QDir::Files).isEmpty());

    ASSERT_TRUE(programa.arrancar()) << programa.cajas().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(muerta.carpeta())) << "the killed run's folder goes with the taxpayer's data";
    EXPECT_EQ(QDir(viva.carpeta()).entryList({QStringLiteral("KVD*")}, QDir::Files).size(), 1) << "the live run's stays";
}

// Another account has put a record of a dead run into the user's temporary folder, naming the
// user's documents: the start goes on, every document stays, and the user is told.
TEST(RestosEjecuciones, theStartObeysNoRecordAnotherAccountPutAndTellsTheUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two accounts";
    // Root can give a file to any number, so no such account has to exist.
    constexpr uid_t kOtra = 64999;
    ProgramaArrancado programa;
    programa.preparar();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QString documentos = programa.carpetaCasa() + QStringLiteral("/Documentos");
    ASSERT_TRUE(QDir().mkpath(documentos));
    QByteArray lista;
    for (int numero = 0; numero < 20; ++numero) {
        const QString documento = documentos + QStringLiteral("/documento%1.txt").arg(numero);
        QFile fichero(documento);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly) && fichero.write("contribuyente") > 0);
        struct stat datos = {};
        ASSERT_EQ(::lstat(QFile::encodeName(documento).constData(), &datos), 0);
        // One line per document, such as "=2049:131:0:/home/Documentos/documento0.txt": device,
        // inode, owner and path. They are the file's real values, so a document does not stay
        // merely because its entry fails to match.
        lista += '=' + QByteArray::number(quint64(datos.st_dev)) + ':' + QByteArray::number(quint64(datos.st_ino)) + ':' +
                 QByteArray::number(quint64(datos.st_uid)) + ':' + documento.toUtf8() + '\n';
    }
    const QString registros = platform::sharedTempFolder() + QStringLiteral("/runs");
    ASSERT_TRUE(QDir().mkpath(registros));
    ASSERT_EQ(::chmod(QFile::encodeName(registros).constData(), 0700), 0);
    for (const char *nombre : {"/1-x.lock", "/1-x.list"}) {
        QFile fichero(registros + QLatin1String(nombre));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(QByteArray(nombre).endsWith("list") ? lista : QByteArray());
        fichero.close();
        // Done last, once the content is written. The folder itself keeps its owner; just the two
        // files change hands.
        ASSERT_EQ(::chown(QFile::encodeName(fichero.fileName()).constData(), kOtra, kOtra), 0);
    }

    ASSERT_TRUE(programa.arrancar()) << programa.cajas().join(u'\n').toStdString();
    EXPECT_EQ(QDir(documentos).entryList(QDir::Files).size(), 20);
    EXPECT_TRUE(programa.cajas().join(u'\n').contains(registros + QStringLiteral("/1-x.lock")))
        << programa.cajas().join(u'\n').toStdString();
}

}  // namespace
