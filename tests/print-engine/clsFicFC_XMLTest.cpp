// The partida XML file: what a file-mode run with an XML file name leaves (lists renumbered in
// place, later TFI pages gone, reinvestment partidas added, all inside the common format's
// envelope), the writer's refusals of a wrong call order, and passes that fail leaving the file
// as the previous pass left it.

#include "ObjetoPropiedadFixture.h"
#include "PrintEngineFixture.h"
#include "SharedSetUp.h"
#include "clsFicFC_XML.h"

#include <QXmlStreamReader>
#include <csignal>
#include <sys/resource.h>

namespace {

using sharedsetup::bytesOrMissing;

// Checks the XML file that clsFicFC_XML leaves, reached by three routes: a document run, the
// processor's file mode and direct calls to the writer. Lines are accepted between booCrear and
// booCerrar. Closing then runs passes over the written file, first the lists, then the page 25 and
// reinvestment work, then the envelope. Tests parse the result into pages and partidas with
// paginas(), or compare raw bytes where escapes, line ends or indentation matter. For direct
// calls, partida() and lineas() build the input lines.
struct Partida {
    QString codigo;
    QString secuencia;
    QString valor;
    QString tipo;
};

// Partidas stay in file order, because the tests check where generated ones and list entries are
// placed, not just that they exist.
struct Pagina {
    QString num;
    QList<Partida> partidas;
};

class clsFicFC_XMLTest : public PrintEngineFixture {
protected:
    // The page groups of a common-format file read as XML; the reader must find no fault.
    static QList<Pagina> paginas(const QString &fichero, QString *nomd = nullptr)
    {
        // Each PAGINA start opens a new entry and each PARTIDA start opens one in the latest page,
        // so the fields that follow always belong to the last entry. Elements before the first
        // partida, such as those of the envelope, match no branch and are skipped.
        QList<Pagina> out;
        QXmlStreamReader xml(bytesOrMissing(fichero));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"PAGINA") {
                out.append(Pagina{xml.attributes().value(QStringLiteral("NUM")).toString(), {}});
            } else if (xml.name() == u"PARTIDA") {
                out.last().partidas.append(Partida{});
            } else if (xml.name() == u"NOMD" && nomd) {
                *nomd = xml.readElementText();
            } else if (!out.isEmpty() && !out.last().partidas.isEmpty()) {
                Partida &p = out.last().partidas.last();
                const QString name = xml.name().toString();
                // Reads up to the end tag, for fields that are not kept as well. A field with an
                // element inside it would set the reader's error, which the check after the loop
                // reports.
                const QString text = xml.readElementText();
                if (name == u"CODIGO")
                    p.codigo = text;
                else if (name == u"SECUENCIA")
                    p.secuencia = text;
                else if (name == u"VALOR")
                    p.valor = text;
                else if (name == u"TIPO")
                    p.tipo = text;
            }
        }
        // An error also makes atEnd() true, so a cut or malformed file leaves the loop normally
        // and is caught only here.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return out;
    }

    static QStringList codigos(const Pagina &p)
    {
        QStringList out;
        for (const Partida &x : p.partidas)
            out << x.codigo;
        return out;
    }

    // The lines of a PARTIDA element as the engine writes them.
    static QStringList partida(int codigo, int secuencia, const QString &valor)
    {
        // partida(5, 1, "a") gives eight lines with code 5, sequence 1, value a and fixed type and
        // position. The value goes in unescaped, so callers pass plain letters.
        return {QStringLiteral("   <PARTIDA>"), QStringLiteral("      <CODIGO>%1</CODIGO>").arg(codigo),
                QStringLiteral("      <SECUENCIA>%1</SECUENCIA>").arg(secuencia), QStringLiteral("      <VALOR>%1</VALOR>").arg(valor),
                QStringLiteral("      <TIPO>TXT</TIPO>"), QStringLiteral("      <PX>1</PX>"), QStringLiteral("      <PY>2</PY>"),
                QStringLiteral("   </PARTIDA>")};
    }

    static Collection lineas(const QStringList &l)
    {
        Collection c;
        for (const QString &s : l)
            c.add(s);
        return c;
    }

    // Lists files only, not folders, in the test's root. A temporary file that a pass left beside
    // the XML would show up here.
    QStringList ficheros() const { return QDir(m_root.path()).entryList(QDir::Files); }
};

// Prints five pages through the document class and checks the finished file: list entries gathered
// and renumbered, the second page 25 gone, reinvestment partidas added and special characters
// kept.
TEST_F(clsFicFC_XMLTest, aFileModeRunWithAnXmlFileNameLeavesTheCompletedCommonFormatFile)
{
    // 3001 keeps its own sequence in the lists.
    m_db->executeScript(QStringLiteral("INSERT INTO MI_TOTALES_ANEXOS1_2 (NUM_PARTIDA) VALUES (3001);"));
    const auto processor = parent();
    ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("run")));
    const QString xml = path(QStringLiteral("DECLARACION.XML"));
    F_PROCESADOR_DOC doc;
    ASSERT_TRUE(doc.booIniciarDOC(path(QStringLiteral("run")), QStringLiteral("I"), QStringLiteral("ref"), 0, processor.get(), xml,
                                  valoresObjetoPropiedad()));
    // Passing an XML file name to booIniciarDOC is what turns this mode on.
    ASSERT_TRUE(doc.booModoGeneracionFicXML());
    int x = 0;
    const auto pagina = [&](const char *num) {
        doc.NuevaPagina();
        ASSERT_TRUE(doc.booCargarPreimpreso(QStringLiteral("PRB01_C.SVG"), QStringLiteral("1"), QString(), QStringLiteral("V"), QString(),
                                            QStringLiteral("PRB01"), QString::fromUtf8(num)));
    };
    const auto valor = [&](const char *v, const char *tipo, int numero, int secuencia, const char *lista = "") {
        // Without a list name both the list flag and the name are passed empty, so the value is
        // written directly to its page.
        const bool enLista = *lista;
        ASSERT_TRUE(doc.booImprimirValor(x += 10, 200, QString::fromUtf8(v), QStringLiteral("TXT"), QStringLiteral("7"), secuencia, false,
                                         numero, QString::fromUtf8(tipo), enLista ? QStringLiteral("S") : QString(),
                                         QString::fromUtf8(lista), QString(), QString(), false));
    };
    pagina("1");
    // Holds an ampersand, which XML must escape, and a euro sign, which ISO-8859-1 cannot
    // represent and which therefore needs a character reference.
    valor("A&B €", "TX", 101, 0);
    valor("100,00", "IM", 1815, 1);  // a reinvestment source
    // Two values with the same sequence belong to one list entry, so after renumbering they must
    // still share a number.
    valor("x1", "TX", 3000, 5, "L1");
    valor("x2", "TX", 3000, 5, "L1");
    pagina("2");  // the list goes on over a second page
    valor("y", "TX", 102, 0);
    // The list name is in small letters here and must still be taken as the same list. Its
    // sequence 7 becomes 2, the entry after the one that had 5.
    valor("x3", "TX", 3000, 7, "l1");
    valor("n1", "TX", 3001, 8, "L1");
    pagina("25");
    valor("tfi-1", "TX", 103, 0);
    valor("5,00", "IM", 1821, 1);
    pagina("25");  // the TFI page again: removed with what it would generate
    valor("tfi-2", "TX", 104, 0);
    valor("6,00", "IM", 1827, 1);
    // This number begins with 25 but is a different page, so it must not be removed along with the
    // repeated one.
    pagina("250");
    valor("p250", "TX", 105, 0);
    doc.FinDocumento();
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();

    QString nomd;
    const QList<Pagina> p = paginas(xml, &nomd);
    EXPECT_EQ(nomd, QStringLiteral("Ola & <Hijos> €"));
    // Five pages were printed and the second page 25 is dropped, which leaves 1, 2, 25 and 250.
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p[0].num, QStringLiteral("1"));
    // The list entries printed on page 2 appear on page 1, where the list began. 1814 and 1817
    // were not printed: they are generated right after their source, 1815.
    EXPECT_EQ(codigos(p[0]), (QStringList{"101", "1815", "1814", "1817", "3000", "3000", "3000", "3001"}));
    EXPECT_EQ(p[0].partidas[0].valor, QStringLiteral("A&B €"));
    EXPECT_EQ(p[0].partidas[2].valor, QStringLiteral("Hasta 31-12-1983"));
    EXPECT_EQ(p[0].partidas[3].valor, QStringLiteral("2.231"));
    EXPECT_EQ(p[0].partidas[3].tipo, QStringLiteral("PCT"));
    QStringList secuencias;
    for (int i = 4; i < 8; ++i)
        secuencias << p[0].partidas[i].secuencia;
    // Sequences 5, 5 and 7 of partida 3000 become 1, 1 and 2, while 3001 keeps its 8 because of
    // the row inserted at the start.
    EXPECT_EQ(secuencias, (QStringList{"1", "1", "2", "8"}));
    EXPECT_EQ(p[0].partidas[6].valor, QStringLiteral("x3"));
    EXPECT_EQ(p[1].num, QStringLiteral("2"));
    EXPECT_EQ(codigos(p[1]), QStringList{"102"});
    EXPECT_EQ(p[2].num, QStringLiteral("25"));
    // 1821 generates 1820 and 1823. Nothing comes from the 1827 of the repeated page, as that page
    // was removed.
    EXPECT_EQ(codigos(p[2]), (QStringList{"103", "1821", "1820", "1823"}));
    EXPECT_EQ(p[3].num, QStringLiteral("250"));
    EXPECT_EQ(codigos(p[3]), QStringList{"105"});

    const QByteArray bytes = bytesOrMissing(xml);
    // The mark that holds a list's place in the file must be gone once the list has been put
    // there.
    EXPECT_FALSE(bytes.contains("LIST-BOOKMARK"));
    EXPECT_TRUE(bytes.contains("<VALOR>A&amp;B &#8364;</VALOR>"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<ENVIO>\r\n"));
    EXPECT_EQ(ficheros().filter(QStringLiteral("DECLARACION")), QStringList{"DECLARACION.XML"});  // no temporary left
}

TEST_F(clsFicFC_XMLTest, theProcessorsFileModeWritesThroughTheRealWriter)
{
    // Two pages of PRB whose fields print partidas: one of the common format's page 1, one of
    // the TFI page.
    m_db->executeScript(QStringLiteral(
        "INSERT INTO MI_DEFIMP_PAGINAS (ORDEN, ID_DOCUMENTO, ID_PAGINA, MARCAS, NUM_HOJA, ID_PAG_FTO_COMUN, DES_CAS, DES_EUS, "
        "FIC_CAS, FIC_EUS, ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG) VALUES "
        "(6, 'PRB', 'PXM1', '', '6', '1', 'Partidas', 'Partidak', 'PRB01_C.SVG', 'PRB01_E.SVG', 'V', 'N', '', 'N', ''),"
        "(7, 'PRB', 'PXM25', '', '7', '25', 'TFI', 'TFI', 'PRB01_C.SVG', 'PRB01_E.SVG', 'V', 'N', '', 'N', '');"
        "INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, ORDEN, CONTADORPARTIDA, PX, PY, NUM, TIPO, ALINEACION, VITAL, "
        "TABLA, TAG, LST_ID, LST_VITAL, LST_TIPO, LST_FTO_COMUN) VALUES "
        "('PRB', 'PXM1', 1, 901, 1000, 1000, 20, 'T', 'I', 'N', 'N', '', '', '', '', ''),"
        "('PRB', 'PXM1', 2, 902, 1000, 1400, 12, 'I', 'D', 'N', 'N', '', '', '', '', ''),"
        "('PRB', 'PXM25', 1, 903, 1000, 1000, 20, 'T', 'I', 'N', 'N', '', '', '', '', ''),"
        "('PRB', 'PXM25', 2, 904, 1000, 1400, 12, 'I', 'D', 'N', 'N', '', '', '', '', '');"
        "INSERT INTO \"PARTIDAS MAESTRO\" (CONTADOR, ORDEN, PARTIDA, TIPO) VALUES "
        "(901, 901, 101, 'TX'), (902, 902, 1815, 'IM'), (903, 903, 103, 'TX'), (904, 904, 1821, 'IM');"));
    const auto processor = parent();
    const QString xml = path(QStringLiteral("DECLARACION.XML"));
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, xml, valoresObjetoPropiedad());
    ASSERT_TRUE(copy) << texts().join(u'|').toStdString();
    copy->ImprimirPagina(values({{901, "A&B €"}, {902, "100,00"}}), QStringLiteral("PXM1"), QString(), true);
    // The same page is printed twice with different values; only the first, with t1, may remain.
    copy->ImprimirPagina(values({{903, "t1"}, {904, "5,00"}}), QStringLiteral("PXM25"), QString(), true);
    copy->ImprimirPagina(values({{903, "t2"}, {904, "6,00"}}), QStringLiteral("PXM25"), QString(), true);
    // Ends the document and completes the XML, which is read before Cerrar_DOC to show that it
    // does not depend on that call.
    copy->FinalizarDocumento();
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();

    QString nomd;
    const QList<Pagina> p = paginas(xml, &nomd);
    EXPECT_EQ(nomd, QStringLiteral("Ola & <Hijos> €"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].num, QStringLiteral("1"));
    EXPECT_EQ(codigos(p[0]), (QStringList{"101", "1815", "1814", "1817"}));
    EXPECT_EQ(p[0].partidas[0].valor, QStringLiteral("A&B €"));
    // The amount 100,00 is written without its decimal comma in this route, as 10000.
    EXPECT_EQ(p[0].partidas[1].valor, QStringLiteral("10000"));
    EXPECT_EQ(p[1].num, QStringLiteral("25"));
    EXPECT_EQ(codigos(p[1]), (QStringList{"103", "1821", "1820", "1823"}));
    EXPECT_EQ(p[1].partidas[0].valor, QStringLiteral("t1"));
    // Closing the document must not take the delivered file away with it.
    copy->Cerrar_DOC();
    EXPECT_TRUE(QFileInfo::exists(xml));
}

// Calls the writer directly, so the page numbers and partidas can be chosen freely, then repeats
// the run with an envelope that fails.
TEST_F(clsFicFC_XMLTest, laterTfiPagesGoAndReinvestmentPartidasFollowTheirSources)
{
    const QString fichero = path(QStringLiteral("p.xml"));
    auto writer = std::make_unique<clsFicFC_XML>();
    ASSERT_TRUE(writer->booCrear(fichero, valoresObjetoPropiedad()));
    // Keeps the lines of all pages so that the second half can write exactly the same content
    // again.
    QStringList escritas;
    const auto pagina = [&](const QString &num, const QList<QStringList> &partidas) {
        QStringList l{QStringLiteral("   <PAGINA NUM='%1'>").arg(num)};
        for (const QStringList &p : partidas)
            l << p;
        l << QStringLiteral("   </PAGINA>");
        ASSERT_TRUE(writer->booEscribirColeccion(lineas(l)));
        escritas << l;
    };
    pagina(QStringLiteral("25"), {partida(1815, 0, QStringLiteral("a")), partida(1818, 0, QStringLiteral("b"))});
    pagina(QStringLiteral("25"), {partida(1821, 0, QStringLiteral("c"))});
    pagina(QStringLiteral("250"), {partida(1815, 0, QStringLiteral("d"))});
    // Page numbers are compared as text: 025 is not 25, so this page stays, while the next one is
    // removed as a repeat.
    pagina(QStringLiteral("025"), {partida(7, 0, QStringLiteral("e"))});
    pagina(QStringLiteral("25"), {partida(8, 0, QStringLiteral("f"))});
    ASSERT_TRUE(writer->booCerrar()) << texts().join(u'|').toStdString();

    const QList<Pagina> p = paginas(fichero);
    ASSERT_EQ(p.size(), 3);
    // Generated once per page: 1818 is a source of the same pair as 1815.
    EXPECT_EQ(codigos(p[0]), (QStringList{"1815", "1814", "1817", "1818"}));
    // The generated 1814 has sequence 0, the same as its source.
    EXPECT_EQ(p[0].partidas[1].secuencia, QStringLiteral("0"));
    EXPECT_EQ(p[1].num, QStringLiteral("250"));
    EXPECT_EQ(codigos(p[1]), (QStringList{"1815", "1814", "1817"}));
    EXPECT_EQ(p[2].num, QStringLiteral("025"));

    // The same file without a usable collection: the envelope fails and the file stays as the
    // TFI pass left it.
    ASSERT_TRUE(writer->booCrear(fichero, Collection()));
    ASSERT_TRUE(writer->booEscribirColeccion(lineas(escritas)));
    EXPECT_FALSE(writer->booCerrar());
    // A failed close still releases the file, so the writer is not left half open.
    EXPECT_FALSE(writer->booAbierto());
    const QByteArray despuesTFI = bytesOrMissing(fichero);
    EXPECT_FALSE(despuesTFI.contains("<ENVIO>"));
    // Of the two page 25 entries the later one held 1821. Its absence, together with the generated
    // 1814 below, shows that the earlier passes were kept although the envelope failed.
    EXPECT_FALSE(despuesTFI.contains("<CODIGO>1821</CODIGO>"));
    EXPECT_TRUE(despuesTFI.contains("<CODIGO>1814</CODIGO>"));
    EXPECT_EQ(ficheros().filter(QStringLiteral("p.xml")), QStringList{"p.xml"});  // no temporary left
}

// If the first pass fails, the later ones do not run, and the file must hold exactly the lines
// that were written.
TEST_F(clsFicFC_XMLTest, aListWithoutItsBookmarkFailsTheFirstPassAndLeavesTheFileAsWritten)
{
    const QString fichero = path(QStringLiteral("p.xml"));
    clsFicFC_XML writer;
    writer.setStrBD(m_dbPath);
    ASSERT_TRUE(writer.booCrear(fichero, valoresObjetoPropiedad()));
    const QStringList l = QStringList{QStringLiteral("   <PAGINA NUM='1'>")} + partida(5, 1, QStringLiteral("a")) +
                          QStringList{QStringLiteral("   </PAGINA>")};
    ASSERT_TRUE(writer.booEscribirColeccion(lineas(l)));
    // Gives data to list L9, although no line of the file marks the place where that list should
    // go.
    writer.objInfoListasXML()->booAgregarDatosLista(QStringLiteral("L9"), lineas(partida(6, 1, QStringLiteral("b"))));
    EXPECT_FALSE(writer.booCerrar());
    // Compares every byte: each line ends in CRLF, and neither the envelope nor the partida of the
    // list has been added.
    EXPECT_EQ(bytesOrMissing(fichero), (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_TRUE(texts().join(u'|').contains(QStringLiteral("'L9'")));
    EXPECT_EQ(ficheros().filter(QStringLiteral("p.xml")), QStringList{"p.xml"});
}

// Goes through the writer's states in turn: never opened, open, closed and failed to open. A
// refused call shows a message and leaves the state as it was.
TEST_F(clsFicFC_XMLTest, callsOutOfOrderAreRefusedAndTheClosedFileCanBeCopied)
{
    const QString fichero = path(QStringLiteral("p.xml"));
    const QString copia = path(QStringLiteral("copia.xml"));
    clsFicFC_XML writer;
    // With nothing open there is nothing to complete, so closing counts as a success and shows no
    // message.
    EXPECT_TRUE(writer.booCerrar());  // never opened
    EXPECT_FALSE(writer.booEscribirRegistro(QStringLiteral("x")));
    EXPECT_FALSE(writer.booCopiar(copia));
    EXPECT_EQ(texts(), (QStringList{"No se puede escribir en el archivo ya que no está abierto.", "No se encuentra el archivo ''"}));

    clearBoxes();
    ASSERT_TRUE(writer.booCrear(fichero, valoresObjetoPropiedad()));
    // The refusal must come before the new file is created, hence the check below that otro.xml
    // does not exist.
    EXPECT_FALSE(writer.booCrear(path(QStringLiteral("otro.xml")), valoresObjetoPropiedad()));
    EXPECT_FALSE(writer.booCopiar(copia));
    EXPECT_EQ(texts(), (QStringList{"No puede utilizar este objeto sin cerrar previamente.",
                                    "No se puede copiar el archivo ya que se encuentra abierto.\r\n\r\nFichero: '" + fichero + "'."}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("otro.xml"))));
    EXPECT_FALSE(QFileInfo::exists(copia));
    // An empty collection is accepted and adds no line.
    EXPECT_TRUE(writer.booEscribirColeccion(Collection()));
    EXPECT_TRUE(writer.booEscribirRegistro(QStringLiteral("   <PAGINA NUM='3'>")));  // still open for writing
    EXPECT_TRUE(writer.booEscribirRegistro(QStringLiteral("   </PAGINA>")));
    EXPECT_TRUE(writer.booCerrar());
    // A second close does not run the passes again; it just returns true.
    EXPECT_TRUE(writer.booCerrar());
    ASSERT_TRUE(writer.booCopiar(copia));
    EXPECT_EQ(bytesOrMissing(copia), bytesOrMissing(fichero));
    // The page was written with three spaces before it and is indented further now that it lies
    // inside the envelope.
    EXPECT_TRUE(bytesOrMissing(copia).contains("               <PAGINA NUM='3'>\r\n"));

    clearBoxes();
    // The folder falta does not exist, so the file cannot be created and the writer must not count
    // as open.
    EXPECT_FALSE(writer.booCrear(path(QStringLiteral("falta/p.xml")), valoresObjetoPropiedad()));
    EXPECT_EQ(titles(), QStringList{"booCrear"});
    EXPECT_FALSE(writer.booAbierto());
}

TEST_F(clsFicFC_XMLTest, linesThatFailOnlyWhenFlushedFailTheClose)
{
    // Files of this process may hold 100 bytes for a moment: the writer's buffered lines are
    // accepted and fail when the file is closed.
    const QString fichero = path(QStringLiteral("p.xml"));
    clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(fichero, valoresObjetoPropiedad()));
    rlimit anterior{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
    // By default this signal ends the process when a write goes past the limit. Ignored, it lets
    // the write fail with an error that the writer can report.
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = anterior;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the limit again
    // afterwards.
    limite.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    // 300 characters exceed the limit of 100 bytes. Both results are kept and checked later,
    // because the test's own output could also be hit by the limit while it is in force.
    const bool escrito = writer.booEscribirRegistro(QString(300, u'x'));
    const bool cerrado = writer.booCerrar();
    // Limit and signal handling belong to the whole process and are put back before a check can
    // fail or write output.
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, senal);
    EXPECT_TRUE(escrito);
    EXPECT_FALSE(cerrado);
    EXPECT_EQ(titles(), QStringList{"booCerrar"});  // no pass ran on the cut file
    EXPECT_FALSE(writer.booAbierto());
    EXPECT_FALSE(bytesOrMissing(fichero).contains("<ENVIO>"));
}

// With no name given, the writer makes a temporary file of its own in the test's folder and
// deletes it when it is destroyed.
TEST_F(clsFicFC_XMLTest, anUnnamedFileIsATemporaryFileDeletedWithTheWriter)
{
    QString temporal;
    {
        clsFicFC_XML writer;
        ASSERT_TRUE(writer.booCrear(QString(), valoresObjetoPropiedad()));
        // The name is copied out because it is needed after the writer has ceased to exist.
        temporal = writer.strFichero();
        EXPECT_TRUE(QFileInfo(temporal).fileName().startsWith(QStringLiteral("GDO")));
        EXPECT_TRUE(QFileInfo(temporal).absoluteFilePath().startsWith(QDir(m_root.path()).absolutePath()));
        EXPECT_TRUE(writer.booEscribirRegistro(QStringLiteral("   <PAGINA NUM='1'>")));
        EXPECT_TRUE(writer.booEscribirRegistro(QStringLiteral("   </PAGINA>")));
        EXPECT_TRUE(writer.booCerrar());
        // A temporary file gets the same closing passes as a named one, and it is still there
        // after the close.
        EXPECT_TRUE(bytesOrMissing(temporal).contains("<ENVIO>"));
    }
    // The inner block has ended and destroyed the writer, so the file must be gone by now.
    EXPECT_FALSE(QFileInfo::exists(temporal));
}

}  // namespace
