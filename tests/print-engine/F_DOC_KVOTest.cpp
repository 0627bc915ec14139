// The document viewer as a real window on the offscreen platform (or under Xvfb), over document
// files made by the real writer; its dialogs and the number question are answered from timers,
// the save choice through the window's own hook and the boxes by the scripted message box, never
// waited on. With QORVA_SCREENSHOT_DIR set, the window is saved in both languages.

#include "B_FUN_IMAGEN.h"
#include "F_DOC_KVO.h"
#include "F_OPCIMP.h"
#include "FtpServer.h"
#include "KVG_FINI.h"
#include "ServerLibrary.h"
#include "clsConversorFormatos.h"
#include "PdfReading.h"
#include "LayoutCheck.h"
#include "PictureBox.h"
#include "PrintedDocumentFixture.h"
#include "SystemPrinter.h"
#include "WindowDriving.h"
#include "clsDocKVO.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using windowdriving::onModal;
using windowdriving::until;

namespace {

class F_DOC_KVOTest : public PrintedDocumentFixture {
protected:
    void SetUp() override
    {
        PrintedDocumentFixture::SetUp();
        m_processor = processor();
        m_manager.objPI = m_processor.get();
        helpers::SystemPrinter::instance().setPrinterList([] { return QStringList(); });
    }
    void TearDown() override
    {
        helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
        printer.killDoc();
        printer.setOutputFile(QString());
        printer.setPrinterList({});
        m_manager.objPI = nullptr;
        m_processor.reset();
        PrintedDocumentFixture::TearDown();
    }
    // A viewer opened on the file and shown, its first page loaded.
    std::unique_ptr<F_DOC_KVO> viewer(const QString &file)
    {
        auto window = std::make_unique<F_DOC_KVO>();
        window->objGesDoc = &m_manager;
        EXPECT_TRUE(window->booAbrirDocumento(file, false));
        window->resize(900, 700);
        window->show();
        EXPECT_TRUE(until([&] { return window->lngPaginaActual() > 0; }));
        return window;
    }
    static QString enabledButtons(F_DOC_KVO &window)
    {
        QString result;
        for (int i : {0, 1, 2, 3, 4, 6})
            if (window.cmdPaginacion(i)->isEnabled())
                result += QString::number(i);
        return result;
    }
    // A file of `documents` documents in the XML form, the n-th with n + 1 pages.
    QString severalDocuments(int documents)
    {
        placePictures(path(QStringLiteral("lib")));
        QStringList xml{QStringLiteral("<IMPRESOS>")};
        for (int n = 1; n <= documents; ++n) {
            xml << QStringLiteral("<REG NAME='%1'>").arg(n);
            for (const QString &record : records(n + 1))
                xml << QStringLiteral("<SUBREG>") + record + QStringLiteral("</SUBREG>");
            xml << QStringLiteral("</REG>");
        }
        return zipped(QStringLiteral("three.kvx"), xml.join(QStringLiteral("\r\n")).toUtf8());
    }
    void screenshot(F_DOC_KVO &window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("QORVA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        window.grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }

    std::unique_ptr<ClsProcesadorImpresion> m_processor;
};

}  // namespace

TEST_F(F_DOC_KVOTest, pagesButtonsAndThePageBoxFollowTheDocument)
{
    const auto window = viewer(testDocument(QStringLiteral("five.kvo"), 5));
    EXPECT_EQ(window->windowTitle(), path(QStringLiteral("five.kvo")));
    EXPECT_EQ(window->txtPagina()->text(), QStringLiteral("1 / 5"));
    EXPECT_EQ(enabledButtons(*window), QStringLiteral("2346"));
    EXPECT_EQ(window->lblDescripcionHoja()->text(), QStringLiteral("Declarante 1"));
    EXPECT_EQ(window->boton(QStringLiteral("ABRIR"))->text(), QStringLiteral("Abrir"));
    EXPECT_EQ(window->boton(QStringLiteral("SALIR"))->toolTip(), QStringLiteral("Cerrar el visor"));
    EXPECT_EQ(window->cmdPaginacion(0)->toolTip(), QStringLiteral("Primera página"));
    EXPECT_EQ(window->imgMover(4)->toolTip(), QStringLiteral("Centrar la página"));
    EXPECT_EQ(window->cmd(0)->text(), QStringLiteral("Guardar"));
    EXPECT_FALSE(window->picPagina()->Picture().isNull());
    EXPECT_TRUE(testsupport::defectosDisposicion(window.get()).isEmpty())
        << testsupport::defectosDisposicion(window.get()).join(u'|').toStdString();
    screenshot(*window, QStringLiteral("F_DOC_KVO_C"));

    // The page box takes only a page of the document; leaving it rewrites it.
    window->txtPagina()->setFocus();
    window->txtPagina()->setText(QStringLiteral("7"));
    QTest::keyClick(window->txtPagina(), Qt::Key_Return);
    EXPECT_EQ(window->lngPaginaActual(), 1);
    window->txtPagina()->clearFocus();
    EXPECT_EQ(window->txtPagina()->text(), QStringLiteral("1 / 5"));
    window->txtPagina()->setText(QStringLiteral("4 / 5"));
    QTest::keyClick(window->txtPagina(), Qt::Key_Return);
    EXPECT_EQ(window->lngPaginaActual(), 4);
    EXPECT_EQ(window->lblDescripcionHoja()->text(), QStringLiteral("Operaciones 4"));
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_EQ(window->lngPaginaActual(), 5);
    EXPECT_EQ(enabledButtons(*window), QStringLiteral("0146"));
    window->cmdPaginacion(0)->click();
    EXPECT_EQ(window->lngPaginaActual(), 1);

    // The arrows move the picture 1500 twips a step; "CE" puts it at the top, centred.
    PictureBox *picture = window->picPagina();
    const QPoint start = picture->pos();
    EXPECT_EQ(start.y(), 20);  // 300 twips when a page is loaded
    window->imgMover_Click(0);  // "IZ"
    window->imgMover_Click(1);  // "AR"
    EXPECT_EQ(picture->pos(), start + QPoint(100, 100));
    window->cmdPaginacion(2)->click();  // navigation keeps the place
    EXPECT_EQ(picture->pos(), start + QPoint(100, 100));
    window->imgMover_Click(4);
    EXPECT_EQ(picture->pos(), QPoint(std::max(0, (window->picFondo()->width() - picture->width()) / 2), 0));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    window->boton(QStringLiteral("SALIR"))->trigger();
    EXPECT_FALSE(window->booActivo);

    // One page: nothing to page to; the keys are still taken.
    const auto one = viewer(testDocument(QStringLiteral("one.kvo"), 1));
    EXPECT_EQ(enabledButtons(*one), QStringLiteral("46"));
    QTest::keyClick(one.get(), Qt::Key_PageDown);
    QTest::keyClick(one.get(), Qt::Key_PageUp);
    EXPECT_EQ(one->lngPaginaActual(), 1);
    one->close();

    // Basque: the texts of the processor's language.
    m_processor = processor(QStringLiteral("E"));
    m_manager.objPI = m_processor.get();
    const auto basque = viewer(path(QStringLiteral("five.kvo")));
    EXPECT_EQ(basque->boton(QStringLiteral("ABRIR"))->text(), QStringLiteral("Ireki"));
    EXPECT_EQ(basque->cmdPaginacion(0)->toolTip(), QStringLiteral("Lehen orria"));
    EXPECT_TRUE(testsupport::defectosDisposicion(basque.get()).isEmpty())
        << testsupport::defectosDisposicion(basque.get()).join(u'|').toStdString();
    screenshot(*basque, QStringLiteral("F_DOC_KVO_E"));
    basque->close();
}

TEST_F(F_DOC_KVOTest, aFileOfThreeDocumentsAsksWhichOne)
{
    const QString file = severalDocuments(3);
    F_DOC_KVO window;
    window.objGesDoc = &m_manager;
    struct Case {
        const char *answer;
        bool opened;
        int pages;  // of the document shown afterwards
    };
    const Case cases[] = {{"3", true, 4}, {"4", false, 4}, {"0", false, 4}, {"", false, 4}, {"1.6", true, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        QString prompt;
        onModal([&](QWidget *modal) {
            auto *question = qobject_cast<QInputDialog *>(modal);
            ASSERT_TRUE(question);
            prompt = question->windowTitle() + u'|' + question->labelText();
            question->setTextValue(QString::fromLatin1(c.answer));
            question->accept();
        });
        EXPECT_EQ(window.booAbrirDocumento(file, false), c.opened);
        EXPECT_EQ(prompt, QStringLiteral("Abrir Documento|El archivo contiene 3 documentos.\n"
                                         "Indique el número del documento que desea visualizar (1-3)"));
        ASSERT_TRUE(window.objDocKVO());
        EXPECT_EQ(window.lngNumPaginas(), c.pages);
    }
    EXPECT_TRUE(texts().isEmpty());
    // A file without documents, and one that does not load.
    EXPECT_FALSE(window.booAbrirDocumento(zipped(QStringLiteral("none.kvx"), "<IMPRESOS>\r\n"), false));
    EXPECT_FALSE(window.booAbrirDocumento(path(QStringLiteral("missing.kvo")), false));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("No se pudo cargar ningún documento del archivo."),
                                    QStringLiteral("No se pudo cargar el documento.\n") + path(QStringLiteral("missing.kvo"))}));
    EXPECT_EQ(window.lngNumPaginas(), 3);
    // The open dialog starts in the folder of the last file, and the folder is kept.
    EXPECT_EQ(window.strCarpetaAbrir(), m_root.path());
}

TEST_F(F_DOC_KVOTest, chosenPagesPrintEachAsAJobOfItsOwnForEveryCopy)
{
    const auto window = viewer(testDocument(QStringLiteral("five.kvo"), 5));
    clearBoxes();
    onModal([](QWidget *modal) {
        auto *options = qobject_cast<F_OPCIMP *>(modal);
        ASSERT_TRUE(options);
        options->optOpciones(2)->setChecked(true);
        options->txtRango()->setText(QStringLiteral("2, 4"));
        options->txtCopias()->setText(QStringLiteral("2"));
        options->cmd(0)->click();
    });
    // Without a printer every job goes to a PDF file of its own (in this test's home folder),
    // each one told in a box: the box reads what that job printed.
    struct JobTeller : platform::MessageBoxService {
        QStringList jobs;
        platform::MsgAnswer show(const QString &, const QString &text, platform::MsgIcon, platform::MsgButtons, int) override
        {
            const QString file = text.section(u'\'', 1, 1);
            const QString printed = pdfreading::text(file);
            jobs << QStringLiteral("%1:%2").arg(pdfreading::pageSizes(file).size()).arg(
                        printed.contains(QStringLiteral("Hoja 2")) ? 2 : printed.contains(QStringLiteral("Hoja 4")) ? 4 : 0);
            return platform::MsgAnswer::Ok;
        }
    } teller;
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", path(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("home/.config")).toUtf8());
    platform::setMessageBoxService(&teller);
    window->cmdPaginacion(4)->click();
    platform::setMessageBoxService(&m_box.box());
    qputenv("HOME", home);
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(teller.jobs, (QStringList{QStringLiteral("1:2"), QStringLiteral("1:4"), QStringLiteral("1:2"), QStringLiteral("1:4")}));
    EXPECT_TRUE(window->cmdPaginacion(4)->isEnabled());
    window->close();
}

TEST_F(F_DOC_KVOTest, savingOverAFileAsksFirstAndShowsWhatWasSaved)
{
    const auto window = viewer(testDocument(QStringLiteral("doc.kvo"), 2));
    const QString target = write(QStringLiteral("out/old.kvo"), "old bytes");
    // The file choice answers at once with a file of this test's folder and notes the folder it
    // was started in.
    QString chosen = target;
    QStringList startedIn;
    window->elegirFicheroGuardar = [&](const QString &folder) {
        startedIn << folder;
        return chosen;
    };
    clearBoxes();
    m_box->queueAnswer(platform::MsgAnswer::No);
    window->boton(QStringLiteral("GUARDAR"))->trigger();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("El archivo ya existe. ¿Desea reemplazarlo?")});
    EXPECT_EQ(testsupport::readFile(target), "old bytes");
    EXPECT_EQ(window->windowTitle(), path(QStringLiteral("doc.kvo")));
    EXPECT_EQ(window->strCarpetaGuardar(), QDir::homePath());  // a refused file keeps no folder

    // Replacing it: the saved file is opened again in the window, with its two pages.
    m_box->queueAnswer(platform::MsgAnswer::Yes);
    window->cmd_Click(0);
    EXPECT_NE(testsupport::readFile(target), "old bytes");
    EXPECT_EQ(window->windowTitle(), target);
    EXPECT_EQ(window->lngNumPaginas(), 2);
    EXPECT_EQ(window->strCarpetaGuardar(), path(QStringLiteral("out")));
    EXPECT_EQ(temporaryFiles(), QStringList());

    // A new file is written without a question; a cancelled choice changes nothing.
    clearBoxes();
    chosen = path(QStringLiteral("out/new.kvo"));
    window->cmd_Click(0);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    EXPECT_EQ(window->windowTitle(), chosen);
    EXPECT_EQ(window->lngNumPaginas(), 2);
    chosen.clear();
    window->cmd_Click(0);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(window->windowTitle(), path(QStringLiteral("out/new.kvo")));
    EXPECT_EQ(startedIn, (QStringList{QDir::homePath(), QDir::homePath(), path(QStringLiteral("out")), path(QStringLiteral("out"))}));

    // A stored folder that is gone reads as home.
    ASSERT_TRUE(QDir(path(QStringLiteral("out"))).removeRecursively());
    EXPECT_EQ(window->strCarpetaGuardar(), QDir::homePath());
    window->close();
}

TEST_F(F_DOC_KVOTest, thePreviewShowsTheBlankDocumentInsteadOfABrokenOneAndHandsOnTheLogSwitch)
{
    B_FUN_IMAGEN::booLogActivo = false;
    const QString blank = testDocument(QStringLiteral("blank.kvo"), 1);
    const QString broken = write(QStringLiteral("broken.kvo"), "not a document");
    Collection docs;
    ASSERT_TRUE(m_manager.booCargar(blank, docs));
    EXPECT_TRUE(logFile(QStringLiteral("KVO-LOAD")).isEmpty());

    struct Case {
        QString document;
        QString blankDocument;
        QString title;  // empty: no document
    };
    const Case cases[] = {{broken, blank, blank}, {broken, broken, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        clearBoxes();
        QString shownTitle = QStringLiteral("-");
        bool shown = false;
        // Polls for the shown viewer and closes it once its page (or the page message) is there;
        // after ten seconds it closes it anyway, so the preview always returns.
        QObject scope;
        QDeadlineTimer limit(10000);
        auto *closer = new QTimer(&scope);
        QObject::connect(closer, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<F_DOC_KVO *>(w); window && window->isVisible() && window->booActivo) {
                    if (window->lngPaginaActual() == 0 && texts().filter(QStringLiteral("página")).isEmpty() && !limit.hasExpired())
                        continue;
                    shown = true;
                    shownTitle = window->objDocKVO() ? window->windowTitle() : QString();
                    window->close();
                }
        });
        closer->start(20);
        m_manager.booLogActivo = true;
        m_manager.PrevisualizarDocumento(c.document, c.blankDocument);
        EXPECT_TRUE(shown);
        EXPECT_EQ(shownTitle, c.title);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(texts().contains(QStringLiteral("No se puede cargar la página 1."))) << texts().join('|').toStdString();
        }
    }
    EXPECT_TRUE(B_FUN_IMAGEN::booLogActivo);
    ASSERT_TRUE(m_manager.booCargar(blank, docs));
    EXPECT_TRUE(logFile(QStringLiteral("KVO-LOAD")).contains(QStringLiteral("[INF]:[booCargar]:Carga KVO")));
}

TEST_F(F_DOC_KVOTest, anXmlPackageIsConvertedWithWhatTheServerHasAndShown)
{
    using namespace conversionfixture;
    clsConversorFormatos::setClock([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 41)); });
    // The library package on the server brings both form pictures and the definition files.
    ASSERT_TRUE(serverlibrary::write(path(QStringLiteral("server")),
                                     {{QStringLiteral("PAG1C.SVG"), testsupport::readFile(pictureFile(QStringLiteral("HOJA1.SVG")))},
                                      {QStringLiteral("PAG2C.SVG"), testsupport::readFile(pictureFile(QStringLiteral("HOJA2.SVG")))}}));
    FtpServer server(path(QStringLiteral("server")), path(QStringLiteral("commands.log")));
    ASSERT_TRUE(server.running());
    KVG_FINI::EscribirINI(m_manager.strArchivoINI, QStringLiteral("Opciones"), QStringLiteral("ServidoresFTP"), server.address());
    const QString file = zipped(QStringLiteral("form.kvo"),
                                xmlPackage({QStringLiteral("URL=") + server.address(), QStringLiteral("USUARIO=") + FtpServer::user(),
                                            QStringLiteral("PASSWORD=") + FtpServer::password(), QStringLiteral("CODIGO=M349"),
                                            QStringLiteral("VERSION=V0100"), QStringLiteral("MODELO=m349"), QStringLiteral("IDIOMA=C")},
                                           kXrp));
    const QByteArray fileBytes = testsupport::readFile(file);
    const auto window = viewer(file);
    clsConversorFormatos::setClock({});
    ASSERT_EQ(window->lngNumPaginas(), 2);
    EXPECT_EQ(window->lblDescripcionHoja()->text(), QStringLiteral("Hoja uno"));
    EXPECT_FALSE(window->picPagina()->Picture().isNull());
    EXPECT_TRUE(server.received(QStringLiteral("RETR M349_V0100.KVL")));
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/V0100/PAG2C.SVG"))), testsupport::readFile(pictureFile(QStringLiteral("HOJA2.SVG"))));
    window->cmdPaginacion(3)->click();
    EXPECT_EQ(window->lblDescripcionHoja()->text(), QStringLiteral("Hoja dos"));
    const QString logs = logFile(QStringLiteral("KVO-LOAD")).join('\n') + logFile(QStringLiteral("KVO-SAVE")).join('\n');
    EXPECT_TRUE(logs.contains(QStringLiteral("Compresion")));  // the converted document was saved again on the way
    EXPECT_FALSE(logs.contains(FtpServer::password()));
    EXPECT_EQ(testsupport::readFile(file), fileBytes);
    EXPECT_EQ(temporaryFiles(), QStringList());
    window->close();
}
