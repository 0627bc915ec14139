// The transfer client against the tests' https server: every bound (cap, deadline, idle limit,
// cancel) ends its transfer within its time with nothing beyond the cap written, and each
// failure is classified with a text in both languages.

#include "ServidorHttps.h"
#include "Transferencia.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

using platform::FalloDescarga;

// GoogleTest builds a new fixture object for each TEST_F, so no test sees another's server,
// folders or byte count. Members are destroyed in reverse order of declaration, so the server goes
// before the folder it serves; keep m_servidor declared after m_web.
class TransferenciaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_servidor without checking it.
        ASSERT_TRUE(pruebahttps::Certificados::unicos().booHechos) << "openssl could not make the certificates";
        ASSERT_TRUE(m_web.isValid() && m_local.isValid());
        QFile fichero(m_web.filePath(QStringLiteral("datos.bin")));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(m_datos);
        fichero.close();
        // The server is held in an optional because it can only be built here, once the
        // certificates are checked and the file to serve is written and closed.
        m_servidor.emplace(m_web.path());
        ASSERT_GT(m_servidor->puerto(), 0);
    }

    // Baseline limits that each test narrows one at a time. The byte cap is not set here, so a
    // test that needs one sets lngBytesMaximos itself.
    platform::AjustesDescarga ajustes() const
    {
        platform::AjustesDescarga a;
        a.strFicheroAutoridad = pruebahttps::Certificados::unicos().autoridad();
        a.lngSegundosConexion = 10;
        a.lngSegundosSinDatos = 10;
        a.lngSegundosTotal = 20;
        return a;
    }

    // Runs one transfer into a file in m_local, apart from the served folder, and leaves the
    // resulting size in m_bytesEnDisco, which the next call overwrites.
    platform::ResultadoDescarga descargar(const QString &p_strUrl, const platform::AjustesDescarga &p_Ajustes,
                                          platform::Transferencia &p_Cliente)
    {
        QFile destino(m_local.filePath(QStringLiteral("destino.bin")));
        // The loops reuse this name, so the previous case's file is removed before its bytes could
        // be counted again.
        destino.remove();
        EXPECT_TRUE(destino.open(QIODevice::WriteOnly));
        platform::ResultadoDescarga resultado = p_Cliente.descargar(p_strUrl, &destino, p_Ajustes);
        destino.close();
        // The size is read after close() because QFile buffers writes; earlier, the last bytes
        // might not be on disk yet.
        m_bytesEnDisco = QFileInfo(destino.fileName()).size();
        return resultado;
    }

    // The caps of 200000 and 199999 in the table of bounds depend on this length and must change
    // with it.
    const QByteArray m_datos = QByteArray(200000, 'q');
    QTemporaryDir m_web;
    QTemporaryDir m_local;
    std::optional<pruebahttps::Servidor> m_servidor;
    qint64 m_bytesEnDisco = 0;
};

// Linux lists each mapped library in this file by its path. If the file cannot be opened the
// answer is false, so the first test would then fail at its last check.
bool booCurlEnElProceso()
{
    QFile mapa(QStringLiteral("/proc/self/maps"));
    return mapa.open(QIODevice::ReadOnly) && mapa.readAll().contains("libcurl");
}

// A program that links the transfers does not pay for loading libcurl at its start; the first
// transfer loads it. First in this file: a test run before it in the same process would load it.
TEST_F(TransferenciaTest, LibcurlIsLoadedByTheFirstTransferNotAtStart)
{
    // SetUp has already started the server by now, so this also requires that the test server does
    // not load libcurl.
    EXPECT_FALSE(booCurlEnElProceso());
    platform::Transferencia cliente;
    EXPECT_TRUE(descargar(m_servidor->url(QStringLiteral("datos.bin")), ajustes(), cliente));
    EXPECT_EQ(m_bytesEnDisco, m_datos.size());
    EXPECT_TRUE(booCurlEnElProceso());
}

TEST_F(TransferenciaTest, EveryBoundEndsItsTransferInTimeWithNothingBeyondTheCap)
{
    struct Caso {
        const char *nombre;
        QString ruta;
        // A cap of 0 skips the size check below; those two cases are ended by time instead.
        qint64 tope;
        long segundosTotal;
        FalloDescarga esperado;
        // Leaves slack over the limit under test: the 2 second deadline, for example, has 6000 ms
        // to take effect.
        qint64 milisegundosMaximos;
    };
    const Caso casos[] = {
        {"whole file under its cap", QStringLiteral("datos.bin"), 200000, 20, FalloDescarga::Ninguno, 10000},
        {"endless body", QStringLiteral("endless/datos.bin"), 500000, 20, FalloDescarga::Demasiado, 10000},
        {"announced size too large", QStringLiteral("huge/datos.bin"), 1 << 20, 20, FalloDescarga::Demasiado, 10000},
        {"a body one byte over", QStringLiteral("datos.bin"), 199999, 20, FalloDescarga::Demasiado, 10000},
        {"drip feed past the deadline", QStringLiteral("drip/datos.bin"), 0, 2, FalloDescarga::Plazo, 6000},
        {"silent server past the idle limit", QStringLiteral("quiet/datos.bin"), 0, 0, FalloDescarga::SinDatos, 8000},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        platform::Transferencia cliente;
        platform::AjustesDescarga a = ajustes();
        a.lngBytesMaximos = caso.tope;
        a.lngSegundosTotal = caso.segundosTotal;
        // The fixture's idle limit of 10 seconds would overrun this case's 8000 ms, so it is cut
        // to 2 here.
        if (caso.esperado == FalloDescarga::SinDatos)
            a.lngSegundosSinDatos = 2;
        QElapsedTimer reloj;
        reloj.start();
        const platform::ResultadoDescarga resultado = descargar(m_servidor->url(caso.ruta), a, cliente);
        EXPECT_LT(reloj.elapsed(), caso.milisegundosMaximos);
        EXPECT_EQ(int(resultado.fallo), int(caso.esperado)) << resultado.strDetalle.toStdString();
        // Holds for failed transfers too: the count reported must match what reached the disk.
        EXPECT_EQ(resultado.lngBytes, m_bytesEnDisco);
        if (caso.tope > 0) {
            EXPECT_LE(m_bytesEnDisco, caso.tope);
        }
        if (caso.esperado == FalloDescarga::Ninguno) {
            EXPECT_EQ(m_bytesEnDisco, m_datos.size());
        }
    }
}

TEST_F(TransferenciaTest, ACancelStopsASilentServerAtOnce)
{
    platform::Transferencia cliente;
    QElapsedTimer reloj;
    reloj.start();
    int llamadas = 0;
    // Returning false cancels. The counter gives 1 < 3 and 2 < 3, then 3 < 3 fails, so the third
    // call cancels and no fourth may follow.
    cliente.alProgreso = [&](qint64) { return ++llamadas < 3; };
    const platform::ResultadoDescarga resultado = descargar(m_servidor->url(QStringLiteral("quiet/datos.bin")), ajustes(), cliente);
    EXPECT_EQ(int(resultado.fallo), int(FalloDescarga::Cancelada));
    EXPECT_EQ(llamadas, 3);
    // Five seconds is below the 10 second idle limit, so a transfer ended by that limit instead of
    // the cancel would fail here too.
    EXPECT_LT(reloj.elapsed(), 5000);
}

TEST_F(TransferenciaTest, FailuresBeforeTheServerAnswersAreToldApart)
{
    struct Caso {
        const char *nombre;
        QString url;
        QString autoridad;
        FalloDescarga esperado;
    };
    const Caso casos[] = {
        {"not https", QStringLiteral("http://localhost:%1/datos.bin").arg(m_servidor->puerto()), {}, FalloDescarga::NoPermitida},
        {"a local file", QStringLiteral("file:///etc/passwd"), {}, FalloDescarga::NoPermitida},
        {"refused", QStringLiteral("https://127.0.0.1:1/datos.bin"), {}, FalloDescarga::Rechazada},
        {"untrusted certificate", m_servidor->url(QStringLiteral("datos.bin")), pruebahttps::Certificados::unicos().otraAutoridad(),
         FalloDescarga::Certificado},
        {"name not in the certificate", QStringLiteral("https://127.0.0.1:%1/datos.bin").arg(m_servidor->puerto()),
         pruebahttps::Certificados::unicos().autoridad(), FalloDescarga::Certificado},
        {"error status", m_servidor->url(QStringLiteral("404/datos.bin")), pruebahttps::Certificados::unicos().autoridad(),
         FalloDescarga::EstadoHttp},
        {"cut body", m_servidor->url(QStringLiteral("cut/datos.bin")), pruebahttps::Certificados::unicos().autoridad(),
         FalloDescarga::Cortada},
        // RFC 6761: a name under .invalid is never found.
        {"name not found", QStringLiteral("https://servidor-inexistente.invalid/datos.bin"), {}, FalloDescarga::NombreServidor},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        platform::Transferencia cliente;
        platform::AjustesDescarga a = ajustes();
        // Replaces the fixture's authority in every case, even with an empty string.
        a.strFicheroAutoridad = caso.autoridad;
        const platform::ResultadoDescarga resultado = descargar(caso.url, a, cliente);
        EXPECT_EQ(int(resultado.fallo), int(caso.esperado)) << resultado.strDetalle.toStdString();
        // The technical words stay as the detail beside the user's text.
        if (caso.esperado != FalloDescarga::NoPermitida) {
            EXPECT_FALSE(resultado.strDetalle.isEmpty());
        }
    }
}

TEST_F(TransferenciaTest, AServerThatTakesTheConnectionButNeverAnswersIsNoNetworkAfterTheConnectionLimit)
{
    // A listening port nobody serves, as a server behind a dead route: the TLS handshake never comes.
    const pruebahttps::PuertoMudo mudo;
    ASSERT_NE(mudo.puerto(), 0);
    platform::ResultadoDescarga resultado;
    qint64 milisegundos = 0;
    {
        platform::Transferencia cliente;
        platform::AjustesDescarga a = ajustes();
        a.lngSegundosConexion = 2;
        QElapsedTimer reloj;
        reloj.start();
        resultado = descargar(QStringLiteral("https://localhost:%1/datos.bin").arg(mudo.puerto()), a, cliente);
        // Read before the client's destructor runs, so the time covers the transfer alone.
        milisegundos = reloj.elapsed();
    }
    EXPECT_EQ(int(resultado.fallo), int(FalloDescarga::SinRed)) << resultado.strDetalle.toStdString();
    // The idle limit of 10 seconds and the total of 20 are both above this bound, so only the 2
    // second connection limit can meet it.
    EXPECT_LT(milisegundos, 8000);
    EXPECT_EQ(m_bytesEnDisco, 0);
}

// Walks the enumeration by number, so it relies on the failures being contiguous from NoPermitida
// to Cancelada; one added after Cancelada would not be checked.
TEST(TransferenciaTextos, EveryFailureHasItsOwnTextInBothLanguages)
{
    QStringList vistos;
    for (int i = int(FalloDescarga::NoPermitida); i <= int(FalloDescarga::Cancelada); ++i) {
        for (const bool euskera : {false, true}) {
            const QString texto = platform::strTextoFallo(FalloDescarga(i), euskera ? Idioma::euskera() : Idioma());
            EXPECT_FALSE(texto.isEmpty()) << i;
            // One list serves both languages, so a text left the same in both fails as surely as
            // two failures sharing one.
            EXPECT_FALSE(vistos.contains(texto)) << texto.toStdString();
            vistos << texto;
        }
    }
    EXPECT_TRUE(platform::strTextoFallo(FalloDescarga::Ninguno, Idioma()).isEmpty());
}

}  // namespace
