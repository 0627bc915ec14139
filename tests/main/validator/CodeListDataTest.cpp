// The code lists, errors and messages of the read database hold what the rules rely on.
#include "ValidatorFixture.h"

#include "StorageEngine.h"
#include "clsDefError.h"

#include <set>

using clsGestorValidar349Datos = ValidatorFixture;

namespace {

// These tests read the shipped data itself, not the code that uses it: a change to a list, an
// error or a message that the validation depends on fails here first. Lists come as collections of
// rows, keyed by K_ and the code, and the two helpers below take out all the codes or one column
// of one row. Errors are looked up by number, and messages are queried straight from the read
// database.
QStringList codigos(const Collection &p_lista)
{
    QStringList lista;
    for (const Collection::Entry &entrada : p_lista)
        lista << entrada.value.toCollection()->item(QStringLiteral("CODIGO")).asText();
    return lista;
}

// The key is the whole K_ form, such as K_48. Callers that are not sure of a row check contains
// first.
QString campo(const Collection &p_lista, const QString &p_strClave, const char *p_strCampo)
{
    return p_lista.item(p_strClave).toCollection()->item(QString::fromLatin1(p_strCampo)).asText();
}

}  // namespace

TEST_F(clsGestorValidar349Datos, countriesAreTheTwentySixMemberStatesOfTheForm)
{
    // Sorted because the order of the list does not matter here; a missing, extra or repeated code
    // still breaks the equality. Greece goes by EL, not GR.
    QStringList paises = codigos(lista("PAISES"));
    paises.sort();
    EXPECT_EQ(paises, QStringLiteral("AT BE BG CY CZ DE DK EE EL FI FR GB HU IE IT LT LU LV MT NL PL PT RO SE SI SK")
                          .split(u' '));
}

TEST_F(clsGestorValidar349Datos, provincesRunFromOneToFiftyTwoAndFortyEightIsTremora)
{
    const Collection provincias = lista("PROVINCIAS");
    // With exactly 52 rows and each key from K_1 to K_52 present, there is no room for any other
    // province.
    ASSERT_EQ(provincias.count(), 52);
    for (int i = 1; i <= 52; ++i) {
        const QString clave = QStringLiteral("K_%1").arg(i);
        ASSERT_TRUE(provincias.contains(clave)) << i;
        // The code has no leading zero: 1, not 01.
        EXPECT_EQ(campo(provincias, clave, "CODIGO"), QString::number(i));
        // Typed beginnings are compared with case, and the boxes refuse accented letters.
        for (const char *columna : {"DES_CAS", "DES_EUS"}) {
            const QString descripcion = campo(provincias, clave, columna);
            EXPECT_FALSE(descripcion.isEmpty()) << i;
            EXPECT_EQ(descripcion, descripcion.toUpper()) << i;
            // Ñ is the one letter allowed outside ASCII: a name with Á, whose code is 193, fails.
            for (QChar letra : descripcion)
                EXPECT_TRUE(letra.unicode() < 128 || letra == u'Ñ') << descripcion.toStdString();
        }
    }
    EXPECT_EQ(campo(provincias, QStringLiteral("K_48"), "DES_CAS"), QStringLiteral("TREMORA"));
    EXPECT_EQ(campo(provincias, QStringLiteral("K_48"), "DES_EUS"), QStringLiteral("TREMORA"));
}

TEST_F(clsGestorValidar349Datos, periodsHaveTheirMonthsAndTheNonMonthlyOnesArePeriods)
{
    const QStringList periodos = codigos(lista("PERIODOS"));
    EXPECT_EQ(periodos.size(), 17);
    // This list keeps numbers in its two description columns: DES_CAS has the first month of the
    // period and DES_EUS the last. A text that is no number becomes 0 and fails the lower limit.
    const Collection meses = lista("PERIODOS_MESFIN");
    for (const QString &periodo : periodos) {
        const QString clave = QStringLiteral("K_") + periodo;
        ASSERT_TRUE(meses.contains(clave)) << periodo.toStdString();
        const int primero = campo(meses, clave, "DES_CAS").toInt();
        const int ultimo = campo(meses, clave, "DES_EUS").toInt();
        EXPECT_TRUE(1 <= primero && primero <= ultimo && ultimo <= 12) << periodo.toStdString();
    }
    const QStringList noMensuales = codigos(lista("PERIODOS_NOMENSUAL"));
    // The order counts here, unlike in the country list. These five of the 17 periods leave twelve
    // others.
    EXPECT_EQ(noMensuales, (QStringList{"1T", "2T", "3T", "4T", "0A"}));
    for (const QString &periodo : noMensuales)
        EXPECT_TRUE(periodos.contains(periodo)) << periodo.toStdString();
}

TEST_F(clsGestorValidar349Datos, everyKeyTheRulesNameIsAnOperationKey)
{
    const QStringList claves = codigos(lista("CLAVES"));
    // The list may hold further keys; only a missing one fails.
    for (const char *clave : {"A", "E", "H", "I", "M", "S", "T"})
        EXPECT_TRUE(claves.contains(QString::fromLatin1(clave))) << clave;
}

TEST_F(clsGestorValidar349Datos, everyErrorTheRulesRaiseIsGraveWithBothTextsAndTheMessagesOfThePeriodCheckExist)
{
    // With the two ranges added below this makes 67 codes: 26 here, 24 from 22 to 45 and 17 from
    // 62 to 78. A rule that raises a new code needs it added here, or its texts go unchecked.
    std::set<int> raised{1, 3, 4, 7, 8, 47, 48, 49, 50, 52, 53, 54, 56, 57, 59, 60, 61, 89, 90, 92, 93, 94, 95, 96, 97, 98};
    for (int codigo = 22; codigo <= 45; ++codigo)
        raised.insert(codigo);
    for (int codigo = 62; codigo <= 78; ++codigo)
        raised.insert(codigo);
    for (int codigo : raised) {
        const auto definicion = m_errores->findDefError(codigo);
        ASSERT_TRUE(definicion) << codigo;
        EXPECT_EQ(definicion->strTipo(), QStringLiteral("GRAVE")) << codigo;
        // The order number of an error equals its code.
        EXPECT_EQ(definicion->lngOrden(), codigo);
        EXPECT_FALSE(definicion->strDesCas().trimmed().isEmpty()) << codigo;
        EXPECT_FALSE(definicion->strDesEus().trimmed().isEmpty()) << codigo;
        // Equal texts would mean that one language was merely copied into the other.
        EXPECT_NE(definicion->strDesCas(), definicion->strDesEus()) << codigo;
    }
    // The numbers that the check of exercise and period returns as its message; they need a row
    // among the messages as well as an error definition.
    for (int numero : {89, 94, 95, 96}) {
        platform::Recordset filas = m_lectura.Dtb()->openRecordset(
            QStringLiteral("SELECT TXT_CAS, TXT_EUS FROM MENSAJES WHERE OBJETO = 'CLS' AND CODIGO = %1").arg(numero));
        ASSERT_FALSE(filas.eof()) << numero;
        EXPECT_FALSE(filas.text(0).isEmpty());
        EXPECT_FALSE(filas.text(1).isEmpty());
    }
}
