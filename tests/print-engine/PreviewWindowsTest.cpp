// The preview window, the draft print options and the page list, driven as real widgets on the
// offscreen platform over print files of the test document; modal windows are answered from
// zero timers, never waited on.

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "F_LISTA_PAGINAS.h"
#include "F_OPCIMP.h"
#include "F_PREVIEW.h"
#include "LayoutCheck.h"
#include "PdfReading.h"
#include "QtTranslations.h"
#include "PictureBox.h"
#include "PrintEngineFixture.h"
#include "SystemPrinter.h"
#include "VisorPaginas.h"
#include "WindowDriving.h"
#include "clsGesMSG.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include <QScopeGuard>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>

namespace {

using windowdriving::onModal;
using windowdriving::until;

class PreviewWindowsTest : public PrintIntoFileFixture {
protected:
    // A finished copy of `pages` PRB01 pages (field 1 "P<n>", field 4 the reference "REF-9").
    std::unique_ptr<ClsProcesadorImpresion> copyOf(ClsProcesadorImpresion &processor, int pages)
    {
        // The reference is given in lower case here and in capitals in field 4; the windows are
        // later opened with either form.
        auto copy = processor.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("ref-9"), true, QString());
        EXPECT_TRUE(copy);
        for (int n = 1; n <= pages; ++n) {
            // Fresh data for each page, of which fields 1 and 4 are then replaced. Field 1 lets a
            // test recognise the page again in printed text.
            Collection data = pageData();
            data.replace(QStringLiteral("K_1"), QStringLiteral("P%1").arg(n));
            data.replace(QStringLiteral("K_4"), QStringLiteral("REF-9"));
            copy->ImprimirPagina(data, QStringLiteral("PRB01"), QStringLiteral("t"));
        }
        // The preview reads the finished file, so the document is ended before the copy is handed
        // out.
        copy->FinalizarDocumento();
        return copy;
    }

    // A preview window over the copy's file, shown, its first page loaded.
    std::unique_ptr<F_PREVIEW> preview(ClsProcesadorImpresion &copy, int mode)
    {
        auto window = std::make_unique<F_PREVIEW>();
        window->strReferencia = QStringLiteral("REF-9");
        window->booMostrarEjemplarNoValido = true;
        // A plain pointer: the copy has to outlive the window, which is why the tests create it
        // first.
        window->objPI = &copy;
        window->strFichero = copy.strFicheroDOC();
        window->lngTipoPreview = mode;
        // The properties above are set before show(), because loading begins once the window is
        // shown.
        window->show();
        // A message box also ends the wait. A file whose first page cannot be loaded leaves the
        // page number at 0, and the wait would otherwise run to its limit.
        EXPECT_TRUE(until([&] { return window->lngPaginaActual() > 0 || !texts().isEmpty(); }));
        return window;
    }

    static QString enabledButtons(F_PREVIEW &window)
    {
        QString result;
        // 0 to 3 are first, previous, next and last page, 4 prints a draft and 6 opens the page
        // list. On the first of several pages the result is "2346".
        for (int i : {0, 1, 2, 3, 4, 6})
            if (window.cmdPaginacion(i)->isEnabled())
                result += QString::number(i);
        return result;
    }
};

TEST_F(PreviewWindowsTest, eachModeHasItsCaptionsAndItsAnswer)
{
    struct Case {
        int mode;
        const char *first;   // caption of cmd(0); "" hidden
        const char *second;  // caption of cmd(1)
        bool draftButton;
    };
    const std::vector<Case> cases = {
        {0, "Imprimir", "Cerrar", true}, {1, "", "Cerrar", true}, {2, "Obtener declaración", "Cancelar", false}};
    const auto processor = parent();
    const auto copy = copyOf(*processor, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const auto window = preview(*copy, c.mode);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Previsualización"));
        // An empty caption in the case means that the button must be hidden, so its text is
        // compared just when there is one.
        EXPECT_EQ(window->cmd(0)->isVisible(), *c.first != 0);
        if (*c.first) {
            EXPECT_EQ(window->cmd(0)->text(), QString::fromUtf8(c.first));
        }
        EXPECT_EQ(window->cmd(1)->text(), QString::fromUtf8(c.second));
        EXPECT_EQ(window->cmdPaginacion(4)->isVisible(), c.draftButton);
        EXPECT_EQ(window->cmdPaginacion(0)->toolTip(), QStringLiteral("Primera página"));
        EXPECT_TRUE(testsupport::defectosDisposicion(window.get()).isEmpty())
            << testsupport::defectosDisposicion(window.get()).join(u'|').toStdString();
        // The second button closes the window in all three modes, whatever its caption, and
        // answers that nothing is to be printed.
        window->cmd(1)->click();
        EXPECT_FALSE(window->booActivo);
        EXPECT_FALSE(window->booImprimir);
    }
    // The first button answers true, the close box false; in declaration mode through the processor.
    for (const bool first : {true, false}) {
        // Set up before the call further down, which returns once its window has been answered.
        // The timer fires while that window is open, so the captured loop variable is still alive.
        QTimer::singleShot(0, [&] {
            until([] { return QApplication::topLevelWidgets().size() > 0; });
            // The processor makes this window itself, so it has to be searched for among the
            // top-level ones. booActivo picks the one in use and passes over windows already
            // closed.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<F_PREVIEW *>(w); window && window->booActivo) {
                    // Waits for the first page, because a window that is still loading refuses to
                    // close.
                    until([&] { return window->lngPaginaActual() == 1; });
                    if (first)
                        window->cmd(0)->click();
                    else
                        window->close();
                }
        });
        // Starts as the opposite of the expected answer, so a call that leaves it alone fails the
        // check.
        bool asked = !first;
        copy->Preview_ModoDeclaracion(QStringLiteral("ref-9"), QStringLiteral("C"), QString(), asked);
        EXPECT_EQ(asked, first);
    }
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

// Four pagination buttons: any other number is a caller's mistake, not the last page.
TEST(PaginationDeathTest, aButtonOutsideTheFourStopsTheProgram)
{
    // In this style the test program is started anew for the dying statement instead of just being
    // forked, which is the sounder way where other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The nearest numbers on either side of the valid range 0 to 3.
    for (const int boton : {-1, 4})
        EXPECT_EXIT((void)VisorPaginas::lngPaginaDestino(boton, 2, 5), testing::KilledBySignal(SIGABRT),
                    "a pagination button: 0 to 3")
            << boton;
}

TEST_F(PreviewWindowsTest, navigationFollowsThePageAndItsKeysAndBox)
{
    const auto processor = parent();
    const auto copy = copyOf(*processor, 12);
    const auto window = preview(*copy, 0);
    EXPECT_EQ(window->txtPagina()->text(), QStringLiteral("1 / 12"));
    // On the first page the buttons for first (0) and previous (1) are off.
    EXPECT_EQ(enabledButtons(*window), QStringLiteral("2346"));
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_EQ(window->lngPaginaActual(), 2);
    // In the middle of the document the four pagination buttons are enabled.
    EXPECT_EQ(enabledButtons(*window), QStringLiteral("012346"));
    window->cmdPaginacion(3)->click();
    EXPECT_EQ(window->lngPaginaActual(), 12);
    // On the last page next (2) and last (3) are off.
    EXPECT_EQ(enabledButtons(*window), QStringLiteral("0146"));
    // The key also works from inside the page box; on page 12 of 12 there is nowhere to go.
    QTest::keyClick(window->txtPagina(), Qt::Key_PageDown);
    EXPECT_EQ(window->lngPaginaActual(), 12);
    // Page Up keeps the picture where the user put it.
    window->picPagina()->move(33, 44);
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    EXPECT_EQ(window->lngPaginaActual(), 11);
    EXPECT_EQ(window->picPagina()->pos(), QPoint(33, 44));

    // The page box: only a page of the file is taken; "3 / 12" reads as 3; leaving restores.
    for (const char *typed : {"0", "13", "abc", "3 / 12"}) {
        // 0 and 13 lie just outside the twelve pages and "abc" is no number; they are passed over
        // without a message, and the last entry moves the preview from page 11 to 3.
        window->txtPagina()->setText(QString::fromLatin1(typed));
        QTest::keyClick(window->txtPagina(), Qt::Key_Return);
    }
    EXPECT_EQ(window->lngPaginaActual(), 3);
    EXPECT_TRUE(texts().isEmpty());
    // The box needs the focus first, since it is losing it that puts the text of the current page
    // back.
    window->txtPagina()->setFocus();
    window->txtPagina()->setText(QStringLiteral("abc"));
    window->cmd(1)->setFocus();
    EXPECT_EQ(window->txtPagina()->text(), QStringLiteral("3 / 12"));

    // A page chosen in the page list.
    onModal([](QWidget *modal) {
        auto *list = qobject_cast<F_LISTA_PAGINAS *>(modal);
        ASSERT_TRUE(list);
        // Rows count from 0, so row 2 is page 3, the one on show when the list was opened.
        EXPECT_TRUE(list->lvPaginas()->topLevelItem(2)->isSelected());
        // Cleared before choosing, so that row 6, page 7, is the one selected row.
        list->lvPaginas()->clearSelection();
        list->lvPaginas()->topLevelItem(6)->setSelected(true);
        list->cmd(0)->click();
    });
    // The click does not return until the list has been closed, so its answer had to be set up
    // beforehand.
    window->cmdPaginacion(6)->click();
    EXPECT_EQ(window->lngPaginaActual(), 7);
    window->cmd(1)->click();

    // The only page: nothing to move to.
    const auto single = copyOf(*processor, 1);
    const auto one = preview(*single, 0);
    // Just the draft and the page list remain; the two keys below leave page 1 where it is.
    EXPECT_EQ(enabledButtons(*one), QStringLiteral("46"));
    QTest::keyClick(one.get(), Qt::Key_PageDown);
    QTest::keyClick(one.get(), Qt::Key_PageUp);
    EXPECT_EQ(one->lngPaginaActual(), 1);
    one->cmd(1)->click();
}

TEST_F(PreviewWindowsTest, thePictureMovesByArrowsAndDragAndClosingWaitsForTheLoad)
{
    const auto processor = parent();
    const auto copy = copyOf(*processor, 2);
    const auto window = preview(*copy, 0);
    PictureBox *picture = window->picPagina();
    const QPoint start = picture->pos();
    // At 15 twips to a pixel, 300 twips are 20 pixels.
    EXPECT_EQ(start.y(), 20);  // 300 twips
    for (int i = 0; i < 3; ++i)
        window->imgMover_Click(2);  // "DE"
    // Three steps of 1500 twips are 4500 twips, or 300 pixels. The picture goes left so that more
    // of its right side comes into view.
    EXPECT_EQ(picture->pos(), start - QPoint(300, 0));  // 4500 twips
    window->imgMover_Click(4);      // "CE"
    // 10 twips are less than one pixel and end up as 0.
    EXPECT_EQ(picture->y(), 0);     // 10 twips
    // Centred across the background, but not beyond its left edge: a background of 800 and a
    // picture of 600 give 100, while a picture of 1000 gives 0.
    EXPECT_EQ(picture->x(), std::max(0, (window->findChild<QWidget *>(QStringLiteral("picFondo"))->width() - picture->width()) / 2));

    // A drag: the grabbed point stays under the mouse.
    const QPoint before = picture->pos();
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    // Built by hand to state that the left button is held during the move. No button changes in a
    // move, hence NoButton beside the held LeftButton.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 40), picture->mapToGlobal(QPointF(90, 40)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
    // The mouse went from (50, 60) to (90, 40) within the picture, which is 40 to the right and 20
    // up.
    EXPECT_EQ(picture->pos(), before + QPoint(40, -20));

    // Closing while a page loads is refused: a box shown during the load (the page's form is
    // not found) tries to close the window.
    struct ClosingBox : platform::MessageBoxService {
        F_PREVIEW *window = nullptr;
        // Counts the boxes, since without one the attempt to close would not have taken place
        // during the load.
        int shown = 0;
        platform::MsgAnswer show(const QString &, const QString &, platform::MsgIcon, platform::MsgButtons, int) override
        {
            ++shown;
            // Runs while the load that raised the box is still under way further up the call
            // stack.
            window->close();
            return platform::MsgAnswer::Ok;
        }
    } closing;
    closing.window = window.get();
    std::optional<Collection> doc;
    auto index = B_FUN_IMAGEN::colCargarIndicePaginas(copy->strFicheroDOC(), doc);
    ASSERT_TRUE(index);
    QStringList lines = fileLines(copy->strFicheroDOC());
    // Points the form of each page to a file that does not exist. The window is already open with
    // page 1, so the error appears when page 2 is loaded.
    for (QString &line : lines)
        line.replace(QRegularExpression(QStringLiteral("PREIMPRESO_WMF='[^']*'")), QStringLiteral("PREIMPRESO_WMF='/nada/X.SVG'"));
    QFile out(copy->strFicheroDOC());
    // Truncated because the new content may be shorter, and the tail of the old one must not
    // remain.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    out.close();
    // Put in place just for the click. The fixture's box has to be back before `closing`, a local
    // object, goes away.
    platform::setMessageBoxService(&closing);
    window->cmdPaginacion(2)->click();
    platform::setMessageBoxService(&m_box.box());
    EXPECT_GT(closing.shown, 0);
    // The attempt from inside the load was refused, while the same call to close() succeeds once
    // the load is over.
    EXPECT_TRUE(window->booActivo);
    window->close();
    EXPECT_FALSE(window->booActivo);
}

TEST_F(PreviewWindowsTest, aFileWithoutPrintablePagesShowsThePageMessageAndWrongModesNoWindow)
{
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true, QString());
    copy->ImprimirPagina(values({{91, "control"}}), QStringLiteral("PRB04"), QStringLiteral("t"));
    copy->FinalizarDocumento();
    const auto window = preview(*copy, 0);
    // The wait in preview() ended with this box, not with a page number.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("No se puede cargar la página 1.")});
    // Without a page to show, neither moving nor the draft is offered; the page list still is.
    EXPECT_EQ(enabledButtons(*window), QStringLiteral("6"));
    window->cmd(1)->click();
    EXPECT_FALSE(window->booActivo);

    struct Case {
        const char *name;
        // A function rather than a finished copy, so that the copy is made when its case runs.
        std::function<std::unique_ptr<ClsProcesadorImpresion>()> make;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"printer mode", [&] { return processor->objProcesadorImpresion_ModoImpresion(QString()); },
         "La función de previsualización solo está disponible en modo FICHERO"},
        {"after Cerrar_DOC",
         [&] {
             // This copy was printed and finished properly; closing its document is what makes the
             // preview refuse it.
             auto closed = copyOf(*processor, 1);
             closed->Cerrar_DOC();
             return closed;
         },
         "Antes de previsualizar debe realizar la impresión a fichero."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto other = c.make();
        ASSERT_TRUE(other);
        clearBoxes();
        // Starts true, so the call has to set the refusal itself.
        bool asked = true;
        other->Preview_ModoLibre(QStringLiteral("C"), QString(), asked);
        EXPECT_FALSE(asked);
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(PreviewWindowsTest, draftPagesPrintInTheOrderChosenWithTheMarkAndTheDraftWord)
{
    const auto processor = parent();
    const auto copy = copyOf(*processor, 6);
    const auto window = preview(*copy, 0);
    onModal([](QWidget *modal) {
        auto *options = qobject_cast<F_OPCIMP *>(modal);
        ASSERT_TRUE(options);
        // Option 2 takes the pages typed in the range box.
        options->optOpciones(2)->setChecked(true);
        options->txtRango()->setText(QStringLiteral("2, 5"));
        options->txtCopias()->setText(QStringLiteral("2"));
        options->cmd(0)->click();
    });
    window->cmdPaginacion(4)->click();
    EXPECT_TRUE(window->cmdPaginacion(4)->isEnabled());  // states back after printing
    window->cmd(1)->click();
    const QString text = pdfreading::text(path(QStringLiteral("out.pdf")));
    QStringList order;
    // Finds the value of field 1, a P with a single digit, and leaves the page code PRB01 alone.
    const QRegularExpression page(QStringLiteral("\\bP(\\d)\\b"));
    for (auto it = page.globalMatch(text); it.hasNext();)
        order << it.next().captured(1);
    // The two copies repeat the whole selection, not page by page, which would read 2,2,5,5.
    EXPECT_EQ(order.join(u','), QStringLiteral("2,5,2,5"));
    // Two pages in two copies make four sheets, and the draft word appears once on each.
    EXPECT_EQ(pdfreading::pageSizes(path(QStringLiteral("out.pdf"))).size(), 4);
    EXPECT_EQ(text.count(QStringLiteral("BORRADOR")), 4);
    EXPECT_FALSE(text.contains(QStringLiteral("REF-9")));
    // A lower bound, because the sentence may stand more than once on a sheet.
    EXPECT_GE(text.count(QStringLiteral("Ejemplar no válido para su presentación")), 4);
    // The file itself keeps the reference.
    EXPECT_TRUE(testsupport::readFile(copy->strFicheroDOC()).contains("REF-9"));
}

// A draft whose PDF file is cut by a full disk is said as the print module says a document that
// did not reach its file whole, and leaves no file behind. The disk is a small file system of
// the test's own, where one can be made.
TEST_F(PreviewWindowsTest, aDraftCutByAFullDiskIsToldAsNotWrittenWhole)
{
    const QString lleno = path(QStringLiteral("lleno"));
    ASSERT_TRUE(QDir().mkpath(lleno));
    // Mounting needs rights that many systems do not give a test, so a refusal skips the test. The
    // six pages of the draft have to be too much for the 8 KB.
    if (::mount("tmpfs", QFile::encodeName(lleno).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k") != 0)
        GTEST_SKIP() << "no small file system can be made here: " << std::strerror(errno);
    // Guarded from the moment the mount exists, because a failed ASSERT leaves the function early.
    // MNT_DETACH lets the directory go even while a file in it is still open.
    const auto desmontar = qScopeGuard([&] { ::umount2(QFile::encodeName(lleno).constData(), MNT_DETACH); });
    const QString pdf = lleno + QStringLiteral("/out.pdf");
    const QString antes = idiomaEjecucion().strCodigo();
    // The language is a setting of the whole process, so later tests would otherwise run in the
    // last one used here.
    const auto restaurar = qScopeGuard([&] { platform::setIdiomaEjecucion(antes); });
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        platform::setIdiomaEjecucion(QString::fromLatin1(idioma));
        sharedsetup::printIntoFile(pdf);
        // The message of the first language must not count for the second.
        m_box.box().clear();
        const auto processor = parent(QString::fromLatin1(idioma));
        const auto copy = copyOf(*processor, 6);
        const auto window = preview(*copy, 0);
        onModal([](QWidget *modal) {
            auto *options = qobject_cast<F_OPCIMP *>(modal);
            ASSERT_TRUE(options);
            // Accepted as it opens, with no option changed.
            options->cmd(0)->click();
        });
        window->cmdPaginacion(4)->click();
        window->cmd(1)->click();
        const QStringList cajas = texts();
        // Stops when the number is wrong, as the checks below read the first box.
        ASSERT_EQ(cajas.size(), 1) << cajas.join(u'|').toStdString();
        // Compares the beginning of the sentence; what follows the colon is not fixed, except that
        // it must name the file.
        EXPECT_TRUE(cajas[0].startsWith(*idioma == 'C' ? QStringLiteral("El documento impreso no se ha podido escribir entero: ")
                                                       : QStringLiteral("Inprimatutako dokumentua ezin izan da osorik idatzi: ")))
            << cajas[0].toStdString();
        EXPECT_TRUE(cajas[0].contains(pdf)) << cajas[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

class DraftOptionsTest : public PrintEngineFixture {
protected:
    void TearDown() override
    {
        // The printer list belongs to one instance shared by the whole process, so it is emptied
        // before the next test.
        helpers::SystemPrinter::instance().setPrinterList({});
        PrintEngineFixture::TearDown();
    }
    std::unique_ptr<F_OPCIMP> options(int minimum, int maximum, const QString &printer = QString())
    {
        // Kept in the fixture because the window goes on using its message object after this
        // function returns.
        m_processor = parent();
        auto window = std::make_unique<F_OPCIMP>();
        window->objGestorMensajes = m_processor->objGesMensajes();
        window->lngPaginaMin = minimum;
        window->lngPaginaMax = maximum;
        // Page 3 is the current page: it is what gets printed when a test leaves the page option
        // as it opens.
        window->lngPaginaActual = 3;
        window->strImpresora = printer;
        window->show();
        return window;
    }
    std::unique_ptr<ClsProcesadorImpresion> m_processor;
};

QString numbers(const Collection &pages)
{
    QStringList result;
    for (const auto &entry : pages)
        result << entry.value.toString();
    return result.join(u',');
}

TEST_F(DraftOptionsTest, typedPagesAndRangesAreReadInTheirOrderOrRefused)
{
    helpers::SystemPrinter::instance().setPrinterList([] { return QStringList{QStringLiteral("Oficina")}; });
    const auto window = options(1, 10);
    EXPECT_TRUE(testsupport::defectosDisposicion(window.get()).isEmpty())
        << testsupport::defectosDisposicion(window.get()).join(u'|').toStdString();
    struct Case {
        const char *typed;
        const char *pages;  // nullptr: refused
    };
    // The order typed is kept and so are repeats: "1, 5, 4-8" gives page 5 twice. A comma at the
    // end is tolerated but an empty place between two is not, and a range has to go upwards with
    // both ends given. 0 and 11 lie just outside the bounds 1 to 10.
    const std::vector<Case> cases = {
        {"1, 5, 4-8", "1,5,4,5,6,7,8"}, {" 3 - 3 ", "3"}, {"2,", "2"}, {"", nullptr},  {"8-4", nullptr},
        {"-4", nullptr},                {"4-", nullptr},  {"1-2-3", nullptr}, {"1,,2", nullptr}, {"x", nullptr},
        {"0", nullptr},                 {"11", nullptr},
    };
    window->optOpciones(2)->setChecked(true);
    // Choosing the range option is what opens the box and the button beside it.
    EXPECT_TRUE(window->txtRango()->isEnabled() && window->cmdRango()->isEnabled());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        clearBoxes();
        window->txtRango()->setText(QString::fromLatin1(c.typed));
        window->cmd(0)->click();
        EXPECT_EQ(window->booAceptar, c.pages != nullptr);
        if (c.pages)
            EXPECT_EQ(numbers(window->colPaginas), QString::fromLatin1(c.pages));
        else
            EXPECT_EQ(texts().size(), 1);
        // One window serves all the cases: the answer is reset and the window shown again, since
        // accepting closes it.
        window->booAceptar = false;
        window->show();
    }
}

TEST_F(DraftOptionsTest, copiesMustBeAWholeNumberFromOneTo99)
{
    const auto window = options(1, 10);
    struct Case {
        const char *typed;
        int copies;  // 0: refused
    };
    // 1 and 99 are the ends of the allowed range, 0 and 100 the first numbers outside it. Blanks
    // around the number are ignored.
    for (const Case &c : std::vector<Case>{{"3", 3}, {" 99 ", 99}, {"1", 1}, {"", 0}, {"abc", 0}, {"0", 0}, {"-1", 0},
                                           {"2.5", 0}, {"100", 0}}) {
        SCOPED_TRACE(c.typed);
        clearBoxes();
        window->txtCopias()->setText(QString::fromLatin1(c.typed));
        window->cmd(0)->click();
        EXPECT_EQ(window->booAceptar, c.copies > 0);
        if (c.copies > 0) {
            EXPECT_EQ(window->lngCopias, c.copies);
            // The page option was not touched, so the selection is the current page.
            EXPECT_EQ(numbers(window->colPaginas), QStringLiteral("3"));
        } else {
            EXPECT_EQ(texts(), QStringList{QStringLiteral("El número de copias debe ser un número entero entre 1 y 99.")});
            // A refusal leaves the window open for another try.
            EXPECT_TRUE(window->isVisible());
        }
        window->booAceptar = false;
        window->show();
    }
}

TEST_F(DraftOptionsTest, boundsAndPrintersDecideWhatCanBeAccepted)
{
    struct Bounds {
        int minimum, maximum;
        bool enabled;
    };
    // One page is enough to accept; a first page below 1 or after the last page turns the accept
    // button off.
    for (const Bounds &b : std::vector<Bounds>{{1, 1, true}, {0, 5, false}, {3, 2, false}}) {
        const auto window = options(b.minimum, b.maximum);
        EXPECT_EQ(window->cmd(0)->isEnabled(), b.enabled) << b.minimum << "-" << b.maximum;
    }
    // No printer installed: the PDF entry, and accept gives an empty printer name.
    const auto pdf = options(1, 5);
    EXPECT_EQ(pdf->cboImpresoras()->count(), 1);
    // Option 1 takes the pages from lngPaginaMin to lngPaginaMax.
    pdf->optOpciones(1)->setChecked(true);
    pdf->cmd(0)->click();
    EXPECT_TRUE(pdf->booAceptar);
    EXPECT_EQ(numbers(pdf->colPaginas), QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(pdf->strImpresora, QString());

    // Set before the windows below are made, as the tests expect the names in the box as soon as
    // it opens.
    helpers::SystemPrinter::instance().setPrinterList(
        [] { return QStringList{QStringLiteral("Oficina"), QStringLiteral("Planta 2"), QStringLiteral("Archivo")}; });
    struct Choice {
        const char *given;
        const char *chosen;
    };
    // The given name is matched without regard to case or blanks around it, and the answer has the
    // spelling of the printer list. A name that is not there falls back to the first printer.
    for (const Choice &c : std::vector<Choice>{{"  planta 2 ", "Planta 2"}, {"ARCHIVO", "Archivo"}, {"Nadie", "Oficina"}}) {
        const auto window = options(1, 5, QString::fromLatin1(c.given));
        EXPECT_EQ(window->cboImpresoras()->currentText(), QString::fromLatin1(c.chosen)) << c.given;
        window->cmd(0)->click();
        EXPECT_EQ(window->strImpresora, QString::fromLatin1(c.chosen));
    }
}

TEST_F(DraftOptionsTest, pagesPickedFromTheListFillTheRangeBox)
{
    const auto window = options(1, 8);
    std::optional<Collection> doc;
    Collection index;
    for (int n = 1; n <= 8; ++n) {
        Collection page = B_FUN_IMAGEN::colPropiedadesPAG();
        // With a third argument the call sets the property; with two, as used when reading records
        // back, it returns it.
        B_FUN_IMAGEN::strPropiedadObjeto(page, QStringLiteral("NUM_HOJA"), QString::number(n));
        B_FUN_IMAGEN::strPropiedadObjeto(page, QStringLiteral("DESCRIPCION"), QStringLiteral("Hoja %1").arg(n));
        index.add(Variant(page));
    }
    // The page list opened by the range button shows these pages, so they are assigned before the
    // click.
    window->colPaginasDocumento = index;
    window->optOpciones(2)->setChecked(true);
    onModal([](QWidget *modal) {
        auto *list = qobject_cast<F_LISTA_PAGINAS *>(modal);
        ASSERT_TRUE(list);
        // Ticked out of order on purpose: rows 5, 1 and 4 are pages 6, 2 and 5, and the range box
        // gets them sorted.
        for (int row : {5, 1, 4})
            list->lvPaginas()->topLevelItem(row)->setCheckState(0, Qt::Checked);
        list->cmd(0)->click();
    });
    window->cmdRango()->click();
    EXPECT_EQ(window->txtRango()->text(), QStringLiteral("2, 5, 6"));
}

class PageListTest : public PrintEngineFixture {
protected:
    std::unique_ptr<F_LISTA_PAGINAS> list(int pages, bool selection, int start = 0, const QString &title = QString(),
                                          const QString &language = QStringLiteral("C"))
    {
        m_processor = parent(language);
        auto window = std::make_unique<F_LISTA_PAGINAS>();
        window->objGesMensajes = m_processor->objGesMensajes();
        Collection index;
        for (int n = 1; n <= pages; ++n) {
            Collection page = B_FUN_IMAGEN::colPropiedadesPAG();
            // Sheet numbers start at 11, so that a window answering with the sheet number instead
            // of the position would be noticed.
            B_FUN_IMAGEN::strPropiedadObjeto(page, QStringLiteral("NUM_HOJA"), QString::number(10 + n));
            B_FUN_IMAGEN::strPropiedadObjeto(page, QStringLiteral("DESCRIPCION"), QStringLiteral("Hoja %1").arg(n));
            index.add(Variant(page));
        }
        window->colPaginas = index;
        window->booModoSeleccion = selection;
        window->lngPaginaSeleccionada = start;
        window->strTituloAlternativo = title;
        window->show();
        return window;
    }
    // Position of the first selected row counted from 1, or 0 when none is selected.
    static int selectedRow(F_LISTA_PAGINAS &window)
    {
        for (int i = 0; i < window.lvPaginas()->topLevelItemCount(); ++i)
            if (window.lvPaginas()->topLevelItem(i)->isSelected())
                return i + 1;
        return 0;
    }
    std::unique_ptr<ClsProcesadorImpresion> m_processor;
};

TEST_F(PageListTest, choiceModeStartsOnItsPageAndGivesThePageChosen)
{
    struct Case {
        int start;
        int selected;
    };
    // 0 means that no page was given and selects the first; 9 is past the four pages and selects
    // none.
    for (const Case &c : std::vector<Case>{{0, 1}, {3, 3}, {9, 0}}) {
        const auto window = list(4, false, c.start);
        EXPECT_EQ(selectedRow(*window), c.selected) << c.start;
    }
    const auto window = list(4, false, 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Páginas del documento"));
    EXPECT_EQ(window->lvPaginas()->headerItem()->text(1), QStringLiteral("Hoja"));
    EXPECT_EQ(window->lvPaginas()->topLevelItem(3)->text(2), QStringLiteral("Hoja 4"));
    EXPECT_TRUE(testsupport::defectosDisposicion(window.get()).isEmpty())
        << testsupport::defectosDisposicion(window.get()).join(u'|').toStdString();
    // Removes the selection the window opened with, so that accepting has nothing to give.
    window->lvPaginas()->clearSelection();
    window->cmd(0)->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Debe seleccionar una página.")});
    EXPECT_TRUE(window->isVisible());
    window->lvPaginas()->topLevelItem(3)->setSelected(true);
    window->cmd(0)->click();
    EXPECT_TRUE(window->booAceptar);
    // The answer is the position in the list, 4, and not the sheet number 14.
    EXPECT_EQ(window->lngPaginaSeleccionada, 4);

    // A title of the caller's own replaces the usual one.
    const auto titled = list(2, false, 0, QStringLiteral("Orriak"), QStringLiteral("E"));
    EXPECT_EQ(titled->windowTitle(), QStringLiteral("Orriak"));
    EXPECT_TRUE(testsupport::defectosDisposicion(titled.get()).isEmpty());
}

TEST_F(PageListTest, selectionModeGivesTheTickedPagesInListOrder)
{
    const auto window = list(7, true);
    // When several pages can be ticked, no row is selected at the start.
    EXPECT_EQ(selectedRow(*window), 0);
    window->cmd(0)->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Debe seleccionar al menos una página.")});
    for (int row : {5, 1, 4})
        window->lvPaginas()->topLevelItem(row)->setCheckState(0, Qt::Checked);
    window->cmd(0)->click();
    EXPECT_TRUE(window->booAceptar);
    // List order, whatever the order of ticking: rows 5, 1 and 4 give 2,5,6.
    EXPECT_EQ(numbers(window->colPaginasSeleccionadas), QStringLiteral("2,5,6"));

    clearBoxes();
    // A list without pages gives the same message, as nothing can be ticked in it.
    const auto empty = list(0, true);
    empty->cmd(0)->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Debe seleccionar al menos una página.")});
    empty->cmd(1)->click();
    EXPECT_FALSE(empty->booAceptar);
}

}  // namespace

namespace {

TEST_F(PreviewWindowsTest, everyWindowPassesTheLayoutCheckInBothLanguages)
{
    // Texts differ in length between the languages, so a window that fits in one may cut its
    // captions in the other.
    for (const char *language : {"C", "E"}) {
        SCOPED_TRACE(language);
        const auto processor = parent(QString::fromLatin1(language));
        const auto copy = copyOf(*processor, 2);
        for (int mode : {0, 1, 2}) {
            const auto window = preview(*copy, mode);
            EXPECT_TRUE(testsupport::defectosDisposicion(window.get()).isEmpty())
                << mode << ": " << testsupport::defectosDisposicion(window.get()).join(u'|').toStdString();
            window->cmd(1)->click();
        }
        // Just the bounds are set here; the other properties keep their initial values, as the
        // check is about the layout alone.
        F_OPCIMP options;
        options.objGestorMensajes = processor->objGesMensajes();
        options.lngPaginaMin = 1;
        options.lngPaginaMax = 2;
        options.show();
        EXPECT_TRUE(testsupport::defectosDisposicion(&options).isEmpty())
            << testsupport::defectosDisposicion(&options).join(u'|').toStdString();
        // The page list is checked without pages, once to choose one page and once to tick
        // several.
        for (const bool selection : {false, true}) {
            F_LISTA_PAGINAS list;
            list.objGesMensajes = processor->objGesMensajes();
            list.booModoSeleccion = selection;
            list.show();
            EXPECT_TRUE(testsupport::defectosDisposicion(&list).isEmpty())
                << testsupport::defectosDisposicion(&list).join(u'|').toStdString();
        }
    }
    // Checked once for both languages: opening and closing these windows must not raise a message.
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

}  // namespace
