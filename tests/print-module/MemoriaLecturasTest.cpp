// Remembered reads give what a plain read gives, follow every change of the instance read and
// never hide a box: a read that fails shows its box every time, as a plain read does.
#include "MemoriaLecturas.h"
#include "RegistrosFixture.h"

#include <gtest/gtest.h>

using namespace registros349;

namespace {

const QString kOperador = QStringLiteral("OPERADOR");

}  // namespace

class MemoriaLecturas : public RegistrosFixture {};

TEST_F(MemoriaLecturas, GivesWhatAPlainReadGivesAndFollowsChanges)
{
    zhm::valores::Memoria memoria;
    Collection primera = mao(operacion(kNifDeclarante1, 345), QStringLiteral("2"));
    Collection segunda = mao(operacion(kNifDeclarante1, 678, {{5, QStringLiteral("2012")}, {76, QStringLiteral("DE")}}),
                             QStringLiteral("2"));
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
    EXPECT_EQ(memoria.leer<int32_t>(m_objetos, segunda, kOperador, QStringLiteral("EJERCICIO")), 2012);
    EXPECT_EQ(memoria.leer<QString>(m_objetos, primera, kOperador, QStringLiteral("NIF_OPERADOR_PAIS")), u"FR");

    // Written behind its back or through it, under any letter case: the new value is read.
    const QString base = QStringLiteral("BASE_IMPONIBLE");
    const Currency centimos = Currency::fromRaw(345 * Currency::kScale / 100);
    EXPECT_EQ(memoria.leer<Currency>(m_objetos, primera, kOperador, base), Currency::fromUnits(345));
    zhm::valores::escribir(m_objetos, primera, kOperador, base, centimos);
    EXPECT_EQ(memoria.leer<Currency>(m_objetos, primera, kOperador, base), centimos);
    memoria.escribir(m_objetos, primera, kOperador, QStringLiteral("base_imponible"), Currency::fromUnits(7).value());
    EXPECT_EQ(memoria.leer<Currency>(m_objetos, primera, kOperador, base), Currency::fromUnits(7));
    EXPECT_EQ(memoria.leer<QString>(m_objetos, primera, kOperador, QStringLiteral("CLAVE_OP")), u"E");
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

TEST_F(MemoriaLecturas, AReadThatFailsShowsItsBoxEveryTime)
{
    Collection datos = mao(operacion(kNifDeclarante1, 345, {{5, QStringLiteral("20X1")}}), QStringLiteral("2"));
    const QString ejercicio = QStringLiteral("EJERCICIO");
    EXPECT_EQ(zhm::valores::leer<int32_t>(m_objetos, datos, kOperador, ejercicio), 0);
    const QStringList unaLectura = m_box->texts();
    ASSERT_FALSE(unaLectura.isEmpty());
    m_box->clear();

    zhm::valores::Memoria memoria;
    for (int vez = 0; vez < 3; ++vez)
        EXPECT_EQ(memoria.leer<int32_t>(m_objetos, datos, kOperador, ejercicio), 0);
    EXPECT_EQ(m_box->texts(), unaLectura + unaLectura + unaLectura);
}

// Once a property was given as the very item the line holds, later lines are read from their
// item: a line that lacks the item, holds it in another kind or was read after the definitions
// changed must still give what a plain read gives, with the same boxes.
TEST_F(MemoriaLecturas, ALaterLineGivesWhatAPlainReadGivesWithTheSameBoxes)
{
    const QString pais = QStringLiteral("NIF_OPERADOR_PAIS");
    const QString clave = QStringLiteral("CLAVE_OP");
    const auto linea = [&](const char *paisDeLinea) {
        return mao(operacion(kNifDeclarante1, 345, {{76, QString::fromLatin1(paisDeLinea)}}), QStringLiteral("2"));
    };
    const auto comparar = [&](zhm::valores::Memoria &memoria, const Collection &datos, const char *caso) {
        SCOPED_TRACE(caso);
        for (const QString &propiedad : {pais, clave}) {
            m_box->clear();
            const QString plana = zhm::valores::leer<QString>(m_objetos, datos, kOperador, propiedad);
            const QStringList avisosPlanos = m_box->texts();
            m_box->clear();
            for (int vez = 0; vez < 2; ++vez)
                EXPECT_EQ(memoria.leer<QString>(m_objetos, datos, kOperador, propiedad), plana);
            EXPECT_EQ(m_box->texts(), avisosPlanos + avisosPlanos);
        }
    };
    zhm::valores::Memoria memoria;
    comparar(memoria, linea("FR"), "first line");
    comparar(memoria, linea("DE"), "another line");

    Collection sinPais = linea("IT");
    Collection operador = zhm::valores::instancia(sinPais, kOperador);
    ASSERT_TRUE(operador.remove(pais));
    comparar(memoria, sinPais, "the item missing");

    Collection otraClase = linea("PT");
    ASSERT_TRUE(zhm::valores::instancia(otraClase, kOperador).replace(pais, Variant(int32_t(7))));
    comparar(memoria, otraClase, "the item of another kind");

    // Definitions without the object: every read shows its box.
    const Collection definiciones = m_objetos.Objetos();
    Collection sinOperador = definiciones.clone();
    ASSERT_TRUE(sinOperador.remove(kOperador));
    m_objetos.setObjetos(sinOperador);
    comparar(memoria, linea("NL"), "definitions changed");
    m_objetos.setObjetos(definiciones);
    comparar(memoria, linea("BE"), "definitions back");
}
