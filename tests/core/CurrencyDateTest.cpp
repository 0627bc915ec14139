/*
 * Pins the money type at its limits and the date type at its day zero. Amounts are checked through
 * their raw form, a signed 64-bit count of ten-thousandths, so 12.5 is 125000. Readings and
 * arithmetic that cannot give a valid result must answer nothing. Dates are checked through
 * serials, days with the time as a fraction, and through their text.
 */
#include "Currency.h"
#include "DateValue.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(Currency, ReadsAndWritesTextExactly)
{
    struct Case { const char *text; QChar decimal; QChar group; bool ok; int64_t raw; };
    // Digits past the fourth decimal round half to even: 0.12345 is 1234.5 units and gives 1234,
    // while 0.12355 is 1235.5 and gives 1236.
    const Case cases[] = {
        {"12.5", u'.', QChar(), true, 125000},
        {"-0.0001", u'.', QChar(), true, -1},
        {"1.234.567,89", u',', u'.', true, 12345678900},
        {"922337203685477.5807", u'.', QChar(), true, INT64_MAX},
        {"922337203685477.5808", u'.', QChar(), false, 0},
        {"1.2.3", u'.', QChar(), false, 0},
        {"", u'.', QChar(), false, 0},
        {"12a", u'.', QChar(), false, 0},
        {"0.12345", u'.', QChar(), true, 1234},
        {"0.12355", u'.', QChar(), true, 1236},
        {"0000000012345", u'.', QChar(), true, 123450000},
        {" 000 ", u'.', QChar(), true, 0},
        {"999999999999999", u'.', QChar(), false, 0},
        {"9999999999999999", u'.', QChar(), false, 0},
        {"922337203685477", u'.', QChar(), true, 9223372036854770000},
        {"922337203685478", u'.', QChar(), false, 0},
    };
    for (const auto &c : cases) {
        auto value = Currency::fromText(QString::fromUtf8(c.text), c.decimal, c.group);
        EXPECT_EQ(value.has_value(), c.ok) << c.text;
        // The raw amount counts only in accepted rows; the 0 in a refused row is never compared.
        if (value && c.ok) {
            EXPECT_EQ(value->raw(), c.raw) << c.text;
        }
    }
    EXPECT_EQ(Currency::fromRaw(125000).toFixed(2, u','), "12,50");
    EXPECT_EQ(Currency::fromRaw(-5).toFixed(3), "0.000");  // -0.0005 rounds to even zero, unsigned
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).toString(), "-922337203685477.5808");
}

TEST(Currency, ArithmeticReportsOverflow)
{
    const Currency max = Currency::fromRaw(INT64_MAX);
    EXPECT_FALSE(max.plus(Currency::fromRaw(1)));
    EXPECT_FALSE(Currency::fromRaw(INT64_MIN).minus(Currency::fromRaw(1)));
    EXPECT_FALSE(max.times(2));
    EXPECT_EQ(Currency::fromRaw(10).plus(Currency::fromRaw(5))->raw(), 15);
    EXPECT_FALSE(Currency::fromDouble(1e300));
    EXPECT_EQ(Currency::fromDouble(0.1)->raw(), 1000);
    // 2.5 and 3.5 units are both ties, so they go to the even 2 and 4.
    EXPECT_EQ(Currency::fromRaw(25000).roundedUnits(), 2);
    EXPECT_EQ(Currency::fromRaw(35000).roundedUnits(), 4);
}

TEST(DateValue, SerialsMatchTheOriginalCalendar)
{
    EXPECT_EQ(DateValue::fromParts(1899, 12, 30)->serial(), 0.0);
    EXPECT_EQ(DateValue::fromParts(2000, 1, 1)->serial(), 36526.0);
    auto withTime = DateValue::fromParts(2011, 6, 30, 18, 0, 0);
    EXPECT_DOUBLE_EQ(withTime->serial(), 40724.75);
    EXPECT_EQ(withTime->toString(), "30/06/2011 18:00:00");
    // A text with a time alone falls on day zero, and that day is left out when written.
    EXPECT_EQ(DateValue::fromText(QStringLiteral("23:59"))->toString(), "23:59:00");
    EXPECT_FALSE(DateValue::fromText(QStringLiteral("24:00")));
    // The whole part of a negative serial counts days back, but its fraction still runs forward
    // from midnight: -1 is 29 December and .25 is 06:00.
    EXPECT_EQ(DateValue::fromSerial(-1.25).dateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}
