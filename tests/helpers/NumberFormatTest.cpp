// The grouped number patterns of the lists in the program's notation.
#include "NumberFormat.h"

#include <gtest/gtest.h>

// Runs one value per row through formatGrouped with its number of decimals, then checks the
// Currency overload.
TEST(NumberFormat, groupedPatternsInTheProgramsNotation)
{
    struct Caso {
        Variant valor;
        int decimales;
        // Holds no text when the value is not a number: "abc", null or an unset Variant.
        std::optional<QString> texto;
    };
    // With no decimals a half goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. A
    // value that rounds to zero loses its sign (-0.001), and a carry can open a new group
    // (999.999).
    const Caso casos[] = {
        {Variant(1234567.5), 2, QStringLiteral("1.234.567,50")},
        {Variant(*Currency::fromText(QStringLiteral("922337203685477.5807"))), 2, QStringLiteral("922.337.203.685.477,58")},
        {Variant(QStringLiteral("1234.5")), 2, QStringLiteral("1.234,50")},
        {Variant(QStringLiteral("1.234,5")), 2, QStringLiteral("1.234,50")},
        {Variant(int32_t(-7)), 2, QStringLiteral("-7,00")},
        {Variant(-0.001), 2, QStringLiteral("0,00")},
        {Variant(12.5), 0, QStringLiteral("12")},
        {Variant(13.5), 0, QStringLiteral("14")},
        {Variant(0.125), 1, QStringLiteral("0,1")},
        {Variant(999.999), 2, QStringLiteral("1.000,00")},
        {Variant(QStringLiteral("abc")), 2, std::nullopt},
        {Variant::null(), 2, std::nullopt},
        {Variant(), 2, std::nullopt},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.valor.toString().toStdString());
        EXPECT_EQ(helpers::formatGrouped(caso.valor, caso.decimales), caso.texto);
    }
    // The raw amount counts ten-thousandths: -12345678 is -1234.5678, which rounds to -1.234,57.
    EXPECT_EQ(helpers::formatGrouped(Currency::fromRaw(-12345678), 2), QStringLiteral("-1.234,57"));
}
