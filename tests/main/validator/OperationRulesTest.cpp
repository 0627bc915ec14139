// Rules of operations and rectifications, with the intra-community numbers and accession
// dates they check, against the program's read database. Each row: the instance's values,
// the answer and the registered errors in order (code|OBJECT|FIELD|VALUE).
#include "ValidatorFixture.h"

#include <vector>

namespace {

// The text must be a valid amount with a point as decimal mark, because the result is dereferenced
// without a check. Starting from text keeps amounts such as 99999999999.99 exact.
Currency importe(const char *p_strTexto) { return *Currency::fromText(QString::fromLatin1(p_strTexto)); }

// valores holds just the fields that differ from the valid instance the test builds, so an empty
// list stands for that instance unchanged.
struct Caso {
    const char *nombre;
    std::vector<Valor> valores;
    bool resultado;
    QStringList errores;
};

}  // namespace

using clsGestorValidar349Operaciones = ValidatorFixture;

// Each row changes a valid operation a little and expects the exact errors in their order. The
// period and the exercise belong to the row because accession dates and some keys depend on them.
TEST_F(clsGestorValidar349Operaciones, anOperationIsCheckedForCountryNumberAccessionAmountAndKey)
{
    struct Operacion {
        const char *nombre;
        std::vector<Valor> valores;
        const char *periodo;
        int32_t ejercicio;
        bool resultado;
        QStringList errores;
    };
    // A refused country registers 36 with the code in upper case, and 38 when the number cannot be
    // checked for it either. GB takes 5, 9 or 12 characters; eight digits and a blank pass the
    // length but fail afterwards, so 29 has no value. Poland is refused in 2003 with the country
    // as value, and in 1T of 2004 with the period as value, yet 01 of 2004 passes. The cap ignores
    // the sign: -99999999999.99 passes, while -100000000000 is registered as 100000000000.
    // Decimals are registered with a comma.
    const std::vector<Operacion> casos = {
        {"valid", {}, "1T", 2011, true, {}},
        {"Spain is not accepted", {{"COD_PAIS", "ES"}}, "1T", 2011, false, {"36|OPERACION|COD_PAIS|ES", "38|OPERACION|COD_PAIS|"}},
        {"lower-case code", {{"COD_PAIS", "de"}}, "1T", 2011, false, {"36|OPERACION|COD_PAIS|DE", "38|OPERACION|COD_PAIS|"}},
        {"blanks around the code are trimmed for the number only",
         {{"COD_PAIS", " FR "}, {"NIF_COM", "12345678901"}}, "1T", 2011, false, {"36|OPERACION|COD_PAIS|FR"}},
        {"DK of 7 digits", {{"COD_PAIS", "DK"}, {"NIF_COM", "1234567"}}, "1T", 2011, false, {"25|OPERACION|NIF_COM|1234567"}},
        {"DK with a letter", {{"COD_PAIS", "DK"}, {"NIF_COM", "1234567A"}}, "1T", 2011, false, {"25|OPERACION|NIF_COM|1234567A"}},
        {"DK of 8 digits", {{"COD_PAIS", "DK"}, {"NIF_COM", "12345678"}}, "1T", 2011, true, {}},
        {"GB of 10", {{"COD_PAIS", "GB"}, {"NIF_COM", "1234567890"}}, "1T", 2011, false, {"29|OPERACION|NIF_COM|1234567890"}},
        {"GB of 9", {{"COD_PAIS", "GB"}, {"NIF_COM", "ABC456789"}}, "1T", 2011, true, {}},
        {"GB of 12", {{"COD_PAIS", "GB"}, {"NIF_COM", "123456789012"}}, "1T", 2011, true, {}},
        {"GB of 5", {{"COD_PAIS", "GB"}, {"NIF_COM", "GD123"}}, "1T", 2011, true, {}},
        {"GB of 13", {{"COD_PAIS", "GB"}, {"NIF_COM", "1234567890123"}}, "1T", 2011, false, {"29|OPERACION|NIF_COM|1234567890123"}},
        {"GB of 8 and a blank", {{"COD_PAIS", "GB"}, {"NIF_COM", "12345678 "}}, "1T", 2011, false, {"29|OPERACION|NIF_COM|"}},
        {"FR of 10", {{"COD_PAIS", "FR"}, {"NIF_COM", "1234567890"}}, "1T", 2011, false, {"27|OPERACION|NIF_COM|"}},
        {"DE with a letter", {{"NIF_COM", "12345678A"}}, "1T", 2011, false, {"22|OPERACION|NIF_COM|"}},
        {"PL in 2003", {{"COD_PAIS", "PL"}, {"NIF_COM", "1234567890"}}, "2T", 2003, false, {"74|OPERACION|COD_PAIS|PL"}},
        {"PL in 2004 1T", {{"COD_PAIS", "PL"}, {"NIF_COM", "1234567890"}}, "1T", 2004, false, {"74|OPERACION|COD_PAIS|1T"}},
        {"PL in 2004 01", {{"COD_PAIS", "PL"}, {"NIF_COM", "1234567890"}}, "01", 2004, true, {}},
        {"PL in 2004 2T", {{"COD_PAIS", "PL"}, {"NIF_COM", "1234567890"}}, "2T", 2004, true, {}},
        {"RO in 2006", {{"COD_PAIS", "RO"}, {"NIF_COM", "12"}}, "0A", 2006, false, {"74|OPERACION|COD_PAIS|RO"}},
        {"RO in 2007", {{"COD_PAIS", "RO"}, {"NIF_COM", "12"}}, "1T", 2007, true, {}},
        {"CZ without exercise", {{"COD_PAIS", "CZ"}, {"NIF_COM", "12345678"}}, "1T", 0, false, {"74|OPERACION|COD_PAIS|CZ"}},
        {"unknown key", {{"CLAVE", "Z"}}, "1T", 2011, false, {"37|OPERACION|CLAVE|Z"}},
        {"M in 1T", {{"CLAVE", "M"}}, "1T", 2011, false, {"97|OPERACION|CLAVE|M"}},
        {"M in 06", {{"CLAVE", "M"}}, "06", 2010, false, {"97|OPERACION|CLAVE|M"}},
        {"M in 3T", {{"CLAVE", "M"}}, "3T", 2011, true, {}},
        {"M in 07", {{"CLAVE", "M"}}, "07", 2011, true, {}},
        {"M in 0A", {{"CLAVE", "M"}}, "0A", 2011, true, {}},
        {"H in 1T of 2011", {{"CLAVE", "H"}}, "1T", 2011, false, {"97|OPERACION|CLAVE|H"}},
        {"H in 1T of 2010", {{"CLAVE", "H"}}, "1T", 2010, true, {}},
        {"missing name", {{"NOM", ""}}, "1T", 2011, false, {"1|OPERACION|NOM|"}},
        {"amount over its cap, sign dropped", {{"BASE_IMP", importe("-100000000000")}}, "1T", 2011, false,
         {"47|OPERACION|BASE_IMP|100000000000"}},
        {"amount at its cap", {{"BASE_IMP", importe("-99999999999.99")}}, "1T", 2011, true, {}},
        {"amount over its cap with decimals", {{"BASE_IMP", importe("123456789012.5")}}, "1T", 2011, false,
         {"47|OPERACION|BASE_IMP|123456789012,5"}},
    };
    for (const Operacion &caso : casos) {
        // The starting point must be valid by itself, as the first row checks; otherwise its own
        // errors would turn up in the other rows.
        Collection operacion = instancia(QStringLiteral("OPERACION"), {{"COD_PAIS", "DE"},
                                                                     {"NIF_COM", "123456789"},
                                                                     {"NOM", "Lieferant GmbH"},
                                                                     {"CLAVE", "E"},
                                                                     {"BASE_IMP", importe("1500.25")}});
        // AsignarValor replaces the field in the instance built above, so the order of values
        // within a row does not matter as long as no field is repeated.
        for (const Valor &valor : caso.valores)
            m_objetos.AsignarValor(QStringLiteral("OPERACION"), QString::fromLatin1(valor.first), valor.second,
                                   operacion);
        // A new list for each row, since the rule adds to the list it is given and errors of
        // earlier rows would pile up.
        const auto errores = nuevaLista();
        EXPECT_EQ(m_validador->booValidarOperacion(operacion, QString::fromLatin1(caso.periodo), caso.ejercicio,
                                                   *errores),
                  caso.resultado)
            << caso.nombre;
        EXPECT_EQ(registrados(*errores), caso.errores) << caso.nombre;
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

// The number "1" is wrong for each of the 26 countries listed, so each call must register exactly
// one error, under the code of its country. Greece goes by EL, and Spain is not among them.
TEST_F(clsGestorValidar349Operaciones, eachMemberStateReportsABadNumberWithItsOwnCode)
{
    const std::pair<const char *, int> estados[] = {
        {"DE", 22}, {"AT", 23}, {"CY", 62}, {"BE", 24}, {"EE", 63}, {"SI", 64}, {"HU", 65}, {"MT", 67}, {"DK", 25},
        {"FI", 26}, {"FR", 27}, {"EL", 28}, {"GB", 29}, {"LT", 69}, {"CZ", 72}, {"SK", 73}, {"NL", 30}, {"IT", 31},
        {"LV", 66}, {"PL", 68}, {"IE", 32}, {"LU", 33}, {"PT", 34}, {"SE", 35}, {"BG", 70}, {"RO", 71},
    };
    for (const auto &[codigo, error] : estados) {
        const auto errores = nuevaLista();
        // The country has to be a variable of its own because the member may rewrite it, as the EL
        // case below shows.
        QString pais = QString::fromLatin1(codigo);
        EXPECT_FALSE(m_validador->booValidarNifComunitario(QStringLiteral("1"), pais, QStringLiteral("OPERACION"),
                                                           QStringLiteral("NIF_COM"), QStringLiteral("COD_PAIS"),
                                                           *errores));
        // DK and GB refuse the length themselves and record the number.
        const QString valor = (error == 25 || error == 29) ? QStringLiteral("1") : QString();
        // For DK this builds 25|OPERACION|NIF_COM|1, and for DE 22|OPERACION|NIF_COM| with nothing
        // after the last bar.
        EXPECT_EQ(registrados(*errores), QStringList{QStringLiteral("%1|OPERACION|NIF_COM|%2").arg(error).arg(valor)})
            << codigo;
    }
    QString pais = QStringLiteral("  EL ");
    const auto errores = nuevaLista();
    EXPECT_TRUE(m_validador->booValidarNifComunitario(QStringLiteral("123456789"), pais, QStringLiteral("OPERACION"),
                                                      QStringLiteral("NIF_COM"), QStringLiteral("COD_PAIS"), *errores));
    // The blanks were removed in the caller's own variable, not just for the comparison. Code that
    // needs the text as typed has to keep a copy.
    EXPECT_EQ(pais, QStringLiteral("EL"));
    EXPECT_TRUE(registrados(*errores).isEmpty());
}

// Fields ending in _D hold the data as declared and those ending in _R the data as rectified. Both
// sides go through the country, number and key checks, and then the two are compared with each
// other.
TEST_F(clsGestorValidar349Operaciones, aRectificationIsCheckedOnBothSides)
{
    // With 100 on both sides nothing is rectified, so 39 is registered on $GENERAL instead of a
    // field. Months, and the keys S and I, are refused before 2010 with 77 and 78, while a quarter
    // of 2009 passes. For M and H the period is the declared one, and the code is 98, not the 97
    // of operations: H fails in 02 of 2011 and passes in 08. Errors of the declared side come
    // before those of the rectified side.
    const std::vector<Caso> casos = {
        {"only the amount changes", {}, true, {}},
        {"nothing changes", {{"BASE_IMP_R", importe("100")}}, false, {"39|RECTIFICACION|$GENERAL|"}},
        {"key changes and the amount is 0", {{"CLAVE_R", "A"}, {"BASE_IMP_R", Currency()}}, false,
         {"59|RECTIFICACION|BASE_IMP_R|"}},
        {"monthly period before 2010", {{"EJERCICIO_D", 2009}, {"COD_PERIODO_D", "05"}}, false,
         {"77|RECTIFICACION|COD_PERIODO_D|05"}},
        {"quarter before 2010", {{"EJERCICIO_D", 2009}}, true, {}},
        {"1992", {{"EJERCICIO_D", 1992}}, false, {"60|RECTIFICACION|EJERCICIO_D|1992"}},
        {"2012", {{"EJERCICIO_D", 2012}}, false, {"4|RECTIFICACION|EJERCICIO_D|2012"}},
        {"S and I before 2010", {{"EJERCICIO_D", 2009}, {"CLAVE_D", "S"}, {"CLAVE_R", "I"}}, false,
         {"78|RECTIFICACION|CLAVE_D|S", "78|RECTIFICACION|CLAVE_R|I"}},
        {"H in 02 of 2011", {{"EJERCICIO_D", 2011}, {"COD_PERIODO_D", "02"}, {"CLAVE_R", "H"}}, false,
         {"98|RECTIFICACION|CLAVE_R|H"}},
        {"H in 08 of 2011", {{"EJERCICIO_D", 2011}, {"COD_PERIODO_D", "08"}, {"CLAVE_R", "H"}}, true, {}},
        {"M in 2T of 2011", {{"EJERCICIO_D", 2011}, {"CLAVE_D", "M"}}, false, {"98|RECTIFICACION|CLAVE_D|M"}},
        {"M in 3T of 2011", {{"EJERCICIO_D", 2011}, {"COD_PERIODO_D", "3T"}, {"CLAVE_D", "M"}}, true, {}},
        {"H in 4T of 2010", {{"COD_PERIODO_D", "4T"}, {"CLAVE_R", "H"}}, false, {"98|RECTIFICACION|CLAVE_R|H"}},
        {"unknown period", {{"COD_PERIODO_D", "5T"}}, false, {"40|RECTIFICACION|COD_PERIODO_D|5T"}},
        {"unknown keys", {{"CLAVE_D", "Z"}, {"CLAVE_R", "Q"}}, false,
         {"37|RECTIFICACION|CLAVE_D|Z", "37|RECTIFICACION|CLAVE_R|Q"}},
        {"unknown countries", {{"COD_PAIS_D", "ES"}, {"COD_PAIS_R", "XX"}}, false,
         {"36|RECTIFICACION|COD_PAIS_D|ES", "38|RECTIFICACION|COD_PAIS_D|", "36|RECTIFICACION|COD_PAIS_R|XX",
          "38|RECTIFICACION|COD_PAIS_R|"}},
        {"bad numbers on both sides", {{"NIF_COM_D", "12"}, {"NIF_COM_R", "ABC"}}, false,
         {"22|RECTIFICACION|NIF_COM_D|", "22|RECTIFICACION|NIF_COM_R|"}},
        {"Poland in 2003", {{"EJERCICIO_D", 2003}, {"COD_PERIODO_D", "1T"}, {"COD_PAIS_D", "PL"}, {"NIF_COM_D", "1234567890"},
          {"COD_PAIS_R", "PL"}, {"NIF_COM_R", "1234567890"}}, false,
         {"74|RECTIFICACION|COD_PAIS_D|PL", "74|RECTIFICACION|COD_PAIS_R|PL"}},
        {"Poland in 2004 1T", {{"EJERCICIO_D", 2004}, {"COD_PERIODO_D", "1T"}, {"COD_PAIS_D", "PL"},
          {"NIF_COM_D", "1234567890"}, {"COD_PAIS_R", "PL"}, {"NIF_COM_R", "1234567890"}}, false,
         {"74|RECTIFICACION|COD_PAIS_D|1T", "74|RECTIFICACION|COD_PAIS_R|1T"}},
        {"Bulgaria in 2007", {{"EJERCICIO_D", 2007}, {"COD_PAIS_R", "BG"}, {"NIF_COM_R", "123456789"}}, true, {}},
        // Only the rectified side is tested without an exercise.
        {"no exercise, Polish on both sides", {{"EJERCICIO_D", 0}, {"COD_PAIS_D", "PL"}, {"NIF_COM_D", "1234567890"},
          {"COD_PAIS_R", "PL"}, {"NIF_COM_R", "1234567890"}}, false,
         {"1|RECTIFICACION|EJERCICIO_D|", "60|RECTIFICACION|EJERCICIO_D|0", "74|RECTIFICACION|COD_PAIS_R|PL"}},
    };
    for (const Caso &caso : casos) {
        // The two sides are equal except for the amount, 100 against 250.5. That single difference
        // makes the base row a valid rectification; setting BASE_IMP_R to 100 removes it.
        Collection rectificacion = instancia(QStringLiteral("RECTIFICACION"), {{"COD_PAIS_D", "DE"},
                                                                             {"NIF_COM_D", "123456789"},
                                                                             {"NOM_D", "Lieferant GmbH"},
                                                                             {"CLAVE_D", "E"},
                                                                             {"EJERCICIO_D", 2010},
                                                                             {"COD_PERIODO_D", "2T"},
                                                                             {"BASE_IMP_D", importe("100")},
                                                                             {"COD_PAIS_R", "DE"},
                                                                             {"NIF_COM_R", "123456789"},
                                                                             {"NOM_R", "Lieferant GmbH"},
                                                                             {"CLAVE_R", "E"},
                                                                             {"BASE_IMP_R", importe("250.5")}});
        // The row's values go on top of the base. A row that tests one side has to leave the other
        // valid, or errors of both would be mixed.
        for (const Valor &valor : caso.valores)
            m_objetos.AsignarValor(QStringLiteral("RECTIFICACION"), QString::fromLatin1(valor.first), valor.second,
                                   rectificacion);
        const auto errores = nuevaLista();
        EXPECT_EQ(m_validador->booValidarRectificacion(rectificacion, *errores), caso.resultado) << caso.nombre;
        EXPECT_EQ(registrados(*errores), caso.errores) << caso.nombre;
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

// Compares the period being rectified with that of the declaration in which the rectification is
// made. Months, quarters and the whole year can meet here, so the periods are not compared as
// plain text.
TEST_F(clsGestorValidar349Operaciones, theRectifiedPeriodMustLieBeforeTheDeclarationsAndWithinFourYears)
{
    // Mind the letters: ejercicioR and periodoR are the rectified period and go into the fields
    // EJERCICIO_D and COD_PERIODO_D, while ejercicioD and periodoD belong to the declaration.
    struct Periodos {
        int32_t ejercicioR;
        const char *periodoR;
        int32_t ejercicioD;
        const char *periodoD;
        QStringList errores;
    };
    // The limit is four years back to the same period: for 2T of 2011, 2T of 2007 passes and 1T of
    // 2007 gives 75. The value registered with 75 is the limit year, 2011 - 4 = 2007, even when
    // the rectified year is 2006. The same period, a later one, or the whole of the same year
    // gives 52. An annual declaration accepts 2T of its own year. For a declaration of 0A in 2011,
    // 0A of 2007 passes but 3T of 2007 does not.
    const Periodos casos[] = {
        {2011, "1T", 2011, "2T", {}},
        {2011, "2T", 2011, "2T", {"52|RECTIFICACION|EJERCICIO_D|2011"}},
        {2011, "3T", 2011, "2T", {"52|RECTIFICACION|EJERCICIO_D|2011"}},
        {2011, "0A", 2011, "2T", {"52|RECTIFICACION|EJERCICIO_D|2011"}},
        {2012, "1T", 2011, "2T", {"52|RECTIFICACION|EJERCICIO_D|2011"}},
        {2007, "2T", 2011, "2T", {}},
        {2007, "1T", 2011, "2T", {"75|RECTIFICACION|EJERCICIO_D|2007"}},
        {2006, "4T", 2011, "2T", {"75|RECTIFICACION|EJERCICIO_D|2007"}},
        {0, "1T", 2011, "2T", {"96|RECTIFICACION|EJERCICIO_D|"}},
        // A quarterly declaration rectifying a month; a later condition replaces the error.
        {2010, "05", 2011, "2T", {"76|RECTIFICACION|COD_PERIODO_D|05"}},
        {2006, "05", 2011, "2T", {"75|RECTIFICACION|EJERCICIO_D|2007"}},
        {0, "05", 2011, "2T", {"96|RECTIFICACION|EJERCICIO_D|05"}},
        {2011, "04", 2011, "05", {}},
        {2011, "2T", 2011, "05", {"52|RECTIFICACION|EJERCICIO_D|2011"}},
        {2011, "2T", 2011, "0A", {}},
        {2007, "0A", 2011, "0A", {}},
        {2007, "3T", 2011, "0A", {"75|RECTIFICACION|EJERCICIO_D|2007"}},
    };
    for (const Periodos &caso : casos) {
        const Collection rectificacion = instancia(
            QStringLiteral("RECTIFICACION"), {{"EJERCICIO_D", caso.ejercicioR}, {"COD_PERIODO_D", caso.periodoR}});
        const Collection declaracion = instancia(QStringLiteral("DECLARACION"),
                                                 {{"EJERCICIO", caso.ejercicioD}, {"COD_PERIODO", caso.periodoD}});
        const auto errores = nuevaLista();
        // The expected answer follows from the errors: true exactly when the row lists none. No
        // row expects more than one, as a later condition replaces the earlier error instead of
        // adding to it.
        EXPECT_EQ(m_validador->booValidarEjerPerRectificacion(rectificacion, declaracion, *errores),
                  caso.errores.isEmpty())
            << caso.ejercicioR << caso.periodoR;
        EXPECT_EQ(registrados(*errores), caso.errores) << caso.ejercicioR << caso.periodoR << " / " << caso.periodoD;
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

// The rules read the code lists as they are now: a list replaced under its name is the one used.
TEST_F(clsGestorValidar349Operaciones, aCodeListReplacedUnderItsNameIsTheOneTheRulesRead)
{
    // A valid operation whose key E is in the list of keys, so that what changes between the two
    // calls is the list and not the operation.
    const Collection operacion = instancia(QStringLiteral("OPERACION"), {{"COD_PAIS", "DE"},
                                                                       {"NIF_COM", "123456789"},
                                                                       {"NOM", "Lieferant GmbH"},
                                                                       {"CLAVE", "E"},
                                                                       {"BASE_IMP", importe("1500.25")}});
    const auto antes = nuevaLista();
    // This first call must come before the replacement: it makes the validator read the original
    // list, which would show if it kept the old answers.
    EXPECT_TRUE(m_validador->booValidarOperacion(operacion, QStringLiteral("1T"), 2011, *antes));
    ASSERT_TRUE(m_listas.replace(QStringLiteral("CLAVES"), Variant(Collection())));
    const auto despues = nuevaLista();
    EXPECT_FALSE(m_validador->booValidarOperacion(operacion, QStringLiteral("1T"), 2011, *despues));
    // E is refused because the new list is empty. No other error appears, since the country list
    // was not touched.
    EXPECT_EQ(registrados(*despues), QStringList{"37|OPERACION|CLAVE|E"});
    EXPECT_TRUE(box().shown().isEmpty());
}
