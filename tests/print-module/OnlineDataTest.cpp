// The online documents' data: the presenter document's values (address, postcode, marks of a
// collective presentation, empty bank account, totals).
#include "OnlineFixture.h"

namespace {

class OnlineDataTest : public OnlineFixture {};

TEST_F(OnlineDataTest, PresenterValuesOfAddressPostcodeMarksAndTotals)
{
    struct Caso {
        const char *nombre;
        QString letra, escalera, piso, puerta;
        int32_t postal;
        const char *elementos;
        const char *codigoPostal;
    };
    const Caso casos[] = {
        {"second and fourth empty", QStringLiteral("A"), QString(), QStringLiteral(" 3 "), QString(), 1234, "A 3", "01234"},
        {"second a single blank", QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("3"), QString(), 0, "A  3", ""},
        {"all four", QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("D"), 48001, "B 2 4 D", "48001"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        nueva();
        agregarDeclaracion({});
        agregarDeclaracion({});
        agregarDeclaracion({});
        asignarPresentador({{"SIGLAS_ADIC", Variant(QStringLiteral(" CL "))},
                            {"VIA_ADIC", Variant(QStringLiteral(" Zirkulu Kalea  "))},
                            {"LETRA_ADIC", Variant(caso.letra)},
                            {"ESCALERA_ADIC", Variant(caso.escalera)},
                            {"PISO_ADIC", Variant(caso.piso)},
                            {"PUERTA_ADIC", Variant(caso.puerta)},
                            {"COD_POSTAL_ADIC", Variant(caso.postal)},
                            {"TOT_RELACIONES", Variant(int32_t(40))}});
        ASSERT_TRUE(m_presentacion->booCalcularPresentadorXML()) << m_box->texts().join(u'|').toStdString();
        EXPECT_EQ(internet("INTERNET", "XML_ELEMS_DOMI_REP"), QString::fromUtf8(caso.elementos));
        EXPECT_EQ(internet("INTERNET", "XML_CODPOSTALR"), QString::fromUtf8(caso.codigoPostal));
        EXPECT_EQ(internet("INTERNET", "XML_DOMI_PRES"), QStringLiteral("Zirkulu Kalea"));
        EXPECT_EQ(internet("INTERNET", "XML_DOMI_REPR"), QStringLiteral("Zirkulu Kalea"));
        EXPECT_EQ(internet("INTERNET", "XML_CODCALLEP"), QStringLiteral("CL"));
        EXPECT_EQ(internet("INTERNET", "XML_CODCALLER"), QStringLiteral("CL"));
        EXPECT_EQ(internet("INTERNET", "XML_SUSTITUTIVA"), QStringLiteral(" "));
        EXPECT_EQ(internet("INTERNET", "XML_IDIOMA"), QStringLiteral("B"));
        EXPECT_EQ(internet("INTERNET", "XML_SELLOHOJA"), QStringLiteral("SELLO12345678"));
        EXPECT_EQ(internet("INTERNET", "XML_TOTAL_PERC"), QStringLiteral("40"));
        EXPECT_EQ(internet("INTERNET", "XML_TOTAL_DEC"), QStringLiteral("3"));
        for (const char *cuenta : {"XML_CODENTIDAD_DECL", "XML_SUCURSAL_DECL", "XML_DC_DECL", "XML_CUENTA_DECL", "XML_DISNIF_DECL"})
            EXPECT_EQ(internet("INTERNET", cuenta), QString()) << cuenta;
        EXPECT_EQ(internet("DEC349", "SOPORTE_COL_PRES"), QStringLiteral("X"));
        EXPECT_EQ(internet("DEC349", "SOPORTE_COL_DECL"), QStringLiteral(" "));
        EXPECT_EQ(internet("DEC349", "SOPORTE_INDIVIDUAL"), QStringLiteral(" "));
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
    }
}

TEST_F(OnlineDataTest, PresenterValuesGoOnAfterAFailingStep)
{
    // Without the "DEC349" instance its three marks fail, each with a box; the rest is set.
    m_presentacion->colInternet.remove(QStringLiteral("DEC349"));
    agregarDeclaracion({});
    asignarPresentador({{"COD_POSTAL_ADIC", Variant(int32_t(7))}});
    EXPECT_FALSE(m_presentacion->booCalcularPresentadorXML());
    ASSERT_EQ(m_box->shown().size(), 3);
    for (const auto &caja : m_box->shown())
        EXPECT_EQ(caja.title, QStringLiteral("Calcular Presentador XML"));
    EXPECT_EQ(internet("INTERNET", "XML_CODPOSTALR"), QStringLiteral("00007"));
    EXPECT_EQ(internet("INTERNET", "XML_TOTAL_DEC"), QStringLiteral("1"));
}

}  // namespace
