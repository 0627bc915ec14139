// The document manager's extraction through the host service, its allow list of FTP servers,
// and the form library's names and unpacking (B_DOCKVO).

#include "B_DOCKVO.h"
#include "DocumentFixture.h"
#include "KVG_FINI.h"
#include "ZipMaker.h"
#include "clsB64.h"
#include "clsGesDocKVO.h"
#include "clsServicioZip.h"

namespace {

// A host that answers as told and records what it was asked.
class ScriptedHost : public iServicioHost {
public:
    bool answer = false;
    QStringList calls;
    // Records each call as service, operation and parameters in the order of the collection, so a
    // check on the text also fixes their order. The error list is left alone: any line found in a
    // log was put there by the manager.
    bool booEjecutarServicio(const QString &p_strServicio, const QString &p_strOperacion, Collection &p_colParametros,
                             std::optional<Collection> &p_colErrores) override
    {
        QStringList keys;
        for (const auto &entry : p_colParametros)
            keys << entry.key + u'=' + entry.value.toString();
        calls << p_strServicio + u' ' + p_strOperacion + u' ' + keys.join(u',');
        return answer;
    }
};

// Entries of a form library archive hold base64 text, not the file itself, so extraction must be
// followed by decoding.
QByteArray coded(const QByteArray &plain)
{
    clsB64 coder;
    QByteArray out;
    coder.booCodificarBytes(plain, out, true);
    return out;
}

class clsGesDocKVOTest : public DocumentFixture {
protected:
    // The real ZIP service is the default host; tests that need a scripted host or none replace
    // it. Lines pile up in m_log from call to call until a test resets it.
    clsGesDocKVOTest() { m_manager.objInterfaz = std::make_shared<clsServicioZip>(); }
    clsGesDocKVO m_manager;
    std::optional<Collection> m_log;
};

}  // namespace

TEST_F(clsGesDocKVOTest, aFolderArchiveIsExtractedAndEveryFileDecodedInPlace)
{
    // 3001 is 3 × 1000 + 1, so the last base64 group carries one byte and two padding signs.
    // Mishandling that group would change the size of the decoded picture.
    const QByteArray picture(3001, '\x7f');
    const QString archive = path(QStringLiteral("X_V1.KVL"));
    ASSERT_TRUE(zipmaker::write(archive, {{QStringLiteral("PAG1.SVG"), coded("<svg/>")}, {QStringLiteral("PAG2.PNG"), coded(picture)}}));
    // The folder does not exist yet; the extraction has to create it with its parents.
    const QString folder = path(QStringLiteral("lib/X/V1"));
    ASSERT_TRUE(m_manager.booDescomprimirCarpeta(archive, folder, m_log)) << lines(m_log).join('\n').toStdString();
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/PAG1.SVG")), "<svg/>");
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/PAG2.PNG")), picture);
    // The full list, hidden files included, shows that no coded copy stays beside the decoded
    // files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("PAG1.SVG"), QStringLiteral("PAG2.PNG")}));
    EXPECT_TRUE(lines(m_log).isEmpty());

    // An archive that leaves no file: true.
    const QString empty = path(QStringLiteral("EMPTY.KVL"));
    ASSERT_TRUE(zipmaker::write(empty, {}));
    EXPECT_TRUE(m_manager.booDescomprimirCarpeta(empty, path(QStringLiteral("lib/E/V1")), m_log));
}

TEST_F(clsGesDocKVOTest, aFileThatDoesNotDecodeStopsTheLoopAndTheFolderKeepsWhatItHad)
{
    const QString folder = path(QStringLiteral("lib/B/V1"));
    write(QStringLiteral("lib/B/V1/A.SVG"), "the old picture");
    write(QStringLiteral("lib/B/V1/DOCS.TXT"), "ID_DOCUMENTO;RP_ASOCIADO");  // already there, not from the archive
    const QString archive = path(QStringLiteral("BAD.KVL"));
    // A.SVG is good and comes first, B.SVG cannot be decoded. The decoded "first" must still not
    // replace the old picture: files reach the folder only when the whole archive has been
    // decoded.
    ASSERT_TRUE(zipmaker::write(archive, {{QStringLiteral("A.SVG"), coded("first")},
                                          {QStringLiteral("B.SVG"), "not base64 at all!"},
                                          {QStringLiteral("C.SVG"), coded("third")}}));
    EXPECT_FALSE(m_manager.booDescomprimirCarpeta(archive, folder, m_log));
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/A.SVG")), "the old picture");
    // Folders are listed as well, so a working folder left inside would show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("A.SVG"), QStringLiteral("DOCS.TXT")}));  // nothing half-decoded, nothing left over
    const QStringList errors = errorLines(m_log);
    ASSERT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
    // Positions count from 1: in "not base64 at all!" the first three letters are valid and the
    // blank after them is the fourth character.
    EXPECT_EQ(errors[0], QStringLiteral("[ERR]:[booDescomprimirCarpeta]:booDecodificarFichero: Carácter no válido en la posición 4."));
    // After the decoder's own reason come two more lines, one for the file and one for the whole
    // call.
    EXPECT_EQ(errors.mid(1), (QStringList{QStringLiteral("[ERR]:[booDescomprimirCarpeta]:Error al decodificar B64"),
                                          QStringLiteral("[ERR]:[booDescomprimirCarpeta]:Error al decodificar archivos.")}));

    // A good archive replaces what it brings and leaves the rest as it was.
    ASSERT_TRUE(zipmaker::write(archive, {{QStringLiteral("A.SVG"), coded("new picture")}}));
    // Drops the three errors of the failed call, so that the text printed if the next one fails is
    // its own.
    m_log.reset();
    ASSERT_TRUE(m_manager.booDescomprimirCarpeta(archive, folder, m_log)) << lines(m_log).join('\n').toStdString();
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/A.SVG")), "new picture");
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/DOCS.TXT")), "ID_DOCUMENTO;RP_ASOCIADO");
}

TEST_F(clsGesDocKVOTest, aHostThatAnswersFalseOrNoHostAtAll)
{
    auto host = std::make_shared<ScriptedHost>();
    m_manager.objInterfaz = host;
    // A refusal by the host is passed on as false with no line added, because explaining it is
    // left to the host. The folder version adds one line of its own.
    EXPECT_FALSE(m_manager.booDescomprimir(QStringLiteral("/a.kvz"), QStringLiteral("/b"), m_log));
    EXPECT_TRUE(lines(m_log).isEmpty());  // no line of the manager's own
    EXPECT_FALSE(m_manager.booDescomprimirCarpeta(QStringLiteral("/a.kvl"), path(QStringLiteral("f")), m_log));
    EXPECT_EQ(lines(m_log), QStringList{QStringLiteral("[ERR]:[booDescomprimirCarpeta]:Error al descomprimir los archivos.")});
    ASSERT_EQ(host->calls.size(), 2);
    EXPECT_EQ(host->calls[0], QStringLiteral("ZIP DESCOMPRIMIR FIC_ZIP=/a.kvz,FICHERO=/b"));
    // The host is not told to extract into the folder itself but into one inside it whose name
    // begins with ".KVO". That is what keeps undecoded files away from the final names. Only the
    // beginning is compared, so the rest of the name is left open.
    EXPECT_TRUE(host->calls[1].startsWith(QStringLiteral("ZIP DESCOMPRIMIR_CARPETA FIC_ZIP=/a.kvl,CARPETA=") + path(QStringLiteral("f/.KVO"))));
    host->answer = true;
    m_log.reset();
    EXPECT_TRUE(m_manager.booDescomprimir(QStringLiteral("/a.kvz"), QStringLiteral("/b"), m_log));

    // With no host, each method returns false and logs one line under its own name.
    m_manager.objInterfaz.reset();
    m_log.reset();
    EXPECT_FALSE(m_manager.booDescomprimir(QStringLiteral("/a.kvz"), QStringLiteral("/b"), m_log));
    EXPECT_FALSE(m_manager.booDescomprimirCarpeta(QStringLiteral("/a.kvl"), QStringLiteral("/f"), m_log));
    ASSERT_EQ(lines(m_log).size(), 2);
    EXPECT_TRUE(lines(m_log)[0].startsWith(QStringLiteral("[ERR]:[booDescomprimir]:[EJEC]:")));
    EXPECT_TRUE(lines(m_log)[1].startsWith(QStringLiteral("[ERR]:[booDescomprimirCarpeta]:[EJEC]:")));
}

TEST_F(clsGesDocKVOTest, packageServersServeOnlyWhenAllowed)
{
    // An absent list allows no server, not all of them.
    EXPECT_FALSE(m_manager.booServidorFTPPermitido(QStringLiteral("127.0.0.1:2121")));  // no settings file
    m_manager.strArchivoINI = path(QStringLiteral("windows/VISOR.INI"));
    // Entries are separated by semicolons; the blanks around them and the letter case do not
    // count.
    KVG_FINI::EscribirINI(m_manager.strArchivoINI, QStringLiteral("Opciones"), QStringLiteral("ServidoresFTP"),
                          QStringLiteral(" Ftp.Tremora.example ; 127.0.0.1:2121"));
    struct Case {
        const char *url;
        bool allowed;
    };
    const Case cases[] = {{"ftp.tremora.example", true},     {"FTP.tremora.example/formularios", true}, {"127.0.0.1:2121", true},
                          {"127.0.0.1:21", false},           {"otro.example", false},                    {"user:pw@ftp.tremora.example", false},
                          {"ftp://ftp.tremora.example", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(m_manager.booServidorFTPPermitido(QString::fromLatin1(c.url)), c.allowed) << c.url;
}

TEST(B_DOCKVOTest, libraryNamesAndPlaces)
{
    struct Case {
        QString root, code, version;
        QString package, documentFolder, versionFolder, ftpFolder, packagePath;
    };
    // Code and version are trimmed throughout. The package name and the FTP folder are put in
    // upper case, but the library folders keep the letters given: " abc " with "beta " makes
    // ABC_BETA.KVL inside /lib/abc. An empty root gives relative paths. A refused version empties
    // only the results that use it, so the document folder and the FTP folder remain.
    const Case cases[] = {
        {QStringLiteral("/lib"), QStringLiteral(" abc "), QStringLiteral("beta "), QStringLiteral("ABC_BETA.KVL"), QStringLiteral("/lib/abc"),
         QStringLiteral("/lib/abc/beta"), QStringLiteral("ABC"), QStringLiteral("/lib/abc/ABC_BETA.KVL")},
        {QString(), QStringLiteral("M349"), QStringLiteral("V0100"), QStringLiteral("M349_V0100.KVL"), QStringLiteral("M349"),
         QStringLiteral("M349/V0100"), QStringLiteral("M349"), QStringLiteral("M349/M349_V0100.KVL")},
        // Names that would leave the library give nothing.
        {QStringLiteral("/lib"), QStringLiteral(".."), QStringLiteral("V1"), {}, {}, {}, {}, {}},
        {QStringLiteral("/lib"), QStringLiteral("a/b"), QStringLiteral("V1"), {}, {}, {}, {}, {}},
        {QStringLiteral("/lib"), QStringLiteral("M349"), QStringLiteral("../x"), {}, QStringLiteral("/lib/M349"), {}, QStringLiteral("M349"), {}},
        {QStringLiteral("/lib"), QStringLiteral("M349"), QStringLiteral(".hidden"), {}, QStringLiteral("/lib/M349"), {}, QStringLiteral("M349"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + c.version.toStdString());
        EXPECT_EQ(B_DOCKVO::strNombreComprimidoBiblioteca(c.code, c.version), c.package);
        EXPECT_EQ(B_DOCKVO::strCarpetaDocumentoBiblioteca(c.root, c.code), c.documentFolder);
        EXPECT_EQ(B_DOCKVO::strCarpetaVersionBiblioteca(c.root, c.code, c.version), c.versionFolder);
        EXPECT_EQ(B_DOCKVO::strSubCarpetaFTPDocumento(c.code), c.ftpFolder);
        EXPECT_EQ(B_DOCKVO::strRutaComprimidoBiblioteca(c.root, c.code, c.version), c.packagePath);
    }
    // Letters, digits, underscore, hyphen and inner single dots are accepted.
    for (const char *name : {"A.SVG", "m349_v-1.kvl", "x"})
        EXPECT_TRUE(B_DOCKVO::booNombreSeguro(QString::fromLatin1(name))) << name;
    // Refused are an empty name, a leading dot, two dots together, either slash, a colon, a blank
    // and a letter outside ASCII. The names are read as UTF-8 here because "ñ" takes more than one
    // byte.
    for (const char *name : {"", ".", "..", "a..b", ".a", "a/b", "a\\b", "a b", "ñ", "a:b"})
        EXPECT_FALSE(B_DOCKVO::booNombreSeguro(QString::fromUtf8(name))) << name;
}

TEST_F(clsGesDocKVOTest, aFetchedLibraryIsUnpackedIntoItsVersionFolderAndNothingFetchedTouchesNothing)
{
    const QString root = path(QStringLiteral("lib"));
    QDir().mkpath(root + QStringLiteral("/abc"));
    // The file name has to be the upper-case one built from code and version, while the folder
    // keeps its lower case; on a file system that tells them apart, another spelling would not be
    // found.
    ASSERT_TRUE(zipmaker::write(root + QStringLiteral("/abc/ABC_BETA.KVL"), {{QStringLiteral("F1.SVG"), coded("<svg>1</svg>")}}));
    // With nothing fetched the call succeeds at once: it needs no manager and does not unpack the
    // archive, although one is there.
    EXPECT_TRUE(B_DOCKVO::booGestionarComprimidoBiblioteca(false, root, QStringLiteral("abc"), QStringLiteral("beta"), m_log, nullptr));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/abc/beta")));
    // The blanks around code and version are trimmed before the paths are built, so the files land
    // in abc/beta.
    EXPECT_TRUE(B_DOCKVO::booGestionarComprimidoBiblioteca(true, root, QStringLiteral(" abc "), QStringLiteral("beta "), m_log, &m_manager));
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/abc/beta/F1.SVG")), "<svg>1</svg>");

    // Once something has been fetched, a missing manager is an error, and so is a code that would
    // leave the library.
    EXPECT_FALSE(B_DOCKVO::booGestionarComprimidoBiblioteca(true, root, QStringLiteral("abc"), QStringLiteral("beta"), m_log, nullptr));
    EXPECT_FALSE(B_DOCKVO::booGestionarComprimidoBiblioteca(true, root, QStringLiteral("../abc"), QStringLiteral("beta"), m_log, &m_manager));
    const QStringList log = lines(m_log);
    // One line for each of the two refused calls; the two successful calls before them added none.
    ASSERT_EQ(log.size(), 2);
    for (const QString &line : log)
        EXPECT_TRUE(line.startsWith(QStringLiteral("[ERR]:[booGestionarComprimidoBiblioteca]:[EJEC]:"))) << line.toStdString();
}
