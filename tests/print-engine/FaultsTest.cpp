// Content that cannot reach the page leaves the copy incomplete with its first reason, besides
// the box that tells it; bad input gets a clear box and false.

#include "B_PRINTER.h"
#include "PrintEngineFixture.h"
#include "SharedSetUp.h"
#include "SystemPrinter.h"

#include <csignal>
#include <sys/resource.h>

namespace {

class FaultsTest : public PrintEngineFixture {
protected:
    void TearDown() override
    {
        sharedsetup::resetPrinter();
        PrintEngineFixture::TearDown();
    }
};

TEST_F(FaultsTest, aPageThatCannotBeWrittenLeavesTheCopyIncomplete)
{
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
    ASSERT_TRUE(copy);
    // Files of this process may not grow past 4 KB while the page is stored: its lines fail.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    copy->ImprimirPagina(pageData(), QStringLiteral("PRB01"), QStringLiteral("t"));
    setrlimit(RLIMIT_FSIZE, &saved);
    copy->FinalizarDocumento();
    EXPECT_TRUE(titles().contains(QStringLiteral("booGenerarRegistro")));
    EXPECT_TRUE(copy->booDocumentoIncompleto());
    EXPECT_EQ(copy->strMotivoIncompleto(), QStringLiteral("No se pudo guardar la página 'PRB01' en el fichero de impresión."));
}

TEST_F(FaultsTest, anUnreadablePictureOnThePrinterLeavesTheCopyIncomplete)
{
    ASSERT_TRUE(testsupport::writeFile(path(QStringLiteral("ROTA.BMP")), QByteArray("no es una imagen")));
    const auto processor = parent();
    helpers::SystemPrinter::instance().setOutputFile(path(QStringLiteral("rota.pdf")));
    helpers::SystemPrinter::instance().setPrinterList([] { return QStringList{QStringLiteral("Oficina")}; });
    auto copy = processor->objProcesadorImpresion_ModoImpresion(QString());
    ASSERT_TRUE(copy);
    Collection data = pageData();
    data.replace(QStringLiteral("K_10"), path(QStringLiteral("ROTA.BMP")));
    copy->ImprimirPagina(data, QStringLiteral("PRB01"), QStringLiteral("t"));
    copy->FinalizarDocumento();
    EXPECT_EQ(titles(), QStringList{"Impresora_ImprimirImagen"});
    EXPECT_TRUE(copy->booDocumentoIncompleto());
    EXPECT_TRUE(copy->strMotivoIncompleto().contains(QStringLiteral("10"))) << copy->strMotivoIncompleto().toStdString();
}

TEST_F(FaultsTest, brokenDefinitionsAreRefusedWithAClearBox)
{
    const struct {
        const char *name;
        const char *change;
        const char *title;
    } cases[] = {
        {"missing column", "ALTER TABLE MI_DEFIMP_PAGINAS DROP COLUMN TAG", "Consulta Base Datos"},
        {"unregistered mark", "UPDATE MI_DEFIMP_PAGINAS SET MARCAS = 'nada=1' WHERE ID_PAGINA = 'PRB02'", ""},
        {"list without fields", "UPDATE MI_DEFIMP_CAMPOS SET LST_ID = 'OTRA' WHERE LST_ID = 'L2'", ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        clearBoxes();
        m_db->execute(QStringLiteral("BEGIN"));
        m_db->execute(QString::fromUtf8(row.change));
        ClsProcesadorImpresion processor;
        EXPECT_FALSE(processor.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral("PRB"), wmfFolder(), QStringLiteral("X"), 1, 0, 0));
        m_db->execute(QStringLiteral("ROLLBACK"));
        ASSERT_GE(texts().size(), 2);
        EXPECT_EQ(titles().first(), QString::fromUtf8(row.title));
        EXPECT_EQ(texts().last(), QStringLiteral("Error en la carga de la definición de los impresos de '%1'.").arg(m_dbPath));
    }
    // A broken field row of a page: its fields are not handed out, and asked again next time.
    clearBoxes();
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_CAMPOS SET TIPO = 'XX' WHERE ID_PAGINA = 'PRB01' AND CONTADORPARTIDA = 3"));
    const auto processor = parent();
    EXPECT_FALSE(processor->colCamposPagina(QStringLiteral("PRB01")));
    EXPECT_EQ(texts(), (QStringList{"Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto 'XX'.",
                                    "No se pudo recuperar la lista de campos de la página 'PRB01'."}));
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_CAMPOS SET TIPO = 'T' WHERE ID_PAGINA = 'PRB01' AND CONTADORPARTIDA = 3"));
    ASSERT_TRUE(processor->colCamposPagina(QStringLiteral("PRB01")));
    EXPECT_EQ(processor->colCamposPagina(QStringLiteral("PRB01"))->size(), 60u);
}

}  // namespace
