// The reinvestment partidas: what a source partida generates, once per page, and how the code
// and the lines of a partida element are read.

#include "MessageBox.h"
#include "clsGenDatRein.h"

#include <gtest/gtest.h>

namespace {

// Gives the inner lines of a source partida, in which only the code varies. Its value, type and
// position differ from those that generada() builds, so a field copied from the source into a
// generated partida would show as a mismatch.
QStringList partida(const QString &codigo)
{
    return {QStringLiteral("<CODIGO>") + codigo + QStringLiteral("</CODIGO>"), QStringLiteral("<SECUENCIA>0</SECUENCIA>"),
            QStringLiteral("<VALOR>12,5</VALOR>"), QStringLiteral("<TIPO>NUM</TIPO>"), QStringLiteral("<PX>10</PX>"),
            QStringLiteral("<PY>20</PY>")};
}

// The eight exact lines expected for one generated partida, indentation included. Its sequence and
// position are 0 whatever the source holds.
QStringList generada(int codigo, const QString &valor, const QString &tipo)
{
    return {QStringLiteral("   <PARTIDA>"),
            QStringLiteral("      <CODIGO>%1</CODIGO>").arg(codigo),
            QStringLiteral("      <SECUENCIA>0</SECUENCIA>"),
            QStringLiteral("      <VALOR>") + valor + QStringLiteral("</VALOR>"),
            QStringLiteral("      <TIPO>") + tipo + QStringLiteral("</TIPO>"),
            QStringLiteral("      <PX>0</PX>"),
            QStringLiteral("      <PY>0</PY>"),
            QStringLiteral("   </PARTIDA>")};
}

}  // namespace

TEST(clsGenDatReinTest, SourcePartidaGeneratesYearTextAndCoefficient)
{
    // Has to exist before gen is constructed, so that a message shown by the constructor is caught
    // and the check after it means something.
    platform::ScopedMessageBox cajas;
    clsGenDatRein gen;
    EXPECT_TRUE(cajas.box().shown().isEmpty());
    struct Caso {
        QString codigo;
        QStringList esperado;
    };
    // The code is read as a number: "01821" and " 1836" count as 1821 and 1836, and "1969.4" gives
    // the same pair as 1966. The distance to the generated codes is not constant: 1815 gives 1814
    // and 1817, but 1836 gives 1832 and 1835. The generated codes 1814 and 1817 produce nothing
    // when they come as sources, nor does a number too large for 32 bits.
    const Caso casos[] = {
        {QStringLiteral("1815"), generada(1814, QStringLiteral("Hasta 31-12-1983"), QStringLiteral("TXT")) +
                                     generada(1817, QStringLiteral("2.231"), QStringLiteral("PCT"))},
        {QStringLiteral("01821"), generada(1820, QStringLiteral("1984"), QStringLiteral("TXT")) +
                                      generada(1823, QStringLiteral("2.027"), QStringLiteral("PCT"))},
        {QStringLiteral(" 1836"), generada(1832, QStringLiteral("1986"), QStringLiteral("TXT")) +
                                      generada(1835, QStringLiteral("1.761"), QStringLiteral("PCT"))},
        {QStringLiteral("1966"), generada(1964, QStringLiteral("2008"), QStringLiteral("TXT")) +
                                     generada(1967, QStringLiteral("1.000"), QStringLiteral("PCT"))},
        {QStringLiteral("1969.4"), generada(1964, QStringLiteral("2008"), QStringLiteral("TXT")) +
                                       generada(1967, QStringLiteral("1.000"), QStringLiteral("PCT"))},
        {QStringLiteral("1814"), {}},
        {QStringLiteral("1817"), {}},
        {QStringLiteral("1970"), {}},
        {QStringLiteral("1813"), {}},
        {QStringLiteral(""), {}},
        {QStringLiteral("abc"), {}},
        {QStringLiteral("99999999999999"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        QStringList extras;
        gen.ControlDatosReinvesion(partida(c.codigo), extras);
        // Needed between cases: 1966 and 1969.4 generate the same pair, and the second would come
        // out empty if both counted as one page.
        gen.ClearRegistroPagina();
        EXPECT_EQ(extras, c.esperado);
    }
    // A partida element without a code line reads as code 0.
    QStringList extras;
    // 1815 would generate if it were the code, but here it stands under another tag.
    gen.ControlDatosReinvesion({QStringLiteral("<VALOR>1815</VALOR>")}, extras);
    EXPECT_TRUE(extras.isEmpty());
    EXPECT_EQ(gen.colInfoGenerable().size(), 104);
}

TEST(clsGenDatReinTest, EachGeneratedPartidaOncePerPage)
{
    clsGenDatRein gen;
    const QStringList ambas = generada(1814, QStringLiteral("Hasta 31-12-1983"), QStringLiteral("TXT")) +
                              generada(1817, QStringLiteral("2.231"), QStringLiteral("PCT"));
    // First page: 1818 generates, 1815 of the same row then generates nothing; another row still does.
    QStringList tras1818, tras1815, tras1821;
    // What is remembered is the generated partida, not the source code: 1815 has not been read on
    // this page when its turn comes, yet its pair 1814 and 1817 is already out.
    gen.ControlDatosReinvesion(partida(QStringLiteral("1818")), tras1818);
    gen.ControlDatosReinvesion(partida(QStringLiteral("1815")), tras1815);
    gen.ControlDatosReinvesion(partida(QStringLiteral("1821")), tras1821);
    EXPECT_EQ(tras1818, ambas);
    EXPECT_TRUE(tras1815.isEmpty());
    // Two generated partidas of eight lines each.
    EXPECT_EQ(tras1821.size(), 16);
    // Next page starts clean.
    gen.ClearRegistroPagina();
    QStringList pagina2;
    gen.ControlDatosReinvesion(partida(QStringLiteral("1815")), pagina2);
    EXPECT_EQ(pagina2, ambas);
}

TEST(clsGenDatReinTest, TagAndValueOfALine)
{
    struct Caso {
        const char *linea, *etiqueta, *valor;
    };
    // The tag comes back trimmed and in upper case. Blanks before the value are dropped but one
    // after it stays, so "  1815" reads as "1815" and "1 " keeps its blank. If the closing tag is
    // absent the tag is still given, with an empty value; a line that does not open with "<" gives
    // neither.
    const Caso casos[] = {
        {"<VALOR>12,5</VALOR>", "VALOR", "12,5"},
        {"   < codigo >  1815</codigo>  ", "CODIGO", "1815"},
        {"<VALOR></VALOR>", "VALOR", ""},
        {"<VALOR>sin cierre", "VALOR", ""},
        {"<VALOR>1 </VALOR>", "VALOR", "1 "},
        {"<>1</>", "", ""},
        {"VALOR>1</VALOR>", "", ""},
        {"", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea);
        // Both start with a text no case expects, so an output left untouched fails even where the
        // expected result is empty.
        QString etiqueta = QStringLiteral("x"), valor = QStringLiteral("x");
        clsGenDatRein::DescomponerLineaXML(QString::fromUtf8(c.linea), etiqueta, valor);
        EXPECT_EQ(etiqueta, QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(valor, QString::fromUtf8(c.valor));
    }
}
