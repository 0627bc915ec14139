// The stored presenter's tax id, read without a window.
#include "ModelFixture.h"

#include "clsPresentador.h"

TEST_F(ModelTest, theStoredPresentersTaxIdIsReadWithoutAWindowAndIsEmptyWithoutOne)
{
    EXPECT_EQ(clsPresentador::strNifGuardado(), QString());
    declarante(QStringLiteral("B48000011"), QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    declarante(QStringLiteral("B48000022"), QStringLiteral("ITSASERTZ GARRAIOAK SL"));
    // Both declarants get a row, and the one of kind OTRO is inserted first, so a lookup that
    // ignored TIPO and took the first row would return B48000011 here.
    bd().execute(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('OTRO', 'B48000011'), ('PRESENTADOR', 'B48000022')"));
    EXPECT_EQ(clsPresentador::strNifGuardado(), QStringLiteral("B48000022"));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(ModelTest, aStoredPresenterIsToldByItsOwnRowAlone)
{
    EXPECT_FALSE(clsPresentador::booGuardado());
    declarante(QStringLiteral("B48000011"), QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    bd().execute(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('OTRO', 'B48000011')"));
    EXPECT_FALSE(clsPresentador::booGuardado());
    // The row and its NIF stay as they were and only TIPO changes, so the turn from false to true
    // can come from the kind alone, not from the number of rows.
    bd().execute(QStringLiteral("UPDATE PRESENTADORES SET TIPO = 'PRESENTADOR'"));
    EXPECT_TRUE(clsPresentador::booGuardado());
    EXPECT_TRUE(cajas().isEmpty());
}
