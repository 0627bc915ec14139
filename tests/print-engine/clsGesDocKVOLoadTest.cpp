// The document manager's load: document files made by the real writer, read as packages or in
// the line-oriented XML form, their pictures placed in the form library, and every way a file
// or a setting can be wrong.

#include "PrintedDocumentFixture.h"
#include "clsConversorFormatos.h"

#include <QDirIterator>

namespace {

class clsGesDocKVOLoadTest : public PrintedDocumentFixture {
protected:
    // Every file of the test folder outside the temporary folder.
    QSet<QString> files() const
    {
        // Gives paths relative to the test root, so that two calls can be subtracted to find what
        // a load added. The temporary folder is left out because temporaryFiles() checks it
        // separately.
        QSet<QString> out;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = QDir(m_root.path()).relativeFilePath(it.next());
            // The slash belongs to the test: a file in the root whose name merely begins with
            // "temp" is still counted.
            if (!file.startsWith(QStringLiteral("temp/")))
                out << file;
        }
        return out;
    }
    // Positions in the collection count from 1, so at(docs, 1) is the first document.
    static std::shared_ptr<clsDocKVO> at(const Collection &docs, int n) { return clsDocKVO::deVariant(docs.item(n)); }
};

}  // namespace

TEST_F(clsGesDocKVOLoadTest, aPackagePlacesItsPicturesInTheLibraryAndReplacesADifferentOne)
{
    const QString file = testDocument();
    // Kept to show at the end that loading does not alter the source file.
    const QByteArray fileBytes = testsupport::readFile(file);
    // The other library holds a picture of the same length but another content.
    QByteArray stale = testsupport::readFile(pictureFile(QStringLiteral("HOJA1.SVG")));
    // Both colours have seven characters, so a comparison by size would take the old picture for
    // the right one. The colour replaced must occur in HOJA1.SVG; if that picture changes and
    // loses it, stale equals the real picture and the replacement is no longer tested.
    stale.replace("#1f3f6f", "#ff0000");
    write(QStringLiteral("lib2/M349/V0100/HOJA1.SVG"), stale);
    // HOJA1.SVG is the only picture in this library, so the load has to replace one file and
    // create the other.
    m_manager.strBiblioteca = path(QStringLiteral("lib2"));
    Collection docs;
    ASSERT_TRUE(m_manager.booCargar(file, docs)) << logFile(QStringLiteral("KVO-LOAD")).join('\n').toStdString();
    ASSERT_EQ(docs.count(), 1);
    EXPECT_EQ(rimOf(*at(docs, 1)), records(2));
    EXPECT_EQ(at(docs, 1)->colPaginas.count(), 2);
    for (const QString &name : {QStringLiteral("HOJA1.SVG"), QStringLiteral("HOJA2.SVG")})
        EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib2/M349/V0100/")) + name), testsupport::readFile(pictureFile(name))) << name.toStdString();
    const QStringList log = logFile(QStringLiteral("KVO-LOAD"));
    EXPECT_TRUE(log.contains(QStringLiteral("[INF]:[booCargar]:Carga KVO"))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("[ERR]")).isEmpty()) << log.join('\n').toStdString();
    EXPECT_EQ(testsupport::readFile(file), fileBytes);
    EXPECT_EQ(temporaryFiles(), QStringList());

    // A package without the picture of one page code still loads, with its line.
    const QString partial = documentFile(QStringLiteral("partial.kvo"), records(2), {{QStringLiteral("P1"), pictureFile(QStringLiteral("HOJA1.SVG"))}});
    // An [ERR] line alone does not mean a failed load: the missing picture of P2 is reported, yet
    // the result is true and no message box appears.
    ASSERT_TRUE(m_manager.booCargar(partial, docs));
    EXPECT_TRUE(logFile(QStringLiteral("KVO-LOAD")).contains(
        QStringLiteral("[ERR]:[booCargarDeColeccionKVO]:El archivo no contiene el preimpreso de la página 'P2'.")));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(clsGesDocKVOLoadTest, theXmlFormIsReadLineByLine)
{
    // The XML text below carries records but no pictures, so they are put in the library
    // beforehand.
    placePictures(path(QStringLiteral("lib")));
    const QStringList rim = records(2);
    // The reading tolerates much: IMPRESOS opens in lower case after a blank, and both REG with an
    // attribute and REGISTRO_2 start a document. The first SUBREG comes before any document and
    // belongs to none.
    QStringList xml{QStringLiteral("<?xml version='1.0'?>"), QStringLiteral("<R0>"), QStringLiteral("<BORRADOR>S</BORRADOR>"),
                    QStringLiteral("<IDIOMA>E</IDIOMA>"), QStringLiteral("</R0>"), QStringLiteral(" <impresos>"),
                    QStringLiteral("<SUBREG ORDEN='0'>") + rim[0] + QStringLiteral("</SUBREG>"), QStringLiteral("<REG NAME='1'>")};
    // ORDEN counts from 1 here, but the second document's SUBREG has no such attribute and is read
    // all the same.
    for (int i = 0; i < rim.size(); ++i)
        xml << QStringLiteral("  <SUBREG ORDEN='%1'>").arg(i + 1) + rim[i] + QStringLiteral("</SUBREG>");
    // The value "X" has one character and is dropped. The second document has no closing tag of
    // its own; the end of IMPRESOS is enough for it to be kept.
    xml << QStringLiteral("<SUBREG>X</SUBREG>") << QStringLiteral("</REG>") << QStringLiteral("<REGISTRO_2>")
        << QStringLiteral("<SUBREG>") + rim[0] + QStringLiteral("</SUBREG>") << QStringLiteral("</IMPRESOS>");
    const QByteArray text = (xml.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // The extension chooses the road whatever its letter case, so "Kvx" is read like "kvx".
    for (const QString &name : {QStringLiteral("doc.kvx"), QStringLiteral("doc2.Kvx")}) {
        SCOPED_TRACE(name.toStdString());
        Collection docs;
        ASSERT_TRUE(m_manager.booCargar(zipped(name, text), docs)) << logFile(QStringLiteral("KVO-LOAD")).join('\n').toStdString();
        EXPECT_TRUE(logFile(QStringLiteral("KVO-LOAD")).contains(QStringLiteral("[INF]:[booCargar]:Carga KVX")));
        ASSERT_EQ(docs.count(), 2);
        EXPECT_EQ(rimOf(*at(docs, 1)), rim);  // the SUBREG before any REG and the one-character value are not records
        EXPECT_EQ(rimOf(*at(docs, 2)), QStringList{rim[0]});
        // The variables section is dropped on this road: no watermark, VERSION by default.
        EXPECT_EQ(at(docs, 1)->strVariableInternet(QStringLiteral("BORRADOR")), QString());
        EXPECT_EQ(at(docs, 1)->strVariableInternet(QStringLiteral("VERSION")), QStringLiteral("V0100"));
    }
    // Any other extension, or none, is a package: this text is not one.
    Collection docs;
    // The content is the same as before and only the name differs, which shows that the extension
    // decides and not the text.
    EXPECT_FALSE(m_manager.booCargar(zipped(QStringLiteral("doc.xml"), text), docs));
    EXPECT_TRUE(logFile(QStringLiteral("KVO-LOAD")).contains(QStringLiteral("[INF]:[booCargar]:Carga KVO")));
    EXPECT_EQ(temporaryFiles(), QStringList());

    struct Split {
        const char *line;
        const char *name;
        const char *value;
    };
    // The name is what lies between the first character and the first ">", whatever that character
    // is. Blanks are not trimmed here, so " <B C='1'>" loses its blank and keeps the "<". A value
    // of one character comes back empty, as does one with no closing tag, and a "<" inside the
    // value does not end it.
    const Split splits[] = {{"<A>xy</A>", "A", "xy"}, {"<A>x</A>", "A", ""}, {"<A>xy", "A", ""},
                            {"sin etiqueta", "", ""}, {" <B C='1'>DOC: X='<'</B>", "<B C='1'", "DOC: X='<'"}};
    for (const Split &s : splits) {
        QString name;
        QString value;
        clsGesDocKVO::DescomponerCampoHTML(QString::fromUtf8(s.line), name, value);
        EXPECT_EQ(name, QString::fromUtf8(s.name)) << s.line;
        EXPECT_EQ(value, QString::fromUtf8(s.value)) << s.line;
    }
}

TEST_F(clsGesDocKVOLoadTest, theRimXmlFileOfTheConverterGivesTheSamePages)
{
    using namespace conversionfixture;
    // The clock is static and shared by every converter. Fixing it keeps the two conversions below
    // from differing by the moment each one ran, and it has to be set back afterwards, or later
    // tests in the same process would see this date.
    clsConversorFormatos::setClock([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 41)); });
    write(QStringLiteral("defs/DOCS.TXT"), kDocs);
    write(QStringLiteral("defs/PAGS.TXT"), kPags);
    write(QStringLiteral("defs/CPOS.TXT"), kCpos);
    write(QStringLiteral("defs/FXML.TXT"), kFxml);
    const QString xrp = write(QStringLiteral("defs/form.xrp"), kXrp);
    // The library needs a picture under each page name of the converted form. Their content does
    // not matter to this test, so both are copies of HOJA1.SVG.
    for (const char *name : {"PAG1C.SVG", "PAG2C.SVG"})
        write(QStringLiteral("lib/M349/V0100/") + QLatin1String(name), testsupport::readFile(pictureFile(QStringLiteral("HOJA1.SVG"))));
    clsConversorFormatos converter;
    std::optional<Collection> log;
    bool missing = false;
    const QString xmlFile = path(QStringLiteral("defs/rim.xml"));
    ASSERT_TRUE(converter.booGenerarXML_RIM(xrp, path(QStringLiteral("defs")), xmlFile, QStringLiteral("M349"), QStringLiteral("V0100"),
                                            QStringLiteral("m349"), QStringLiteral("C"), log, missing))
        << lines(log).join('\n').toStdString();
    Collection records;
    QString none;
    // The same source is converted again, this time straight to records, and these are what the
    // loaded document must hold. An error in the XML writing or in its reading then shows as a
    // difference.
    ASSERT_TRUE(converter.booXRP_to_RIM(xrp, path(QStringLiteral("defs/DOCS.TXT")), path(QStringLiteral("defs/PAGS.TXT")),
                                        path(QStringLiteral("defs/CPOS.TXT")), path(QStringLiteral("defs/FXML.TXT")), none,
                                        QStringLiteral("M349"), QStringLiteral("V0100"), QStringLiteral("m349"), QStringLiteral("C"), true,
                                        &records, log, missing));
    clsConversorFormatos::setClock({});
    QStringList expected;
    for (const auto &entry : records)
        expected << entry.value.toString();
    Collection docs;
    ASSERT_TRUE(m_manager.booCargar(zipped(QStringLiteral("form.KVX"), testsupport::readFile(xmlFile)), docs))
        << logFile(QStringLiteral("KVO-LOAD")).join('\n').toStdString();
    ASSERT_EQ(docs.count(), 1);
    EXPECT_EQ(rimOf(*at(docs, 1)), expected);
    EXPECT_EQ(at(docs, 1)->colPaginas.count(), 2);
}

TEST_F(clsGesDocKVOLoadTest, badInputGivesAClearLineAndLeavesNothingBehind)
{
    const QString good = testDocument();
    const QByteArray goodBytes = testsupport::readFile(good);
    QStringList unsafeName = records(2);
    // Only the picture path of one record changes, so the rest of the document stays valid and the
    // name alone can stop the load.
    unsafeName[1].replace(QStringLiteral("C:\\FORMS\\HOJA1.SVG"), QStringLiteral(".."));
    struct Case {
        const char *name;
        std::function<QString()> arrange;  // the file to load
        const char *line;                  // expected in the load's log
    };
    // The order matters, because some cases change the manager for those that follow: "no host"
    // takes the service away and the next case puts it back, while "no library folder" clears the
    // setting for good and so comes last.
    const std::vector<Case> cases = {
        {"truncated file", [&] { return write(QStringLiteral("cut.kvo"), goodBytes.left(goodBytes.size() / 2)); },
         "[ERR]:[clsServicioZip]:"},
        {"truncated package",
         [&] {
             // The package is decoded, cut by 900 bytes and wrapped again, so unzipping and
             // decoding both succeed and the failure is met only when the package itself is read.
             // In "truncated file" it is the outer archive that is cut, and the service reports
             // it.
             QByteArray plain;
             clsB64 coder;
             EXPECT_TRUE(coder.booDecodificarBytes(testsupport::readFile(path(QStringLiteral("in/doc.kvo.b64"))), plain));
             return zipped(QStringLiteral("short.kvo"), plain.left(plain.size() - 900));
         },
         "[ERR]:[booCargarDeFicheroKVO]:Error al cargar "},
        {"not base64", [&] { return zipped(QStringLiteral("text.kvo"), "esto no es base64: ¿?", false); },
         "[ERR]:[booCargar]:Error de decodificación"},
        {"empty file", [&] { return write(QStringLiteral("empty.kvo"), QByteArray()); }, "[ERR]:[clsServicioZip]:"},
        {"no host",
         [&] {
             m_manager.objInterfaz.reset();
             return good;
         },
         "[ERR]:[booDescomprimir]:[EJEC]:"},
        {"picture name ..",
         [&] {
             // Restores the service that the previous case removed; otherwise this one would fail
             // on the missing host and never reach the picture name.
             m_manager.objInterfaz = std::make_shared<clsServicioZip>();
             return documentFile(QStringLiteral("dots.kvo"), unsafeName, {{QStringLiteral("P1"), pictureFile(QStringLiteral("HOJA1.SVG"))}});
         },
         "[ERR]:[booCargarDeColeccionKVO]:La ruta del preimpreso de la página 'P1' contiene nombres no válidos"},
        {"code with a folder",
         [&] {
             return documentFile(QStringLiteral("up.kvo"), records(2, QStringLiteral("../../M349")),
                                 {{QStringLiteral("P1"), pictureFile(QStringLiteral("HOJA1.SVG"))}});
         },
         "[ERR]:[booCargarDeColeccionKVO]:La ruta del preimpreso de la página 'P1' contiene nombres no válidos"},
        {"no library folder",
         [&] {
             m_manager.strBiblioteca.clear();
             return good;
         },
         "[ERR]:[booCargarDeColeccionKVO]:No se ha indicado la carpeta de la biblioteca de impresos."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the list of files is taken, so what the case itself writes does not count as
        // left behind by the load.
        const QString file = c.arrange();
        const QSet<QString> before = files();
        Collection docs;
        EXPECT_FALSE(m_manager.booCargar(file, docs));
        const QStringList log = logFile(QStringLiteral("KVO-LOAD"));
        EXPECT_FALSE(log.filter(QString::fromUtf8(c.line)).isEmpty()) << log.join('\n').toStdString();
        // Nothing new but the logs; nothing left in the temporary folder.
        QSet<QString> added = files() - before;
        // Goes through a copy, since entries are removed from added along the way.
        for (const QString &f : QSet<QString>(added))
            if (f.endsWith(QStringLiteral(".LOG")))
                added.remove(f);
        EXPECT_TRUE(added.isEmpty()) << QStringList(added.values()).join('|').toStdString();
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
    // A picture name ".." or a code with folders could place something outside the version folder
    // of the library. These two paths lie outside it and must not exist.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("M349"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("lib/M349/HOJA2.SVG"))));
}
