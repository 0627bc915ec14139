// Exercise and period of a declaration, as the period screen, the presentation, the import and
// the declaration's own validation check them, and the declaration's amount caps.
#include "ValidatorFixture.h"

#include "clsRegError.h"

using clsGestorValidar349Declaraciones = ValidatorFixture;

// Tables of cases drive the validator through its four checks of exercise and period, and each row
// gives the input with the exact outcome. The first test reads a message number and a property
// name from output arguments, while the import and the full validation add errors to a list,
// compared as code|entity|property|value. Showing boxes is left to the callers, so each test ends
// by checking that none appeared. The checks do not accept the same years: 2010 is refused on the
// period screen and in the import, but the full validation takes it with 4T or 0A.
TEST_F(clsGestorValidar349Declaraciones, exerciseAndPeriodAreRefusedWithTheMessageOfTheFault)
{
    struct Caso {
        int32_t ejercicio;
        const char *periodo;
        const char *marca;
        bool resultado;
        int16_t mensaje;
        const char *propiedad;
    };
    // The exercise is judged first: 2012 with 0A and X is also wrong in its mark, yet it gets 95.
    // The mark X is refused with 94 on 1T and 0A and with 96 on month 03, but passes on month 05.
    // A lower-case x on month 03 does not count as that mark and is accepted.
    const Caso casos[] = {
        {2010, "1T", "", false, 95, "EJERCICIO"},
        {2012, "0A", "X", false, 95, "EJERCICIO"},
        {2011, "13", "", false, 89, "COD_PERIODO"},
        {2011, "03", "X", false, 96, "COD_PERIODO"},
        {2011, "1T", "X", false, 94, "CAMBIO_PERIODO"},
        {2011, "0A", "X", false, 94, "CAMBIO_PERIODO"},
        {2011, "03", "x", true, 7, "previa"},
        {2011, "05", "X", true, 7, "previa"},
        {2011, "0A", "", true, 7, "previa"},
        {2011, "12", "", true, 7, "previa"},
    };
    for (const Caso &caso : casos) {
        // Values that no fault uses, so the accepted cases show that a success leaves both output
        // arguments as they were.
        int16_t mensaje = 7;
        QString propiedad = QStringLiteral("previa");
        EXPECT_EQ(m_validador->booValidarEjercicioPeriodo(caso.ejercicio, QString::fromLatin1(caso.periodo),
                                                          QString::fromLatin1(caso.marca), mensaje, propiedad),
                  caso.resultado)
            << caso.ejercicio << caso.periodo << caso.marca;
        EXPECT_EQ(mensaje, caso.mensaje) << caso.ejercicio << caso.periodo << caso.marca;
        EXPECT_EQ(propiedad, QString::fromLatin1(caso.propiedad)) << caso.ejercicio << caso.periodo << caso.marca;
        // A printed and an online presentation get the same answer.
        for (const char *tipo : {"P", "I"}) {
            // This check has no property argument; result and message must match those of the same
            // row above, for both types.
            int16_t deImpresion = 7;
            EXPECT_EQ(m_validador->booValidarEjercPeriodoTipoImpresion(caso.ejercicio, QString::fromLatin1(caso.periodo),
                                                                       QString::fromLatin1(caso.marca),
                                                                       QString::fromLatin1(tipo), deImpresion),
                      caso.resultado);
            EXPECT_EQ(deImpresion, caso.mensaje);
        }
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

TEST_F(clsGestorValidar349Declaraciones, anImportedDeclarationRegistersTheFaultsAsErrors)
{
    struct Caso {
        int32_t ejercicio;
        const char *periodo;
        const char *marca;
        QStringList errores;
    };
    // A mark other than X is an error of its own, 93, and is told trimmed and in capitals: " s" is
    // registered as S. It comes alone even on 1T, where an X gives 94. The value told with 94 is
    // the exercise, although the property is the mark; with 96 it is the period. The lower-case x
    // is accepted without any error.
    const Caso casos[] = {
        {2011, "03", "", {}},
        {2011, "03", "x", {}},
        {2011, "03", "S", {"93|DECLARACION|CAMBIO_PERIODO|S"}},
        {2011, "1T", " s", {"93|DECLARACION|CAMBIO_PERIODO|S"}},
        {2010, "0A", "", {"95|DECLARACION|EJERCICIO|2010"}},
        {2011, "13", "", {"89|DECLARACION|COD_PERIODO|13"}},
        {2011, "1T", "X", {"94|DECLARACION|CAMBIO_PERIODO|2011"}},
        {2011, "03", "X", {"96|DECLARACION|COD_PERIODO|03"}},
    };
    for (const Caso &caso : casos) {
        const Collection declaracion = instancia(
            QStringLiteral("DECLARACION"),
            {{"EJERCICIO", caso.ejercicio}, {"COD_PERIODO", caso.periodo}, {"CAMBIO_PERIODO", caso.marca}});
        // A new list for each case, as errors add up in it.
        const auto errores = nuevaLista();
        // The result is true exactly when nothing was registered.
        EXPECT_EQ(m_validador->booValidarEjercicioPeriodoImportacion(declaracion, *errores, QStringLiteral("C")),
                  caso.errores.isEmpty())
            << caso.ejercicio << caso.periodo << caso.marca;
        EXPECT_EQ(registrados(*errores), caso.errores) << caso.ejercicio << caso.periodo << caso.marca;
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

TEST_F(clsGestorValidar349Declaraciones, aDeclarationOfThisEditionHasAnAcceptedExerciseAndPeriodAndAmountsWithinTheirCaps)
{
    struct Caso {
        int32_t ejercicio;
        const char *periodo;
        const char *importe;
        QStringList errores;
    };
    // For 2010 the periods 4T and 0A pass, while 2T and 05 give 3. Any year before 2010 or after
    // 2011 in the table gives 4. Both errors carry 2011, not the year that was entered. Faults add
    // up: an empty period gives 1 and also 3, and exercise 0 counts as not filled in, so it gives
    // 1 with an empty value and then 4. The order of the errors is part of the expectation.
    const Caso casos[] = {
        {2010, "4T", "0", {}},
        {2010, "0A", "0", {}},
        {2010, "2T", "0", {"3|DECLARACION|EJERCICIO|2011"}},
        {2010, "05", "0", {"3|DECLARACION|EJERCICIO|2011"}},
        // A monthly period of 2011 is accepted, as the period screen and the import accept it.
        {2011, "05", "0", {}},
        {2011, "1T", "0", {}},
        {2011, "0A", "0", {}},
        {2011, "5T", "0", {"3|DECLARACION|EJERCICIO|2011"}},
        {2011, "", "0", {"1|DECLARACION|COD_PERIODO|", "3|DECLARACION|EJERCICIO|2011"}},
        {2009, "4T", "0", {"4|DECLARACION|EJERCICIO|2011"}},
        {2012, "1T", "0", {"4|DECLARACION|EJERCICIO|2011"}},
        {0, "1T", "0", {"1|DECLARACION|EJERCICIO|", "4|DECLARACION|EJERCICIO|2011"}},
        // The totals have 15 digits: their cap is 9,999,999,999,999.99.
        {2011, "1T", "9999999999999.99", {}},
        {2011, "1T", "-9999999999999.99", {}},
        {2011, "1T", "10000000000000", {"47|DECLARACION|TOT_BASE_OPER|10000000000000"}},
        {2011, "2T", "-12345678901234.5", {"47|DECLARACION|TOT_BASE_OPER|12345678901234,5"}},
    };
    for (const Caso &caso : casos) {
        // Each total is the other with its sign changed, so both caps are tried from either side.
        // The cap works on the size of the amount: -12345678901234.5 is told as 12345678901234,5,
        // without the sign and with a decimal comma. The limit itself, 9999999999999.99, still
        // passes.
        const Currency importe = *Currency::fromText(QString::fromLatin1(caso.importe));
        // The second total is over its cap too, but only the first amount over its cap is told.
        const Currency segundo = importe == Currency() ? Currency() : importe.negated();
        const Collection declaracion =
            instancia(QStringLiteral("DECLARACION"), {{"EJERCICIO", caso.ejercicio},
                                                      {"COD_PERIODO", caso.periodo},
                                                      {"TOT_BASE_OPER", importe},
                                                      {"TOT_BASE_RECT", segundo}});
        const auto errores = nuevaLista();
        EXPECT_EQ(m_validador->booValidarDeclaracion(declaracion, *errores), caso.errores.isEmpty())
            << caso.ejercicio << caso.periodo << caso.importe;
        EXPECT_EQ(registrados(*errores), caso.errores) << caso.ejercicio << caso.periodo << caso.importe;
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

TEST_F(clsGestorValidar349Declaraciones, aRegisteredErrorReadsInEitherLanguage)
{
    // From the table above, 2009 with 4T gives a single error, 4. That keeps the lookup by
    // position below unambiguous.
    const Collection declaracion =
        instancia(QStringLiteral("DECLARACION"), {{"EJERCICIO", 2009}, {"COD_PERIODO", "4T"}});
    const auto errores = nuevaLista();
    EXPECT_FALSE(m_validador->booValidarDeclaracion(declaracion, *errores));
    // Fatal on purpose: the loop asks for error number 1, which has to exist.
    ASSERT_EQ(errores->lngNumElementosRegistrados(), 1);
    // The error is registered once and read twice, so the language is chosen on reading and not
    // when the fault is found.
    for (const auto &[idioma, texto] :
         {std::pair{"C", "Ejercicio no admitido en esta versión del programa"},
          std::pair{"E", "Ekitaldi hau ez da onartzen programaren bertsio honetan"}}) {
        QString campo, error, tipo;
        errores->ObtenerPartesError(m_errores, 1, QString::fromLatin1(idioma), campo, error, tipo);
        // The expected texts are UTF-8 literals with accented letters; read as Latin-1, as the
        // plain ASCII codes are, each ó would become two characters.
        EXPECT_EQ(error, QString::fromUtf8(texto));
        EXPECT_EQ(tipo, QStringLiteral("GRAVE"));
    }
    EXPECT_TRUE(box().shown().isEmpty());
}
