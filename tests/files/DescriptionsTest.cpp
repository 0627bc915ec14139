// Formats describing themselves: grid lines, the report, the 13 values per field, the master
// listing, and the list of formats with or without table.

#include "ClsFormato.h"
#include "FileSupport.h"
#include "FilesFixture.h"

namespace {

class Descriptions : public FilesFixture {
protected:
    // Loads two formats. In P, IMPORTE fills 2 to 16 and MARCA 17 to 31. In T, FILAS declares a
    // table of two rows with one field, so X fills 6 to 8 and again 9 to 11, and the last field
    // falls at 12.
    void SetUp() override
    {
        FilesFixture::SetUp();
        FormatRow amount = formatRow("P", 2, "IMPORTE", "CENT", "15", "7").of("OPERACION", "BASE");
        // The empty description lets the tests see what is shown for a field without one.
        amount.descripcion.clear();
        load(processor, {formatRow("P", 1, "TIPO", "TXT", "1"), amount,
                         formatRow("P", 3, "MARCA", "NE+", "11").of("OPERACION", "MARCA"),
                         formatRow("T", 1, "TIPO", "TXT", "1"), formatRow("T", 2, "UNO", "TXT", "2").of("A", "UNO"),
                         formatRow("T", 3, "DOS", "TXT", "2").of("B", "DOS"),
                         formatRow("T", 4, "FILAS", "2", "1", "TAB"), formatRow("T", 5, "X", "NUM", "3").of("A", "X"),
                         formatRow("T", 6, "NOMBRE_MUY_LARGO_DE_UN_CAMPO_QUE_PASA_DE_CUARENTA", "TXT", "1")});
    }

    clsProcesadorFicheros processor;
};

TEST_F(Descriptions, gridLinesHoldElevenValues)
{
    Collection lines;
    EXPECT_TRUE(processor.booGridCampos_Formato("p", lines));
    ASSERT_EQ(lines.count(), 3);
    // Ten tabs separate the eleven values, and empty ones keep their place. The first is the 7
    // given to this row, or "-" when the row has none, as for TIPO below.
    EXPECT_EQ(lines.item(2).toString(), "7\tIMPORTE\tCENT\t15\t\t \t\t \tOPERACION\tBASE\t");
    EXPECT_EQ(lines.item(1).toString(), "-\tTIPO\tTXT\t1\tP\tS\tCampo TIPO\t \t\t\t");

    // The lines are added after the three of P. The table makes the result false, yet the four
    // fields outside it are still delivered, so false does not mean that nothing was added.
    EXPECT_FALSE(processor.booGridCampos_Formato("T", lines));
    EXPECT_EQ(box->texts(), QStringList{"Esta intentando cargar una Tabla en un Grid Campos"});
    EXPECT_EQ(lines.count(), 3 + 4) << "every field of T but the table's";

    box->clear();
    processor.ResumenFormatos(lines);
    // The summary empties the collection first: 3 lines of P and 4 of T, not 14.
    EXPECT_EQ(lines.count(), 7);
    // The blank before the name is not trimmed here, so the format is not found. The report, on
    // the other hand, accepts " t ".
    EXPECT_FALSE(processor.booGridCampos_Formato(" P", lines));
    EXPECT_EQ(box->shown().size(), 1 + 2) << "the table of T once, then the missing format twice";
}

TEST_F(Descriptions, theReportNumbersEveryRowOfATable)
{
    const QString file = path("formatos.txt");
    ASSERT_TRUE(processor.booFormato_A_Fichero(" t ", file));
    const QStringList lines = QString::fromLatin1(testsupport::readFile(file)).split("\r\n");
    // Each row of the table gets its own line and number, so X appears as 4 and 5, and the record
    // length of 12 is the last position used. The final empty text comes from the closing line
    // end.
    const QStringList expected = {
        QString(100, u'-'),
        "    Formato: T",
        QString(100, u'-'),
        reportLine(1, 1, 1, 1, 0, "TXT", "T", "TIPO"),
        reportLine(2, 2, 3, 2, 0, "TXT", "", "UNO"),
        reportLine(3, 4, 5, 2, 0, "TXT", "", "DOS"),
        reportLine(4, 6, 8, 3, 0, "NUM", "0", "X"),
        reportLine(5, 9, 11, 3, 0, "NUM", "0", "X"),
        reportLine(6, 12, 12, 1, 0, "TXT", "", "NOMBRE_MUY_LARGO_DE_UN_CAMPO_QUE_PASA_DE_CUARENTA"),
        "",
        "    Formato: T  tiene longitud de Registro 12",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines.at(3).size(), 85);
    // The name is cut to its first 40 characters, which keeps the lines at a fixed width.
    EXPECT_TRUE(lines.at(8).endsWith("NOMBRE_MUY_LARGO_DE_UN_CAMPO_QUE_PASA_DE"));

    ASSERT_TRUE(processor.booFormato_A_Fichero("P", file));
    const QStringList report = QString::fromLatin1(testsupport::readFile(file)).split("\r\n");
    // Starting at 2 with a length of 15, the field ends at 2 + 15 - 1 = 16.
    EXPECT_EQ(report.at(4), reportLine(2, 2, 16, 15, 7, "CENT", "", "IMPORTE"));
    // This type takes 15 positions, 17 to 31, for a declared length of 11, so the end cannot be
    // worked out from the length column.
    EXPECT_EQ(report.at(5), reportLine(3, 17, 31, 11, 0, "NE+", "0", "MARCA")) << "the declared length, not the width";

    ASSERT_TRUE(processor.booFormato_A_Fichero("", file));
    // An empty name reports both formats, and the text appears twice in each: in the heading and
    // in the line with the record length.
    EXPECT_EQ(QString::fromLatin1(testsupport::readFile(file)).count("    Formato: "), 4);
    // An unknown format still gives true, without a box, but the previous report is wiped and the
    // file is left empty.
    ASSERT_TRUE(processor.booFormato_A_Fichero("Q", file));
    EXPECT_TRUE(testsupport::readFile(file).isEmpty());
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(Descriptions, eachFieldHasThirteenValues)
{
    Collection descriptions;
    EXPECT_TRUE(processor.ObtenerDatosFormato("T", descriptions).isEmpty());
    // T has six rows in the database, and the count is six again by another way: the table's own
    // row is left out and X comes twice.
    ASSERT_EQ(descriptions.count(), 6);
    const Collection fifth = *descriptions.item(5).toCollection();
    ASSERT_EQ(fifth.count(), 13);
    const QStringList values = texts(fifth);
    // This is the second row of X, hence number 5 and positions 9 to 11. The heading is the ninth
    // value.
    EXPECT_EQ(values, (QStringList{"T", "5", "9", "11", "3", "NUM", "0", "X", "Campo X", "False", "False", "3", ""}));
    processor.ObtenerDatosFormato("T", descriptions);
    // A second call adds its rows after the existing ones, so a caller who wants just one format
    // must pass an empty collection.
    EXPECT_EQ(descriptions.count(), 12);
    EXPECT_TRUE(box->shown().isEmpty());
}

// The heading (value 9) in the asked language: Basque from the table's DES_EUS, Castilian when
// the row's is blank or the table has no such column; the rows of a repeating table alike.
TEST_F(Descriptions, headingsComeInTheAskedLanguage)
{
    auto database = formatDatabase({formatRow("T", 1, "TIPO", "TXT", "1"), formatRow("T", 2, "UNO", "TXT", "2"),
                                    formatRow("T", 3, "DOS", "TXT", "2"), formatRow("T", 4, "FILAS", "2", "1", "TAB"),
                                    formatRow("T", 5, "X", "NUM", "3")});
    database->execute("ALTER TABLE FORMATOS ADD COLUMN DES_EUS TEXT(255)");
    // TIPO matches no branch and gets a null, DOS gets just blanks; both must fall back to
    // Castilian. The blanks around "Bat" must be trimmed.
    database->execute("UPDATE FORMATOS SET DES_EUS = CASE NOMBRE WHEN 'UNO' THEN ' Bat ' WHEN 'X' THEN 'Ikurra' "
                      "WHEN 'DOS' THEN '   ' END");
    clsProcesadorFicheros basque;
    ASSERT_TRUE(basque.booFormatos_Cargar(*database, "FORMATOS"));
    // Each call uses a new collection because ObtenerDatosFormato adds to the one it gets.
    const auto headings = [](const clsProcesadorFicheros &source, const Idioma &language) {
        Collection rows;
        source.ObtenerDatosFormato("T", rows, language);
        QStringList result;
        for (const auto &row : rows)
            result << row.value.toCollection()->item(9).toString();
        return result;
    };
    EXPECT_EQ(headings(basque, Idioma::euskera()), (QStringList{"Campo TIPO", "Bat", "Campo DOS", "Ikurra", "Ikurra"}));
    EXPECT_EQ(headings(basque, Idioma::castellano()),
              (QStringList{"Campo TIPO", "Campo UNO", "Campo DOS", "Campo X", "Campo X"}));
    // This processor was loaded from a table without the Basque column, and asking for Basque is
    // no error there.
    EXPECT_EQ(headings(processor, Idioma::euskera()),
              (QStringList{"Campo TIPO", "Campo UNO", "Campo DOS", "Campo X", "Campo X", "Campo NOMBRE_MUY_LARGO_DE_UN_CAMPO_QUE_PASA_DE_CUARENTA"}));
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(Descriptions, theMasterListingGroupsByObject)
{
    Collection mao;
    // Values are kept in two levels: the object's name leads to a collection, where the property's
    // name leads to the value.
    Collection a, b;
    a.add(Variant(QString("ab")), "UNO");
    a.add(Variant(QString("123")), "X");
    b.add(Variant(QString("cd")), "DOS");
    mao.add(Variant(a), "A");
    mao.add(Variant(b), "B");
    Collection lines;
    // The second row of the table finds the object's values used up: false, with its box.
    EXPECT_FALSE(processor.booLstbox_Maestro_For("t", mao, lines));
    // Lines follow the record and not the objects: a heading is written whenever the object
    // changes, so A comes back after B for the field X. TIPO and the last field belong to no
    // object and give no line.
    const QStringList expected = {QString(100, u'-'), "    Formato: T", QString(100, u'-'),
                                  "", "    Objeto: A", "", "    Propiedad  UNO ab",
                                  "", "    Objeto: B", "", "    Propiedad  DOS cd",
                                  "", "    Objeto: A", "", "    Propiedad  X 123"};
    EXPECT_EQ(texts(lines), expected);
    EXPECT_FALSE(box->shown().isEmpty());

    box->clear();
    Collection empty;
    // With no values at all the result is still true, although IMPORTE and MARCA show a box each.
    // Both belong to OPERACION, so its heading is written once. The lines of T are gone: the
    // listing starts by emptying the collection.
    EXPECT_TRUE(processor.booLstbox_Maestro_For("P", empty, lines));
    EXPECT_EQ(texts(lines), (QStringList{QString(100, u'-'), "    Formato: P", QString(100, u'-'), "",
                                         "    Objeto: OPERACION", ""}));
    EXPECT_EQ(box->texts(), QStringList(2, "La colección esta incompleta ,faltan datos"));
}

TEST_F(Descriptions, formatsWithAndWithoutTable)
{
    // A format without fields is left out of the list and makes the result false, with no box; the
    // other two are still listed.
    processor.booAgregarFormato("VACIO");
    Collection list;
    EXPECT_FALSE(processor.booFormat_Con_Sin_Tabla(list));
    EXPECT_EQ(list.keys(), (QStringList{"P", "T"}));
    // Each entry is a collection whose "TAB" value is the text "TAB" when the format has a table
    // and empty when it has none.
    EXPECT_EQ(list.item("T").toCollection()->item("TAB").toString(), "TAB");
    EXPECT_EQ(list.item("P").toCollection()->item("TAB").toString(), "");
    EXPECT_TRUE(box->shown().isEmpty());
}

}  // namespace
