// Remembered reads give what a plain read gives, follow every change of the instance read and
// never hide a box: a read that fails shows its box every time, as a plain read does.
#include "MemoriaLecturas.h"
#include "RegistrosFixture.h"

#include <gtest/gtest.h>

using namespace registros349;

namespace {

const QString kOperador = QStringLiteral("OPERADOR");

}  // namespace

// The base class supplies m_objetos, the definitions handed to each read, and m_box, which gathers
// the texts of the boxes shown.
class MemoriaLecturas : public RegistrosFixture {};

// One memory serves two lines of the same object, so a value kept from one line and given for the
// other shows up as a difference from the plain read.
TEST_F(MemoriaLecturas, GivesWhatAPlainReadGivesAndFollowsChanges)
{
    zhm::valores::Memoria memoria;
    Collection primera = mao(operacion(kNifDeclarante1, 345), QStringLiteral("2"));
    // The override at 5 is read back as EJERCICIO and the one at 76 as NIF_OPERADOR_PAIS; the
    // lines must differ there for a mix-up to be seen.
    Collection segunda = mao(operacion(kNifDeclarante1, 678, {{5, QStringLiteral("2012")}, {76, QStringLiteral("DE")}}),
                             QStringLiteral("2"));
    // The first round lets the memory learn each property, the second reads what it has already
    // met.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Collection *datos : {&primera, &segunda}) {
            SCOPED_TRACE(vuelta);
            for (const char *propiedad : {"TIPO_REG", "NIF_DECLARANTE", "NIF_OPERADOR_PAIS", "CLAVE_OP"}) {
                const QString nombre = QString::fromLatin1(propiedad);
                EXPECT_EQ(memoria.leer<QString>(m_objetos, *datos, kOperador, nombre),
                          zhm::valores::leer<QString>(m_objetos, *datos, kOperador, nombre))
                    << propiedad;
            }
            for (const char *propiedad : {"MODELO", "EJERCICIO"})
                EXPECT_EQ(memoria.leer<int32_t>(m_objetos, *datos, kOperador, QString::fromLatin1(propiedad)),
                          zhm::valores::leer<int32_t>(m_objetos, *datos, kOperador, QString::fromLatin1(propiedad)));
        }
    }
    // Fixed values, because the comparisons above would also pass if both ways of reading were
    // wrong alike.
    EXPECT_EQ(memoria.leer<int32_t>(m_objetos, segunda, kOperador, QStringLiteral("EJERCICIO")), 2012);
    EXPECT_EQ(memoria.leer<QString>(m_objetos, primera, kOperador, QStringLiteral("NIF_OPERADOR_PAIS")), u"FR");

    // Written behind its back or through it, under any letter case: the new value is read.
    const QString base = QStringLiteral("BASE_IMPONIBLE");
    // 345 hundredths of a unit, 3.45: different from the 345 read before it and the 7 written
    // after it.
    const Currency centimos = Currency::fromRaw(345 * Currency::kScale / 100);
    // This read must come before the writes: only a property already remembered can turn out
    // stale.
    EXPECT_EQ(memoria.leer<Currency>(m_objetos, primera, kOperador, base), Currency::fromUnits(345));
    zhm::valores::escribir(m_objetos, primera, kOperador, base, centimos);
    EXPECT_EQ(memoria.leer<Currency>(m_objetos, primera, kOperador, base), centimos);
    // Written in lower case and read back in upper case, so the memory has to treat both spellings
    // as one property.
    memoria.escribir(m_objetos, primera, kOperador, QStringLiteral("base_imponible"), Currency::fromUnits(7).value());
    EXPECT_EQ(memoria.leer<Currency>(m_objetos, primera, kOperador, base), Currency::fromUnits(7));
    EXPECT_EQ(memoria.leer<QString>(m_objetos, primera, kOperador, QStringLiteral("CLAVE_OP")), u"E");
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

TEST_F(MemoriaLecturas, AReadThatFailsShowsItsBoxEveryTime)
{
    Collection datos = mao(operacion(kNifDeclarante1, 345, {{5, QStringLiteral("20X1")}}), QStringLiteral("2"));
    const QString ejercicio = QStringLiteral("EJERCICIO");
    // The plain read sets the reference: the value 0 and the box texts that one failed read of
    // "20X1" shows.
    EXPECT_EQ(zhm::valores::leer<int32_t>(m_objetos, datos, kOperador, ejercicio), 0);
    const QStringList unaLectura = m_box->texts();
    // Without a box here, the last comparison would hold between empty lists and prove nothing.
    ASSERT_FALSE(unaLectura.isEmpty());
    m_box->clear();

    zhm::valores::Memoria memoria;
    for (int vez = 0; vez < 3; ++vez)
        EXPECT_EQ(memoria.leer<int32_t>(m_objetos, datos, kOperador, ejercicio), 0);
    // Exactly three times the reference: a remembered failure would give fewer texts, a doubled
    // box more.
    EXPECT_EQ(m_box->texts(), unaLectura + unaLectura + unaLectura);
}

// Once a property was given without a box, later lines are read from their own item (the item
// itself, or its conversion when the property's memory type is the kind asked): lines whose
// items are awkward, missing or of another kind, or read after the definitions changed, must
// still give what a plain read gives, with the same boxes.
TEST_F(MemoriaLecturas, ALaterLineGivesWhatAPlainReadGivesWithTheSameBoxes)
{
    const QString pais = QStringLiteral("NIF_OPERADOR_PAIS");
    const QString clave = QStringLiteral("CLAVE_OP");
    const QString ejercicio = QStringLiteral("EJERCICIO");
    const QString base = QStringLiteral("BASE_IMPONIBLE");
    const auto comparar = [&](zhm::valores::Memoria &memoria, const Collection &datos, const QString &caso) {
        SCOPED_TRACE(caso.toStdString());
        // Runs the plain read once and the remembered read twice, clearing the boxes before each
        // kind, so the remembered texts must be the plain ones twice over; when the plain read
        // shows none, neither may the others.
        const auto igual = [&](auto leerPlano, auto leerRecordado) {
            m_box->clear();
            const auto plano = leerPlano();
            const QStringList avisosPlanos = m_box->texts();
            m_box->clear();
            for (int vez = 0; vez < 2; ++vez)
                EXPECT_EQ(leerRecordado(), plano);
            EXPECT_EQ(m_box->texts(), avisosPlanos + avisosPlanos);
        };
        for (const QString &propiedad : {pais, clave})
            igual([&] { return zhm::valores::leer<QString>(m_objetos, datos, kOperador, propiedad); },
                  [&] { return memoria.leer<QString>(m_objetos, datos, kOperador, propiedad); });
        igual([&] { return zhm::valores::leer<int32_t>(m_objetos, datos, kOperador, ejercicio); },
              [&] { return memoria.leer<int32_t>(m_objetos, datos, kOperador, ejercicio); });
        igual([&] { return zhm::valores::leer<Currency>(m_objetos, datos, kOperador, base); },
              [&] { return memoria.leer<Currency>(m_objetos, datos, kOperador, base); });
    };
    const auto linea = [&](const QString &paisDeLinea, const QString &anio, const QString &importe) {
        return mao(operacion(kNifDeclarante1, 345, {{5, anio}, {76, paisDeLinea}, {134, importe}}), QStringLiteral("2"));
    };
    // Shared by all the cases below, whose order matters: the well-formed first row lets the
    // properties be learnt before the awkward lines come. A new memory for each line would test
    // first reads only.
    zhm::valores::Memoria memoria;
    // Blanks, signs, letters and the largest amount, with each text kept at the same width: 2, 4
    // and 13 characters.
    const struct {
        const char *pais, *anio, *importe;
    } lineas[] = {
        {"FR", "2011", "0000000034500"}, {"DE", "2012", "0000000000001"}, {"IT", " 201", "   0000000100"},
        {"PT", "20X1", "000000000010X"}, {"  ", "    ", "             "}, {"NL", "-201", "-000000000001"},
        {"BE", "2011", "9999999999999"},
    };
    for (const auto &cada : lineas) {
        comparar(memoria, linea(QString::fromLatin1(cada.pais), QString::fromLatin1(cada.anio), QString::fromLatin1(cada.importe)),
                 QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(cada.pais), QString::fromLatin1(cada.anio),
                                                QString::fromLatin1(cada.importe)));
    }

    Collection sinItems = linea(QStringLiteral("IT"), QStringLiteral("2011"), QStringLiteral("0000000000100"));
    // The reads go through sinItems, so the case depends on removals made in operador being seen
    // there. CLAVE_OP keeps its item and is compared as well.
    Collection operador = zhm::valores::instancia(sinItems, kOperador);
    for (const QString &propiedad : {pais, ejercicio, base})
        ASSERT_TRUE(operador.remove(propiedad));
    comparar(memoria, sinItems, QStringLiteral("the items missing"));

    // Items of other kinds, as a write of another program part may leave them.
    Collection otraClase = linea(QStringLiteral("PT"), QStringLiteral("2011"), QStringLiteral("0000000000100"));
    Collection deOtraClase = zhm::valores::instancia(otraClase, kOperador);
    // Each item gets a kind other than the one asked for: a number where text is read, a Currency
    // where an int32_t is read, and an int32_t where a Currency is read.
    ASSERT_TRUE(deOtraClase.replace(pais, Variant(int32_t(7))));
    ASSERT_TRUE(deOtraClase.replace(ejercicio, Variant(*Currency::fromUnits(2013))));
    ASSERT_TRUE(deOtraClase.replace(base, Variant(int32_t(12))));
    comparar(memoria, otraClase, QStringLiteral("items of other kinds"));

    // Definitions without the object: every read shows its box.
    const Collection definiciones = m_objetos.Objetos();
    // The removal is made in a clone, so that definiciones stays whole and can be put back
    // afterwards.
    Collection sinOperador = definiciones.clone();
    ASSERT_TRUE(sinOperador.remove(kOperador));
    m_objetos.setObjetos(sinOperador);
    // The memory learnt these properties under the earlier definitions; if it went on using that,
    // the boxes of the plain read would be missing.
    comparar(memoria, linea(QStringLiteral("NL"), QStringLiteral("2011"), QStringLiteral("0000000000100")),
             QStringLiteral("definitions changed"));
    m_objetos.setObjetos(definiciones);
    // The year "20X1" makes one read fail again once the definitions are back, so boxes and values
    // are both compared after the second change.
    comparar(memoria, linea(QStringLiteral("BE"), QStringLiteral("20X1"), QStringLiteral("0000000000100")),
             QStringLiteral("definitions back"));
}
