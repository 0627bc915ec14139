// A print field: fitting values, test values, positions of listing rows and list elements.

#include "B_FUN_IMAGEN.h"
#include "PrintEngineFixture.h"
#include "clsCampoImpresion.h"
#include "clsFicFC_XML.h"
#include "clsListaImpresion.h"
#include "clsPaginaImpresion.h"
#include "Atrapar.h"

namespace {

// A partida XML writer that takes everything: runs with an XML file name can start.
class AcceptingXmlWriter : public clsFicFC_XML {
public:
    void setStrBD(const QString &) override {}
    bool booCrear(const QString &, const Collection &) override { return true; }
    bool booEscribirColeccion(const Collection &) override { return true; }
    bool booCerrar() override { return true; }
    clsGeneradorFtoComun *objGeneradorFtoComun() override { return nullptr; }
    clsInfoListasXML *objInfoListasXML() override { return nullptr; }
};

class FieldTest : public PrintEngineFixture {
protected:
    static clsCampoImpresion field(const char *type, const char *alignment, int length)
    {
        clsCampoImpresion result;
        Collection row;
        for (const auto &[name, value] : std::initializer_list<std::pair<const char *, QString>>{
                 {"PX", "100"}, {"PY", "200"}, {"NUM", QString::number(length)}, {"CONTADORPARTIDA", "7"}, {"TAG", ""},
                 {"VITAL", ""}, {"PARTIDA_NUMERO", "107"}, {"PARTIDA_TIPO", "n"}, {"ALINEACION", alignment}, {"TABLA", ""},
                 {"TIPO", type}, {"LST_ID", ""}, {"LST_TIPO", ""}, {"LST_FTO_COMUN", ""}})
            row.add(value, QString::fromUtf8(name));
        result.booAsignarPropiedades(&row, false);
        result.strPagina = QStringLiteral("PRB01");
        return result;
    }

    // The CAM records of the first page of a file-mode run in which `print` printed.
    QList<Collection> printed(const std::function<void(ClsProcesadorImpresion &)> &print)
    {
        const auto processor = parent();
        auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
        print(*copy);
        copy->FinalizarDocumento();
        QFile in(copy->strFicheroDOC());
        in.open(QIODevice::ReadOnly);
        in.readLine();
        QList<Collection> result;
        if (in.atEnd())
            return result;
        const auto page = B_FUN_IMAGEN::colCargarPagina(in, QString(), std::nullopt);
        for (const Collection::Entry &entry : helpers::coleccionDe(page->item(QStringLiteral("CAMPOS"))))
            result << helpers::coleccionDe(entry.value);
        return result;
    }
};

TEST_F(FieldTest, valuesAreFittedByTheirAlignment)
{
    const struct {
        const char *type;
        const char *alignment;
        int length;
        const char *value;
        const char *expected;
    } cases[] = {
        {"T", "I", 6, "abc", "abc   "},       {"T", "D", 6, "abc", "   abc"},      {"T", "C", 6, "abc", " abc  "},
        {"T", "C", 4, "abc", " abc"},         {"T", "C", 8, "abc", "   abc  "},    {"T", "C", 10, "abc", "   abc    "},
        {"T", "I", 5, "abcdefgh", "abcde"},   {"T", "C", 5, "abcdefgh", "abcde"}, {"T", "D", 5, "abcdefgh", "defgh"},
        {"T", "x", 5, "ab", "ab   "},         {"T", "I", 0, "abc", ""},          {"B", "D", 3, "/tmp/LOGO.BMP", "/tmp/LOGO.BMP"},
        {"T", "I", 5, "($0012$NOMBRE$)", "($0012$NOMBRE$)"}, {"T", "I", 5, "($00)2$NOMBRE$)", "($00)"},
        {"T", "I", 3, "", "   "},             {"N", "D", 10, "12,00", "     12,00"},
        {"I", "D", 10, "   1.234,56", "  1.234,56"},
    };
    for (const auto &row : cases) {
        clsCampoImpresion f = field(row.type, row.alignment, row.length);
        EXPECT_EQ(f.strAjustarValorImpresion(QString::fromUtf8(row.value), nullptr), QString::fromUtf8(row.expected))
            << row.type << " " << row.alignment << row.length << " '" << row.value << "'";
    }
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(FieldTest, aNumberIsNeverCutButTextIs)
{
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString());
    clsCampoImpresion text = field("T", "D", 10);
    EXPECT_EQ(text.strAjustarValorImpresion(QStringLiteral("1.234.567,89"), copy.get()), QStringLiteral("234.567,89"));
    EXPECT_FALSE(copy->booDocumentoIncompleto());
    clsCampoImpresion amount = field("IMP", "D", 10);
    EXPECT_EQ(amount.strAjustarValorImpresion(QStringLiteral("1.234.567,89"), copy.get()), QStringLiteral("1.234.567,89"));
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().first().contains(QStringLiteral("PRB01")));
    EXPECT_TRUE(texts().first().contains(QStringLiteral("7")));
    EXPECT_TRUE(texts().first().contains(QStringLiteral("1.234.567,89")));
    EXPECT_TRUE(copy->booDocumentoIncompleto());
    EXPECT_EQ(copy->strMotivoIncompleto(), texts().first());
}

TEST_F(FieldTest, aRunThatWritesPartidaXmlHandsLongValuesOnWhole)
{
    clsFicFC_XML_Fabrica::instalar([] { return std::make_unique<AcceptingXmlWriter>(); });
    const auto processor = parent();
    auto copy = processor->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, path(QStringLiteral("P.XML")));
    clsFicFC_XML_Fabrica::instalar({});
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->booModoGeneracionFicXML());
    clsCampoImpresion f = field("T", "I", 5);
    EXPECT_EQ(f.strAjustarValorImpresion(QStringLiteral("abcdefgh"), copy.get()), QStringLiteral("abcdefgh"));
    EXPECT_EQ(f.strAjustarValorImpresion(QStringLiteral("abc"), copy.get()), QStringLiteral("abc  "));
}

TEST_F(FieldTest, definitionRowsLoadTypesAlignmentsAndVital)
{
    const struct {
        const char *type;
        const char *expectedType;
        bool loads;
    } types[] = {{"t", "TXT", true}, {"q", "NUM", true}, {"%", "NUM", true}, {"$", "IMP", true}, {" b ", "BMP", true},
                 {"MBO", "TXT", false}, {"", "TXT", false}};
    for (const auto &row : types) {
        clearBoxes();
        clsCampoImpresion f = field(row.type, "", 5);
        EXPECT_EQ(f.strTipo, QString::fromUtf8(row.expectedType)) << row.type;
        EXPECT_EQ(texts().isEmpty(), row.loads) << row.type;
        EXPECT_EQ(f.strAlineacion, QStringLiteral("I"));
    }
    EXPECT_EQ(texts(), QStringList{"Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto ''."});
    clsCampoImpresion f = field("T", "c", 5);
    EXPECT_TRUE(f.booVital());
    f.strVital = QStringLiteral("N");
    EXPECT_FALSE(f.booVital());
    EXPECT_FALSE(f.booAsignarPropiedades(nullptr, false));
    Collection incomplete;
    incomplete.add(QStringLiteral("1"), QStringLiteral("PX"));
    EXPECT_FALSE(f.booAsignarPropiedades(&incomplete, false));
    EXPECT_TRUE(f.booAsignarPropiedades(&incomplete, true));
}

TEST_F(FieldTest, testValuesShowTheCounterAndTheRoomItTakes)
{
    const struct {
        int counter;
        const char *expected;
    } cases[] = {{7, "7XX"}, {12345, "XXX"}, {123, "123"}};
    for (const auto &row : cases) {
        clsCampoImpresion f = field("T", "I", 3);
        f.lngContador = row.counter;
        EXPECT_EQ(f.StrDatoPrueba(), QString::fromUtf8(row.expected));
    }
}

TEST_F(FieldTest, listingRowsAndListElementsPrintAtTheirPlaces)
{
    const QList<Collection> fields = printed([&](ClsProcesadorImpresion &copy) {
        clsCampoImpresion f = field("T", "I", 5);
        int32_t step = 200;
        f.ImprimirCampoListado(&copy, values({{7, "fila"}}), 3, step);
        clsListaImpresion list;
        list.lngSalto = 300;
        list.strOrientacion = QStringLiteral("F");
        list.lngSublista_Salto = 1500;
        f.strLST_Tipo = QStringLiteral("DETALLE");
        f.ImprimirCampoListaImpresion(&copy, list, 0, 1, QStringLiteral("e1"), false, nullptr);
        f.ImprimirCampoListaImpresion(&copy, list, 1, 3, QStringLiteral("e3"), false, nullptr);
        list.strOrientacion = QStringLiteral(" c ");
        f.ImprimirCampoListaImpresion(&copy, list, 0, 2, QStringLiteral("c2"), false, nullptr);
        f.strLST_Tipo = QStringLiteral("TOTAL");
        f.ImprimirCampoListaImpresion(&copy, list, 2, 0, QStringLiteral("t2"), false, nullptr);
        // Blank values and an empty page-data key are not printed.
        f.ImprimirCampoListaImpresion(&copy, list, 0, 1, QStringLiteral("   "), false, nullptr);
    });
    const auto place = [](const Collection &c) {
        return QStringLiteral("%1,%2,%3,%4")
            .arg(B_FUN_IMAGEN::strPropiedadObjeto(c, QStringLiteral("PX")), B_FUN_IMAGEN::strPropiedadObjeto(c, QStringLiteral("PY")),
                 B_FUN_IMAGEN::strPropiedadObjeto(c, QStringLiteral("VALOR")),
                 B_FUN_IMAGEN::strPropiedadObjeto(c, QStringLiteral("PARTIDA_SECUENCIA")));
    };
    QStringList places;
    for (const Collection &c : fields)
        places << place(c);
    EXPECT_EQ(places, (QStringList{"100,600,fila ,3", "100,200,e1   ,1", "100,2300,e3   ,3", "400,200,c2   ,2", "100,3200,t2   ,0"}));
}

TEST_F(FieldTest, aMissingValueIsToldWithItsCounterAndPrintsNothing)
{
    std::unique_ptr<ClsProcesadorImpresion> kept;
    const QList<Collection> fields = printed([&](ClsProcesadorImpresion &copy) {
        clsCampoImpresion f = field("T", "I", 5);
        f.ImprimirCampo(&copy, values({{8, "otro"}}));
        EXPECT_TRUE(copy.booDocumentoIncompleto());
        EXPECT_TRUE(copy.strMotivoIncompleto().contains(QStringLiteral("7")));
    });
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_EQ(titles(), QStringList{"Valor Campo"});
    EXPECT_TRUE(texts().first().endsWith(QStringLiteral(" Contador '7'")));
}

TEST_F(FieldTest, annexItemsAreFittedAndPrinted)
{
    const QList<Collection> fields = printed([&](ClsProcesadorImpresion &copy) {
        Collection annex;
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"K_PX", "300"}, {"K_PY", "400"}, {"K_ALIN", "D"}, {"K_LON", "6"}, {"K_TIP", "N"}, {"K_VALOR", "12"}})
            annex.add(QString::fromUtf8(value), QString::fromUtf8(key));
        Collection items;
        items.add(Variant(annex));
        items.add(Variant(annex.clone()));
        copy.COL_ImprimirAnexo(items, QStringLiteral("PRB03"));
        EXPECT_EQ(items.count(), 0);
    });
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(fields[0], QStringLiteral("VALOR")), QStringLiteral("    12"));
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(fields[0], QStringLiteral("PX")), QStringLiteral("300"));
}

}  // namespace
