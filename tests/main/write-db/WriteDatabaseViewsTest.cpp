// The views of the write database over a small fixture, read as their readers read them.
#include "WriteDatabaseFixture.h"

using WriteDatabaseViewsTest = WriteDatabaseTest;

TEST_F(WriteDatabaseViewsTest, theDeclarantRangeIgnoresCaseAndAccentsAndPutsEnyeAfterN)
{
    // Listed in the order the view must sort them, so the last case, which has no upper limit,
    // expects the whole list as it stands here.
    const char *names[] = {"álvarez", "Bárbara SL", "berria", "muñoz y cía", "Nadal", "Ñandú", "oñate", "zubiri"};
    // Numbers the tax ids 00000001X to 00000008X in list order. Ñandú is the sixth name, hence the
    // 00000006X looked up at the end of the test; inserting a name before it shifts that id.
    int number = 0;
    for (const char *name : names)
        declarant(QStringLiteral("%1X").arg(++number, 8, 10, QLatin1Char('0')), QString::fromUtf8(name));
    // The upper limit is a bare letter, and a longer name that begins with it sorts after it: up
    // to 'N' leaves out Nadal, up to 'O' takes Nadal and Ñandú but not oñate. From 'Ñ' leaves out
    // Nadal, as Ñ is a letter of its own after N.
    const std::pair<const char *, const char *> cases[] = {
        {"NOMBRE_DESDE>='B' AND NOMBRE_HASTA<='N'", "Bárbara SL,berria,muñoz y cía"},
        {"NOMBRE_DESDE>='N' AND NOMBRE_HASTA<='O'", "Nadal,Ñandú"},
        {"NOMBRE_DESDE>='Ñ' AND NOMBRE_HASTA<='P'", "Ñandú,oñate"},
        {"NOMBRE_DESDE>='a'", "álvarez,Bárbara SL,berria,muñoz y cía,Nadal,Ñandú,oñate,zubiri"},
    };
    // The condition is pasted into the SQL, as it is a whole expression and not a value. The names
    // come back joined by commas, so no name in the list may contain one.
    for (const auto &[where, expected] : cases)
        EXPECT_EQ(column(QStringLiteral("SELECT C020_NOMBRE FROM LST01 WHERE %1 ORDER BY C020_NOMBRE").arg(QString::fromUtf8(where)))
                      .join(u','),
                  QString::fromUtf8(expected))
            << where;
    // Both range columns carry the full name, accents included; the folding takes place in the
    // comparison, not in the stored text. The bar at the end is the empty representative.
    EXPECT_EQ(rows(QStringLiteral("SELECT C010_NIF, NOMBRE_DESDE, NOMBRE_HASTA, NIF_REPR FROM LST01 WHERE C010_NIF = '00000006X'")),
              QStringList{"00000006X|Ñandú|Ñandú|"});
}

TEST_F(WriteDatabaseViewsTest, theDeclarationTypeIsSOnlyForASubstitutiveMark)
{
    declarant(QStringLiteral("A1111111A"), QStringLiteral("Talleres"));
    // Null, empty and other letters give N; an S in either case, even after a blank, gives S.
    const std::pair<Variant, const char *> cases[] = {
        {Variant::null(), "N"}, {Variant(""), "N"}, {Variant("s"), "S"}, {Variant("S"), "S"}, {Variant(" S"), "S"},
        {Variant("X"), "N"},
    };
    int sequence = 0;
    QStringList expected;
    // The expected rows grow along with the declarations, from 1|N and 2|N to 5|S and 6|N. The
    // count of 3 at the end of the test does not: it must be changed by hand when a substitutive
    // mark is added.
    for (const auto &[mark, type] : cases) {
        declaration(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), ++sequence, mark);
        expected << QStringLiteral("%1|%2").arg(sequence).arg(QLatin1String(type));
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT SECUENCIA, TIPO FROM LST04 ORDER BY SECUENCIA")), expected);
    // The same list is expected from both views, so the rule for the type has to stay equal in the
    // two.
    EXPECT_EQ(rows(QStringLiteral("SELECT SECUENCIA, TIPO FROM LST06 ORDER BY SECUENCIA")), expected);
    // The list's filter compares the type as a text column does.
    EXPECT_EQ(count(QStringLiteral("LST04"), QStringLiteral("TIPO = 's'")), 3);
}

TEST_F(WriteDatabaseViewsTest, listsCountRecordsAndJoinCountryAndNumberAsTheirReadersDo)
{
    declarant(QStringLiteral("A1111111A"), QStringLiteral("Ibarra O'Neill"));
    ASSERT_EQ(run(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', 'A1111111A')")), 0);
    declaration(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 1);
    // This second declaration stays without records, to show that the lists give it a row with
    // zeros and do not drop it.
    declaration(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 2);
    operation(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 1, QStringLiteral("FR"), QStringLiteral("X1"),
              QStringLiteral("E"), QStringLiteral("Dupont"), QStringLiteral("100.50"));
    // A null QString as the country: the lists must then show the number alone, without a blank in
    // front.
    operation(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 1, QString(), QStringLiteral("X2"),
              QStringLiteral("E"), QStringLiteral("Sin país"), QStringLiteral("200"));
    operation(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 1, QStringLiteral("DE"), QStringLiteral("X3"),
              QStringLiteral("A"), QStringLiteral("Müller"), QStringLiteral("5"));
    // Same sides: one record. Another name, another country, a number in other case: two each.
    const char *rectified[][2] = {{"FR", "Dupont"}, {"FR", "Dupond"}, {"BE", "Dupont"}};
    // Numbers the rectifications R1 to R3. Each one uses the same number on both sides, so the
    // sides differ only by the country or the name of its pair.
    int n = 0;
    for (const auto &side : rectified) {
        const QString number = QStringLiteral("R%1").arg(++n);
        rectification(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 1, QStringLiteral("FR"), number,
                      QStringLiteral("E"), QStringLiteral("Dupont"), QString::fromLatin1(side[0]), number,
                      QStringLiteral("E"), QString::fromUtf8(side[1]));
    }
    // Neither side has a country, and the numbers R4 and r4 differ only in case. The record count
    // tells them apart, although the views' filters ignore case.
    rectification(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 1, QString(), QStringLiteral("R4"),
                  QStringLiteral("E"), QStringLiteral("Dupont"), QString(), QStringLiteral("r4"), QStringLiteral("E"),
                  QStringLiteral("Dupont"));

    // NUM_RECT counts rectification rows, 4, not the records that they make. The two empty columns
    // at the end are the date and destination of a declaration not yet stamped.
    EXPECT_EQ(rows(QStringLiteral("SELECT SECUENCIA, NUM_OPER, NUM_RECT, FECHA, DESTINO FROM LST04 ORDER BY SECUENCIA")),
              (QStringList{"1|3|4||", "2|0|0||"}));
    // 10 is 3 operations plus 7 rectification records: 1 for R1, whose sides are equal, and 2 each
    // for R2, R3 and R4.
    EXPECT_EQ(rows(QStringLiteral("SELECT NIF, EJERCICIO, PERIODO, SECUENCIA, NUM_TOTAL_REG FROM CS_LISTA_OPER_RECT "
                                  "ORDER BY SECUENCIA")),
              (QStringList{"A1111111A|2011|1T|1|10", "A1111111A|2011|1T|2|0"}));
    // The condition finds the first declaration although its period is written 1t, and the pair
    // with NIF Z adds nothing, so the sum is that declaration's 10.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUM(NUM_TOTAL_REG) FROM CS_LISTA_OPER_RECT WHERE (NIF='A1111111A' AND "
                                  "SECUENCIA=1 AND EJERCICIO=2011 AND PERIODO='1t') OR (NIF='Z' AND SECUENCIA=1 AND "
                                  "EJERCICIO=2011 AND PERIODO='1T')")),
              QStringList{"10"});

    // Sorted by the joined text, which puts the number without a country last: DE X3, FR X1, X2.
    // The amount stored as 100.50 reads back as the number 100.5.
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_PAIS, PAIS_C, NIF_COM, NIF_COMEXT, NOMBRE, CLAVE, BASE_IMP FROM LST02 "
                                  "WHERE NIF_DECL = 'A1111111A' AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND "
                                  "SECUENCIA = 1 ORDER BY NIF_COMEXT")),
              (QStringList{"DE|DE|X3|DE X3|Müller|A|5", "FR|FR|X1|FR X1|Dupont|E|100.5", "||X2|X2|Sin país|E|200"}));
    EXPECT_EQ(count(QStringLiteral("LST02"), QStringLiteral("NIF_COMEXT = 'fr x1'")), 1);
    // Year 2010, period 4T and the amounts 100 and 80 are not passed above: they come from the
    // fixture's rectification helper, and a change there shows up here.
    EXPECT_EQ(rows(QStringLiteral("SELECT NIF_COM_D_EXT, EJERCICIO, COD_PERIODO, BASE_DECL, BASE_RECT, NOMBRE_R FROM LST05 "
                                  "WHERE NIF_DECL = 'A1111111A' ORDER BY NIF_COM_D_EXT")),
              (QStringList{"FR R1|2010|4T|100|80|Dupont", "FR R2|2010|4T|100|80|Dupond", "FR R3|2010|4T|100|80|Dupont",
                           "R4|2010|4T|100|80|Dupont"}));
    // Key E adds up 100.50 and 200 over two operations. The rectifications, also of key E, take no
    // part in these totals.
    EXPECT_EQ(rows(QStringLiteral("SELECT CLAVE, TOT_BASE_OPER, NUM_OPER FROM RESUMEN_OPERACIONES WHERE NIF_DECL = "
                                  "'A1111111A' AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND SECUENCIA = 1 ORDER BY CLAVE")),
              (QStringList{"A|5|1", "E|300.5|2"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_PERIODO, PERIODO FROM CONSULTA_RECTIFICACIONES WHERE NIF_COM_D = 'R1'")),
              QStringList{"4T|4T"});
    EXPECT_EQ(count(QStringLiteral("CONSULTA_OPERACIONES"), QStringLiteral("NIF_DECL = 'a1111111a'")), 3);

    // One row for the declarant, with 2 declarations, 3 operations and 4 rectifications. SELECT *
    // also ties the test to the order of the view's columns.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM RESUMEN_DECLARANTES")), QStringList{"A1111111A|Ibarra O'Neill|2|3|4"});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM RESUMEN_PRESENTADOR")), QStringList{"A1111111A|Ibarra O'Neill"});
}

TEST_F(WriteDatabaseViewsTest, thePresentationListNamesADeclarationInEachLanguage)
{
    declarant(QStringLiteral("A1111111A"), QStringLiteral("Ibarra O'Neill"));
    declaration(QStringLiteral("A1111111A"), 2011, QStringLiteral("1T"), 2, Variant("S"));
    // A monthly period next to the quarterly one, added second but expected first, since the text
    // 07 sorts before 1T.
    declaration(QStringLiteral("A1111111A"), 2011, QStringLiteral("07"), 1);
    operation(QStringLiteral("A1111111A"), 2011, QStringLiteral("07"), 1, QStringLiteral("FR"), QStringLiteral("X1"),
              QStringLiteral("E"), QStringLiteral("Dupont"), QStringLiteral("1"));
    // Stamps only the monthly declaration; the quarterly one keeps date, time and destination
    // empty in the list.
    ASSERT_EQ(run(QStringLiteral("UPDATE DECLARACIONES SET FECHA = '05/03/2012', HORA = '09:07:03', DESTINO = 'I' "
                                 "WHERE NIF = 'A1111111A' AND EJERCICIO = 2011 AND PERIODO = '07' AND SECUENCIA = 1")),
              0);
    // The display text is made of tax id, name, year, period name and the sequence in brackets,
    // once in each language. The substitutive S appears as the type and not in that text.
    EXPECT_EQ(rows(QStringLiteral("SELECT NIF, NOMBRE, EJERCICIO, PER_COD, DES_CAS, DES_EUS, TXT_CAS, TXT_EUS, SECUENCIA, "
                                  "TIPO, CAMBIO_PERIODO, FECHA, HORA, DESTINO, NUM_OPER, NUM_RECT, NUM_TOTAL_REG FROM LST06 "
                                  "ORDER BY PER_COD")),
              (QStringList{"A1111111A|Ibarra O'Neill|2011|07|Julio|Uztaila|A1111111A Ibarra O'Neill 2011 Julio (1)|"
                           "A1111111A Ibarra O'Neill 2011 Uztaila (1)|1|N||05/03/2012|09:07:03|I|1|0|1",
                           "A1111111A|Ibarra O'Neill|2011|1T|Primer trimestre|Lehen hiruhilekoa|"
                           "A1111111A Ibarra O'Neill 2011 Primer trimestre (2)|"
                           "A1111111A Ibarra O'Neill 2011 Lehen hiruhilekoa (2)|2|S|||||0|0|0"}));
    // The import list's query over it, in either language.
    for (const char *text : {"TXT_CAS", "TXT_EUS"})
        EXPECT_EQ(rows(QStringLiteral("SELECT NIF as K_28, EJERCICIO as K_25, NOMBRE, PER_COD as K_26, DES_CAS, DES_EUS, "
                                      "%1 AS NOMBRE_LISTA_IMP, SECUENCIA FROM LST06")
                           .arg(QLatin1String(text)))
                      .size(),
                  2);
}
