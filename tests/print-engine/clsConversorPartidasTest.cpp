// The partida numbering conversion: the built-in table both ways, rows for every sequence,
// missing rows leaving the caller's values, and the table's keys distinct on both sides.

#include "MessageBox.h"
#include "clsConversorPartidas.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// One case of the direction to the common numbering: the pair given, then the pair and the two
// texts expected back.
struct AComun {
    int32_t partida, secuencia;
    int32_t partidaComun, secuenciaComun;
    const char *tipo, *error;
};

// One case of the opposite direction, which returns a flag in place of the error text.
struct ATremora {
    int32_t partidaComun, secuenciaComun;
    int32_t partida, secuencia;
    bool generable;
    const char *tipo;
};

}  // namespace

TEST(clsConversorPartidasTest, TerritoryToCommon)
{
    const clsConversorPartidas conversor;
    // "?" marks the caller's values, which a missing row leaves as they were.
    const AComun casos[] = {
        {1700, 0, 1700, 1, "", ""},         {1707, 0, 1707, 1, "", ""},        {1700, 5, 1700, 5, "?", "?"},
        {1813, 1, 1813, 0, "", ""},         {1975, 1, 1975, 0, "", ""},        {2011, 1, 2011, 0, "", ""},
        {6000, 3, 6000, 3, "ENT", "0000"}, {6000, -1, 6000, -1, "ENT", "0000"}, {4023, 0, 4023, 0, "ENT", "0000"},
        {3576, 9, 3576, 9, "ENT", "99"},   {3573, 0, 3573, 0, "ENT", "99"},   {-5249, 2, 6605, 2, "", ""},
        {-2308, 0, 1710, 1, "", ""},       {-2309, 0, 1710, 2, "", ""},       {-2310, 0, 1710, 3, "", ""},
        {2320, 0, 2320, 1, "", ""},        {2352, 0, 2322, 7, "", ""},        {2369, 0, 2324, 10, "", ""},
        {2352, 1, 2352, 1, "?", "?"},      {-77, 0, -77, 0, "?", "?"},        {1976, 1, 1976, 1, "?", "?"},
    };
    for (const AComun &c : casos) {
        SCOPED_TRACE(testing::Message() << c.partida << "/" << c.secuencia);
        // Zeros differ from the expected numbers, so a missing row must still hand the given pair
        // through: -77/0 has to arrive as -77. Only the two texts stay untouched then.
        int32_t partida = 0, secuencia = 0;
        QString tipo = QStringLiteral("?"), error = QStringLiteral("?");
        conversor.ConversionTremora_Comun(c.partida, c.secuencia, partida, secuencia, tipo, error);
        EXPECT_EQ(partida, c.partidaComun);
        EXPECT_EQ(secuencia, c.secuenciaComun);
        EXPECT_EQ(tipo, QString::fromUtf8(c.tipo));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

TEST(clsConversorPartidasTest, CommonToTerritory)
{
    const clsConversorPartidas conversor;
    // Undoes pairs of the test above, such as 2322/7 back to 2352/0. 1710/4 has no row and returns
    // its own numbers, with the flag true and the type untouched.
    const ATremora casos[] = {
        {1700, 1, 1700, 0, true, ""},   {1814, 0, 1814, 1, false, ""},  {1815, 0, 1815, 1, true, ""},
        {1817, 0, 1817, 1, false, ""},  {1973, 0, 1973, 1, false, ""},  {1972, 0, 1972, 1, true, ""},
        {2322, 7, 2352, 0, true, ""},   {2320, 1, 2320, 0, true, ""},   {1710, 2, -2309, 0, true, ""},
        {1710, 4, 1710, 4, true, "?"},  {6605, 0, -5249, 0, true, ""},  {6605, 8, -5249, 8, true, ""},
        {6000, 2, 6000, 2, true, "TX"}, {3573, -1, 3573, -1, true, "TX"}, {9999, 3, 9999, 3, true, "?"},
    };
    for (const ATremora &c : casos) {
        SCOPED_TRACE(testing::Message() << c.partidaComun << "/" << c.secuenciaComun);
        int32_t partida = 0, secuencia = 0;
        QString tipo = QStringLiteral("?");
        // Preset to the opposite of what is expected, so a call that does not set the flag fails.
        // That covers pairs without a row, which must give true.
        bool generable = !c.generable;
        conversor.ConversionComun_Tremora(c.partidaComun, c.secuenciaComun, partida, secuencia, tipo, generable);
        EXPECT_EQ(partida, c.partida);
        EXPECT_EQ(secuencia, c.secuencia);
        EXPECT_EQ(generable, c.generable);
        EXPECT_EQ(tipo, QString::fromUtf8(c.tipo));
    }
}

TEST(clsConversorPartidasTest, TableHas267DistinctKeysOnBothSidesWithoutBoxes)
{
    // Must exist before the converter is created, so that a box shown while the table is built is
    // caught.
    platform::ScopedMessageBox cajas;
    const clsConversorPartidas conversor;
    EXPECT_TRUE(cajas.box().shown().isEmpty());
    EXPECT_EQ(conversor.colConversionesTremora().size(), 267);
    EXPECT_EQ(conversor.colConversionesComun().size(), 267);
    // Each index points at every row exactly once.
    const QList<int> tremora = conversor.colConversionesTremora().values();
    const QList<int> comun = conversor.colConversionesComun().values();
    EXPECT_EQ(QSet<int>(tremora.begin(), tremora.end()).size(), 267);
    EXPECT_EQ(QSet<int>(comun.begin(), comun.end()).size(), 267);
    // 54 of the 162 reinvestment-range rows are not generable.
    int noGenerables = 0;
    // Both ends count: 1975 - 1814 + 1 = 162 numbers, asked with sequence 0. 1814, 1817 and 1973
    // from the cases above are among those that give false.
    for (int32_t n = 1814; n <= 1975; ++n) {
        int32_t p = 0, s = 0;
        QString t;
        // Starts as true, so a number is counted only if the conversion itself sets false.
        bool g = true;
        conversor.ConversionComun_Tremora(n, 0, p, s, t, g);
        noGenerables += g ? 0 : 1;
    }
    EXPECT_EQ(noGenerables, 54);
}

// Any negative sequence becomes the letter K, so -1 and -7 give the same key. Zero is an ordinary
// sequence and keeps its digit.
TEST(clsConversorPartidasTest, KeyOfNumberAndSequence)
{
    EXPECT_EQ(clsConversorPartidas::strClaveConversion(1700, 0), QStringLiteral("K_1700_0"));
    EXPECT_EQ(clsConversorPartidas::strClaveConversion(-5249, -1), QStringLiteral("K_-5249_K"));
    EXPECT_EQ(clsConversorPartidas::strClaveConversion(-5249, -7), QStringLiteral("K_-5249_K"));
}
