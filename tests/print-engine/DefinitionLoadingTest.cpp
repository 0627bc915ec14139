// Loading a form's print definition: documents, pages, marks, lists and fields from real tables.

#include "PrintEngineFixture.h"
#include "clsCampoImpresion.h"
#include "clsDocumentoImpresion.h"
#include "clsListaImpresion.h"
#include "clsPaginaImpresion.h"

namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own. Database, message
// boxes and the ready-made processor are inherited.
class DefinitionLoadingTest : public PrintEngineFixture {};

// Looks a page up by its code and gives null for an unknown one, so a test can assert on the
// result before it reads the page.
std::shared_ptr<clsPaginaImpresion> pageOf(const ClsProcesadorImpresion &processor, const QString &code)
{
    const Variant *item = processor.colPaginas().find(code);
    return item ? item->objectAs<clsPaginaImpresion>() : nullptr;
}

// Basque is chosen by "eus" and by a padded " E "; "C", "CAS" and an empty language all give the
// Spanish columns. Description and picture file must change together, which is why each row checks
// both.
TEST_F(DefinitionLoadingTest, languageChoosesDescriptionAndPictureColumns)
{
    const struct {
        const char *language;
        const char *description;
        const char *file;
    } cases[] = {{"eus", "Datu orria", "PRB01_E.SVG"}, {" E ", "Datu orria", "PRB01_E.SVG"}, {"C", "Hoja de datos", "PRB01_C.SVG"},
                 {"CAS", "Hoja de datos", "PRB01_C.SVG"}, {"", "Hoja de datos", "PRB01_C.SVG"}};
    for (const auto &row : cases) {
        // A new processor for each row, so nothing loaded for the previous language can satisfy
        // the checks.
        ClsProcesadorImpresion processor;
        ASSERT_TRUE(processor.booIniciar(*m_db, QString::fromUtf8(row.language), QStringLiteral("PRB"), wmfFolder(),
                                         QStringLiteral("ZHM61510"), 1, 0, 0))
            << row.language;
        const auto page = pageOf(processor, QStringLiteral("PRB01"));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->strDescripcion, QString::fromUtf8(row.description)) << row.language;
        EXPECT_EQ(page->strFichero, QString::fromUtf8(row.file)) << row.language;
    }
}

TEST_F(DefinitionLoadingTest, documentCodeIsTrimmedAndEmptyLoadsEveryDocument)
{
    // A second document with one page makes the filter visible: without it, loading PRB and
    // loading everything would give the same pages.
    m_db->execute(QStringLiteral("INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES ('OTRO', 'x', 'y', '')"));
    m_db->execute(QStringLiteral("INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ORDEN, ID_PAGINA) VALUES ('OTRO', 1, 'OTR01')"));
    ClsProcesadorImpresion trimmed;
    ASSERT_TRUE(trimmed.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral(" prb "), wmfFolder(), QStringLiteral("X"), 1, 0, 0));
    EXPECT_EQ(trimmed.colPaginas().keys(), (QStringList{"PRB01", "PRB02", "PRB03", "PRB04"}));
    // Annex and normal pages split the full list between them: PRB03 is in the first, the other
    // three in the second, and none is in both.
    EXPECT_EQ(trimmed.colPaginasAnexo().keys(), QStringList{"PRB03"});
    EXPECT_EQ(trimmed.colPaginasNormales().keys(), (QStringList{"PRB01", "PRB02", "PRB04"}));
    EXPECT_TRUE(trimmed.booEsPaginaAnexo(QStringLiteral(" prb03")));

    ClsProcesadorImpresion all;
    ASSERT_TRUE(all.booIniciar(*m_db, QStringLiteral("C"), QString(), wmfFolder(), QStringLiteral("X"), 1, 0, 0));
    EXPECT_EQ(all.colDocumentos()->count(), 2);
    EXPECT_TRUE(all.colPaginas().contains(QStringLiteral("OTR01")));
    // Four pages of PRB and the one of OTRO.
    EXPECT_EQ(all.lngNumPaginas(), 5);
}

// The load has to fail as a whole when two rows of a document give the same page, and the user has
// to be told.
TEST_F(DefinitionLoadingTest, aDuplicatePageFailsTheLoadWithItsBox)
{
    // 'prb02 ' equals the existing PRB02 only after trimming and upper-casing, so this also proves
    // that page codes are normalised before they are used as keys.
    m_db->execute(QStringLiteral("INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ORDEN, ID_PAGINA) VALUES ('PRB', 9, 'prb02 ')"));
    ClsProcesadorImpresion processor;
    EXPECT_FALSE(processor.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral("PRB"), wmfFolder(), QStringLiteral("X"), 1, 0, 0));
    EXPECT_TRUE(titles().contains(QStringLiteral("booCargarDefinicionImpresos")));
    // Only the fixed start of the text is compared, and it must be the last box shown.
    EXPECT_TRUE(texts().last().startsWith(QStringLiteral("Error en la carga de la definición de los impresos de '")));
}

TEST_F(DefinitionLoadingTest, pagePropertiesAndMarks)
{
    const auto processor = parent();
    const auto data = pageOf(*processor, QStringLiteral("PRB01"));
    const auto list = pageOf(*processor, QStringLiteral("PRB02"));
    ASSERT_TRUE(data && list);
    EXPECT_EQ(data->strIdPagFtoComun, QStringLiteral("1"));  // empty: the sheet number
    EXPECT_EQ(list->strIdPagFtoComun, QStringLiteral("P2"));
    EXPECT_EQ(list->lngOrientacion(), 2);
    EXPECT_EQ(data->lngOrientacion(), 1);
    EXPECT_TRUE(pageOf(*processor, QStringLiteral("PRB04"))->booVital);
    EXPECT_EQ(pageOf(*processor, QStringLiteral("PRB04"))->strEspecial, QStringLiteral("NOIMPRIMIBLE"));
    const auto document = processor->colDocumentos()->item(QStringLiteral("PRB")).objectAs<clsDocumentoImpresion>();
    EXPECT_EQ(document->colMarcasRegistradas()->keys(), (QStringList{"TIPO", "COPIA"}));
    // An empty name counts as registered. This is why an empty part in a page's mark list does not
    // make the load fail.
    EXPECT_TRUE(document->booMarcaRegistrada(QString()));
    EXPECT_TRUE(document->booMarcaRegistrada(QStringLiteral(" copia ")));
    EXPECT_EQ(data->strMarca(QStringLiteral("tipo")), QStringLiteral("A"));
    EXPECT_EQ(data->strMarca(QStringLiteral("COPIA")), QString());  // registered, not set
    EXPECT_EQ(list->strMarca(QStringLiteral("copia")), QStringLiteral("S"));
    // The two-argument form sets the mark and keeps the value exactly as given, spaces and lower
    // case included, unlike values read from a mark list, which come out in upper case.
    data->strMarca(QStringLiteral("TIPO"), QStringLiteral(" b "));
    EXPECT_EQ(data->strMarca(QStringLiteral("TIPO")), QStringLiteral(" b "));
    // Checked before the next read on purpose: a registered mark without a value reads as empty
    // without a box, while an unregistered one also reads as empty but shows a box.
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(data->strMarca(QStringLiteral("OTRA")), QString());
    EXPECT_EQ(texts(), QStringList{"No se encuentra la marca 'OTRA' en la página 'PRB01'."});
}

// Feeds mark lists straight to a loaded page. Parts are split at commas and upper-cased, a name
// without "=" gets an empty value, and a repeated name keeps its last value, so "tipo=a,tipo=b"
// ends as B. A second "=" or an unregistered name fails. An empty part passes the registration
// check but finds no mark on the page, so it shows a box and the list still loads.
TEST_F(DefinitionLoadingTest, markAssignmentsOfAPageRow)
{
    const struct {
        const char *marks;
        bool loads;
        const char *tipo;
        const char *copia;
        const char *box;
    } cases[] = {
        {"tipo=s", true, "S", "", nullptr},
        {"tipo", true, "", "", nullptr},
        {"tipo=a,tipo=b", true, "B", "", nullptr},
        {"tipo=a=b", false, "", "", "Error de sintaxis en la marca: 'TIPO=A=B'."},
        {"otra=1", false, "", "", "Marca no registrada: OTRA=1'."},
        {"tipo=a,,copia=n", true, "A", "N", "No se encuentra la marca '' en la página 'PRB01'."},
    };
    const auto processor = parent();
    const auto document = processor->colDocumentos()->item(QStringLiteral("PRB")).objectAs<clsDocumentoImpresion>();
    // One page serves all rows, so a row also shows what becomes of values left by earlier ones:
    // "tipo" has to clear the S set just before it.
    const auto page = pageOf(*processor, QStringLiteral("PRB01"));
    for (const auto &row : cases) {
        // Needed because the check below reads the first box, which must belong to this row.
        clearBoxes();
        EXPECT_EQ(page->booAsignarMarcas(QString::fromUtf8(row.marks), *document), row.loads) << row.marks;
        // After a refused list the marks are not looked at; only the result and the box are
        // checked.
        if (row.loads) {
            EXPECT_EQ(page->strMarca(QStringLiteral("TIPO")), QString::fromUtf8(row.tipo)) << row.marks;
            EXPECT_EQ(page->strMarca(QStringLiteral("COPIA")), QString::fromUtf8(row.copia)) << row.marks;
        }
        if (row.box) {
            // Stops here when there is no box, since first() must not be called on an empty list.
            ASSERT_FALSE(texts().isEmpty()) << row.marks;
            EXPECT_TRUE(texts().first().endsWith(QString::fromUtf8(row.box))) << texts().first().toStdString();
        }
    }
}

// A list belongs to the page that defines it and, when its CONTADOR is null or 0, also to the page
// it names as annex. L1 therefore appears on PRB02 and PRB03, while VIEJA with CONTADOR 2 stays on
// PRB01 although it names PRB03 too.
TEST_F(DefinitionLoadingTest, listsOfAPageComeFromTheUnionOfItsOwnAndItsAnnexRows)
{
    // L1 names PRB03 as its annex: PRB03 holds it as an external list (CONTADOR null);
    // a list whose CONTADOR is 0 counts the same, one with 2 does not.
    m_db->execute(QStringLiteral("INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, CONTADOR, NUM_LINEAS, SALTO, "
                                 "ID_PAGINA_ADICIONAL, SUBL_NUMERO, SUBL_TIPO) VALUES ('PRB', 'PRB01', 'VIEJA', 2, 3, 200, 'PRB03', 0, 'SIMPLE')"));
    m_db->execute(QStringLiteral("INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, ORDEN, CONTADORPARTIDA, PX, PY, NUM, TIPO, TABLA) "
                                 "VALUES ('PRB', 'PRB01', 100, 2, 500, 900, 5, 'T', 'S')"));
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_LISTAS SET CONTADOR = 0 WHERE ID_LISTA = 'L1'"));
    const auto processor = parent();
    const auto annex = pageOf(*processor, QStringLiteral("PRB03"));
    const auto own = pageOf(*processor, QStringLiteral("PRB02"));
    // Keys are the list's id behind "K_"; objListaImpresion takes the bare id, in either case and
    // with spaces around it.
    EXPECT_EQ(own->colListasImpresion()->keys(), (QStringList{"K_L1", "K_L2"}));
    EXPECT_EQ(annex->colListasImpresion()->keys(), QStringList{"K_L1"});
    const auto external = annex->objListaImpresion(QStringLiteral(" l1 "));
    ASSERT_TRUE(external);
    EXPECT_TRUE(external->booExterna());
    EXPECT_EQ(external->strSublista_Tipo, QStringLiteral("SIMPLE"));
    EXPECT_EQ(external->lngLineas, 10);
    ASSERT_EQ(external->colCampos()->size(), 2u);  // detail fields only
    EXPECT_EQ(external->colCampos()->at(0)->lngPx, 950);
    EXPECT_EQ(external->colCampos()->at(0)->lngPy, 1580);
    EXPECT_EQ(external->colCampos()->at(1)->lngPx, 2950);
    EXPECT_EQ(own->objListaImpresion(QStringLiteral("L1"))->lngCapacidad(), 12);
    EXPECT_EQ(pageOf(*processor, QStringLiteral("PRB01"))->colListasImpresion()->keys(), QStringList{"K_VIEJA"});
    // An unknown list gives null and a box, and that box must be the only one of the whole test.
    EXPECT_FALSE(annex->objListaImpresion(QStringLiteral("NADA")));
    EXPECT_EQ(texts(), QStringList{"No se encuentra la lista de impresión 'NADA' en la página 'PRB03'."});
}

// On the annex the block of fields is moved, not rearranged: its first field lands on ADI_PX,
// ADI_PY and the others keep their distance from it. With fields at 100,500 and 300,500 and a
// target of 50,80, the first goes to 50,80 and the second to 50 + (300 - 100) = 250,80.
TEST_F(DefinitionLoadingTest, anExternalListKeepsTheShapeOfItsBlock)
{
    // The table changes must come before parent(), which hands back a processor with its pages
    // already loaded.
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_CAMPOS SET PX = 100, PY = 500 WHERE CONTADORPARTIDA = 70"));
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_CAMPOS SET PX = 300, PY = 500 WHERE CONTADORPARTIDA = 71"));
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_LISTAS SET ADI_PX = 50, ADI_PY = 80 WHERE ID_LISTA = 'L1'"));
    const auto processor = parent();
    const auto fields = pageOf(*processor, QStringLiteral("PRB03"))->objListaImpresion(QStringLiteral("L1"))->colCampos();
    ASSERT_EQ(fields->size(), 2u);
    EXPECT_EQ(std::make_pair(fields->at(0)->lngPx, fields->at(0)->lngPy), std::make_pair(50, 80));
    EXPECT_EQ(std::make_pair(fields->at(1)->lngPx, fields->at(1)->lngPy), std::make_pair(250, 80));
}

// Tells one row that matches twice, which is harmless, from two different rows with the same id on
// one page, which must fail the load.
TEST_F(DefinitionLoadingTest, aListRowMetTwiceLoadsOnceAndTwoRowsOfOneIdFail)
{
    // PRB02 names itself as L2's annex: the row meets both conditions of the union.
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_LISTAS SET ID_PAGINA_ADICIONAL = 'PRB02' WHERE ID_LISTA = 'L2'"));
    {
        const auto processor = parent();
        const auto page = pageOf(*processor, QStringLiteral("PRB02"));
        EXPECT_EQ(page->colListasImpresion()->keys(), (QStringList{"K_L1", "K_L2"}));
        // A list that names its own page as annex is treated as having none.
        EXPECT_TRUE(page->objListaImpresion(QStringLiteral("L2"))->strID_PaginaAnexo.isEmpty());
    }
    // PRB01 defines a list L1 whose annex is PRB03, which already holds L1 from PRB02.
    m_db->execute(QStringLiteral("INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, CONTADOR, NUM_LINEAS, SALTO, "
                                 "ID_PAGINA_ADICIONAL, SUBL_NUMERO, SUBL_TIPO) VALUES ('PRB', 'PRB01', 'L1', 0, 3, 200, 'PRB03', 0, 'SIMPLE')"));
    m_db->execute(QStringLiteral("INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, ORDEN, CONTADORPARTIDA, PX, PY, NUM, TIPO, LST_ID, LST_TIPO) "
                                 "VALUES ('PRB', 'PRB01', 100, 3, 500, 900, 5, 'T', 'L1', 'DETALLE')"));
    clearBoxes();
    // Started by hand because the failing result of booIniciar is what is being tested.
    ClsProcesadorImpresion processor;
    EXPECT_FALSE(processor.booIniciar(*m_db, QStringLiteral("C"), QStringLiteral("PRB"), wmfFolder(), QStringLiteral("X"), 1, 0, 0));
    EXPECT_TRUE(titles().contains(QStringLiteral("booCargarListas")));
}

// Fields are sorted by PY and, within the same PY, by PX; they are read from the table once and
// then kept by the page.
TEST_F(DefinitionLoadingTest, fieldsComeInRowsOfPyThenPxOnceAndWithTheirPartida)
{
    // Puts field 9 on the same PY as field 1 but further left, 50 against 1000, so it must come
    // first; an order by counter would put it after field 1.
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_CAMPOS SET PY = 2400, PX = 50 WHERE ID_PAGINA = 'PRB01' AND CONTADORPARTIDA = 9"));
    const auto processor = parent();
    const auto page = pageOf(*processor, QStringLiteral("PRB01"));
    const ColCampos *fields = page->colCampos(processor.get());
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 60u);  // the field whose partida does not exist is left out
    EXPECT_EQ(fields->at(0)->lngContador, 9);
    EXPECT_EQ(fields->at(1)->lngContador, 1);
    // The comparison is strict, so two fields at the same place, such as one loaded twice, fail as
    // well as a wrong order.
    for (size_t i = 1; i < fields->size(); ++i) {
        const auto &a = fields->at(i - 1);
        const auto &b = fields->at(i);
        EXPECT_TRUE(a->lngPy < b->lngPy || (a->lngPy == b->lngPy && a->lngPx < b->lngPx));
    }
    EXPECT_EQ(fields->at(1)->lngPartida_Numero, 101);
    EXPECT_EQ(fields->at(1)->strPartida_Tipo, QStringLiteral("N"));
    // Loaded once: the table's later changes are not seen, and the same collection comes back.
    m_db->execute(QStringLiteral("DELETE FROM MI_DEFIMP_CAMPOS WHERE ID_PAGINA = 'PRB01'"));
    // Compares pointers, not contents: the rows are gone by now, so a second read could not give
    // these fields.
    EXPECT_EQ(page->colCampos(processor.get()), fields);
    EXPECT_EQ(processor->lngNumCampos(QStringLiteral("PRB01")), 60);
    // An unknown page counts as having no fields.
    EXPECT_EQ(processor->lngNumCampos(QStringLiteral("NADA")), 0);
    // Fields of a list are the list's, not the page's.
    EXPECT_EQ(processor->lngNumCampos(QStringLiteral("PRB02")), 1);
    // Positions count from 1: 2 is the field at index 1 of the collection, and 61 is past the 60
    // fields and gives an empty string.
    EXPECT_EQ(processor->strCamposGrid(processor.get(), QStringLiteral("PRB01"), 2), QStringLiteral("\t1000\t2400\t1\tS"));
    EXPECT_EQ(processor->strCamposGrid(processor.get(), QStringLiteral("PRB01"), 61), QString());
    // Pages count from 1 too, and their columns are also separated by tabs.
    EXPECT_EQ(processor->strPaginaGrid(1), QStringLiteral("PRB01\tHoja de datos\tPRB01_C.SVG\tN\tDATOS"));
}

}  // namespace
