// The EAN-128 payment labels: records, receipt number and check digit, the settings files,
// the pictures as named and as read back by an independent reader, and failed pictures.

#include "BarcodeReading.h"
#include "F_BARCODE.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsKvoCode1D.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Has clsKvoCode1D make the three payment labels, or single pictures, in a private folder that
// takes the place of the Windows folder for both the INI files and the pictures. Tests that
// compare whole records first fix the 8-digit code, which is otherwise random and enters the
// receipt, the data record and the picture names. The issuer enters the records and also the check
// digit, so changing it shows in both.
class PaymentLabelsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_saved = qgetenv("QORVA_WINDOWS_DIR");
        qputenv("QORVA_WINDOWS_DIR", m_root.path().toUtf8());
    }
    void TearDown() override { qputenv("QORVA_WINDOWS_DIR", m_saved); }
    // The value counts when it has exactly 8 characters; the enabling letter may be Y or y. It
    // must be written before the labels are generated.
    void fixCode(const QString &enabled, const QString &value)
    {
        KVG_FINI::EscribirINI(m_root.filePath("KVOBARCODE.INI"), "TEST", "ENABLED", enabled);
        KVG_FINI::EscribirINI(m_root.filePath("KVOBARCODE.INI"), "TEST", "VALUE", value);
    }
    struct Labels {
        bool ok = false;
        QString idRecord, idPicture, receipt, receiptPicture, dataRecord, dataPicture;
    };
    Labels generate(clsKvoCode1D &labels, const QString &nif, bool person, const QString &name, int32_t exercise,
                    const QString &period, Currency amount)
    {
        // A new Labels starts with ok false and empty strings, so anything found in it afterwards
        // was put there by this call.
        Labels out;
        out.ok = labels.booGenerarEtiquetas("349", nif, person, name, exercise, period, amount, out.idRecord,
                                            out.idPicture, out.receipt, out.receiptPicture, out.dataRecord,
                                            out.dataPicture);
        return out;
    }
    static testsupport::DecodedSymbol read(const QString &picture)
    {
        return testsupport::decodeSymbol(QImage(picture), ZXing::BarcodeFormat::Code128, 2, 20);
    }

    QTemporaryDir m_root;
    QByteArray m_saved;
    platform::ScopedMessageBox m_box;
};

}  // namespace

TEST_F(PaymentLabelsTest, threeLabelsAsRecordsAndPictures)
{
    fixCode("Y", "12345678");
    clsKvoCode1D labels;
    const Labels out = generate(labels, "12345678Z", true, "GARCIA LOPEZ, ANE", 2011, "1T", Currency::fromRaw(12345600));
    ASSERT_TRUE(out.ok);
    // The receipt is 349, a 3, the code 12345678 and a check digit. 349312345678 plus the issuer
    // 75024 leaves 0 over 7, and a remainder of 0 is written as 7.
    EXPECT_EQ(out.receipt, "3493123456787");
    EXPECT_EQ(out.idRecord.left(19), "900167502412345678Z");
    // Ten characters of constants, nine of tax number and four closing ones make 23.
    EXPECT_EQ(out.idRecord.size(), 23);
    // After 9053975024 come the 13 digits of the receipt, the amount in 12 digits, 349, the year
    // as 11, the tax number, the period and the closing four characters of the identification
    // record. The raw amount 12345600 is 1234.56 and is written in cents as 000000123456.
    EXPECT_EQ(out.dataRecord, "905397502434931234567870000001234563491112345678Z1T" + out.idRecord.right(4));
    EXPECT_EQ(out.idPicture, m_root.filePath("KVOBMPRBC_B_4900_600_12345678.BMP"));
    EXPECT_EQ(out.receiptPicture, m_root.filePath("KVOBMPRBC_A_4100_600_12345678.BMP"));
    EXPECT_EQ(out.dataPicture, m_root.filePath("KVOBMPRBC_C_7700_800_12345678.BMP"));
    EXPECT_EQ(QDir(m_root.path()).entryList({"*.BMP", "*.bmp"}, QDir::Files).size(), 3);

    const struct {
        QString picture;
        QString record;
        QSize size;
    } pictures[] = {
        {out.idPicture, out.idRecord, {520, 45}},
        {out.receiptPicture, "900177502403493123456787", {426, 45}},
        {out.dataPicture, out.dataRecord, {933, 45}},
    };
    for (const auto &p : pictures) {
        const QImage image(p.picture);
        EXPECT_EQ(image.size(), p.size) << p.picture.toStdString();
        const auto decoded = read(p.picture);
        ASSERT_TRUE(decoded.valid) << p.picture.toStdString();
        // Readers report ]C1 for a Code 128 symbol with FNC1 in first place, which is what makes
        // it EAN-128; a plain one gives ]C0.
        EXPECT_EQ(decoded.symbologyIdentifier, "]C1");
        EXPECT_EQ(QString::fromLatin1(decoded.bytes), p.record);
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(PaymentLabelsTest, recordFieldsFromTheLabelData)
{
    fixCode("y", "12345678");
    clsKvoCode1D labels;
    // Fields keep their width whatever comes in: 1234 is filled with blanks to nine characters,
    // and the year 5 becomes 05. The raw amount 12345678 is 1234.5678 and gives 123456 cents, so
    // the decimals beyond the cents are dropped; rounding would give 123457.
    const struct {
        QString nif;
        bool person;
        int32_t exercise;
        Currency amount;
        QString id, data;
    } cases[] = {
        // A legal person: four blanks; a long tax number cut; a negative amount: zeros.
        {"B48123456789", false, 5, Currency::fromRaw(-10000), "9001675024B48123456    ",
         "905397502434931234567870000000000003490" "5B48123456" "1T    "},
        {"1234", false, 2011, Currency::fromRaw(12345678), "90016750241234         ",
         "905397502434931234567870000001234563491" "11234     " "1T    "},
    };
    for (const auto &c : cases) {
        const Labels out = generate(labels, c.nif, c.person, "IGNORADO", c.exercise, "1T", c.amount);
        ASSERT_TRUE(out.ok) << c.nif.toStdString();
        EXPECT_EQ(out.idRecord, c.id);
        EXPECT_EQ(out.dataRecord, c.data);
        EXPECT_EQ(out.dataRecord.size(), 55);
    }
}

TEST_F(PaymentLabelsTest, settingsFilesChangeConstantsAndTheCode)
{
    // Another issuer enters the records and the check digit.
    KVG_FINI::EscribirINI(m_root.filePath("KVOCODE1D.INI"), "F02", "EMISOR", "75025");
    fixCode("Y", "12345678");
    {
        clsKvoCode1D labels;
        const Labels out = generate(labels, "12345678Z", false, "", 2011, "1T", Currency::fromRaw(0));
        ASSERT_TRUE(out.ok);
        // 349312345678 + 75025 leaves 1 over 7.
        EXPECT_EQ(out.receipt, "3493123456781");
        EXPECT_TRUE(out.dataRecord.startsWith("90539750243493123456781"));
        // The picture has to follow the setting too, with 75025 after 90017 and the check digit 1
        // at the end.
        EXPECT_EQ(QString::fromLatin1(read(out.receiptPicture).bytes), "900177502503493123456781");
    }
    // A code of 7 or 9 characters is ignored: the code is random then, always 8 digits.
    for (const QString value : {"1234567", "123456789"}) {
        fixCode("Y", value);
        clsKvoCode1D labels;
        const Labels out = generate(labels, "12345678Z", false, "", 2011, "1T", Currency::fromRaw(0));
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.receipt.size(), 13);
        // Cutting the nine-character value to eight would give 12345678, so this also rules out a
        // silent cut.
        EXPECT_NE(out.receipt.mid(4, 8), "12345678");
        EXPECT_TRUE(QFileInfo(out.idPicture).fileName().contains("_" + out.receipt.mid(4, 8) + ".BMP"));
    }
}

TEST_F(PaymentLabelsTest, codesAndRemainders)
{
    clsKvoCode1D labels;
    for (int i = 0; i < 50; ++i) {
        // The arguments are the same in all 50 rounds; what must hold is the length and the
        // digits, not one fixed code.
        const QString code = labels.strGenerarClaveMD5("12345678Z", "20110315", "093005", 8);
        ASSERT_EQ(code.size(), 8);
        ASSERT_TRUE(std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }));
    }
    // This is 349312345678 plus 75024, the sum behind the check digit of the first test. It does
    // not fit in 32 bits, but a double holds it exactly.
    EXPECT_EQ(clsKvoCode1D::lngResto(349312420702.0, 7), 0);
    EXPECT_EQ(clsKvoCode1D::lngResto(349312420703.0, 7), 1);
    EXPECT_EQ(clsKvoCode1D::lngResto(20, 7), 6);
}

TEST_F(PaymentLabelsTest, singlePicturesNeverReplaceOneAnother)
{
    clsKvoCode1D labels;
    QString first = "unchanged", second;
    ASSERT_TRUE(labels.booObtenerBMP_EAN128("0012345678", first, 7700, 800, 14000));
    // Same sizes and a call right after the first, so the two names have to differ in their later
    // parts.
    ASSERT_TRUE(labels.booObtenerBMP_EAN128("0087654321", second, 7700, 800, 14000));
    EXPECT_NE(first, second);
    const QStringList parts = QFileInfo(first).completeBaseName().split('_');
    // Further parts may follow the fifth, so the count is a minimum.
    ASSERT_GE(parts.size(), 5);
    EXPECT_EQ(parts[0], "KVOBMPRBC");
    EXPECT_EQ(parts[1], "D");
    EXPECT_EQ(parts[2], "7700");
    EXPECT_EQ(parts[3], "800");
    EXPECT_EQ(parts[4].size(), 14);
    EXPECT_TRUE(first.endsWith(".BMP"));
    EXPECT_EQ(QString::fromLatin1(read(first).bytes), "0012345678");
    EXPECT_EQ(QString::fromLatin1(read(second).bytes), "0087654321");

    // A picture that cannot be made: False, no file, the output kept.
    QString kept = "kept";
    // On failure the path argument keeps its old value, so a caller has to go by the return value
    // and not by the path.
    EXPECT_FALSE(labels.booObtenerBMP_EAN128(QString(1600, u'A'), kept, 7700, 800, 14000));
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(QDir(m_root.path()).entryList({"*.BMP", "*.bmp"}, QDir::Files).size(), 2);
}

TEST_F(PaymentLabelsTest, aFailedPictureLeavesNothing)
{
    fixCode("Y", "12345678");
    clsKvoCode1D labels;
    // The Windows folder cannot take the pictures: a file stands where a picture must go.
    QDir(m_root.path()).mkdir("KVOBMPRBC_C_7700_800_12345678.bmp");
    // The name taken, by a folder, is that of the data picture alone, yet the call has to fail as
    // a whole: no record, path or receipt is handed out for the other two labels.
    const Labels out = generate(labels, "12345678Z", true, "GARCIA LOPEZ, ANE", 2011, "1T", Currency::fromRaw(0));
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.idRecord.isEmpty());
    EXPECT_TRUE(out.idPicture.isEmpty());
    EXPECT_TRUE(out.receipt.isEmpty());
    // QDir::Files leaves out the blocking folder, so the list is empty when no picture of the
    // other labels remains.
    EXPECT_TRUE(QDir(m_root.path()).entryList({"*.BMP"}, QDir::Files).isEmpty());
    EXPECT_FALSE(m_box->shown().isEmpty());
}
