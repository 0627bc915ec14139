// Stored pages: print files of the test document printed into a PDF file through the process's
// printer, read back with the poppler tools; appending one print file to another.

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "B_Impresion.h"
#include "PdfReading.h"
#include "PrintEngineFixture.h"
#include "SystemPrinter.h"

#include <csignal>
#include <sys/resource.h>

namespace {

class StoredPagesTest : public PrintIntoFileFixture {
protected:
    // A finished file-mode copy whose pages are the codes given, in order ("PRB01" with the
    // fixture's values and `marker` in field 1, "PRB02" with a list, "PRB04" not printable).
    std::unique_ptr<ClsProcesadorImpresion> printFile(ClsProcesadorImpresion &processor, const QStringList &pages,
                                                      const QString &marker = QStringLiteral("V1"))
    {
        auto copy = processor.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString());
        EXPECT_TRUE(copy);
        int n = 0;
        for (const QString &page : pages) {
            ++n;
            if (page == u"PRB01") {
                Collection data = pageData();
                data.replace(QStringLiteral("K_1"), QStringLiteral("%1-%2").arg(marker).arg(n));
                copy->ImprimirPagina(data, page, QStringLiteral("t"));
            } else if (page == u"PRB02") {
                copy->ImprimirPagina(values({{61, "Relacion"}}), page, QStringLiteral("t"), false, listData(2, {1}));
            } else {
                copy->ImprimirPagina(values({{91, "control"}}), page, QStringLiteral("t"));
            }
        }
        copy->FinalizarDocumento();
        return copy;
    }

    QString pdf() const { return path(QStringLiteral("out.pdf")); }

    // Rewrites the lines of a print file through `edit` (line number from 1, text).
    static void editLines(const QString &file, const std::function<QString(int, const QString &)> &edit)
    {
        QStringList lines = fileLines(file);
        for (int i = 0; i < lines.size(); ++i)
            lines[i] = edit(i + 1, lines[i]);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
};

TEST_F(StoredPagesTest, printablePagesPrintInTheirOwnOrientationAndOthersLeaveNoSheet)
{
    const auto processor = parent();
    const auto copy = printFile(*processor, {QStringLiteral("PRB01"), QStringLiteral("PRB04"), QStringLiteral("PRB02"),
                                             QStringLiteral("PRB01")});
    // The not-printable page, blanks around its mark, is passed over without a page break.
    editLines(copy->strFicheroDOC(), [](int, const QString &line) {
        return QString(line).replace(QStringLiteral("ESPECIAL='NOIMPRIMIBLE'"), QStringLiteral("ESPECIAL=' NOIMPRIMIBLE '"));
    });
    EXPECT_TRUE(copy->booImprimir_DocFichero(copy->strFicheroDOC(), QString(), true));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    const QList<QSize> sizes = pdfreading::pageSizes(pdf());
    ASSERT_EQ(sizes.size(), 3);
    EXPECT_TRUE(pdfreading::portrait(sizes[0]));
    EXPECT_FALSE(pdfreading::portrait(sizes[1]));
    EXPECT_TRUE(pdfreading::portrait(sizes[2]));
    EXPECT_TRUE(pdfreading::text(pdf(), 1).contains(QStringLiteral("V1-1")));
    EXPECT_TRUE(pdfreading::text(pdf(), 2).contains(QStringLiteral("Relacion")));
    EXPECT_TRUE(pdfreading::text(pdf(), 3).contains(QStringLiteral("V1-4")));
    EXPECT_FALSE(pdfreading::text(pdf()).contains(QStringLiteral("control")));
    EXPECT_FALSE(pdfreading::text(pdf()).contains(QStringLiteral("Ejemplar")));
}

TEST_F(StoredPagesTest, filesLeftOpenJoinOneDocumentUntilItIsEnded)
{
    const auto processor = parent();
    const auto first = printFile(*processor, {QStringLiteral("PRB01")}, QStringLiteral("A"));
    const auto second = printFile(*processor, {QStringLiteral("PRB01"), QStringLiteral("PRB01")}, QStringLiteral("B"));
    EXPECT_TRUE(first->booImprimir_DocFichero(first->strFicheroDOC(), QString(), false));
    EXPECT_TRUE(first->booImprimir_DocFichero(second->strFicheroDOC(), QString(), false));
    first->FinImpresionDocFichero();
    const QString text = pdfreading::text(pdf());
    EXPECT_EQ(pdfreading::pageSizes(pdf()).size(), 3);
    EXPECT_LT(text.indexOf(QStringLiteral("A-1")), text.indexOf(QStringLiteral("B-1")));
    EXPECT_LT(text.indexOf(QStringLiteral("B-1")), text.indexOf(QStringLiteral("B-2")));
    // The same file prints again.
    EXPECT_TRUE(first->booImprimir_DocFichero(first->strFicheroDOC(), QString(), true));
    EXPECT_EQ(pdfreading::pageSizes(pdf()).size(), 1);
}

TEST_F(StoredPagesTest, aSecondDocRecordStopsThePrintingWithItsMessage)
{
    // Records inside a page are the page's to read; a second DOC record shows before the pages.
    const auto processor = parent();
    const auto copy = printFile(*processor, {QStringLiteral("PRB01"), QStringLiteral("PRB01")});
    QStringList lines = fileLines(copy->strFicheroDOC());
    lines.insert(1, lines.first());
    QFile out(copy->strFicheroDOC());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    out.close();
    EXPECT_FALSE(copy->booImprimir_DocFichero(copy->strFicheroDOC(), QString(), true));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("El archivo contiene 2 registros de tipo 'DOC '.")});
    EXPECT_TRUE(pdfreading::pageSizes(pdf()).isEmpty());
}

// A page that cannot be printed whole is told, the others still print, no sheet is left
// blank, and the copy answers false: a presentation is never stamped with a form missing.
TEST_F(StoredPagesTest, aPageNotPrintedWholeMakesTheCopyFailWithoutABlankSheet)
{
    struct Case {
        const char *name;
        std::function<QString(const QString &)> edit;  // applied to the second page's lines
        const char *message;
    };
    const QString notAPicture = path(QStringLiteral("falso.svg"));
    {
        QFile fake(notAPicture);
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\necho no\n");
    }
    const std::vector<Case> cases = {
        {"picture missing",
         [](const QString &line) {
             return QString(line).replace(QRegularExpression(QStringLiteral("PREIMPRESO_WMF='[^']*'")),
                                          QStringLiteral("PREIMPRESO_WMF='/nada/PRB09_C.SVG'"));
         },
         "No se pudo localizar el preimpreso de la página 'PRB01_C'."},
        {"picture that is no picture",
         [&](const QString &line) {
             return QString(line).replace(QRegularExpression(QStringLiteral("PREIMPRESO_WMF='[^']*'")),
                                          QStringLiteral("PREIMPRESO_WMF='%1'").arg(notAPicture));
         },
         "No se pudo localizar el preimpreso de la página 'PRB01_C'."},
        {"page not loaded",
         [](const QString &line) {
             return QString(line).replace(QRegularExpression(QStringLiteral("NUM_CAMPOS='\\d+'")), QStringLiteral("NUM_CAMPOS='99'"));
         },
         "Error al cargar la página, se esperaba cargar 99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        QFile::remove(pdf());
        const auto processor = parent();
        const auto copy = printFile(*processor, {QStringLiteral("PRB01"), QStringLiteral("PRB01"), QStringLiteral("PRB01")});
        int page = 0;
        editLines(copy->strFicheroDOC(), [&](int, const QString &line) {
            if (line.startsWith(QStringLiteral("PAG:")))
                ++page;
            return page == 2 && line.startsWith(QStringLiteral("PAG:")) ? c.edit(line) : line;
        });
        EXPECT_FALSE(copy->booImprimir_DocFichero(copy->strFicheroDOC(), QString(), true));
        ASSERT_FALSE(texts().isEmpty());
        EXPECT_TRUE(texts().first().startsWith(QString::fromUtf8(c.message))) << texts().first().toStdString();
        const QString text = pdfreading::text(pdf());
        EXPECT_EQ(pdfreading::pageSizes(pdf()).size(), 2);
        EXPECT_TRUE(text.contains(QStringLiteral("V1-1")) && text.contains(QStringLiteral("V1-3")));
        EXPECT_FALSE(text.contains(QStringLiteral("V1-2")));
    }
}

TEST_F(StoredPagesTest, aSinglePageCarriesTheMarkAndADevelopmentProcessorItsOwn)
{
    const auto processor = parent();
    const auto copy = printFile(*processor, {QStringLiteral("PRB01")});
    std::optional<Collection> doc;
    const auto index = B_FUN_IMAGEN::colCargarIndicePaginas(copy->strFicheroDOC(), doc);
    ASSERT_TRUE(index && doc);
    const auto page = B_FUN_IMAGEN::colCargarPagina_PorIndice(copy->strFicheroDOC(), helpers::coleccionDe(index->item(1)));
    ASSERT_TRUE(page);
    QString folder;
    EXPECT_TRUE(B_Impresion::ImprimirPaginaIndependiente(copy.get(), *doc, *page, QString(), true, folder));
    // Both texts at (0, 0), one over the other: the text reader sees them as one.
    EXPECT_TRUE(pdfreading::text(pdf()).contains(QStringLiteral("Ejemplar no válido para su presentación")));
    // The mark picture at its three places: dark pixels in each area beside the form.
    const QImage image = pdfreading::rendered(pdf(), 1, path(QStringLiteral("marked")));
    const QImage plainImage = [&] {
        QFile::remove(pdf());
        B_Impresion::ImprimirPaginaIndependiente(copy.get(), *doc, *page, QString(), false, folder);
        return pdfreading::rendered(pdf(), 1, path(QStringLiteral("plain")));
    }();
    ASSERT_EQ(image.size(), plainImage.size());
    for (const QPoint twips : {QPoint(0, 0), QPoint(4000, 2000), QPoint(4000, 7000)}) {
        int differing = 0;
        const QPoint origin = twips / 20;  // points at 72 dpi
        for (int y = origin.y(); y < std::min(image.height(), origin.y() + 100); ++y)
            for (int x = origin.x(); x < std::min(image.width(), origin.x() + 150); ++x)
                differing += image.pixel(x, y) != plainImage.pixel(x, y);
        EXPECT_GT(differing, 20) << twips.x() << "," << twips.y();
    }

    // A development processor prints its own mark on every page printed without the mark.
    const auto development = parent(QStringLiteral("C"), 1);
    const auto devCopy = printFile(*development, {QStringLiteral("PRB01"), QStringLiteral("PRB01")});
    QFile::remove(pdf());
    EXPECT_TRUE(devCopy->booImprimir_DocFichero(devCopy->strFicheroDOC(), QString(), true));
    EXPECT_EQ(pdfreading::text(pdf()).count(QStringLiteral("Ejemplar no válido para su presentación.")), 2);
}

TEST_F(StoredPagesTest, appendingTakesThePagesWithoutTheirDocRecordAndKeepsTheTargetOnFailure)
{
    const auto processor = parent();
    const auto target = printFile(*processor, {QStringLiteral("PRB01")}, QStringLiteral("T"));
    const auto source = printFile(*processor, {QStringLiteral("PRB01"), QStringLiteral("PRB02")}, QStringLiteral("S"));
    const QStringList before = fileLines(target->strFicheroDOC());
    const QStringList sourceLines = fileLines(source->strFicheroDOC());
    EXPECT_TRUE(target->booAgregarFicheroImpresion(source->strFicheroDOC()));
    EXPECT_EQ(fileLines(target->strFicheroDOC()), before + sourceLines.mid(1));

    // Onto itself: ends, each page once more.
    const QStringList twice = fileLines(target->strFicheroDOC());
    EXPECT_TRUE(target->booAgregarFicheroImpresion(target->strFicheroDOC()));
    EXPECT_EQ(fileLines(target->strFicheroDOC()), twice + twice.mid(1));

    // A source that cannot be read leaves the target as it was.
    const QByteArray kept = testsupport::readFile(target->strFicheroDOC());
    EXPECT_FALSE(target->booAgregarFicheroImpresion(path(QStringLiteral("none.txt"))));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("booAgregarFicImpresion")});
    EXPECT_EQ(testsupport::readFile(target->strFicheroDOC()), kept);

    // A failure while the result is written (files of this process may not grow much past the
    // target's size) leaves the target whole and nothing beside it.
    clearBoxes();
    const QDir runFolder(QFileInfo(target->strFicheroDOC()).path());
    const QStringList files = runFolder.entryList(QDir::Files | QDir::Hidden);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = rlim_t(kept.size() + 300);  // an append in place would leave 300 bytes of a page
    setrlimit(RLIMIT_FSIZE, &small);
    const bool appended = target->booAgregarFicheroImpresion(source->strFicheroDOC());
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(appended);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("booAgregarFicImpresion")});
    EXPECT_EQ(testsupport::readFile(target->strFicheroDOC()), kept);
    EXPECT_EQ(runFolder.entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_TRUE(target->booImprimir_DocFichero(target->strFicheroDOC(), QString(), true));
    EXPECT_EQ(pdfreading::pageSizes(pdf()).size(), 6);
}

}  // namespace
