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
    EXPECT_FALSE(claves.booObtenerDescripcion(QStringLiteral(" E"), texto));
    EXPECT_TRUE(texto.isEmpty());

    clsLstDescrip provincias(&readDatabase());
    ASSERT_TRUE(provincias.booCargar_Descripciones(QStringLiteral("MI_PROVINCIAS"), QStringLiteral("VALOR")));
    EXPECT_TRUE(provincias.booObtenerDescripcion(QStringLiteral("48"), texto));
    EXPECT_EQ(texto, QStringLiteral("TREMORA"));

    clsLstDescrip periodos(&readDatabase());
    ASSERT_TRUE(periodos.booCargar_Descripciones(QStringLiteral("LISTA_PERIODOS"), QStringLiteral("VALOR")));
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
    EXPECT_EQ(mes, 0);
    EXPECT_TRUE(lista.booObtenerDescripcion(QStringLiteral("2T"), texto));
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_FALSE(lista.booObtenerMesFin(QStringLiteral("2T"), mes));
    for (const char *idioma : {"C", "E"}) {
        EXPECT_TRUE(lista.booObtenerCodigoXML(QStringLiteral("2T"), texto, QString::fromLatin1(idioma)));
        EXPECT_EQ(texto, QStringLiteral("Q2"));
    }
    ASSERT_TRUE(lista.booCargar_Descripciones(QStringLiteral("L"), QStringLiteral("VALOR, SUB")));
    EXPECT_TRUE(lista.booObtenerDescripcion(QStringLiteral("1T_A"), texto));
    ASSERT_TRUE(lista.booCargar_Descripciones(QStringLiteral("L2"), QStringLiteral("VALOR")));
    EXPECT_FALSE(lista.booObtenerDescripcion(QStringLiteral("1T"), texto));
    EXPECT_TRUE(lista.booObtenerDescripcion(QStringLiteral("9"), texto));
}

TEST_F(clsLstDescripTest, ATableThatCannotBeReadFailsTheLoad)
{
    // It used to answer true with an empty list, which refused every key as the taxpayer's.
    auto database = ownDatabase(QStringLiteral(
        "CREATE TABLE D (VALOR TEXT, TXT_CAS TEXT); INSERT INTO D VALUES ('A','x'); INSERT INTO D VALUES ('a','y');"));
    clsLstDescrip lista(database.get());
    EXPECT_FALSE(lista.booCargar_Descripciones(QStringLiteral("NO_EXISTE"), QStringLiteral("VALOR")));
    EXPECT_FALSE(lista.booCargar_Descripciones(QStringLiteral("D"), QStringLiteral("VALOR")));
    EXPECT_FALSE(lista.booCargar_Descripciones(QStringLiteral("D"), QStringLiteral("NO_COLUMNA")));
    QString texto;
    EXPECT_FALSE(lista.booObtenerDescripcion(QStringLiteral("A"), texto));
    EXPECT_EQ(lista.count(), 0);
}

}  // namespace
