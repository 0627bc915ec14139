// The XRP-to-print-record converter over a two-page form: the exact records, online or not, in
// either language, into a collection, a file or the RIM XML file, and its failures.

#include "ConversionFixture.h"
#include "DocumentFixture.h"
#include "clsConversorFormatos.h"

using namespace conversionfixture;

namespace {

// Gives each test the definition files and form data on disk and a fixed time. Tests change single
// files and then convert through `convert` or a converter of their own.
class clsConversorFormatosTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The clock is set on the class and not on a converter, so it holds for all converters
        // until TearDown takes it back.
        clsConversorFormatos::setClock([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 41)); });
        writeDefinitions();
    }
    // Writes complete files over whatever is there, so a test can call it again to undo the damage
    // of an earlier case.
    void writeDefinitions()
    {
        m_docs = write(QStringLiteral("def/DOCS.TXT"), kDocs);
        m_pags = write(QStringLiteral("def/PAGS.TXT"), kPags);
        m_cpos = write(QStringLiteral("def/CPOS.TXT"), kCpos);
        m_fxml = write(QStringLiteral("def/FXML.TXT"), kFxml);
        m_xrp = write(QStringLiteral("data.xrp"), kXrp);
    }
    void TearDown() override
    {
        // An empty function takes the fixed clock away. Without this it would stay in force for
        // later tests in the same process.
        clsConversorFormatos::setClock({});
        DocumentFixture::TearDown();
    }
    // Each call uses a new converter and a new collection, so nothing carries over between
    // conversions. It returns the record texts in order; the log stays in `m_log` for the caller
    // to read.
    QStringList convert(bool online, const QString &language, bool *ok = nullptr, bool *missing = nullptr, bool quiet = false)
    {
        clsConversorFormatos converter;
        converter.booOmitirMsgCampoNoEncontrado = quiet;
        Collection records;
        // The file name is passed by reference. The marker shows that it is not written to when
        // the records go to a collection.
        QString rim = QStringLiteral("unchanged");
        bool falta = false;
        // Emptied first, so the log afterwards speaks only of this conversion.
        m_log.reset();
        // The address of `records` selects the collection as target; a null pointer there makes
        // the converter write a file.
        const bool result = converter.booXRP_to_RIM(m_xrp, m_docs, m_pags, m_cpos, m_fxml, rim, QStringLiteral("M349APP"),
                                                    QStringLiteral("V0100"), QStringLiteral("m349"), language, online, &records,
                                                    m_log, falta);
        EXPECT_EQ(rim, QStringLiteral("unchanged"));  // a collection was given: no file
        if (ok)
            *ok = result;
        if (missing)
            *missing = falta;
        QStringList out;
        for (const auto &entry : records)
            out << entry.value.toString();
        return out;
    }
    QString m_docs, m_pags, m_cpos, m_fxml, m_xrp;
    std::optional<Collection> m_log;
};

}  // namespace

TEST_F(clsConversorFormatosTest, aTwoPageFormGivesExactlyItsRecords)
{
    bool ok = false, missing = false;
    const QStringList online = convert(true, QStringLiteral("C"), &ok, &missing);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(missing);  // FALTA is not in the data
    // The number in a page record is the count of field records that follow it: 2 for the first
    // page, 1 for the second. Values are filled up with blanks, text on the right and the number
    // on the left, as in "   42".
    const QStringList expected{
        doc(QStringLiteral("M349APP"), QStringLiteral("V0100")),
        pag(QStringLiteral("PAG1C"), QStringLiteral("PAG1C.SVG"), 2, QStringLiteral("1"), QStringLiteral("Hoja uno"), QStringLiteral("V")),
        cam(QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("12345678Z "), QStringLiteral("TXT")),
        cam(QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("   42"), QStringLiteral("NUM")),
        pag(QStringLiteral("PAG2C"), QStringLiteral("PAG2C.SVG"), 1, QStringLiteral("2"), QStringLiteral("Hoja dos"), QStringLiteral("H")),
        cam(QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("Castellano  "), QStringLiteral("TXT")),
    };
    EXPECT_EQ(online, expected);
    // The not-found field is logged and shown; the counter written "05" finds its XML name but the
    // print field, looking under its own counter, does not find the value.
    EXPECT_TRUE(lines(m_log).contains(QStringLiteral(
        "[ERR]:[booObtenerValorXRP]:Campo de impresión no encontrado. Código Númerico del campo: 3. Código XML: 'FALTA'.")));
    QStringList titles;
    for (const auto &shown : m_box->shown())
        titles << shown.title;
    // Two boxes are expected, in this order: one without a title and one titled "Valor Campo".
    EXPECT_EQ(titles, (QStringList{QString(), QStringLiteral("Valor Campo")}));

    // Not online: the first page only. In Basque: the EUS columns and the "_E" name.
    m_box->clear();
    // The first four records are the document, page one and its two fields. The quiet flag is on
    // here, which the box check below relies on.
    EXPECT_EQ(convert(false, QStringLiteral("C"), &ok, nullptr, true), expected.mid(0, 4));
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_box->shown().size(), 0);  // booOmitirMsgCampoNoEncontrado
    const QStringList basque = convert(true, QStringLiteral("E"), &ok, nullptr, true);
    // Stops the test on a wrong count, since the lines below read the list by index.
    ASSERT_EQ(basque.size(), 6);
    EXPECT_EQ(basque[1], pag(QStringLiteral("PAG1E"), QStringLiteral("PAG1E.SVG"), 2, QStringLiteral("1"), QStringLiteral("Lehen orria"),
                             QStringLiteral("V")));
    // Both language texts are filled to the same twelve characters: seven letters and five blanks
    // here, ten and two in "Castellano  ".
    EXPECT_EQ(basque[5], cam(QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("Euskara     "), QStringLiteral("TXT")));
    // An empty language code uses "_C".
    EXPECT_EQ(convert(true, QString(), &ok, nullptr, true)[5], expected[5]);
}

TEST_F(clsConversorFormatosTest, withoutACollectionTheRecordsGoToANewTemporaryFile)
{
    clsConversorFormatos converter;
    converter.booOmitirMsgCampoNoEncontrado = true;
    // Starts empty and receives the name of the file that the converter makes.
    QString rim;
    bool falta = false;
    ASSERT_TRUE(converter.booXRP_to_RIM(m_xrp, m_docs, m_pags, m_cpos, m_fxml, rim, QStringLiteral("A"), QStringLiteral("V1"),
                                        QStringLiteral("M349"), QStringLiteral("C"), true, nullptr, m_log, falta));
    EXPECT_TRUE(QFileInfo(rim).fileName().startsWith(QStringLiteral("KVO")));
    EXPECT_TRUE(rim.startsWith(path(QStringLiteral("temp/"))));
    const QByteArray bytes = testsupport::readFile(rim);
    // Six records give six line ends, so the last record is closed by one too.
    EXPECT_EQ(bytes.count("\r\n"), 6);
    EXPECT_TRUE(bytes.startsWith(doc(QStringLiteral("A"), QStringLiteral("V1")).toUtf8() + "\r\n"));
}

TEST_F(clsConversorFormatosTest, theRimXmlFileHoldsEveryRecordLineByLine)
{
    clsConversorFormatos converter;
    converter.booOmitirMsgCampoNoEncontrado = true;
    // Only one field remains in the data, and its value holds an entity and a bare tag. Both must
    // come through as they stand, neither decoded nor escaped again.
    write(QStringLiteral("data.xrp"), "<FIELDS><FIELD NAME=\"NIF\"><VALUE>A&amp;B<x></VALUE></FIELD></FIELDS>");
    const QString result = path(QStringLiteral("out/rim.xml"));
    QDir().mkpath(path(QStringLiteral("out")));
    bool falta = false;
    // Takes the folder with the definitions in place of the four separate paths that booXRP_to_RIM
    // wants.
    ASSERT_TRUE(converter.booGenerarXML_RIM(m_xrp, path(QStringLiteral("def")), result, QStringLiteral("A"), QStringLiteral("V1"),
                                            QStringLiteral("M349"), QStringLiteral("C"), m_log, falta));
    EXPECT_TRUE(falta);
    const QStringList fileLines = QString::fromUtf8(testsupport::readFile(result)).split(QStringLiteral("\r\n"));
    // Fields without data are neither written nor counted, so the pages say 1 and 0, but a page
    // record stays even with no fields. ORDEN runs on over both pages, and the empty last entry
    // stands for the line end after the closing tag.
    const QStringList expected{
        QStringLiteral("<IMPRESOS>"),
        QStringLiteral("<REG NAME='1'>"),
        QStringLiteral("<SUBREG ORDEN='1'>") + doc(QStringLiteral("A"), QStringLiteral("V1")) + QStringLiteral("</SUBREG>"),
        QStringLiteral("<SUBREG ORDEN='2'>") +
            pag(QStringLiteral("PAG1C"), QStringLiteral("PAG1C.SVG"), 1, QStringLiteral("1"), QStringLiteral("Hoja uno"), QStringLiteral("V")) +
            QStringLiteral("</SUBREG>"),
        QStringLiteral("<SUBREG ORDEN='3'>") + cam(QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("A&amp;B<x>"), QStringLiteral("TXT")) +
            QStringLiteral("</SUBREG>"),
        QStringLiteral("<SUBREG ORDEN='4'>") +
            pag(QStringLiteral("PAG2C"), QStringLiteral("PAG2C.SVG"), 0, QStringLiteral("2"), QStringLiteral("Hoja dos"), QStringLiteral("H")) +
            QStringLiteral("</SUBREG>"),
        QStringLiteral("</REG>"),
        QStringLiteral("</IMPRESOS>"),
        QString(),
    };
    // Joined into one text, so a missing or extra line fails the check as well as a changed one.
    EXPECT_EQ(fileLines.join(u'\n'), expected.join(u'\n'));
}

TEST_F(clsConversorFormatosTest, brokenDefinitionsFailWithTheirReports)
{
    struct Case {
        const char *what;
        QString file;
        QByteArray content;
        QString expected;
    };
    // The model needs exactly one document row and a format of its record type, every page needs
    // fields, and counters must be numbers. The last report ends in a text that is not compared,
    // which is why matching is by the start of the line.
    const Case cases[] = {
        {"a model twice", QStringLiteral("def/DOCS.TXT"), kDocs + "M349;RP1;otra vez\r\n",
         QStringLiteral("[ERR]:[booXRP_to_RIM]:Error en la carga del fichero de documentos: Se cargaron 2 documentos.")},
        {"no format of the record type", QStringLiteral("def/FXML.TXT"), "TIPO_REG;CONTADOR;NOMBRE_TELVORA;BILING\r\nRP9;1;X;N\r\n",
         QStringLiteral("[ERR]:[booXRP_to_RIM]:Error en la carga del fichero de formato XML: Se cargaron 0 formatos XML.")},
        {"a page without fields", QStringLiteral("def/CPOS.TXT"), "ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA\r\nM349;P1;1;1;TXT;1\r\n",
         QStringLiteral("[ERR]:[booXRP_to_RIM]:No se pudo recuperar los campos de la página 'P2'.")},
        {"a counter that is no number", QStringLiteral("def/CPOS.TXT"), "ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA\r\nM349;P1;1;1;TXT;x\r\n",
         QStringLiteral("[ERR]:[booXRP_to_RIM]:[EJEC]:")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Restores all the definitions first, so only the file written next is broken and the
        // report can be tied to it.
        writeDefinitions();
        write(c.file, c.content);
        // Starts as true, so the check below needs a real false from the conversion.
        bool ok = true;
        convert(true, QStringLiteral("C"), &ok, nullptr, true);
        EXPECT_FALSE(ok);
        const QStringList log = lines(m_log);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString &l) { return l.startsWith(c.expected); }))
            << log.join('\n').toStdString();
    }
    // booGenerarXML_RIM names every missing file and converts nothing.
    QFile::remove(m_pags);
    QFile::remove(m_fxml);
    clsConversorFormatos converter;
    std::optional<Collection> report = Collection();
    bool falta = false;
    EXPECT_FALSE(converter.booGenerarXML_RIM(m_xrp, path(QStringLiteral("def")), path(QStringLiteral("r.xml")), QStringLiteral("A"),
                                             QStringLiteral("V1"), QStringLiteral("M349"), QStringLiteral("C"), report, falta));
    // The list must match exactly, with one entry per absent file. The fields file still has the
    // bad counter of the last case, yet nothing is said about it: the run ends before the
    // definitions are converted.
    EXPECT_EQ(lines(report), (QStringList{QStringLiteral("No se encuentra: ") + m_pags, QStringLiteral("No se encuentra: ") + m_fxml}));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("r.xml"))));
}
