// FTP download against a local server: what is fetched and when, the time-out, the fallback to
// an installed program's library, and the failures, which never lose a file or show a password.

#include "DocumentFixture.h"
#include "F_FTP.h"
#include "FtpServer.h"
#include "Transferencia.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "clsFTP.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// Runs the FTP client against a local server that serves a folder of the test's own, and judges
// each run by the returned result, the done flag, the logged lines, the commands the server saw
// and the files left on disk. SetUp writes the server's files, starts the server and points m_ftp
// at it. A test then registers the wanted files, calls fetch and compares. Waiting limit and size
// cap are static in F_FTP and shared by the whole process, so TearDown sets both back to 0. Speed
// limits go through the user's settings file instead.
class clsFTPTest : public DocumentFixture {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, so no test
    // goes on with a server that did not start.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        write(QStringLiteral("server/M349/V0100/DOCS.TXT"), "docs");
        write(QStringLiteral("server/M349/V0100/PAGS.TXT"), "pags");
        write(QStringLiteral("server/M349/M349_V0100.KVL"), "library v1");
        write(QStringLiteral("server/M349/STALL.KVL"), "never sent");
        // The second path is the server's command log. Tests read it back through commands() and
        // received(), and two of them delete it between rounds to start from an empty list.
        m_server.emplace(path(QStringLiteral("server")), path(QStringLiteral("commands.log")));
        ASSERT_TRUE(m_server->running());
        m_ftp.strURL = m_server->address();
        m_ftp.strUsuario = FtpServer::user();
        m_ftp.strPassword = FtpServer::password();
    }
    void TearDown() override
    {
        // These values are static and outlive m_ftp; left in place, a cap of 1000 bytes from one
        // test would make the next test's downloads fail.
        F_FTP::setLimiteEspera(0);
        F_FTP::setBytesMaximos(0);
        // The server goes before the base fixture is torn down, because it serves a folder and
        // writes a log that belong to the fixture. Resetting an empty optional does nothing, which
        // covers a SetUp that ended early.
        m_server.reset();
        DocumentFixture::TearDown();
    }
    // Registers two ordinary files and, on request, the library that stands in for both.
    // NuevaTransferencia drops what was registered before, so a test can call this repeatedly
    // without files adding up.
    void registerDefinitions(bool withLibrary, const QString &library = QStringLiteral("M349_V0100.KVL"))
    {
        m_ftp.NuevaTransferencia();
        m_ftp.AgregarArchivo(QStringLiteral("DOCS.TXT"), QStringLiteral("M349/V0100"), path(QStringLiteral("lib/M349/V0100")), false);
        m_ftp.AgregarArchivo(QStringLiteral("PAGS.TXT"), QStringLiteral("M349/V0100"), path(QStringLiteral("lib/M349/V0100")), false);
        // The last argument marks the file as the library. It is kept apart from the ordinary
        // ones: with all three registered, lngNumArchivos() gives 2.
        if (withLibrary)
            m_ftp.AgregarArchivo(library, QStringLiteral("M349"), path(QStringLiteral("lib/M349")), true);
    }
    // Result and done answer different questions. The result is false when the files could not be
    // obtained; done tells whether a transfer was attempted, so a failed download gives false with
    // done true, and nothing to fetch gives true with done false. An empty code rules out the
    // fallback to an installed program.
    bool fetch(bool &done, const QString &code = QStringLiteral("M349"))
    {
        // Without this the lines of an earlier fetch would be mixed with the new ones, and the
        // checks for an empty log after a success would fail.
        m_log.reset();
        return m_ftp.booRecuperarArchivos(false, done, code, m_log);
    }
    // Joins both places where a password could show up, the client's log and the server's
    // commands, so one search covers them.
    QString allText() const { return lines(m_log).join(u'\n') + m_server->commands().join(u'\n'); }
    // The minimum speed and its window, through the user's settings.
    static void setSpeed(long bytesPerSecond, long seconds)
    {
        // Both values are needed together: a download is too slow when it stays under this many
        // bytes a second for the length of the window.
        KVG_FINI::EscribirINI(KVG_FIC::strFicheroKVOINI(), QStringLiteral("FTP"), QStringLiteral("BytesPorSegundoMinimos"),
                              QString::number(bytesPerSecond));
        KVG_FINI::EscribirINI(KVG_FIC::strFicheroKVOINI(), QStringLiteral("FTP"), QStringLiteral("SegundosVentanaLenta"),
                              QString::number(seconds));
    }

    // Optional because the server can only be built once the fixture's paths exist, and so that
    // TearDown can end it at a chosen moment.
    std::optional<FtpServer> m_server;
    clsFTP m_ftp;
    std::optional<Collection> m_log;
};

}  // namespace

// Only a missing ordinary file is a reason to connect. A missing library is not, since the library
// is just the means of getting the ordinary files.
TEST_F(clsFTPTest, nothingMissingMeansNoConnection)
{
    // Starts as true so that the check below proves fetch itself set it to false.
    bool done = true;
    // Nothing registered, or only a library.
    EXPECT_TRUE(fetch(done));
    EXPECT_FALSE(done);
    m_ftp.AgregarArchivo(QStringLiteral("M349_V0100.KVL"), QStringLiteral("M349"), path(QStringLiteral("lib/M349")), true);
    EXPECT_TRUE(fetch(done));
    EXPECT_FALSE(done);
    // The library registered above does not count as an ordinary file, so the number stays 0.
    EXPECT_EQ(m_ftp.lngNumArchivos(), 0);
    // Every ordinary file already there.
    write(QStringLiteral("lib/M349/V0100/DOCS.TXT"), "local docs");
    write(QStringLiteral("lib/M349/V0100/PAGS.TXT"), "local pags");
    registerDefinitions(true);
    EXPECT_EQ(m_ftp.lngNumArchivos(), 2);
    EXPECT_TRUE(fetch(done));
    EXPECT_FALSE(done);
    // The library is absent locally and registered, yet it is not fetched; the empty command list
    // below shows that the server was not even contacted.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("lib/M349/M349_V0100.KVL"))));
    EXPECT_TRUE(m_server->commands().isEmpty());
}

// One missing ordinary file is enough to fetch the library, and the library then replaces the
// fetching of single files.
TEST_F(clsFTPTest, aMissingFileFetchesTheLibraryAloneEvenWhenItIsAlreadyThere)
{
    // DOCS.TXT is present and PAGS.TXT is not, so exactly one ordinary file is missing.
    write(QStringLiteral("lib/M349/V0100/DOCS.TXT"), "local docs");
    write(QStringLiteral("lib/M349/M349_V0100.KVL"), "old library");
    registerDefinitions(true);
    bool done = false;
    ASSERT_TRUE(fetch(done)) << allText().toStdString();
    EXPECT_TRUE(done);
    // The local copy held other text, so this content can only have come from the server: an
    // existing library is downloaded again and replaced.
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/M349_V0100.KVL"))), "library v1");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("lib/M349/V0100/PAGS.TXT"))));  // not fetched by itself
    EXPECT_TRUE(m_server->received(QStringLiteral("RETR M349_V0100.KVL")));
    EXPECT_TRUE(m_server->received(QStringLiteral("DISCONNECT")));
    EXPECT_FALSE(allText().contains(FtpServer::password()));

    // Without a library the missing ordinary files are fetched, folders made on the way.
    registerDefinitions(false);
    // Now both ordinary files are missing, as PAGS.TXT was not fetched in the first half. The
    // local text differed from the server's, so reading back the server's text proves the
    // download.
    QFile::remove(path(QStringLiteral("lib/M349/V0100/DOCS.TXT")));
    ASSERT_TRUE(fetch(done)) << allText().toStdString();
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/V0100/DOCS.TXT"))), "docs");
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/V0100/PAGS.TXT"))), "pags");
    EXPECT_TRUE(lines(m_log).isEmpty());
    // Hidden files are listed too, so a work file left beside the two results would make the count
    // 3.
    EXPECT_EQ(QDir(path(QStringLiteral("lib/M349/V0100"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(clsFTPTest, serverFoldersGetTheirLeadingSlashAndUnsafeNamesAreRefused)
{
    struct Case {
        QString folder, expected;
    };
    // The folder is trimmed, backslashes become slashes and one leading slash is added: M349\V0100
    // gives /M349/V0100. No folder means the root, while a refused one gives an empty string,
    // which cannot be confused with the root's single slash.
    const Case cases[] = {{QString(), QStringLiteral("/")},
                          {QStringLiteral(" DOCS "), QStringLiteral("/DOCS")},
                          {QStringLiteral("\\DOCS"), QStringLiteral("/DOCS")},
                          {QStringLiteral("M349\\V0100"), QStringLiteral("/M349/V0100")},
                          {QStringLiteral("../etc"), QString()},
                          {QStringLiteral("a b"), QString()}};
    for (const auto &c : cases) {
        Collection entry;
        // strCarpetaFTP looks the folder up by this key in the entry, so the key has to match the
        // one used for registered files.
        entry.add(c.folder, QStringLiteral("SR_FTP"));
        EXPECT_EQ(F_FTP::strCarpetaFTP(entry), c.expected) << c.folder.toStdString();
    }
    // A server file name with a separator is refused before any command.
    m_ftp.NuevaTransferencia();
    m_ftp.AgregarArchivo(QStringLiteral("../../ESCAPE.TXT"), QStringLiteral("M349"), path(QStringLiteral("lib/M349")), false);
    bool done = false;
    EXPECT_FALSE(fetch(done));
    // Joined to the target folder, the name would climb two levels from lib/M349 and end here,
    // directly in the test's root.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("ESCAPE.TXT"))));
    EXPECT_FALSE(m_server->commands().contains(QStringLiteral("RETR ../../ESCAPE.TXT")));
}

// A server that accepts the command and then sends nothing must not hold the program. The wait
// ends, the connection is closed and the local library stays as it was.
TEST_F(clsFTPTest, aStalledCommandIsAbortedAfterTheLimitAndTheConnectionEnds)
{
    F_FTP::setLimiteEspera(1);
    registerDefinitions(true, QStringLiteral("STALL.KVL"));
    // A library already in place shows that the old file is not touched before the new one has
    // arrived in full.
    write(QStringLiteral("lib/M349/STALL.KVL"), "kept while the download fails");
    QElapsedTimer timer;
    timer.start();
    bool done = false;
    // The empty program code keeps the fallback out, so the result is that of the FTP download
    // alone.
    EXPECT_FALSE(fetch(done, QString()));
    // Far above the limit of 1 set at the start, to allow for a slow machine, but low enough to
    // catch a wait that does not end.
    EXPECT_LT(timer.elapsed(), 10000);
    // True in spite of the failure, because a transfer was attempted.
    EXPECT_TRUE(done);
    const QStringList errors = errorLines(m_log);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().startsWith(QStringLiteral("[ERR]:[FTP]:")));
    EXPECT_TRUE(errors.last().endsWith(QStringLiteral(" => Tiempo de espera agotado."))) << errors.last().toStdString();
    EXPECT_TRUE(m_server->received(QStringLiteral("DISCONNECT")));
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/STALL.KVL"))), "kept while the download fails");
    // The old library is the only entry, hidden files included, so the aborted download left no
    // partial file behind.
    EXPECT_EQ(QDir(path(QStringLiteral("lib/M349"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("STALL.KVL")});
}

TEST_F(clsFTPTest, aFailedLibraryDownloadFallsBackToAnInstalledProgram)
{
    // The print module of the code lives in program/MODIMP; its parent holds KVL.
    write(QStringLiteral("installed/KVL/GONE.KVL"), "library from the installed program");
    write(QStringLiteral("installed/KVL/OTHER.KVL"), "another library");
    // The settings map the program code to its print module, and the search starts from there:
    // installed/MODIMP/ZHM61510 lies in installed/MODIMP, whose parent is installed, so the
    // library is looked for in installed/KVL.
    KVG_FINI::EscribirINI(path(QStringLiteral("windows/KVO.INI")), QStringLiteral("Módulos de impresión"), QStringLiteral("M349"),
                          path(QStringLiteral("installed/MODIMP/ZHM61510")));
    // The server has no GONE.KVL, so the download fails and the copy under installed/KVL is the
    // only source left.
    registerDefinitions(true, QStringLiteral("GONE.KVL"));
    bool done = false;
    EXPECT_TRUE(fetch(done)) << allText().toStdString();
    EXPECT_TRUE(done);
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/GONE.KVL"))), "library from the installed program");
    EXPECT_FALSE(errorLines(m_log).filter(QStringLiteral("[ERR]:[FTP]:")).isEmpty());  // the FTP lines stay
    // Just the registered library is copied, not everything found in the KVL folder.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("lib/M349/OTHER.KVL"))));

    // An empty program code: no local search.
    QFile::remove(path(QStringLiteral("lib/M349/GONE.KVL")));
    // A code made of blanks counts as empty. The copy was removed first, so its absence afterwards
    // shows that no local search took place.
    EXPECT_FALSE(fetch(done, QStringLiteral("  ")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("lib/M349/GONE.KVL"))));

    // The error report: the last transfer's lines, beside the program.
    m_ftp.GuardarInformeErrores(QString());
    // Splitting at CRLF leaves an empty piece after a final line end; skipping empty parts makes
    // the number of lines comparable with the number of errors.
    const QStringList report = QString::fromUtf8(testsupport::readFile(path(QStringLiteral("program/FTP_ERR.TXT")))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(report.size(), m_ftp.colErroresTransferencia().size());
    ASSERT_FALSE(report.isEmpty());
    EXPECT_TRUE(report.first().contains(QStringLiteral(" => ")));
}

// Four ways for a connection to fail. Each must give an error line with its cause, keep the
// password out of both logs and leave the local library alone.
TEST_F(clsFTPTest, wrongPasswordDownServerAndBadAddressesGiveTheReplyAsAnErrorLine)
{
    write(QStringLiteral("lib/M349/M349_V0100.KVL"), "old library");
    struct Case {
        const char *what;
        QString url, password, expected;
        bool contacts;
    };
    // The text looked for when the server is down lacks its first letter so that it matches with
    // either a capital or a small one. The last two addresses are refused for their form, before a
    // connection is tried.
    const Case cases[] = {
        {"wrong password", m_server->address(), QStringLiteral("otra-clave"), QStringLiteral("530"), true},
        {"server down", QStringLiteral("127.0.0.1:1"), FtpServer::password(), QStringLiteral("onnect"), false},
        {"a scheme", QStringLiteral("ftp://") + m_server->address(), FtpServer::password(), QStringLiteral("Dirección de servidor no válida"), false},
        {"credentials", QStringLiteral("u:p@") + m_server->address(), FtpServer::password(), QStringLiteral("Dirección de servidor no válida"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The commands of the wrong-password round would otherwise still be in the log and break
        // the check that later rounds send none.
        QFile::remove(path(QStringLiteral("commands.log")));
        m_ftp.strURL = c.url;
        m_ftp.strPassword = c.password;
        registerDefinitions(true);
        bool done = false;
        EXPECT_FALSE(fetch(done, QString()));
        const QStringList errors = errorLines(m_log);
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors.first().startsWith(QStringLiteral("[ERR]:[FTP]:")));
        EXPECT_TRUE(errors.join(u'\n').contains(c.expected)) << errors.join(u'\n').toStdString();
        // For the first case this is the wrong password as typed, which must stay as hidden as the
        // right one.
        EXPECT_FALSE(allText().contains(c.password));
        EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/M349_V0100.KVL"))), "old library");
        if (c.contacts) {
            EXPECT_TRUE(m_server->received(QStringLiteral("DISCONNECT")));  // CLOSE ended the connection
        } else {
            // An empty log here proves that an address with a scheme or credentials was rejected
            // without contacting the server it names.
            EXPECT_TRUE(m_server->commands().isEmpty());
        }
    }
}

TEST_F(clsFTPTest, theWindowShowsItsStatusInTheUsersLanguage)
{
    // With the file present nothing is transferred, so the status of the check itself is still on
    // the label when the test reads it.
    write(QStringLiteral("lib/DOCS.TXT"), "present");
    struct Case {
        const char *language;
        QString status;
    };
    const Case cases[] = {{"C", QStringLiteral("Comprobando DOCS.TXT")}, {"E", QStringLiteral("Egiaztatzen: DOCS.TXT")}};
    // The language is set for the whole process, so the previous one is kept and put back after
    // the loop.
    const QString before = idiomaEjecucion().strCodigo();
    for (const auto &c : cases) {
        platform::setIdiomaEjecucion(QString::fromLatin1(c.language));
        // A new window for each language, built after the change, so its texts come from the
        // language under test.
        F_FTP window;
        window.Mostrar();
        window.AgregarArchivo(QStringLiteral("DOCS.TXT"), QStringLiteral("X"), path(QStringLiteral("lib")), false);
        bool done = true;
        EXPECT_TRUE(window.booTransferirArchivos(false, done));
        EXPECT_FALSE(done);
        const auto *label = window.findChild<QLabel *>(QStringLiteral("lblMensaje"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.status);
        // Of these two process pictures just the first shows, since the run stopped at checking
        // and went on to no download.
        EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("imgProceso(0)"))->isVisible());
        EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("imgProceso(1)"))->isVisible());
        const QImage shot = window.grab().toImage();
        EXPECT_GT(shot.width(), 200);
        // The picture is stored only when the environment names a folder; an ordinary run leaves
        // nothing behind.
        if (!qEnvironmentVariableIsEmpty("QORVA_SCREENSHOT_DIR"))
            shot.save(qEnvironmentVariable("QORVA_SCREENSHOT_DIR") + QStringLiteral("/F_FTP_%1.png").arg(QString::fromLatin1(c.language)));
        window.Descargar();
    }
    platform::setIdiomaEjecucion(before);
    EXPECT_TRUE(m_server->commands().isEmpty());
}

// Data that keeps trickling in does not trip the waiting limit, so two other ways out are tested:
// the minimum speed and the user's button. Both must leave the old library and no partial file.
TEST_F(clsFTPTest, aDripFeedEndsAtTheMinimumSpeedOrACancelAndLeavesTheOldLibraryAndNoWorkFile)
{
    // A server that sends 2,000 bytes a second: 200 KB would take 100 s.
    write(QStringLiteral("slow/M349/M349_V0100.KVL"), QByteArray(200000, 'k'));
    FtpServer slow(path(QStringLiteral("slow")), path(QStringLiteral("slow.log")), 2000);
    ASSERT_TRUE(slow.running());
    m_ftp.strURL = slow.address();
    F_FTP::setLimiteEspera(10);
    struct Case {
        const char *what;
        bool cancel;
        QString expected;
    };
    // The server sends 2,000 bytes a second. The first case demands 4,000 over 2 seconds and so
    // fails on speed; the second demands 1,024 over 60 seconds, which the server meets, so only
    // the click can end it.
    const Case cases[] = {
        {"slower than the minimum for the window", false, platform::strTextoFallo(platform::FalloDescarga::Lenta, Idioma())},
        {"cancel", true, platform::strTextoFallo(platform::FalloDescarga::Cancelada, Idioma())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        write(QStringLiteral("lib/M349/M349_V0100.KVL"), "old library");
        // A trickle always comes within the idle limit: only the minimum speed stops it.
        setSpeed(c.cancel ? 1024 : 4000, c.cancel ? 60 : 2);
        registerDefinitions(true);
        // The cancel is the window's button, live while a command runs.
        QTimer watch;
        watch.setInterval(50);
        // fetch does not return until the download ends, so the click has to come from a timer
        // that fires while fetch handles events.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!c.cancel)
                return;
            // The test holds no pointer to the window that fetch shows, so it is found among the
            // top-level widgets by the name of its button. A disabled button is passed over until
            // a command is running.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *button = window->findChild<QPushButton *>(QStringLiteral("cmdCancelar")); button && button->isEnabled())
                    button->click();
        });
        watch.start();
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        EXPECT_FALSE(fetch(done, QString()));
        watch.stop();
        // The whole file would need 100 seconds, so finishing within 15 proves that the download
        // was cut short.
        EXPECT_LT(timer.elapsed(), 15000);
        const QStringList errors = errorLines(m_log);
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors.join(u'\n').contains(c.expected)) << errors.join(u'\n').toStdString();
        EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/M349_V0100.KVL"))), "old library");
        EXPECT_EQ(QDir(path(QStringLiteral("lib/M349"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("M349_V0100.KVL")});
    }
}

// The cap is 1,000 bytes and the file has 5,000. The download is refused as too large, and the
// local library of the same name keeps its content.
TEST_F(clsFTPTest, aFileOverTheCapIsRefusedAndWritesNothing)
{
    F_FTP::setBytesMaximos(1000);
    write(QStringLiteral("server/M349/BIG.KVL"), QByteArray(5000, 'b'));
    write(QStringLiteral("lib/M349/BIG.KVL"), "old library");
    registerDefinitions(true, QStringLiteral("BIG.KVL"));
    bool done = false;
    EXPECT_FALSE(fetch(done, QString()));
    const QStringList errors = errorLines(m_log);
    EXPECT_TRUE(errors.join(u'\n').contains(platform::strTextoFallo(platform::FalloDescarga::Demasiado, Idioma())))
        << errors.join(u'\n').toStdString();
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/BIG.KVL"))), "old library");
    EXPECT_EQ(QDir(path(QStringLiteral("lib/M349"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("BIG.KVL")});
}

// A killed process cannot tidy up after itself, so its work files stay until another program
// sweeps them. The library in use must survive both the kill and the sweep.
TEST_F(clsFTPTest, aKilledDownloadLeavesItsWorkFilesOnlyUntilTheNextStartOfThePrintModule)
{
    // A server slow enough that the library is still coming when the run is killed.
    write(QStringLiteral("slow/M349/M349_V0100.KVL"), QByteArray(400000, 'k'));
    // 400,000 bytes at 2,000 a second take 200 seconds, well beyond the 60 that the test waits for
    // the first bytes.
    FtpServer slow(path(QStringLiteral("slow")), path(QStringLiteral("slow.log")), 2000);
    ASSERT_TRUE(slow.running());
    write(QStringLiteral("lib/M349/M349_V0100.KVL"), "old library");
    const QString carpeta = path(QStringLiteral("lib/M349"));
    // Lists the work files by their name pattern, hidden ones included. It reads the folder anew
    // on each call, so it follows what the other process does.
    auto trabajo = [&] { return QDir(carpeta).entryList({QStringLiteral("KVO*.TMP")}, QDir::Files | QDir::Hidden); };
    // True once a work file holds bytes from the server. The other work file keeps the old
    // library, whose text does not begin this way, so its presence alone is not taken for a
    // running download.
    auto recibiendo = [&] {
        for (const QString &nombre : trabajo())
            if (testsupport::readFile(carpeta + u'/' + nombre).startsWith("kkkk"))
                return true;
        return false;
    };

    QProcess descarga;
    // The download runs in a program of its own because the test has to kill it without ending
    // itself.
    descarga.start(QStringLiteral(FTP_INTERRUMPIDA), {slow.address(), FtpServer::user(), FtpServer::password(), carpeta,
                                                     QStringLiteral("M349_V0100.KVL")});
    ASSERT_TRUE(descarga.waitForStarted(10000)) << descarga.errorString().toStdString();
    // Waiting also ends if the process stops early, so a failed start does not use up the full
    // minute; the next line then tells the two outcomes apart and prints the program's error
    // output.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recibiendo() || descarga.state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(recibiendo()) << descarga.readAllStandardError().toStdString();
    ::kill(pid_t(descarga.processId()), SIGKILL);
    // SIGKILL cannot be caught, so the process had no chance to delete its files. Waiting for its
    // end makes sure they no longer change when they are counted.
    ASSERT_TRUE(descarga.waitForFinished(10000));
    // The half-done download and the kept old package are still there, the package untouched.
    EXPECT_EQ(trabajo().size(), 2) << trabajo().join(u' ').toStdString();
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/M349_V0100.KVL"))), "old library");

    // The next start of the print module (here one that finds no read database and ends) sweeps them.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("inst/MODIMP"))));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("MODIMP/ZHM61510")), path(QStringLiteral("inst/MODIMP/ZHM61510"))));
    QProcess modulo;
    modulo.start(path(QStringLiteral("inst/MODIMP/ZHM61510")), {});
    ASSERT_TRUE(modulo.waitForFinished(60000)) << modulo.errorString().toStdString();
    EXPECT_EQ(trabajo(), QStringList());
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("M349_V0100.KVL")});
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/M349_V0100.KVL"))), "old library");
}

// The counterpart of the failure tests: a slow but steady server, or one that refuses the SIZE
// command, is no reason to give up, while the cap and a missing file still are.
TEST_F(clsFTPTest, honestServersSucceedSlowOrWithoutTellingTheSizeAndTheCapStillCounts)
{
    // 120 KB at 20,000 bytes a second takes about 6 s, three times the speed window.
    const QByteArray library(120000, 'h');
    write(QStringLiteral("honest/M349/M349_V0100.KVL"), library);
    write(QStringLiteral("honest/M349/BIG.KVL"), QByteArray(5000, 'b'));
    // The steady server sends five times this minimum, so its download passes although it lasts
    // longer than the window.
    setSpeed(4000, 2);
    struct Case {
        const char *what;
        int rate;
        bool refuseSize;
        qint64 cap;
        QString library;
        platform::FalloDescarga failure;
    };
    using platform::FalloDescarga;
    // When SIZE is refused the client cannot know the length beforehand. The 5,000 bytes of
    // BIG.KVL against a cap of 1,000 can therefore be noticed only while the body arrives.
    const Case cases[] = {
        {"steady and slow", 20000, false, 0, QStringLiteral("M349_V0100.KVL"), FalloDescarga::Ninguno},
        {"SIZE refused", 0, true, 0, QStringLiteral("M349_V0100.KVL"), FalloDescarga::Ninguno},
        {"SIZE refused, body over the cap", 0, true, 1000, QStringLiteral("BIG.KVL"), FalloDescarga::Demasiado},
        {"SIZE refused, file missing", 0, true, 0, QStringLiteral("GONE.KVL"), FalloDescarga::EstadoHttp},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FtpServer server(path(QStringLiteral("honest")), path(QStringLiteral("honest.log")), c.rate, c.refuseSize);
        ASSERT_TRUE(server.running());
        m_ftp.strURL = server.address();
        // A cap of 0 removes the one set by an earlier case, so the setting or default applies
        // again.
        F_FTP::setBytesMaximos(c.cap);
        // Clearing the folder leaves the ordinary files missing, which is what triggers the
        // library download, and removes the library of the previous case.
        QDir(path(QStringLiteral("lib"))).removeRecursively();
        write(QStringLiteral("lib/M349/") + c.library, "old library");
        registerDefinitions(true, c.library);
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        const bool fetched = c.failure == FalloDescarga::Ninguno;
        EXPECT_EQ(fetch(done, QString()), fetched) << lines(m_log).join(u'\n').toStdString();
        EXPECT_LT(timer.elapsed(), 30000);
        EXPECT_TRUE(done);
        // Comes before the folder is listed below, where the library has to be the only file left.
        m_ftp.CerrarCopiaComprimido(false);
        const QByteArray local = testsupport::readFile(path(QStringLiteral("lib/M349/") + c.library));
        if (fetched) {
            EXPECT_EQ(local, library);
            EXPECT_TRUE(lines(m_log).isEmpty()) << lines(m_log).join(u'\n').toStdString();
        } else {
            EXPECT_EQ(local, "old library");
            EXPECT_TRUE(errorLines(m_log).join(u'\n').contains(platform::strTextoFallo(c.failure, Idioma())))
                << errorLines(m_log).join(u'\n').toStdString();
        }
        // Shows that the client did ask for the size, so the case really went through the refusal.
        if (c.refuseSize) {
            EXPECT_FALSE(server.commands().filter(QStringLiteral("SIZE ")).isEmpty()) << server.commands().join(u' ').toStdString();
        }
        EXPECT_EQ(QDir(path(QStringLiteral("lib/M349"))).entryList(QDir::Files | QDir::Hidden), QStringList{c.library});
        // The next case's server uses the same log, and its SIZE check must not be met by commands
        // of this one.
        QFile::remove(path(QStringLiteral("honest.log")));
    }
}

// Each limit is read from the settings, and a value that is no whole number or lies out of bounds
// gives way to the default instead of being adjusted.
TEST_F(clsFTPTest, theLimitsAreTheUsersSettingsWithinBoundsElseTheDefaults)
{
    struct Case {
        const char *what;
        QString cap, speed, window;
        qint64 expectedCap;
        long expectedSpeed, expectedWindow;
    };
    // Blanks around a number are accepted, so " 512 " gives 512. The text 2e3 is not read as 2000,
    // and a window of 86400 is beyond its bound, so both fall back to 1024 and 60.
    const Case cases[] = {
        {"none set", QString(), QString(), QString(), F_FTP::kBytesMaximos, 1024, 60},
        {"set", QStringLiteral("1073741824"), QStringLiteral(" 512 "), QStringLiteral("120"), qint64(1) << 30, 512, 120},
        {"zero or negative", QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("0"), F_FTP::kBytesMaximos, 1024, 60},
        {"not numbers or too large", QStringLiteral("lots"), QStringLiteral("2e3"), QStringLiteral("86400"), F_FTP::kBytesMaximos, 1024, 60},
    };
    // The largest library announced is 76 MB.
    EXPECT_GT(F_FTP::kBytesMaximos, qint64(76) * 1000 * 1000);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting the settings file first keeps the values of one case from reaching the next.
        QFile::remove(KVG_FIC::strFicheroKVOINI());
        const QString ini = KVG_FIC::strFicheroKVOINI();
        // An empty cap stands for the case with nothing set: none of the three keys is written,
        // which differs from writing them empty.
        if (!c.cap.isEmpty()) {
            KVG_FINI::EscribirINI(ini, QStringLiteral("FTP"), QStringLiteral("BytesMaximos"), c.cap);
            KVG_FINI::EscribirINI(ini, QStringLiteral("FTP"), QStringLiteral("BytesPorSegundoMinimos"), c.speed);
            KVG_FINI::EscribirINI(ini, QStringLiteral("FTP"), QStringLiteral("SegundosVentanaLenta"), c.window);
        }
        EXPECT_EQ(F_FTP::lngBytesMaximos(), c.expectedCap);
        EXPECT_EQ(F_FTP::lngBytesPorSegundoMinimos(), c.expectedSpeed);
        EXPECT_EQ(F_FTP::lngSegundosVentanaLenta(), c.expectedWindow);
    }
    // A test's own cap wins over the setting until it is given back.
    F_FTP::setBytesMaximos(1000);
    EXPECT_EQ(F_FTP::lngBytesMaximos(), 1000);
    F_FTP::setBytesMaximos(0);
    EXPECT_EQ(F_FTP::lngBytesMaximos(), F_FTP::kBytesMaximos);
}
