// The operation group: kind of line, counts and sums, and the record checks of operations and
// rectifications (declarant's number, rectified exercise and period, key against the date,
// pairing of rectifications laid out in two lines).
#include "RegistrosFixture.h"

using namespace zhm;
using namespace registros349;

namespace {

// Fixture for the tests below: preparada() builds a presentation with a single declaration, whose
// objOperador is the group under test, and validar() passes lines through it and returns the codes
// they raised.
class clsGrupoOperadoresTest : public RegistrosFixture {
protected:
    // The tests that call a record check directly skip booValidar, which is what puts the "9" in a
    // rectification; this puts it there for them. The line must not be empty. It is taken by
    // value, so the caller's string stays as it was.
    static QString nueve(QString linea)
    {
        linea[0] = u'9';
        return linea;
    }
    // A presentation with one declaration of the period given (exercise 2011 unless given).
    clsDeclaracion &preparada(const QString &periodo = QStringLiteral("1T"), const QString &ejercicio = QStringLiteral("2011"))
    {
        presentacion();
        // Exercise and period go into both field lists, each entry being a position and its text:
        // the exercise at 5 in both, the period at 136 in the first and at 58 in the second, so
        // the two agree.
        clsDeclaracion &d = declarada(declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 100, 0, 0,
                                                 {{5, ejercicio}, {136, periodo}}, {{5, ejercicio}, {58, periodo}}));
        vaciarErrores();  // what the declarant's own checks said is not under test here
        return d;
    }
    // The lines go to one and the same group in the order given, so what one line leaves pending
    // affects the next. The result of booValidar is dropped: the codes gathered over all the lines
    // are what the callers compare.
    QStringList validar(clsDeclaracion &d, const QStringList &lineas)
    {
        // A copy of each line, because booValidar may change the first character of the string it
        // is given and the list is const.
        for (QString linea : lineas)
            d.objOperador->booValidar(linea);
        return codigos();
    }
};

// One group takes all five lines, so every count below builds on the lines before it and the order
// of the steps matters.
TEST_F(clsGrupoOperadoresTest, KindOfLineCountsAndSums)
{
    clsDeclaracion &d = preparada();
    clsGrupoOperadores &g = *d.objOperador;
    QString dos = operacion(kNifDeclarante1, 10000);
    ASSERT_TRUE(g.booValidar(dos));
    // An operation comes back unchanged, unlike the rectification further down.
    EXPECT_EQ(dos, operacion(kNifDeclarante1, 10000));
    QString otra = operacion(kNifDeclarante1, 25050);
    ASSERT_TRUE(g.booValidar(otra));
    EXPECT_EQ(g.intTotal_Intra, 2);
    // Amounts are given in hundredths: 10000 + 25050 = 35050, that is 350.50.
    EXPECT_EQ(g.curImp_Intra, *Currency::fromText(QStringLiteral("350.50")));
    // Blanks at 134-146: a rectification, first character "9" for the caller too. Only the
    // rectified amount is summed, never the amount declared before.
    QString nueve = rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("4T"), 2050, 1999);
    ASSERT_TRUE(g.booValidar(nueve));
    EXPECT_EQ(nueve.at(0), u'9');
    EXPECT_EQ(g.intTotal_Rect, 1);
    // 2050 hundredths are 20.50; had the earlier amount, 1999, been added too, the sum would be
    // 40.49.
    EXPECT_EQ(g.curImp_Rect, *Currency::fromText(QStringLiteral("20.50")));
    // Taken just before the failed line, so that the check below measures what that line adds,
    // whatever the counter held before.
    const int32_t registros = m_presentacion->lngNumRegDeclaracion();
    // A failed line counts in lngTotalOperadores and the record counter, not in the sums.
    QString mala = operacion(kNifDeclarante1, 500, {{133, QStringLiteral("Z")}});
    EXPECT_FALSE(g.booValidar(mala));
    // Two operations, one rectification and the failed line make 4.
    EXPECT_EQ(g.lngTotalOperadores, 4);
    EXPECT_EQ(m_presentacion->lngNumRegDeclaracion(), registros + 1);
    EXPECT_EQ(g.intTotal_Intra, 2);
    EXPECT_EQ(g.curImp_Intra, *Currency::fromText(QStringLiteral("350.50")));
    // A line of 120 characters is of kind "2": it keeps its first character.
    QString corta = operacion(kNifDeclarante1, 100).left(120);
    // The line ends before position 134, so there are no blanks to find at 134-146 and it is not
    // taken for a rectification. Its result is not asserted; the unchanged count of 2 shows that
    // it was not added to the operations.
    g.booValidar(corta);
    EXPECT_EQ(corta.at(0), u'2');
    EXPECT_EQ(g.lngTotalOperadores, 5);
    EXPECT_EQ(g.intTotal_Intra, 2);
}

TEST_F(clsGrupoOperadoresTest, WholeLinesAgainstTheirDeclarantsExerciseAndPeriod)
{
    // Two lines of one declaration each time: what the line checks read of the line and of the
    // declarant serves that line alone.
    struct Caso {
        const char *nombre, *clave, *ejercicio, *periodo;
        QStringList codigos;
    };
    // The codes are those of both lines in order, since the same line goes in twice: H in 2010 4T
    // gives 856 and 892 for the first and the same pair again for the second. A value wrongly kept
    // from the first line would show as a difference between the two halves.
    const Caso casos[] = {
        {"M in 2011 2T", "M", "2011", "2T", {"892", "892"}},
        {"M in 2011 3T", "M", "2011", "3T", {}},
        {"H in 2010 4T", "H", "2010", "4T", {"856", "892", "856", "892"}},
        {"E in 2011 1T", "E", "2011", "1T", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        clsDeclaracion &d = preparada(QString::fromLatin1(caso.periodo), QString::fromLatin1(caso.ejercicio));
        const QString linea = operacion(kNifDeclarante1, 100, {{133, QString::fromLatin1(caso.clave)}});
        EXPECT_EQ(validar(d, {linea, linea}), caso.codigos);
        // A line with any code stays out of the count, so the two equal lines give either 2 or 0,
        // never 1.
        EXPECT_EQ(d.objOperador->intTotal_Intra, caso.codigos.isEmpty() ? 2 : 0);
    }
    // Checked once after the four cases: keys that do not suit the date are reported as codes,
    // without a message box.
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();

    // A declarant's exercise that cannot be read as a number: every check of the line that reads
    // it shows its box (form and exercise, country, key and period), as each did on its own.
    clsDeclaracion &d = preparada();
    // The changes made through instancia have to reach the values that the line checks read, so
    // this relies on a copied Collection sharing its items with the declarant's own.
    Collection instancia = *d.objDeclarante->colValores.item(QStringLiteral("DECLARANTE")).toCollection();
    // The assertion stops the test if there was no exercise to take out, for then the new value
    // would not be standing in place of the one the checks read.
    ASSERT_TRUE(instancia.remove(QStringLiteral("EJERCICIO")));
    instancia.add(Variant(QStringLiteral("20X1")), QStringLiteral("EJERCICIO"));
    // Emptied so that the three boxes counted below belong to this line alone.
    m_box->clear();
    QString linea = operacion(kNifDeclarante1, 100);
    EXPECT_FALSE(d.objOperador->booValidar(linea));
    // Three checks show a box, yet the list holds one code: a box does not bring a code with it.
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("856")});
    EXPECT_EQ(m_box->shown().size(), 3) << m_box->texts().join(u'|').toStdString();
}

TEST_F(clsGrupoOperadoresTest, DeclarantNumberInTheLine)
{
    struct Caso {
        const char *nombre;
        QString nif;
        QStringList codigos;
        QString texto;  // of the first line
    };
    // 839 answers any difference from the declarant's number, be it blank, letter case or another
    // valid number. A number that is not valid in itself gets 810 first and 839 as well, so the
    // order in the list counts.
    const Caso casos[] = {
        {"same number", kNifDeclarante1, {}, {}},
        {"blank", QString(9, u' '), {"839"}, {}},
        {"another valid number", kNifDeclarante2, {"839"}, {}},
        {"letter case differs", QStringLiteral("b48000004"), {"839"}, {}},
        {"invalid", QStringLiteral("B48000005"), {"810", "839"}, QStringLiteral(": B48000005")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        clsDeclaracion &d = preparada();
        // The record checks themselves: a blank number never passes the mandatory data first.
        Collection valores = mao(operacion(caso.nif, 100), QStringLiteral("2"));
        EXPECT_EQ(d.objOperador->booValidarDatosOperador(valores), caso.codigos.isEmpty());
        const QList<LineaError> lineas = lineasError();
        QStringList vistos;
        // Each error must point to the declaration it belongs to: record 1 and the reference REF1
        // that preparada() gave it.
        for (const LineaError &l : lineas) {
            vistos << l.codigo;
            EXPECT_EQ(l.numero, 1);
            EXPECT_EQ(l.referencia, QStringLiteral("REF1"));
            EXPECT_EQ(l.tipo, QStringLiteral("GRV"));
        }
        EXPECT_EQ(vistos, caso.codigos);
        if (!caso.texto.isEmpty()) {
            // Guards lineas[0] below, which may not be read in an empty list. Only the invalid
            // number sets a text, expected at the end of the first error.
            ASSERT_FALSE(lineas.isEmpty());
            EXPECT_TRUE(lineas[0].texto.endsWith(caso.texto)) << lineas[0].texto.toStdString();
        }
    }
}

TEST_F(clsGrupoOperadoresTest, RectifiedExerciseAndPeriodAgainstTheDeclaration)
{
    struct Caso {
        const char *nombre;
        // e is the exercise written in the line, re and rp the exercise and period being
        // rectified, dp the period of the declaration.
        const char *e, *re, *rp, *dp;
        QStringList codigos;
    };
    // Periods are compared by where they end. With 2015 and 1T, month 06 and 0A end after March
    // and give 880. The limit is four years: 2015 - 4 = 2011, where 2T against 2T still passes but
    // 03 against 2T gives 887, as does all of 2010. A month needs a monthly declaration (888), and
    // before 2010 it gives 890 while a quarter passes. 1992 gives 881 alone, though it is beyond
    // the four years too.
    const Caso casos[] = {
        {"own exercise, later month", "2015", "2015", "06", "1T", {"880"}},
        {"own exercise, earlier month of a quarterly declaration", "2015", "2015", "01", "1T", {"888"}},
        {"own exercise, earlier quarter", "2015", "2015", "1T", "2T", {}},
        {"own exercise, whole year", "2015", "2015", "0A", "1T", {"880"}},
        {"four years back, earlier month", "2015", "2011", "03", "2T", {"887"}},
        {"four years back, whole year", "2015", "2011", "0A", "1T", {}},
        {"four years back, same end", "2015", "2011", "2T", "2T", {}},
        {"a later exercise", "2015", "2016", "1T", "1T", {"880"}},
        {"five years back", "2015", "2010", "1T", "1T", {"887"}},
        {"two years back, months", "2015", "2013", "05", "03", {}},
        {"last year, a month of a quarterly declaration", "2015", "2014", "01", "1T", {"888"}},
        {"before 2010, a month", "2011", "2009", "05", "03", {"890"}},
        {"before 2010, a quarter", "2011", "2009", "2T", "03", {}},
        {"1992", "2011", "1992", "2T", "1T", {"881"}},
        {"unknown period", "2015", "2015", "13", "1T", {"860"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Only the period is passed, so the declaration stays in 2011 even where the line says
        // 2015. The years are therefore measured from the line's own exercise at position 5; from
        // 2011, the 2013 case would be a later exercise instead of passing.
        clsDeclaracion &d = preparada(QString::fromLatin1(caso.dp));
        Collection valores = mao(nueve(rectificacion(kNifDeclarante1, QString::fromLatin1(caso.re), QString::fromLatin1(caso.rp),
                                                     100, 100, {{5, QString::fromLatin1(caso.e)}})),
                                 QStringLiteral("9"));
        EXPECT_EQ(d.objOperador->booValidarEjerPeriodoDecl(valores), caso.codigos.isEmpty());
        EXPECT_EQ(codigos(), caso.codigos);
    }
}

TEST_F(clsGrupoOperadoresTest, KeyAgainstTheExerciseAndPeriod)
{
    struct Caso {
        const char *nombre;
        bool rectificacion;
        // For an operation, exercise and period are those of the declaration; for a rectification
        // they are the rectified ones.
        const char *clave, *ejercicio, *periodo;
        QStringList codigos;
    };
    // For key M in 2011 the end of the period decides: 1T, 2T and 06 end by June and give 892,
    // while 3T, 12 and 0A pass, the last although it also covers the first months. H is refused in
    // 2010 4T by the whole-line test above and accepted here in 2012 1T.
    const Caso casos[] = {
        {"rectification of 2009, key S", true, "S", "2009", "4T", {"891"}},
        {"rectification of 2009, key I", true, "I", "2009", "4T", {"891"}},
        {"operation, key S", false, "S", "2011", "1T", {}},
        {"M in 2011 2T", false, "M", "2011", "2T", {"892"}},
        {"M in 2011 3T", false, "M", "2011", "3T", {}},
        {"M in 2011 0A", false, "M", "2011", "0A", {}},
        {"M in 2011 12", false, "M", "2011", "12", {}},
        {"M in 2011 06", false, "M", "2011", "06", {"892"}},
        {"M in 2011 1T", false, "M", "2011", "1T", {"892"}},
        {"H in 2012 1T", false, "H", "2012", "1T", {}},
        {"M in 2010 4T", false, "M", "2010", "4T", {"892"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString clave = QString::fromLatin1(caso.clave);
        // A rectification keeps the default declaration of 2011 1T, so its 891 can come only from
        // the rectified 2009 in the line.
        clsDeclaracion &d = caso.rectificacion ? preparada() : preparada(QString::fromLatin1(caso.periodo), QString::fromLatin1(caso.ejercicio));
        Collection valores = caso.rectificacion
                                 ? mao(nueve(rectificacion(kNifDeclarante1, QString::fromLatin1(caso.ejercicio),
                                                           QString::fromLatin1(caso.periodo), 100, 100, {{133, clave}})),
                                       QStringLiteral("9"))
                                 : mao(operacion(kNifDeclarante1, 100, {{133, clave}}), QStringLiteral("2"));
        EXPECT_EQ(d.objOperador->booValidarClaveEjercicioPeriodo(valores), caso.codigos.isEmpty());
        EXPECT_EQ(codigos(), caso.codigos);
    }
}

TEST_F(clsGrupoOperadoresTest, RectificationsLaidOutInTwoLines)
{
    // r is the rectified amount and d the one declared before. Zero in r opens a pair, as in
    // rect(0, 1000), and zero in d closes it, as in rect(1200, 0).
    auto rect = [](qint64 r, qint64 d, std::initializer_list<Campo> extra = {}) {
        return rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("4T"), r, d, extra);
    };
    // Another counterparty number at position 78; without it, both lines of a pair carry the same
    // one.
    const Campo otro{78, QStringLiteral("98765432109")};
    struct Caso {
        const char *nombre;
        QStringList lineas;
        QStringList codigos;
    };
    // A closing line is judged against the opening before it: same counterparty 882, another
    // period 884, no opening 861. Two zeros give 879 alone but 872 after an opening with another
    // counterparty. After two openings the latest one counts: the last case closes with the first
    // opening's counterparty, which would give 882 if that one were still pending.
    const Caso casos[] = {
        {"opening then closing with another counterparty", {rect(0, 1000), rect(1200, 0, {otro})}, {}},
        {"closing with the same counterparty, then an operation",
         {rect(0, 1000), rect(1200, 0), operacion(kNifDeclarante1, 100)}, {"882", "861"}},
        {"closing line alone", {rect(1200, 0)}, {"861"}},
        {"both amounts zero", {rect(0, 0)}, {"879"}},
        {"closing of another period",
         {rect(0, 1000), rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("3T"), 1200, 0, {otro})}, {"884"}},
        {"closing with zero and another counterparty", {rect(0, 1000), rect(0, 0, {otro})}, {"872"}},
        {"opening then a complete line", {rect(0, 1000), rect(500, 400), operacion(kNifDeclarante1, 100)}, {}},
        {"two openings in a row", {rect(0, 1000), rect(0, 900, {otro}), rect(1200, 0)}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new declaration for each case, so that an opening left pending does not pair with the
        // next case's lines.
        EXPECT_EQ(validar(preparada(), caso.lineas), caso.codigos);
    }
}

}  // namespace
