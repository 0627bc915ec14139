// https downloads against the tests' own server: states and progress, cancel asked and
// declined, stalls, cut transfers, error statuses, refused addresses and the test prefix.

#include "KVG_FINI.h"
#include "MensajesActualizacion.h"
#include "ServicesFixture.h"
#include "ServidorHttps.h"
#include "Transferencia.h"
#include "clsGesMsgDll.h"
#include "clsKVO_FTP.h"
#include "clsMD5.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <functional>

namespace {

// Test receiver that keeps the state and byte count of each progress call and can run a hook on
// it. The hook lets a test act in the middle of a download, for example to ask for a cancel.
struct Registro : ReceptorProgreso {
    QList<QPair<int, int>> colLlamadas;  // state, bytes
    std::function<void(int, int)> alLlamar;
    void ControlProceso(Collection &p_colProgreso) override
    {
        // A missing or non-numeric item is stored as -1, which matches none of the expected
        // states, so a malformed progress collection shows up in the comparisons.
        const int estado = p_colProgreso.item(QStringLiteral("ESTADO")).toLong().value_or(-1);
        const int bytes = p_colProgreso.item(QStringLiteral("BYTES_LEIDOS")).toLong().value_or(-1);
        // The call is stored before the hook runs, so a hook that looks at the list already finds
        // the current call in it.
        colLlamadas.append({estado, bytes});
        if (alLlamar)
            alLlamar(estado, bytes);
    }
    // Collapses runs of the same state: calls in states 1, 2, 3, 4, 4, 4, 5 give {1, 2, 3, 4, 5}.
    // A step back to an earlier state would still appear, because just the last kept value is
    // compared.
    QList<int> estados() const
    {
        QList<int> resultado;
        for (const auto &llamada : colLlamadas)
            if (resultado.isEmpty() || resultado.last() != llamada.first)
                resultado << llamada.first;
        return resultado;
    }
};

class clsKVO_FTPTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        // The base class goes first because path() and write(), used from here on, belong to it.
        // The ASSERT that follows ends the set-up early, so no server is started without
        // certificates.
        ServicesFixture::SetUp();
        ASSERT_TRUE(pruebahttps::Certificados::unicos().booHechos) << "openssl could not make the certificates";
        QDir().mkpath(path(QStringLiteral("web")));
        write(path(QStringLiteral("web/paquete.zip")), m_Paquete);
        write(path(QStringLiteral("web/vacio.iav")), QByteArray());
        write(path(QStringLiteral("web/Mixto.ZIP")), "mayusculas y minusculas");
        // The web files are written before the server starts on their folder. The slow-search test
        // adds one more later, while the server is already running.
        m_servidor.emplace(path(QStringLiteral("web")));
        ASSERT_GT(m_servidor->puerto(), 0) << "the test server did not start";
        m_mensajes = std::make_shared<clsGesMsgDll>();
        CargarMensajesActualizacion(*m_mensajes);
    }
    void TearDown() override
    {
        // The server goes before the base class is torn down, since it serves a folder that
        // belongs to the fixture.
        m_servidor.reset();
        ServicesFixture::TearDown();
    }

    // Builds a downloader with the messages held in m_mensajes at the moment of the call, so a
    // test that wants another language must replace m_mensajes first. The default authority is the
    // one that the tests' server is accepted with.
    clsKVO_FTP descargador(const QString &p_strAutoridad = pruebahttps::Certificados::unicos().autoridad())
    {
        clsKVO_FTP ftp;
        ftp.objGesMensajes = m_mensajes;
        ftp.objAjustes.strFicheroAutoridad = p_strAutoridad;
        ftp.objAjustes.lngSegundosConexion = 10;
        // Two seconds without data count as a stall, which keeps the stall test short. Tests that
        // look at another limit raise this value so that the stall cannot end the download first.
        ftp.objAjustes.lngSegundosSinDatos = 2;
        return ftp;
    }
    bool descargar(clsKVO_FTP &p_Ftp, const QString &p_strUrl, QString &p_strError, Registro *p_Registro = nullptr)
    {
        long estado = 0;
        const bool hecho = p_Ftp.booDescargarFicheroFTP(p_strUrl, local(), p_strError, p_Registro, estado);
        // The check sits in the helper so that successes, failures and cancels alike must finish
        // in state 5. It is an EXPECT, so the result still reaches the caller when it fails.
        EXPECT_EQ(estado, 5);
        return hecho;
    }
    QString local() const { return path(QStringLiteral("local.tmp")); }
    QString texto(long p_lngCodigo) const { return m_mensajes->strMensaje(p_lngCodigo, QString()); }

    const QByteArray m_Paquete = randomBytes(300000, 11);
    // Optional because the server needs the web folder, which exists from SetUp on, and because
    // TearDown must be able to destroy it before the fixture object itself goes.
    std::optional<pruebahttps::Servidor> m_servidor;
    std::shared_ptr<clsGesMsgDll> m_mensajes;
    // Stands in for the real message boxes: tests queue the answer before the download and
    // afterwards read which boxes were shown.
    platform::ScopedMessageBox m_cajas;
};

TEST_F(clsKVO_FTPTest, AWholeFileGoesThroughTheFiveStates)
{
    clsKVO_FTP ftp = descargador();
    Registro registro;
    // A marker value: a successful download must leave the caller's error text as it was, not
    // empty it.
    QString error = QStringLiteral("sin tocar");
    // The target already exists with other content. The later comparison with the whole package
    // proves that the old bytes are replaced and not kept or appended to.
    write(local(), "lo que habia");
    ASSERT_TRUE(descargar(ftp, m_servidor->url(QStringLiteral("paquete.zip")), error, &registro)) << error.toStdString();
    EXPECT_EQ(error, QStringLiteral("sin tocar"));
    EXPECT_EQ(read(local()), m_Paquete);
    EXPECT_EQ(registro.estados(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(registro.colLlamadas.last(), qMakePair(5, int(m_Paquete.size())));
    // Bytes only grow while receiving.
    int anterior = 0;
    // Equal counts are accepted, since two calls in state 4 may come without new data between
    // them; a smaller count than the one before is a failure.
    for (const auto &llamada : registro.colLlamadas)
        if (llamada.first == 4) {
            EXPECT_GE(llamada.second, anterior);
            anterior = llamada.second;
        }
    EXPECT_TRUE(m_cajas.box().shown().isEmpty());

    // The same downloader is used again, with the 300,000 bytes of the first download still in the
    // local file. Size 0 afterwards shows that an empty answer truncates the target and counts as
    // a success with all five states.
    Registro vacio;
    ASSERT_TRUE(descargar(ftp, m_servidor->url(QStringLiteral("vacio.iav")), error, &vacio)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(local()));
    EXPECT_EQ(QFileInfo(local()).size(), 0);
    EXPECT_EQ(vacio.estados(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(vacio.colLlamadas.last(), qMakePair(5, 0));
}

TEST_F(clsKVO_FTPTest, ACancelIsAskedAndDecliningGoesOn)
{
    // Each answer gets a new downloader, so a cancel request from one pass cannot reach the next.
    for (const platform::MsgAnswer respuesta : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        clsKVO_FTP ftp = descargador();
        Registro registro;
        bool pedido = false;
        registro.alLlamar = [&](int p_intEstado, int) {
            // The request is made from inside the progress call, once data is being received. The
            // flag limits it to one: after a No the download goes on with more calls in state 4,
            // and each would ask again with no answer queued.
            if (p_intEstado == 4 && !pedido) {
                pedido = true;
                ftp.Socilitud_CancelarProceso();
            }
        };
        // The answer must be queued before the download starts, because the question comes up
        // during the call to descargar.
        m_cajas->queueAnswer(respuesta);
        QString error;
        const bool hecho = descargar(ftp, m_servidor->url(QStringLiteral("paquete.zip")), error, &registro);
        ASSERT_EQ(m_cajas.box().shown().size(), 1);
        EXPECT_EQ(m_cajas.box().shown().first().text, QStringLiteral("¿Desea cancelar la descarga del archivo?"));
        if (respuesta == platform::MsgAnswer::No) {
            EXPECT_TRUE(hecho) << error.toStdString();
            // Declining must lose nothing: the file is compared byte by byte, not just the return
            // value.
            EXPECT_EQ(read(local()), m_Paquete);
        } else {
            EXPECT_FALSE(hecho);
            EXPECT_EQ(error, QStringLiteral("Descarga cancelada por el usuario"));
        }
        // Empties the list of shown boxes; without it the second pass would count two and fail its
        // check for exactly one.
        m_cajas.box().clear();
    }
}

TEST_F(clsKVO_FTPTest, AStallEndsWithinItsBoundAndCanBeCancelledWhileWaiting)
{
    clsKVO_FTP ftp = descargador();
    QString error;
    QElapsedTimer reloj;
    reloj.start();
    // The limit of 2 seconds from descargador() applies here. The 30 seconds allowed below are a
    // wide margin for slow machines, not the expected time.
    EXPECT_FALSE(descargar(ftp, m_servidor->url(QStringLiteral("stall/paquete.zip")), error));
    EXPECT_LT(reloj.elapsed(), 30000);
    // Just the start is compared: the reason and the blank line after it are fixed, what follows
    // is left open.
    EXPECT_TRUE(error.startsWith(QStringLiteral("El servidor dejó de enviar datos.\r\n\r\n"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(local()));

    // No headers at all, and a wait far beyond the test: the cancel is asked while nothing arrives.
    ftp.objAjustes.lngSegundosSinDatos = 600;
    Registro registro;
    int llamadas = 0;
    registro.alLlamar = [&](int, int) {
        // The third call raises the request. That this is reached at all shows that progress calls
        // keep coming while the server sends nothing, which is what makes a cancel possible during
        // a wait.
        if (++llamadas == 3)
            ftp.Socilitud_CancelarProceso();
    };
    m_cajas->queueAnswer(platform::MsgAnswer::Yes);
    reloj.restart();
    EXPECT_FALSE(descargar(ftp, m_servidor->url(QStringLiteral("quiet/paquete.zip")), error, &registro));
    // With the stall limit at 600 seconds, ending in under 30 cannot come from that limit, so it
    // must be the cancel.
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_EQ(error, QStringLiteral("Descarga cancelada por el usuario"));
    EXPECT_EQ(registro.colLlamadas.last().first, 5);
}

TEST_F(clsKVO_FTPTest, CutTransfersAndErrorStatusesFailAndLeaveNoFile)
{
    clsKVO_FTP ftp = descargador();
    QString error;
    EXPECT_FALSE(descargar(ftp, m_servidor->url(QStringLiteral("cut/paquete.zip")), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("La descarga se interrumpió antes de completarse.\r\n\r\n"))) << error.toStdString();
    // Checked before the next download, which uses the same local path; a file left by the cut
    // transfer would otherwise be blamed on the error status.
    EXPECT_FALSE(QFileInfo::exists(local()));
    EXPECT_FALSE(descargar(ftp, m_servidor->url(QStringLiteral("404/paquete.zip")), error));
    // The status number is part of the text, so the user sees 404 and not a general failure.
    EXPECT_TRUE(error.startsWith(QStringLiteral("El servidor respondió con el estado HTTP 404.\r\n\r\n"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(local()));
}

TEST_F(clsKVO_FTPTest, ACapOrADeadlineStopsTheDownloadWithItsTextAndLeavesNoFile)
{
    // One row per limit: the path that makes the server misbehave, the byte cap, the total seconds
    // and the failure whose text must be reported.
    struct Caso {
        const char *nombre;
        QString ruta;
        qint64 tope;
        long segundos;
        platform::FalloDescarga fallo;
    };
    // The first two rows have 20 seconds in all but must end in under 10, so the cap of 100,000
    // bytes has to be what stops them. The last row has a cap of 0 and must end by its 2-second
    // deadline, so 0 must not act as a cap of zero bytes.
    const Caso casos[] = {
        {"endless body", QStringLiteral("endless/paquete.zip"), 100000, 20, platform::FalloDescarga::Demasiado},
        {"50 GB announced", QStringLiteral("huge/paquete.zip"), 100000, 20, platform::FalloDescarga::Demasiado},
        {"drip feed", QStringLiteral("drip/paquete.zip"), 0, 2, platform::FalloDescarga::Plazo},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        clsKVO_FTP ftp = descargador();
        // Thirty seconds is more than the 10 allowed below, so the stall limit cannot be what ends
        // these downloads.
        ftp.objAjustes.lngSegundosSinDatos = 30;
        ftp.lngBytesMaximos = caso.tope;
        ftp.lngSegundosTotal = caso.segundos;
        QString error;
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(descargar(ftp, m_servidor->url(caso.ruta), error));
        EXPECT_LT(reloj.elapsed(), 10000);
        // The text is taken from the same function that words the failures, so the test checks
        // which failure was chosen and how the message is put together, not the wording.
        EXPECT_TRUE(error.startsWith(platform::strTextoFallo(caso.fallo, Idioma()) + QStringLiteral(".\r\n\r\n"))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(m_servidor->url(caso.ruta))) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(local()));
    }
}

TEST_F(clsKVO_FTPTest, AServerThatCannotBeReachedIsExplainedInTheUsersLanguageOnly)
{
    // Port 1 on the loopback address, where no listener is expected: the connection is refused at
    // once and no outside network is needed.
    const QString url = QStringLiteral("https://127.0.0.1:1/paquete.zip");
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        // A new table for each language, filled after its language is set. It must be in place
        // before descargador() is called, because that hands the table to the downloader.
        m_mensajes = std::make_shared<clsGesMsgDll>();
        m_mensajes->strIdioma = idioma;
        CargarMensajesActualizacion(*m_mensajes);
        clsKVO_FTP ftp = descargador();
        QString error;
        EXPECT_FALSE(descargar(ftp, url, error));
        const QString motivo = platform::strTextoFallo(platform::FalloDescarga::Rechazada, Idioma(idioma));
        // The whole text is compared, not its start: message 49, the address and the reason, all
        // in the chosen language. An extra sentence from a library in another language would make
        // this fail.
        EXPECT_EQ(error, texto(49) + QStringLiteral(".\r\n\r\n") + url + QStringLiteral("\r\n\r\n") + motivo + u'.');
    }
}

TEST_F(clsKVO_FTPTest, OnlyTrustedHttpsAddressesAreFetched)
{
    const QString noConecta = QStringLiteral("No se pudo conectar con el archivo.\r\n\r\n");
    const struct {
        QString url;
        QString autoridad;
    } casos[] = {
        {QStringLiteral("http://localhost:%1/paquete.zip").arg(m_servidor->puerto()), pruebahttps::Certificados::unicos().autoridad()},
        {QStringLiteral("ftp://localhost/paquete.zip"), pruebahttps::Certificados::unicos().autoridad()},
        {m_servidor->url(QStringLiteral("paquete.zip")), pruebahttps::Certificados::unicos().otraAutoridad()},
        {m_servidor->url(QStringLiteral("paquete.zip")), QString()},
        {QStringLiteral("https://127.0.0.1:%1/paquete.zip").arg(m_servidor->puerto()), pruebahttps::Certificados::unicos().autoridad()},
    };
    for (const auto &caso : casos) {
        clsKVO_FTP ftp = descargador(caso.autoridad);
        QString error;
        EXPECT_FALSE(descargar(ftp, caso.url, error)) << caso.url.toStdString();
        // The address follows the fixed text directly, so the message names exactly what was asked
        // for.
        EXPECT_TRUE(error.startsWith(noConecta + caso.url)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(local())) << caso.url.toStdString();
    }
    // Without a message table the texts show their defaults behind "$".
    clsKVO_FTP sinTabla;
    // Called directly and not through descargar(), with no receiver, so this also covers a null
    // progress pointer on the failure path.
    QString error;
    long estado = 0;
    EXPECT_FALSE(sinTabla.booDescargarFicheroFTP(QStringLiteral("http://x/y"), local(), error, nullptr, estado));
    EXPECT_TRUE(error.startsWith(QStringLiteral("$No se pudo conectar con el archivo."))) << error.toStdString();
}

TEST_F(clsKVO_FTPTest, TheTestPrefixReplacesOnlyTheProductionPrefix)
{
    clsKVO_FTP ftp = descargador();
    ftp.booPruebas = true;
    ftp.objAjustes.strPrefijoProduccion = QStringLiteral("https://descargas.tremora.example");
    ftp.objAjustes.strPrefijoPruebas = QStringLiteral("https://pruebas.tremora.example");
    // The prefix is matched without regard to case, but the rest keeps its own: /Dir/Mixto.ZIP
    // must come through unchanged, as file names on the server may be case-sensitive.
    EXPECT_EQ(ftp.strDireccion(QStringLiteral("HTTPS://Descargas.Tremora.example/Dir/Mixto.ZIP")),
              QStringLiteral("https://pruebas.tremora.example/Dir/Mixto.ZIP"));
    EXPECT_EQ(ftp.strDireccion(QStringLiteral("https://otro.example/Mixto.ZIP")), QStringLiteral("https://otro.example/Mixto.ZIP"));

    // The value in the test settings file takes the place of strPrefijoPruebas set above. The
    // downloader already exists at this point, so the file has to be read when the address is
    // worked out, not when the object is made.
    KVG_FINI::EscribirINI(clsKVO_FTP::strFicheroPruebas(), QStringLiteral("FTP_PA"), QStringLiteral("PRUEBAS"),
                          QStringLiteral("https://localhost:%1").arg(m_servidor->puerto()));
    QString error;
    ASSERT_TRUE(descargar(ftp, QStringLiteral("https://DESCARGAS.tremora.example/Dir/Mixto.ZIP"), error)) << error.toStdString();
    EXPECT_EQ(read(local()), QByteArray("mayusculas y minusculas"));

    // A test prefix that is not https is refused like any other address.
    KVG_FINI::EscribirINI(clsKVO_FTP::strFicheroPruebas(), QStringLiteral("FTP_PA"), QStringLiteral("PRUEBAS"),
                          QStringLiteral("http://localhost:%1").arg(m_servidor->puerto()));
    EXPECT_FALSE(descargar(ftp, QStringLiteral("https://descargas.tremora.example/Dir/Mixto.ZIP"), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo conectar con el archivo."))) << error.toStdString();
    ftp.booPruebas = false;
    // With the test mode off the production address stays, and just the blanks around it are
    // removed.
    EXPECT_EQ(ftp.strDireccion(QStringLiteral(" https://descargas.tremora.example/A ")),
              QStringLiteral("https://descargas.tremora.example/A"));
}

TEST_F(clsKVO_FTPTest, AKilledSearchLeavesItsWorkFileOnlyUntilTheNextStart)
{
    // A program folder whose settings give the search a long deadline and trust the tests' authority.
    QDir().mkpath(path(QStringLiteral("programa")));
    // A temporary folder of its own, so that the counts of work files below see nothing but what
    // the started processes leave.
    QDir().mkpath(path(QStringLiteral("temporal")));
    ASSERT_TRUE(QFile::copy(pruebahttps::Certificados::unicos().autoridad(), path(QStringLiteral("programa/ca.pem"))));
    // FicheroAutoridad is given without a folder and the copy of the authority lies beside the
    // settings file. The 60 seconds for the search leave time to find and kill it while it is
    // still receiving.
    write(path(QStringLiteral("programa/ACTUALIZACIONES.INI")),
          "[GesAct]\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=10\r\nSegundosSinDatos=30\r\nSegundosBusqueda=60\r\n");
    // 40 bytes every half second: 20 KB would take over four minutes.
    write(path(QStringLiteral("web/lento.iav")), QByteArray(20000, 'i'));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QORVA_PROGRAM_DIR"), path(QStringLiteral("programa")));
    entorno.insert(QStringLiteral("QORVA_TEMP_DIR"), path(QStringLiteral("temporal")));
    const QDir temporal(path(QStringLiteral("temporal")));
    // Reads the folder anew at each call, so the same lambda serves before the kill, after it and
    // after the sweep.
    auto trabajo = [&] { return temporal.entryList({QStringLiteral("FTP*.TMP")}, QDir::Files); };
    // The work file is there and the run's record of its work files names it.
    auto recordado = [&] {
        // Anything but exactly one work file counts as not ready yet; this also makes first()
        // below valid.
        const QStringList ficheros = trabajo();
        if (ficheros.size() != 1)
            return false;
        const QDir registros(temporal.filePath(QStringLiteral("runs")));
        // The record is searched for the full path in the file system's own encoding, as it would
        // be stored in bytes. A work file that exists but is not yet recorded does not count,
        // because the kill must come after the record is written.
        for (const QString &lista : registros.entryList({QStringLiteral("*.list")}, QDir::Files))
            if (read(registros.filePath(lista)).contains(QFile::encodeName(temporal.filePath(ficheros.first()))))
                return true;
        return false;
    };

    QProcess busqueda;
    busqueda.setProcessEnvironment(entorno);
    busqueda.setWorkingDirectory(path(QStringLiteral("programa")));
    busqueda.start(QStringLiteral(BUSQUEDA_INTERRUMPIDA), {m_servidor->url(QStringLiteral("drip/lento.iav"))});
    ASSERT_TRUE(busqueda.waitForStarted(10000)) << busqueda.errorString().toStdString();
    // Also stops waiting when the process has ended, so a failed start is reported at once with
    // its error output and not after 60 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recordado() || busqueda.state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(recordado()) << busqueda.readAllStandardError().toStdString();
    // A process that had already ended would have had the chance to clean up, and there would be
    // nothing to kill. SIGKILL cannot be caught, so the search gets no chance to remove its file.
    ASSERT_EQ(busqueda.state(), QProcess::Running);
    ::kill(pid_t(busqueda.processId()), SIGKILL);
    ASSERT_TRUE(busqueda.waitForFinished(10000));
    // The file must survive the kill; without this check the final one could pass with nothing
    // having been swept.
    EXPECT_EQ(trabajo().size(), 1);

    // The next start sweeps it.
    QProcess barrido;
    // The same environment as the killed run, so that this start looks in the same temporary
    // folder.
    barrido.setProcessEnvironment(entorno);
    barrido.start(QStringLiteral(BUSQUEDA_INTERRUMPIDA), {QStringLiteral("barrer")});
    ASSERT_TRUE(barrido.waitForFinished(30000)) << barrido.errorString().toStdString();
    EXPECT_EQ(trabajo(), QStringList());
}

}  // namespace
