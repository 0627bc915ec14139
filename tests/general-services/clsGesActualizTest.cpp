// The update search at start-up: its settings, when it is due, the watchdog flag with the warning
// window, and the silent search against the tests' own https server.

#include "BusquedaActualizacion.h"
#include "KVG_FINI.h"
#include "ServicesFixture.h"
#include "ServidorHttps.h"
#include "clsGesActualiz.h"
#include "clsGesMsgDll.h"

#include <QDate>
#include <QElapsedTimer>

namespace {

// Runs clsGesActualiz against an ini file in the test folder and an https server that serves the
// web folder beside it. A test publishes an index with publicar, writes the settings with ajustes,
// calls comprobar, then reads back the ini, the downloaded index or the message text. ajustes
// takes the index address from the running server, so it can be called only after SetUp has
// started it. m_cajas records message boxes, which lets a test check that the search stayed
// silent.
class clsGesActualizTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body but still run TearDown,
        // where resetting an empty m_servidor does nothing.
        ASSERT_TRUE(pruebahttps::Certificados::unicos().booHechos);
        QDir().mkpath(path(QStringLiteral("web")));
        QDir().mkpath(trabajo());
        const QString programa = qEnvironmentVariable("QORVA_PROGRAM_DIR");
        // QFile::copy does not overwrite and returns false when the target exists, so the program
        // folder must hold no ca.pem when a test begins.
        ASSERT_TRUE(QFile::copy(pruebahttps::Certificados::unicos().autoridad(), programa + QStringLiteral("/ca.pem")));
        // The limits of 10 and 2 seconds must stay well below the 30000 ms that the stalled server
        // test allows.
        write(programa + QStringLiteral("/ACTUALIZACIONES.INI"),
              "[GesAct]\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=10\r\nSegundosSinDatos=2\r\n");
        m_servidor.emplace(path(QStringLiteral("web")));
        ASSERT_GT(m_servidor->puerto(), 0);
    }
    void TearDown() override
    {
        m_servidor.reset();
        ServicesFixture::TearDown();
    }
    QString ini() const { return path(QStringLiteral("QORVA_2010.INI")); }
    QString trabajo() const { return path(QStringLiteral("trabajo")); }
    // A missing key reads as "<no>", which makes it visible in a failed comparison.
    QString leer(const char *p_Clave, const char *p_Seccion = "Actualizacion") const
    {
        return KVG_FINI::strLeerINI(ini(), QString::fromLatin1(p_Seccion), QString::fromLatin1(p_Clave), QStringLiteral("<no>"));
    }
    // The lines passed in must each end in CR LF, because the [GesAct] header is joined directly
    // behind them. An empty value is fine and leaves an empty section.
    void ajustes(const QByteArray &p_Actualizacion, const QByteArray &p_Indice = "indice.iav")
    {
        write(ini(), "[Actualizacion]\r\n" + p_Actualizacion + "[GesAct]\r\nArchivo=" +
                         m_servidor->url(QString::fromLatin1(p_Indice)).toLatin1() + "\r\n");
    }
    // The version needs three parts divided by dots: "2.0.0" fills APPMAJOR, APPMINOR and
    // APPREVISION, and a shorter text would index past the end of partes.
    void publicar(const char *p_Version)
    {
        const QStringList partes = QString::fromLatin1(p_Version).split(u'.');
        write(path(QStringLiteral("web/indice.iav")),
              QStringLiteral("[CURRENT VERSION]\r\nCHECK=4834\r\nAPPMAJOR=%1\r\nAPPMINOR=%2\r\nAPPREVISION=%3\r\n"
                             "FILE=https://tremora.example/p.zip\r\nSIZE=10\r\nDATE=15/03/2011\r\nFIRMA=%4\r\n"
                             "[INF/C]\r\nNotas\r\n[INF/E]\r\nOharrak\r\n")
                  .arg(partes[0], partes[1], partes[2], QString(128, u'0'))
                  .toLatin1());
    }
    // Both values start as the opposite of a quiet result. A test that expects false and an empty
    // text therefore also proves that ComprobarActualizaciones wrote to both references.
    struct Resultado {
        bool booNueva = true;
        QString strMensaje = QStringLiteral("<sin tocar>");
    };
    // The running version defaults to 1.2.3, so a published 2.0.0 counts as newer unless a test
    // passes other numbers.
    Resultado comprobar(clsGesActualiz &p_Gestor, const char *p_Idioma = "C", int32_t p_Major = 1, int32_t p_Minor = 2,
                        int32_t p_Revision = 3)
    {
        Resultado resultado;
        p_Gestor.ComprobarActualizaciones(false, QString::fromLatin1(p_Idioma), ini(), p_Major, p_Minor, p_Revision, trabajo(),
                                          resultado.booNueva, resultado.strMensaje);
        return resultado;
    }

    // Optional so that construction can wait until SetUp has made the web folder, and so that
    // TearDown can destroy the server before the base fixture is torn down.
    std::optional<pruebahttps::Servidor> m_servidor;
    platform::ScopedMessageBox m_cajas;
};

// The flag is true only for the single letter S, with blanks and case ignored: " s " turns it on,
// while "SI" does not. The period takes the whole number at the front of the text, so "7 dias"
// gives 7, "2.5" gives 2 and "abc" gives 0. Negative values are kept as they are.
TEST_F(clsGesActualizTest, SettingsAreReadWithTheirDefaultsAndWrittenBack)
{
    const struct {
        QByteArray contenido;
        bool automat;
        int32_t periodo;
    } casos[] = {
        {"", false, 0},
        {"Automatica= s \r\nPeriodo=7 dias\r\n", true, 7},
        {"Automatica=SI\r\nPeriodo=abc\r\n", false, 0},
        {"Automatica=N\r\nPeriodo=-3\r\n", false, -3},
        {"Automatica=S\r\nPeriodo=2.5\r\n", true, 2},
    };
    for (const auto &caso : casos) {
        write(ini(), "[Actualizacion]\r\n" + caso.contenido);
        // A fresh object for each row, because loading can leave a held value in place and an
        // earlier row would then show through.
        clsGesActualiz gestor;
        gestor.CargarParametrosINI(ini());
        EXPECT_EQ(gestor.booAutomat, caso.automat) << caso.contenido.constData();
        EXPECT_EQ(gestor.lngPeriodo, caso.periodo) << caso.contenido.constData();
        // With no date in the file, the last search counts as made today.
        EXPECT_EQ(gestor.strUltimaF, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The time moves on while the test runs, so only the length of a text such as 10:11:12 is
        // compared.
        EXPECT_EQ(gestor.strUltimaH.size(), 8);
    }
    // A period beyond 32 bits leaves the one held.
    write(ini(), "[Actualizacion]\r\nPeriodo=99999999999\r\nFechaUltimaComprobacion=no es fecha\r\n");
    clsGesActualiz gestor;
    gestor.lngPeriodo = 9;
    gestor.CargarParametrosINI(ini());
    EXPECT_EQ(gestor.lngPeriodo, 9);
    // Loading does not validate the date. The text is kept as found, and booBusquedaDebida later
    // treats an unreadable date as due.
    EXPECT_EQ(gestor.strUltimaF, QStringLiteral("no es fecha"));

    gestor.booAutomat = true;
    gestor.lngPeriodo = -4;
    gestor.strUltimaF = QStringLiteral("01/02/2011");
    gestor.strUltimaH = QStringLiteral("10:11:12");
    gestor.GuardarParametrosINI(ini());
    EXPECT_EQ(leer("Automatica"), QStringLiteral("S"));
    EXPECT_EQ(leer("Periodo"), QStringLiteral("-4"));
    EXPECT_EQ(leer("FechaUltimaComprobacion"), QStringLiteral("01/02/2011"));
    EXPECT_EQ(leer("HoraUltimaComprobacion"), QStringLiteral("10:11:12"));
}

// The distance in days counts in both directions. From 20/03/2011 with period 7, 14/03 is 6 days
// back and not due, 13/03 is 7 days back and due, and likewise 26/03 is not due but 27/03 is. An
// empty, unreadable or impossible date such as 31/02 is due, and so is a period of zero or less
// even on the same day.
TEST_F(clsGesActualizTest, TheSearchIsDueAfterItsPeriod)
{
    // The day is passed in as an argument, which keeps the table independent of the clock.
    const QDate hoy(2011, 3, 20);
    const struct {
        const char *ultima;
        int32_t periodo;
        bool debida;
    } casos[] = {
        {"20/03/2011", 7, false}, {"14/03/2011", 7, false}, {"13/03/2011", 7, true}, {"27/03/2011", 7, true},
        {"26/03/2011", 7, false}, {"no", 7, true},          {"", 7, true},           {"20/03/2011", 0, true},
        {"20/03/2011", -1, true}, {"31/02/2011", 7, true},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(clsGesActualiz::booBusquedaDebida(QString::fromLatin1(caso.ultima), caso.periodo, hoy), caso.debida)
            << caso.ultima << " " << caso.periodo;
}

TEST_F(clsGesActualizTest, OffOrNotDueSearchesNothingAndWritesNothing)
{
    // A newer version is on offer, so a false result can only come from the search not being made.
    publicar("2.0.0");
    // The third row has no last date, which loads as today: 0 days have passed out of 7. The
    // fourth stops one day short, at 6.
    const QByteArray casos[] = {"", "Automatica=N\r\n", "Automatica=S\r\nPeriodo=7\r\n",
                                "Automatica=S\r\nPeriodo=7\r\nFechaUltimaComprobacion=" +
                                    QDate::currentDate().addDays(-6).toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "\r\n"};
    for (const QByteArray &caso : casos) {
        ajustes(caso);
        // Whole files are compared, so even a rewritten CheckAuto or a changed line end would
        // show.
        const QByteArray antes = read(ini());
        clsGesActualiz gestor;
        const Resultado resultado = comprobar(gestor);
        EXPECT_FALSE(resultado.booNueva) << caso.constData();
        EXPECT_EQ(resultado.strMensaje, QString()) << caso.constData();
        EXPECT_EQ(read(ini()), antes) << caso.constData();
    }
}

TEST_F(clsGesActualizTest, ANewerVersionIsOfferedAndTheSearchRecorded)
{
    // The parts are compared as numbers, from the major one down: 2.0.0 beats 1.100.0, and 1.2.3
    // is older than 1.2.10 although "3" sorts after "10" as text. A revision of zero is left out
    // of the announced version, so 2.0.0 is shown as 2.0.
    const struct {
        const char *publicada;
        int32_t major, minor, revision;
        const char *anunciada;  // empty: no newer version
    } casos[] = {
        {"1.2.4", 1, 2, 3, "1.2.4"}, {"2.0.0", 1, 100, 0, "2.0"}, {"1.2.3", 1, 2, 3, ""}, {"1.2.3", 1, 2, 10, ""},
    };
    for (const auto &caso : casos) {
        publicar(caso.publicada);
        // Period 0 makes the search due at any date, and the old date makes its replacement by
        // today visible.
        ajustes("Automatica=S\r\nPeriodo=0\r\nFechaUltimaComprobacion=01/01/2000\r\n");
        clsGesActualiz gestor;
        const Resultado resultado = comprobar(gestor, "C", caso.major, caso.minor, caso.revision);
        const bool nueva = caso.anunciada[0] != 0;
        EXPECT_EQ(resultado.booNueva, nueva) << caso.publicada;
        // The message is built even when nothing is newer, with its middle part empty. A caller
        // has to decide by booNueva and not by whether the text is empty.
        const QString medio =
            nueva ? QStringLiteral("Versión: %1\r\n\r\nFecha de publicación: 15/03/2011").arg(QString::fromLatin1(caso.anunciada))
                  : QString();
        EXPECT_EQ(resultado.strMensaje, QStringLiteral("Tiene disponible una nueva versión de la aplicación\r\n\r\n") + medio +
                                            QStringLiteral("\r\n\r\n¿Desea acceder al módulo de búsqueda y descarga de "
                                                           "actualizaciones?"));
        EXPECT_EQ(leer("CheckAuto"), QStringLiteral("S"));
        EXPECT_EQ(leer("FechaUltimaComprobacion"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // SetUp makes only the working folder, so the search itself has to create Descargas. The
        // index stays there byte for byte.
        EXPECT_EQ(read(trabajo() + QStringLiteral("/Descargas/indice.iav")), read(path(QStringLiteral("web/indice.iav"))));
    }
    EXPECT_TRUE(m_cajas.box().shown().isEmpty());
}

TEST_F(clsGesActualizTest, TheQuestionSpeaksBasque)
{
    publicar("3.1.0");
    // No period is given, so it loads as 0 and the search is due although the missing date counts
    // as today.
    ajustes("Automatica=S\r\n");
    clsGesActualiz gestor;
    const Resultado resultado = comprobar(gestor, "E");
    EXPECT_TRUE(resultado.booNueva);
    EXPECT_EQ(resultado.strMensaje, QStringLiteral("Aplikazioaren bertsio berria duzu erabilgarri.\r\n\r\nBertsioa: 3.1\r\n\r\n"
                                                   "Argitaratze-data: 15/03/2011\r\n\r\nEgunerapen bilaketa eta deskarga "
                                                   "modulura joan nahi duzu?"));
}

TEST_F(clsGesActualizTest, AStalledServerLetsStartUpGoOn)
{
    publicar("9.0.0");
    ajustes("Automatica=S\r\nFechaUltimaComprobacion=01/01/2000\r\n", "stall/indice.iav");
    clsGesActualiz gestor;
    QElapsedTimer reloj;
    reloj.start();
    const Resultado resultado = comprobar(gestor);
    // A ceiling against hanging, not a measure of the expected time.
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_FALSE(resultado.booNueva);
    // CheckAuto is back at S after a failed download too. The flag tells whether a search came to
    // its end, not whether it succeeded, so the next start does not show the warning.
    EXPECT_EQ(leer("CheckAuto"), QStringLiteral("S"));
    // The date stays: the search is still due at the next start.
    EXPECT_EQ(leer("FechaUltimaComprobacion"), QStringLiteral("01/01/2000"));
    const QByteArray log = read(BusquedaActualizacion::strFicheroLog());
    // The log has to begin with this failure, so no text from an earlier run may stand before it.
    EXPECT_TRUE(log.startsWith("Error en Descarga del archivo de Actualizaciones\r\nEl servidor dej")) << log.constData();
    EXPECT_TRUE(log.endsWith(" en estado 5\r\n")) << log.constData();
    EXPECT_TRUE(m_cajas.box().shown().isEmpty());
}

TEST_F(clsGesActualizTest, AnUnfinishedSearchAsksFirst)
{
    publicar("2.0.0");
    for (const int16_t opcion : {int16_t(1), int16_t(0)}) {
        // Rewriting the ini restores both keys, since the first round turns Automatica off. The
        // lower-case n must be recognised too, and it serves as a marker when the key is read
        // back.
        ajustes("Automatica=S\r\nCheckAuto=n\r\n");
        clsGesActualiz gestor;
        int avisos = 0;
        // This callback stands in for the warning window, and its return value is the choice made:
        // 1 gives up the search and turns the automatic one off, 0 goes on searching.
        gestor.mostrarAviso = [&](const std::shared_ptr<clsGesMsgDll> &p_Mensajes) {
            ++avisos;
            // The message table must already be filled when the warning is raised.
            EXPECT_EQ(p_Mensajes->strMensaje(65, QString()).left(11), QStringLiteral("El proceso "));
            return opcion;
        };
        const Resultado resultado = comprobar(gestor);
        EXPECT_EQ(avisos, 1);
        if (opcion == 1) {
            EXPECT_FALSE(resultado.booNueva);
            EXPECT_EQ(resultado.strMensaje, QString());
            EXPECT_EQ(leer("Automatica"), QStringLiteral("N"));
            // Still lower case, so the refusal left this key alone and changed only Automatica.
            EXPECT_EQ(leer("CheckAuto"), QStringLiteral("n"));
            EXPECT_FALSE(gestor.booAutomat);
        } else {
            EXPECT_TRUE(resultado.booNueva);
            EXPECT_EQ(leer("Automatica"), QStringLiteral("S"));
            EXPECT_EQ(leer("CheckAuto"), QStringLiteral("S"));
        }
    }
}

}  // namespace
