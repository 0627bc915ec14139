// Printer mode: the test document drawn into a PDF file through the process's printer, read
// back with the poppler tools; the choice of the printer over a replaced printer list.

#include "B_PRINTER.h"
#include "HelperSupport.h"
#include "PrintEngineFixture.h"
#include "SharedSetUp.h"
#include "SystemPrinter.h"
#include "clsCampoImpresion.h"
#include "clsPaginaImpresion.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Boxes are in points with y growing down from the top of the page, so yMin is the upper edge and
// compares directly with a position in twips divided by 20.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Each test prints through the one process-wide SystemPrinter into a PDF in the test folder, then
// judges the result from outside: extracted words for text and positions, a rendered page for
// pictures, lines and shades.
class PrinterOutputTest : public PrintEngineFixture {
protected:
    void TearDown() override
    {
        // The output file and the printer list set by a test live in the shared SystemPrinter
        // instance, so without this reset they would carry over into the next test.
        sharedsetup::resetPrinter();
        PrintEngineFixture::TearDown();
    }

    // Hands back standard output only. A program that is missing, fails or runs over the 60
    // seconds raises nothing here; it shows later as missing words, a null image or an unmatched
    // pattern.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The words of one page of a PDF file with their boxes in points.
    static QList<Word> words(const QString &pdf, int page)
    {
        const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
        const QRegularExpression pattern(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                        "yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QList<Word> result;
        for (auto it = pattern.globalMatch(html); it.hasNext();) {
            const auto match = it.next();
            QString text = match.captured(5);
            // The ampersand goes last so that nothing is decoded twice: "&amp;apos;" stands for
            // the text "&apos;" and would end as an apostrophe in the opposite order. Other
            // entities stay as they are.
            text.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            result << Word{text, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                           match.captured(4).toDouble()};
        }
        return result;
    }

    // Page `page` rendered at 144 dpi (2 pixels a point).
    QImage rendered(const QString &pdf, int page) const
    {
        // With -singlefile pdftoppm adds just ".png" to the prefix, with no page number, which is
        // why the file name can be rebuilt below. If nothing was rendered the image is null, so
        // callers assert on it before counting pixels.
        const QString prefix = path(QStringLiteral("page%1").arg(page));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    // How many pixels of the box (in points) are dark, and how many are grey.
    static std::pair<int, int> darkAndGrey(const QImage &image, const QRectF &points)
    {
        // Points are doubled into pixels and the right and bottom ends are left out: a box at x
        // 31, 3 points wide and 10 high, covers columns 62 to 67 and 20 rows, 120 pixels. The box
        // must lie inside the image.
        int dark = 0;
        int grey = 0;
        for (int y = int(points.top() * 2); y < int(points.bottom() * 2); ++y)
            for (int x = int(points.left() * 2); x < int(points.right() * 2); ++x) {
                const int level = qGray(image.pixel(x, y));
                // Levels 60 to 89 and those above 200 count as neither, which keeps black and grey
                // apart and leaves out the light pixels of smoothed edges.
                dark += level < 60;
                grey += level >= 90 && level <= 200;
            }
        return {dark, grey};
    }

    // The one-name list makes the result independent of the printers installed on the machine, and
    // the empty name asks for none in particular. The copy can be null, so callers assert on it
    // first.
    std::unique_ptr<ClsProcesadorImpresion> printerCopy(ClsProcesadorImpresion &processor, const QString &pdf)
    {
        helpers::SystemPrinter::instance().setOutputFile(pdf);
        helpers::SystemPrinter::instance().setPrinterList([] { return QStringList{QStringLiteral("Oficina")}; });
        return processor.objProcesadorImpresion_ModoImpresion(QString());
    }
};

TEST_F(PrinterOutputTest, theTestDocumentLandsOnItsPagesAtItsPlaces)
{
    const QString pdf = path(QStringLiteral("prb.pdf"));
    const auto processor = parent();
    auto copy = printerCopy(*processor, pdf);
    ASSERT_TRUE(copy);
    Collection data = pageData();
    // The value carries a '#' because it is printed as an apostrophe: "A#B" must be found on the
    // page as "A'B".
    data.replace(QStringLiteral("K_4"), QStringLiteral("A#B"));
    copy->ImprimirPagina(data, QStringLiteral("PRB01"), QStringLiteral("Prueba"));
    copy->ImprimirPagina(values({{61, "Relación"}}), QStringLiteral("PRB02"), QStringLiteral("Prueba"), false, listData(5, {2}));
    copy->FinalizarDocumento();
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    EXPECT_FALSE(copy->booDocumentoIncompleto()) << copy->strMotivoIncompleto().toStdString();

    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QStringLiteral("9"), pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // A4 upright is about 595 x 842 points; the pattern accepts 841 or 842 with decimals. The
    // second page must have the sides exchanged, so orientation is checked page by page.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts")))) << info.toStdString();

    // Every value at x = PX/20 (after its blanks) and top (PY + 171 − h)/20, h the line height.
    QFont font(QStringLiteral("COURIER NEW"));
    font.setPointSizeF(8.0);
    QPdfWriter probe(path(QStringLiteral("probe.pdf")));
    // At 1440 dots an inch one device unit is one twip, so the line height comes out in the same
    // unit as the field positions. The probe is there for measuring, not for output.
    probe.setResolution(1440);
    const QFontMetricsF metrics(font, &probe);
    const double h = metrics.height();
    // Converted from twips to points. One letter can stand for the width of a blank because the
    // face is fixed-pitch.
    const double advance = metrics.horizontalAdvance(u'X') / 20.0;
    const QList<Word> page1 = words(pdf, 1);
    int checked = 0;
    for (const auto &field : *processor->colCamposPagina(QStringLiteral("PRB01"))) {
        if (field->strTipo == u"BMP" || field->lngLongitud == 0)
            continue;
        // The field's own fitting gives the expected text, blanks included, so the check follows
        // each field's length and alignment.
        const QString fitted = field->strAjustarValorImpresion(data.item(QStringLiteral("K_%1").arg(field->lngContador)).toString(), nullptr);
        const QString expected = helpers::trimBlanks(fitted).replace(u'#', u'\'');
        // Counts the blanks ahead of the text: a fitted "   12" gives 3, so the word is expected
        // three advances to the right of PX. The value must not be blank nor begin with '#', which
        // is already replaced in the expected text.
        const qsizetype blanks = fitted.indexOf(expected.at(0));
        // Takes the first equal word on the page, so the test values have to be single words that
        // do not repeat elsewhere on it.
        const auto found = std::find_if(page1.begin(), page1.end(), [&](const Word &w) { return w.text == expected; });
        ASSERT_NE(found, page1.end()) << expected.toStdString();
        EXPECT_NEAR(found->xMin, field->lngPx / 20.0 + blanks * advance, 1.0) << expected.toStdString();
        EXPECT_NEAR(found->yMin, (field->lngPy + 171 - h) / 20.0, 1.0) << expected.toStdString();
        ++checked;
    }
    // Guards against a loop that skipped fields or had none to visit; adding or removing a text
    // field on PRB01 changes this count.
    EXPECT_EQ(checked, 57);
    const QList<Word> page2 = words(pdf, 2);
    EXPECT_TRUE(std::any_of(page2.begin(), page2.end(), [](const Word &w) { return w.text == u"Relación"; }));
    EXPECT_TRUE(std::any_of(page2.begin(), page2.end(), [](const Word &w) { return w.text == u"D1.2"; }));

    // The form's frame where its drawing puts it (567 twips = 28.35 pt from each edge), the
    // barcode picture over 100 x 40 pt.
    const QImage image = rendered(pdf, 1);
    ASSERT_FALSE(image.isNull());
    // The line at 28.35 pt falls inside the strip from 27.5 to 29.2. The strip just inside the
    // frame, from 31 to 34, must have no dark pixel, so a solid block would not pass for a line.
    EXPECT_GT(darkAndGrey(image, QRectF(27.5, 300, 1.7, 10)).first, 0);
    EXPECT_EQ(darkAndGrey(image, QRectF(31, 300, 3, 10)).first, 0);
    const auto barcode = std::find_if(processor->colCamposPagina(QStringLiteral("PRB01"))->begin(),
                                      processor->colCamposPagina(QStringLiteral("PRB01"))->end(),
                                      [](const auto &f) { return f->lngContador == 11; });
    // Before rounding this is PY + 171 − h, the same top as a text value; the part 161 − h is
    // rounded to whole twips. With h = 181 the picture starts 10 twips above PY.
    const double top = ((*barcode)->lngPy + 10 + std::nearbyint(161 - h)) / 20.0;
    const QRectF picture((*barcode)->lngPx / 20.0, top, 100, 40);
    // One point is taken off each side against soft edges, leaving 98 x 38 points at 4 pixels a
    // square point: 14896 pixels, of which more than 14151 must be dark. The strip past the right
    // edge then shows the picture is no wider than 100 points.
    EXPECT_GT(darkAndGrey(image, picture.adjusted(1, 1, -1, -1)).first, int(0.95 * 98 * 38 * 4));
    EXPECT_EQ(darkAndGrey(image, QRectF(picture.right() + 1, top + 10, 2, 10)).first, 0);
}

TEST_F(PrinterOutputTest, marksAndTheDevelopmentPicture)
{
    // Revision 0 is the control: the same drawing must show neither the mark picture nor its text.
    for (int revision : {0, 1}) {
        const QString pdf = path(QStringLiteral("marks%1.pdf").arg(revision));
        const auto processor = parent(QStringLiteral("C"), revision);
        auto copy = printerCopy(*processor, pdf);
        ASSERT_TRUE(copy);
        // The grey MBO value comes before the TXT one on purpose, since only this order shows that
        // the grey does not stay on for what follows. At 20 twips a point they land at (50, 600)
        // and (50, 650), where the boxes below look.
        B_PRINTER::Impresora_ImprimirValor(copy.get(), 1000, 12000, QStringLiteral("MBO"), QStringLiteral("MARCA"));
        B_PRINTER::Impresora_ImprimirValor(copy.get(), 1000, 13000, QStringLiteral("TXT"), QStringLiteral("NEGRO"));
        Collection none;
        copy->COL_ImprimirAnexo(none, QStringLiteral("PRB03"));
        copy->FinalizarDocumento();
        const QImage image = rendered(pdf, 1);
        ASSERT_FALSE(image.isNull());
        // The mark picture at (4000, 7000) twips, 209 x 137 pixels of 15 twips.
        const auto [dark, grey] = darkAndGrey(image, QRectF(200, 350, 156, 102));
        // Comparing two booleans checks both ways at once: more than 50 grey pixels are required
        // with revision 1 and forbidden with revision 0.
        EXPECT_EQ(grey > 50, revision == 1) << revision;
        // Its text at the sheet's corner, above the form's frame.
        EXPECT_EQ(darkAndGrey(image, QRectF(0, 0, 150, 9)).first > 20, revision == 1) << revision;
        // The mark in grey, the next value black again.
        EXPECT_GT(darkAndGrey(image, QRectF(50, 600, 60, 20)).second, 10);
        EXPECT_EQ(darkAndGrey(image, QRectF(50, 600, 60, 20)).first, 0);
        EXPECT_GT(darkAndGrey(image, QRectF(50, 650, 30, 10)).first, 5);
    }
}

TEST_F(PrinterOutputTest, eachLanguagePrintsItsOwnForm)
{
    // Each language's drawing marks its tab: a filled square 200 twips wide at the right edge,
    // 700 twips down in Castilian and 1100 in Basque.
    for (const char *language : {"C", "E"}) {
        const QString pdf = path(QStringLiteral("lang%1.pdf").arg(QString::fromUtf8(language)));
        const auto processor = parent(QString::fromUtf8(language));
        auto copy = printerCopy(*processor, pdf);
        ASSERT_TRUE(copy);
        copy->ImprimirPagina(values({{90, "anexo"}}), QStringLiteral("PRB03"), QStringLiteral("t"), false, listData(2, {}));
        copy->FinalizarDocumento();
        const QImage image = rendered(pdf, 1);
        ASSERT_FALSE(image.isNull());
        const bool basque = QString::fromUtf8(language) == u"E";
        // Starts 50 twips inside the tab, so the sample of 5 points (100 twips) stays within its
        // 200. The sample is 10 x 10 pixels, and more than half must be dark. Both heights are
        // sampled for each language, so a form showing the other language's tab fails too.
        const double x = (11906 - 900 + 50) / 20.0;
        EXPECT_EQ(darkAndGrey(image, QRectF(x, (700 + 50) / 20.0, 5, 5)).first > 50, !basque) << language;
        EXPECT_EQ(darkAndGrey(image, QRectF(x, (1100 + 50) / 20.0, 5, 5)).first > 50, basque) << language;
    }
}

TEST_F(PrinterOutputTest, aMissingFormPictureLeavesTheCopyIncomplete)
{
    // Changed before the processor is created, so the missing name is in place whenever the page
    // definition is read.
    m_db->execute(QStringLiteral("UPDATE MI_DEFIMP_PAGINAS SET FIC_CAS = 'FALTA.SVG' WHERE ID_PAGINA = 'PRB03'"));
    const auto processor = parent();
    auto copy = printerCopy(*processor, path(QStringLiteral("falta.pdf")));
    copy->ImprimirPagina(values({{90, "anexo"}}), QStringLiteral("PRB03"), QStringLiteral("t"), false, listData(2, {}));
    copy->FinalizarDocumento();
    // Exactly one message is expected for the missing picture, and the incomplete state with its
    // reason must still be readable after the document is closed.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Imprimir Preimpreso: No se encuentra: '%1/FALTA.SVG'.").arg(wmfFolder())});
    EXPECT_TRUE(copy->booDocumentoIncompleto());
    EXPECT_TRUE(copy->strMotivoIncompleto().contains(QStringLiteral("FALTA.SVG")));
}

TEST_F(PrinterOutputTest, thePrinterIsChosenByNameWithoutCaseOrBlanks)
{
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    printer.setPrinterList([] { return QStringList{QStringLiteral("Oficina 1"), QStringLiteral("Planta2")}; });
    const auto processor = parent();
    EXPECT_TRUE(processor->objProcesadorImpresion_ModoImpresion(QStringLiteral("  PLANTA2 ")));
    // The name kept is the one in the printer list, not the spelling that was asked for.
    EXPECT_EQ(printer.printerName(), QStringLiteral("Planta2"));
    // An empty name still gives a copy and keeps the printer chosen before, rather than going back
    // to the first in the list.
    EXPECT_TRUE(processor->objProcesadorImpresion_ModoImpresion(QString()));
    EXPECT_EQ(printer.printerName(), QStringLiteral("Planta2"));
    EXPECT_TRUE(texts().isEmpty());
    // An unknown name gives no copy and one message, and leaves the earlier choice untouched.
    EXPECT_FALSE(processor->objProcesadorImpresion_ModoImpresion(QStringLiteral("Sótano")));
    EXPECT_EQ(texts(), QStringList{"No se encuentra la impresora 'Sótano'. Elija una impresora instalada."});
    EXPECT_EQ(printer.printerName(), QStringLiteral("Planta2"));
    // Emptied so that the next comparison sees the Basque message alone.
    clearBoxes();
    const auto basque = parent(QStringLiteral("E"));
    EXPECT_FALSE(basque->objProcesadorImpresion_ModoImpresion(QStringLiteral("Sótano")));
    EXPECT_EQ(texts(), QStringList{"Ez da 'Sótano' inprimagailua aurkitu. Aukeratu instalatutako inprimagailu bat."});
}

TEST_F(PrinterOutputTest, withoutAnyPrinterThePagesGoToAPdfFileTheUserIsToldOf)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // Both variables steer where Qt finds the user's folders; pointing them into the test folder
    // keeps the PDF out of the real home.
    qputenv("HOME", path(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("home/.config")).toUtf8());
    helpers::SystemPrinter::instance().setPrinterList([] { return QStringList(); });
    const auto processor = parent();
    // A name is given although the list is empty: here it must not be refused as an unknown
    // printer, as happens when there are printers to choose from.
    auto copy = processor->objProcesadorImpresion_ModoImpresion(QStringLiteral("Oficina"));
    ASSERT_TRUE(copy);
    copy->ImprimirPagina(values({{90, "anexo"}}), QStringLiteral("PRB03"), QStringLiteral("t"), false, listData(2, {}));
    copy->FinalizarDocumento();
    // Put back ahead of the assertions that follow, since a failing ASSERT leaves the test at once
    // and the environment belongs to the whole process.
    qputenv("HOME", home);
    // An unset variable also reads as empty, so in that case it is removed instead of being set to
    // an empty value.
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    ASSERT_EQ(texts().size(), 1);
    // The path is taken from the quotes in the message itself, so the test proves that the file
    // the user is told of is the one that exists.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("'([^']+\\.pdf)'")).match(texts().first());
    ASSERT_TRUE(match.hasMatch()) << texts().first().toStdString();
    EXPECT_TRUE(match.captured(1).startsWith(path(QStringLiteral("home"))));
    EXPECT_TRUE(QFile::exists(match.captured(1)));
}

}  // namespace
