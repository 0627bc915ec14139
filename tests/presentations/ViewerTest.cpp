// The message and text viewer: lines added and read from a file, both styles, printing.
#include "F_MOSTRAR.h"
#include "LayoutCheck.h"
#include "PresentationsFixture.h"
#include "SystemPrinter.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Viewer : public ::testing::Test {
protected:
    // The printer is one shared instance, so an output file set by one test would still be in
    // force in the next.
    void TearDown() override { helpers::SystemPrinter::instance().setOutputFile(QString()); }
    // Writes the bytes exactly as given, so tests control line ends and encoding. The counter
    // gives each file its own name: f1.log, f2.log and so on.
    QString file(const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("f%1.log").arg(++m_files));
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }
    platform::ScopedMessageBox m_box;
    QTemporaryDir m_folder;
    int m_files = 0;
};

TEST_F(Viewer, addedLinesComeFirstThenTheFileInEitherStyle)
{
    // CR LF, CR alone and LF alone end lines; an empty line stays; bytes are Windows-1252.
    const QString path = file(QByteArray("uno\r\n\r\nMu\xF1oz\rtres\nfin"));
    for (const bool lista : {false, true}) {
        // The line, the file and the style are all set before show(), and the display is checked
        // after it.
        F_MOSTRAR w;
        w.AddMensaje(QStringLiteral("primera"));
        w.strFichero = path;
        if (lista)
            w.EstiloLista();
        w.show();
        // The file gives five lines: "uno", an empty one, "Muñoz" (byte F1 is ñ), "tres" and
        // "fin". The added line goes before them.
        const QStringList esperado = {QStringLiteral("primera"), QStringLiteral("uno"), QString(), QStringLiteral("Muñoz"),
                                      QStringLiteral("tres"), QStringLiteral("fin")};
        auto *texto = w.findChild<QPlainTextEdit *>(QStringLiteral("txtMensajes"));
        auto *lst = w.findChild<QListWidget *>(QStringLiteral("lstMensajes"));
        // Both controls exist in either style; the style decides which one is visible.
        EXPECT_EQ(texto->isVisible(), !lista);
        EXPECT_EQ(lst->isVisible(), lista);
        if (lista) {
            QStringList items;
            for (int i = 0; i < lst->count(); ++i)
                items << lst->item(i)->text();
            EXPECT_EQ(items, esperado);
        } else {
            // The text style ends each line with a line feed, the last one too, although the file
            // has none after "fin".
            EXPECT_EQ(texto->toPlainText(), esperado.join(u'\n') + u'\n');
        }
        EXPECT_EQ(w.windowTitle(), QString());
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(Viewer, aReportOfLongLinesPassesTheLayoutCheckInEitherStyle)
{
    // The error report of a print the user cancelled: one long line of the print module.
    const QString linea = QStringLiteral("ERROR 901: El usuario canceló la impresión del documento 34901 de la "
                                         "declaración B48000011 2011 1T (1) antes de que terminara de imprimirse");
    for (const bool lista : {false, true}) {
        SCOPED_TRACE(lista);
        F_MOSTRAR w;
        w.AddMensaje(linea);
        if (lista)
            w.EstiloLista();
        w.show();
        // Lets pending layout and paint events run, so the check measures the final positions.
        QCoreApplication::processEvents();
        EXPECT_EQ(testsupport::defectosDisposicion(&w), QStringList());
    }
}

TEST_F(Viewer, aMissingFileShowsNothingAndPrintsNothing)
{
    F_MOSTRAR w;
    w.strFichero = m_folder.filePath(QStringLiteral("no-existe.log"));
    w.strTitulo = QStringLiteral("Rechazados");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rechazados"));
    EXPECT_TRUE(w.findChild<QPlainTextEdit *>(QStringLiteral("txtMensajes"))->toPlainText().isEmpty());
    const QString pdf = m_folder.filePath(QStringLiteral("nada.pdf"));
    // Printing is sent to a file before the click, so that a print, if one took place, would leave
    // the file behind.
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    w.findChild<QPushButton *>(QStringLiteral("cmd"))->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(Viewer, enterClosesTheWindowAndPrintsNothing)
{
    const QString pdf = m_folder.filePath(QStringLiteral("intro.pdf"));
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    F_MOSTRAR w;
    w.strFichero = file("     1 094 MEN inicio\r\n     2 099 MEN fin\r\n");
    w.show();
    // Keyboard focus needs an active window; without this wait setFocus() might not take effect
    // before the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Wherever the focus is, the print button included.
    for (QWidget *foco : {static_cast<QWidget *>(w.findChild<QPlainTextEdit *>(QStringLiteral("txtMensajes"))),
                          static_cast<QWidget *>(w.findChild<QPushButton *>(QStringLiteral("cmd")))}) {
        // The first Return has closed the window, so it is shown again before trying the next
        // control.
        w.show();
        foco->setFocus();
        QTest::keyClick(foco, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible()) << foco->objectName().toStdString();
    }
    // Return closes the window as accepted, even when the print button has the focus and might
    // have taken the key as a click.
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(Viewer, printsTheLinesHeldNotTheDisplay)
{
    F_MOSTRAR w;
    w.AddMensaje(QStringLiteral("      1  2T registro de TREMORA"));
    w.AddMensaje(QString());
    w.AddMensaje(QStringLiteral("          * Formato no tratable"));
    w.show();
    auto *cbo = w.findChild<QComboBox *>(QStringLiteral("cboImpresoras"));
    EXPECT_GE(cbo->count(), 1);  // the installed printers, or the PDF output
    const QString pdf = m_folder.filePath(QStringLiteral("visor.pdf"));
    // Sends the print to a PDF, whichever printer the combo has selected.
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    w.findChild<QPushButton *>(QStringLiteral("cmd"))->click();
    QProcess pdftotext;
    // The final "-" makes pdftotext write to its standard output, and -layout keeps the text in
    // its printed arrangement.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also fails when pdftotext cannot be started, so the program must be installed where the
    // tests run.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Compared without the leading spaces, whose number may change on the way through the PDF.
    EXPECT_TRUE(texto.contains(QStringLiteral("2T registro de TREMORA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("* Formato no tratable")));

    // Emptied after loading: the display stays, a print prints nothing.
    w.Clear();
    EXPECT_FALSE(w.findChild<QPlainTextEdit *>(QStringLiteral("txtMensajes"))->toPlainText().isEmpty());
    // The first print left this file. It has to go, or its presence would say nothing about the
    // second click.
    QFile::remove(pdf);
    w.findChild<QPushButton *>(QStringLiteral("cmd"))->click();
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
