// The update search at start-up, run for real from the test's program folder against the tests'
// own https server: the offer at the first activation, a stalled server, the warning window.

#include "BusquedaActualizacion.h"
#include "KVG_FINI.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "ServidorHttps.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class BusquedaArranqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(pruebahttps::Certificados::unicos().booHechos);
        ASSERT_TRUE(m_web.isValid());
        QFile::remove(ruta(QStringLiteral("ACTUALIZACIONES.INI")));
        ASSERT_TRUE(QFile::copy(pruebahttps::Certificados::unicos().autoridad(), ruta(QStringLiteral("ca.pem"))));
        ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("ACTUALIZACIONES.INI")),
                                           "[GesAct]\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=10\r\nSegundosSinDatos=2\r\n"));
        ASSERT_TRUE(testsupport::writeFile(
            m_web.filePath(QStringLiteral("indice.iav")),
            "[CURRENT VERSION]\r\nCHECK=4834\r\nAPPMAJOR=9\r\nAPPMINOR=1\r\nFILE=https://tremora.example/p.zip\r\nSIZE=1\r\n"
            "DATE=01/06/2011\r\nFIRMA=" +
                QByteArray(128, '0') + "\r\n[INF/C]\r\nNotas\r\n[INF/E]\r\nOharrak\r\n"));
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
        if (QORVA_MAIN::frmMdi) {
            QORVA_MAIN::frmMdi->close();
            EXPECT_TRUE(QTest::qWaitFor([] { return !QORVA_MAIN::frmMdi; }, 5000)) << "the main window did not close";
        }
        m_servidor.reset();
        ShellTest::TearDown();
    }
    void ajustes(const QByteArray &p_Actualizacion, const char *p_Indice = "indice.iav")
    {
        ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=C\r\n[Actualizacion]\r\n" + p_Actualizacion +
                                                      "[GesAct]\r\nArchivo=" +
                                                      m_servidor->url(QString::fromLatin1(p_Indice)).toLatin1() + "\r\n"));
    }
    bool ofertaMostrada()
    {
        for (const QString &caja : cajas())
            if (caja.contains(QStringLiteral("Tiene disponible una nueva versión de la aplicación\r\n\r\nVersión: 9.1")))
                return true;
        return false;
    }

    // The start with the index at `p_Indice`: only the search's deadline can end the fetch (the
    // idle limit is far away and a drip would finish), so the start goes on without an offer.
    void arrancarConPlazo(const char *p_Indice)
    {
        ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("ACTUALIZACIONES.INI")),
                                           "[GesAct]\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=10\r\n"
                                           "SegundosSinDatos=30\r\nSegundosBusqueda=2\r\n"));
        ajustes("Automatica=S\r\n", p_Indice);
        box().queueAnswer(platform::MsgAnswer::No);
        QElapsedTimer reloj;
        reloj.start();
        ASSERT_TRUE(QORVA_MAIN::Main()) << cajas().join(u'\n').toStdString();
        EXPECT_LT(reloj.elapsed(), 15000);
        ASSERT_TRUE(QORVA_MAIN::frmMdi);
        EXPECT_TRUE(QORVA_MAIN::frmMdi->isVisible());
        EXPECT_FALSE(ofertaMostrada());
        const QString registro = QString::fromUtf8(testsupport::readFile(BusquedaActualizacion::strFicheroLog()));
        EXPECT_TRUE(registro.contains(QStringLiteral("Error en Descarga del archivo de Actualizaciones"))) << registro.toStdString();
    }

    QTemporaryDir m_web;
    std::optional<pruebahttps::Servidor> m_servidor;
};

TEST_F(BusquedaArranqueTest, ANewerVersionIsOfferedAtTheFirstActivation)
{
    ajustes("Automatica=S\r\n");
    box().queueAnswer(platform::MsgAnswer::No);  // last year's data
    box().queueAnswer(platform::MsgAnswer::No);  // the offer
    ASSERT_TRUE(QORVA_MAIN::Main()) << cajas().join(u'\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ofertaMostrada(); }, 20000)) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("CheckAuto")), QStringLiteral("S"));
}

TEST_F(BusquedaArranqueTest, AStalledServerLetsTheStartGoOn)
{
    ajustes("Automatica=S\r\n", "stall/indice.iav");
    box().queueAnswer(platform::MsgAnswer::No);
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(QORVA_MAIN::Main()) << cajas().join(u'\n').toStdString();
    EXPECT_LT(reloj.elapsed(), 60000);
    EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("CheckAuto")), QStringLiteral("S"));
    EXPECT_FALSE(ofertaMostrada());
}

TEST_F(BusquedaArranqueTest, ADrippingServerHoldsTheStartNoLongerThanTheSearchDeadline)
{
    arrancarConPlazo("drip/indice.iav");
}

TEST_F(BusquedaArranqueTest, ASilentServerHoldsTheStartNoLongerThanTheSearchDeadline)
{
    arrancarConPlazo("quiet/indice.iav");
}

TEST_F(BusquedaArranqueTest, AnUnfinishedSearchShowsTheWarningWhoseSecondOptionSwitchesItOff)
{
    ajustes("Automatica=S\r\nCheckAuto=N\r\n");
    alMostrarModal([](QWidget *p_Ventana) {
        if (p_Ventana->objectName() == QLatin1String("F_RED"))
            p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd"))->click();
        if (p_Ventana->objectName() == QLatin1String("frmAviso")) {
            p_Ventana->findChild<QRadioButton *>(QStringLiteral("opt(1)"))->click();
            p_Ventana->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
        }
    });
    box().queueAnswer(platform::MsgAnswer::No);
    ASSERT_TRUE(QORVA_MAIN::Main()) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(modales().contains(QStringLiteral("frmAviso"))) << modales().join(u' ').toStdString();
    EXPECT_EQ(leerIni(QStringLiteral("Actualizacion"), QStringLiteral("Automatica")), QStringLiteral("N"));
    EXPECT_FALSE(ofertaMostrada());
}

}  // namespace
