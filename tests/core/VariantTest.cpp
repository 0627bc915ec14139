/*
 * Pins how a Variant turns into numbers, text, money, dates and objects, along with the Val and
 * roundHalfEven functions. The to... conversions report a failure through an optional error
 * number, while the as... forms throw a RunError carrying that number. Objects and collections are
 * held by reference, so the last tests compare identity and ownership counts rather than contents.
 */
#include "Collection.h"
#include "Variant.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(Val, ReadsTheLeadingNumberSkippingBlanks)
{
    struct Case { const char *text; double expected; };
    // Blanks, tabs and line breaks are dropped even between digits, so "1 2 3" reads 123. Reading
    // stops at the first character that cannot continue the number: the comma in "12,5" leaves 12,
    // and the bare exponent in "1e" leaves 1. Hexadecimal of four digits is read as a signed
    // 16-bit value, so &HFFFF is -1, while &H10000 is already 65536.
    const Case cases[] = {
        {"  12.5abc", 12.5}, {" &H1F", 31}, {"", 0}, {"abc", 0}, {"1 2 3", 123}, {"-4.5e2x", -450},
        {"\t7\n8", 78}, {"1.2.3", 1.2}, {"&HFFFF", -1}, {"&H10000", 65536}, {"&O17", 15}, {"+.5", 0.5},
        {"12,5", 12}, {"1e", 1}, {".", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour)
{
    struct Case { double value; double expected; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.51, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    // The double nearest to 2.675 lies slightly below it, yet 2.68 is expected: the value must
    // count as the tie 267.5 hundredths and go to the even 268. Rounding the exact binary value
    // would give 2.67.
    EXPECT_DOUBLE_EQ(roundHalfEven(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.665, 2), 2.66);
    EXPECT_DOUBLE_EQ(roundHalfEven(1.005, 2), 1.0);
}

TEST(VariantConversion, WholeNumbersRoundHalfEvenAndOverflow)
{
    int error = 0;
    EXPECT_EQ(Variant(2.5).toLong(), 2);
    EXPECT_EQ(Variant(QStringLiteral(" 3.5 ")).toLong(), 4);
    // True is -1 as a number, not 1.
    EXPECT_EQ(Variant(true).toInteger(), -1);
    EXPECT_EQ(Variant().toLong(), 0);
    // 40000 fits a Long but not an Integer, whose top is 32767. The number in error tells an
    // overflow from a text that is no number or from a Null.
    EXPECT_FALSE(Variant(40000.0).toInteger(&error));
    EXPECT_EQ(error, kErrOverflow);
    EXPECT_FALSE(Variant(QStringLiteral("12abc")).toLong(&error));
    EXPECT_EQ(error, kErrTypeMismatch);
    EXPECT_FALSE(Variant::null().toLong(&error));
    EXPECT_EQ(error, kErrInvalidUseOfNull);
    EXPECT_FALSE(Variant(3e9).toLong(&error));
    EXPECT_EQ(error, kErrOverflow);
    EXPECT_EQ(Variant(QStringLiteral("&H1F")).toLong(), 31);
}

TEST(VariantConversion, WholeNumberTextsReadExactlyAtEveryLength)
{
    // Short whole numbers take a quicker road than the general reading: both must agree.
    const char *texts[] = {"0", "0000", "2011", " 349 ", "000000000012345", "999999999999999", "1000000000000001",
                           "9007199254740993", "12345678901234567890", "0012.50", "-2011"};
    for (const char *text : texts) {
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(Variant(t).toDouble(), t.trimmed().toDouble()) << text;
    }
    // The largest 32-bit value passes and the next one overflows.
    EXPECT_EQ(Variant(QStringLiteral("2147483647")).toLong(), 2147483647);
    int error = 0;
    EXPECT_FALSE(Variant(QStringLiteral("2147483648")).toLong(&error));
    EXPECT_EQ(error, kErrOverflow);
}

TEST(VariantConversion, TextForms)
{
    EXPECT_EQ(Variant(12.0).toString(), "12");
    EXPECT_EQ(Variant(0.1).toString(), "0.1");
    EXPECT_EQ(Variant(1e20).toString(), "1E+20");
    EXPECT_EQ(Variant(-1.5e-7).toString(), "-1.5E-07");
    EXPECT_EQ(Variant(Currency::fromRaw(125000)).toString(), "12.5");
    EXPECT_EQ(Variant(true).toString(), "True");
    // Null has two text forms: toString gives an empty text, while toText gives no value, so a
    // caller that must tell Null from empty text needs toText.
    EXPECT_EQ(Variant::null().toString(), "");
    EXPECT_FALSE(Variant::null().toText());
    // A date at midnight is written without its time.
    EXPECT_EQ(Variant(DateValue::fromParts(2011, 3, 7).value()).toString(), "07/03/2011");
}

TEST(VariantConversion, CurrencyKeepsEveryDigitOfText)
{
    int error = 0;
    EXPECT_EQ(Variant(QStringLiteral("123456789012.3456")).toCurrency()->raw(), 1234567890123456LL);
    // 0.00005 is half a unit and goes to the even 0; 0.00015 is one and a half and goes to 2.
    EXPECT_EQ(Variant(QStringLiteral("0.00005")).toCurrency()->raw(), 0);   // half to even
    EXPECT_EQ(Variant(QStringLiteral("0.00015")).toCurrency()->raw(), 2);
    EXPECT_FALSE(Variant(QStringLiteral("1e30")).toCurrency(&error));
    EXPECT_EQ(error, kErrOverflow);
    // A decimal comma is refused as a type mismatch here, whereas Val reads 12 from the same text.
    EXPECT_FALSE(Variant(QStringLiteral("12,5")).toCurrency(&error));
    EXPECT_EQ(error, kErrTypeMismatch);
}

TEST(VariantConversion, BooleansAndDates)
{
    EXPECT_EQ(Variant(QStringLiteral("true")).toBool(), true);
    EXPECT_EQ(Variant(QStringLiteral("0")).toBool(), false);
    EXPECT_FALSE(Variant(QStringLiteral("S")).toBool());
    auto date = Variant(QStringLiteral("31/12/2010 23:59:59")).toDate();
    // Stops the test here when there is no date, since the next line dereferences it.
    ASSERT_TRUE(date);
    EXPECT_EQ(date->toIso(), "2010-12-31 23:59:59");
    EXPECT_FALSE(Variant(QStringLiteral("31/02/2010")).toDate());
    EXPECT_TRUE(Variant(QStringLiteral("2010-12-31")).isDate());
    EXPECT_TRUE(Variant(QStringLiteral(" 12.5 ")).isNumeric());
    EXPECT_FALSE(Variant(QStringLiteral("12.5x")).isNumeric());
}

TEST(VariantObject, CollectionsTravelByReference)
{
    Collection inner;
    Variant held(inner);
    // The item is added through the handle taken from the Variant and must show in inner, because
    // both refer to the same data.
    held.toCollection()->add(QStringLiteral("x"), QStringLiteral("k"));
    EXPECT_EQ(inner.count(), 1);
    EXPECT_TRUE(held.toCollection()->sameAs(inner));
    EXPECT_FALSE(Variant(12).toCollection());
    EXPECT_EQ(held.typeName(), "Object");
}

namespace {

struct Shape : ObjectBase {
    int sides = 0;
};
// Adds no members, so only its type sets it apart from Shape: asking it for a Shape has to go
// through the base.
struct Square final : Shape {};
struct Note : ObjectBase {};

}  // namespace

// An object is found by its exact type without a search of its bases, by a base otherwise:
// both must answer as the dynamic cast does, and only a collection is a collection.
TEST(VariantObject, ObjectsAreTakenAsTheirOwnTypeOrABaseAndNothingElse)
{
    const auto shape = std::make_shared<Shape>();
    const auto square = std::make_shared<Square>();
    // The cast pointer shares ownership with shape, so the local pointer and the Variant make the
    // two owners counted further down.
    const Variant shapeValue(std::static_pointer_cast<ObjectBase>(shape));
    const Variant squareValue(std::static_pointer_cast<ObjectBase>(square));
    const Variant noteValue(std::static_pointer_cast<ObjectBase>(std::make_shared<Note>()));
    // A Variant built from a null object pointer still counts as holding an object: isEmpty is
    // false for it, though objectAs finds nothing.
    const Variant nothing(std::shared_ptr<ObjectBase>{});
    const Variant collectionValue(Collection{});

    EXPECT_EQ(shapeValue.objectAs<Shape>().get(), shape.get());
    EXPECT_EQ(squareValue.objectAs<Shape>().get(), static_cast<Shape *>(square.get()));
    EXPECT_EQ(squareValue.objectAs<Square>().get(), square.get());
    EXPECT_FALSE(shapeValue.objectAs<Square>());
    EXPECT_FALSE(noteValue.objectAs<Shape>());
    EXPECT_FALSE(nothing.objectAs<Shape>());
    EXPECT_FALSE(Variant(QStringLiteral("texto")).objectAs<Shape>());
    EXPECT_FALSE(collectionValue.objectAs<Shape>());
    EXPECT_TRUE(collectionValue.objectAs<CollectionData>());
    // The object taken shares ownership with the value.
    EXPECT_EQ(shape.use_count(), 2);
    {
        // The pointer taken is a third owner for as long as this block lasts; the count must fall
        // back to two when it ends.
        const auto taken = shapeValue.objectAs<Shape>();
        EXPECT_EQ(shape.use_count(), 3);
    }
    EXPECT_EQ(shape.use_count(), 2);

    for (const Variant *other : {&shapeValue, &squareValue, &noteValue, &nothing}) {
        EXPECT_FALSE(other->toCollection());
        EXPECT_FALSE(other->isEmpty());
    }
    EXPECT_FALSE(Variant().toCollection());
    EXPECT_FALSE(Variant::null().toCollection());
    ASSERT_TRUE(collectionValue.toCollection());
    // Two separate calls must give handles on the same data, not copies of it.
    EXPECT_TRUE(collectionValue.toCollection()->sameAs(*collectionValue.toCollection()));
}

TEST(VariantConversion, ThrowingFormsCarryTheConversionsNumber)
{
    EXPECT_EQ(Variant(QStringLiteral("7")).asLong(), 7);
    // Runs a conversion and returns the number of the RunError it throws, or 0 if it throws none,
    // so a form that wrongly succeeds shows up as a mismatch.
    const auto numberOf = [](auto &&convert) {
        try {
            convert();
        } catch (const RunError &e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(numberOf([] { Variant::null().asText(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(numberOf([] { Variant(QStringLiteral("x")).asCurrency(); }), kErrTypeMismatch);
    EXPECT_EQ(numberOf([] { Variant(70000).asInteger(); }), kErrOverflow);
}
