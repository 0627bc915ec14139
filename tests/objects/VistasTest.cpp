// The printed-form (MAC_IMP), file (MAC_FIC), box-table and XML views of one instance.

#include "DefinicionesPrueba.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsgestorObjetos.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using platform::ScopedMessageBox;
using Pares = std::vector<std::pair<QString, QString>>;

// Flattens a collection into key and text pairs in iteration order. Comparing the resulting
// vectors checks order and count as well as content, and an entry with empty text still shows up
// as a pair.
Pares pares(const Collection &coleccion)
{
    Pares resultado;
    for (const auto &entrada : coleccion)
        resultado.emplace_back(entrada.key, entrada.value.toString());
    return resultado;
}

// The box table as (key, "PARTIDA=VALOR").
Pares casillas(const Collection &tabla)
{
    // Each entry is itself a collection, so it is folded into one string: key K_11 with PARTIDA 11
    // and VALOR 123450 becomes {"K_11", "11=123450"}.
    Pares resultado;
    for (const auto &entrada : tabla) {
        const Collection item = *entrada.value.toCollection();
        // The key order inside an item is checked too. A mismatch is recorded without stopping the
        // loop, so the later boxes are still compared.
        EXPECT_EQ(item.keys(), (QStringList{"PARTIDA", "VALOR"}));
        resultado.emplace_back(entrada.key, item.item(QStringLiteral("PARTIDA")).toString() + u'='
                                                 + item.item(QStringLiteral("VALOR")).toString());
    }
    return resultado;
}

// Gives each test a fresh definition table, manager and filled instance. The tests change
// m_instancia freely, because googletest builds a new fixture object for every test.
class VistasInstancia : public ::testing::Test {
protected:
    void SetUp() override
    {
        agregarObjetoPrueba(m_tabla);
        m_gestor = m_tabla.gestorCargado();
        // Local to SetUp, so messages raised while filling the instance are checked here and do
        // not mix with those a test collects in its own box.
        ScopedMessageBox box;
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on an
        // instance that was not created.
        ASSERT_TRUE(m_gestor->booCrearObjeto(o, m_instancia));
        asignar("IMPORTE", Variant(cur("1234.5")));
        asignar("CANTIDAD", Variant(int32_t(1234)));
        asignar("PORCENTAJE", Variant(cur("12.5")));
        asignar("FECHA", Variant(QStringLiteral("05-03-2010")));
        // The surrounding blanks are deliberate input: the views are expected to give B12345678
        // without them.
        asignar("NIF", Variant(QStringLiteral(" B12345678 ")));
        asignar("MARCADO", Variant(true));
        asignar("CODIGO", Variant(QStringLiteral("34")));
        // Zero is the telling value here: the printed form shows it as empty text, the file as
        // "0", and the box table leaves it out.
        asignar("NUMERO", Variant(int32_t(0)));
        asignar("EPIGRAFE", Variant(QStringLiteral("A1")));
        // Four decimals, one more than the views keep, so the expected texts also fix the
        // rounding: -1.2345 becomes -1.235, away from zero.
        asignar("TIPO_REAL", Variant(cur("-1.2345")));
        asignar("FECHA_TEXTO", Variant(QStringLiteral("05032010")));
        // asignar passes back no result. A refused value is reported through the message box, so
        // an empty list shows that the values above were accepted.
        ASSERT_EQ(box->texts(), QStringList());
    }

    // Goes through AsignarValor and its type checks. Tests that need a value it would not produce
    // write to m_instancia directly instead.
    void asignar(const char *propiedad, const Variant &valor)
    {
        m_gestor->AsignarValor(o, QString::fromLatin1(propiedad), valor, m_instancia);
    }

    const QString o = QStringLiteral("PRUEBA");
    DefinicionesPrueba m_tabla;
    // Declared after m_tabla, so it is destroyed first, while the table still exists.
    std::unique_ptr<clsgestorObjetos> m_gestor;
    Collection m_instancia;
};

TEST_F(VistasInstancia, printedFormTextsByCounter)
{
    Collection mac;
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booObtenerMAC_IMP(m_instancia, o, mac, false, QStringLiteral("C")));
    EXPECT_EQ(box->texts(), QStringList());
    // Spanish number style: dot for thousands, comma for decimals. A true mark prints as X, CODIGO
    // 34 is zero filled to five digits, and FECHA_TEXTO 05032010 gains its dashes. NUMERO is 0 and
    // keeps its key K_8 with empty text.
    const Pares esperado = {{"K_1", "1.234,50"},  {"K_2", "1.234"},      {"K_3", "12,50"}, {"K_4", "05-03-2010"},
                            {"K_5", "B12345678"}, {"K_6", "X"},          {"K_7", "00034"}, {"K_8", ""},
                            {"K_9", "A1"},        {"K_10", "-1,235"},    {"K_11", "05-03-2010"}};
    EXPECT_EQ(pares(mac), esperado);

    // Basque dates come year first; zero amounts and false marks are present but empty.
    asignar("IMPORTE", Variant(Currency()));
    asignar("MARCADO", Variant(false));
    // A new collection is needed for the second view, since keys already present in mac would be
    // refused as repeated.
    Collection euskera;
    EXPECT_TRUE(m_gestor->booObtenerMAC_IMP(m_instancia, o, euskera, false, QStringLiteral("E")));
    EXPECT_EQ(euskera.item(QStringLiteral("K_4")).toString(), QStringLiteral("2010-03-05"));
    EXPECT_EQ(euskera.item(QStringLiteral("K_1")).toString(), QString());
    EXPECT_EQ(euskera.item(QStringLiteral("K_6")).toString(), QString());
}

// Zero filling of a code on the printed form went through a floating-point number, so a long
// numeric code came out with other digits than the ones stored.
TEST_F(VistasInstancia, aNumericCodeIsZeroFilledWithoutChangingItsDigits)
{
    struct Caso {
        const char *valor;
        const char *esperado;
    };
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. The other rows
    // fix the rules: blanks and surplus zeros go before filling to five digits, the sign stands
    // outside those digits, minus zero loses its sign, 3.7 rounds to 4, and text that is no number
    // passes unchanged.
    const Caso casos[] = {{"12345678901234567", "12345678901234567"}, {"9007199254740993", "9007199254740993"},
                          {" 000034 ", "00034"}, {"-42", "-00042"}, {"-0", "00000"}, {"3.7", "00004"},
                          {"A1", "A1"}, {"", ""}};
    ScopedMessageBox box;
    for (const Caso &caso : casos) {
        // Adds the input value to any failure message, as all rows share the same assertions.
        SCOPED_TRACE(caso.valor);
        asignar("CODIGO", Variant(QString::fromLatin1(caso.valor)));
        Collection mac;
        EXPECT_TRUE(m_gestor->booObtenerMAC_IMP(m_instancia, o, mac, false, QStringLiteral("C")));
        EXPECT_EQ(mac.item(QStringLiteral("K_7")).toString(), QString::fromLatin1(caso.esperado));
    }
    EXPECT_EQ(box->texts(), QStringList());
}

TEST_F(VistasInstancia, theAlternativeCounterLeavesOutPropertiesWithoutOne)
{
    Collection mac;
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booObtenerMAC_IMP(m_instancia, o, mac, true, QStringLiteral("C")));
    // With the flag set, the keys come from the second counter, and only five of the eleven
    // printed properties have one. CANTIDAD, for example, has K_2 in the ordinary view and no
    // entry here.
    const Pares esperado = {{"K_101", "1.234,50"}, {"K_103", "12,50"}, {"K_104", "05-03-2010"},
                            {"K_105", "B12345678"}, {"K_107", "00034"}};
    EXPECT_EQ(pares(mac), esperado);
    Collection fic;
    // The file view takes the same choice as a Variant: true selects the alternative counter,
    // while an empty Variant or false gives the ordinary keys.
    EXPECT_TRUE(m_gestor->booObtenerMAC_FIC(m_instancia, o, fic, Variant(true)));
    EXPECT_EQ(fic.count(), 5);
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(VistasInstancia, fileTextsByCounter)
{
    // An empty code differs between the views: the file writes "0" for it, the printed form leaves
    // it empty.
    asignar("CODIGO", Variant(QString()));
    Collection mac;
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booObtenerMAC_FIC(m_instancia, o, mac, Variant()));
    EXPECT_EQ(box->texts(), QStringList());
    // File style has no thousands separator, a decimal point and dates as year, month, day. FECHA
    // with dashes and FECHA_TEXTO without them both end as 20100305.
    const Pares esperado = {{"K_1", "1234.50"},   {"K_2", "1234"},      {"K_3", "12.50"}, {"K_4", "20100305"},
                            {"K_5", "B12345678"}, {"K_6", "X"},         {"K_7", "0"},     {"K_8", "0"},
                            {"K_9", "A1"},        {"K_10", "-1.235"},   {"K_11", "20100305"}};
    EXPECT_EQ(pares(mac), esperado);

    asignar("IMPORTE", Variant(Currency()));
    Collection otra;
    EXPECT_TRUE(m_gestor->booObtenerMAC_FIC(m_instancia, o, otra, Variant(false)));
    // A zero amount is the bare "0", without the two decimals other amounts get, such as 1234.50.
    EXPECT_EQ(otra.item(QStringLiteral("K_1")).toString(), QStringLiteral("0"));
}

// An amount that could not be read used to become "0" in the file, and the view succeeded.
TEST_F(VistasInstancia, anAmountThatCannotBeReadFailsTheFileView)
{
    // As the print module holds values read from a file: the text in the memory of the instance.
    m_instancia.replace(QStringLiteral("IMPORTE"), Variant(QStringLiteral("12,5x")));
    Collection mac;
    ScopedMessageBox box;
    EXPECT_FALSE(m_gestor->booObtenerMAC_FIC(m_instancia, o, mac, Variant(false)));
    EXPECT_EQ(titulos(box), QStringList{"Valor FIC"});
    EXPECT_EQ(mac.item(QStringLiteral("K_1")).toString(), QString());
    // One failing property does not stop the view: all eleven keys are added, the failing one with
    // empty text, and only the return value and the message tell of it. Callers must check the
    // result before using the collection.
    EXPECT_EQ(mac.count(), 11);

    // A property the instance lacks fails the file view as well; the printed form shows it empty.
    m_instancia.replace(QStringLiteral("IMPORTE"), Variant(cur("1")));
    // IMPORTE was made readable again just before, so the missing PORCENTAJE is the only cause of
    // the failure below.
    m_instancia.remove(QStringLiteral("PORCENTAJE"));
    box->clear();
    Collection otra;
    EXPECT_FALSE(m_gestor->booObtenerMAC_FIC(m_instancia, o, otra, Variant(false)));
    EXPECT_EQ(titulos(box), QStringList{"Valor FIC"});
    box->clear();
    Collection impresa;
    // The printed form reports the missing property under "Valor PAN" but still succeeds, so here
    // the return value alone does not reveal the gap.
    EXPECT_TRUE(m_gestor->booObtenerMAC_IMP(m_instancia, o, impresa, false, QStringLiteral("C")));
    EXPECT_EQ(titulos(box), QStringList{"Valor PAN"});
    EXPECT_EQ(impresa.item(QStringLiteral("K_3")).toString(), QString());
}

TEST_F(VistasInstancia, buildingTwiceIntoOneCollectionReportsTheFirstRepeatedKey)
{
    Collection mac;
    ScopedMessageBox box;
    ASSERT_TRUE(m_gestor->booObtenerMAC_IMP(m_instancia, o, mac, false, QStringLiteral("C")));
    asignar("IMPORTE", Variant(cur("1")));
    EXPECT_FALSE(m_gestor->booObtenerMAC_IMP(m_instancia, o, mac, false, QStringLiteral("C")));
    // All eleven keys are already present, and each refusal raises its own message, so the loop
    // runs to the end instead of stopping at the first one.
    EXPECT_EQ(box->shown().size(), 11);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Obtener MAC"));
    EXPECT_EQ(mac.count(), 11);
    // The first text stays although IMPORTE is now 1: a repeated key never overwrites.
    EXPECT_EQ(mac.item(QStringLiteral("K_1")).toString(), QStringLiteral("1.234,50"));
}

TEST_F(VistasInstancia, anUnknownObjectAddsNothingToAnyView)
{
    Collection coleccion;
    ScopedMessageBox box;
    EXPECT_FALSE(m_gestor->booObtenerMAC_IMP(m_instancia, QStringLiteral("NINGUNO"), coleccion, false, QString()));
    EXPECT_FALSE(m_gestor->booObtenerMAC_FIC(m_instancia, QStringLiteral("NINGUNO"), coleccion, Variant(false)));
    EXPECT_FALSE(m_gestor->booObtenerTablaPartidas(m_instancia, QStringLiteral("NINGUNO"), coleccion, true));
    // One title per call, in call order. The three views share one collection, so the count of
    // zero below covers them all.
    EXPECT_EQ(titulos(box), (QStringList{"Obtener MAC_IMP", "Obtener MAC_FIC", "Obtener Tabla de Partidas"}));
    EXPECT_EQ(coleccion.count(), 0);
}

TEST_F(VistasInstancia, theBoxTableHoldsBoxesWithAValue)
{
    Collection tabla;
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booObtenerTablaPartidas(m_instancia, o, tabla, false));
    EXPECT_EQ(box->texts(), QStringList());
    // Box values are whole numbers with the decimal point dropped: 1234.5 becomes 123450 with two
    // decimals, and -1.2345 becomes -1235 with three, after rounding. The key repeats the box
    // number held in PARTIDA.
    const Pares sinTexto = {{"K_11", "11=123450"}, {"K_12", "12=1234"}, {"K_13", "13=1250"},
                            {"K_16", "16=1"},      {"K_20", "20=-1235"}};
    EXPECT_EQ(casillas(tabla), sinTexto);

    // With the text flag, text-held properties join: dates only as eight characters, and an
    // epigraph is no box value.
    Collection conTexto;
    // Succeeds even though EPIGRAFE is reported as an unknown type, so a message does not imply a
    // false result here.
    EXPECT_TRUE(m_gestor->booObtenerTablaPartidas(m_instancia, o, conTexto, true));
    EXPECT_EQ(box->texts(),
              QStringList{"La propiedad 'EPIGRAFE' del objeto 'PRUEBA' tiene un tipo desconocido 'EPIGRAFE'"});
    EXPECT_EQ(titulos(box), QStringList{"Valor Tabla Partidas"});
    // CODIGO goes in as 34, without the zero filling of the printed form. FECHA has ten characters
    // with its dashes and gets no box, while the eight of FECHA_TEXTO give 20100305.
    const Pares esperado = {{"K_11", "11=123450"}, {"K_12", "12=1234"}, {"K_13", "13=1250"},
                            {"K_15", "15=B12345678"}, {"K_16", "16=1"}, {"K_17", "17=34"},
                            {"K_20", "20=-1235"}, {"K_21", "21=20100305"}};
    EXPECT_EQ(casillas(conTexto), esperado);
}

TEST_F(VistasInstancia, zeroValuesAndFalseMarksGetNoBox)
{
    asignar("IMPORTE", Variant(Currency()));
    asignar("CANTIDAD", Variant(int32_t(0)));
    asignar("MARCADO", Variant(false));
    asignar("CODIGO", Variant(QStringLiteral("000")));
    asignar("EPIGRAFE", Variant(QString()));
    Collection tabla;
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booObtenerTablaPartidas(m_instancia, o, tabla, false));
    // Only PORCENTAJE and TIPO_REAL remain. The test is for zero, not for positive, so the
    // negative value keeps its box.
    EXPECT_EQ(casillas(tabla), (Pares{{"K_13", "13=1250"}, {"K_20", "20=-1235"}}));
    // A code that is no number cannot be tested for zero: reported, no box.
    asignar("CODIGO", Variant(QStringLiteral("A1")));
    Collection conTexto;
    m_gestor->booObtenerTablaPartidas(m_instancia, o, conTexto, true);
    EXPECT_FALSE(conTexto.contains(QStringLiteral("K_17")));
    // The message box is not cleared between the two calls, so this list covers both.
    EXPECT_EQ(titulos(box), (QStringList{"Valor Tabla Partidas", "Valor Tabla Partidas"}));
}

TEST_F(VistasInstancia, addingOneBoxByObjectAndProperty)
{
    Collection tabla;
    ScopedMessageBox box;
    // The box number comes from the caller: IMPORTE lands in 30 here, not in the 11 used by the
    // full table, with the same value conversion.
    EXPECT_TRUE(m_gestor->booAgregarItemTablaPartidas(30, o, QStringLiteral("IMPORTE"), m_instancia, tabla));
    EXPECT_EQ(casillas(tabla), (Pares{{"K_30", "30=123450"}}));
    // A text-held property, box 0 or an empty value add nothing and succeed.
    EXPECT_TRUE(m_gestor->booAgregarItemTablaPartidas(31, o, QStringLiteral("NIF"), m_instancia, tabla));
    // CANTIDAD holds 1234, so the box number 0 is the only reason nothing is added.
    EXPECT_TRUE(m_gestor->booAgregarItemTablaPartidas(0, o, QStringLiteral("CANTIDAD"), m_instancia, tabla));
    EXPECT_TRUE(m_gestor->booAgregarItemTablaPartidas(32, o, QStringLiteral("NUMERO"), m_instancia, tabla));
    EXPECT_EQ(tabla.count(), 1);
    EXPECT_TRUE(box->shown().isEmpty());
    // The same box again is refused and the first item stays.
    EXPECT_FALSE(m_gestor->booAgregarItemTablaPartidas(30, o, QStringLiteral("CANTIDAD"), m_instancia, tabla));
    EXPECT_EQ(titulos(box), QStringList{"booAgregarItemTablaPartidas"});
    EXPECT_EQ(casillas(tabla), (Pares{{"K_30", "30=123450"}}));
    // Clearing restarts the positions, so value(1) below is the second message of the next call.
    // QList::value gives an empty string when the position does not exist, which fails the
    // comparison rather than the run.
    box->clear();
    EXPECT_FALSE(m_gestor->booAgregarItemTablaPartidas(33, QStringLiteral("NINGUNO"), QStringLiteral("X"),
                                                       m_instancia, tabla));
    EXPECT_EQ(box->texts().value(1), QStringLiteral("No se encuentra el objeto 'NINGUNO'."));
}

TEST_F(VistasInstancia, xmlFieldsAndMarkers)
{
    ScopedMessageBox box;
    // The object name is matched without regard to case or surrounding blanks: " prueba " finds
    // PRUEBA.
    const std::optional<Collection> campos = m_gestor->colObtenerCamposVariableXML(QStringLiteral(" prueba "));
    ASSERT_TRUE(campos);
    Pares lista;
    for (const auto &entrada : *campos) {
        // The entries carry no key, so they can only be read by walking the collection.
        EXPECT_EQ(entrada.key, QString());
        const Collection item = *entrada.value.toCollection();
        EXPECT_EQ(item.keys(), (QStringList{"CAMPO", "VAR_XML"}));
        lista.emplace_back(item.item(QStringLiteral("CAMPO")).toString(), item.item(QStringLiteral("VAR_XML")).toString());
    }
    // VAR_XML comes back exactly as defined, with the blanks of " nif " kept.
    EXPECT_EQ(lista, (Pares{{"NIF", " nif "}, {"NOMBRE", "Nombre"}, {"NUMERO_XML", "num"}}));

    // The marker is built from the number padded to four digits and the property name, not the
    // VAR_XML text: 3 and NIF give ($0003$NIF$). The call succeeds even though NUMERO_XML refuses
    // its marker.
    EXPECT_TRUE(m_gestor->booAsignarVariablesXML(o, 3, m_instancia));
    EXPECT_TRUE(m_instancia.item(QStringLiteral("NIF")).sameAs(Variant(QStringLiteral("($0003$NIF$)"))));
    EXPECT_TRUE(m_instancia.item(QStringLiteral("NOMBRE")).sameAs(Variant(QStringLiteral("($0003$NOMBRE$)"))));
    // Only text properties take a marker; the others keep their value after AsignarValor's refusal.
    EXPECT_TRUE(m_instancia.item(QStringLiteral("NUMERO_XML")).sameAs(Variant(int32_t(0))));
    EXPECT_EQ(titulos(box), QStringList{"Asignar Valor"});

    // Four digits are a minimum width: 12345 is not cut, and the sign of -7 stands before the
    // padding, giving -0007. Each call replaces the earlier marker.
    m_gestor->booAsignarVariablesXML(o, 12345, m_instancia);
    EXPECT_TRUE(m_instancia.item(QStringLiteral("NIF")).sameAs(Variant(QStringLiteral("($12345$NIF$)"))));
    m_gestor->booAsignarVariablesXML(o, -7, m_instancia);
    EXPECT_TRUE(m_instancia.item(QStringLiteral("NIF")).sameAs(Variant(QStringLiteral("($-0007$NIF$)"))));

    box->clear();
    // An unknown object gives an empty optional, which callers can tell apart from an object that
    // has no XML fields.
    EXPECT_FALSE(m_gestor->colObtenerCamposVariableXML(QStringLiteral("NINGUNO")).has_value());
    EXPECT_FALSE(m_gestor->booAsignarVariablesXML(QStringLiteral("NINGUNO"), 1, m_instancia));
    EXPECT_EQ(box->texts().last(), QStringLiteral("No se pudo recuperar la lista de campos variable XML"));
    EXPECT_EQ(box->texts().value(1), QStringLiteral("No se pudo recuperar la definición del objeto 'NINGUNO'."));
}

}  // namespace
