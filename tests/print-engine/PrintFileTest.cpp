// The page-description print file: the writer of a file-mode run, golden files of the test
// document, the reader of record lines, the page index and the page loader.

#include "B_FUN_IMAGEN.h"
#include "CodePage.h"
#include "PrintEngineFixture.h"
#include "PrintEngineVersion.h"
#include "clsPaginaImpresion.h"
#include "Atrapar.h"
#include "HelperSupport.h"
#include "Idioma.h"
#include "QtTranslations.h"
#include "clsCampoImpresion.h"

namespace {
// Nested collections come back from `item()` wrapped in a Variant; this takes the Collection out
// so that its properties can be read.
Collection helpers_coleccion(const Variant &value) { return helpers::coleccionDe(value); }
}  // namespace

#include <QDir>
#include <QScopeGuard>

namespace {

// Adds to the engine fixture the comparison with stored print files. What changes from run to run
// stands in those files as marks between @ signs, and `golden` puts the current values in.
class PrintFileTest : public PrintEngineFixture {
protected:
    // The golden file with the run's own folders and the library's version in place.
    QStringList golden(const QString &name, const QString &runFolder) const
    {
        // Golden files are kept in UTF-8, while the print file is Windows-1252, so the two are
        // compared as decoded text and not as raw bytes.
        QString text = QString::fromUtf8(testsupport::readFile(dataFile(name)));
        // Taken from the library's own constants, so a new version number does not call for a new
        // golden file.
        text.replace(QStringLiteral("@VERSION@"),
                     QStringLiteral("%1.%2.%3").arg(kVersionLibreriaMayor).arg(kVersionLibreriaMenor).arg(kVersionLibreriaRevision));
        text.replace(QStringLiteral("@RUN@"), runFolder);
        text.replace(QStringLiteral("@WMF@"), wmfFolder());
        text.replace(QStringLiteral("@TMP@"), path(QString()).chopped(1));
        QStringList lines = text.split(u'\n');
        // A text ending in a line feed splits into one empty piece too many: "a\nb\n" gives "a",
        // "b" and "". Just that last piece goes.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

// Runs a whole document in file mode and checks it twice: the raw bytes for line ends and
// encoding, then the decoded lines against the golden file.
TEST_F(PrintFileTest, theTestDocumentIsWrittenByteForByte)
{
    const auto processor = parent();
    // The second text holds a single quote, a line break and a double quote, the characters that
    // delimit values and records, so the golden file also settles how they are written.
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("A'1\r\n\"B"), true, QString());
    ASSERT_TRUE(copy);
    // The run's folder is known once the copy exists. It replaces @RUN@ in the golden file and is
    // where the picture copies are looked for.
    const QString runFolder = QFileInfo(copy->strFicheroDOC()).path();
    copy->strGrupo = QStringLiteral("G1");
    Collection data = pageData();
    // The same delimiting characters again, this time inside a field's value.
    data.replace(QStringLiteral("K_1"), QStringLiteral("it's\r\nnew \"q\""));
    // An empty first page leaves no trace; two new pages in a row start one page.
    copy->frmProcesadorDOC()->NuevaPagina();
    copy->ImprimirPagina(data, QStringLiteral("PRB01"), QStringLiteral("Prueba"));
    copy->frmProcesadorDOC()->NuevaPagina();
    copy->frmProcesadorDOC()->NuevaPagina();
    // The lists give L1 five lines, S1 to S5, and L2 two elements, the first with lines D1.1 and
    // D1.2 and the second with D2.1. The accent in field 61 serves the encoding check below.
    copy->ImprimirPagina(values({{61, "Relación"}}), QStringLiteral("PRB02"), QStringLiteral("Prueba"), false,
                         listData(5, {2, 1}));
    copy->FinalizarDocumento();
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    EXPECT_FALSE(copy->booDocumentoIncompleto()) << copy->strMotivoIncompleto().toStdString();
    const QByteArray bytes = testsupport::readFile(copy->strFicheroDOC());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that each line feed has its carriage return in front; a single bare "\n"
    // would make the second count larger.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    // Windows-1252, as the administration reads it inside the online file.
    EXPECT_TRUE(bytes.contains("VALOR='Relaci\xf3n")) << bytes.toStdString();
    // The file ends in a line break, as checked above, so the last piece of the split is empty and
    // can be dropped without losing a record.
    QStringList lines = platform::fromAnsi(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    EXPECT_EQ(lines, golden(QStringLiteral("golden-PRB.txt"), runFolder));
    // An ordinary picture gets its number in front of the name. A barcode picture gets it at the
    // end, because `booObtenerDimensionesImagen` reads the size just from names that start with
    // KVOBMPRBC.
    EXPECT_TRUE(QFile::exists(runFolder + QStringLiteral("/T0000001_LOGO.BMP")));
    EXPECT_TRUE(QFile::exists(runFolder + QStringLiteral("/KVOBMPRBC_A1_2000_800_T0000002.BMP")));
    // The mask is 0 when neither the group nor other users may read the file.
    EXPECT_EQ(QFileInfo(copy->strFicheroDOC()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(PrintFileTest, aValueWithoutAWindows1252ByteLeavesTheDocumentIncomplete)
{
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString());
    ASSERT_TRUE(copy);
    // U+0141 and U+017A have no byte in Windows-1252, while the ó between them has one (F3), so a
    // value that can be encoded in part still counts as not writable.
    copy->ImprimirPagina(values({{61, "\u0141\u00f3d\u017a"}}), QStringLiteral("PRB02"), QStringLiteral("t"), false,
                         listData(1, {1}));
    copy->FinalizarDocumento();
    EXPECT_TRUE(copy->booDocumentoIncompleto());
    EXPECT_FALSE(testsupport::readFile(copy->strFicheroDOC()).contains("?d")) << "never written as another character";
}

TEST_F(PrintFileTest, pictureCopiesAreNumberedOverTheRunAndBadPicturesAreLeftOut)
{
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true, QString());
    ASSERT_TRUE(copy);
    iProcesadorDOC *writer = copy->frmProcesadorDOC();
    // Fixes everything except value and type, so the calls below differ just in what decides
    // whether a picture is copied. The result is false when the field was not added.
    const auto add = [&](const QString &value, const QString &type) {
        return writer->booImprimirValor(10, 20, value, type, QStringLiteral("7"), 0, false, 107, QStringLiteral("N"), QString(),
                                        QString(), QString(), QString(), true);
    };
    EXPECT_TRUE(add(path(QStringLiteral("LOGO.BMP")), QStringLiteral("BMP")));
    EXPECT_TRUE(add(path(QStringLiteral("KVOBMPRBC_X_100_200.BMP")), QStringLiteral("BMP")));
    // The type is matched by case: "bmp" makes no copy and uses up no number, and the field keeps
    // the original path and the type as given.
    EXPECT_TRUE(add(path(QStringLiteral("LOGO.BMP")), QStringLiteral("bmp")));
    // A field without a type is written with TIPO='TXT', as the last line of the file shows.
    EXPECT_TRUE(add(QStringLiteral("texto"), QString()));
    EXPECT_FALSE(copy->booDocumentoIncompleto());
    // A picture that cannot be copied has three effects: the call returns false, a message box
    // appears, and the document is marked incomplete with the file's name in the reason.
    EXPECT_FALSE(add(path(QStringLiteral("FALTA.BMP")), QStringLiteral("BMP")));
    EXPECT_TRUE(titles().contains(QStringLiteral("Funciones generales de ficheros:booCopiarFichero")));
    EXPECT_TRUE(copy->booDocumentoIncompleto());
    EXPECT_TRUE(copy->strMotivoIncompleto().contains(QStringLiteral("FALTA.BMP")));
    copy->FinalizarDocumento();
    const QString run = QFileInfo(copy->strFicheroDOC()).path();
    const QStringList lines = fileLines(copy->strFicheroDOC());
    // Two header lines, document and page, and then one line for each of the four fields accepted;
    // the missing picture leaves no line.
    ASSERT_EQ(lines.size(), 6);
    // The count leaves out the refused picture. It has to match the field lines that follow, since
    // the page loader rejects a page whose count differs.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("NUM_CAMPOS='4'")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("VALOR='%1/T0000001_LOGO.BMP' TIPO='BMP'").arg(run)));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("VALOR='%1/KVOBMPRBC_X_100_200_T0000002.BMP'").arg(run)));
    EXPECT_TRUE(lines[4].contains(QStringLiteral("VALOR='%1' TIPO='bmp'").arg(path(QStringLiteral("LOGO.BMP")))));
    EXPECT_TRUE(lines[5].contains(QStringLiteral("VALOR='texto' TIPO='TXT'")));
}

TEST_F(PrintFileTest, aMissingRunFolderStartsNothingAndIsNamedInTheRunsLanguage)
{
    const QString antes = idiomaEjecucion().strCodigo();
    // The run's language belongs to the process, not to the fixture. The guard puts it back
    // however the test ends, so later tests do not inherit Basque messages.
    const auto restaurar = qScopeGuard([&] { platform::setIdiomaEjecucion(antes); });
    const struct {
        const char *idioma;
        const char *texto;
    } casos[] = {{"C", "No se encuentra la carpeta '%1'."}, {"E", "Ez da '%1' karpeta aurkitzen."}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        platform::setIdiomaEjecucion(QString::fromLatin1(caso.idioma));
        // Boxes pile up in the fixture over the whole test; without this the second pass would
        // find the first language's message as well.
        clearBoxes();
        F_PROCESADOR_DOC writer;
        const auto processor = parent();
        EXPECT_FALSE(writer.booIniciarDOC(path(QStringLiteral("falta")), QStringLiteral("I"), QString(), 1,
                                          processor.get(), QString(), Collection()));
        // Comparing the whole list also proves that exactly one box was shown and that preparing
        // the parent processor added none.
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(caso.texto).arg(path(QStringLiteral("falta")))});
        // The writer must not create the folder it was told to use.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("falta"))));
    }
}

TEST_F(PrintFileTest, recordLinesAreReadWithEitherQuote)
{
    // `record` tells whether the line splits into a type and a rest; `names` and `values` are what
    // the rest should yield. The rows settle that a value ends at the same kind of quote that
    // opened it, that types and names come back in capitals, and that an unclosed value is dropped
    // while those before it stay.
    const struct {
        const char *line;
        bool record;
        const char *type;
        QStringList names;
        QStringList values;
    } cases[] = {
        {"PAG: A='1' B=\"2\"", true, "PAG", {"A", "B"}, {"1", "2"}},
        {"CAM: A='x\" B='y'", true, "CAM", {"A", "B"}, {"x", "y"}},
        {"sin dos puntos", false, "", {}, {}},
        {":A='1'", false, "", {}, {}},
        {" pag : a='1'", true, "PAG", {"A"}, {"1"}},
        {"CAM: A='1' A='2'", true, "CAM", {"A"}, {"1"}},
        {"CAM: A='1' B='abierto", true, "CAM", {"A"}, {"1"}},
        {"DOC:", true, "DOC", {}, {}},
    };
    for (const auto &row : cases) {
        QString type;
        QString rest;
        ASSERT_EQ(B_FUN_IMAGEN::booDescomponerRegistroImpresion(QString::fromUtf8(row.line), type, rest), row.record) << row.line;
        // Checked for refused lines too: their type has to come back empty.
        EXPECT_EQ(type, QString::fromUtf8(row.type));
        if (!row.record)
            continue;
        // "DOC:" has no properties yet is a valid record, so it must give an empty collection and
        // not an empty optional.
        const std::optional<Collection> catalogue = B_FUN_IMAGEN::colObtenerValoresRegistro(rest);
        ASSERT_TRUE(catalogue) << row.line;
        EXPECT_EQ(catalogue->keys(), row.names) << row.line;
        QStringList read;
        for (const QString &name : row.names)
            read << B_FUN_IMAGEN::strPropiedadObjeto(*catalogue, name);
        EXPECT_EQ(read, row.values) << row.line;
    }
    // The second A is refused with its box; the first value stays.
    EXPECT_TRUE(titles().contains(QStringLiteral("AgregarPropiedad")));
}

TEST_F(PrintFileTest, theIndexLeavesOutPagesNotToPrintAndPagesLoadBackOneByOne)
{
    const QString file = path(QStringLiteral("DOC.TXT"));
    // Three pages that differ in what the index and the loader look at: P1 is complete, P2 is
    // marked as not to print, and P3 announces two fields but has one.
    ASSERT_TRUE(testsupport::writeFile(file, QByteArray("DOC: CODIGO_APLICACION='Z'\r\n"
                                                        "PAG: IDENTIFICATIVO='P1' ESPECIAL='' NUM_CAMPOS='2'\r\n"
                                                        "CAM: PX='1' VALOR='a'\r\n"
                                                        "CAM: PX='2' VALOR='b'\r\n"
                                                        "PAG: IDENTIFICATIVO='P2' ESPECIAL='NOIMPRIMIBLE' NUM_CAMPOS='1'\r\n"
                                                        "CAM: PX='3' VALOR='c'\r\n"
                                                        "pag : IDENTIFICATIVO='P3' ESPECIAL=' NOIMPRIMIBLE' NUM_CAMPOS='2'\r\n"
                                                        "CAM: PX='4' VALOR='d'\r\n")));
    std::optional<Collection> doc;
    const std::optional<Collection> index = B_FUN_IMAGEN::colCargarIndicePaginas(file, doc);
    ASSERT_TRUE(index && doc);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*doc, QStringLiteral("CODIGO_APLICACION")), QStringLiteral("Z"));
    ASSERT_EQ(index->count(), 2);  // P2 is not to be printed; " NOIMPRIMIBLE" is not exactly that
    const Collection first = helpers_coleccion(index->item(1));
    // SEEK counts bytes from 1. The DOC line takes 26 characters and its line break 2, so the
    // first page record starts at offset 28, which is position 29.
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(first, QStringLiteral("SEEK")), QStringLiteral("29"));
    const std::optional<Collection> page = B_FUN_IMAGEN::colCargarPagina_PorIndice(file, first);
    ASSERT_TRUE(page);
    EXPECT_EQ(helpers_coleccion(page->item(QStringLiteral("CAMPOS"))).count(), 2);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(*page, QStringLiteral("IDENTIFICATIVO")), QStringLiteral("P1"));
    // Makes sure that the message expected below comes from loading P3 and from nothing earlier.
    EXPECT_TRUE(texts().isEmpty());
    // P3 declares two fields and holds one: not loaded.
    EXPECT_FALSE(B_FUN_IMAGEN::colCargarPagina_PorIndice(file, helpers_coleccion(index->item(2))));
    EXPECT_EQ(texts(), QStringList{"Error al cargar la página, se esperaba cargar 2, pero se cargaron 1."});

    // Reading on from an open file: one page per call, the extra field after the first CAM of
    // the page it names, and one more field expected there.
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Passes over the DOC record, so that the first call starts reading at the record of P1.
    in.readLine();
    Collection extra = B_FUN_IMAGEN::colPropiedadesCAM();
    const auto p1 = B_FUN_IMAGEN::colCargarPagina(in, QStringLiteral("P1"), extra);
    ASSERT_TRUE(p1);
    const Collection fields = helpers_coleccion(p1->item(QStringLiteral("CAMPOS")));
    // The two fields of P1 plus the extra one, which sits second, between PX='1' and PX='2'.
    ASSERT_EQ(fields.count(), 3);
    EXPECT_TRUE(fields.item(2).sameAs(Variant(extra)));
    // The extra field is still offered for P1, but the next page is P2. It loads with its single
    // declared field, and its NOIMPRIMIBLE mark does not matter here because this way of reading
    // does not go through the index.
    const auto p2 = B_FUN_IMAGEN::colCargarPagina(in, QStringLiteral("P1"), extra);
    ASSERT_TRUE(p2);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(*p2, QStringLiteral("IDENTIFICATIVO")), QStringLiteral("P2"));
}

// A round trip: pages are composed, written, indexed and loaded back, and the fields of PRB01 are
// then compared with the processor's own definition of that page.
TEST_F(PrintFileTest, everyPageLoadedBackHoldsTheValuesAndPlacesComposed)
{
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString());
    ASSERT_TRUE(copy);
    copy->ImprimirPagina(pageData(), QStringLiteral("PRB01"), QStringLiteral("t"));
    copy->ImprimirPagina(values({{91, "control"}}), QStringLiteral("PRB04"), QStringLiteral("t"));
    copy->ImprimirPagina(values({{61, "x"}}), QStringLiteral("PRB02"), QStringLiteral("t"), false, listData(3, {1}));
    copy->FinalizarDocumento();
    std::optional<Collection> doc;
    const auto index = B_FUN_IMAGEN::colCargarIndicePaginas(copy->strFicheroDOC(), doc);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->count(), 2);  // PRB04 is kept out of the index
    const auto page = B_FUN_IMAGEN::colCargarPagina_PorIndice(copy->strFicheroDOC(), helpers_coleccion(index->item(1)));
    ASSERT_TRUE(page);
    const Collection fields = helpers_coleccion(page->item(QStringLiteral("CAMPOS")));
    const ColCampos *defined = processor->colCamposPagina(QStringLiteral("PRB01"));
    // Field 5 has length 0 and prints nothing; every other field is there, in print order.
    ASSERT_EQ(fields.count(), 59);
    // Counts stored fields, not defined ones. `item` starts at 1, hence the increment before use,
    // and skipping a field of length 0 must not advance it, or all later comparisons would be
    // shifted by one.
    int f = 0;
    for (const auto &field : *defined) {
        if (field->lngLongitud == 0)
            continue;
        const Collection stored = helpers_coleccion(fields.item(++f));
        EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(stored, QStringLiteral("PX")), QString::number(field->lngPx));
        EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(stored, QStringLiteral("PY")), QString::number(field->lngPy));
        EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(stored, QStringLiteral("PARTIDA_CONTADOR")), QString::number(field->lngContador));
        // Pictures hold a file path instead of "V" and the counter, so just their position and
        // counter are compared.
        if (field->strTipo != u"BMP") {
            // Blanks around the stored text are left out of the comparison.
            EXPECT_EQ(helpers::trimBlanks(B_FUN_IMAGEN::strPropiedadObjeto(stored, QStringLiteral("VALOR"))),
                      QStringLiteral("V%1").arg(field->lngContador));
        }
    }
}

}  // namespace

namespace {

// The size stands in the file name itself: KVOBMPRBC_X1_3000_1200 gives width 3000 and height
// 1200. Folder and letter case do not matter and a copy number may follow, but the name must begin
// with the prefix and both numbers must be there.
TEST(PictureSizeTest, aBarcodePictureNameCarriesItsSize)
{
    // In the last row 99999999999 is beyond the int32_t maximum of 2147483647, so the name counts
    // as not coded instead of giving a wrapped number.
    const struct {
        const char *file;
        bool coded;
        int32_t width, height;
    } cases[] = {{"/tmp/KVOBMPRBC_X1_3000_1200.BMP", true, 3000, 1200}, {"kvobmprbc_a_2000_800_T0000002.bmp", true, 2000, 800},
                 {"/tmp/KVOBMPRBC_X1_3000.BMP", false, 0, 0},          {"/tmp/LOGO.BMP", false, 0, 0},
                 {"/tmp/X_KVOBMPRBC_X1_3000_1200.BMP", false, 0, 0},   {"/tmp/KVOBMPRBC_X1_99999999999_1.BMP", false, 0, 0}};
    for (const auto &row : cases) {
        // Starting from -1 shows that a refused name really sets both sizes to 0 and does not just
        // leave them as they were.
        int32_t width = -1;
        int32_t height = -1;
        EXPECT_EQ(B_FUN_IMAGEN::booObtenerDimensionesImagen(QString::fromUtf8(row.file), width, height), row.coded) << row.file;
        EXPECT_EQ(std::make_pair(width, height), std::make_pair(row.width, row.height)) << row.file;
    }
}

}  // namespace
