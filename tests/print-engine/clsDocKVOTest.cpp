// The printed-form document: pages and fields from print-record lines, the draft watermark, the
// library pictures of its pages and saving it as a document file through the real package
// writer, coder and zip service.

#include "B_FUN_IMAGEN.h"
#include "PrintedDocumentFixture.h"
#include "clsDocKVO.h"

namespace {

// Helpers that build a document from record lines and turn its nested collections into short
// texts, so that the tests can compare lists of strings.
class clsDocKVOTest : public PrintedDocumentFixture {
protected:
    // The variables are in place before the first record goes in, so a page being built can
    // already see the draft and language settings. Results of the single records are not checked
    // here; tests compare the counts instead.
    static std::shared_ptr<clsDocKVO> document(const QStringList &rim, const QList<std::pair<QString, QString>> &variables = {})
    {
        auto out = std::make_shared<clsDocKVO>();
        Collection vars;
        for (const auto &[name, value] : variables) {
            Collection item;
            item.add(name, QStringLiteral("NOMBRE"));
            item.add(value, QStringLiteral("VALOR"));
            // The key is trimmed and in capitals, while NOMBRE keeps the name as given. Lookups
            // such as "modelo" depend on this form of the key.
            vars.add(item, name.trimmed().toUpper());
        }
        out->colVariablesInternet = vars;
        for (const QString &line : rim)
            out->booAgregarRegistroImpresion(line);
        return out;
    }
    // Pages count from 1, and `n` must be an existing page: the result is used without a check.
    static Collection page(const clsDocKVO &doc, int n) { return *doc.colPaginas.item(n).toCollection(); }
    // Each field becomes one text of type, position and value, such as "TXT@900,1050=uno", in the
    // order of the page's collection.
    static QStringList fields(const Collection &page)
    {
        QStringList out;
        for (const auto &entry : *page.item(QStringLiteral("CAMPOS")).toCollection()) {
            const Collection field = *entry.value.toCollection();
            out << B_FUN_IMAGEN::strPropiedadObjeto(field, QStringLiteral("TIPO")) + u'@' +
                       B_FUN_IMAGEN::strPropiedadObjeto(field, QStringLiteral("PX")) + u',' +
                       B_FUN_IMAGEN::strPropiedadObjeto(field, QStringLiteral("PY")) + u'=' +
                       B_FUN_IMAGEN::strPropiedadObjeto(field, QStringLiteral("VALOR"));
        }
        return out;
    }
};

}  // namespace

TEST_F(clsDocKVOTest, recordLinesBuildPagesAndFieldsAndOnlyPrintRecordsAreKept)
{
    clsDocKVO doc;
    struct Line {
        const char *text;
        bool accepted;
    };
    // Only the two lines without a name in front of the colon are refused. Blanks round the name
    // and small letters do no harm, and an unknown name such as XYZ is accepted too.
    const Line input[] = {
        {"CAM: PX='1' PY='2' VALOR='antes'", true},  // before any page: kept, no field
        {"sin dos puntos", false},
        {":PX='1'", false},
        {" doc : CODIGO_APLICACION=' m349 ' VERSION_APLICACION='v0100'", true},
        {"PAG: COD_PAGINA='P1' PREIMPRESO_WMF='C:\\FORMS\\HOJA1.SVG' NUM_HOJA='1'", true},
        {" cam : PX='900' PY='1050' VALOR='uno' TIPO='TXT'", true},
        {"XYZ: A='1'", true},
        {"PAG: COD_PAGINA='P2' PREIMPRESO_WMF='/srv/forms/HOJA2.SVG'", true},
    };
    for (const Line &line : input)
        EXPECT_EQ(doc.booAgregarRegistroImpresion(QString::fromUtf8(line.text)), line.accepted) << line.text;
    // Six of the eight lines count, among them the field before the first page and the XYZ line,
    // though neither adds anything to a page.
    EXPECT_EQ(doc.lngNumRegsRIM(), 6);
    ASSERT_EQ(doc.colPaginas.count(), 2);
    // Only the file name is left of the picture path, whether its separators are backslashes or
    // slashes.
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(page(doc, 1), QStringLiteral("PREIMPRESO_WMF")), QStringLiteral("HOJA1.SVG"));
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(page(doc, 2), QStringLiteral("PREIMPRESO_WMF")), QStringLiteral("HOJA2.SVG"));
    EXPECT_EQ(fields(page(doc, 1)), QStringList{QStringLiteral("TXT@900,1050=uno")});
    EXPECT_TRUE(fields(page(doc, 2)).isEmpty());
    // The code came in as ' m349 ': it is trimmed and put in capitals.
    EXPECT_EQ(doc.strCodigoDocumento(), QStringLiteral("M349"));
    EXPECT_EQ(doc.strVersionDocumento(), QStringLiteral("V0100"));
    // The RIM records are the lines as they came, the full picture path included.
    const QStringList rim = rimOf(doc);
    ASSERT_EQ(rim.size(), 6);
    EXPECT_EQ(rim[2], QStringLiteral("PAG: COD_PAGINA='P1' PREIMPRESO_WMF='C:\\FORMS\\HOJA1.SVG' NUM_HOJA='1'"));

    // Writing over an existing file replaces it.
    const QString existing = write(QStringLiteral("old.rim"), QByteArray(5000, 'x'));
    // The name goes in and out: one that is already filled is used as it is and must come back the
    // same.
    QString target = existing;
    std::optional<Collection> log;
    ASSERT_TRUE(doc.booGenerarFicheroRIM(target, log));
    EXPECT_EQ(target, existing);
    EXPECT_TRUE(testsupport::readFile(existing).startsWith("CAM: PX='1'"));
    EXPECT_EQ(testsupport::readFile(existing).count("\r\n"), 6);

    // Variables: VERSION has a default, nothing else has.
    EXPECT_EQ(doc.strVariableInternet(QStringLiteral(" version ")), QStringLiteral("V0100"));
    EXPECT_EQ(doc.strVariableInternet(QStringLiteral("IDIOMA")), QString());
    // Takes the whole collection away, not just its entries; the default must still be found.
    doc.colVariablesInternet.reset();
    EXPECT_EQ(doc.strVariableInternet(QStringLiteral("Version")), QStringLiteral("V0100"));
}

TEST_F(clsDocKVOTest, aDraftCopyShowsTheWatermarkInItsLanguageOnlyOnItsPages)
{
    struct Case {
        const char *borrador;  // nullptr: no variable
        const char *idioma;
        const char *mark;      // nullptr: no watermark
    };
    // Both variables are compared exactly: only a capital S without blanks makes a draft, and only
    // a plain "E" selects Basque, so " E" falls back to the Spanish text.
    const Case cases[] = {
        {"S", "E", "Paperan Aurkezteko Kopia Baliogaea"},
        {"S", "C", "Copia no válida para presentación en papel"},
        {"S", " E", "Copia no válida para presentación en papel"},
        {"s", "E", nullptr},
        {" S ", "E", nullptr},
        {"N", "E", nullptr},
        {nullptr, "E", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.borrador ? c.borrador : "none");
        QList<std::pair<QString, QString>> variables{{QStringLiteral("IDIOMA"), QString::fromUtf8(c.idioma)}};
        if (c.borrador)
            variables << std::pair(QStringLiteral("BORRADOR"), QString::fromUtf8(c.borrador));
        const auto doc = document(records(2), variables);
        ASSERT_EQ(doc->colPaginas.count(), 2);
        for (int n = 1; n <= 2; ++n) {
            const QStringList all = fields(page(*doc, n));
            // The two watermark fields are known by their positions, which the form's own fields
            // must not use. Without a draft nothing may stand there.
            const QStringList marks = all.filter(QStringLiteral("@10,10=")) + all.filter(QStringLiteral("@3000,14400="));
            if (c.mark) {
                const QString mark = QString::fromUtf8(c.mark);
                EXPECT_EQ(marks, (QStringList{QStringLiteral("TXT@10,10=") + mark, QStringLiteral("MBO@3000,14400=") + mark}));
                // The first page has three fields of its own and the second two; the watermark
                // adds two to each.
                EXPECT_EQ(all.size(), (n == 1 ? 3 : 2) + 2);
            } else {
                EXPECT_TRUE(marks.isEmpty());
            }
        }
        // One document record, then four for page one (itself and three fields) and three for page
        // two. The sum is the same for a draft, as the watermark is not a record.
        EXPECT_EQ(doc->lngNumRegsRIM(), 1 + 4 + 3);
        EXPECT_FALSE(rimOf(*doc).join(u'\n').contains(QStringLiteral("Kopia")));
        EXPECT_FALSE(rimOf(*doc).join(u'\n').contains(QStringLiteral("Copia no")));
    }
}

TEST_F(clsDocKVOTest, theLibraryGivesOnePicturePerPageCodeOrNoneWhenOneIsMissing)
{
    placePictures(path(QStringLiteral("lib")));
    // The five pages share two codes, so the result has two entries and not five.
    const auto doc = document(records(5));
    const auto found = doc->colPreimpresosWMF(path(QStringLiteral("lib")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->keys(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    const Collection first = *found->item(QStringLiteral("P1")).toCollection();
    EXPECT_EQ(first.item(QStringLiteral("CODIGO")).toString(), QStringLiteral("P1"));
    // Canonical paths are compared, so another spelling of the same path does not fail the check.
    // The file lies in the library under document code and version.
    EXPECT_EQ(QFileInfo(first.item(QStringLiteral("FICHERO")).toString()).canonicalFilePath(),
              QFileInfo(path(QStringLiteral("lib/M349/V0100/HOJA1.SVG"))).canonicalFilePath());
    EXPECT_TRUE(texts().isEmpty());

    ASSERT_TRUE(QFile::remove(path(QStringLiteral("lib/M349/V0100/HOJA2.SVG"))));
    // One missing picture makes the whole result empty, although the one for P1 is still there.
    EXPECT_FALSE(doc->colPreimpresosWMF(path(QStringLiteral("lib"))));
    QStringList told = texts();  // once for each page of that code
    EXPECT_EQ(told.size(), 2);
    told.removeDuplicates();
    EXPECT_EQ(told, QStringList{QStringLiteral("No se pudo recuperar el preimpreso de la página 'P2'.")});

    const auto empty = std::make_shared<clsDocKVO>();
    const auto none = empty->colPreimpresosWMF(path(QStringLiteral("lib")));
    // A document without pages gives an empty collection, which is different from no result:
    // nothing was missing.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->count(), 0);
}

TEST_F(clsDocKVOTest, savingMakesADocumentFileThatLoadsBackAndLeavesNoTemporaryFile)
{
    placePictures(path(QStringLiteral("lib")));
    const auto doc = document(records(2), {{QStringLiteral("MODELO"), QStringLiteral("349")}});
    const QString saved = path(QStringLiteral("out/saved.kvo"));
    QDir().mkpath(path(QStringLiteral("out")));
    ASSERT_TRUE(doc->booGuardar(saved, &m_manager)) << logFile(QStringLiteral("KVO-SAVE")).join('\n').toStdString();
    EXPECT_EQ(temporaryFiles(), QStringList());
    const QStringList saveLog = logFile(QStringLiteral("KVO-SAVE"));
    EXPECT_TRUE(saveLog.contains(QStringLiteral("[INF]:[booGuardar]:Codificación Base 64")));
    EXPECT_TRUE(saveLog.contains(QStringLiteral("[INF]:[booGuardar]:Compresion")));
    EXPECT_TRUE(saveLog.filter(QStringLiteral("[ERR]")).isEmpty()) << saveLog.join(u'\n').toStdString();

    // Loaded into another library: the same records, variables and pictures.
    m_manager.strBiblioteca = path(QStringLiteral("lib2"));
    Collection docs;
    ASSERT_TRUE(m_manager.booCargar(saved, docs)) << logFile(QStringLiteral("KVO-LOAD")).join('\n').toStdString();
    ASSERT_EQ(docs.count(), 1);
    const auto back = clsDocKVO::deVariant(docs.item(1));
    EXPECT_EQ(rimOf(*back), records(2));
    EXPECT_EQ(back->strVariableInternet(QStringLiteral("modelo")), QStringLiteral("349"));
    // Compared with the original picture byte by byte, which shows that packing, coding and
    // unpacking changed nothing.
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib2/M349/V0100/HOJA2.SVG"))),
              testsupport::readFile(pictureFile(QStringLiteral("HOJA2.SVG"))));
    EXPECT_EQ(temporaryFiles(), QStringList());
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();

    // A missing picture, and a host that answers false: no file, the old one kept.
    struct Failing {
        // A way to make saving fail, with the log line that must name the failed step. The cases
        // run in order on the same library and manager, so each one starts from what the one
        // before left.
        const char *name;
        std::function<void()> arrange;
        const char *line;
    };
    const Failing cases[] = {
        {"missing picture", [&] { QFile::remove(path(QStringLiteral("lib2/M349/V0100/HOJA1.SVG"))); },
         "[ERR]:[booGuardar]:Error al obtener los preimpresos"},
        {"host says no",
         [&] {
             // Puts back the picture that the first case removed. Otherwise saving would stop at
             // the pictures again and never reach the host.
             placePictures(path(QStringLiteral("lib2")));
             // A host that refuses every service without doing anything, so the compression step
             // fails.
             struct No : iServicioHost {
                 bool booEjecutarServicio(const QString &, const QString &, Collection &, std::optional<Collection> &) override
                 {
                     return false;
                 }
             };
             // Replaces the manager's host for the rest of the test, so a case added after this
             // one would have to set a working host again.
             m_manager.objInterfaz = std::make_shared<No>();
         },
         "[ERR]:[booGuardar]:Error al comprimir"},
    };
    // Read once before the failures: every failed save must leave the earlier good file with
    // exactly these bytes.
    const QByteArray before = testsupport::readFile(saved);
    for (const Failing &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_FALSE(back->booGuardar(saved, &m_manager));
        EXPECT_TRUE(logFile(QStringLiteral("KVO-SAVE")).contains(QString::fromUtf8(c.line)))
            << logFile(QStringLiteral("KVO-SAVE")).join('\n').toStdString();
        EXPECT_EQ(testsupport::readFile(saved), before);
        // Cleaning up must also happen on the way out of a failed save, not only after a good one.
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
}
