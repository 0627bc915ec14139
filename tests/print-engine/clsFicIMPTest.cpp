// Printed-form document packages: written and read back byte for byte, every way a package can
// be wrong, and an XML package whose print records come from a local FTP server.

#include "ConversionFixture.h"
#include "DocumentFixture.h"
#include "FtpServer.h"
#include "KVG_FINI.h"
#include "ServerLibrary.h"
#include "StorageEngine.h"
#include "clsB64.h"
#include "clsConversorFormatos.h"
#include "clsFTP.h"
#include "clsFicIMP.h"
#include "clsGesDocKVO.h"
#include "clsKvoMD5.h"
#include "clsServicioZip.h"

#include <QRandomGenerator>

namespace {

QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray out(n, '\0');
    for (auto &b : out)
        b = char(random.bounded(256));
    return out;
}

class clsFicIMPTest : public DocumentDatabaseFixture {
protected:
    std::unique_ptr<clsFicIMP> package(const QString &table = QStringLiteral("FORMATO_KVO"))
    {
        auto file = std::make_unique<clsFicIMP>();
        EXPECT_TRUE(file->booCargarFormato(*m_db, m_log, table)) << lines(m_log).join('\n').toStdString();
        return file;
    }
    // Saves a package of the pictures (code, bytes) and variables; answers its path.
    QString save(const QList<std::pair<QString, QByteArray>> &pictures, const QList<std::pair<QString, QString>> &variables,
                 const QByteArray &rim, int rimCount, bool withVariables = true)
    {
        QList<std::pair<QString, QString>> files;
        int n = 0;
        for (const auto &[code, bytes] : pictures)
            files << std::pair(code, write(QStringLiteral("in/pic%1.svg").arg(++n), bytes));
        const QString rimFile = write(QStringLiteral("in/records.rim"), rim);
        const Collection wmf = items(files, QStringLiteral("CODIGO"), QStringLiteral("FICHERO"));
        const Collection vars = items(variables, QStringLiteral("NOMBRE"), QStringLiteral("VALOR"));
        QString result;
        m_log.reset();
        auto writer = package();
        const bool ok = writer->booGenerarFichero(rimFile, rimCount, wmf, withVariables ? &vars : nullptr, result, m_log);
        EXPECT_TRUE(ok) << lines(m_log).join('\n').toStdString();
        return ok ? result : QString();
    }
    static QMap<QString, QString> variables(const clsFicIMP &file)
    {
        QMap<QString, QString> out;
        for (const auto &entry : *file.colVariables) {
            const Collection item = *entry.value.toCollection();
            EXPECT_EQ(entry.key, item.item(QStringLiteral("NOMBRE")).toString());
            out.insert(entry.key, item.item(QStringLiteral("VALOR")).toString());
        }
        return out;
    }
    // Replaces the package's mark with a right one for its present bytes.
    static void remark(const QString &file, const QByteArray &body)
    {
        ASSERT_TRUE(testsupport::writeFile(file, body));
        clsKvoMD5 mark;
        mark.booUtilizarTemporal = false;
        ASSERT_TRUE(mark.booCodificarFichero(file));
    }
    static QByteArray body(const QString &file)
    {
        const QByteArray bytes = testsupport::readFile(file);
        return bytes.left(bytes.size() - 35);
    }

    std::optional<Collection> m_log;
};

const QByteArray kRim = "DOC: CODIGO_APLICACION='M349' FECHA='2026/03/09'\r\n"
                        "PAG: COD_PAGINA='P1' DESCRIPCION='Hoja de Añibarro'\r\n"
                        "   \r\n"
                        "CAM: PX='1' PY='2' VALOR='x'\r\n"
                        "\r\n";

}  // namespace

TEST_F(clsFicIMPTest, aPackageReadsBackItsPicturesRecordsAndVariables)
{
    struct Case {
        int pictures;
        QList<std::pair<QString, QString>> variables;
        bool withList;
    };
    const Case cases[] = {
        {0, {}, false},
        {1, {}, true},
        {3, {{QStringLiteral(" modelo "), QStringLiteral(" 349 ")}, {QStringLiteral("Idioma"), QStringLiteral("E")}}, true},
        {1, {{QStringLiteral("VERSION"), QString()}, {QStringLiteral("online"), QStringLiteral("n")}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pictures);
        QList<std::pair<QString, QByteArray>> pictures;
        const int sizes[] = {5000, 0, 12001};
        for (int i = 0; i < c.pictures; ++i)
            pictures << std::pair(QStringLiteral("PAG%1").arg(i + 1), randomBytes(sizes[i], i));
        const QString saved = save(pictures, c.variables, kRim, 3, c.withList);
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_TRUE(saved.startsWith(path(QStringLiteral("temp/KVO"))));
        QStringList extracted;
        {
            auto reader = package();
            bool resave = true;
            m_log.reset();
            ASSERT_TRUE(reader->booCargar(saved, nullptr, resave, m_log)) << lines(m_log).join('\n').toStdString();
            EXPECT_FALSE(resave);
            QStringList records;
            for (const auto &entry : *reader->colRegsRIM)
                records << entry.value.toString();
            EXPECT_EQ(records, (QStringList{QStringLiteral("DOC: CODIGO_APLICACION='M349' FECHA='2026/03/09'"),
                                            QStringLiteral("PAG: COD_PAGINA='P1' DESCRIPCION='Hoja de Añibarro'"),
                                            QStringLiteral("CAM: PX='1' PY='2' VALOR='x'")}));
            ASSERT_EQ(reader->colArchivosWMF->count(), c.pictures);
            for (int i = 0; i < c.pictures; ++i) {
                const Collection item = *reader->colArchivosWMF->item(pictures[i].first).toCollection();
                extracted << item.item(QStringLiteral("ARCHIVO")).toString();
                EXPECT_EQ(testsupport::readFile(extracted.last()), pictures[i].second);
                EXPECT_EQ(reader->colArchivosWMF->key(i + 1), pictures[i].first);
            }
            QMap<QString, QString> expected{{QStringLiteral("VERSION"), QStringLiteral("V0100")}, {QStringLiteral("ONLINE"), QStringLiteral("S")}};
            for (const auto &[name, value] : c.variables)
                expected.insert(name.trimmed().toUpper(), value.trimmed().isEmpty() && name == u"VERSION" ? QStringLiteral("V0100") : value.trimmed());
            EXPECT_EQ(variables(*reader), expected);
            EXPECT_FALSE(reader->objFTP);
        }
        for (const QString &file : extracted)
            EXPECT_FALSE(QFile::exists(file)) << "released with the object";
        QFile::remove(saved);
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
}

TEST_F(clsFicIMPTest, wrongPackagesAreRefusedWithTheirLines)
{
    const QString good = save({{QStringLiteral("PAG1"), randomBytes(3000, 1)}}, {{QStringLiteral("A"), QStringLiteral("1")}}, kRim, 3);
    ASSERT_FALSE(good.isEmpty());
    const QByteArray goodBody = body(good);
    struct Case {
        const char *what;
        std::function<void(const QString &)> damage;
        bool loads;
        QStringList expected;  // error lines that must appear, by their start
    };
    const Case cases[] = {
        {"a wrong mark",
         [&](const QString &f) {
             QByteArray b = testsupport::readFile(good);
             b[200] = char(b[200] ^ 1);
             testsupport::writeFile(f, b);
         },
         false,
         {QStringLiteral("[ERR]:[booCargar]:Error MD5: "), QStringLiteral("[ERR]:[booCargar]:Error de comprobación MD5: ")}},
        {"no mark at all", [&](const QString &f) { testsupport::writeFile(f, goodBody); }, false,
         {QStringLiteral("[ERR]:[booCargar]:Error de comprobación MD5: ")}},
        {"TIPO in lower case",
         [&](const QString &f) { remark(f, QByteArray(goodBody).replace("DEFIMPWMF+RIM", "DEFimpWMF+RIM")); }, false,
         {QStringLiteral("[ERR]:[booCargar]:Tipo de fichero no tratable.")}},
        {"SUBTIPO in lower case", [&](const QString &f) { remark(f, QByteArray(goodBody).replace("DEFIMPWMF+RIM", "DEFIMPwmf+rim")); },
         true, {}},
        {"a truncated package", [&](const QString &f) { remark(f, goodBody.left(goodBody.size() - 40)); }, false,
         {QStringLiteral("[ERR]:[booCargarFichero_Formato1]:Error al extraer los registros RIM."),
          QStringLiteral("[ERR]:[booCargar]:Error al cargar Fichero Formato1")}},
        {"a head cut short", [&](const QString &f) { remark(f, goodBody.left(20)); }, false,
         {QStringLiteral("[ERR]:[booCargarRegistro]:")}},
        {"an unknown head line", [&](const QString &f) { remark(f, "XYZ\r\n" + goodBody); }, false,
         {QStringLiteral("[ERR]:[booCargarRegistro]:No se pudo identificar el registro.")}},
        {"an empty file", [&](const QString &f) { testsupport::writeFile(f, QByteArray()); }, false,
         {QStringLiteral("[ERR]:[booCargarRegistro]:Fin de fichero no esperado")}},
        {"a missing file", [&](const QString &f) { QFile::remove(f); }, false,
         {QStringLiteral("[ERR]:[booCargar]:No se encuentra '")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("damaged.kvo"));
        c.damage(file);
        auto reader = package();
        bool resave = true;
        m_log.reset();
        EXPECT_EQ(reader->booCargar(file, nullptr, resave, m_log), c.loads);
        const QStringList errors = errorLines(m_log);
        for (const QString &expected : c.expected)
            EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const QString &l) { return l.startsWith(expected); }))
                << expected.toStdString() << "\n" << errors.join('\n').toStdString();
        if (!c.loads) {
            EXPECT_FALSE(errors.isEmpty());
        }
        reader.reset();
        EXPECT_EQ(temporaryFiles(), QStringList{good});
    }
}

TEST_F(clsFicIMPTest, repeatedNamesAndCountsThatDoNotAddUpFailTheLoad)
{
    struct Case {
        const char *what;
        QList<std::pair<QString, QByteArray>> pictures;
        QList<std::pair<QString, QString>> variables;
        int rimCount;
        QString expected;
    };
    const Case cases[] = {
        {"a repeated variable", {}, {{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("a"), QStringLiteral("2")}}, 3,
         QStringLiteral("[ERR]:[booCargar]:Error al cargar Fichero Formato1")},
        {"a repeated picture", {{QStringLiteral("P"), "1"}, {QStringLiteral("P"), "2"}}, {}, 3,
         QStringLiteral("[ERR]:[booCargarFichero_Formato1]:[EJEC]:")},
        {"a record count that differs", {}, {}, 4,
         QStringLiteral("[ERR]:[booCargarFichero_Formato1]:El número de registros RIM cargados 3 no es el esperado.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString saved = save(c.pictures, c.variables, kRim, c.rimCount);
        auto reader = package();
        bool resave = false;
        m_log.reset();
        EXPECT_FALSE(reader->booCargar(saved, nullptr, resave, m_log));
        EXPECT_TRUE(errorLines(m_log).filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(c.expected))).size() > 0)
            << errorLines(m_log).join('\n').toStdString();
        reader.reset();
        QFile::remove(saved);
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
    // Text without "=", or starting with it, adds nothing.
    const QString saved = save({}, {{QStringLiteral("SIN"), QString()}}, kRim, 3);
    write(QStringLiteral("raw.kvo"), QByteArray(body(saved)).replace("VR:SIN=", "VR:SIN "));
    remark(path(QStringLiteral("raw.kvo")), body(path(QStringLiteral("raw.kvo"))));
    auto reader = package();
    bool resave = false;
    ASSERT_TRUE(reader->booCargar(path(QStringLiteral("raw.kvo")), nullptr, resave, m_log));
    EXPECT_EQ(variables(*reader).keys(), (QStringList{QStringLiteral("ONLINE"), QStringLiteral("VERSION")}));
}

TEST_F(clsFicIMPTest, aSaveRefusesWhatWouldMakeABrokenPackageAndKeepsThePasswordOutOfTheLog)
{
    const QString existing = write(QStringLiteral("out/existing.kvo"), "an older package");
    QString target = existing;
    auto writer = package();
    m_log.reset();
    // A missing print-record file: nothing created or deleted.
    EXPECT_FALSE(writer->booGenerarFichero(path(QStringLiteral("none.rim")), 1, Collection(), nullptr, target, m_log));
    EXPECT_EQ(lines(m_log).last(), QStringLiteral("[ERR]:[booGenerarFichero]:No se encuentra el archivo RIM '") + path(QStringLiteral("none.rim")) +
                                       QStringLiteral("'."));
    EXPECT_EQ(testsupport::readFile(existing), "an older package");

    // A picture code wider than its field, or a variable wider than 250: no package.
    const QString rim = write(QStringLiteral("in/r.rim"), kRim);
    const QString picture = write(QStringLiteral("in/p.svg"), "<svg/>");
    Collection wide = items({{QString(21, u'C'), picture}}, QStringLiteral("CODIGO"), QStringLiteral("FICHERO"));
    QString fresh;
    EXPECT_FALSE(writer->booGenerarFichero(rim, 3, wide, nullptr, fresh, m_log));
    EXPECT_TRUE(fresh.isEmpty());
    const Collection longVariable = items({{QStringLiteral("X"), QString(250, u'v')}}, QStringLiteral("NOMBRE"), QStringLiteral("VALOR"));
    EXPECT_FALSE(writer->booGenerarFichero(rim, 3, Collection(), &longVariable, target, m_log));
    EXPECT_EQ(testsupport::readFile(existing), "an older package");
    EXPECT_EQ(temporaryFiles(), QStringList());

    // A format whose count field is two digits wide: 123 records would be written as 23.
    m_db->executeScript(QStringLiteral("CREATE TABLE FORMATO_CORTO AS SELECT * FROM FORMATO_KVO;"
                                       "UPDATE FORMATO_CORTO SET LONGITUD = 2 WHERE CAMPO = 'NUM_RIM';"));
    auto shortWriter = package(QStringLiteral("FORMATO_CORTO"));
    m_log.reset();
    EXPECT_FALSE(shortWriter->booGenerarFichero(rim, 123, Collection(), nullptr, target, m_log));
    EXPECT_TRUE(lines(m_log).contains(QStringLiteral("[ERR]:[booGenerarFichero]:El valor '123' no cabe en el campo NUM_RIM del registro CF1.")));
    EXPECT_EQ(testsupport::readFile(existing), "an older package");
    EXPECT_TRUE(shortWriter->booGenerarFichero(rim, 99, Collection(), nullptr, target, m_log));  // fits: written over the old one

    // The password's value never reaches the log, written or read.
    const QString saved = save({}, {{QStringLiteral("Password"), QStringLiteral("Batzarra-48-secreto")}, {QStringLiteral("USUARIO"), QStringLiteral("u")}},
                               kRim, 3);
    QStringList all = lines(m_log);
    auto reader = package();
    bool resave = false;
    ASSERT_TRUE(reader->booCargar(saved, nullptr, resave, m_log));
    all << lines(m_log);
    EXPECT_EQ(variables(*reader).value(QStringLiteral("PASSWORD")), QStringLiteral("Batzarra-48-secreto"));
    EXPECT_FALSE(all.join('\n').contains(QStringLiteral("Batzarra")));
    EXPECT_TRUE(all.join('\n').contains(QStringLiteral("PASSWORD")));
}

namespace {

class clsFicIMPXmlTest : public clsFicIMPTest {
protected:
    void SetUp() override
    {
        clsFicIMPTest::SetUp();
        clsConversorFormatos::setClock([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 41)); });
        ASSERT_TRUE(serverlibrary::write(path(QStringLiteral("server")),
                                         {{QStringLiteral("PAG1C.SVG"), QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>")}}));
        m_server.emplace(path(QStringLiteral("server")), path(QStringLiteral("commands.log")));
        ASSERT_TRUE(m_server->running());
        m_manager.objInterfaz = std::make_shared<clsServicioZip>();
        m_manager.strBiblioteca = path(QStringLiteral("lib"));
        m_manager.strArchivoINI = path(QStringLiteral("windows/VISOR.INI"));
        m_box->setDefaultAnswer(platform::MsgAnswer::Ok);
    }
    void TearDown() override
    {
        clsConversorFormatos::setClock({});
        m_server.reset();
        clsFicIMPTest::TearDown();
    }
    QString xmlFile()
    {
        return write(QStringLiteral("doc.kvo"),
                     conversionfixture::xmlPackage({QStringLiteral("URL=") + m_server->address(), QStringLiteral("USUARIO=") + FtpServer::user(),
                                 QStringLiteral("PASSWORD=") + FtpServer::password(), QStringLiteral("CODIGO=M349"),
                                 QStringLiteral("VERSION=V0100"), QStringLiteral("MODELO=m349"), QStringLiteral("IDIOMA=C")},
                                conversionfixture::kXrp));
    }
    std::optional<FtpServer> m_server;
    clsGesDocKVO m_manager;
};

}  // namespace

TEST_F(clsFicIMPXmlTest, anXmlPackageFetchesItsDefinitionsAndLibraryAndGeneratesItsRecords)
{
    using namespace conversionfixture;
    KVG_FINI::EscribirINI(m_manager.strArchivoINI, QStringLiteral("Opciones"), QStringLiteral("ServidoresFTP"), m_server->address());
    const QString file = xmlFile();
    auto reader = package();
    bool resave = false;
    m_log.reset();
    ASSERT_TRUE(reader->booCargar(file, &m_manager, resave, m_log)) << lines(m_log).join('\n').toStdString();
    EXPECT_TRUE(resave);
    EXPECT_TRUE(errorLines(m_log).filter(QStringLiteral("Error MD5")).size() == 1);  // no mark: logged, loaded
    QStringList records;
    for (const auto &entry : *reader->colRegsRIM)
        records << entry.value.toString();
    ASSERT_EQ(records.size(), 6);
    EXPECT_EQ(records[0], doc(QStringLiteral("M349"), QStringLiteral("V0100")));
    EXPECT_EQ(records[5], cam(QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("Castellano  "), QStringLiteral("TXT")));
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/V0100/PAG1C.SVG"))), "<svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/V0100/CPOS.TXT"))), kCpos);
    EXPECT_EQ(reader->objFTP->strURL, m_server->address());
    EXPECT_TRUE(m_server->received(QStringLiteral("RETR M349_V0100.KVL")));
    EXPECT_FALSE(m_server->commands().contains(QStringLiteral("RETR DOCS.TXT")));  // the library brings them
    const QString everything = lines(m_log).join('\n') + m_server->commands().join('\n');
    EXPECT_FALSE(everything.contains(FtpServer::password()));
    EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST_F(clsFicIMPXmlTest, aFetchedLibraryThatDoesNotUnpackGivesTheOldPackageBack)
{
    KVG_FINI::EscribirINI(m_manager.strArchivoINI, QStringLiteral("Opciones"), QStringLiteral("ServidoresFTP"), m_server->address());
    // The server's package is no package; the old one is there but a definition file is not.
    write(QStringLiteral("server/M349/M349_V0100.KVL"), "this is not a zip archive");
    write(QStringLiteral("lib/M349/M349_V0100.KVL"), "the old package");
    const QString file = xmlFile();
    auto reader = package();
    bool resave = false;
    m_log.reset();
    EXPECT_FALSE(reader->booCargar(file, &m_manager, resave, m_log));
    EXPECT_TRUE(m_server->received(QStringLiteral("RETR M349_V0100.KVL")));
    EXPECT_EQ(testsupport::readFile(path(QStringLiteral("lib/M349/M349_V0100.KVL"))), "the old package");
    EXPECT_EQ(QDir(path(QStringLiteral("lib/M349"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("M349_V0100.KVL")});
    EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST_F(clsFicIMPXmlTest, aServerOutsideTheAllowListIsNeverContacted)
{
    const QString file = xmlFile();
    auto reader = package();
    bool resave = false;
    m_log.reset();
    EXPECT_FALSE(reader->booCargar(file, &m_manager, resave, m_log));  // no allow list, no FTP object of the manager
    EXPECT_TRUE(lines(m_log).contains(QStringLiteral("[ERR]:[booGenerarArchivoRIM]:El objeto FTP no está creado.")));
    EXPECT_TRUE(lines(m_log).contains(QStringLiteral("[ERR]:[booCargar]:Error al cargar Fichero Formato2")));
    EXPECT_TRUE(m_server->commands().isEmpty());

    // A package naming a folder outside the library is refused before any transfer.
    m_manager.objFTP = std::make_shared<clsFTP>();
    m_manager.objFTP->strURL = m_server->address();
    m_manager.objFTP->strUsuario = FtpServer::user();
    m_manager.objFTP->strPassword = FtpServer::password();
    write(QStringLiteral("evil.kvo"), conversionfixture::xmlPackage({QStringLiteral("CODIGO=../../M349"), QStringLiteral("MODELO=m349")}, conversionfixture::kXrp));
    m_log.reset();
    EXPECT_FALSE(reader->booCargar(path(QStringLiteral("evil.kvo")), &m_manager, resave, m_log));
    EXPECT_TRUE(m_server->commands().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("M349"))));
    EXPECT_EQ(temporaryFiles(), QStringList());
}
