// The barcode painter control: sizes, element widths read from the picture, every symbology
// an independent reader knows decoded to its data, the others compared element by element,
// the human-readable line, stored properties and saving the picture.

#include "BarcodeReading.h"
#include "KvoBarCodeX.h"
#include "RunError.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <numeric>
#include <zint.h>

#include <QFontMetrics>
#include <algorithm>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// White reads the same in either byte order. The other colours given to the control keep red in
// the low byte, so 0x0000FF is red and not blue.
constexpr uint32_t kWhite = 0xFFFFFF;

// Widths of the runs of one pixel row from x on: bars and spaces alternately, bar first.
std::vector<int> runs(const QImage &image, int x, int y, QRgb background)
{
    std::vector<int> widths;
    // The last inked column ends the scan, so the background to the right of the symbol never
    // becomes a final space and the list closes on a bar. A row without ink gives x - 1, the loop
    // below does not run and the result is {0}.
    const int last = [&] {
        for (int end = image.width() - 1; end >= x; --end)
            if (image.pixel(end, y) != background)
                return end;
        return x - 1;
    }();
    bool dark = true;
    int length = 0;
    for (int i = x; i <= last; ++i) {
        const bool pixelDark = image.pixel(i, y) != background;
        if (pixelDark == dark) {
            ++length;
        } else {
            widths.push_back(length);
            dark = pixelDark;
            length = 1;
        }
    }
    widths.push_back(length);
    return widths;
}

// Turns a pattern into widths: n and w take the widths given, and a digit counts narrow elements.
// "nwn" with 1 and 3 gives {1, 3, 1}; "212" with narrow 2 gives {4, 2, 4}.
std::vector<int> widthsOf(const QString &pattern, int narrow = 1, int wide = 2)
{
    std::vector<int> widths;
    for (const QChar c : pattern)
        widths.push_back(c == u'n' ? narrow : c == u'w' ? wide : c.digitValue() * narrow);
    return widths;
}

// Each test gets a new control, but the cases inside one test share it, so a property set for one
// case holds for the next until it is set again. The width of 4200 leaves room for the longest
// symbol painted here, 3995 modules of one pixel after a margin of 10.
class BarcodePainterTest : public testing::Test {
protected:
    BarcodePainterTest()
    {
        m_control.resize(4200, 160);
        m_control.setStandAlone(true);
        m_control.setBarBackColor(kWhite);
        m_control.setBarForeColor(0);
    }
    // Stand-alone mode keeps the setters from repainting, so the explicit paintBarcode() is what
    // draws the new type and data. The image is returned by value, so a test can hold it while the
    // control paints the next one.
    QImage paint(int32_t type, const QString &data)
    {
        m_control.setBarType(type);
        m_control.setBarcode(data);
        m_control.paintBarcode();
        return m_control.surface();
    }

    KvoBarCodeX m_control;
};

}  // namespace

TEST_F(BarcodePainterTest, defaultControlPaintsCode39WithItsCheckCharacter)
{
    KvoBarCodeX control;
    control.resize(400, 160);
    control.paintBarcode();
    // Twelve data characters, the check and the two frame characters make 15. Each has six narrow
    // and three double-width elements, 12 modules, and 14 gaps stand between them: 15 × 12 + 14 =
    // 194.
    EXPECT_EQ(control.Lsize(), 194);
    EXPECT_EQ(control.barPixelHeight(), 87);
    EXPECT_EQ(control.textToDraw(), "1234567890125");  // values 48, mod 43
    // These pixels fix the corner of the symbol: left and top margins of 10, and bars filling rows
    // 10 to 96, since 10 + 87 = 97 is the first row below them.
    const QImage &picture = control.surface();
    const QRgb back = picture.pixel(0, 0);
    EXPECT_NE(picture.pixel(10, 10), back);
    EXPECT_EQ(picture.pixel(9, 10), back);
    EXPECT_EQ(picture.pixel(10, 9), back);
    EXPECT_NE(picture.pixel(10, 96), back);
    EXPECT_EQ(picture.pixel(10, 97), back);
}

TEST_F(BarcodePainterTest, nominalLengthsAndBarHeights)
{
    // With barHeight 0 the expected height is 0.45 of the length, rounded: 129 gives 58.05, hence
    // 58. A height that is set wins, as 35 does in the last row. Code 128 counts 11 modules a
    // character, check included, plus 35: ten digits in set 1 give 11 × 11 + 35 = 156, and in set
    // 2, at 5.5 each, 60.5 + 35 = 95.5.
    const struct {
        int32_t type;
        QString data;
        int32_t set;
        int16_t barHeight;
        int16_t lsize, height;
    } cases[] = {
        {0, "123456789012", 1, 0, 194, 87},
        {2, "1234567", 1, 0, 35, 16},
        {13, "1234567890", 2, 0, 96, 43},   // 95.5 to the even neighbour
        {13, "1234567890", 1, 0, 156, 70},
        {9, "TEST93ab\u00e9", 1, 0, 129, 58},  // lower case counts 2, é nothing
        {12, "042100005264", 1, 35, 51, 35},
    };
    for (const auto &c : cases) {
        m_control.setBarType(c.type);
        m_control.setBarcode(c.data);
        m_control.setBarCode128Set(c.set);
        m_control.setBarHeight(c.barHeight);
        m_control.calculateSizes();
        EXPECT_EQ(m_control.Lsize(), c.lsize) << c.type;
        EXPECT_EQ(m_control.barPixelHeight(), c.height) << c.type;
    }
    // An unknown type keeps the nominal length and draws no bars; the text at the margin.
    m_control.setBarHeight(0);
    const QImage picture = paint(17, "ABC");
    // 51 is what the UPC-E row left behind: six digits of 7 modules and 9 modules of guards.
    EXPECT_EQ(m_control.Lsize(), 51);
    for (int x = 0; x < picture.width(); ++x)
        ASSERT_EQ(picture.pixel(x, 20), qRgb(255, 255, 255)) << x;
}

TEST_F(BarcodePainterTest, elementWidthsOnThePicture)
{
    // The text is switched off so that the only ink in the rows read below is that of the bars.
    m_control.setBardrawText(false);
    const QRgb white = qRgb(255, 255, 255);
    // Code 39 "1" with Nsize 3 and two-module gaps: start, gap, 1, gap, check 1, gap, stop.
    m_control.setNsize(3);
    m_control.setIsize(2);
    QImage picture = paint(0, "1");
    std::vector<int> expected;
    // The data's value is 1 and 1 mod 43 is 1, so the check repeats the pattern of the data
    // character. Each pattern has nine elements and begins and ends with a bar, so a gap has to be
    // put in between two of them to keep bars and spaces alternating.
    for (const char *p : {"nwnnwnwnn", "wnnwnnnnw", "wnnwnnnnw", "nwnnwnwnn"}) {
        const auto w = widthsOf(QLatin1String(p), 1, 3);
        if (!expected.empty())
            expected.back() = 2;  // the gap stands as the space before
        expected.insert(expected.end(), w.begin(), w.end());
        expected.push_back(2);
    }
    // The loop adds a gap after the stop character too; runs() ends on the last bar, so that gap
    // has to go.
    expected.pop_back();
    EXPECT_EQ(runs(picture, 10, 30, white), expected);
    EXPECT_EQ(picture.pixel(9, 30), white);
    EXPECT_NE(picture.pixel(10, 10), white);
    EXPECT_EQ(picture.pixel(10, 9), white);

    // POSTNET 12345 with its check digit: 32 bars, tall and short on one base line.
    m_control.setNsize(2);
    picture = paint(15, "12345");
    // Tall bars fill rows 10 to 29 and short ones begin lower, so row 29 meets every bar and row
    // 10 only the tall ones. Counting columns counts bars because a bar is one pixel wide here.
    int tall = 0, shortBars = 0;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, 29) == white)
            continue;
        EXPECT_EQ(picture.pixel(x, 30), white);
        (picture.pixel(x, 10) != white ? tall : shortBars)++;
    }
    EXPECT_EQ(tall + shortBars, 32);
    EXPECT_EQ(tall, 2 + 12);  // frame bars and two a digit

    // Industrial 2 of 5: every space wide; the letter is skipped and the check is that of 123.
    picture = paint(7, "12A3");
    expected = widthsOf("wwwwnw");
    // Weights 3 and 1 from the right give 3 × 3 + 2 + 1 × 3 = 14, and 6 brings that to 20.
    QString digits = "1236";
    for (const QChar d : digits) {
        static const QStringList table = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
        // The digit is carried by its five bars alone; each is followed by a space of the wide
        // width, 2 with the Nsize set above.
        for (const QChar w : table[d.digitValue()]) {
            expected.push_back(w == u'n' ? 1 : 2);
            expected.push_back(2);
        }
    }
    const auto stop = widthsOf("wwnww");
    expected.insert(expected.end(), stop.begin(), stop.end());
    EXPECT_EQ(runs(picture, 10, 15, white), expected);
}

// The reader proves the bars and textToDraw() proves the printed line. The two are compared apart
// because they can differ: lower-case letters outside the symbology stay in the text but leave no
// bars, so "code39" reads as 39 with its check C (3 + 9 = 12) and shows as code39C.
TEST_F(BarcodePainterTest, symbolsReadBackToTheirData)
{
    using F = ZXing::BarcodeFormat;
    m_control.setXsize(2);
    m_control.setNsize(3);
    const struct {
        int32_t type;
        QString data;
        F format;
        // What the reader returns. For UPC-E it has the number system and check digit around the
        // six digits shown: 042100005264 shortens to 425261 and reads as 04252614.
        std::string decoded;
        // The human-readable line; an empty value means it is not compared. Code 93 shows its two
        // check characters, which the reader removes: TEST93+6 against TEST93.
        QString shown;
        int32_t set = 1;
        bool check = true;
        // Pixels per module. The long cases need 1: 360 characters with start and check take 362 ×
        // 11 + 13 = 3995 modules, which fit in 4200 pixels once but not twice.
        int16_t module = 2;
    } cases[] = {
        {0, "CODE39", F::Code39, "CODE39W", "CODE39W"},
        {0, "code39", F::Code39, "39C", "code39C"},
        {1, "Ab-c", F::Code39, "Ab-c", "Ab-c", 1, false},
        {2, "12345", F::ITF, "123457", "123457"},
        {2, "123456", F::ITF, "123456", "123456", 1, false},
        {4, "1234", F::Codabar, "12345", "12345"},
        {6, "01234567890", F::UPCA, "012345678905", "012345678905"},
        {9, "TEST93", F::Code93, "TEST93", "TEST93+6"},
        {9, QString(100, u'%'), F::Code93, std::string(100, '%'), "", 1, true, 1},
        {10, "400638133393", F::EAN13, "4006381333931", "4006381333931"},
        {11, "9638507", F::EAN8, "96385074", "96385074"},
        {12, "042100005264", F::UPCE, "04252614", "425261"},
        {12, "142100005261", F::UPCE, "14252611", "425261"},
        {13, "12345", F::Code128, "12345", "12345", 2},
        {13, "Hello|x", F::Code128, "Hello|x", "Hello|x", 1},
        {13, "ABCabc", F::Code128, "ABC", "ABCabc", 0},
        {13, QString(360, u'~'), F::Code128, std::string(360, '~'), "", 1, true, 1},
        {14, "Te$t%", F::Code93, "Te$t%", ""},
    };
    for (const auto &c : cases) {
        m_control.setBarCode128Set(c.set);
        m_control.setBarcheckCharacter(c.check);
        m_control.setXsize(c.module);
        m_control.setBarCODABARStartChar("A");
        const QImage picture = paint(c.type, c.data);
        // Full ASCII Code 39 writes a lower-case letter as a pair of characters; the hint makes
        // the reader join the pairs again, so that "Ab-c" comes back as typed.
        const auto decoded = testsupport::decodeSymbol(picture, c.format, 1, 20, [](ZXing::DecodeHints &hints) {
            hints.setTryCode39ExtendedMode(true);
        });
        EXPECT_TRUE(decoded.valid) << c.type << " " << c.data.toStdString();
        EXPECT_EQ(decoded.text, c.decoded) << c.type << " " << c.data.toStdString();
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(m_control.textToDraw(), c.shown) << c.type;
        }
    }
}

TEST_F(BarcodePainterTest, ean128ChoosesItsSets)
{
    m_control.setXsize(2);
    // U+00CA in the data stands for FNC1. The expected string is split after \x1d because a
    // hexadecimal escape takes every hex digit that follows, and the 3712 would become part of it.
    const struct {
        QString data;
        std::string decoded;
    } cases[] = {
        {"0012345678", "0012345678"},
        {"AB1234", "AB1234"},
        {"AB123", "AB123"},
        {"12A", "12A"},
        {"10AB\u00ca3712", "10AB\x1d" "3712"},  // FNC1 inside the data: a group separator
    };
    for (const auto &c : cases) {
        // Painting this type leaves the set property at 2 whatever it was, so it is put back to 1
        // before each case to show that the request does not matter.
        m_control.setBarCode128Set(1);
        const QImage picture = paint(16, c.data);
        EXPECT_EQ(m_control.barCode128Set(), 2);
        const auto decoded = testsupport::decodeSymbol(picture, ZXing::BarcodeFormat::Code128, 1, 20);
        ASSERT_TRUE(decoded.valid) << c.data.toStdString();
        // The identifier ]C1 is reported only for a Code 128 symbol with FNC1 in first position,
        // so it proves the leading FNC1, which is not part of the decoded data.
        EXPECT_EQ(decoded.symbologyIdentifier, "]C1") << c.data.toStdString();
        EXPECT_EQ(decoded.bytes.toStdString(), c.decoded);
    }
    // Width in modules: start, FNC1, 5 pairs, check, stop (13 modules) in set C.
    m_control.setXsize(1);
    m_control.setBardrawText(false);
    const QImage picture = paint(16, "0012345678");
    const auto widths = runs(picture, 10, 30, qRgb(255, 255, 255));
    // At one pixel a module the widths add up to the modules: 8 symbols of 11 and the stop of 13
    // make 101. Ten digits coded singly would need five more symbols, so the sum shows that they
    // went in pairs.
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 11 * 8 + 13);
}

TEST_F(BarcodePainterTest, checkCharactersOfTheOtherSymbologies)
{
    // Interleaved 2 of 5 codes digits in pairs: 1234 with its check 8 has five digits and gets a
    // leading zero, while 123 with its check 6 has four and gets none.
    const struct {
        int32_t type;
        QString data;
        QString shown;
    } cases[] = {
        {5, "1234567", "12345674"},
        {2, "123", "1236"},
        {2, "1234", "012348"},
        {3, "123-45", "123-455"},
        {3, "12345678901", "12345678901" "-" "?"},
    };
    for (const auto &c : cases) {
        paint(c.type, c.data);
        // A final '?' in the table is a marker and not an expected character. Code 11 data of
        // eleven characters gets two check characters, and such a row tests only that two were
        // added.
        if (c.shown.endsWith('?'))
            EXPECT_EQ(m_control.textToDraw().size(), c.data.size() + 2);
        else
            EXPECT_EQ(m_control.textToDraw(), c.shown) << c.data.toStdString();
    }
}

TEST_F(BarcodePainterTest, failuresAreRaised)
{
    const struct {
        int32_t type;
        QString data;
        int number;
    } cases[] = {
        {15, "12A", kErrSubscriptOutOfRange},
        {2, "1A", kErrSubscriptOutOfRange},
        {6, "0123456789A", kErrSubscriptOutOfRange},
    };
    for (const auto &c : cases) {
        try {
            paint(c.type, c.data);
            // Reached only when paint() returns normally; a failure raised as anything but
            // RunError is not caught here and fails the test.
            ADD_FAILURE() << c.type;
        } catch (const RunError &error) {
            EXPECT_EQ(error.number(), c.number) << c.type;
        }
    }
    m_control.setXsize(3000);
    EXPECT_THROW(paint(0, "ABC"), RunError);
    // The module goes back to 1 first, so that the next exception can come only from the
    // lower-case start character.
    m_control.setXsize(1);
    m_control.setBarCODABARStartChar("a");
    EXPECT_THROW(paint(4, "1234"), RunError);
    // Too short retail codes draw nothing and raise nothing.
    m_control.setBarcheckCharacter(false);
    EXPECT_NO_THROW(paint(10, "400638133393"));
    EXPECT_NO_THROW(paint(12, "04210000526"));
}

TEST_F(BarcodePainterTest, storedPropertiesRoundTrip)
{
    PropertyBag bag;
    m_control.setBarType(16);
    m_control.setXsize(3);
    m_control.setHsize(0.3);
    m_control.setBarUPCEANSupplement5("Verdadero");
    m_control.setBarUPCESytem(0);
    m_control.writeProperties(bag);
    // The count and the first name pin the stored layout; a property added to writeProperties()
    // changes this number.
    EXPECT_EQ(bag.names().size(), 29);
    EXPECT_EQ(bag.names().first(), "barCode");

    KvoBarCodeX copy;
    copy.readProperties(bag);
    EXPECT_EQ(copy.barType(), 16);
    EXPECT_EQ(copy.Xsize(), 3);
    EXPECT_DOUBLE_EQ(copy.Hsize(), 0.3);
    // White was set by the fixture and not in this test, so it too must have travelled through the
    // bag.
    EXPECT_EQ(copy.barBackColor(), kWhite);
    EXPECT_EQ(copy.barUPCEANSupplement5(), "Verdadero");
    EXPECT_EQ(copy.barUPCESytem(), 0);

    // Missing names take their defaults; "Falso" is false; a bad value is skipped.
    PropertyBag stored;
    stored.write("BARUPCEANSUPPLEMENT2", QStringLiteral("Falso"));
    stored.write("barUPCEANSupplement5", QStringLiteral("quizá"));
    stored.write("Xsize", QStringLiteral("ancho"));
    KvoBarCodeX loaded;
    QSignalSpy reports(&loaded, &KvoBarCodeX::propertyChanged);
    loaded.readProperties(stored);
    // The default for a missing name is not the data of a new control, which the first test shows
    // as 123456789012 followed by its check 5.
    EXPECT_EQ(loaded.barcode(), "012345678912");
    EXPECT_EQ(loaded.barleftMargin(), 10);
    EXPECT_EQ(loaded.barUPCEANSupplement2(), "Falso");
    EXPECT_EQ(loaded.barUPCEANSupplement5(), "Falso");
    EXPECT_EQ(loaded.Xsize(), 1);
    EXPECT_FALSE(reports.isEmpty());
    // The setter is stricter than reading: the word that readProperties() passes over, leaving
    // "Falso", raises an error when it is set directly.
    EXPECT_THROW(loaded.setBarUPCEANSupplement2("quizá"), RunError);
}

TEST_F(BarcodePainterTest, designerRepaintsAndReports)
{
    KvoBarCodeX control;
    control.resize(300, 120);
    control.setDesignerMode(true);
    QSignalSpy reports(&control, &KvoBarCodeX::propertyChanged);
    control.setBarcode("ABC");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().first().toString(), "barcode");
    EXPECT_EQ(control.textToDraw(), "ABCX");  // repainted at once: A+B+C = 33
    control.setBardrawText(false);
    // This setter sends no report even in designer mode, so the count stays at the one report of
    // setBarcode().
    EXPECT_EQ(reports.size(), 1);
    control.setStandAlone(true);
    // Stand-alone mode outranks designer mode: the new data is stored, but nothing is reported or
    // repainted, and the text remains that of ABC.
    control.setBarcode("XYZ");
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(control.textToDraw(), "ABCX");
    control.setLsize(5);  // repaints whatever standAlone says
    EXPECT_EQ(control.textToDraw().left(3), "XYZ");
    control.setBarBackColor(0x0000FF);
    // The back colour also reaches the widget's palette, with the low byte 0xFF turned into red.
    EXPECT_EQ(control.palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(BarcodePainterTest, savingThePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(m_control.saveToBMP(dir.filePath("code.bmp")), 0);
    // The extension is appended even to a name that already has it, so "code.bmp" is saved as
    // "code.bmp.bmp".
    const QImage saved(dir.filePath("code.bmp.bmp"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(4200, 160));
    EXPECT_TRUE(testsupport::decodeSymbol(saved, ZXing::BarcodeFormat::Code39, 1, 20).valid);
    // A failed save is told by a non-zero result and not by an exception, and the folder that is
    // lacking is not created.
    EXPECT_NE(m_control.saveToBMP(dir.filePath("missing/code")), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
    EXPECT_NE(m_control.surface().pixel(10, 30), qRgb(255, 255, 255)) << "the drawing stays";
}

namespace {

// Bars and spaces as "B"/"b" (wide/narrow bar) and "S"/"s" from runs of module or pixel widths.
std::string elements(const std::vector<int> &widths, bool barsOnly)
{
    const int narrow = *std::min_element(widths.begin(), widths.end());
    std::string text;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (barsOnly && i % 2)
            continue;
        const bool wide = widths[i] > narrow;
        text += i % 2 ? (wide ? 'S' : 's') : (wide ? 'B' : 'b');
    }
    return text;
}

// Gives zint's symbol in the form runs() gives for a picture, but in modules instead of pixels.
// option2 is handed on as zint's choice of check digits.
std::vector<int> zintRuns(int symbology, const char *data, int option2)
{
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_2 = option2;
    // Codes below ZINT_ERROR are success or warnings, and the symbol is still encoded with them.
    const int status = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(data), int(std::strlen(data)));
    EXPECT_LT(status, ZINT_ERROR) << symbol->errtxt;
    std::vector<int> widths;
    const int row = symbol->rows - 1;  // the bottom row holds every bar
    bool dark = true;
    int length = 0;
    for (int x = 0; x < symbol->width; ++x) {
        // Modules are packed eight to a byte with the lowest bit first: module 10 is bit 2 of byte
        // 1.
        const bool set = (symbol->encoded_data[row][x / 8] >> (x % 8)) & 1;
        if (set == dark) {
            ++length;
        } else {
            widths.push_back(length);
            dark = set;
            length = 1;
        }
    }
    widths.push_back(length);
    ZBarcode_Delete(symbol);
    return widths;
}

}  // namespace

TEST_F(BarcodePainterTest, symbologiesNoReaderKnowsMatchAnIndependentEncoder)
{
    // zint as a reference of the published tables only (its starts, ratios and gaps are its own
    // choice): element by element, narrow or wide.
    m_control.setBardrawText(false);
    m_control.setNsize(3);
    const QRgb white = qRgb(255, 255, 255);
    // Type 7 is compared by its bars only, because the control makes every space wide there and
    // the spaces carry no data.
    const struct {
        int32_t type;
        const char *data;
        int symbology, option2;
        bool barsOnly;
    } cases[] = {
        {5, "1234567", BARCODE_MSI_PLESSEY, 1, false},
        {3, "123-45", BARCODE_CODE11, 1, false},
        {3, "12345678901", BARCODE_CODE11, 0, false},
        {8, "12345", BARCODE_C25STANDARD, 0, false},
        {7, "1234", BARCODE_C25IND, 1, true},
    };
    for (const auto &c : cases) {
        const QImage picture = paint(c.type, QLatin1String(c.data));
        EXPECT_EQ(elements(runs(picture, 10, 12, white), c.barsOnly),
                  elements(zintRuns(c.symbology, c.data, c.option2), c.barsOnly))
            << c.data;
    }
    // POSTNET: tall and short bars in order.
    const QImage picture = paint(15, "12345");
    std::string ours;
    // Each bar is one column wide here and one module wide in zint, so both strings get one letter
    // a bar, and their order shows which digits were coded.
    for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, 29) != white)
            ours += picture.pixel(x, 10) != white ? 'T' : 't';
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_POSTNET;
    ASSERT_LT(ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>("12345"), 5), ZINT_ERROR);
    std::string reference;
    for (int x = 0; x < symbol->width; ++x)
        if ((symbol->encoded_data[symbol->rows - 1][x / 8] >> (x % 8)) & 1)
            reference += (symbol->encoded_data[0][x / 8] >> (x % 8)) & 1 ? 'T' : 't';
    ZBarcode_Delete(symbol);
    EXPECT_EQ(ours, reference);
}

namespace {

// The columns and rows where the human-readable text (drawn in red) left strokes.
struct TextInk {
    std::vector<bool> columns;
    int top = INT_MAX, bottom = -1;
};

TextInk textInk(const QImage &picture)
{
    TextInk ink;
    ink.columns.assign(size_t(picture.width()), false);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Black bars fail on red and the white background on green and blue, so only the
            // strokes count; the palest edges of smoothed letters are left out as well. The test
            // has to set the font colour to red first.
            if (c.red() > 150 && c.green() < 120 && c.blue() < 120) {
                ink.columns[size_t(x)] = true;
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    return ink;
}

// The range takes in from but not to, so neighbouring ranges share no column: 36 to 120 ends at
// column 119 and 120 to 130 begins at 120. Limits beyond the picture are cut to it.
bool inkBetween(const TextInk &ink, int from, int to)
{
    for (int x = std::max(0, from); x < to && x < int(ink.columns.size()); ++x)
        if (ink.columns[size_t(x)])
            return true;
    return false;
}

}  // namespace

TEST_F(BarcodePainterTest, humanReadableLinePlacement)
{
    m_control.setBarFontColor(0x0000FF);
    m_control.setBarleftMargin(30);
    m_control.setBarHeight(40);
    m_control.setXsize(2);
    // Top margin, bar height and a distance of 4: the text may not begin above row 54.
    const int yText = 10 + 40 + 4;
    // EAN-13 split between the guards (2-pixel modules): left guard to 36, six digits to 120,
    // centre guard to 130, six digits to 214, right guard to 220; the first digit left of the
    // margin.
    TextInk ink = textInk(paint(10, "400638133393"));
    EXPECT_GE(ink.top, yText);
    EXPECT_TRUE(inkBetween(ink, 0, 30));
    EXPECT_TRUE(inkBetween(ink, 36, 120));
    EXPECT_FALSE(inkBetween(ink, 120, 130));
    EXPECT_TRUE(inkBetween(ink, 130, 214));
    EXPECT_FALSE(inkBetween(ink, 214, 4200));
    // Without the split the thirteen digits are centred under the symbol: nothing left of it.
    m_control.setBarguardBars(false);
    ink = textInk(paint(10, "4006381333931"));
    EXPECT_FALSE(inkBetween(ink, 0, 30));
    EXPECT_TRUE(inkBetween(ink, 30, 220));
    m_control.setBarguardBars(true);
    // Text on top: at y 4, above the bars.
    m_control.setBartextOnTop(true);
    ink = textInk(paint(0, "AB"));
    EXPECT_GE(ink.top, 4);
    EXPECT_LT(ink.bottom, 10 + 40);
    m_control.setBartextOnTop(false);
    // POSTNET: the text's top th + 1 rows below the tall bars.
    const int th = QFontMetrics(m_control.font()).height();
    ink = textInk(paint(15, "12345"));
    EXPECT_GE(ink.top, 10 + 20 + th + 1);
    // No text at all when it is switched off, supplement text included.
    m_control.setBardrawText(false);
    // The supplement is switched on while the text is still off; only the text setting changes
    // before the next picture, so the ink found there comes from that switch.
    m_control.setBarUPCEANSupplement2("Verdadero");
    m_control.setBarsupplement("12");
    ink = textInk(paint(10, "4006381333931"));
    EXPECT_EQ(ink.bottom, -1);
    // The 2-digit supplement (from 230 to 270) has its text above the bars, between its ends.
    m_control.setBardrawText(true);
    ink = textInk(paint(10, "4006381333931"));
    // A 2-digit supplement has 20 modules, 40 pixels here. The main symbol ends at 30 + 95 × 2 =
    // 220, and after 10 pixels of space the supplement runs from 230 to 270.
    EXPECT_TRUE(inkBetween(ink, 230, 270));
    EXPECT_FALSE(inkBetween(ink, 270, 4200));
    EXPECT_GE(ink.top, 10 - 2);  // its top at the bars' top less 2
    EXPECT_LT(ink.top, 20);
}
