// Pages whose lists overflow: copies of the page, annex pages of lists, detail annex pages with
// their element's totals, listings; read back as the sequence of pages of the print file.

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "PrintEngineFixture.h"
#include "clsPaginaImpresion.h"

#include <QGuiApplication>

namespace {

// One stored page: its code and its values in field order.
struct StoredPage {
    // Taken from the IDENTIFICATIVO property of the page's PAG record.
    QString code;
    // Trimmed values of the CAM records that follow the PAG record, in file order and without
    // their field numbers. The tests tell them apart by text alone, so rows, totals and page data
    // must not share a prefix that count() looks for.
    QStringList values;
};

// Adds pages of its own to the fixture's document and holds the steps the tests share: fileCopy()
// opens a print file, the test prints into it and calls FinalizarDocumento(), then storedPages()
// reads the result back for codes() and count().
class PagesWithAnnexesTest : public PrintEngineFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first, because the script adds its rows to the fixture's database.
        // Fields with an empty LST_ID, such as 102 on S3 and 111 on D2, belong to the page itself
        // and not to a list. That is why an element's total has to be combined into the page data
        // before D2 prints.
        PrintEngineFixture::SetUp();
        // Test pages: S1 a simple list without annex page, S2 the same with annex page S3, D1 a
        // detail list with annex page D2 (whose field 111 prints the element's total), T1 a listing.
        m_db->executeScript(QStringLiteral(R"SQL(
INSERT INTO MI_DEFIMP_PAGINAS (ORDEN, ID_DOCUMENTO, ID_PAGINA, MARCAS, NUM_HOJA, ID_PAG_FTO_COMUN, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG) VALUES
 (11, 'PRB', 'S1', '', '11', '', 'Lista', 'Zerrenda', 'PRB01_C.SVG', 'PRB01_E.SVG', 'V', 'N', '', 'N', ''),
 (12, 'PRB', 'S2', '', '12', '', 'Lista', 'Zerrenda', 'PRB01_C.SVG', 'PRB01_E.SVG', 'V', 'N', '', 'N', ''),
 (13, 'PRB', 'S3', '', '13', '', 'Anexo', 'Eranskina', 'PRB03_C.SVG', 'PRB03_E.SVG', 'V', 'a', '', 'N', ''),
 (14, 'PRB', 'D1', '', '14', '', 'Detalle', 'Xehetasuna', 'PRB01_C.SVG', 'PRB01_E.SVG', 'V', 'N', '', 'N', ''),
 (15, 'PRB', 'D2', '', '15', '', 'Anexo', 'Eranskina', 'PRB03_C.SVG', 'PRB03_E.SVG', 'V', 'a', '', 'N', ''),
 (16, 'PRB', 'T1', '', '16', '', 'Listado', 'Zerrenda', 'PRB01_C.SVG', 'PRB01_E.SVG', 'V', 'N', '', 'S', '');
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, ORDEN, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION, ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS, SUBL_NUMERO, SUBL_SALTO, SUBL_TIPO, CAMPO_LIBRE) VALUES
 ('PRB', 'S1', 'LS', 1, NULL, 5, 250, 'F', '', 0, 0, 0, 1, 5000, 'SIMPLE', ''),
 ('PRB', 'S2', 'LA', 1, NULL, 5, 250, 'F', 'S3', 1000, 2000, 20, 1, 5000, 'SIMPLE', ''),
 ('PRB', 'D1', 'LD', 1, NULL, 3, 250, 'F', 'D2', 1000, 2000, 4, 1, 5000, 'DETALLE', '');
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, ORDEN, CONTADORPARTIDA, PX, PY, NUM, TIPO, ALINEACION, VITAL, TABLA, TAG, LST_ID, LST_VITAL, LST_TIPO, LST_FTO_COMUN) VALUES
 ('PRB', 'S1', 1, 100, 1000, 1000, 10, 'T', 'I', 'N', 'N', '', 'LS', 'N', 'DETALLE', ''),
 ('PRB', 'S1', 2, 101, 1000, 4000, 10, 'T', 'I', 'N', 'N', '', 'LS', 'N', 'TOTAL', ''),
 ('PRB', 'S2', 1, 100, 1000, 1000, 10, 'T', 'I', 'N', 'N', '', 'LA', 'N', 'DETALLE', ''),
 ('PRB', 'S2', 2, 101, 1000, 4000, 10, 'T', 'I', 'N', 'N', '', 'LA', 'N', 'TOTAL', ''),
 ('PRB', 'S3', 1, 102, 1000, 500, 10, 'T', 'I', 'N', 'N', '', '', '', '', ''),
 ('PRB', 'D1', 1, 110, 1000, 1000, 10, 'T', 'I', 'N', 'N', '', 'LD', 'N', 'DETALLE', ''),
 ('PRB', 'D1', 2, 111, 1000, 2000, 10, 'T', 'I', 'N', 'N', '', 'LD', 'N', 'TOTAL', ''),
 ('PRB', 'D2', 1, 111, 1000, 500, 10, 'T', 'I', 'N', 'N', '', '', '', '', ''),
 ('PRB', 'T1', 1, 102, 1000, 500, 10, 'T', 'I', 'N', 'N', '', '', '', '', ''),
 ('PRB', 'T1', 2, 120, 1000, 1000, 10, 'T', 'I', 'N', 'S', '', '', '', '', '');
INSERT INTO "PARTIDAS MAESTRO" (CONTADOR, ORDEN, PARTIDA, TIPO) VALUES
 (100, 100, 200, 'A'), (101, 101, 201, 'A'), (102, 102, 202, 'A'), (110, 110, 210, 'A'), (111, 111, 211, 'A'), (120, 120, 220, 'A');
)SQL"));
    }

    std::unique_ptr<ClsProcesadorImpresion> fileCopy(ClsProcesadorImpresion &processor)
    {
        auto copy = processor.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString());
        EXPECT_TRUE(copy);
        return copy;
    }

    // The pages of the copy's print file, in order.
    static QList<StoredPage> storedPages(ClsProcesadorImpresion &copy)
    {
        QList<StoredPage> pages;
        // A PAG record opens a page, and the CAM records after it belong to that page until the
        // next PAG. The records PAG S2, CAM L1, CAM L2, PAG S3, CAM L11 give S2 with two values
        // and S3 with one.
        for (const QString &line : fileLines(copy.strFicheroDOC())) {
            QString type;
            QString rest;
            // Lines that do not split into a type and its properties are passed over, as are
            // record types other than PAG and CAM further down.
            if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(line, type, rest))
                continue;
            const auto values = B_FUN_IMAGEN::colObtenerValoresRegistro(rest);
            if (type == u"PAG")
                pages << StoredPage{B_FUN_IMAGEN::strPropiedadObjeto(*values, QStringLiteral("IDENTIFICATIVO")), {}};
            else if (type == u"CAM" && !pages.isEmpty())
                pages.last().values << B_FUN_IMAGEN::strPropiedadObjeto(*values, QStringLiteral("VALOR")).trimmed();
        }
        return pages;
    }
    static QString codes(const QList<StoredPage> &pages)
    {
        QStringList result;
        for (const auto &page : pages)
            result << page.code;
        // One string checks order and number together: a missing, extra or swapped page changes
        // it. With no pages it is empty.
        return result.join(u' ');
    }
    // How many values of the page begin with the prefix.
    static int count(const StoredPage &page, const QString &prefix)
    {
        // The comparison minds upper and lower case and looks at the start of the value, so "L"
        // counts L1 to L47 but not TOT.
        return int(std::count_if(page.values.begin(), page.values.end(), [&](const QString &v) { return v.startsWith(prefix); }));
    }

    // Builds the lists argument of the print calls: a collection keyed by list code, whose item
    // holds the rows under DATOS and one set of totals for the whole list under TOTALES.
    static Collection simpleList(const QString &code, int lines)
    {
        Collection rows;
        // The pointer from qPrintable() lives until the end of the statement, so the row has to be
        // built and added within that one expression.
        for (int i = 1; i <= lines; ++i)
            rows.add(Variant(values({{100, qPrintable(QStringLiteral("L%1").arg(i))}})));
        Collection list;
        list.add(Variant(rows), QStringLiteral("DATOS"));
        list.add(Variant(values({{101, "TOT"}})), QStringLiteral("TOTALES"));
        Collection lists;
        lists.add(Variant(list), code);
        return lists;
    }
};

// The same 47 lines go to a page without an annex page and to one that has it. S1 repeats itself
// until the lines run out; S2 prints once and leaves the rest to S3.
TEST_F(PagesWithAnnexesTest, aSimpleListContinuesOnCopiesOrOnItsAnnexPage)
{
    struct Case {
        const char *page;
        const char *list;
        const char *expectedCodes;
        // Runs parallel to expectedCodes: the first number belongs to the first page, and so on.
        QList<int> linesPerPage;
    };
    // Four S1 pages of ten lines leave 47 - 40 = 7 for the fifth. With the annex page, 47 - 10 =
    // 37 lines remain and split into 20 and 17.
    const std::vector<Case> cases = {
        {"S1", "LS", "S1 S1 S1 S1 S1", {10, 10, 10, 10, 7}},
        {"S2", "LA", "S2 S3 S3", {10, 20, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const auto processor = parent();
        auto copy = fileCopy(*processor);
        // Field 102 stands on the annex page S3; S1 and S2 have no such field.
        Collection data = values({{102, "cabecera"}});
        Collection lists = simpleList(QString::fromLatin1(c.list), 47);
        // Starts false, so the check below shows that the call itself set it.
        bool printed = false;
        EXPECT_TRUE(copy->booImprimirPagina_y_Anexos(QString::fromLatin1(c.page), data, lists, true, printed));
        EXPECT_TRUE(printed);
        copy->FinalizarDocumento();
        const auto pages = storedPages(*copy);
        EXPECT_EQ(codes(pages), QString::fromLatin1(c.expectedCodes));
        // Bounded by both lists, so that a wrong number of pages, already reported by the codes
        // above, does not lead to an index past the end.
        for (int i = 0; i < pages.size() && i < c.linesPerPage.size(); ++i) {
            EXPECT_EQ(count(pages[i], QStringLiteral("L")), c.linesPerPage[i]) << i;
            // Every copy of the page shows the totals; annex pages none.
            EXPECT_EQ(pages[i].values.contains(QStringLiteral("TOT")), pages[i].code != u"S3") << i;
        }
        EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    }
}

// Elements with more lines than D1 can show send the rest to D2 pages printed right after their
// own D1 page, before the next elements follow.
TEST_F(PagesWithAnnexesTest, detailOverflowGoesToAnnexPagesWithItsElementsTotalsAndThePageDataComeBack)
{
    const auto processor = parent();
    auto copy = fileCopy(*processor);
    Collection elements;
    int element = 0;
    // The sizes surround the three lines D1 gives an element: fewer (2), none (0), one too many
    // (4), and overflow that needs two or three annex pages (9 and 12).
    for (const int lines : {2, 9, 0, 4, 12}) {
        ++element;
        Collection rows;
        for (int i = 1; i <= lines; ++i)
            rows.add(Variant(values({{110, qPrintable(QStringLiteral("E%1.%2").arg(element).arg(i))}})));
        Collection item;
        item.add(Variant(rows), QStringLiteral("DATOS"));
        // In a detail list the totals belong to the element, so they travel beside its rows.
        item.add(Variant(values({{111, qPrintable(QStringLiteral("TOTAL%1").arg(element))}})), QStringLiteral("TOTALES"));
        elements.add(Variant(item));
    }
    Collection lists;
    lists.add(Variant(elements), QStringLiteral("LD"));
    // Field 111 is in the page data and is also the number of the element's total. On D2 the total
    // has to win, and PROPIO has to be back afterwards.
    Collection data = values({{111, "PROPIO"}, {5, "otro"}});
    bool printed = false;
    // The code is given in lower case, while the file is expected to hold D1.
    EXPECT_TRUE(copy->booImprimirPagina_y_Anexos(QStringLiteral("d1"), data, lists, true, printed));
    copy->FinalizarDocumento();
    const auto pages = storedPages(*copy);
    // The sequence fits two elements to a D1 page. Element 2 has 9 - 3 = 6 lines over, so D2 takes
    // 4 and 2; element 4 has 4 - 3 = 1; element 5, alone on the last D1, has 12 - 3 = 9, split
    // into 4, 4 and 1.
    EXPECT_EQ(codes(pages), QStringLiteral("D1 D2 D2 D1 D2 D1 D2 D2 D2"));
    const QList<std::pair<const char *, int>> annexes = {{"TOTAL2", 4}, {"TOTAL2", 2}, {"TOTAL4", 1},
                                                         {"TOTAL5", 4}, {"TOTAL5", 4}, {"TOTAL5", 1}};
    // Counts annex pages alone, so it indexes the expectations whatever D1 pages lie between.
    int annex = 0;
    for (const auto &page : pages) {
        if (page.code != u"D2")
            continue;
        ASSERT_LT(annex, annexes.size());
        EXPECT_TRUE(page.values.contains(QString::fromLatin1(annexes[annex].first))) << annex;
        EXPECT_EQ(count(page, QStringLiteral("E")), annexes[annex].second) << annex;
        ++annex;
    }
    // The page data hold what they held; the elements keep their first lines and their annexes.
    EXPECT_EQ(data.count(), 2);
    EXPECT_EQ(data.item(QStringLiteral("K_111")).toString(), QStringLiteral("PROPIO"));
    EXPECT_EQ(data.item(QStringLiteral("K_5")).toString(), QStringLiteral("otro"));
    // Positions count from 1, so this is the element of nine lines. The change is visible through
    // `elements` although `lists` was what went to the print call: collections are shared, not
    // copied. DATOS is cut from 9 rows to 3, and ANEXOS holds one entry for each of its two annex
    // pages.
    const Collection second = helpers::coleccionDe(elements.item(2));
    EXPECT_EQ(helpers::coleccionDe(second.item(QStringLiteral("DATOS"))).count(), 3);
    EXPECT_EQ(helpers::coleccionDe(second.item(QStringLiteral("ANEXOS"))).count(), 2);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

TEST_F(PagesWithAnnexesTest, combiningTotalsAndUndoingLeaveThePageDataAsTheyWere)
{
    const auto processor = parent();
    const auto list = processor->objPagina(QStringLiteral("D1"))->objListaImpresion(QStringLiteral("LD"));
    ASSERT_TRUE(list);
    processor->colCamposPagina(QStringLiteral("D1"));
    struct Case {
        const char *name;
        Collection data;
        Collection totals;
        const char *during;  // K_111 while combined
        int boxes;
    };
    // With the key present the total replaces PROPIO for a while; with it absent K_111 is added
    // and must go again; with no total for field 111 the page's own value stays and one message
    // box says so.
    const std::vector<Case> cases = {
        {"key present", values({{111, "PROPIO"}, {5, "x"}}), values({{111, "T"}}), "T", 0},
        {"key absent", values({{5, "x"}}), values({{111, "T"}}), "T", 0},
        {"total missing", values({{111, "PROPIO"}, {5, "x"}}), values({{5, "T"}}), "PROPIO", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        // A clone, because a plain copy would share its contents with the case and the comparison
        // below would have nothing unchanged to compare with.
        Collection data = c.data.clone();
        // Filled by CombinarMaestros() and handed to DeshacerCombinacion() together with the same
        // data.
        Collection undo;
        processor->CombinarMaestros(*list, c.totals, data, undo);
        EXPECT_EQ(data.item(QStringLiteral("K_111")).toString(), QString::fromLatin1(c.during));
        EXPECT_EQ(titles().size(), c.boxes);
        processor->DeshacerCombinacion(data, undo);
        // The loop below goes through the original entries and would not notice a key left behind;
        // the count does.
        EXPECT_EQ(data.count(), c.data.count());
        for (const auto &entry : c.data)
            EXPECT_EQ(data.item(entry.key).toString(), entry.value.toString()) << entry.key.toStdString();
    }
}

TEST_F(PagesWithAnnexesTest, listsOfBothKindsOnOnePagePrintNothing)
{
    const auto processor = parent();
    auto copy = fileCopy(*processor);
    Collection data = values({{61, "x"}});
    Collection lists = listData(30, {2});
    bool printed = false;
    // Refused before a page is written: the answer is false, `printed` stays false and the
    // finished file has no pages.
    EXPECT_FALSE(copy->booImprimirPagina_y_Anexos(QStringLiteral("PRB02"), data, lists, true, printed));
    EXPECT_FALSE(printed);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Los anexos de las listas de la página deben ser, TODOS IGUALES ó TODOS "
                                                  "DIFERENTES a la primera página.")});
    copy->FinalizarDocumento();
    EXPECT_TRUE(storedPages(*copy).isEmpty());

    // An unknown page: told by the lookup; true here, false for the single page.
    clearBoxes();
    EXPECT_TRUE(copy->booImprimirPagina_y_Anexos(QStringLiteral("NADA"), data, lists, true, printed));
    EXPECT_FALSE(copy->booImprimirPagina(QStringLiteral("NADA"), data, lists, true, printed));
    // One message from each of the two calls, although their answers differ.
    EXPECT_EQ(texts().size(), 2);
}

TEST_F(PagesWithAnnexesTest, aListingTakesItsRowsByPages)
{
    const auto processor = parent();
    auto copy = fileCopy(*processor);
    Collection data = values({{102, "cabecera"}});
    Collection rows;
    for (int i = 1; i <= 25; ++i)
        rows.add(Variant(values({{120, qPrintable(QStringLiteral("F%1").arg(i))}})));
    // A recognisable name set beforehand shows that the listing leaves the application's display
    // name as it found it.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Antes"));
    copy->MAC_ImprimirListado(data, rows, QStringLiteral("T1"), 10, QStringLiteral("Listado"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Antes"));
    // The listing takes the rows out of the caller's collection as it prints them.
    EXPECT_EQ(rows.count(), 0);
    // An empty listing adds no page and shows no message; the codes and titles below would give it
    // away.
    Collection none;
    copy->MAC_ImprimirListado(data, none, QStringLiteral("T1"), 10, QStringLiteral("Listado"));
    // `more` shares its contents with `rows`, which the first listing has emptied, so it holds
    // just the row added next.
    Collection more = rows;
    more.add(Variant(values({{120, "X"}})));
    copy->MAC_ImprimirListado(data, more, QStringLiteral("T1"), 0, QStringLiteral("Listado"));
    // The single box comes from the call with 0 rows to a page. That call prints nothing and
    // leaves its row in place.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Imprimir Documento")});
    EXPECT_EQ(more.count(), 1);
    copy->FinalizarDocumento();
    const auto pages = storedPages(*copy);
    EXPECT_EQ(codes(pages), QStringLiteral("T1 T1 T1"));
    // Stops here if the number is wrong, since the lines below index three pages. 25 rows at ten
    // to a page make 10, 10 and 5.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(count(pages[0], QStringLiteral("F")), 10);
    EXPECT_EQ(count(pages[1], QStringLiteral("F")), 10);
    EXPECT_EQ(count(pages[2], QStringLiteral("F")), 5);
    EXPECT_TRUE(pages[2].values.contains(QStringLiteral("F25")));
}

}  // namespace
