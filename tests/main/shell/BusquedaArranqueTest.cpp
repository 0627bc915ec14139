// The update search at start-up, run for real from the test's program folder against the tests'
// own https server: the offer at the first activation, a stalled server, the warning window.

#include "BusquedaActualizacion.h"
#include "KVG_FINI.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "ServidorHttps.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "Transferencia.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>


namespace {

// Serves an index announcing version 9.1 from a local https server. A test first writes its
// settings through ajustes or arrancarConPlazo, then starts the program, since the search reads
// them during the start.
class BusquedaArranqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(pruebahttps::Certificados::unicos().booHechos);
        ASSERT_TRUE(m_web.isValid());
        QFile::remove(ruta(QStringLiteral("ACTUALIZACIONES.INI")));
        // QFile::copy never overwrites, so this also requires that the program folder holds no
        // ca.pem yet.
        ASSERT_TRUE(QFile::copy(pruebahttps::Certificados::unicos().autoridad(), ruta(QStringLiteral("ca.pem"))));
        // The program accepts the local server's certificate through this authority file. The
        // limits here are 10 s to connect and 2 s without data; arrancarConPlazo replaces the
        // whole file with other limits.
        ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("ACTUALIZACIONES.INI")),
                                           "[GesAct]\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=10\r\nSegundosSinDatos=2\r\n"));
        // APPMAJOR=9 and APPMINOR=1 become the "9.1" that ofertaMostrada looks for.
        ASSERT_TRUE(testsupport::writeFile(
            m_web.filePath(QStringLiteral("indice.iav")),
            "[CURRENT VERSION]\r\nCHECK=4834\r\nAPPMAJOR=9\r\nAPPMINOR=1\r\nFILE=https://tremora.example/p.zip\r\nSIZE=1\r\n"
            "DATE=01/06/2011\r\nFIRMA=" +
                QByteArray(128, '0') + "\r\n[INF/C]\r\nNotas\r\n[INF/E]\r\nOharrak\r\n"));
        // The port is known only once the server exists, so settings that contain its url can be
        // written only after this.
        m_servidor.emplace(m_web.path());
        ASSERT_GT(m_servidor->puerto(), 0);
        // The installation is local; last year's data are not wanted.
        alMostrarModal([](QWidget *p_Ventana) {
            if (p_Ventana->objectName() == QLatin1String("F_RED"))
                p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd"))->click();
        });
    }
    void TearDown() override
    {
        // The window goes first, while the server it may be talking to still runs. A null frmMdi
        // is the sign that it is really gone, which may take a few turns of the event loop after
        // close().
        if (QORVA_MAIN::frmMdi) {
            QORVA_MAIN::frmMdi->close();
            EXPECT_TRUE(QTest::qWaitFor([] { return !QORVA_MAIN::frmMdi; }, 5000)) << "the main window did not close";
        }
        m_servidor.reset();
        ShellTest::TearDown();
    }
    // p_Indice is a path on the test server; its first folder, as in "stall/indice.iav", selects
    // how the server behaves.
    void ajustes(const QByteArray &p_Actualizacion, const char *p_Indice = "indice.iav")
    {
        ajustesConIndice(p_Actualizacion, m_servidor->url(QString::fromLatin1(p_Indice)));
    }
    // Writes the whole settings file, dropping what was there. p_Actualizacion must end in a line
    // break, because the [GesAct] header is joined straight to it: "Automatica=S\r\n" gives that
    // line and then the header. Idioma=C matters too, since ofertaMostrada compares Spanish text.
    void ajustesConIndice(const QByteArray &p_Actualizacion, const QString &p_strIndice)
    {
        ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=C\r\n[Actualizacion]\r\n" + p_Actualizacion +
                                                      "[GesAct]\r\nArchivo=" + p_strIndice.toLatin1() + "\r\n"));
    }
    // Looks through the boxes shown so far, so an offer that has already been answered still
    // counts.
    bool ofertaMostrada()
    {
        for (const QString &caja : cajas())
            if (caja.contains(QStringLiteral("Tiene disponible una nueva versión de la aplicación\r\n\r\nVersión: 9.1")))
                return true;
        return false;
    }

    // The start with the index at `p_strIndice`: only the search's deadline can end the fetch (the
    // idle limit and the connection time-out are far away and a drip would finish), so the start
    // goes on without an offer.
    void arrancarConPlazo(const QString &p_strIndice)
    {
        ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("ACTUALIZACIONES.INI")),
                                           "[GesAct]\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=10\r\n"
                                           "SegundosSinDatos=30\r\nSegundosBusqueda=2\r\n"));
        ajustesConIndice("Automatica=S\r\n", p_strIndice);
        // Answers the question about last year's data; no answer is queued for an offer, as none
        // may come.
        box().queueAnswer(platform::MsgAnswer::No);
        QElapsedTimer reloj;
        reloj.start();
        ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
        // The search deadline (2 s) and the start, well short of the connection time-out (10 s).
        EXPECT_LT(reloj.elapsed(), 8000);
        ASSERT_TRUE(QORVA_MAIN::frmMdi);
        EXPECT_TRUE(QORVA_MAIN::frmMdi->isVisible());
        EXPECT_FALSE(ofertaMostrada());
        // The log shows that a fetch was tried and failed. Without this check, a start that
        // skipped the search altogether would pass as well.
        const QString registro = QString::fromUtf8(testsupport::readFile(BusquedaActualizacion::strFicheroLog()));
        EXPECT_TRUE(registro.contains(QStringLiteral("Error en Descarga del archivo de Actualizaciones"))) << registro.toStdString();
    }

    // Where a search keeps an index it read.
    static QString indiceGuardado() { return QORVA_MAIN::strCarpetaTrabajo + QStringLiteral("/Descargas/indice.iav"); }

    QTemporaryDir m_web;
    // Optional because the server can start only when the index is in m_web. Declared after m_web,
    // it is also destroyed before the folder it serves.
    std::optional<pruebahttps::Servidor> m_servidor;
};

TEST_F(BusquedaArranqueTest, ANewerVersionIsOfferedAtTheFirstActivation)
{
    ajustes("Automatica=S\r\n");
    // Answers are taken in the order they are queued, so this one has to precede the answer to the
    // offer.
    box().queueAnswer(platform::MsgAnswer::No);  // last year's data
    box().queueAnswer(platform::MsgAnswer::No);  // the offer
    ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
    // The offer comes with the window's first activation, which may follow the return of arrancar,
    // hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ofertaMostrada(); }, 20000)) << cajas().join(u'\n').toStdString();
    // S records that the search came to its end; the last test starts from N to get the warning.
    EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("CheckAuto")), QStringLiteral("S"));
    EXPECT_TRUE(QFileInfo::exists(indiceGuardado()));
}

TEST_F(BusquedaArranqueTest, TheOfferIsAskedOnceUnderTheMainWindowsTitleAndYesOpensTheUpdateWizard)
{
    ajustes("Automatica=S\r\n");
    box().queueAnswer(platform::MsgAnswer::No);   // last year's data
    box().queueAnswer(platform::MsgAnswer::Yes);  // the offer
    ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
    // The wizard is recognised by its object name among the modal windows shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return modales().contains(QStringLiteral("F_KVO_FTP")); }, 30000))
        << modales().join(u' ').toStdString() << "\n" << cajas().join(u'\n').toStdString();
    const auto &vistas = box().shown();
    // Exactly two boxes: last year's data, then the offer, which makes last() the offer below.
    ASSERT_EQ(vistas.size(), 2) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(ofertaMostrada());
    EXPECT_EQ(vistas.last().title, QORVA_MAIN::frmMdi->windowTitle());
    EXPECT_EQ(vistas.last().buttons, platform::MsgButtons::YesNo);
    // Activating the main window again asks nothing more.
    const QStringList antes = modales();
    QORVA_MAIN::frmMdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QORVA_MAIN::frmMdi->isActiveWindow(); }, 30000));
    // Two rounds, so that events posted while the first one handles the activation are delivered
    // as well.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(box().shown().size(), 2);
    EXPECT_EQ(modales(), antes);
}

TEST_F(BusquedaArranqueTest, AStalledServerLetsTheStartGoOn)
{
    ajustes("Automatica=S\r\n", "stall/indice.iav");
    box().queueAnswer(platform::MsgAnswer::No);
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
    // A loose bound: no SegundosBusqueda is set here, so this shows only that the start does not
    // hang.
    EXPECT_LT(reloj.elapsed(), 60000);
    // A search that failed still counts as finished, so the next start has no reason to warn.
    EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("CheckAuto")), QStringLiteral("S"));
    EXPECT_FALSE(ofertaMostrada());
}

TEST_F(BusquedaArranqueTest, ADrippingServerHoldsTheStartNoLongerThanTheSearchDeadline)
{
    arrancarConPlazo(m_servidor->url(QStringLiteral("drip/indice.iav")));
}

TEST_F(BusquedaArranqueTest, ASilentServerHoldsTheStartNoLongerThanTheSearchDeadline)
{
    arrancarConPlazo(m_servidor->url(QStringLiteral("quiet/indice.iav")));
}

TEST_F(BusquedaArranqueTest, AnUnreachableServerHoldsTheStartNoLongerThanTheSearchDeadline)
{
    // A port that takes connections and never answers, as a server behind a dead route.
    const pruebahttps::PuertoMudo mudo;
    // Port 0 would mean that nothing is listening, and the test would then measure a refusal
    // instead of silence.
    ASSERT_NE(mudo.puerto(), 0);
    arrancarConPlazo(QStringLiteral("https://localhost:%1/indice.iav").arg(mudo.puerto()));
}

TEST_F(BusquedaArranqueTest, AnEndlessIndexStopsAtItsSmallCapAndIsNotKept)
{
    arrancarConPlazo(m_servidor->url(QStringLiteral("endless/indice.iav")));
    // arrancarConPlazo accepts a failure of whatever cause; the reason in the log tells the size
    // cap from the deadline.
    const QString registro = QString::fromUtf8(testsupport::readFile(BusquedaActualizacion::strFicheroLog()));
    EXPECT_TRUE(registro.contains(platform::strTextoFallo(platform::FalloDescarga::Demasiado, Idioma()))) << registro.toStdString();
    // The first test finds this file after a good fetch, so its absence here means the partial
    // index was dropped.
    EXPECT_FALSE(QFileInfo::exists(indiceGuardado()));
}

TEST_F(BusquedaArranqueTest, ARefusedConnectionLetsTheStartGoOnAtOnce)
{
    // With nothing listening on port 1 of the loopback address, the system refuses the connection
    // without waiting for a time-out.
    arrancarConPlazo(QStringLiteral("https://127.0.0.1:1/indice.iav"));
}

TEST_F(BusquedaArranqueTest, AnUnfinishedSearchShowsTheWarningWhoseSecondOptionSwitchesItOff)
{
    // CheckAuto=N is the state an interrupted search leaves behind, and it brings up frmAviso at
    // this start.
    ajustes("Automatica=S\r\nCheckAuto=N\r\n");
    // Covers F_RED as well as frmAviso, so it does the work of SetUp's handler too.
    alMostrarModal([](QWidget *p_Ventana) {
        if (p_Ventana->objectName() == QLatin1String("F_RED"))
            p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd"))->click();
        if (p_Ventana->objectName() == QLatin1String("frmAviso")) {
            // The indexes count from zero, so opt(1) is the second option. It must be chosen
            // before cmdAceptar closes the window.
            p_Ventana->findChild<QRadioButton *>(QStringLiteral("opt(1)"))->click();
            p_Ventana->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
        }
    });
    box().queueAnswer(platform::MsgAnswer::No);
    ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(modales().contains(QStringLiteral("frmAviso"))) << modales().join(u' ').toStdString();
    // The settings began with Automatica=S, so N can only come from the option chosen in the
    // window.
    EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("Automatica")), QStringLiteral("N"));
    EXPECT_FALSE(ofertaMostrada());
}

}  // namespace
