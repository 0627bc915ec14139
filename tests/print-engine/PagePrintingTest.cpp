// Page printing: whether a page prints, its lists, listing pages and annex items.

#include "B_FUN_IMAGEN.h"
#include "HelperSupport.h"
#include "PrintEngineFixture.h"
#include "Atrapar.h"
#include "clsListaImpresion.h"
#include "clsPaginaImpresion.h"

namespace {

// Takes page definitions from m_parent and prints them through m_copy, a processor in file mode
// that receives the output. Results are read from the `printed` flag, the message boxes, the
// incomplete mark and, through stored(), the document file itself. stored() finishes the document,
// so it comes after the last print. Tests that alter the definitions in the database create a new
// processor afterwards, so that it loads the altered rows.
class PagePrintingTest : public PrintEngineFixture {
protected:
    void SetUp() override
    {
        PrintEngineFixture::SetUp();
        m_parent = parent();
        m_copy = m_parent->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
        ASSERT_TRUE(m_copy);
        // Drops whatever was raised while the processors were made, so each test sees just its own
        // boxes.
        clearBoxes();
    }

    // The page comes from m_parent, while the processor that receives the output is passed to each
    // print call. Callers use the pointer unchecked, so the code must be one of the fixture's
    // pages.
    std::shared_ptr<clsPaginaImpresion> page(const char *code) const
    {
        return m_parent->colPaginas().item(QString::fromUtf8(code)).objectAs<clsPaginaImpresion>();
    }

    // The stored pages: for each, its identifier and its values in order (trimmed).
    QList<QPair<QString, QStringList>> stored()
    {
        // Has to come before the file is opened, so that the document is complete when it is read.
        m_copy->FinalizarDocumento();
        QList<QPair<QString, QStringList>> result;
        QFile in(m_copy->strFicheroDOC());
        in.open(QIODevice::ReadOnly);
        // The first line is not part of a page; colCargarPagina has to start after it.
        in.readLine();
        while (!in.atEnd()) {
            const auto pageRead = B_FUN_IMAGEN::colCargarPagina(in, QString(), std::nullopt);
            if (!pageRead)
                break;
            QStringList values;
            for (const Collection::Entry &entry : helpers::coleccionDe(pageRead->item(QStringLiteral("CAMPOS"))))
                values << helpers::trimBlanks(B_FUN_IMAGEN::strPropiedadObjeto(helpers::coleccionDe(entry.value), QStringLiteral("VALOR")));
            result << qMakePair(B_FUN_IMAGEN::strPropiedadPagina(*pageRead, QStringLiteral("IDENTIFICATIVO")), values);
        }
        return result;
    }

    // Declared before m_copy and therefore destroyed after it, so the parent outlives the copy
    // made from it.
    std::unique_ptr<ClsProcesadorImpresion> m_parent;
    std::unique_ptr<ClsProcesadorImpresion> m_copy;
};

TEST_F(PagePrintingTest, aPageIsPrintedWhenForcedVitalOrWithData)
{
    // Blanks count as no data, but forcing the page or the page being vital outweighs that.
    // listData takes the number of L1 lines and then the line count of each L2 element. With {0,
    // 3} the first element is empty, and the page stays unprinted although the second has three
    // lines; {2} is enough to print it.
    const struct {
        const char *name;
        const char *page;
        Collection data;
        bool always;
        std::optional<Collection> lists;
        bool printed;
    } cases[] = {
        {"blank vital values", "PRB01", values({{1, "  "}, {2, ""}}), false, std::nullopt, false},
        {"forced", "PRB01", values({{1, "  "}, {2, ""}}), true, std::nullopt, true},
        {"a vital value", "PRB01", values({{1, ""}, {2, "x"}}), false, std::nullopt, true},
        {"vital page", "PRB04", values({{91, ""}}), false, std::nullopt, true},
        {"list data", "PRB02", values({{61, ""}}), false, listData(1, {}), true},
        {"detail whose first element is empty", "PRB02", values({{61, ""}}), false, listData(0, {0, 3}), false},
        {"detail with lines", "PRB02", values({{61, ""}}), false, listData(0, {2}), true},
    };
    for (const auto &row : cases) {
        // Starts as the opposite of the expected result, so a call that left it alone would fail.
        bool printed = !row.printed;
        page(row.page)->ImprimirPag(m_copy.get(), row.data, row.always, row.lists, printed);
        EXPECT_EQ(printed, row.printed) << row.name;
    }
}

TEST_F(PagePrintingTest, missingListDataIsToldOnceAndThePageIsNotPrinted)
{
    bool printed = true;
    Collection lists = listData(2, {1});
    // L1 keeps its data and only L2 goes. The page is also forced and its field has a value, so
    // the missing list has to outweigh everything that would print it.
    lists.remove(QStringLiteral("L2"));
    page("PRB02")->ImprimirPag(m_copy.get(), values({{61, "x"}}), true, lists, printed);
    EXPECT_FALSE(printed);
    EXPECT_EQ(texts(), QStringList{"Página: PRB02\r\nLista: L2\r\nError: No se encuentran los datos de impresión."});
    EXPECT_TRUE(m_copy->booDocumentoIncompleto());
    // Not even the field and the list that had data may reach the document.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(PagePrintingTest, listsFillTheirSubListsAndTotals)
{
    // L1: 4 lines a sub-list, 3 sub-lists; L2: one element per sub-list, 2 sub-lists.
    const struct {
        const char *name;
        // L1 holds 4 × 3 = 12 lines. Five lines fill one sub-list and start a second, and each of
        // the two closes with its total T1, while the unused third leaves nothing. Fourteen lines
        // are two too many and bring the warning.
        int simpleLines;
        QList<int> detail;
        // Left empty for the overflowing case, which is checked by selected values instead of the
        // whole list.
        QStringList values;
        bool warned;
    } cases[] = {
        {"5 lines", 5, {2, 0, 1}, {"S1", "1,00", "S2", "2,00", "S3", "3,00", "S4", "4,00", "T1", "S5", "5,00", "T1",
                                   "D1.1", "1", "D1.2", "2", "E1"}, false},
        {"14 lines in 12", 14, {}, {}, true},
    };
    for (const auto &row : cases) {
        // stored() finishes the document, so each case needs a copy of its own, which also starts
        // with its own incomplete mark.
        m_copy = m_parent->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
        clearBoxes();
        m_copy->ImprimirPagina(values({{61, "titulo"}}), QStringLiteral("PRB02"), QStringLiteral("t"), false,
                               listData(row.simpleLines, row.detail));
        const auto pages = stored();
        ASSERT_EQ(pages.size(), 1) << row.name;
        QStringList printedValues = pages[0].second;
        // The page's own field comes before the lists; taking it out leaves only list values to
        // compare.
        EXPECT_EQ(printedValues.takeFirst(), QStringLiteral("titulo"));
        if (!row.values.isEmpty()) {
            EXPECT_EQ(printedValues, row.values) << row.name;
        }
        if (row.warned) {
            // One total for each of the three full sub-lists. S12 is the last line that fits and
            // S13 the first one dropped.
            EXPECT_EQ(printedValues.count(QStringLiteral("T1")), 3);
            EXPECT_TRUE(printedValues.contains(QStringLiteral("S12")));
            EXPECT_FALSE(printedValues.contains(QStringLiteral("S13")));
            ASSERT_EQ(texts().size(), 1);
            EXPECT_EQ(texts().first(), QStringLiteral("Página: PRB02\r\nLista: L1\r\nTamaño (núm.elementos): 12\r\n"
                                                      "Elementos solicitados para imprimir: 14\r\n"
                                                      "Aviso: Solo se imprimirán los 12 primeros elementos."));
            EXPECT_TRUE(m_copy->booDocumentoIncompleto());
        } else {
            EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
            EXPECT_FALSE(m_copy->booDocumentoIncompleto());
        }
    }
}

TEST_F(PagePrintingTest, anUnknownSubListKindPrintsAsSimpleWithoutWarning)
{
    // Changed before parent() is called, because the definitions are read when the processor is
    // made.
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_LISTAS SET SUBL_TIPO = 'XYZ' WHERE ID_LISTA = 'L1'"));
    const auto processor = parent();
    // Told by each page that loads the list: its own and its annex page.
    EXPECT_EQ(texts(), QStringList(2, QStringLiteral("Error al cargar el subtipo de lista: 'XYZ'.")));
    clearBoxes();
    const auto list = processor->colPaginas().item(QStringLiteral("PRB02")).objectAs<clsPaginaImpresion>()->objListaImpresion(QStringLiteral("L1"));
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
    // Fourteen lines overflow L1's 12, which raises a warning in the test above. With the unknown
    // kind the list still reports success and no box appears.
    const Collection data = helpers::coleccionDe(listData(14, {}).item(QStringLiteral("L1")));
    EXPECT_TRUE(list->booImprimir(copy.get(), data, true));
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(PagePrintingTest, aListingPagePrintsUpToItsRowsAndLeavesTheRest)
{
    // PRB01's fields 1 to 3 form a listing table; the rest are the page's own.
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_CAMPOS SET TABLA = 'S' WHERE ID_PAGINA = 'PRB01' AND CONTADORPARTIDA <= 3"));
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
    const auto listing = processor->colPaginas().item(QStringLiteral("PRB01")).objectAs<clsPaginaImpresion>();
    // ImprimirListado takes the rows it prints out of this collection, so the count afterwards
    // tells how many are left for further pages.
    Collection rows;
    for (int i = 1; i <= 25; ++i)
        rows.add(Variant(values({{1, "a"}, {2, "b"}, {3, "c"}})));
    int32_t step = 250;
    listing->ImprimirListado(copy.get(), values({{1, ""}, {2, ""}}), rows, 10, step);
    EXPECT_EQ(rows.count(), 25);  // nothing vital: nothing printed
    Collection data = pageData();
    // At most 10 rows go on a page, so 25 − 10 = 15 remain.
    listing->ImprimirListado(copy.get(), data, rows, 10, step);
    EXPECT_EQ(rows.count(), 15);
    Collection few;
    for (int i = 1; i <= 4; ++i)
        few.add(Variant(values({{1, "a"}, {2, "b"}, {3, "c"}})));
    // Fewer rows than the limit: all four are printed and the collection ends empty.
    listing->ImprimirListado(copy.get(), data, few, 10, step);
    EXPECT_EQ(few.count(), 0);
}

TEST_F(PagePrintingTest, anAnnexPageEmptiesItsQueue)
{
    // Nothing is queued, and PRB03 is still expected once in the document, without values.
    Collection items;
    m_copy->COL_ImprimirAnexo(items, QStringLiteral("PRB03"));
    const auto pages = stored();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].first, QStringLiteral("PRB03"));
    EXPECT_TRUE(pages[0].second.isEmpty());
}

TEST_F(PagePrintingTest, withoutOutputModeNothingIsPrinted)
{
    // Used directly, without going through objProcesadorImpresion_ModoFichero, so it has no output
    // mode.
    const auto processor = parent();
    bool printed = false;
    page("PRB01")->ImprimirPag(processor.get(), pageData(), true, std::nullopt, printed);
    // The flag tells that the page qualified for printing, not that anything was written.
    EXPECT_TRUE(printed);
    EXPECT_TRUE(texts().isEmpty());
}

}  // namespace
