// The online file's builder: loading its element formats, the documents it keeps, the file it
// writes (read back as the viewer reads it and validated against its schema), the spill of
// records to its work file, and every refusal, which leaves nothing new at the path.
#include "LectorFicheroInternet.h"
#include "PrintModuleFixture.h"
#include "clsGestorXML.h"

#include <QDirIterator>
#include <QFileInfo>

#include <functional>

#include <unistd.h>

using zhm::clsGestorXML;

namespace {

// A small definition: three counters, one of them also alternative, and the formats of both
// document kinds over them.
const char *const kDefinicion = R"(
CREATE TABLE MI_OBJETOS (OBJETO TEXT, CAMPO TEXT, CONTADOR LONG, CONTADOR_ALTERNATIVO LONG);
INSERT INTO MI_OBJETOS VALUES ('X', 'A', 1, NULL), ('X', 'B', 2, 0), ('X', 'C', 3, 7);
CREATE TABLE MI_FORMATO_XML (TIPO_DOC TEXT, ORDEN LONG, ELEMENTO TEXT, ORIGEN TEXT, VALOR TEXT,
                             OBLIGATORIO TEXT, LONGITUD LONG);
INSERT INTO MI_FORMATO_XML VALUES
  ('P', 1, 'MODELO', 'CABECERA', 'K_24', 'S', 3),
  ('P', 2, 'NIF', 'CONTADOR', '1', 'S', 9),
  ('P', 3, 'NOMBRE', 'CONTADOR', '2', 'N', 10),
  ('D', 1, 'NIF', 'CONTADOR', '1', 'S', 9),
  ('D', 2, 'NOMBRE', 'CONTADOR', '2', 'N', 10),
  ('D', 3, 'NUM_RECIBO', 'CONTADOR', '7', 'N', 30);
)";

// Builds a document's values under the keys the formats look them up by: the pair {1, "B48000001"}
// is stored as K_1, the counter that the NIF element names.
Collection valores(std::initializer_list<std::pair<int, QString>> p_pares)
{
    Collection coleccion;
    for (const auto &[contador, texto] : p_pares)
        coleccion.add(Variant(texto), QStringLiteral("K_%1").arg(contador));
    return coleccion;
}

// The header keys that go into the root element. K_24 also feeds the MODELO element of the
// presenter's document, and an empty period is how the refusal test gets an empty key.
Collection claves(const QString &p_strPeriodo = QStringLiteral("T"))
{
    Collection coleccion;
    coleccion.add(Variant(QStringLiteral("349")), QStringLiteral("K_24"));
    coleccion.add(Variant(QStringLiteral("2011")), QStringLiteral("K_25"));
    coleccion.add(Variant(p_strPeriodo), QStringLiteral("K_26"));
    return coleccion;
}

class clsGestorXMLTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base class's SetUp, so that one runs only because it is called
        // here, before anything else is prepared.
        PrintModuleFixture::SetUp();
        m_definicion = ownDatabase(QString::fromUtf8(kDefinicion));
        m_gestor.strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        // This value bounds the number of documents: three are accepted under 101, and the refusal
        // test lowers it to 2 to have three refused.
        m_gestor.lngValorConfiguracion1 = 101;
        // The limit on record text kept in memory. At two million the few records of these tests
        // stay there and no work file is made; tests that want a spill build their own manager
        // with a low limit.
        m_gestor.lngValorConfiguracion2 = 2000000;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // manager that has no formats.
        ASSERT_TRUE(m_gestor.booCargarFormatosXML(*m_definicion, QStringLiteral("MI_FORMATO_XML")));
        m_caratulas = path(QStringLiteral("KVI.TMP"));
        // The length is given because the content is meant as bytes, not text: 12 up to the line
        // break, 3 that include 0xff, which is never valid in UTF-8, and 11 more make 26. The
        // archive must give them back unchanged.
        write(m_caratulas, QByteArray("%PRINT-FILE\n\x01\x02\xff page 34921", 26));
    }

    // Three documents: the presenter's with the cover pages, two declarations with records.
    void agregarTres(clsGestorXML &p_gestor)
    {
        // The name holds characters that XML must escape and others outside ASCII, so reading it
        // back checks both the escaping and the encoding. This document alone names the cover
        // pages.
        p_gestor.AgregarDocumento(valores({{1, QStringLiteral("B48000001")}, {2, QStringLiteral("Ñ & <Co> €")}}), Collection(),
                                  {QStringLiteral("0349...presentador")}, true, m_caratulas, 1);
        // The value of counter 7 is a variable in its ($0002$NUM_RECIBO$) form, which the entry
        // shows as VAR:NUM_RECIBO:0002. The two spaces that end the first record must survive the
        // round trip.
        p_gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000002")}, {2, QStringLiteral("Uno")},
                                           {7, QStringLiteral("($0002$NUM_RECIBO$)")}}),
                                  Collection(), {QStringLiteral("1349 uno  "), QStringLiteral("2349 <a&b> \"'")}, false, QString(), 1);
        // No counter 7 here, though the format lists NUM_RECIBO for declarations. The element is
        // not obligatory, so the document is accepted and its value reads as empty.
        p_gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000003")}, {2, QStringLiteral("Dos")}}), Collection(),
                                  {QStringLiteral("1349 dos"), QStringLiteral("2349 Ñ€")}, false, QString(), 1);
    }

    lectorinternet::Fichero leer(const QString &p_strRuta)
    {
        // Each reading unpacks into a numbered folder of its own, leido-1, leido-2 and so on, so
        // an entry left by an earlier reading cannot be taken for the new one.
        const QString carpeta = path(QStringLiteral("leido-%1").arg(++m_lecturas));
        QDir().mkpath(carpeta);
        return lectorinternet::leer(p_strRuta, carpeta);
    }

    // Kept for the whole test because many tests load further managers from it. Members are
    // destroyed in reverse order, so the database outlives m_gestor.
    std::unique_ptr<platform::Database> m_definicion;
    clsGestorXML m_gestor;
    QString m_caratulas;
    int m_lecturas = 0;
};

TEST_F(clsGestorXMLTest, LoadsTheFormatsOfTheReadDatabaseAndTheSchemaDeclaresEveryElement)
{
    clsGestorXML gestor;
    ASSERT_TRUE(gestor.booCargarFormatosXML(readDatabase(), QStringLiteral("MI_FORMATO_XML")));
    EXPECT_TRUE(m_box->shown().isEmpty());
    QFile esquema(lectorinternet::strEsquema());
    ASSERT_TRUE(esquema.open(QIODevice::ReadOnly));
    const QString xsd = QString::fromUtf8(esquema.readAll());
    // The same element can serve both document kinds, hence the DISTINCT: each name needs one
    // declaration in the schema.
    platform::RowReader filas = readDatabase().read(QStringLiteral("SELECT DISTINCT ELEMENTO FROM MI_FORMATO_XML"));
    int elementos = 0;
    while (filas.next()) {
        ++elementos;
        // The schema is searched as plain text, so a declaration has to be written exactly in this
        // form, with these attributes in this order, to be found.
        EXPECT_TRUE(xsd.contains(QStringLiteral("<xs:element name=\"%1\" type=\"Valor\"/>").arg(filas.text(0))))
            << filas.text(0).toStdString();
    }
    // Without this check an empty table would pass, since the loop would have nothing to compare.
    EXPECT_GT(elementos, 0);
}

TEST_F(clsGestorXMLTest, RefusesBadFormatRowsWithABoxNamingTheRow)
{
    struct Caso {
        const char *nombre;
        const char *sql;  // run on the small definition
        const char *enTexto;
    };
    // The small definition explains the limits: its objects give the counters 1, 2, 3 and 7, so 4
    // is unknown, and the 0 that B has as its alternative does not count as one. NIF stands in
    // both kinds already, so a repeat is refused within one kind, not across the two.
    const Caso casos[] = {
        {"unknown kind", "INSERT INTO MI_FORMATO_XML VALUES ('Q', 9, 'NIF', 'CONTADOR', '1', 'N', 9)", "Q 9 NIF"},
        {"unknown source", "INSERT INTO MI_FORMATO_XML VALUES ('D', 9, 'SELLO', 'FORMULA', '1', 'N', 9)", "FORMULA"},
        {"counter no object gives", "INSERT INTO MI_FORMATO_XML VALUES ('D', 9, 'SELLO', 'CONTADOR', '4', 'N', 9)", "4"},
        {"alternative counter 0 is none", "INSERT INTO MI_FORMATO_XML VALUES ('D', 9, 'SELLO', 'CONTADOR', '0', 'N', 9)", "0"},
        {"unknown header key", "INSERT INTO MI_FORMATO_XML VALUES ('P', 9, 'SELLO', 'CABECERA', 'K_27', 'N', 9)", "K_27"},
        {"element repeated", "INSERT INTO MI_FORMATO_XML VALUES ('D', 9, 'NIF', 'CONTADOR', '2', 'N', 9)", "NIF"},
        {"not an XML name", "INSERT INTO MI_FORMATO_XML VALUES ('D', 9, '1NIF', 'CONTADOR', '2', 'N', 9)", "1NIF"},
        {"length 0", "INSERT INTO MI_FORMATO_XML VALUES ('D', 9, 'SELLO', 'CONTADOR', '2', 'N', 0)", "SELLO"},
        {"missing table", "DROP TABLE MI_FORMATO_XML", "MI_FORMATO_XML"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case spoils a database of its own; one that drops the table or adds a bad row would
        // otherwise make the following cases fail for the wrong reason.
        auto definicion = ownDatabase(QString::fromUtf8(kDefinicion));
        definicion->execute(QString::fromUtf8(caso.sql));
        // The fixture's box is shared by the cases, so it is emptied to make the count of 1 below
        // mean one box for this row.
        m_box->clear();
        clsGestorXML gestor;
        EXPECT_FALSE(gestor.booCargarFormatosXML(*definicion, QStringLiteral("MI_FORMATO_XML")));
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown().front().title, QStringLiteral("Cargar Formatos XML"));
        EXPECT_TRUE(m_box->shown().front().text.contains(QString::fromUtf8(caso.enTexto))) << m_box->shown().front().text.toStdString();
    }
    // The alternative counter of a property is a counter an object gives.
    auto definicion = ownDatabase(QString::fromUtf8(kDefinicion));
    // Counter 3 is the one object C gives, so this row is accepted, while the same row with
    // counter 4 is refused above.
    definicion->execute(QStringLiteral("INSERT INTO MI_FORMATO_XML VALUES ('D', 9, 'SELLO', 'CONTADOR', '3', 'N', 9)"));
    clsGestorXML gestor;
    EXPECT_TRUE(gestor.booCargarFormatosXML(*definicion, QStringLiteral("MI_FORMATO_XML")));
}

TEST_F(clsGestorXMLTest, GivesTheValuesOfEachDocumentByKindAndPosition)
{
    agregarTres(m_gestor);
    struct Caso {
        bool presentador;
        int posicion;
        const char *nif;  // nullptr: an empty collection
    };
    // Position 0 belongs to the presenter's document and declarations count from 1. Asking for a
    // declaration at 0, or at 3 when there are two, answers an empty collection and not an error.
    const Caso casos[] = {{true, 0, "B48000001"}, {false, 1, "A48000002"}, {false, 2, "A48000003"},
                          {false, 0, nullptr},   {false, 3, nullptr}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.posicion);
        const Collection encontrados = m_gestor.colValoresDocumento(caso.presentador, caso.posicion);
        if (!caso.nif) {
            EXPECT_TRUE(encontrados.isEmpty());
            continue;
        }
        // Checked fatally because the next line dereferences the pointer.
        ASSERT_NE(encontrados.find(QStringLiteral("K_1")), nullptr);
        EXPECT_EQ(encontrados.find(QStringLiteral("K_1"))->toString(), QString::fromUtf8(caso.nif));
    }
    // Without a presenter document, (True, 0) is empty; a caller's change does not reach the builder.
    clsGestorXML sinPresentador;
    Collection dados = valores({{1, QStringLiteral("A48000002")}});
    // This manager has neither formats nor settings: documents can be added and read back before
    // any are loaded. Its first declaration is at position 1 even though no presenter's document
    // exists.
    sinPresentador.AgregarDocumento(dados, Collection(), {}, false, m_caratulas, 1);
    EXPECT_TRUE(sinPresentador.colValoresDocumento(true, 0).isEmpty());
    // The change comes after the document was added, so the old value on the next line shows that
    // the manager keeps its own copy.
    dados.replace(QStringLiteral("K_1"), Variant(QStringLiteral("cambiado")));
    EXPECT_EQ(sinPresentador.colValoresDocumento(false, 1).find(QStringLiteral("K_1"))->toString(), QStringLiteral("A48000002"));
}

TEST_F(clsGestorXMLTest, WritesAnArchiveThatTheViewerOpensAndTheSchemaAccepts)
{
    agregarTres(m_gestor);
    // The file gets a folder to itself, so that listing the folder later shows at once whether a
    // temporary file was left beside it.
    const QString ruta = path(QStringLiteral("salida/CE2011.349"));
    QDir().mkpath(path(QStringLiteral("salida")));
    // The count of 3 must match the documents added, or the call is refused with E9. The three
    // texts that follow it become VERSION_MAYOR, VERSION_MENOR and VERSION_REVISION in the root.
    ASSERT_TRUE(m_gestor.booGenerarFicheroXML(ruta, claves(), true, 3, QStringLiteral("1"), QStringLiteral("1"),
                                              QStringLiteral("0"), true))
        << m_gestor.strMotivoErrorXML().toStdString();
    EXPECT_TRUE(m_gestor.strCodigoErrorXML().isEmpty());
    // The archive carries the declarants' data, so neither the group nor other users may read it.
    EXPECT_EQ(QFileInfo(ruta).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // Nothing else is left beside it.
    EXPECT_EQ(QDir(path(QStringLiteral("salida"))).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("CE2011.349")});

    const lectorinternet::Fichero fichero = leer(ruta);
    ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
    EXPECT_EQ(QFileInfo(fichero.entrada).fileName(), clsGestorXML::strNombreEntrada());
    // An empty answer means that xmllint found nothing to object to; otherwise the comparison
    // prints its complaint.
    EXPECT_EQ(lectorinternet::strValidarConXmllint(fichero.entrada), QString());
    EXPECT_TRUE(fichero.xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PRESENTACION "));

    // The attributes are compared as a whole map, so an extra one fails the test just as an absent
    // or wrong one does.
    const QMap<QString, QString> raiz{{QStringLiteral("FORMATO"), QStringLiteral("101")},
                                      {QStringLiteral("K_24"), QStringLiteral("349")},
                                      {QStringLiteral("K_25"), QStringLiteral("2011")},
                                      {QStringLiteral("K_26"), QStringLiteral("T")},
                                      {QStringLiteral("VERSION_MAYOR"), QStringLiteral("1")},
                                      {QStringLiteral("VERSION_MENOR"), QStringLiteral("1")},
                                      {QStringLiteral("VERSION_REVISION"), QStringLiteral("0")},
                                      {QStringLiteral("DOCUMENTOS"), QStringLiteral("3")}};
    EXPECT_EQ(fichero.raiz, raiz);
    // Fatal, because the checks that follow index the documents directly.
    ASSERT_EQ(fichero.documentos.size(), 3u);
    const auto &presentador = fichero.documentos[0];
    EXPECT_EQ(presentador.numero, QStringLiteral("1"));
    EXPECT_EQ(presentador.presentador, QStringLiteral("S"));
    // The elements come in the ORDEN of the format rows for the kind P. MODELO has no counter: it
    // is taken from the header key K_24, which is why it reads 349 though no value was given for
    // it.
    EXPECT_EQ(presentador.ordenValores, (QStringList{QStringLiteral("MODELO"), QStringLiteral("NIF"), QStringLiteral("NOMBRE")}));
    EXPECT_EQ(presentador.valores.value(QStringLiteral("MODELO")), QStringLiteral("349"));
    EXPECT_EQ(presentador.valores.value(QStringLiteral("NOMBRE")), QStringLiteral("Ñ & <Co> €"));
    EXPECT_EQ(presentador.registros, QStringList{QStringLiteral("0349...presentador")});
    ASSERT_TRUE(presentador.tieneImpreso);
    // The cover pages come back byte for byte, including those that are not text.
    EXPECT_EQ(presentador.impreso, read(m_caratulas));

    const auto &primera = fichero.documentos[1];
    EXPECT_EQ(primera.numero, QStringLiteral("2"));
    EXPECT_EQ(primera.presentador, QStringLiteral("N"));
    EXPECT_EQ(primera.ordenValores, (QStringList{QStringLiteral("NIF"), QStringLiteral("NOMBRE"), QStringLiteral("NUM_RECIBO")}));
    EXPECT_EQ(primera.valores.value(QStringLiteral("NUM_RECIBO")), QStringLiteral("VAR:NUM_RECIBO:0002"));
    // The raw XML is searched as well, since the reader's values alone would not show the
    // unconverted form standing elsewhere in the entry.
    EXPECT_FALSE(fichero.xml.contains("($0002$NUM_RECIBO$)"));
    EXPECT_EQ(primera.registros, (QStringList{QStringLiteral("1349 uno  "), QStringLiteral("2349 <a&b> \"'")}));
    // Records are numbered from 1 within their document: the first declaration starts at 1 again
    // although the presenter's document had a record before it.
    EXPECT_EQ(primera.ordenes, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FALSE(primera.tieneImpreso);
    EXPECT_EQ(fichero.documentos[2].registros, (QStringList{QStringLiteral("1349 dos"), QStringLiteral("2349 Ñ€")}));
    EXPECT_EQ(fichero.documentos[2].valores.value(QStringLiteral("NUM_RECIBO")), QString());
    // One element a line: every record line opens and closes its element.
    for (const QByteArray &linea : fichero.xml.split('\n')) {
        if (linea.startsWith("<SUBREG")) {
            EXPECT_TRUE(linea.endsWith("</SUBREG>")) << linea.toStdString();
        }
    }
    // The work file and the XML entry's folder are gone; the password is the viewer's setting,
    // so a wrong one opens nothing.
    EXPECT_TRUE(m_gestor.strFicheroTrabajo().isEmpty());
    // Subfolders are listed along with files, so a work folder left empty would be noticed too.
    EXPECT_EQ(QDir(path(QStringLiteral("temp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    clsCompresorZip otraClave;
    otraClave.strPassword = QStringLiteral("otra");
    QDir().mkpath(path(QStringLiteral("otra")));
    EXPECT_FALSE(otraClave.booDescomprimir(ruta, path(QStringLiteral("otra"))));
}

TEST_F(clsGestorXMLTest, SpillsRecordsToItsWorkFileAndWritesTheSameFile)
{
    // Builds the same four documents under a given memory limit. The name of the work file is
    // handed out through trabajo, because after the generation the manager no longer gives it.
    auto generar = [&](int32_t enMemoria, const QString &nombre, QString &trabajo) {
        clsGestorXML gestor;
        gestor.strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        gestor.lngValorConfiguracion1 = 101;
        gestor.lngValorConfiguracion2 = enMemoria;
        EXPECT_TRUE(gestor.booCargarFormatosXML(*m_definicion, QStringLiteral("MI_FORMATO_XML")));
        // These 500 characters and the 1750 of the first declaration already pass a limit of 1000,
        // while the 5750 of all the records are far below two million. So one run spills and the
        // other does not.
        gestor.AgregarDocumento(valores({{1, QStringLiteral("B48000001")}}), Collection(), {QStringLiteral("0").repeated(500)},
                                true, m_caratulas, 1);
        for (int d = 1; d <= 3; ++d) {
            QStringList registros;
            for (int r = 0; r < 7; ++r)
                registros.append(QStringLiteral("%1 Ñ€&<%2>").arg(d).arg(r).leftJustified(250, u' '));
            registros.append(QString());  // an empty record stays a record
            gestor.AgregarDocumento(valores({{1, QStringLiteral("A4800000%1").arg(d)}}), Collection(), registros, false, QString(), 1);
        }
        // Read before the file is generated: the work file is made while documents are added, and
        // its name is cleared once the archive is written.
        trabajo = gestor.strFicheroTrabajo();
        const QString ruta = path(nombre);
        EXPECT_TRUE(gestor.booGenerarFicheroXML(ruta, claves(), true, 4, QStringLiteral("1"), QStringLiteral("1"),
                                                QStringLiteral("0"), true))
            << gestor.strMotivoErrorXML().toStdString();
        EXPECT_TRUE(gestor.strFicheroTrabajo().isEmpty());
        return leer(ruta);
    };
    QString sinTrabajo, conTrabajo;
    const lectorinternet::Fichero enMemoria = generar(2000000, QStringLiteral("memoria.349"), sinTrabajo);
    const lectorinternet::Fichero derramado = generar(1000, QStringLiteral("derramado.349"), conTrabajo);
    EXPECT_TRUE(sinTrabajo.isEmpty());
    ASSERT_FALSE(conTrabajo.isEmpty());
    EXPECT_TRUE(QFileInfo(conTrabajo).fileName().startsWith(QLatin1String("KVO")));
    // The name was noted while the work file was in use, so this shows that the file itself was
    // removed and not just forgotten by the manager.
    EXPECT_FALSE(QFileInfo::exists(conTrabajo));
    // Both must have been read before they are compared, since two failed readings could match by
    // both being empty.
    ASSERT_TRUE(enMemoria.leido && derramado.leido);
    EXPECT_EQ(enMemoria.xml, derramado.xml);
    ASSERT_EQ(derramado.documentos.size(), 4u);
    // Seven filled records and the empty one: the spill must not drop a record that has no
    // characters.
    EXPECT_EQ(derramado.documentos[3].registros.size(), 8);
    EXPECT_EQ(lectorinternet::strValidarConXmllint(derramado.entrada), QString());
}

// Records beyond the limit go to the work file deflated, one run per document: runs of several
// blocks, a limit met inside a document, documents of one record, of none and of empty ones
// give the same entry as every record kept in memory.
TEST_F(clsGestorXMLTest, RecordsDeflatedIntoTheWorkFileGiveTheEntryOfRecordsInMemory)
{
    // The fourth document is never filled in, so it stays without records between two that have
    // them; the last one begins with two empty records.
    std::vector<QStringList> documentos(5);
    documentos[0] = {QStringLiteral("0349 presentador")};
    // The run of x grows from 0 to 699 and starts again, so record ends fall at ever different
    // distances. The 9000 records hold about 3.3 million characters, enough to spread over several
    // blocks, and the closing bar marks where each one ends.
    for (int r = 0; r < 9000; ++r)
        documentos[1].append(QStringLiteral("2349%1 Ñ€&<\"> ").arg(r, 6, 10, QLatin1Char('0')) + QString(r % 700, u'x')
                             + QStringLiteral("|"));
    documentos[2] = {QStringLiteral("1349 solo")};
    documentos[4] = {QString(), QString(), QStringLiteral("2349 <fin>")};
    auto generar = [&](int32_t limite) {
        clsGestorXML gestor;
        gestor.strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        gestor.lngValorConfiguracion1 = 101;
        gestor.lngValorConfiguracion2 = limite;
        EXPECT_TRUE(gestor.booCargarFormatosXML(*m_definicion, QStringLiteral("MI_FORMATO_XML")));
        // The first document takes the part of the presenter and is the one that names the cover
        // pages, without which the file would be refused with E2.
        for (size_t d = 0; d < documentos.size(); ++d)
            gestor.AgregarDocumento(valores({{1, QStringLiteral("A4800000%1").arg(d)}}), Collection(), documentos[d], d == 0,
                                    d == 0 ? m_caratulas : QString(), 1);
        // The limit is part of the name, so the runs do not write over each other's archive.
        const QString ruta = path(QStringLiteral("limite-%1.349").arg(limite));
        EXPECT_TRUE(gestor.booGenerarFicheroXML(ruta, claves(), true, int32_t(documentos.size()), QStringLiteral("1"),
                                                QStringLiteral("1"), QStringLiteral("0"), true))
            << gestor.strMotivoErrorXML().toStdString();
        const lectorinternet::Fichero fichero = leer(ruta);
        EXPECT_TRUE(fichero.leido) << fichero.error.toStdString();
        return fichero.xml;
    };
    // With the largest limit nothing needs to be spilled; this entry is the measure for the
    // others.
    const QByteArray enMemoria = generar(std::numeric_limits<int32_t>::max());
    // Makes sure that the data really are large: if they shrank below three mebibytes, the
    // comparison would no longer cover long runs.
    ASSERT_GT(enMemoria.size(), 3 * (1 << 20));
    // With 0 nothing may stay in memory. 20 leaves room for the 16 characters of the presenter's
    // record but not for the first of the 9000 as well, and 1000000 is reached well inside the
    // second document.
    for (const int32_t limite : {0, 20, 1000000}) {
        SCOPED_TRACE(limite);
        // Compared inside EXPECT_TRUE so that a failure reports a plain false and does not print
        // megabytes of both entries.
        EXPECT_TRUE(generar(limite) == enMemoria);
    }
}

// Each character that needs escaping, and others of one to four UTF-8 bytes, at every place of
// records up to 40 characters long (across the blocks the escaping looks at together): every
// record line is the record escaped as QString::toHtmlEscaped does it, kept in memory or spilled.
TEST_F(clsGestorXMLTest, EscapesEachSpecialCharacterWhereverItStandsInARecord)
{
    QStringList registros;
    // The character given by its four UTF-8 bytes takes two QChars, a surrogate pair, so it can
    // also be split where a block ends. The plain x is the control that must pass unchanged.
    const QStringList caracteres = {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("&"), QStringLiteral("\""),
                                    QStringLiteral("Ñ"), QStringLiteral("€"), QString::fromUtf8("\xF0\x9F\x98\x80"),
                                    QStringLiteral("x")};
    // For each character the lengths 1 to 40 give 1 + 2 + ... + 40 = 820 records, one for each
    // place it can stand. Eight characters make 6560.
    for (const QString &caracter : caracteres)
        for (int largo = 1; largo <= 40; ++largo)
            for (int donde = 0; donde < largo; ++donde)
                registros.append(QString(donde, u'2') + caracter + QString(largo - donde - 1, u'2'));
    QList<QByteArray> esperadas;
    // The expected lines come from Qt's own escaping and not from the manager, so the two are
    // independent. ORDEN counts from 1 while the list counts from 0, hence the i + 1.
    for (int i = 0; i < registros.size(); ++i)
        esperadas.append("<SUBREG ORDEN=\"" + QByteArray::number(i + 1) + "\">" + registros[i].toHtmlEscaped().toUtf8()
                         + "</SUBREG>");
    for (const int32_t limite : {std::numeric_limits<int32_t>::max(), 0}) {
        SCOPED_TRACE(limite);
        clsGestorXML gestor;
        gestor.strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        gestor.lngValorConfiguracion1 = 101;
        gestor.lngValorConfiguracion2 = limite;
        ASSERT_TRUE(gestor.booCargarFormatosXML(*m_definicion, QStringLiteral("MI_FORMATO_XML")));
        // A single declaration without a presenter is accepted, but a document has to name the
        // cover pages, so this one does.
        gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000001")}}), Collection(), registros, false, m_caratulas, 1);
        const QString ruta = path(QStringLiteral("escapes-%1.349").arg(limite));
        ASSERT_TRUE(gestor.booGenerarFicheroXML(ruta, claves(), true, 1, QStringLiteral("1"), QStringLiteral("1"),
                                                QStringLiteral("0"), true))
            << gestor.strMotivoErrorXML().toStdString();
        const lectorinternet::Fichero fichero = leer(ruta);
        ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
        QList<QByteArray> lineas;
        for (const QByteArray &linea : fichero.xml.split('\n'))
            if (linea.startsWith("<SUBREG"))
                lineas.append(linea);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(lineas.size(), esperadas.size());
        // The assertion stops at the first differing record; a fault in the escaping could
        // otherwise print thousands of lines.
        for (int i = 0; i < lineas.size(); ++i)
            ASSERT_EQ(lineas[i], esperadas[i]) << "record " << i + 1;
    }
}

// The entry's bytes are fixed: every value, record and key that needs escaping, empty
// elements, a variable, characters of one to four UTF-8 bytes and the cover pages, written
// with everything in memory, with a spill in the middle of a document and with all records
// spilled, give the same bytes as the file kept beside the tests.
TEST_F(clsGestorXMLTest, WritesTheEntryByteForByteAsTheFixture)
{
    // Ten QChars in all, the last character counting as two, so the value fits the length of 10
    // that NOMBRE allows. A tab is accepted inside a value, unlike the line break and the control
    // character in the refusals.
    const QString raro = QStringLiteral("\t<&>\"'Ñ€") + QString::fromUtf8("\xF0\x9F\x98\x80");
    const QByteArray esperado = read(testsupport::sourceDir() + QStringLiteral("/tests/print-module/esperado/EntradaXML.xml"));
    // An empty result here points to a file that was not read or has no content, and stops the
    // test before each limit reports a difference.
    ASSERT_FALSE(esperado.isEmpty());
    for (const int32_t enMemoria : {2000000, 700, 0}) {
        SCOPED_TRACE(enMemoria);
        clsGestorXML gestor;
        gestor.strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        gestor.lngValorConfiguracion1 = 101;
        gestor.lngValorConfiguracion2 = enMemoria;
        ASSERT_TRUE(gestor.booCargarFormatosXML(*m_definicion, QStringLiteral("MI_FORMATO_XML")));
        QByteArray caratulas;
        // 7 and 256 share no factor, so each stretch of 256 bytes holds every byte value once. The
        // 3000 bytes replace the short cover pages that SetUp wrote.
        for (int i = 0; i < 3000; ++i)
            caratulas.append(char(i * 7 % 256));
        write(m_caratulas, caratulas);
        gestor.AgregarDocumento(valores({{1, QStringLiteral("B48000001")}, {2, raro}}), Collection(),
                                {QStringLiteral("0349 ") + raro, QString()}, true, m_caratulas, 1);
        // Declaration d gets 4 * d records and an empty one, so 5, 9 and 13. The growing counts
        // let the limit of 700 fall inside a document and not between two.
        for (int d = 1; d <= 3; ++d) {
            QStringList registros;
            for (int r = 1; r <= 4 * d; ++r)
                registros.append(QStringLiteral("%1349%2 ").arg(r == 1 ? 1 : 2).arg(r, 4, 10, QLatin1Char('0')) + raro.repeated(r % 3)
                                 + QString(r * 13, u' ') + QStringLiteral("|"));
            registros.append(QString());
            // NOMBRE is cut to 4 characters in the first declaration and 6 in the third, and is
            // empty in the second, which gives the empty element. The first also carries the
            // variable, the others quotes in its place.
            gestor.AgregarDocumento(valores({{1, QStringLiteral("A4800000%1").arg(d)},
                                             {2, d == 2 ? QString() : raro.left(3 + d)},
                                             {7, d == 1 ? QStringLiteral("($0002$NUM_RECIBO$)") : QStringLiteral("\"'")}}),
                                    Collection(), registros, false, QString(), 1);
        }
        // The header keys and, below, the version numbers need escaping too: they are written as
        // attributes, where a bare quote would end the value.
        Collection llaves;
        llaves.add(Variant(QStringLiteral("3&9")), QStringLiteral("K_24"));
        llaves.add(Variant(QStringLiteral("20\"1")), QStringLiteral("K_25"));
        llaves.add(Variant(QStringLiteral("T\t<'")), QStringLiteral("K_26"));
        const QString ruta = path(QStringLiteral("esperado-%1.349").arg(enMemoria));
        ASSERT_TRUE(gestor.booGenerarFicheroXML(ruta, llaves, true, 4, QStringLiteral("1"), QStringLiteral("<2>"),
                                                QStringLiteral("\t3&\""), true))
            << gestor.strMotivoErrorXML().toStdString();
        const lectorinternet::Fichero fichero = leer(ruta);
        ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
        // The entry is compared by hand so that a difference leaves the whole result in a file,
        // where it can be set against the expected one, and not in the test's output.
        if (fichero.xml != esperado) {
            write(path(QStringLiteral("obtenido.xml")), fichero.xml);
            ADD_FAILURE() << "the entry differs; written to " << path(QStringLiteral("obtenido.xml")).toStdString();
        }
    }
}

TEST_F(clsGestorXMLTest, RefusalsLeaveNothingNewAndAnOlderFileAsItWas)
{
    // preparar fills the manager and answers the path to write. documentos is the count passed to
    // the generation, 3 unless a case adds another number of documents or wants the count to be
    // wrong.
    struct Caso {
        const char *nombre;
        const char *codigo;
        std::function<QString(clsGestorXML &)> preparar;  // answers the path to write
        int documentos = 3;
    };
    const QString anterior = path(QStringLiteral("anterior.349"));
    const QByteArray bytesAnteriores("the older file");
    auto normal = [&](clsGestorXML &gestor) {
        agregarTres(gestor);
        return anterior;
    };
    // Makes the preparation for one bad NOMBRE. The text is captured by copy because the parameter
    // is gone by the time the case runs; what is captured by reference lives until the test ends.
    auto conValor = [&](const QString &nombre) {
        return [&, nombre](clsGestorXML &gestor) {
            gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000002")}, {2, nombre}}), Collection(), {}, false,
                                    m_caratulas, 1);
            return anterior;
        };
    };
    // The codes fall into groups: E1 for content that cannot be written, E2 for the cover pages or
    // the path, E9 for a count that does not match. ABCDEFGHIJK is refused for being 11 characters
    // in an element of 10.
    const Caso casos[] = {
        {"too many documents", "E1",
         [&](clsGestorXML &gestor) {
             gestor.lngValorConfiguracion1 = 2;
             agregarTres(gestor);
             return anterior;
         }},
        {"mandatory element empty", "E1",
         [&](clsGestorXML &gestor) {
             // NIF is obligatory, and a value of spaces alone counts as empty.
             gestor.AgregarDocumento(valores({{1, QStringLiteral("   ")}}), Collection(), {}, false, m_caratulas, 1);
             return anterior;
         },
         1},
        {"value longer than its element", "E1", conValor(QStringLiteral("ABCDEFGHIJK")), 1},
        {"control character in a value", "E1", conValor(QStringLiteral("A\x01")), 1},
        {"line break in a value", "E1", conValor(QStringLiteral("A\nB")), 1},
        {"lone surrogate in a value", "E1", conValor(QString(QChar(0xD800))), 1},
        {"control character in a record", "E1",
         [&](clsGestorXML &gestor) {
             // The vertical tab has no place in XML 1.0, not even as a character reference, so it
             // cannot be escaped and the record is refused.
             gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000002")}}), Collection(), {QStringLiteral("1349\x0b")},
                                     false, m_caratulas, 1);
             return anterior;
         },
         1},
        {"control character after a long plain head", "E1",
         [&](clsGestorXML &gestor) {
             // The bad character follows 40 plain ones and has 15 more after it, so a check that
             // looks at blocks of characters must find it past the first ones and not just in the
             // last remainder.
             gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000002")}}), Collection(),
                                     {QStringLiteral("2349").leftJustified(40, u'a') + QChar(0x01) + QStringLiteral("bcdefghijklmnop")},
                                     false, m_caratulas, 1);
             return anterior;
         },
         1},
        {"lone surrogate deep in a long record", "E1",
         [&](clsGestorXML &gestor) {
             // The second half of a surrogate pair without its first has no UTF-8 form. It stands
             // after 300 characters, far from either place where a short record would have it.
             gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000002")}}), Collection(),
                                     {QStringLiteral("2349").leftJustified(300, u' ') + QChar(0xDC00) + QStringLiteral("x")},
                                     false, m_caratulas, 1);
             return anterior;
         },
         1},
        {"empty header key", "E1",
         [&](clsGestorXML &gestor) {
             agregarTres(gestor);
             // The suffix is a message to the loop below, which takes it off the path again and
             // passes an empty period.
             return anterior + QStringLiteral("#sin-periodo");
         }},
        {"cover pages missing", "E2",
         [&](clsGestorXML &gestor) {
             // The file goes before the documents are added, and the refusal is still expected
             // from the generation, which answers false with E2.
             QFile::remove(m_caratulas);
             agregarTres(gestor);
             return anterior;
         }},
        {"cover pages empty", "E2",
         [&](clsGestorXML &gestor) {
             write(m_caratulas, QByteArray());
             agregarTres(gestor);
             return anterior;
         }},
        {"no document carries the cover pages", "E2",
         [&](clsGestorXML &gestor) {
             // The only document names no cover pages, although the file itself is there.
             gestor.AgregarDocumento(valores({{1, QStringLiteral("A48000002")}}), Collection(), {}, false, QString(), 1);
             return anterior;
         },
         1},
        {"relative path", "E2",
         [&](clsGestorXML &gestor) {
             // The documents are those of a good file; the path that normal answers is dropped in
             // favour of a relative one.
             normal(gestor);
             return QStringLiteral("relativo.349");
         }},
        {"folder missing", "E2",
         [&](clsGestorXML &gestor) {
             normal(gestor);
             // The folder is not made on the way: the listing after the call would show no-hay as
             // something new.
             return path(QStringLiteral("no-hay/CE.349"));
         }},
        {"count differs from the documents added", "E9", normal, 4},
    };
    // Made beforehand so that the work folder's own appearance does not change the listings
    // compared below.
    QDir().mkpath(path(QStringLiteral("temp")));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Both files are written anew for each case, since some cases remove or empty the cover
        // pages and the older file has to start with known bytes.
        write(m_caratulas, QByteArray("%PRINT-FILE page 34921"));
        write(anterior, bytesAnteriores);
        clsGestorXML gestor;
        gestor.strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        gestor.lngValorConfiguracion1 = 101;
        // A limit of 10 is passed by the first record of agregarTres, so the refusals with records
        // also have a work file to clear away.
        gestor.lngValorConfiguracion2 = 10;
        ASSERT_TRUE(gestor.booCargarFormatosXML(*m_definicion, QStringLiteral("MI_FORMATO_XML")));
        QString ruta = caso.preparar(gestor);
        Collection llaves = claves();
        if (ruta.endsWith(QLatin1String("#sin-periodo"))) {
            // #sin-periodo has 12 characters, so chopping them leaves the plain path.
            ruta.chop(12);
            llaves = claves(QString());
        }
        // Taken after the preparation, which may itself remove the cover pages, so a difference
        // can only come from the generation.
        const QStringList antes = QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_FALSE(gestor.booGenerarFicheroXML(ruta, llaves, true, caso.documentos, QStringLiteral("1"), QStringLiteral("1"),
                                                 QStringLiteral("0"), true));
        EXPECT_EQ(gestor.strCodigoErrorXML(), QString::fromLatin1(caso.codigo)) << gestor.strMotivoErrorXML().toStdString();
        EXPECT_EQ(read(anterior), bytesAnteriores);
        EXPECT_EQ(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        // The work file goes on a refusal as it does on success, both its name in the manager and
        // the file in the temporary folder.
        EXPECT_TRUE(gestor.strFicheroTrabajo().isEmpty());
        EXPECT_EQ(QDir(path(QStringLiteral("temp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    // The generation answers with a code and a reason and shows no box, unlike the loading of the
    // formats.
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsGestorXMLTest, NeverWritesThroughASymbolicLink)
{
    agregarTres(m_gestor);
    const QString objetivo = path(QStringLiteral("objetivo.txt"));
    write(objetivo, "kept");
    const QString enlace = path(QStringLiteral("enlace.349"));
    // Without a real link the refusal below would prove nothing, hence the fatal check.
    ASSERT_TRUE(QFile::link(objetivo, enlace));
    EXPECT_FALSE(m_gestor.booGenerarFicheroXML(enlace, claves(), true, 3, QStringLiteral("1"), QStringLiteral("1"),
                                               QStringLiteral("0"), true));
    EXPECT_EQ(m_gestor.strCodigoErrorXML(), QStringLiteral("E2"));
    EXPECT_EQ(read(objetivo), QByteArray("kept"));
    // Both ends are checked: the target's bytes, which writing through the link would change, and
    // the link itself, which putting a new file in its place would replace.
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
}

TEST_F(clsGestorXMLTest, AnOlderFileIsReplacedWhole)
{
    agregarTres(m_gestor);
    const QString ruta = path(QStringLiteral("CE.349"));
    write(ruta, "older");
    // The period M differs from the usual T, so the value read back is known to come from this
    // generation.
    ASSERT_TRUE(m_gestor.booGenerarFicheroXML(ruta, claves(QStringLiteral("M")), true, 3, QStringLiteral("1"),
                                              QStringLiteral("1"), QStringLiteral("0"), true));
    const lectorinternet::Fichero fichero = leer(ruta);
    ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
    EXPECT_EQ(fichero.raiz.value(QStringLiteral("K_26")), QStringLiteral("M"));
}

}  // namespace

namespace {

// The paths this process has remembered as its leftovers, from its record in the temporary
// folder.
QStringList recordados(const QString &p_strTemporal)
{
    // Collects bare paths from both kinds of line: "=8:12:99:/a/b" gives "/a/b", the section from
    // the fourth field to the end, so colons inside the path are kept. A line without the equals
    // sign is taken whole.
    QStringList rutas;
    const QDir registros(p_strTemporal + QStringLiteral("/runs"));
    // The record's name starts with the process number, so leftovers remembered by other processes
    // do not show up here.
    for (const QString &lista : registros.entryList({QStringLiteral("%1-*.list").arg(::getpid())}, QDir::Files)) {
        QFile fichero(registros.filePath(lista));
        if (!fichero.open(QIODevice::ReadOnly))
            continue;
        // A line names a path, after what it was once made ("=device:inode:owner:") when it was.
        for (const QString &linea : QString::fromUtf8(fichero.readAll()).split(u'\n', Qt::SkipEmptyParts))
            rutas << (linea.startsWith(u'=') ? linea.section(u':', 3) : linea);
    }
    return rutas;
}

// A prepared file waits beside its place under a temporary name, remembered as a leftover from
// before it exists, until it is put in place or discarded; the older file stays until then.
TEST_F(clsGestorXMLTest, APreparedFileWaitsBesideItsPlaceRememberedUntilPlacedOrDiscarded)
{
    const QString ruta = path(QStringLiteral("salida/CE2011.349"));
    QDir().mkpath(path(QStringLiteral("salida")));
    // The same steps run for both endings; they part after the preparation and meet again in the
    // last four checks, which must hold either way.
    for (const bool colocar : {true, false}) {
        SCOPED_TRACE(colocar ? "placed" : "discarded");
        // Written again on each pass, because the first one ends with the new archive in this
        // place.
        write(ruta, "older");
        clsGestorXML gestor;
        gestor.strFicheroAuxiliar = path(QStringLiteral("KVONET.TXT"));
        gestor.lngValorConfiguracion1 = 101;
        gestor.lngValorConfiguracion2 = 10;
        ASSERT_TRUE(gestor.booCargarFormatosXML(*m_definicion, QStringLiteral("MI_FORMATO_XML")));
        agregarTres(gestor);
        // Preparing does all that can be refused for content, and the place is not touched yet.
        // The older file is therefore still whole while the caller decides between
        // booColocarFicheroXML and DescartarFicheroXML.
        ASSERT_TRUE(gestor.booPrepararFicheroXML(ruta, claves(), 3, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")))
            << gestor.strMotivoErrorXML().toStdString();
        // Noted now because placing or discarding clears the name, and the checks at the end need
        // it to look for the file.
        const QString preparado = gestor.strFicheroPreparado();
        EXPECT_EQ(QFileInfo(preparado).absolutePath(), path(QStringLiteral("salida")));
        EXPECT_TRUE(QFileInfo(preparado).fileName().startsWith(QLatin1String("349"))) << preparado.toStdString();
        EXPECT_TRUE(preparado.endsWith(QLatin1String(".TMP")));
        EXPECT_EQ(QFileInfo(preparado).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
        EXPECT_EQ(read(ruta), QByteArray("older"));
        // The record lies in the runs folder inside the temporary one and is still needed at this
        // point, so the next check lists files alone and not folders.
        EXPECT_TRUE(recordados(path(QStringLiteral("temp"))).contains(preparado));
        // The work files are gone already: only the archive waits.
        EXPECT_EQ(QDir(path(QStringLiteral("temp"))).entryList(QDir::Files), QStringList());
        if (colocar) {
            ASSERT_TRUE(gestor.booColocarFicheroXML()) << gestor.strMotivoErrorXML().toStdString();
            EXPECT_TRUE(leer(ruta).leido);
        } else {
            // Discarding gives up the prepared archive for good: the older file keeps its bytes,
            // and a later attempt to place answers false because nothing waits any more.
            gestor.DescartarFicheroXML();
            EXPECT_EQ(read(ruta), QByteArray("older"));
            EXPECT_FALSE(gestor.booColocarFicheroXML());
        }
        EXPECT_TRUE(gestor.strFicheroPreparado().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(preparado));
        // The record must let go of the path too, or the placed or discarded file would still be
        // listed as a leftover of this process.
        EXPECT_FALSE(recordados(path(QStringLiteral("temp"))).contains(preparado));
        EXPECT_EQ(QDir(path(QStringLiteral("salida"))).entryList(QDir::Files), QStringList{QStringLiteral("CE2011.349")});
    }
}

}  // namespace
