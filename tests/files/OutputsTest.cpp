// Separated records, data files read by sections, and lines printed into a PDF.

#include "FilesFixture.h"
#include "SystemPrinter.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Runs clsProcesadorFicheros over records split at a separator, data files grouped by section, and
// lines printed to a PDF. GoogleTest builds a new fixture object for each test, so formats loaded
// into processor by one test are gone in the next. The first two tests put an old entry in the
// collection beforehand, which tells replacing from appending. Message boxes are read back through
// box, and good input must leave none.
class Outputs : public FilesFixture {
protected:
    // Neither the exit code nor the error output is looked at: a program that does not start
    // yields an empty string, which then fails the caller's comparison.
    QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // start() returns at once, so without this wait the output would be read before the
        // program had written it.
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    clsProcesadorFicheros processor;
};

TEST_F(Outputs, separatedRecordsSplitAtTheirSeparator)
{
    struct Case {
        QString record;
        QString separator;
        int fields;
        QStringList values;
    };
    // The field count is a minimum: 4 pads "a|b|" with empty texts, while 2 does not cut "a,b,c".
    // With 0, nothing is added after a closing separator, but blanks behind it still count as a
    // field and are trimmed to "". With an empty separator the record splits at tab, CR and LF, so
    // "\r\n" leaves an empty field between its two characters.
    const QList<Case> cases = {
        {"a|b||c", "|", 0, {"a", "b", "", "c"}},
        {"a|b|", "|", 0, {"a", "b"}},
        {"a|b|", "|", 4, {"a", "b", "", ""}},
        {" x | y ", "|", 0, {"x", "y"}},
        {" x | y |  ", "|", 0, {"x", "y", ""}},
        {"|a", "|", 0, {"", "a"}},
        {"a,b,c", ",", 2, {"a", "b", "c"}},
        {"", "|", 0, {}},
        {"", "|", 3, {"", "", ""}},
        {"a\tb|c", "\t", 0, {"ab|c"}},
        {"a||b", "||", 0, {"a||b"}},
        {"a\tb\r\nc", "", 0, {"a", "b", "", "c"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.record.toStdString() + " / " + test.separator.toStdString());
        Collection values;
        values.add(Variant(QString("viejo")));
        EXPECT_TRUE(processor.booFSP_COL(test.record, values, test.separator, int16_t(test.fields)));
        EXPECT_EQ(texts(values), test.values);
    }

    // No 16-bit limit on the record's length.
    QStringList parts;
    // 8000 numbers of 4 digits and 7999 separators make 39999 characters, above the int16_t
    // maximum of 32767.
    for (int index = 0; index < 8000; ++index)
        parts << QString::number(index % 10000).rightJustified(4, u'0');
    const QString longRecord = parts.join(u';');
    ASSERT_GT(longRecord.size(), 32767);
    Collection values;
    EXPECT_TRUE(processor.booDescomponerRegistro(longRecord, values, ";", 0));
    EXPECT_EQ(values.count(), 8000);
    EXPECT_EQ(values.item(8000).toString(), "7999");
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(Outputs, aDataFileIsReadSectionBySection)
{
    load(processor, {formatRow("INI", 1, "TIPO", "TXT", "3"), formatRow("INI", 2, "DATO", "TXT", "4"),
                     formatRow("DEC", 1, "TIPO", "TXT", "3"), formatRow("DEC", 2, "NIF", "TXT", "9"),
                     formatRow("FIR", 1, "TIPO", "TXT", "3")});
    struct Case {
        const char *label;
        QByteArray file;
        QStringList headings;
    };
    // The groups come out with INI first even when a DEC line precedes it in the file, and blank
    // lines are passed over.
    const QList<Case> cases = {
        {"one group", "INI2026\r\nDECA48000029\r\nFIR\r\n", {"INI", "DEC", "FIR"}},
        {"a second data record is left out", "INI2026\r\nDECA48000029\r\nDECB48000017\r\nFIR\r\n", {"INI", "DEC", "FIR"}},
        {"a data record before any INI", "DECA48000029\r\n\r\n   \r\nINI2026\r\nDECB48000017\r\n",
         {"INI", "DEC"}},
        {"an unknown record stops the filling", "INI2026\r\nXYZ\r\nDECA48000029\r\nFIR\r\n", {"INI"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.label);
        const QString file = path("datos.txt");
        ASSERT_TRUE(testsupport::writeFile(file, test.file));
        Collection container;
        container.add(Variant(QString("viejo")));
        processor.TratarFicheroDatos(file, container);
        // A group takes four entries: rule, heading, rule and the record's own collection. Three
        // headings make 12 entries, the second group being items 5 to 8. The count is asserted
        // because the loop below indexes by it.
        ASSERT_EQ(container.count(), 4 * test.headings.size());
        for (int group = 0; group < test.headings.size(); ++group) {
            EXPECT_EQ(container.item(4 * group + 1).toString(), QString(100, u'-'));
            EXPECT_EQ(container.item(4 * group + 2).toString(), "    Formato: " + test.headings[group]);
            EXPECT_EQ(container.item(4 * group + 3).toString(), QString(100, u'-'));
            EXPECT_EQ(container.item(4 * group + 4).toCollection()->item(1).toString(), test.headings[group]);
        }
    }
    EXPECT_TRUE(box->shown().isEmpty());

    Collection container;
    processor.TratarFicheroDatos(path("no-existe.txt"), container);
    EXPECT_EQ(container.count(), 0);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "Tratamiento Datos");
}

TEST_F(Outputs, linesOfSeveralCallsGoIntoOnePrintJob)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
    const QString pdf = path("listado.pdf");
    // The printer instance is shared, so the file name set here is taken back once the last call
    // has ended the job.
    printer.setOutputFile(pdf);
    Collection first, second, last;
    QStringList expected;
    for (int index = 1; index <= 150; ++index) {
        const QString line = QString("Línea %1 del listado").arg(index, 3, 10, QChar(u'0'));
        (index <= 50 ? first : index <= 100 ? second : last).add(Variant(line));
        expected << line;
    }
    EXPECT_TRUE(processor.booCOL_IMP(first, false));
    EXPECT_TRUE(processor.booGenerarImpreso(second, false));
    // Only this call passes true; the two before it leave the job open, so that the 150 lines end
    // up in a single PDF.
    EXPECT_TRUE(processor.booCOL_IMP(last, true));
    printer.setOutputFile({});

    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    QStringList printed;
    for (const QString &line : text.split('\n')) {
        // pdftotext closes a page with a form feed, which lands in front of the next page's first
        // line and would spoil the comparison.
        if (!line.trimmed().isEmpty())
            printed << line.trimmed().remove(u'\f');
    }
    EXPECT_EQ(printed, expected);
    // At 8 points each, 150 lines take 1200 points, more than the 842 of an A4 page. Two form
    // feeds mean two pages.
    EXPECT_GE(text.count(u'\f'), 2) << "150 lines of 8 points need more than one page";
    const QString fonts = run("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("Mono") || fonts.contains("Courier")) << fonts.toStdString();
    EXPECT_TRUE(box->shown().isEmpty());
}

}  // namespace
