// The PDF417 encoder library: its settings, the cutting of a file into a Macro PDF417
// sequence, and the bitmaps, each read back by an independent reader.

#include "BarcodeReading.h"
#include "Pdf417Encoder.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Pdf417Encoder;

namespace {

QByteArray randomBytes(qsizetype size, quint32 seed, int lowest = 0)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (auto &byte : bytes)
        byte = char(generator.bounded(lowest, 256));
    return bytes;
}

class Pdf417EncoderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_NE(m_encoder.PDFSetDimType(0), 0);
        ASSERT_NE(m_encoder.PDFSetRowCol(58, 0), 0);
        ASSERT_NE(m_encoder.PDFSetECCPercent(10), 0);
        m_encoder.MPDFEnable();
        m_encoder.MPDFBlockCount(-1);
        ASSERT_EQ(m_encoder.PDFOutputAsDIBFile(Pdf417Encoder::kDibAtFullSize, 0), 1);
    }

    // Encodes the bytes and writes every block; answers the pictures (and the file id of the
    // input object in `fileId`).
    std::vector<QImage> encode(const QByteArray &data, QByteArray *fileId = nullptr)
    {
        const QString input = m_dir.filePath("input.bin");
        EXPECT_TRUE(testsupport::writeFile(input, data));
        Pdf417Encoder::FileObject in, out;
        EXPECT_EQ(m_encoder.MakeFilenameObject(in, Pdf417Encoder::kInputFile, input), 1);
        std::vector<QImage> images;
        int32_t status = 0;
        while ((status = m_encoder.PDFEncode(in, 0)) > 0) {
            EXPECT_EQ(status, int32_t(images.size()) + 1);
            const QString path = m_dir.filePath(QStringLiteral("block%1.bmp").arg(status));
            EXPECT_EQ(m_encoder.MakeFilenameObject(out, Pdf417Encoder::kOutputFile, path), 1);
            int32_t written = 0;
            EXPECT_EQ(m_encoder.PDFMakeImage(out, written), 0);
            EXPECT_EQ(written, QFileInfo(path).size());
            images.emplace_back(path);
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(m_encoder.MPDFQueryBlockCount(), int32_t(images.size()));
        if (fileId)
            *fileId = in.fileId;
        m_encoder.PDFAbort(out);
        m_encoder.PDFAbort(in);
        return images;
    }

    QTemporaryDir m_dir;
    Pdf417Encoder m_encoder;
};

}  // namespace

TEST_F(Pdf417EncoderTest, settingsOutsideTheStandardAreRefused)
{
    Pdf417Encoder encoder;
    const struct {
        const char *call;
        int32_t answer;
        int32_t expected;
    } cases[] = {
        {"dim 0", encoder.PDFSetDimType(0), 1},
        {"dim 1", encoder.PDFSetDimType(1), 0},
        {"rows 2", encoder.PDFSetRowCol(2, 0), 0},
        {"rows 91", encoder.PDFSetRowCol(91, 0), 0},
        {"columns 31", encoder.PDFSetRowCol(58, 31), 0},
        {"columns -1", encoder.PDFSetRowCol(58, -1), 0},
        {"over 928 codewords", encoder.PDFSetRowCol(90, 11), 0},
        {"rows 90 columns 10", encoder.PDFSetRowCol(90, 10), 1},
        {"rows 58", encoder.PDFSetRowCol(58, 0), 1},
        {"percent 101", encoder.PDFSetECCPercent(101), 0},
        {"percent -1", encoder.PDFSetECCPercent(-1), 0},
        {"percent 10", encoder.PDFSetECCPercent(10), 1},
        {"block count 0", encoder.MPDFBlockCount(0), 0},
        {"bitmaps at 50 percent", encoder.PDFOutputAsDIBFile((50 << 16) | 1, 0), 0},
        {"bitmaps", encoder.PDFOutputAsDIBFile(Pdf417Encoder::kDibAtFullSize, 0), 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.answer != 0, c.expected != 0) << c.call;
}

TEST_F(Pdf417EncoderTest, errorCorrectionLevels)
{
    const struct {
        int data, percent, level;
    } cases[] = {
        {800, 10, 6},   // a full 58-row symbol: 80 wanted, 64 too few
        {864, 10, 6},
        {500, 10, 5},   // the recommended level already gives more than 10 percent
        {30, 10, 2},
        {100, 50, 5},
        {900, 100, 8},  // never above the highest level
        {800, 0, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Pdf417Encoder::eccLevelFor(c.data, c.percent), c.level) << c.data << " " << c.percent;
}

TEST_F(Pdf417EncoderTest, aFileBecomesASequenceReadBackInOrder)
{
    // Sets of one symbol (one byte, 700 bytes of text and bytes), two, three and eight.
    const struct {
        qsizetype size;
        size_t symbols;
    } cases[] = {{1, 1}, {700, 1}, {1200, 2}, {2500, 3}, {7400, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray data = randomBytes(c.size, quint32(c.size));
        QByteArray fileId;
        const auto images = encode(data, &fileId);
        ASSERT_EQ(images.size(), c.symbols);
        QByteArray joined;
        for (size_t i = 0; i < images.size(); ++i) {
            const QImage &image = images[i];
            ASSERT_EQ(image.format(), QImage::Format_Mono);
            EXPECT_EQ(image.height(), 58 * 3 + 4);
            EXPECT_EQ(image.dotsPerMeterX(), 3780);
            const auto decoded = testsupport::decodeSymbol(image, ZXing::BarcodeFormat::PDF417, 3, 8);
            ASSERT_TRUE(decoded.valid) << " block " << i + 1;
            // Every symbol is one of a Macro PDF417 sequence, a set of one too.
            EXPECT_EQ(decoded.sequenceIndex, int(i));
            EXPECT_EQ(decoded.sequenceSize, int(images.size()));
            EXPECT_EQ(decoded.sequenceId, fileId.toStdString());
            joined += decoded.bytes;
        }
        EXPECT_EQ(fileId.size(), 9);
        EXPECT_EQ(joined, data);
        if (c.size == 7400) {
            // A full symbol: 16 columns of 17 modules with start, stop and row indicators.
            EXPECT_EQ(images.front().width(), 341 + 4);
        }
    }
}

TEST_F(Pdf417EncoderTest, segmentsAreTheLongestThatFit)
{
    // Sizes at the edges of what the symbols hold, with bytes that can only be byte-compacted
    // (text and digits may take fewer codewords or, between mode changes, more).
    const qsizetype full = 945, last = 944;  // 58 rows, level 6, the macro block
    const struct {
        qsizetype size;
        int32_t blocks;
    } cases[] = {
        {last, 1},                   // a set of one carries the macro block too
        {last + 1, 2},
        {7 * full + last, 8},
        {7 * full + last + 1, 9},
    };
    for (const auto &c : cases) {
        const QString input = m_dir.filePath("input.bin");
        ASSERT_TRUE(testsupport::writeFile(input, randomBytes(c.size, 7, 128)));
        Pdf417Encoder::FileObject in;
        ASSERT_EQ(m_encoder.MakeFilenameObject(in, Pdf417Encoder::kInputFile, input), 1);
        EXPECT_EQ(m_encoder.PDFEncode(in, 0), 1) << c.size;
        EXPECT_EQ(m_encoder.MPDFQueryBlockCount(), c.blocks) << c.size;
        m_encoder.PDFAbort(in);
    }
}

TEST_F(Pdf417EncoderTest, failuresAreAnswered)
{
    Pdf417Encoder::FileObject in, out;
    int32_t written = 0;
    // No block encoded yet: no image.
    ASSERT_EQ(m_encoder.MakeFilenameObject(out, Pdf417Encoder::kOutputFile, m_dir.filePath("a.bmp")), 1);
    EXPECT_NE(m_encoder.PDFMakeImage(out, written), 0);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("a.bmp")));
    EXPECT_EQ(m_encoder.MakeFilenameObject(out, Pdf417Encoder::kOutputFile, m_dir.filePath("missing/a.bmp")), 0);
    EXPECT_EQ(m_encoder.MakeFilenameObject(in, 3, m_dir.filePath("x")), 0);
    // A missing or empty input file.
    ASSERT_EQ(m_encoder.MakeFilenameObject(in, Pdf417Encoder::kInputFile, m_dir.filePath("missing.bin")), 1);
    EXPECT_EQ(m_encoder.PDFEncode(in, 0), Pdf417Encoder::kNoInput);
    ASSERT_TRUE(testsupport::writeFile(m_dir.filePath("empty.bin"), {}));
    ASSERT_EQ(m_encoder.MakeFilenameObject(in, Pdf417Encoder::kInputFile, m_dir.filePath("empty.bin")), 1);
    EXPECT_EQ(m_encoder.PDFEncode(in, 0), Pdf417Encoder::kNoInput);
    // More symbols than allowed: the count is still told.
    ASSERT_TRUE(testsupport::writeFile(m_dir.filePath("big.bin"), randomBytes(3000, 1)));
    m_encoder.MPDFBlockCount(2);
    ASSERT_EQ(m_encoder.MakeFilenameObject(in, Pdf417Encoder::kInputFile, m_dir.filePath("big.bin")), 1);
    EXPECT_EQ(m_encoder.PDFEncode(in, 0), Pdf417Encoder::kDoesNotFit);
    EXPECT_EQ(m_encoder.MPDFQueryBlockCount(), 4);
    // Three rows by one column hold nothing.
    m_encoder.MPDFBlockCount(-1);
    ASSERT_NE(m_encoder.PDFSetRowCol(3, 1), 0);
    ASSERT_EQ(m_encoder.MakeFilenameObject(in, Pdf417Encoder::kInputFile, m_dir.filePath("big.bin")), 1);
    EXPECT_EQ(m_encoder.PDFEncode(in, 0), Pdf417Encoder::kDoesNotFit);
    // Without macro PDF417 a file must fit one symbol.
    Pdf417Encoder plain;
    plain.PDFSetDimType(0);
    plain.PDFSetRowCol(58, 0);
    plain.PDFSetECCPercent(10);
    ASSERT_EQ(plain.MakeFilenameObject(in, Pdf417Encoder::kInputFile, m_dir.filePath("big.bin")), 1);
    EXPECT_EQ(plain.PDFEncode(in, 0), Pdf417Encoder::kDoesNotFit);
}
