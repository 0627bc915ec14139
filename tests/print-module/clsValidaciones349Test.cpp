// The rules of the form: data of one record (mandatory data, form and exercise, tax numbers,
// amounts and their limits, key, country, intra-community number, periods) and the rules of a
// whole presenter or declarant.
#include "RegistrosFixture.h"

using namespace zhm;
using namespace registros349;

namespace {

// Runs single rules of the validator on data built by hand or parsed from record lines, and reads
// the result from two places: the rule's answer and the lines it left in the error file. Most
// cases avoid the loaders, whose own checks would add lines.
class clsValidaciones349Test : public RegistrosFixture {
protected:
    void SetUp() override
    {
        RegistrosFixture::SetUp();
        presentacion();
        // The validator puts this number and this reference into each line it writes. They are set
        // again after each new presentation, since the expected lines depend on them.
        validador().intNumeroDeclaracionProceso = 1;
        validador().strReferencia = QStringLiteral("REF1");
    }
    // The values of an operator record as the file processor gives them (texts).
    static Collection operador(std::initializer_list<std::pair<const char *, QString>> campos)
    {
        Collection valores;
        for (const auto &[propiedad, valor] : campos)
            valores.add(Variant(valor), QString::fromLatin1(propiedad));
        Collection datos;
        datos.add(Variant(valores), QStringLiteral("OPERADOR"));
        return datos;
    }
    // A person's data set from its two record lines, with none of the loaders' checks.
    Collection persona(const QString &objeto, const QString &lineas)
    {
        Collection datos;
        EXPECT_TRUE(FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, objeto, datos));
        // The first character of a line is its record type and picks the layout it is read with,
        // so the lines can be loaded in a loop. Both go into the same instance, the second adding
        // to the first.
        for (const QString &linea : lineas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            EXPECT_TRUE(FuncionesEspecialesObjetos::booMAO_MEM(m_objetos, mao(linea, linea.left(1)), datos, objeto));
        return datos;
    }
    // The presentation's presenter, with the lines given.
    void conPresentador(const QString &lineas)
    {
        // Values and lines are set together: the rules take their data from the values, while the
        // lines are what shows that the file has a presenter.
        clsPresentador &p = *m_presentacion->objPresentador;
        p.colValores = persona(QStringLiteral("PRESENTADOR"), lineas);
        p.colRegistros = lineas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    struct Resultado {
        bool ok;
        QList<LineaError> lineas;
        QStringList codigos() const
        {
            QStringList result;
            for (const LineaError &l : lineas)
                result << l.codigo;
            return result;
        }
    };
    // Empties the error file before the rule runs, so the lines returned are those of this one
    // rule. The answer is kept in a variable because the rule must have finished before the lines
    // are read.
    Resultado medir(const std::function<bool()> &regla)
    {
        vaciarErrores();
        const bool ok = regla();
        return {ok, lineasError()};
    }
};

// One instance is changed step by step and checked again after each change, so each call starts
// from the state the one before left.
TEST_F(clsValidaciones349Test, MandatoryDataAndTheRepresentativesPostcode)
{
    Collection datos;
    ASSERT_TRUE(FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("DECLARANTE"), datos));
    Collection instancia = *datos.item(QStringLiteral("DECLARANTE")).toCollection();
    // Writes into the instance held by reference, so a later check sees the new value without
    // anything being put back.
    auto poner = [&](const char *propiedad, const Variant &valor) {
        m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QString::fromLatin1(propiedad), valor, instancia);
    };
    poner("EJERCICIO", int32_t(2011));
    poner("EJERCICIO_ADIC", QStringLiteral("2011"));
    poner("NIF_DECLARANTE_ADIC", kNifDeclarante1);
    poner("PERIODO_ADIC", QStringLiteral("1T"));
    // A field of blanks counts as missing, like PERIODO, which is not set at all at this point.
    // That makes the two "095" lines, each ending with the name of its field.
    poner("NIF_DECLARANTE", QStringLiteral("   "));
    Resultado r = medir([&] { return validador().booValidarDatosObligatorios(instancia, QStringLiteral("DECLARANTE")); });
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.codigos(), (QStringList{QStringLiteral("095"), QStringLiteral("095")}));
    EXPECT_TRUE(r.lineas[0].texto.endsWith(QStringLiteral("NIF del declarante")));
    EXPECT_TRUE(r.lineas[1].texto.endsWith(QStringLiteral("Periodo")));
    EXPECT_EQ(r.lineas[0].numero, 1);
    EXPECT_EQ(r.lineas[0].referencia, QStringLiteral("REF1"));
    poner("NIF_DECLARANTE", kNifDeclarante1);
    poner("PERIODO", QStringLiteral("1T"));
    // With a representative the postcode is expected too. Its absence gives only a warning (AVI),
    // so the check still answers True.
    poner("NIF_REPRESENTANTE_ADIC", kNifPersona);
    r = medir([&] { return validador().booValidarDatosObligatorios(instancia, QStringLiteral("DECLARANTE")); });
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.codigos(), QStringList{QStringLiteral("824")});
    EXPECT_EQ(r.lineas[0].tipo, QStringLiteral("AVI"));
    poner("COD_POSTAL_ADIC", int32_t(48001));
    r = medir([&] { return validador().booValidarDatosObligatorios(instancia, QStringLiteral("DECLARANTE")); });
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.lineas.isEmpty());
    // Later records of the run: a mandatory field emptied again is still found.
    poner("PERIODO", QString());
    r = medir([&] { return validador().booValidarDatosObligatorios(instancia, QStringLiteral("DECLARANTE")); });
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.codigos(), QStringList{QStringLiteral("095")});
    EXPECT_TRUE(r.lineas[0].texto.endsWith(QStringLiteral("Periodo")));
}

// Each row runs one rule as a stored function, which lets rules with different arguments share one
// loop and one way of measuring.
TEST_F(clsValidaciones349Test, RulesOfOneOperatorRecord)
{
    // A declaration of 2011 in process, against which the record's exercise is compared.
    declarada(declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 100));
    // Set after the declaration above is loaded, because the lines expected below must carry 1 and
    // REF1.
    validador().intNumeroDeclaracionProceso = 1;
    validador().strReferencia = QStringLiteral("REF1");
    struct Caso {
        const char *nombre;
        std::function<bool()> regla;
        QStringList codigos;
        QString texto;  // the first line ends with it
    };
    // The inner function copies m and e. They are parameters of the outer one, which has returned
    // by the time the rule runs, so a reference would point at nothing.
    auto modelo = [&](const char *m, const char *e) {
        return [&, m, e] {
            return validador().booValidarModeloEjercicio(
                operador({{"MODELO", QString::fromLatin1(m)}, {"EJERCICIO", QString::fromLatin1(e)}}), QStringLiteral("OPERADOR"));
        };
    };
    auto clave = [&](const char *c) {
        return [&, c] { return validador().booValidarClave(operador({{"CLAVE_OP", QString::fromLatin1(c)}})); };
    };
    // The exercise and the period are passed apart from the record, because it is the country that
    // must fit them.
    auto pais = [&](const char *p, int32_t ejercicio, const char *periodo) {
        return [&, p, ejercicio, periodo] {
            return validador().booValidarCodPaisEjercPeriodo(ejercicio, QString::fromLatin1(periodo),
                                                              operador({{"NIF_OPERADOR_PAIS", QString::fromLatin1(p)}}));
        };
    };
    // The two parts of the intra-community number, country and digits, are given separately as the
    // record holds them; the blanks in the digits are part of the case.
    auto intra = [&](const char *p, const char *n) {
        return [&, p, n] {
            return validador().booValidarNifIntracomunitario(
                operador({{"NIF_OPERADOR_PAIS", QString::fromLatin1(p)}, {"NIF_OPERADOR_NUM", QString::fromLatin1(n)}}));
        };
    };
    // The record type "2" selects the amount of an operation, BASE_IMPONIBLE.
    auto tope = [&](const char *importe) {
        return [&, importe] {
            return validador().booValidarTopesImportes(QStringLiteral("OPERADOR"),
                                                       operador({{"BASE_IMPONIBLE", QString::fromLatin1(importe)}}),
                                                       QStringLiteral("2"));
        };
    };
    // The tax number is the same in every row. The type alone says whose number it is, and so
    // which code is told.
    auto nif = [&](const char *tipo) {
        return [&, tipo] { return validador().booValidarNif(QStringLiteral("B48000005"), QString::fromLatin1(tipo)); };
    };
    // The form, the exercise and the comparison with the declarant are checked independently, so
    // 340 of 2010 gives three codes. Poland and Slovakia joined in May 2004, which the second
    // quarter contains: 1T is refused and 2T accepted. Only country codes in capitals are
    // compared, so "pl" passes. For the intra-community number the country comes first ("XX" gives
    // 858 although its number starts with a blank), then the leading blank, then the number's
    // form; blanks at the end are dropped.
    const Caso casos[] = {
        {"form 349 of 2011", modelo("349", "2011"), {}, {}},
        {"form 340", modelo("340", "2011"), {"005"}, {}},
        {"form 340 of 2010", modelo("340", "2010"), {"005", "004", "856"}, {}},
        {"exercise 2012 against 2011", modelo("349", "2012"), {"856"}, {}},
        {"presenter's number", nif("0"), {"811"}, QStringLiteral(": B48000005")},
        {"declarant's number", nif("1"), {"802"}, QStringLiteral(": B48000005")},
        {"number in an operator record", nif("2"), {"810"}, QStringLiteral(": B48000005")},
        {"representative's number", nif("3"), {"812"}, QStringLiteral(": B48000005")},
        {"legal representative's number", nif("4"), {"808"}, QStringLiteral(": B48000005")},
        {"key between blanks", clave(" E "), {}, {}},
        {"unlisted key", clave("Z"), {"859"}, QStringLiteral("Z")},
        {"thirteen nines", tope("9999999999999"), {}, {}},
        {"thirteen nines, negative", tope("-9999999999999"), {}, {}},
        {"fourteen nines", tope("99999999999999"), {"862"}, QStringLiteral(": Base imponible")},
        {"fourteen nines, negative", tope("-99999999999999"), {"862"}, {}},
        {"PL in 2004 1T", pais("PL", 2004, "1T"), {"873"}, QStringLiteral(": PL")},
        {"PL in 2004 2T", pais("PL", 2004, "2T"), {}, {}},
        {"PL in 2003", pais("PL", 2003, "04"), {"873"}, {}},
        {"RO in 2006", pais("RO", 2006, "1T"), {"873"}, QStringLiteral(": RO")},
        {"RO in 2007", pais("RO", 2007, "1T"), {}, {}},
        {"BG in 2006", pais("BG", 2006, "4T"), {"873"}, QStringLiteral(": BG")},
        {"PT in 2003", pais("PT", 2003, "1T"), {}, {}},
        {"SK in 2004 1T", pais("SK", 2004, "1T"), {"873"}, QStringLiteral(": SK")},
        {"pl in lower case", pais("pl", 2003, "1T"), {}, {}},
        {"valid French number", intra("FR", "12345678901"), {}, {}},
        {"unlisted country", intra("XX", " 1"), {"858"}, {}},
        {"number with a leading blank", intra("PL", " 1234567890"), {"867"}, {}},
        {"invalid number", intra("PL", "123"), {"857"}, QStringLiteral(": PL 123")},
        {"valid number filled with blanks", intra("FR", "12345678901    "), {}, {}},
        {"invalid number filled with blanks", intra("PL", "123         "), {"857"}, QStringLiteral(": PL 123")},
        {"blank number", intra("PL", "            "), {"867"}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Resultado r = medir(caso.regla);
        EXPECT_EQ(r.ok, caso.codigos.isEmpty());
        EXPECT_EQ(r.codigos(), caso.codigos);
        for (const LineaError &l : r.lineas) {
            EXPECT_EQ(l.tipo, QStringLiteral("GRV"));
            // Every finding of these rules carries the number and reference set above, also when
            // one call leaves several lines.
            EXPECT_EQ(l.numero, 1);
            EXPECT_EQ(l.referencia, QStringLiteral("REF1"));
        }
        if (!caso.texto.isEmpty() && !r.lineas.isEmpty()) {
            EXPECT_TRUE(r.lineas[0].texto.endsWith(caso.texto)) << r.lineas[0].texto.toStdString();
        }
    }
    // A broken rule goes to the error file. A box would mean that a step threw, so none may appear
    // in the whole table.
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

// A step that throws is not a finding about the data: it shows one box, writes no line, and the
// check answers False. A caller that looks only at the error file would miss it.
TEST_F(clsValidaciones349Test, AStepThatThrowsShowsItsBoxAndFailsTheCheck)
{
    // A set without the operator's instance: the first read of each check throws.
    const Collection sinOperador;
    struct Caso {
        const char *titulo;
        std::function<bool()> regla;
    };
    // The titles differ from one check to the next, so they tell which of them failed.
    const Caso casos[] = {
        {"Validar clave Operación/Rectificación", [&] { return validador().booValidarClave(sinOperador); }},
        {"Validar nif intracomunitario", [&] { return validador().booValidarNifIntracomunitario(sinOperador); }},
        {"Validar Modelo y Ejercicio",
         [&] { return validador().booValidarModeloEjercicio(sinOperador, QStringLiteral("OPERADOR")); }},
        {"booValidarCodPaisEjercPeriodo",
         [&] { return validador().booValidarCodPaisEjercPeriodo(2011, QStringLiteral("1T"), sinOperador); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.titulo);
        // The box is cleared for each case, so that the single box counted below is the one of
        // this rule.
        m_box->clear();
        const Resultado r = medir(caso.regla);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.lineas.isEmpty());
        ASSERT_EQ(m_box->shown().size(), 1);
        // Some titles have accented letters in the source, so they are read as UTF-8; fromLatin1
        // would turn each into two characters.
        EXPECT_EQ(m_box->shown()[0].title, QString::fromUtf8(caso.titulo));
        EXPECT_FALSE(m_box->shown()[0].text.isEmpty());
    }
}

// The field name at the end of a line depends on IDIOMA at the moment the line is written, so a
// text looked up earlier must not be used after the language changes.
TEST_F(clsValidaciones349Test, FindingsFollowALanguageChangedBetweenLines)
{
    auto tope = [&] {
        return medir([&] {
            return validador().booValidarTopesImportes(QStringLiteral("OPERADOR"),
                                                       operador({{"BASE_IMPONIBLE", QStringLiteral("99999999999999")}}),
                                                       QStringLiteral("2"));
        });
    };
    struct Paso {
        const char *idioma;
        QString texto;
    };
    // The return to "C" shows that the texts of the first language are found again after another
    // has been in use.
    const Paso pasos[] = {{"C", QStringLiteral(": Base imponible")},
                          {"E", QStringLiteral(": Oinarria zergagarria")},
                          {"C", QStringLiteral(": Base imponible")}};
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.idioma);
        m_parametros.setStrParametro(QStringLiteral("IDIOMA"), QString::fromLatin1(paso.idioma));
        // The first line comes right after a change of language and the second with the language
        // unchanged; both must have the same text.
        for (int linea = 0; linea < 2; ++linea) {
            const Resultado r = tope();
            ASSERT_EQ(r.codigos(), QStringList{QStringLiteral("862")});
            EXPECT_TRUE(r.lineas[0].texto.endsWith(paso.texto)) << r.lineas[0].texto.toStdString();
        }
    }
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

// Groups the small functions of the validator that need no declaration: amounts in cents, limits
// by number of digits, period codes and word counts.
TEST_F(clsValidaciones349Test, AmountsLimitsPeriodsAndWords)
{
    // Cents become the amount of the operation or of the rectification, exactly.
    Collection operacionValores = mao(operacion(kNifDeclarante1, 345), QStringLiteral("2"));
    ASSERT_TRUE(validador().booFormatearImportes(operacionValores));
    Currency importe;
    // The 345 of the line is in cents: booFormatearImportes divided it by 100 in the record
    // itself, and 3.45 is read back. The comparison is between Currency values, so no rounding can
    // hide a difference.
    m_objetos.RecuperarValor(QStringLiteral("OPERADOR"), QStringLiteral("BASE_IMPONIBLE"), importe,
                             *operacionValores.item(QStringLiteral("OPERADOR")).toCollection());
    EXPECT_EQ(importe, *Currency::fromText(QStringLiteral("3.45")));
    QString nueve = rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("4T"), 1, 777);
    // The line is turned into a "9", the type under which a rectification is read and its amounts
    // are formatted.
    nueve[0] = u'9';
    Collection rect = mao(nueve, QStringLiteral("9"));
    ASSERT_TRUE(validador().booFormatearImportes(rect));
    m_objetos.RecuperarValor(QStringLiteral("OPERADOR"), QStringLiteral("RECT_BASE_IMPONIBLE"), importe,
                             *rect.item(QStringLiteral("OPERADOR")).toCollection());
    EXPECT_EQ(importe, *Currency::fromText(QStringLiteral("0.01")));
    // This amount is not divided: 777 stays 777, while the one read before it went from 1 to 0.01.
    m_objetos.RecuperarValor(QStringLiteral("OPERADOR"), QStringLiteral("RECT_BASE_IMPONIBLE_DECL"), importe,
                             *rect.item(QStringLiteral("OPERADOR")).toCollection());
    EXPECT_EQ(importe, *Currency::fromText(QStringLiteral("777")));

    // The digits include two decimals: 13 digits are eleven nines before the point and two after
    // it, and 15 are thirteen and two.
    EXPECT_EQ(clsValidaciones349::curTope(13), *Currency::fromText(QStringLiteral("99999999999.99")));
    EXPECT_EQ(clsValidaciones349::curTope(15), *Currency::fromText(QStringLiteral("9999999999999.99")));
    EXPECT_LT(*clsValidaciones349::curTope(12), *Currency::fromText(QStringLiteral("99999999999.99")));
    // 17 and 2 digits have no limit to give. The result is empty, so a caller must look before
    // using it.
    EXPECT_FALSE(clsValidaciones349::curTope(17));
    EXPECT_FALSE(clsValidaciones349::curTope(2));

    // Blanks around the code are dropped before it is compared.
    EXPECT_TRUE(validador().booValidarCodPeriodo(QStringLiteral(" 1T ")));
    EXPECT_FALSE(validador().booValidarCodPeriodo(QStringLiteral("13")));
    // This check takes the yearly code and refuses a month, although a month is a valid period
    // elsewhere.
    EXPECT_TRUE(validador().booValidarCodPeriodoNoMensual(QStringLiteral("0A")));
    EXPECT_FALSE(validador().booValidarCodPeriodoNoMensual(QStringLiteral("03")));
    // The answer is the last month of the period: the second quarter ends in 6 and the whole year
    // in 12. An unknown code gives 0, which is no month, so callers can tell it.
    EXPECT_EQ(validador().intMesFinPeriodo(QStringLiteral("2T")), 6);
    EXPECT_EQ(validador().intMesFinPeriodo(QStringLiteral("0A")), 12);
    EXPECT_EQ(validador().intMesFinPeriodo(QStringLiteral("13")), 0);
    // Commas and blanks both separate words, and a run of them counts once: "  UNA,, DOS " has 2
    // words, and a text of separators alone has 0.
    EXPECT_EQ(clsValidaciones349::intNumeroPalabras(QStringLiteral("  UNA,, DOS ")), 2);
    EXPECT_EQ(clsValidaciones349::intNumeroPalabras(QStringLiteral("UNA,DOS,TRES")), 3);
    EXPECT_EQ(clsValidaciones349::intNumeroPalabras(QStringLiteral(" , ")), 0);
}

// With a second argument booFormatearImportes can hand the amount to the caller instead of writing
// it into the line. Each case runs both ways on equal data, and the two must agree in their
// answer, their boxes and the amount.
TEST_F(clsValidaciones349Test, AnAmountHandedOnIsTheOneThatWouldBeWritten)
{
    auto nueve = [](QString linea) {
        linea[0] = u'9';
        return linea;
    };
    // Thirteen characters is the full width of the amount, so the blanks cover all of it and no
    // digit of the built line remains.
    const QString blancos(13, u' ');
    struct Caso {
        const char *nombre;
        std::function<Collection()> hacer;
        const char *formato;
    };
    // Returns a function that reads the line anew each time. The formatting changes the data in
    // place, so the two runs of a case must not share one Collection. The line is copied into the
    // function, as the argument is gone when it runs.
    auto partida = [&](const QString &linea) { return [this, linea] { return mao(linea, linea.left(1)); }; };
    auto sinImporte = [] { return operador({{"TIPO_REG", QStringLiteral("2")}}); };
    // The texts put at column 134 are also 13 characters wide, so they replace the amount and do
    // not shift the fields behind it. The last row has no amount property at all, which differs
    // from a blank one.
    const Caso casos[] = {
        {"345 cents", partida(operacion(kNifDeclarante1, 345)), "2"},
        {"zero", partida(operacion(kNifDeclarante1, 0)), "2"},
        {"one cent", partida(operacion(kNifDeclarante1, 1)), "2"},
        {"thirteen nines", partida(operacion(kNifDeclarante1, 9999999999999)), "2"},
        {"leading blanks", partida(operacion(kNifDeclarante1, 0, {{134, QStringLiteral("        12345")}})), "2"},
        {"minus sign", partida(operacion(kNifDeclarante1, 0, {{134, QStringLiteral("-000000012345")}})), "2"},
        {"letters", partida(operacion(kNifDeclarante1, 0, {{134, QStringLiteral("12345ABC00000")}})), "2"},
        {"blank", partida(operacion(kNifDeclarante1, 0, {{134, blancos}})), "2"},
        {"rectified 777 cents",
         partida(nueve(rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("4T"), 777, 100))), "9"},
        {"rectified blank",
         partida(nueve(rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("4T"), 0, 100, {{153, blancos}}))),
         "9"},
        {"no amount in the line", sinImporte, "2"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString propiedad = QLatin1String(caso.formato) == u"2" ? QStringLiteral("BASE_IMPONIBLE")
                                                                      : QStringLiteral("RECT_BASE_IMPONIBLE");
        Collection escrito = caso.hacer();
        m_box->clear();
        const bool escritoOk = validador().booFormatearImportes(escrito);
        // The boxes of the plain call are kept as the measure for the second call, which must show
        // the same ones.
        const QStringList cajasEscrito = m_box->texts();

        Collection entregado = caso.hacer();
        // The value before the call, or an empty Variant when the line has no such property. It is
        // needed to show that handing the amount on leaves the line alone.
        const Variant antes = entregado.item(QStringLiteral("OPERADOR")).toCollection()->find(propiedad)
                                  ? *entregado.item(QStringLiteral("OPERADOR")).toCollection()->find(propiedad)
                                  : Variant();
        m_box->clear();
        std::optional<ImporteLinea> importe;
        EXPECT_EQ(validador().booFormatearImportes(entregado, &importe), escritoOk);
        EXPECT_EQ(m_box->texts(), cajasEscrito);

        const Collection lineaEscrita = *escrito.item(QStringLiteral("OPERADOR")).toCollection();
        const Collection lineaEntregada = *entregado.item(QStringLiteral("OPERADOR")).toCollection();
        const Variant *valorEscrito = lineaEscrita.find(propiedad);
        const Variant *valorEntregado = lineaEntregada.find(propiedad);
        // Whether the amount was handed on is not fixed for each row: the test takes the outcome
        // and checks the rules that go with it.
        if (importe) {
            // Handed on only when no box was due, and then the line is left as it was.
            EXPECT_TRUE(cajasEscrito.isEmpty());
            EXPECT_EQ(importe->strPropiedad, propiedad);
            ASSERT_NE(valorEscrito, nullptr);
            ASSERT_NE(valorEscrito->peek<Currency>(), nullptr);
            // The written value must be a Currency and not a text that looks the same, and is
            // compared with the handed one as such.
            EXPECT_EQ(importe->curImporte, *valorEscrito->peek<Currency>());
            ASSERT_NE(valorEntregado, nullptr);
            EXPECT_EQ(valorEntregado->toString(), antes.toString());
        } else {
            EXPECT_FALSE(cajasEscrito.isEmpty());
            // With nothing handed on, the second call must leave the line as the plain call does:
            // the property is there in both or in neither. The assertion also lets the comparison
            // below read both pointers after testing one.
            ASSERT_EQ(valorEscrito == nullptr, valorEntregado == nullptr);
            if (valorEscrito) {
                EXPECT_EQ(valorEscrito->toString(), valorEntregado->toString());
            }
        }
    }
}

// Each row starts from a valid declarant and changes the few fields that one rule looks at. All
// the codes are compared, in the order they were told, so a rule that starts to fire on another
// row's data shows up too.
TEST_F(clsValidaciones349Test, RulesOfAWholeDeclarant)
{
    const QString blanco13(13, u' ');
    struct Caso {
        const char *nombre;
        QString lineas;
        // An empty text means a file without a presenter. Several rules then compare the
        // declarant's two lines with each other only.
        QString presentador;  // lines of the presenter, when the file has them
        QStringList codigos;
        QString texto;  // the first line ends with it
    };
    // The two lists change the "1" and the "8" apart. A field that both lines repeat must be
    // changed in both, or the rule that compares them fires as well.
    auto d = [](std::initializer_list<Campo> uno, std::initializer_list<Campo> ocho, const QString &nif = kNifDeclarante1) {
        return declarante(nif, QStringLiteral("REF1"), 1, 100, 0, 0, uno, ocho);
    };
    // The columns of a Campo count from 1, hence the subtraction. The "0" is the first line of the
    // text, so its columns can be used on the two joined lines without splitting them.
    auto p = [](std::initializer_list<Campo> cero) {
        QString lineas = presentador(2, 2);
        for (const Campo &campo : cero)
            lineas.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
        return lineas;
    };
    // The unknown period "5T" is told twice, once for each line. With periods 01 and 02, a file
    // without a presenter gives "877", and one whose presenter has 01 gives "854" for the line
    // that differs. Once the form fails, the periods are not compared. A resident's name needs
    // three words, where commas separate as blanks do, and a foreigner's needs two. A change of
    // period is refused with a quarter and with month 03, and accepted with 02.
    const Caso casos[] = {
        {"valid", d({}, {}), {}, {}, {}},
        {"valid, with its presenter", d({}, {}), p({}), {}, {}},
        {"second form number 0", d({}, {{2, QStringLiteral("000")}}), {}, {"005"}, {}},
        {"second exercise 2010", d({}, {{5, QStringLiteral("2010")}}), {}, {"004", "850"}, {}},
        {"second exercise 2012", d({}, {{5, QStringLiteral("2012")}}), {}, {"850"}, {}},
        {"presenter of 2012", d({}, {}), p({{5, QStringLiteral("2012")}}), {"852"}, {}},
        {"repeated number differs", d({}, {{9, kNifDeclarante2}}), {}, {"820"}, {}},
        {"legal representative is the declarant", d({{391, kNifDeclarante1}}, {}), {}, {"815"},
         QStringLiteral(": ") + kNifDeclarante1 + QStringLiteral("..") + kNifDeclarante1},
        {"legal person with a legal representative", d({{391, kNifPersona}}, {}), {}, {"816"},
         QStringLiteral(": ") + kNifDeclarante1 + QStringLiteral("..") + kNifPersona},
        {"no number, legal representative a company", d({{9, QString(9, u' ')}, {391, kNifDeclarante2}}, {{9, QString(9, u' ')}}),
         {}, {"814"}, {}},
        {"resident named with two words", d({{18, QStringLiteral("PEREZ JUAN").leftJustified(40)}}, {}, kNifPersona), {},
         {"012"}, {}},
        {"resident named with three words joined by commas",
         d({{18, QStringLiteral("PEREZ,GIL,JUAN").leftJustified(40)}}, {}, kNifPersona), {}, {}, {}},
        {"foreigner named with one word", d({{18, QStringLiteral("SMITH").leftJustified(40)}}, {}, kNifExtranjero), {},
         {"013"}, {}},
        {"foreigner named with two words", d({{18, QStringLiteral("SMITH JOHN").leftJustified(40)}}, {}, kNifExtranjero), {},
         {}, {}},
        {"unknown period", d({{136, QStringLiteral("5T")}}, {{58, QStringLiteral("5T")}}), {}, {"006", "006"}, {}},
        {"quarter with change of period", d({{186, QStringLiteral("X")}}, {}), {}, {"008"}, {}},
        {"month 03 with change of period", d({{136, QStringLiteral("03")}, {186, QStringLiteral("X")}}, {{58, QStringLiteral("03")}}),
         {}, {"009"}, {}},
        {"month 02 with change of period", d({{136, QStringLiteral("02")}, {186, QStringLiteral("X")}}, {{58, QStringLiteral("02")}}),
         {}, {}, {}},
        {"period other than the presenter's", d({{136, QStringLiteral("2T")}}, {{58, QStringLiteral("2T")}}), p({}), {"854"}, {}},
        {"two periods, no presenter", d({{136, QStringLiteral("01")}}, {{58, QStringLiteral("02")}}), {}, {"877"}, {}},
        {"two periods, presenter of 01", d({{136, QStringLiteral("01")}}, {{58, QStringLiteral("02")}}),
         p({{108, QStringLiteral("01")}}), {"854"}, {}},
        {"form fails: no period rule", d({{2, QStringLiteral("340")}, {136, QStringLiteral("01")}}, {{58, QStringLiteral("02")}}),
         {}, {"005"}, {}},
        {"substitutive mark s between blanks", d({{122, QStringLiteral("s")}}, {}), {}, {}, {}},
        {"substitutive mark N", d({{122, QStringLiteral("N")}}, {}), {}, {"837"}, {}},
        {"change mark Y", d({{186, QStringLiteral("Y")}}, {}), {}, {"845"}, {}},
        {"negative phone", d({{59, QStringLiteral("-00000005")}}, {}), {}, {"849"}, {}},
        {"no representative, no position", d({}, {{233, blanco13}}), {}, {"818"}, {}},
        {"representative without position", d({}, {{60, kNifPersona}}), {}, {"819"}, {}},
        {"amount without operations", declarante(kNifDeclarante1, QStringLiteral("REF1"), 0, 100), {}, {"855"}, {}},
        {"rectified amount without rectifications", declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 100, 0, 1000), {},
         {"855"}, {}},
        {"rectifications with no amount", declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 100, 2, 0), {}, {}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new presentation for each case, so that a presenter given to one row is not there for
        // the next. The number and the reference go with it and are set again.
        presentacion();
        validador().intNumeroDeclaracionProceso = 1;
        validador().strReferencia = QStringLiteral("REF1");
        if (!caso.presentador.isEmpty())
            conPresentador(caso.presentador);
        // The lines are parsed without the loaders, so the codes measured come from
        // booValidarDeclarante alone.
        const Collection datos = persona(QStringLiteral("DECLARANTE"), caso.lineas);
        const Resultado r = medir([&] { return validador().booValidarDeclarante(datos); });
        EXPECT_EQ(r.codigos(), caso.codigos);
        bool grave = false;
        for (const LineaError &l : r.lineas) {
            grave = grave || l.tipo == QLatin1String("GRV");
            // These three codes are warnings. They leave a line in the error file but do not make
            // the declarant wrong.
            EXPECT_EQ(l.tipo, QStringList({QStringLiteral("849"), QStringLiteral("818"), QStringLiteral("819")}).contains(l.codigo)
                                  ? QStringLiteral("AVI")
                                  : QStringLiteral("GRV"));
        }
        // The answer is False exactly when at least one line is serious, so a row with only a
        // warning still answers True.
        EXPECT_EQ(r.ok, !grave);
        if (!caso.texto.isEmpty() && !r.lineas.isEmpty()) {
            EXPECT_TRUE(r.lineas[0].texto.endsWith(caso.texto)) << r.lineas[0].texto.toStdString();
        }
    }
}

// The presenter's own rules, measured on its two lines without a declaration. One presentation
// serves all the rows, since the data are passed in.
TEST_F(clsValidaciones349Test, RulesOfAWholePresenter)
{
    struct Caso {
        const char *nombre;
        // The changes for the "0" and for the "6" are kept apart because the columns of each count
        // from the start of its own line.
        std::vector<Campo> cero, seis;
        QStringList codigos;
    };
    // Nine zeros fill one total. The two totals lie side by side, at columns 110 and 119.
    const QString cero9(9, u'0');
    // Missing totals give "800" and "801", but with an unknown period only "006" is told, so the
    // totals are reached only after the period has passed. A second exercise of 2010 breaks two
    // rules at once: it is not accepted in itself, and it differs from the first line's.
    const Caso casos[] = {
        {"valid", {}, {}, {}},
        {"no totals", {{110, cero9}, {119, cero9}}, {}, {"800", "801"}},
        {"no totals, unknown period", {{108, QStringLiteral("5T")}, {110, cero9}, {119, cero9}}, {}, {"006"}},
        {"repeated number differs", {}, {{9, kNifDeclarante2}}, {"851"}},
        {"representative without position", {}, {{18, kNifPersona}}, {"822"}},
        {"no representative, no position", {}, {{191, QString(6, u' ')}}, {"821"}},
        {"second exercise 2010", {}, {{5, QStringLiteral("2010")}}, {"004", "850"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QString lineas = presentador(2, 2);
        QString cero = lineas.section(QStringLiteral("\r\n"), 0, 0);
        QString seis = lineas.section(QStringLiteral("\r\n"), 1, 1);
        for (const Campo &campo : caso.cero)
            cero.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
        for (const Campo &campo : caso.seis)
            seis.replace(campo.inicio - 1, campo.valor.size(), campo.valor);
        const Collection datos = persona(QStringLiteral("PRESENTADOR"), cero + QStringLiteral("\r\n") + seis);
        const Resultado r = medir([&] { return validador().booValidarPresentador(datos); });
        EXPECT_EQ(r.codigos(), caso.codigos);
        // "821" and "822", each alone, are warnings about the representative's position, and the
        // presenter still passes.
        const bool aviso = caso.codigos == QStringList{QStringLiteral("822")} || caso.codigos == QStringList{QStringLiteral("821")};
        EXPECT_EQ(r.ok, caso.codigos.isEmpty() || aviso);
    }
}

// This goes through the loaders and not through the bare rules, because it depends on how a mark
// is stored when its record is read.
TEST_F(clsValidaciones349Test, MarksLoadedInLowerCaseAreReadAsMarks)
{
    // "x" used to pass both the change-of-period rule and the mark rule with a period "03".
    struct Caso {
        const char *nombre;
        QString cambio;
        QStringList codigos;
    };
    // Both spellings must give the same single code, the one for a month that does not allow a
    // change of period.
    const Caso casos[] = {
        {"X", QStringLiteral("X"), {"009"}},
        {"x", QStringLiteral("x"), {"009"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        presentacion();
        bool correcto = true;
        // The "s" at column 122 is the substitutive mark, also in lower case. It must give no code
        // of its own, or the list would hold more than "009". Column 58 of the "8" repeats the
        // period "03", so no difference of periods is told either.
        declarada(declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 100, 0, 0,
                             {{136, QStringLiteral("03")}, {186, caso.cambio}, {122, QStringLiteral("s")}},
                             {{58, QStringLiteral("03")}}),
                  &correcto);
        EXPECT_FALSE(correcto);
        EXPECT_EQ(codigos(), caso.codigos);
    }
}

}  // namespace
