// Partida XML records: the value conversion table, and the lines a stored page yields, written
// to a recording writer with a conversion table of its own.

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "PartidaXML.h"
#include "PrintEngineFixture.h"
#include "clsFicFC_XML.h"

#include <map>

namespace {

// Records what the engine hands over: the lines written per page, the list blocks, and the
// conversions asked for. Partida p converts by `conversion[p]` (number, type, error value);
// without an entry it keeps its number.
class RecordingWriter : public clsFicFC_XML, public clsGeneradorFtoComun, public clsInfoListasXML {
public:
    struct Conversion {
        // With -1, as the test gives partida 301, the value is left out of the XML.
        int32_t numero;
        QString tipo;
        // Written in place of a value that does not fit `tipo`: "12a" as ENT becomes "0", while
        // "12" stays.
        QString error;
    };
    std::map<int32_t, Conversion> conversion;
    // One entry for each call of booEscribirColeccion(), so its size tells how many pages reached
    // the writer.
    QList<QStringList> written;
    // List identifiers in capitals, in the order in which they first appeared.
    QStringList listOrder;
    std::map<QString, QList<QStringList>> listBlocks;
    // Partida and sequence of the conversions asked for, including those without an entry in
    // `conversion`.
    QList<std::pair<int32_t, int32_t>> asked;

    void setStrBD(const QString &) override {}
    bool booCrear(const QString &, const Collection &) override { return true; }
    bool booEscribirColeccion(const Collection &p_colRegistros) override
    {
        QStringList lines;
        for (const auto &entry : p_colRegistros)
            lines << entry.value.toString();
        written << lines;
        return true;
    }
    bool booCerrar() override { return true; }
    // The same object answers as generator and as list register, so pages, conversions and list
    // blocks end up in one place. The test keeps ownership: the writer is a local variable there.
    clsGeneradorFtoComun *objGeneradorFtoComun() override { return this; }
    clsInfoListasXML *objInfoListasXML() override { return this; }

    void ConversionTremora_Comun(int32_t p_lngPartida, int32_t p_lngSecuencia, int32_t &p_lngPartidaComun,
                                 int32_t &p_lngSecuenciaComun, QString &p_strTipoComun, QString &p_strValorError) override
    {
        asked << std::pair{p_lngPartida, p_lngSecuencia};
        // Without an entry the number and sequence pass through, and the type and error value stay
        // as the caller set them.
        p_lngPartidaComun = p_lngPartida;
        p_lngSecuenciaComun = p_lngSecuencia;
        // Uses find() because operator[] would add an empty entry, which would turn the partida's
        // number into whatever that entry holds.
        if (const auto found = conversion.find(p_lngPartida); found != conversion.end()) {
            p_lngPartidaComun = found->second.numero;
            p_strTipoComun = found->second.tipo;
            p_strValorError = found->second.error;
        }
    }
    // Trimmed and in capitals, as booAgregarDatosLista() stores it, so that "l1" and "L1" are one
    // list.
    bool booListaRegistrada(const QString &p_strId_Lista) override { return listOrder.contains(p_strId_Lista.trimmed().toUpper()); }
    bool booAgregarDatosLista(const QString &p_strLista, const Collection &p_colDatos) override
    {
        const QString id = p_strLista.trimmed().toUpper();
        if (!listOrder.contains(id))
            listOrder << id;
        QStringList block;
        for (const auto &entry : p_colDatos)
            block << entry.value.toString();
        // Blocks pile up under their list across pages; nothing is replaced.
        listBlocks[id] << block;
        return true;
    }
};

struct Value {
    const char *valor;
    const char *tipo;
    // 0 stands for a field without partida, which yields no XML.
    int partida;
    int secuencia;
    const char *lista;
    // "S" or "s" sends the value to its list; the test's value marked "N" is written nowhere.
    const char *marca;
    const char *opciones;
};

class PartidaXmlTest : public PrintEngineFixture {
protected:
    static Collection page(const QString &code, const QString &number, const std::vector<Value> &values)
    {
        Collection result = B_FUN_IMAGEN::colNuevaPagina();
        B_FUN_IMAGEN::strPropiedadPagina(result, QStringLiteral("IDENTIFICATIVO"), code);
        B_FUN_IMAGEN::strPropiedadPagina(result, QStringLiteral("ID_PAG_FTO_COMUN"), number);
        // Grows by ten before it is used, so the first field lies at 110 and the fourth at 140. A
        // block's PX therefore tells which field it came from, even when fields before it were
        // dropped.
        int x = 100;
        for (const Value &v : values)
            B_FUN_IMAGEN::AgregarCampo(result, x += 10, 200, QString::fromUtf8(v.valor), QStringLiteral("TXT"), QStringLiteral("7"),
                                       QString::number(v.partida), v.secuencia, QString::fromUtf8(v.tipo),
                                       QString::fromUtf8(v.marca), QString::fromUtf8(v.lista), QString(),
                                       QString::fromUtf8(v.opciones));
        return result;
    }
    // The block expected for one value, its lines joined by "|". PY is fixed at 200 because page()
    // places its fields there.
    static QString block(int codigo, int secuencia, const QString &valor, const QString &tipo, int px)
    {
        return QStringList{QStringLiteral("   <PARTIDA>"), QStringLiteral("      <CODIGO>%1</CODIGO>").arg(codigo),
                           QStringLiteral("      <SECUENCIA>%1</SECUENCIA>").arg(secuencia),
                           QStringLiteral("      <VALOR>%1</VALOR>").arg(valor), QStringLiteral("      <TIPO>%1</TIPO>").arg(tipo),
                           QStringLiteral("      <PX>%1</PX>").arg(px), QStringLiteral("      <PY>200</PY>"),
                           QStringLiteral("   </PARTIDA>")}
            .join(u'|');
    }
};

TEST_F(PartidaXmlTest, printedValuesBecomeTheCommonFormatsTypeAndForm)
{
    struct Case {
        const char *tipo;
        const char *valor;
        bool ok;
        const char *tipoXML;
        const char *valorXML;
    };
    // Amounts lose their separators (1.234,56 gives 123456), decimals get a point (1.234,567 gives
    // 1234.567), and dates turn from day first to year first (31122011 gives 20111231). An empty
    // date is accepted; one of seven digits is refused, but keeps its type FEC and its text. An
    // unknown type leaves both results empty.
    const std::vector<Case> cases = {
        {"IM", "1.234,56", true, "IMP", "123456"},     {"im ", "-12,00", true, "IMP", "-1200"},
        {"N3", "1.234,567", true, "DEC", "1234.567"},  {"PR", "5,5", true, "PCT", "5.5"},
        {"N0", "1.234", true, "ENT", "1234"},           {"N0", "1,5", true, "ENT", "15"},
        {"FE", "31122011", true, "FEC", "20111231"},    {"FE", " 31/12/2011 ", true, "FEC", "20111231"},
        {"FE", "", true, "FEC", ""},                    {"FE", "3112201", false, "FEC", "3112201"},
        {"EP", " B 12 345 ", true, "TXT", "B12345"},    {"TX", " a b ", true, "TXT", "a b"},
        {"MR", "X", true, "MAR", "X"},                  {"ZZ", "v", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.valor);
        clearBoxes();
        // Both results start with a text that no case expects, so a result left untouched shows
        // up.
        QString tipo = QStringLiteral("x");
        QString valor = QStringLiteral("x");
        EXPECT_EQ(B_FUN_IMAGEN::booConversionValorTipoXML(QString::fromUtf8(c.tipo), QString::fromUtf8(c.valor), tipo, valor), c.ok);
        EXPECT_EQ(tipo, QString::fromUtf8(c.tipoXML));
        EXPECT_EQ(valor, QString::fromUtf8(c.valorXML));
        EXPECT_EQ(texts().size(), c.ok ? 0 : 1);
    }
    clearBoxes();
    QString tipo;
    QString valor;
    B_FUN_IMAGEN::booConversionValorTipoXML(QStringLiteral(" zz"), QStringLiteral(" v "), tipo, valor);
    // The message shows the type in capitals but the value with its trailing blank.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Error al generar partida XML: Tipo de partida desconocido.\r\n\r\nValor:  v "
                                                  "\r\n\r\nTipo:  ZZ")});
}

TEST_F(PartidaXmlTest, blocksStayInPlaceGoToTheirListOrAreDropped)
{
    const auto processor = parent();
    RecordingWriter writer;
    // Three conversions: 301 is dropped, 302 and 303 become whole numbers with "0" as the error
    // value. The page below gives 302 a text that is no number and 303 one that is.
    writer.conversion[301] = {-1, QString(), QString()};
    writer.conversion[302] = {52, QStringLiteral("ENT"), QStringLiteral("0")};
    writer.conversion[303] = {53, QStringLiteral("ENT"), QStringLiteral("0")};

    Collection first = page(QStringLiteral("PRB01"), QStringLiteral("P'1"),
                            {{"A&B <c>", "TX", 101, 2, "", "", ""},
                             {"sin partida", "TX", 0, 0, "", "", ""},
                             {"fuera", "TX", 301, 0, "", "", ""},
                             {"12a", "TX", 302, 0, "", "", ""},
                             {"12", "TX", 303, 0, "", "", ""},
                             {"1,00", "IM", 401, 3, "l1", "S", ""},
                             {"2,00", "IM", 401, 4, "L1", "s", ""},
                             {"sin marca", "TX", 402, 1, "L1", "N", ""},
                             {"en sitio", "TX", 403, 5, "L2", "S", "NO_AGRUPAR"},
                             {"cero", "TX", 404, 9, "L3", "S", "PONER_SECUENCIA_CERO"},
                             {"tfi", "TX", 405, 2, "L4", "S", "TFI"}});
    EXPECT_TRUE(B_FUN_IMAGEN::booEscribirPaginaXML(first, &writer, processor.get()));
    ASSERT_EQ(writer.written.size(), 1);
    // The order is that of the fields. L1 gets one bookmark, where its first value stood, although
    // two values go to it. NO_AGRUPAR keeps 403 in place without a bookmark for L2, and TFI sends
    // its value to a list of that name instead of L4.
    const QStringList expected{
        QStringLiteral("   <PAGINA NUM='P&apos;1'>"),
        block(101, 2, QStringLiteral("A&amp;B &lt;c&gt;"), QStringLiteral("TXT"), 110),
        block(52, 0, QStringLiteral("0"), QStringLiteral("ENT"), 140),
        block(53, 0, QStringLiteral("12"), QStringLiteral("ENT"), 150),
        QStringLiteral(">>>LIST-BOOKMARK<<<L1"),
        block(403, 5, QStringLiteral("en sitio"), QStringLiteral("TXT"), 190),
        QStringLiteral(">>>LIST-BOOKMARK<<<L3"),
        QStringLiteral(">>>LIST-BOOKMARK<<<TFI"),
        QStringLiteral("   </PAGINA>")};
    EXPECT_EQ(writer.written[0].join(u'|'), expected.join(u'|'));
    EXPECT_EQ(writer.listOrder, (QStringList{QStringLiteral("L1"), QStringLiteral("L3"), QStringLiteral("TFI")}));
    ASSERT_EQ(writer.listBlocks[QStringLiteral("L1")].size(), 2);
    // The second value of L1: 2,00 becomes 200, and 170 is the place of the page's seventh field.
    EXPECT_EQ(writer.listBlocks[QStringLiteral("L1")][1].join(u'|'), block(401, 4, QStringLiteral("200"), QStringLiteral("IMP"), 170));
    // PONER_SECUENCIA_CERO acts before the conversion is asked for: the field has sequence 9 but
    // the question carries 0.
    EXPECT_TRUE(writer.asked.contains(std::pair(404, 0)));

    // A later page of the same list adds no bookmark; an annex page writes no page lines, but
    // the first appearance of a list there leaves its bookmark, written alone.
    Collection annex = page(QStringLiteral("PRB03"), QStringLiteral("A1"),
                            {{"3,00", "IM", 401, 5, "L1", "S", ""}, {"x", "TX", 101, 1, "", "", ""}, {"n", "TX", 406, 1, "L5", "S", ""}});
    EXPECT_TRUE(B_FUN_IMAGEN::booEscribirPaginaXML(annex, &writer, processor.get()));
    // The writer is shared by the whole test, so its counts go on from the pages before.
    ASSERT_EQ(writer.written.size(), 2);
    EXPECT_EQ(writer.written[1], QStringList{QStringLiteral(">>>LIST-BOOKMARK<<<L5")});
    EXPECT_EQ(writer.listBlocks[QStringLiteral("L1")].size(), 3);

    // A page without partidas writes nothing.
    Collection empty = page(QStringLiteral("PRB01"), QStringLiteral("P3"), {{"v", "TX", 0, 0, "", "", ""}});
    EXPECT_TRUE(B_FUN_IMAGEN::booEscribirPaginaXML(empty, &writer, processor.get()));
    // The answer is true although nothing was written: an empty page is no failure.
    EXPECT_EQ(writer.written.size(), 2);

    // A value that cannot be converted leaves its page out and answers false.
    Collection bad = page(QStringLiteral("PRB01"), QStringLiteral("P4"), {{"v", "TX", 101, 0, "", "", ""}, {"1", "QQ", 102, 0, "", "", ""}});
    EXPECT_FALSE(B_FUN_IMAGEN::booEscribirPaginaXML(bad, &writer, processor.get()));
    // The first value could be converted, yet it is not written either: a page goes out whole or
    // not at all.
    EXPECT_EQ(writer.written.size(), 2);
}

}  // namespace
