// The fixed-pitch line printer, printing into a PDF file that is read back as text.

#include "HelpersFixture.h"
#include "KVG_IMP.h"
#include "SystemPrinter.h"

#include <QDateTime>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Prints lines through KVG_IMP and checks the PDF files that come out, reading their text and
// fonts back with external programs. ImprimirCadena draws on the one SystemPrinter instance, and
// endDoc closes the document, so a file is read only after it. The output file, the job folder and
// the list of ended documents live in that instance and outlast a test, so each test that sets a
// destination empties it again. The message boxes show what the user was told about where a
// listing went or why it failed.
class HelpersPrint : public HelpersFixture {
protected:
    static QString run(const QString &program, const QStringList &arguments)
    {
        // Output is collected while the program runs and read once it ends, or after thirty
        // seconds at most. A program that cannot start yields an empty text, so the comparison in
        // the caller fails instead of hanging.
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

}  // namespace

TEST_F(HelpersPrint, LinesGoOneBelowTheOtherInAFixedPitchFont)
{
    // Without the reading tools there is nothing to compare, so the test is skipped rather than
    // failed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    const QString pdf = path("listado.pdf");
    // Chosen before the first line is drawn, so that the whole document goes to this file.
    printer.setOutputFile(pdf);

    KVG_IMP::ImprimirCadena(false, QString::fromUtf8("Primera línea del listado"), 10);
    const int afterFirst = printer.currentY();
    // An empty text still takes up a line: the position moves down, and the text read back has an
    // empty second line.
    KVG_IMP::ImprimirCadena(true, "", 10);
    const int afterSecond = printer.currentY();
    KVG_IMP::ImprimirCadena(false, "Tercera", 10);
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(printer.currentX(), 0);
    // A 10-point line is about 10/72 inch: some 140 to 240 twips.
    EXPECT_GT(afterSecond - afterFirst, 140);
    EXPECT_LT(afterSecond - afterFirst, 240);
    // The step after the third line equals the one after the second, so the spacing does not
    // depend on the text.
    EXPECT_EQ(printer.currentY() - afterSecond, afterSecond - afterFirst);
    ASSERT_TRUE(printer.endDoc());
    printer.setOutputFile({});

    const QStringList lines = run("pdftotext", {"-layout", pdf, "-"}).split('\n');
    // Stops the test here if lines are missing, since the indexes below would run past the end of
    // the list.
    ASSERT_GE(lines.size(), 3);
    // Trimmed because -layout keeps the page's placing by adding blanks.
    EXPECT_EQ(lines[0].trimmed(), QString::fromUtf8("Primera línea del listado"));
    EXPECT_EQ(lines[1].trimmed(), "");
    EXPECT_EQ(lines[2].trimmed(), "Tercera");
    const QString fonts = run("pdffonts", {pdf});
    // The face we ship, by name, whatever else answers to "Courier" on the machine.
    EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts;
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersPrint, WithoutAPrinterTheUserIsToldWhereThePdfWent)
{
    // With a default printer the listing would have somewhere else to go, and no PDF would have to
    // be announced.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    // The user's documents folder moves into the test's folder while the listing is printed.
    struct MovedHome {
        QByteArray home = qgetenv("HOME");
        QByteArray config = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty value both for an unset variable and for an empty one, so this
        // flag is what lets the destructor choose between setting and unsetting.
        bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        ~MovedHome()
        {
            qputenv("HOME", home);
            if (hadConfig)
                qputenv("XDG_CONFIG_HOME", config);
            else
                qunsetenv("XDG_CONFIG_HOME");
        }
    };
    {
        // Made before the variables change, because its members save the values as they are now.
        // Its destructor puts them back even when an ASSERT leaves the test early.
        MovedHome moved;
        qputenv("HOME", path("casa").toUtf8());
        // Qt looks for the configured documents folder under this directory; with no settings
        // there it falls back to Documents inside HOME.
        qputenv("XDG_CONFIG_HOME", path("casa/.config").toUtf8());
        // Listings of earlier runs named after the seconds to come are never written over.
        QDir().mkpath(path("casa/Documents"));
        const QDateTime ahora = QDateTime::currentDateTime();
        QStringList anteriores;
        // Takes the names of thirty seconds in a row, so a listing started at 10:00:07 finds its
        // own already in use. The test has to print both listings within that time.
        for (int s = 0; s < 30; ++s) {
            anteriores << QStringLiteral("QORVA-%1.pdf").arg(ahora.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss")));
            write(path("casa/Documents/") + anteriores.last(), "anterior");
        }
        helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
        KVG_IMP::ImprimirCadena(false, "Listado sin impresora", 10);
        EXPECT_TRUE(m_box->shown().isEmpty());  // told once the listing is whole
        ASSERT_TRUE(printer.endDoc());
        // Probably printed within the same second as the first, it must still get a file of its
        // own.
        KVG_IMP::ImprimirCadena(false, "Segundo listado", 10);
        ASSERT_TRUE(printer.endDoc());
        for (const QString &anterior : anteriores)
            EXPECT_EQ(read(path("casa/Documents/") + anterior), "anterior") << anterior.toStdString();
    }

    QStringList written = QDir(path("casa/Documents")).entryList({"QORVA-*.pdf"}, QDir::Files);
    QStringList nuevos;
    // The name cannot tell new listings from old ones, so the content does: the files planted
    // above hold just "anterior".
    for (const QString &f : written)
        if (read(path("casa/Documents/") + f) != "anterior")
            nuevos << f;
    ASSERT_EQ(nuevos.size(), 2);
    ASSERT_EQ(m_box->shown().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Each box must name exactly one of the two new files; as the two texts must also differ,
        // each listing is announced by its own box.
        EXPECT_EQ(int(std::count_if(nuevos.begin(), nuevos.end(), [&](const QString &f) {
                      return m_box->shown()[i].text.contains(path("casa/Documents/") + f);
                  })),
                  1)
            << m_box->shown()[i].text;
        EXPECT_TRUE(m_box->shown()[i].text.contains("PDF"));
    }
    EXPECT_NE(m_box->shown()[0].text, m_box->shown()[1].text);
}

TEST_F(HelpersPrint, AJobFolderKeepsEveryDocumentInAFileOfItsOwn)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    // The folder is not made here; the printer has to create it.
    printer.setJobFolder(path("trabajos"));
    for (const char *text : {"Primer trabajo", "Segundo trabajo"}) {
        KVG_IMP::ImprimirCadena(false, text, 10);
        ASSERT_TRUE(printer.endDoc());
    }
    // The output file still comes first.
    printer.setOutputFile(path("unico.pdf"));
    KVG_IMP::ImprimirCadena(false, "Al fichero", 10);
    ASSERT_TRUE(printer.endDoc());
    printer.setOutputFile({});
    printer.setJobFolder({});

    // entryList sorts by name, so the padded numbers come in printing order.
    EXPECT_EQ(QDir(path("trabajos")).entryList(QDir::Files), (QStringList{"trabajo-001.pdf", "trabajo-002.pdf"}));
    EXPECT_EQ(run("pdftotext", {path("trabajos/trabajo-001.pdf"), "-"}).trimmed(), "Primer trabajo");
    EXPECT_EQ(run("pdftotext", {path("trabajos/trabajo-002.pdf"), "-"}).trimmed(), "Segundo trabajo");
    EXPECT_EQ(run("pdftotext", {path("unico.pdf"), "-"}).trimmed(), "Al fichero");
    // Unlike the case without a printer, a destination chosen by the program is not announced.
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersPrint, EndingWithoutADocumentPrintsNothing)
{
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    // Holds only while no earlier test leaves a document open on the shared printer.
    EXPECT_FALSE(printer.hasDocument());
    EXPECT_FALSE(printer.endDoc());
}

TEST_F(HelpersPrint, APdfFileThatIsNotWrittenWholeIsRemovedAndTheEndSaysWhy)
{
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    // Documents ended by earlier tests would otherwise be counted in the total of two below.
    printer.forgetDocumentsEnded();
    printer.setOutputFile(path("entero.pdf"));
    KVG_IMP::ImprimirCadena(false, "Entero", 10);
    ASSERT_TRUE(printer.endDoc());
    EXPECT_TRUE(printer.lastError().isEmpty());

    // A full disk: /dev/full refuses every write as a full disk does.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path("lleno.pdf")));
    printer.setOutputFile(path("lleno.pdf"));
    KVG_IMP::ImprimirCadena(false, "Lleno", 10);
    // The failed write comes to light when the document is closed, so the result of endDoc has to
    // be looked at.
    EXPECT_FALSE(printer.endDoc());
    // Kept as a copy, because the failed start further down replaces lastError.
    const QString porQue = printer.lastError();
    EXPECT_TRUE(porQue.contains(path("lleno.pdf"))) << porQue.toStdString();
    // isSymLink looks at the link itself and not at the device it leads to: the link is what must
    // be gone.
    EXPECT_FALSE(QFileInfo(path("lleno.pdf")).isSymLink()) << "the file that is not whole is gone";

    // A dropped document leaves no file, and is no document ended.
    printer.setOutputFile(path("abandonado.pdf"));
    KVG_IMP::ImprimirCadena(false, "Abandonado", 10);
    printer.killDoc();
    EXPECT_FALSE(QFileInfo::exists(path("abandonado.pdf")));

    // A file that cannot be made: nothing begins, and the reason names it.
    write(path("fichero"), "no es una carpeta");
    // "fichero" is a plain file, so no path below it can be created. Asking for the painter is
    // what tries to begin the document, and it gives null.
    printer.setOutputFile(path("fichero/listado.pdf"));
    EXPECT_EQ(printer.pagePainter(), nullptr);
    EXPECT_TRUE(printer.lastError().contains(path("fichero/listado.pdf"))) << printer.lastError().toStdString();
    EXPECT_TRUE(printer.lastError().contains(QStringLiteral("No se ha encontrado la ruta de acceso")))
        << printer.lastError().toStdString();
    printer.setOutputFile({});

    const auto &terminados = printer.documentsEnded();
    // The whole document and the failed one count as ended; the dropped one and the one that never
    // began do not.
    ASSERT_EQ(terminados.size(), 2);
    EXPECT_EQ(terminados[0].file, path("entero.pdf"));
    EXPECT_TRUE(terminados[0].failure.isEmpty());
    EXPECT_EQ(terminados[1].file, path("lleno.pdf"));
    EXPECT_EQ(terminados[1].failure, porQue);
    printer.forgetDocumentsEnded();
    EXPECT_TRUE(printer.documentsEnded().isEmpty());
    // The user is told once, whoever printed: the file that was not whole. A file that could
    // not be begun is told by the drawing that needed it.
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().text, porQue);
    EXPECT_EQ(m_box->shown().first().icon, platform::MsgIcon::Information);
}
