// The print processor: initialisation, copies, run folders and settings.

#include "PrintEngineFixture.h"
#include "clsGesMSG.h"
#include "clsPaginaImpresion.h"

#include <QDir>

namespace {

// Starts ClsProcesadorImpresion on the fixture's test database and checks what it answers and
// which message boxes it shows. Processors come from a direct booIniciar call, from parent(), or
// as file-mode copies made by another processor. Box texts add up in texts() until clearBoxes(),
// so comparing the whole list also proves that nothing else was shown. Copies share the page
// definition, the messages and the list of run folders with their parent, but have their own mode,
// print file and printing settings.
class ProcessorTest : public PrintEngineFixture {};

TEST_F(ProcessorTest, initialisationChecksDefinitionThenMessagesThenFolder)
{
    {
        // Missing folder: the definition and the messages are loaded, the folder is named.
        ClsProcesadorImpresion processor;
        // Even a refused start keeps what was loaded before the refusal: the four pages and the
        // message manager checked below.
        EXPECT_FALSE(processor.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral("PRB"), path(QStringLiteral("nada")),
                                          QStringLiteral("X"), 1, 0, 0));
        EXPECT_EQ(texts(), QStringList{QStringLiteral("No se encuentra la carpeta '%1'.").arg(path(QStringLiteral("nada")))});
        EXPECT_EQ(processor.lngNumPaginas(), 4);
        ASSERT_TRUE(processor.objGesMensajes());
    }
    {
        // A broken definition: its message names the database; messages and folder not looked at.
        clearBoxes();
        // The change stays in m_db, so this case must come after the one that needs a sound
        // definition.
        m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_PAGINAS SET MARCAS = 'tipo=a=b' WHERE ID_PAGINA = 'PRB01'"));
        ClsProcesadorImpresion processor;
        EXPECT_FALSE(processor.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral("PRB"), path(QStringLiteral("nada")),
                                          QStringLiteral("X"), 1, 0, 0));
        // Only the last text is compared, because messages about the broken mark itself may come
        // before this closing one.
        EXPECT_EQ(texts().last(), QStringLiteral("Error en la carga de la definición de los impresos de '%1'.").arg(m_dbPath));
        // With the messages also left unloaded, the null manager shows that the start ended at the
        // definition.
        EXPECT_FALSE(processor.objGesMensajes());
        EXPECT_FALSE(texts().join(u'|').contains(QStringLiteral("No se encuentra la carpeta")));
    }
}

TEST_F(ProcessorTest, tableNamesMustBeTablesOfTheDatabase)
{
    // The position is an index into the table list below: 0 and 2 belong to the definition, 4 to
    // the messages, so the closing message differs.
    const struct {
        int position;
        const char *name;
        const char *expected;
    } cases[] = {{0, "MI_DEFIMP_DOCUMENTOS; DROP TABLE MI_DEFIMP_PAGINAS", "Error en la carga de la definición"},
                 {2, "NO_EXISTE", "Error en la carga de la definición"},
                 {4, "MI_MENSAJES_PROIMP]", "No se pudo cargar el gestor de mensajes"}};
    for (const auto &row : cases) {
        clearBoxes();
        QStringList tables{"MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"};
        // One name is replaced per pass and the other four stay valid, so the refusal can only
        // come from the name under test.
        tables[row.position] = QString::fromUtf8(row.name);
        ClsProcesadorImpresion processor;
        EXPECT_FALSE(processor.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral("PRB"), wmfFolder(), QStringLiteral("X"), 1, 0,
                                          0, tables[0], tables[1], tables[2], tables[3], tables[4]));
        // The first message quotes the name whole, semicolon or bracket included: it is compared
        // with the table names as one piece. The last message then tells which loading step
        // failed.
        EXPECT_EQ(texts().first(), QStringLiteral("No existe la tabla '%1' en la base de datos '%2'.").arg(tables[row.position], m_dbPath));
        EXPECT_TRUE(texts().last().startsWith(QString::fromUtf8(row.expected))) << row.name;
    }
    // The second statement carried by the first name was not run.
    EXPECT_TRUE(m_db->hasTable(QStringLiteral("MI_DEFIMP_PAGINAS")));
}

TEST_F(ProcessorTest, versionTextAndDevelopmentFlag)
{
    // Major and minor take at least two digits each and the revision is left out: 12, 3 gives
    // V1203, and 100, 0 widens to V10000. A revision other than 0, here 1, marks a development
    // version.
    const struct {
        int major, minor, revision;
        const char *version;
        bool development;
    } cases[] = {{1, 0, 0, "V0100", false}, {12, 3, 1, "V1203", true}, {100, 0, 0, "V10000", false}};
    for (const auto &row : cases) {
        ClsProcesadorImpresion processor;
        // The blanks and lower case are deliberate: the code is read back trimmed and in capitals.
        ASSERT_TRUE(processor.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral("PRB"), wmfFolder(), QStringLiteral(" zhm61510 "),
                                         row.major, row.minor, row.revision));
        EXPECT_EQ(processor.strVersionAplicacion(), QString::fromUtf8(row.version));
        EXPECT_EQ(processor.booDesarrollo(), row.development);
        EXPECT_EQ(processor.strCodigoAplicacion(), QStringLiteral("ZHM61510"));
    }
}

TEST_F(ProcessorTest, settingsAndTheirRefusals)
{
    const auto processor = parent();
    processor->lngOrientacion(2);
    // A refused value shows its message and leaves the earlier orientation, 2, in force.
    processor->lngOrientacion(3);
    EXPECT_EQ(processor->lngOrientacion(), 2);
    EXPECT_EQ(texts(), QStringList{"Código de orientación de página incorrecto: 3"});
    // An empty size is accepted and means 0, while a text that is no number, further down, keeps
    // the 10.5 set before it.
    processor->TamañoLetra(QString());
    EXPECT_EQ(processor->dblTamañoLetra(), 0.0);
    processor->TamañoLetra(QStringLiteral("10.5"));
    processor->TamañoLetra(QStringLiteral("grande"));
    EXPECT_EQ(processor->dblTamañoLetra(), 10.5);
    // A blank name yields COURIER, which is not the COURIER NEW that a new copy starts with.
    processor->TipoLetra(QStringLiteral("  "));
    EXPECT_EQ(processor->strTipoLetra(), QStringLiteral("COURIER"));
    processor->strImpresora(QStringLiteral("  Oficina  "));
    EXPECT_EQ(processor->strImpresora(), QStringLiteral("Oficina"));
    // A copy shares the definition and the messages, not the printer, orientation or font.
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->colPaginas().sameAs(processor->colPaginas()));
    EXPECT_EQ(copy->objGesMensajes(), processor->objGesMensajes());
    EXPECT_EQ(copy->strTipoLetra(), QStringLiteral("COURIER NEW"));
    EXPECT_EQ(copy->dblTamañoLetra(), 8.0);
    EXPECT_EQ(copy->lngOrientacion(), 1);
    EXPECT_EQ(copy->strImpresora(), QString());
    // File mode is set on the copy alone; the parent stays at 0.
    EXPECT_EQ(copy->lngModo(), 1);
    EXPECT_EQ(processor->lngModo(), 0);
    EXPECT_FALSE(copy->colDocumentos());
}

TEST_F(ProcessorTest, pagesAreFoundByCodeWithoutCaseButPrintedOnlyByTheExactCode)
{
    const auto processor = parent();
    EXPECT_TRUE(processor->objPagina(QStringLiteral(" prb01 ")));
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(processor->objPagina(QStringLiteral("NADA")));
    EXPECT_EQ(texts(), QStringList{"No se pudo recuperar la página 'NADA'."});
    clearBoxes();
    // One leading blank is enough to refuse the printing, although objPagina accepted blanks and
    // lower case. The message quotes the code as it was given.
    processor->MAC_ImprimirPagina(pageData(), QStringLiteral(" PRB01"));
    EXPECT_EQ(texts(), QStringList{"No se encuentra la página cuyo código es ' PRB01'"});
    EXPECT_EQ(processor->strCodigoPagina(2), QStringLiteral("PRB02"));
    // Position 9 lies past the four pages and gives an empty code.
    EXPECT_EQ(processor->strCodigoPagina(9), QString());
}

TEST_F(ProcessorTest, everyCopyHasItsOwnRunFolderAndTheParentRemovesThemAll)
{
    const auto processor = parent();
    auto first = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
    auto second = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString());
    ASSERT_TRUE(first && second);
    // The run folder is taken from the path of the copy's print file.
    const QString a = QFileInfo(first->strFicheroDOC()).path();
    const QString b = QFileInfo(second->strFicheroDOC()).path();
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith(u'P'));
    EXPECT_EQ(QFileInfo(a).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    EXPECT_TRUE(a.startsWith(path(QStringLiteral("temp"))));  // the user's own temporary folder
    // Both folders are noted in the parent's list, though each was made for a different copy.
    EXPECT_EQ(processor->colCarpetasTemporales.count(), 2);
    first->FinalizarDocumento();
    second->FinalizarDocumento();
    // A folder beside the run folders that the processor did not make stays.
    const QString other = QFileInfo(a).dir().filePath(QStringLiteral("P999999"));
    ASSERT_TRUE(QDir().mkpath(other));
    // Called on one copy, it removes the other copy's folder as well and empties the list seen
    // through the parent.
    second->DestruirCarpetasTemporales();
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(processor->colCarpetasTemporales.count(), 0);
}

TEST_F(ProcessorTest, closingAFileModeCopyRemovesItsFolderOnly)
{
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
    ASSERT_TRUE(copy);
    // The path must be kept before closing, since Cerrar_DOC empties strFicheroDOC.
    const QString folder = QFileInfo(copy->strFicheroDOC()).path();
    copy->FinalizarDocumento();
    copy->Cerrar_DOC();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(copy->lngModo(), 1);
    EXPECT_EQ(copy->strFicheroDOC(), QString());
    // The entry outlives its folder, so the list may name folders that are already gone.
    EXPECT_EQ(processor->colCarpetasTemporales.count(), 1);
    processor->Cerrar_DOC();  // no mode: nothing
}

TEST_F(ProcessorTest, anXmlFileNameWithoutWriterRefusesTheStart)
{
    const auto processor = parent();
    // The factory setting is static and reaches beyond this test, so it is put back right after
    // the call, before any check. The function installed here hands out a null writer.
    clsFicFC_XML_Fabrica::instalar([] { return std::unique_ptr<clsFicFC_XML>(); });
    const auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, path(QStringLiteral("P.XML")));
    clsFicFC_XML_Fabrica::instalar({});
    EXPECT_FALSE(copy);
    EXPECT_TRUE(texts().join(u'|').contains(QStringLiteral("no hay ningún generador de XML instalado")));
    // The run folder was already made and noted when the start was refused, so it still has to be
    // removed through the parent.
    EXPECT_EQ(processor->colCarpetasTemporales.count(), 1);  // listed for removal
    processor->DestruirCarpetasTemporales();
}

}  // namespace
