// The list data of a partida XML file: rows put in place of their bookmark lines, ordinary lists
// renumbered by runs (codes of MI_TOTALES_ANEXOS1_2 keeping theirs), the TFI list grouped, and
// every failed pass leaving the file as it was.

#include "SharedSetUp.h"
#include "StorageEngine.h"
#include "clsInfoListasXML.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds one row as the eight lines that should reach the file, without line ends, because the
// listing code adds those. The value lines are stored under their tag names, so a row's SECUENCIA
// can be found and rewritten by key, while the two PARTIDA lines have no key. secuencia is text
// rather than a number so that a case can pass a form such as "08".
Collection fila(int codigo, const QString &secuencia, const QString &valor)
{
    Collection c;
    c.add(QStringLiteral("   <PARTIDA>"));
    c.add(QStringLiteral("      <CODIGO>%1</CODIGO>").arg(codigo), QStringLiteral("CODIGO"));
    c.add(QStringLiteral("      <SECUENCIA>") + secuencia + QStringLiteral("</SECUENCIA>"), QStringLiteral("SECUENCIA"));
    c.add(QStringLiteral("      <VALOR>") + valor + QStringLiteral("</VALOR>"), QStringLiteral("VALOR"));
    c.add(QStringLiteral("      <TIPO>NUM</TIPO>"), QStringLiteral("TIPO"));
    c.add(QStringLiteral("      <PX>0</PX>"), QStringLiteral("PX"));
    c.add(QStringLiteral("      <PY>0</PY>"), QStringLiteral("PY"));
    c.add(QStringLiteral("   </PARTIDA>"));
    return c;
}

// Gives each test its own folder, with the partidas file handled by the base fixture and a small
// database beside it. The tests fill a clsInfoListasXML row by row, run it over the file, and then
// read the result back from disk.
class clsInfoListasXMLTest : public sharedsetup::PartidasFileFixture {
protected:
    void SetUp() override
    {
        PartidasFileFixture::SetUp();
        bd = dir.filePath(QStringLiteral("impresos.db"));
        platform::EngineError error;
        auto db = platform::Database::create(bd, error);
        ASSERT_TRUE(db);
        // 2500 is the one code in the table, so in these tests a row with that code keeps its
        // SECUENCIA and rows with other codes are renumbered.
        db->executeScript(QStringLiteral("CREATE TABLE MI_TOTALES_ANEXOS1_2 (NUM_PARTIDA INTEGER PRIMARY KEY);"
                                         "INSERT INTO MI_TOTALES_ANEXOS1_2 VALUES (2500);"));
    }

    // The SECUENCIA values of the file, in order.
    QStringList secuencias() const
    {
        // Splitting at the line feed leaves a carriage return on the lines of a CRLF file.
        // trimmed() takes it off along with the indentation, so the same helper serves both kinds
        // of line end.
        QStringList out;
        for (const QByteArray &l : leer().split('\n'))
            if (l.contains("<SECUENCIA>"))
                out << QString::fromLatin1(l.trimmed()).remove(QStringLiteral("<SECUENCIA>")).remove(QStringLiteral("</SECUENCIA>"));
        return out;
    }

    QStringList valores() const
    {
        QStringList out;
        for (const QByteArray &l : leer().split('\n'))
            if (l.contains("<VALOR>"))
                out << QString::fromLatin1(l.trimmed()).remove(QStringLiteral("<VALOR>")).remove(QStringLiteral("</VALOR>"));
        return out;
    }

    // Names of the files in the test folder, in name order, used to show that a pass left no
    // working file behind.
    QStringList restantes() const
    {
        QStringList out;
        for (const QString &n : QDir(dir.path()).entryList(QDir::Files))
            out << n;
        return out;
    }

    QString bd;
};

}  // namespace

TEST_F(clsInfoListasXMLTest, OrdinaryListsRenumberedByRuns)
{
    struct Caso {
        QList<int> codigos;
        QStringList entrada, esperado;
    };
    // A new number starts when the incoming SECUENCIA changes, so 5 5 7 7 7 9 becomes 1 1 2 2 2 3.
    // In the second case the 2500 row keeps its 3 and does not break the run around it: both
    // neighbours came in as 3 and both get 1. In the third case the kept value is written as a
    // number, "08" giving "8", and the other rows still start from 1.
    const Caso casos[] = {
        {{1, 1, 1, 1, 1, 1}, {"5", "5", "7", "7", "7", "9"}, {"1", "1", "2", "2", "2", "3"}},
        {{1, 2500, 1}, {"3", "3", "3"}, {"1", "3", "1"}},
        {{2500, 1, 1}, {"08", "4", "6"}, {"8", "1", "2"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada.join(u',').toStdString());
        escribir("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<PAGINA>\r\n>>>LIST-BOOKMARK<<<Lista1\r\n</PAGINA>\r\n");
        clsInfoListasXML listas;
        // Rows go in alternately under " lista1 " and "LISTA1" while the bookmark says "Lista1".
        // All of them must land in one list, so names are matched without regard to case or outer
        // blanks.
        for (int i = 0; i < c.entrada.size(); ++i)
            ASSERT_TRUE(listas.booAgregarDatosLista(i % 2 ? QStringLiteral(" lista1 ") : QStringLiteral("LISTA1"),
                                                    fila(c.codigos[i], c.entrada[i], QStringLiteral("v%1").arg(i))));
        ASSERT_TRUE(listas.booGenerarDatosListas(fichero, bd));
        EXPECT_EQ(secuencias(), c.esperado);
        const QByteArray texto = leer();
        EXPECT_FALSE(texto.contains("LIST-BOOKMARK"));
        // The first row stands exactly where the bookmark line was, and the rows take the CRLF of
        // the file around them.
        EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<PAGINA>\r\n   <PARTIDA>\r\n"));
        EXPECT_TRUE(texto.endsWith("   </PARTIDA>\r\n</PAGINA>\r\n"));
        // A list is used up once it is written, so after a good pass none is left waiting.
        EXPECT_TRUE(listas.colOrdenListas().isEmpty());
    }
    EXPECT_TRUE(cajas.box().shown().isEmpty());
}

TEST_F(clsInfoListasXMLTest, TfiListGroupedWithItsAdministrators)
{
    struct Caso {
        QList<int> codigos;
        QStringList valores;
        QStringList secuencias, valoresSalida;
    };
    // Rows with code 4174 are numbered under another row. In the first case "A " equals "a" once
    // case and blanks are ignored, so it is dropped and x3 becomes 1.3 after x2. Main numbers
    // count per code: three different codes give 1, 1, 1. When the list opens with a 4174 row,
    // such rows belong to the row that follows: x1 goes under a, x2 under b, and x3, with nothing
    // after it, is not written. A list of 4174 rows alone writes no rows, yet the pass succeeds.
    const Caso casos[] = {
        // a, two administrators, b, one, a again, one: the second a is dropped, its administrator joins the first.
        {{1, 4174, 4174, 1, 4174, 1, 4174},
         {"a", "x1", "x2", "b", "y1", "A ", "x3"},
         {"1", "1.1", "1.2", "1.3", "2", "2.1"},
         {"a", "x1", "x2", "x3", "b", "y1"}},
        {{1, 2, 3}, {"a", "b", "c"}, {"1", "1", "1"}, {"a", "b", "c"}},
        {{4174, 1, 4174, 1, 4174}, {"x1", "a", "x2", "b", "x3"}, {"1", "1.1", "2", "2.1"}, {"a", "x1", "b", "x2"}},
        {{4174, 4174}, {"x1", "x2"}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valores.join(u',').toStdString());
        escribir("<PAGINA>\n>>>LIST-BOOKMARK<<< tfi \n</PAGINA>\n");
        clsInfoListasXML listas;
        // The rows come in with SECUENCIA 0, so the numbers checked below can only come from the
        // grouping.
        for (int i = 0; i < c.codigos.size(); ++i)
            listas.booAgregarDatosLista(QStringLiteral("TFI"), fila(c.codigos[i], QStringLiteral("0"), c.valores[i]));
        // The database path is empty here: grouping the TFI list must work without the table that
        // ordinary lists need.
        ASSERT_TRUE(listas.booGenerarDatosListas(fichero, QString()));
        EXPECT_EQ(secuencias(), c.secuencias);
        QStringList vistos = valores();
        for (QString &v : vistos)
            v = v.trimmed().toLower();
        EXPECT_EQ(vistos, c.valoresSalida);
    }
}

TEST_F(clsInfoListasXMLTest, PlainFileUntouchedAndForeignCharactersAsReferences)
{
    // With no list added, the file must come back byte for byte and the answer is true, even
    // though it holds the bookmark text, once indented and once after another character.
    const QByteArray original = "<PAGINA>\n  >>>LIST-BOOKMARK<<<L\nx>>>LIST-BOOKMARK<<<L\n</PAGINA>\n";
    escribir(original);
    clsInfoListasXML vacia;
    EXPECT_TRUE(vacia.booGenerarDatosListas(fichero, bd));
    EXPECT_EQ(leer(), original);

    escribir("<PAGINA>\n>>>LIST-BOOKMARK<<<L\n</PAGINA>\n");
    clsInfoListasXML listas;
    listas.booAgregarDatosLista(QStringLiteral("L"), fila(1, QStringLiteral("1"), QStringLiteral("caf\u00e9 5 \u20ac")));
    ASSERT_TRUE(listas.booGenerarDatosListas(fichero, bd));
    // The é fits in one Latin-1 byte, E9, while the euro sign, U+20AC, does not and is written as
    // its decimal reference, 8364. The blank after \xe9 matters in this literal, since a hex
    // escape would also swallow a digit placed right behind it.
    EXPECT_TRUE(leer().contains("<VALOR>caf\xe9 5 &#8364;</VALOR>\n"));
}

TEST_F(clsInfoListasXMLTest, FailedPassesLeaveTheFileAsItWas)
{
    const QByteArray original = "<PAGINA>\r\n>>>LIST-BOOKMARK<<<L1\r\n>>>LIST-BOOKMARK<<<L1\r\n</PAGINA>\r\n";
    struct Caso {
        const char *nombre;
        QByteArray contenido;
        QStringList listas;
        bool bdValida;
        const char *mensaje;
    };
    // The first bookmark uses up L1, so a second one finds no rows for it. L2 has rows but no
    // bookmark to receive them. The empty mensaje of the last case matches whatever text is shown,
    // so that case asks only that some box appears.
    const Caso casos[] = {
        {"second bookmark of a written list", original, {"L1"}, true, "la lista 'L1'"},
        {"bookmark never met", "<PAGINA>\n>>>LIST-BOOKMARK<<<L1\n</PAGINA>\n", {"L1", "L2"}, true, "la lista 'L2'"},
        {"table cannot be read", "<PAGINA>\n>>>LIST-BOOKMARK<<<L1\n</PAGINA>\n", {"L1"}, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cajas.box().clear();
        escribir(c.contenido);
        clsInfoListasXML listas;
        for (const QString &l : c.listas)
            listas.booAgregarDatosLista(l, fila(1, QStringLiteral("1"), QStringLiteral("v")));
        EXPECT_FALSE(listas.booGenerarDatosListas(fichero, c.bdValida ? bd : dir.filePath(QStringLiteral("no.db"))));
        EXPECT_EQ(leer(), c.contenido);
        ASSERT_FALSE(cajas.box().shown().isEmpty());
        EXPECT_TRUE(cajas.box().texts().join(u'\n').contains(QString::fromUtf8(c.mensaje)));
        // Only the two files the fixture started with remain: no half-written copy, and no no.db
        // created by trying to open it.
        EXPECT_EQ(restantes(), QStringList({QStringLiteral("impresos.db"), QStringLiteral("partidas.xml")}));
    }
    // A file that is not there.
    clsInfoListasXML listas;
    listas.booAgregarDatosLista(QStringLiteral("L"), fila(1, QStringLiteral("1"), QStringLiteral("v")));
    EXPECT_FALSE(listas.booGenerarDatosListas(dir.filePath(QStringLiteral("falta.xml")), bd));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("falta.xml"))));
}
