// Description lists: keys without regard to case, several key columns, Null columns, a second
// load, and a table that cannot be read.
#include "PrintModuleFixture.h"
#include "clsLstDescrip.h"

using zhm::clsLstDescrip;

namespace {

class clsLstDescripTest : public PrintModuleFixture {};

TEST_F(clsLstDescripTest, LooksUpTheListsOfTheReadDatabase)
{
    clsLstDescrip claves(&readDatabase());
    ASSERT_TRUE(claves.booCargar_Descripciones(QStringLiteral("LISTA_CLAVES"), QStringLiteral("CODIGO")));
    QString texto;
    EXPECT_TRUE(claves.booObtenerDescripcion(QStringLiteral("E"), texto));
    EXPECT_EQ(texto, QStringLiteral("Entregas intracomunitarias de bienes"));
    EXPECT_TRUE(claves.booObtenerDescripcion(QStringLiteral("e"), texto));
    // Case is ignored in the key asked for, but a leading blank is not: it makes another key.
    EXPECT_FALSE(claves.booObtenerDescripcion(QStringLiteral(" E"), texto));
    // A failed lookup empties the text, so the description found just before does not linger in
    // the caller's variable.
    EXPECT_TRUE(texto.isEmpty());

    clsLstDescrip provincias(&readDatabase());
    ASSERT_TRUE(provincias.booCargar_Descripciones(QStringLiteral("MI_PROVINCIAS"), QStringLiteral("VALOR")));
    EXPECT_TRUE(provincias.booObtenerDescripcion(QStringLiteral("48"), texto));
    EXPECT_EQ(texto, QStringLiteral("TREMORA"));

    clsLstDescrip periodos(&readDatabase());
    ASSERT_TRUE(periodos.booCargar_Descripciones(QStringLiteral("LISTA_PERIODOS"), QStringLiteral("VALOR")));
    // Starts at a value no answer here has, so an output left untouched would fail the check.
    int16_t mes = -1;
    EXPECT_TRUE(periodos.booObtenerMesFin(QStringLiteral("03"), mes));
    EXPECT_EQ(mes, 3);
    int16_t orden = -1;
    EXPECT_TRUE(periodos.booObtenerOrdenLista(QStringLiteral("01"), orden));
    EXPECT_EQ(orden, 1);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsLstDescripTest, NullsKeysAndReloads)
{
    // The key ' 1t ' is stored with blanks and in lower case to show that the load tidies the
    // table's side: "1T" finds it below. The NULLs and the month 'x' are there for the lookups
    // that have a row but no usable value.
    auto database = ownDatabase(QStringLiteral(
        "CREATE TABLE L (VALOR TEXT, SUB TEXT, TXT_CAS TEXT, MESFIN TEXT, CODIGO TEXT);"
        "INSERT INTO L VALUES (' 1t ', 'a', 'Primero', NULL, 'Q1');"
        "INSERT INTO L VALUES ('2T', 'b', NULL, 'x', 'Q2');"
        "CREATE TABLE L2 (VALOR TEXT, TXT_CAS TEXT);"
        "INSERT INTO L2 VALUES ('9', 'Nueve');"));
    clsLstDescrip lista(database.get());
    ASSERT_TRUE(lista.booCargar_Descripciones(QStringLiteral("L"), QStringLiteral("VALOR")));
    QString texto = QStringLiteral("x");
    int16_t mes = 7;
    EXPECT_TRUE(lista.booObtenerDescripcion(QStringLiteral("1T"), texto));
    EXPECT_FALSE(lista.booObtenerMesFin(QStringLiteral("1T"), mes));
    // A NULL month is a failure that also sets the output to 0, replacing the 7 it held.
    EXPECT_EQ(mes, 0);
    // A NULL description is different: the key exists, so the answer is true with an empty text.
    EXPECT_TRUE(lista.booObtenerDescripcion(QStringLiteral("2T"), texto));
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_FALSE(lista.booObtenerMesFin(QStringLiteral("2T"), mes));
    // The table has a single CODIGO column, and both languages must give its value.
    for (const char *idioma : {"C", "E"}) {
        EXPECT_TRUE(lista.booObtenerCodigoXML(QStringLiteral("2T"), texto, QString::fromLatin1(idioma)));
        EXPECT_EQ(texto, QStringLiteral("Q2"));
    }
    ASSERT_TRUE(lista.booCargar_Descripciones(QStringLiteral("L"), QStringLiteral("VALOR, SUB")));
    // With several key columns the values are joined by "_" after the same tidying: ' 1t ' and 'a'
    // become 1T_A.
    EXPECT_TRUE(lista.booObtenerDescripcion(QStringLiteral("1T_A"), texto));
    ASSERT_TRUE(lista.booCargar_Descripciones(QStringLiteral("L2"), QStringLiteral("VALOR")));
    // The second load replaces the first, so a key of L is no longer found once L2 is in.
    EXPECT_FALSE(lista.booObtenerDescripcion(QStringLiteral("1T"), texto));
    EXPECT_TRUE(lista.booObtenerDescripcion(QStringLiteral("9"), texto));
}

TEST_F(clsLstDescripTest, AnswersGivenAgainAreTheTablesOwn)
{
    // The same texts asked of a list that keeps its answers and of one already full of other
    // texts, which looks each of them up in the table every time.
    auto database = ownDatabase(QStringLiteral(
        "CREATE TABLE P (VALOR TEXT, TXT_CAS TEXT, MESFIN TEXT);"
        "INSERT INTO P VALUES ('1T', 'Primero', '3');"
        "INSERT INTO P VALUES ('0A', '  ', '12');"
        "INSERT INTO P VALUES ('05', NULL, 'x');"));
    clsLstDescrip recuerda(database.get());
    clsLstDescrip llena(database.get());
    ASSERT_TRUE(recuerda.booCargar_Descripciones(QStringLiteral("P"), QStringLiteral("VALOR")));
    ASSERT_TRUE(llena.booCargar_Descripciones(QStringLiteral("P"), QStringLiteral("VALOR")));
    QString texto;
    int16_t mes = 0;
    // Uses up the places for remembered answers with kRecordados keys that are not in the table,
    // for descriptions and months alike, before any real key is asked. From then on llena serves
    // as the reference for recuerda.
    for (qsizetype i = 0; i < clsLstDescrip::kRecordados; ++i) {
        llena.booObtenerDescripcion(QStringLiteral("X%1").arg(i), texto);
        llena.booObtenerMesFin(QStringLiteral("X%1").arg(i), mes);
    }
    // Keys that a memory of answers could confuse: other case, a blank on either side, null and
    // empty strings, an absent key, and a character whose code is that of T plus 0x80.
    const QString claves[] = {QStringLiteral("1T"), QStringLiteral("1t"), QStringLiteral(" 1T"), QStringLiteral("1T "),
                              QStringLiteral("0A"), QStringLiteral("05"), QString(), QStringLiteral(""),
                              QStringLiteral("2T"), QStringLiteral("1\u00d4")};
    // The first round asks recuerda for each key for the first time; the later two can be answered
    // from what it kept, and must agree all the same.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const QString &clave : claves) {
            SCOPED_TRACE(clave.toStdString() + " round " + std::to_string(vuelta));
            // Both outputs start with the same text, so a list that leaves its output alone where
            // the other one sets it shows up as a difference.
            QString esperado = QStringLiteral("?");
            QString dado = QStringLiteral("?");
            EXPECT_EQ(recuerda.booObtenerDescripcion(clave, dado), llena.booObtenerDescripcion(clave, esperado));
            EXPECT_EQ(dado, esperado);
            int16_t mesEsperado = -1;
            int16_t mesDado = -1;
            EXPECT_EQ(recuerda.booObtenerMesFin(clave, mesDado), llena.booObtenerMesFin(clave, mesEsperado));
            EXPECT_EQ(mesDado, mesEsperado);
        }
    }
    // Fixed answers as well, since two lists that were wrong in the same way would still agree
    // with each other.
    EXPECT_TRUE(recuerda.booObtenerDescripcion(QStringLiteral("1t"), texto));
    EXPECT_EQ(texto, QStringLiteral("Primero"));
    // Still refused after "1T" and "1t" have been answered: a kept answer serves its own key, not
    // one that differs by a leading blank.
    EXPECT_FALSE(recuerda.booObtenerDescripcion(QStringLiteral(" 1T"), texto));
    // 0A has a blank description and yet a month, so the answer for one must not stand for the
    // other.
    EXPECT_TRUE(recuerda.booObtenerMesFin(QStringLiteral("0A"), mes));
    EXPECT_EQ(mes, 12);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsLstDescripTest, ATableThatCannotBeReadFailsTheLoad)
{
    // It used to answer true with an empty list, which refused every key as the taxpayer's.
    auto database = ownDatabase(QStringLiteral(
        "CREATE TABLE D (VALOR TEXT, TXT_CAS TEXT); INSERT INTO D VALUES ('A','x'); INSERT INTO D VALUES ('a','y');"));
    clsLstDescrip lista(database.get());
    EXPECT_FALSE(lista.booCargar_Descripciones(QStringLiteral("NO_EXISTE"), QStringLiteral("VALOR")));
    // 'A' and 'a' are one key once case is ignored, and a repeated key makes the whole load fail.
    EXPECT_FALSE(lista.booCargar_Descripciones(QStringLiteral("D"), QStringLiteral("VALOR")));
    EXPECT_FALSE(lista.booCargar_Descripciones(QStringLiteral("D"), QStringLiteral("NO_COLUMNA")));
    QString texto;
    // 'A' was in the first row of D, but nothing of a failed load is kept: the key is not found
    // and the count is 0.
    EXPECT_FALSE(lista.booObtenerDescripcion(QStringLiteral("A"), texto));
    EXPECT_EQ(lista.count(), 0);
}

}  // namespace
