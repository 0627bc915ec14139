// The run's keys of value lists: two lists get the same key exactly when the write database
// compares every value of one equal to the same value of the other.
#include "ModeloComun.h"
#include "Lote.h"
#include "StorageFunctions.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <random>

namespace {

bool igualesEnBase(const QStringList &p_A, const QStringList &p_B)
{
    for (qsizetype i = 0; i < p_A.size(); ++i) {
        if (platform::compareJetText(p_A[i], p_B[i]) != 0)
            return false;
    }
    return true;
}

QString clave(const QStringList &p_Valores)
{
    switch (p_Valores.size()) {
    case 1: return modelo::claveComparable({p_Valores[0]});
    case 2: return modelo::claveComparable({p_Valores[0], p_Valores[1]});
    case 3: return modelo::claveComparable({p_Valores[0], p_Valores[1], p_Valores[2]});
    default: return modelo::claveComparable({p_Valores[0], p_Valores[1], p_Valores[2], p_Valores[3]});
    }
}

}  // namespace

TEST(ClaveComparable, equalExactlyWhenTheDatabaseComparesEveryValueEqual)
{
    const QString nul(QChar(0));
    struct Caso {
        QStringList a;
        QStringList b;
    };
    const Caso casos[] = {
        {{"Müller GmbH", "de"}, {"MULLER GMBH", "DE"}},
        {{"AB", "C"}, {"A", "BC"}},                    // the same letters split otherwise
        {{"", "ABC"}, {"ABC", ""}},
        {{"N", "\u0303A"}, {"Ñ", "A"}},                // a tilde does not join the value before it
        {{"PEÑA", "1"}, {"PENA", "1"}},
        {{"A" + nul, "B"}, {"A", "B"}},                // NUL weighs nothing, inside a value
        {{"A", nul + "B"}, {"A" + nul, "B"}},
        {{"\U0001F600", "x"}, {"\U0001F600", "X"}},
        {{"", ""}, {"", ""}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(clave(caso.a) == clave(caso.b), igualesEnBase(caso.a, caso.b)) << caso.a.join('|').toStdString();

    // Random lists, the second often a variant of the first by case, accent or a moved letter.
    std::mt19937 azar(349);
    const QStringList piezas = {"a", "A", "á", "Á", "n", "N", "ñ", "Ñ", "\u0303", nul, "0", "1", " ", "ß", "\U0001F600"};
    const QStringList variantes = {"A", "a", "A", "a", "N", "n", "Ñ", "ñ", "", "", "0", "1", " ", "ß", "\U0001F600"};
    int iguales = 0;
    for (int vuelta = 0; vuelta < 20000; ++vuelta) {
        const int cuantos = 1 + int(azar() % 4);
        QStringList a, b;
        for (int v = 0; v < cuantos; ++v) {
            QString x, y;
            for (int n = int(azar() % 4); n > 0; --n) {
                const qsizetype i = qsizetype(azar() % piezas.size());
                x += piezas[i];
                y += azar() % 3 == 0 ? piezas[qsizetype(azar() % piezas.size())] : variantes[i];
            }
            a << x;
            b << y;
        }
        // Now and then a letter moves to the next value.
        if (cuantos > 1 && azar() % 5 == 0 && !b[0].isEmpty()) {
            b[1].prepend(b[0].back());
            b[0].chop(1);
        }
        const bool esperado = igualesEnBase(a, b);
        iguales += esperado;
        ASSERT_EQ(clave(a) == clave(b), esperado) << a.join('|').toStdString() << " / " << b.join('|').toStdString();
    }
    EXPECT_GT(iguales, 2000);  // both answers were exercised
}

TEST(ClaveComparable, aCounterpartysKeyInARunIsTheKeyOfItsFourValues)
{
    modelo::Lote lote;
    const QStringList declarantes = {"B48000011", "b48000011", "B48000029", "B48000011", ""};
    const QStringList nombres = {"MÜLLER", "muller", "PEÑA", ""};
    for (const QString &declarante : declarantes) {
        for (const QString &nombre : nombres) {
            EXPECT_EQ(lote.claveOperador(declarante, QStringLiteral("123"), QStringLiteral("DE"), nombre).texto,
                      modelo::claveComparable({declarante, QStringLiteral("123"), QStringLiteral("DE"), nombre}));
        }
        EXPECT_FALSE(lote.operadoresCompletos(declarante));
    }
    lote.declaranteNuevo(QStringLiteral("b48000029"));
    EXPECT_TRUE(lote.operadoresCompletos(QStringLiteral("B48000029")));
    EXPECT_FALSE(lote.operadoresCompletos(QStringLiteral("B48000011")));
}

TEST(ClaveComparable, aRunKnowsACounterpartyByItsKeyThroughTheGrowthOfItsSet)
{
    modelo::Lote lote;
    const auto clave = [&](const QString &p_strDeclarante, const QString &p_strNombre) {
        return lote.claveOperador(p_strDeclarante, QStringLiteral("123"), QStringLiteral("DE"), p_strNombre);
    };
    // Many counterparties, so that the set grows several times after the first ones.
    for (int numero = 0; numero < 3000; ++numero)
        lote.recordarOperador(clave(QStringLiteral("B48000011"), QStringLiteral("MÜLLER %1").arg(numero)));
    struct Caso {
        QString declarante;
        QString nombre;
        bool conocido;
    };
    const Caso casos[] = {
        {"B48000011", "MÜLLER 0", true},
        {"b48000011", "muller 2999", true},      // without case or accents, as the database compares
        {"B48000011", "MULLER 1500", true},
        {"B48000011", "MÜLLER 3000", false},
        {"B48000029", "MÜLLER 0", false},        // another declarant's
        {"B48000011", "MÜLLER  0", false},
        {"B48000011", "", false},
    };
    for (const Caso &caso : casos) {
        const modelo::Lote::ClaveOperador buscada = clave(caso.declarante, caso.nombre);
        EXPECT_EQ(lote.operadorConocido(buscada), caso.conocido) << caso.nombre.toStdString();
        EXPECT_EQ(buscada.hash, qHash(buscada.texto, QHashSeed::globalSeed()));
    }
    lote.olvidarOperadores();
    EXPECT_FALSE(lote.operadorConocido(clave(QStringLiteral("B48000011"), QStringLiteral("MÜLLER 0"))));
}
