// The declaration list's filters without a window: the values each box offers, from the
// shipped read database, and the WHERE composed for a declarant and the chosen conditions.
#include "model/ModelFixture.h"

#include "QORVA_MAIN.h"
#include "clsFiltroDeclaraciones.h"
#include "clsInterfazAlmacDAO36.h"

namespace {

// Reads one filter's values from the read database and keeps one field of each as text, in the
// order the collection holds them. A failed read is recorded but does not end the test, so callers
// check the list for being empty.
QStringList valores(clsFiltroDeclaraciones::Filtro p_Filtro, bool p_booEuskera, const char *p_strCampo = "VALOR")
{
    Collection filas;
    EXPECT_TRUE(clsFiltroDeclaraciones::booLeerValores(*QORVA_MAIN::objBDLectura->Dtb(), p_Filtro, p_booEuskera, filas));
    QStringList resultado;
    for (const auto &entrada : filas)
        resultado << entrada.value.toCollection()->item(QString::fromLatin1(p_strCampo)).toString();
    return resultado;
}

// Builds one condition under the four keys that strComponer is given. Collection::add takes the
// value first and the key second.
Collection condicion(const char *p_strCampo, const char *p_strOperador, const QString &p_strValor, const char *p_strTipo)
{
    Collection c;
    c.add(QString::fromLatin1(p_strCampo), QStringLiteral("CAMPO"));
    c.add(QString::fromLatin1(p_strOperador), QStringLiteral("OPERADOR"));
    c.add(p_strValor, QStringLiteral("VALOR"));
    c.add(QString::fromLatin1(p_strTipo), QStringLiteral("TIPO_VALOR"));
    return c;
}

}  // namespace

TEST_F(ModelTest, theDeclarationFiltersOfferTheShippedValuesInTheirOrderAndInTheRunsLanguage)
{
    using Filtro = clsFiltroDeclaraciones::Filtro;
    const QStringList castellano = valores(Filtro::Periodo, false);
    const QStringList euskera = valores(Filtro::Periodo, true);
    ASSERT_FALSE(castellano.isEmpty());
    EXPECT_EQ(castellano.size(), euskera.size());
    // Same number of periods, different captions: the language changes the text and not the choice
    // of rows.
    EXPECT_NE(castellano, euskera);
    // Periods carry their order, ascending.
    const QStringList orden = valores(Filtro::Periodo, false, "ORDEN");
    // Compares neighbours as numbers, because as texts "10" would sort before "9". Equal order
    // values are accepted.
    for (int i = 1; i < orden.size(); ++i)
        EXPECT_LE(orden.at(i - 1).toInt(), orden.at(i).toInt());
    EXPECT_FALSE(valores(Filtro::Ejercicio, false).isEmpty());
    EXPECT_FALSE(valores(Filtro::TipoDeclaracion, false).isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
}

TEST(clsFiltroDeclaraciones, theWhereQuotesEveryTextAndTakesTheLeadingNumberOfTheOthers)
{
    Collection condiciones;
    condiciones.add(condicion("EJER_DECL", " = ", QStringLiteral("2011"), "NUM"), QStringLiteral("EJER_DECL"));
    // The four quotes inside the value come out doubled and one pair encloses the whole, so it
    // stays a single text. The blanks around STR do not stop it from being treated as text.
    condiciones.add(condicion("COD_PERIODO", " = ", QStringLiteral("1T' OR '1'='1"), " STR "), QStringLiteral("COD_PERIODO"));
    EXPECT_EQ(clsFiltroDeclaraciones::strComponer(QStringLiteral("O'NEIL"), condiciones),
              QStringLiteral("NIF ='O''NEIL' AND EJER_DECL = 2011 AND COD_PERIODO = '1T'' OR ''1''=''1'"));
    // Without conditions the clause ends after the NIF, with no AND left hanging.
    EXPECT_EQ(clsFiltroDeclaraciones::strComponer(QStringLiteral("B48000011"), Collection()), QStringLiteral("NIF ='B48000011'"));
}
