// The system digest against independent computations: QCryptographicHash and md5sum where it
// is RFC 1321's MD5, and OpenSSL's block transform driven by the system's own finalization
// where it differs.

#include "ServicesFixture.h"
#include "clsMD5.h"

#include "CodePage.h"
#include "RunError.h"

#include <QCryptographicHash>
#include <QProcess>
#include <openssl/md5.h>

namespace {

// In upper case, as the system's own digests are, so that the texts compare directly.
QString rfcDigest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// The system digest of `message` (key block included) computed with OpenSSL's transform.
// `lastBlockSkipped`: a file digest whose data length is a non-zero multiple of 64.
QString systemDigest(const QByteArray &message, bool lastBlockSkipped)
{
    // Of this context just the four registers are used. MD5_Update and MD5_Final are not called,
    // because they would apply the standard ending.
    MD5_CTX context;
    MD5_Init(&context);
    const qsizetype n = message.size();
    qsizetype fullBlocks = n / 64;
    // Needs a message of at least 64 bytes whose size is a multiple of 64; for an empty one the
    // count would become -1.
    if (lastBlockSkipped)
        --fullBlocks;
    for (qsizetype block = 0; block < fullBlocks; ++block)
        MD5_Transform(&context, reinterpret_cast<const unsigned char *>(message.constData() + 64 * block));
    unsigned char buffer[64] = {};
    const int waiting = int(n % 64);
    // Copies what was not transformed, at most 64 bytes. With the last block skipped it copies all
    // 64, but waiting is 0, so the steps below overwrite each of them: 0x80 at 0, zeros from 1 to
    // 55 and the length from 56. For 128 bytes the second half thus never enters the digest.
    std::memcpy(buffer, message.constData() + 64 * fullBlocks, size_t(n - 64 * fullBlocks));
    // Length in bits, low byte first, with the upper four bytes left at zero. For 128 bytes it is
    // 1,024, stored as 00 04 00 00 00 00 00 00.
    const uint32_t bits = uint32_t(n) * 8;
    unsigned char length[8] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24), 0, 0, 0, 0};
    // Cases that end in one block. Up to 55 waiting bytes this is the standard ending. Otherwise
    // no 0x80 is added and the length is laid over positions 56 to 63, replacing data there: with
    // n = 127, 63 bytes wait and the last 7 are lost.
    if (waiting <= 55 || waiting == 56 || n >= 64) {
        if (waiting <= 55) {
            buffer[waiting] = 0x80;
            std::memset(buffer + waiting + 1, 0, size_t(55 - waiting));
        }
        std::memcpy(buffer + 56, length, 8);
        MD5_Transform(&context, buffer);
    } else {
        // Reached with 57 to 63 bytes in all, where the standard two-block ending holds: the 0x80
        // fits in this block and the length goes into a second one.
        buffer[waiting] = 0x80;
        std::memset(buffer + waiting + 1, 0, size_t(63 - waiting));
        MD5_Transform(&context, buffer);
        std::memset(buffer, 0, 56);
        std::memcpy(buffer + 56, length, 8);
        MD5_Transform(&context, buffer);
    }
    // The registers are read as they lie in memory, which gives the digest's byte order on a
    // little-endian machine.
    uint32_t words[4] = {context.A, context.B, context.C, context.D};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), 16).toHex().toUpper());
}

// The 64 bytes that stand before the data in a keyed digest: the key's characters, cut at 64 and
// filled up with blanks. Each keeps its low eight bits, so ñ (U+00F1) becomes the byte F1.
QByteArray keyBlock(const QString &key)
{
    QByteArray block(64, ' ');
    for (int i = 0; i < std::min<qsizetype>(64, key.size()); ++i)
        block[i] = char(key.at(i).unicode() & 0xFF);
    return block;
}

// Records the progress texts it receives; may raise the digest's cancellation request.
class Receiver : public ReceptorProgreso {
public:
    void ControlProceso(Collection &progreso) override
    {
        texts.append(progreso.item(1).toString());
        // Raised at the first report alone. If it were raised at each one, a No answer would be
        // followed by another question.
        if (cancelOn && texts.size() == 1)
            cancelOn->booSolicitudCancelacion = true;
    }
    QStringList texts;
    // Not owned; null means that the receiver just records.
    clsMD5 *cancelOn = nullptr;
};

class ThrowingReceiver : public ReceptorProgreso {
public:
    // Fails on each report, to show that a broken receiver does not affect the digest.
    void ControlProceso(Collection &) override { throw RunError::fromNumber(kErrObjectRequired); }
};

class DigestTest : public ServicesFixture {};

}  // namespace

TEST_F(DigestTest, rfcSuiteAndEmptyInputGiveTheRfcValuesInUpperCase)
{
    // The lengths are 0, 1, 3, 14, 26, 62 and 80 bytes. All of them fall where the system's ending
    // agrees with the standard: at most 55 bytes left over, or fewer than 64 in all and not 56.
    const QList<std::pair<QString, QString>> suite = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {QString("1234567890").repeated(8), "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    clsMD5 digest;
    for (const auto &[text, expected] : suite) {
        EXPECT_EQ(digest.DigestStrToHexStr(text), expected) << text.toStdString();
        const QString file = path("suite.txt");
        write(file, text.toLatin1());
        // The same text through a file must give the same digest; none of these lengths is a
        // non-zero multiple of 64, where the two would differ.
        EXPECT_EQ(digest.DigestFileToHexStr(file, 0), expected) << text.toStdString();
        EXPECT_TRUE(digest.booProcesoOK());
    }

    write(path("empty"), {});
    QProcess md5sum;
    md5sum.start("md5sum", {path("empty")});
    ASSERT_TRUE(md5sum.waitForFinished(30000));
    // md5sum prints the 32 digits followed by the file name, so just the first 32 characters are
    // taken.
    const QString fromTool = QString::fromLatin1(md5sum.readAllStandardOutput().left(32)).toUpper();
    EXPECT_EQ(digest.DigestFileToHexStr(path("empty"), 0), fromTool);
    EXPECT_EQ(fromTool, rfcDigest({}));
}

TEST_F(DigestTest, everyLengthWithAndWithoutKeyMatchesTheIndependentComputation)
{
    std::vector<qsizetype> lengths;
    // 0 to 200 covers each remainder from 0 to 63 both below and above 64 bytes, which are the two
    // things the ending depends on.
    for (qsizetype length = 0; length <= 200; ++length)
        lengths.push_back(length);
    // Longer inputs: an exact multiple of 64 (1,024 blocks), the remainders 56, 57 and 63 after
    // it, and two others whose remainders are 32 and 39.
    for (qsizetype length : {65536, 65536 + 56, 65536 + 57, 65536 + 63, 100000, 70000 + 55})
        lengths.push_back(length);
    const QString key = QStringLiteral("Clave de prueba ñ");

    clsMD5 digest;
    for (qsizetype length : lengths) {
        // Any byte, through a text whose Windows-1252 form is exactly those bytes.
        const QByteArray data = randomBytes(length, quint32(length));
        // Confirms that the conversion loses nothing; otherwise the text and file digests would be
        // working on different bytes.
        const QString text = platform::fromAnsi(data);
        ASSERT_EQ(platform::toAnsi(text), data);
        const QString file = path("data.bin");
        write(file, data);
        // Decided by the length of the data without the key. The key block adds exactly 64 bytes,
        // so the remainder stays the same. With 64 bytes of data even the unkeyed file has its one
        // block skipped.
        const bool skipped = length > 0 && length % 64 == 0;
        const QByteArray keyed = keyBlock(key) + data;

        EXPECT_EQ(digest.DigestStrToHexStr(text), systemDigest(data, false)) << length;
        // The key block is put in front as ordinary text here. A text digest skips no block, so
        // the expected value uses false at all lengths, unlike the file digests below.
        EXPECT_EQ(digest.DigestStrToHexStr(platform::fromAnsi(keyed)), systemDigest(keyed, false)) << length;
        EXPECT_EQ(digest.DigestFileToHexStr(file, 0), systemDigest(data, skipped)) << length;
        EXPECT_EQ(digest.DigestFileToHexStr(file, 0, key), systemDigest(keyed, skipped)) << length;
        const int tail = int(length % 64);
        // Where the standard value must come out too: 57 bytes qualify, but 121 do not, although
        // both leave 57 over, because 121 is not below 64.
        if (tail <= 55 || (tail != 56 && length < 64)) {
            EXPECT_EQ(digest.DigestStrToHexStr(text), rfcDigest(data)) << length;
        }
    }
}

TEST_F(DigestTest, theSystemsOwnFinalizationCases)
{
    clsMD5 digest;
    const QString fifty6(56, 'x');
    // 56 waiting bytes leave room for the length but none for the 0x80, which is left out. 120 =
    // 64 + 56 meets the same case after a full block.
    EXPECT_NE(digest.DigestStrToHexStr(fifty6), rfcDigest(fifty6.toLatin1()));
    const QString oneTwenty(120, 'y');
    EXPECT_NE(digest.DigestStrToHexStr(oneTwenty), rfcDigest(oneTwenty.toLatin1()));
    // 127 characters: the last seven are covered by the length field.
    const QString first120 = QString("0123456789").repeated(12);
    // 127 - 64 = 63 bytes wait, and the characters from the 121st on lie at positions 56 to 62,
    // under the length field.
    EXPECT_EQ(digest.DigestStrToHexStr(first120 + "abcdefg"), digest.DigestStrToHexStr(first120 + "ZYXWVUT"));

    // A 128-byte file never transforms its last 64 bytes.
    const QByteArray first64 = randomBytes(64, 1);
    write(path("a"), first64 + randomBytes(64, 2));
    write(path("b"), first64 + randomBytes(64, 3));
    EXPECT_EQ(digest.DigestFileToHexStr(path("a"), 0), digest.DigestFileToHexStr(path("b"), 0));
    // ...so file and text digests of the same 128 bytes differ.
    EXPECT_NE(digest.DigestFileToHexStr(path("a"), 0), digest.DigestStrToHexStr(platform::fromAnsi(read(path("a")))));

    // A keyed 60-byte file: n = 124, the length field over its last bytes; unkeyed it is RFC.
    const QByteArray sixty = randomBytes(60, 4);
    write(path("sixty"), sixty);
    EXPECT_EQ(digest.DigestFileToHexStr(path("sixty"), 0), rfcDigest(sixty));
    // 64 + 60 = 124 bytes leave 60 waiting, and as the total is not below 64 the length covers the
    // last four data bytes. Without the key the total is 60 and the standard two-block ending
    // applies.
    EXPECT_NE(digest.DigestFileToHexStr(path("sixty"), 0, QString("k")), rfcDigest(keyBlock("k") + sixty));
    EXPECT_EQ(digest.DigestFileToHexStr(path("sixty"), 0, QString("k")), systemDigest(keyBlock("k") + sixty, false));

    // Characters after the 64th of a key are ignored; an empty key is 64 blanks.
    const QString key64(64, 'q');
    EXPECT_EQ(digest.DigestFileToHexStr(path("sixty"), 0, key64 + "Z"), digest.DigestFileToHexStr(path("sixty"), 0, key64));
    // An empty QString still counts as a key. Leaving the argument out is what gives a digest
    // without a key block.
    EXPECT_EQ(digest.DigestFileToHexStr(path("sixty"), 0, QString()), digest.DigestFileToHexStr(path("sixty"), 0, QString(64, ' ')));
}

TEST_F(DigestTest, markIsReadAndLeftOutOfTheDigest)
{
    const QByteArray content = randomBytes(300, 5);
    // 300 bytes of data followed by a 35-byte mark: Z, 32 digits and the line end.
    write(path("marked"), content + "Z0123456789ABCDEF0123456789ABCDEF\r\n");
    write(path("plain"), content);
    clsMD5 digest;
    const QString withMark = digest.DigestFileToHexStr(path("marked"), 35, QString("k"));
    // Read before the next digest call, which resets it. It holds the 32 digits without the Z and
    // the line end.
    EXPECT_EQ(digest.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(withMark, digest.DigestFileToHexStr(path("plain"), 0, QString("k")));
    EXPECT_EQ(digest.strMarcaFichero(), "");  // reset by every file digest
}

TEST_F(DigestTest, failuresGiveAnEmptyResultAndTheirNumber)
{
    write(path("short"), "0123456789");
    QFile huge(path("huge"));  // sparse: nothing is written
    // 268,435,456 bytes are 2,147,483,648 bits, one more than a signed 32-bit number can hold.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(268435456));
    huge.close();
    QFile almost(path("almost"));
    // Fits by itself, but the 64 bytes of the key block bring it to the same total as the file
    // above, so it must fail when a key is given.
    ASSERT_TRUE(almost.open(QIODevice::WriteOnly) && almost.resize(268435456 - 64));
    almost.close();

    // The file of 10 bytes fails in two ways: a mark of 35 runs past its end, while 65 is refused
    // as a mark length before the file's size matters.
    const struct {
        QString file;
        int markLength;
        std::optional<QString> key;
        int error;
    } cases[] = {
        {path("missing"), 0, std::nullopt, kErrFileNotFound},
        {path("missing"), 0, QString("k"), kErrFileNotFound},
        {path("short"), 35, std::nullopt, kErrInputPastEnd},
        {path("short"), 65, std::nullopt, kErrSubscriptOutOfRange},
        {path("huge"), 0, std::nullopt, kErrOverflow},
        {path("almost"), 0, QString("k"), kErrOverflow},
    };
    // One object for all the rows, so each failure must replace the number left by the one before.
    clsMD5 digest;
    for (const auto &c : cases) {
        EXPECT_EQ(digest.DigestFileToHexStr(c.file, c.markLength, c.key), "") << c.file.toStdString();
        EXPECT_FALSE(digest.booProcesoOK());
        EXPECT_EQ(digest.intError(), c.error) << c.file.toStdString();
        EXPECT_EQ(digest.strError(), RunError::standardDescription(c.error));
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
    // The largest input that fits is accepted (and not read past its key block here).
    write(path("ok"), "x");
    EXPECT_NE(digest.DigestFileToHexStr(path("ok"), 0), "");
    // A success after failures must clear the number and the text.
    EXPECT_EQ(digest.intError(), 0);
    EXPECT_EQ(digest.strError(), "");
}

TEST_F(DigestTest, progressReportsEachNewPercentageAndIgnoresFailingReceivers)
{
    clsMD5 digest;
    write(path("three"), randomBytes(150, 6));
    Receiver receiver;
    const QString expected = digest.DigestFileToHexStr(path("three"), 0);
    EXPECT_EQ(digest.DigestFileToHexStr(path("three"), 0, std::nullopt, &receiver), expected);
    // 150 bytes make three blocks, the last one partly filled, and each is reported. The texts
    // carry two decimals and a decimal comma.
    EXPECT_EQ(receiver.texts, QStringList({"33,33%", "66,67%", "100,00%"}));

    write(path("big"), randomBytes(1 << 20, 7));  // 16,384 blocks
    Receiver many;
    const QString big = digest.DigestFileToHexStr(path("big"), 0, std::nullopt, &many);
    // With two decimals there are 10,000 values from 0,01 to 100,00, fewer than the 16,384 blocks,
    // so blocks that do not change the text must stay silent.
    EXPECT_LE(many.texts.size(), 10000);
    // removeDuplicates returns how many it removed, so 0 means that no percentage was sent twice.
    EXPECT_EQ(many.texts.removeDuplicates(), 0);
    EXPECT_EQ(many.texts.last(), "100,00%");

    ThrowingReceiver throwing;
    EXPECT_EQ(digest.DigestFileToHexStr(path("big"), 0, std::nullopt, &throwing), big);
    EXPECT_TRUE(digest.booProcesoOK());
}

TEST_F(DigestTest, cancellationAsksAndFollowsTheAnswer)
{
    // 640 bytes are 10 blocks, hence the 10 reports expected below when the digest runs to its
    // end.
    write(path("data"), randomBytes(64 * 10, 8));
    clsMD5 digest;
    const QString whole = digest.DigestFileToHexStr(path("data"), 0);
    digest.strMensajeSolicitudCancelacion = "¿Cancelar?";

    // No comes first because it leaves the request lowered for the next pass; Yes leaves it
    // raised.
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        m_box->clear();
        m_box->queueAnswer(answer);
        Receiver receiver;
        receiver.cancelOn = &digest;
        const QString result = digest.DigestFileToHexStr(path("data"), 0, std::nullopt, &receiver);
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown()[0].text, "¿Cancelar?");
        EXPECT_EQ(m_box->shown()[0].title, "");
        EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(m_box->shown()[0].buttons, platform::MsgButtons::YesNo);
        // A cancel is not an error: the number stays 0 with either answer. The caller recognises
        // it by the empty result together with the request still raised.
        EXPECT_EQ(digest.intError(), 0);
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(result, whole);
            EXPECT_FALSE(digest.booSolicitudCancelacion);
            EXPECT_EQ(receiver.texts.size(), 10);
        } else {
            EXPECT_EQ(result, "");
            EXPECT_TRUE(digest.booSolicitudCancelacion);
            // The question comes right after the report that raised the request, and no further
            // block is reported.
            EXPECT_EQ(receiver.texts.size(), 1);
        }
    }
}

TEST_F(DigestTest, incrementalOperationsAndRegisters)
{
    clsMD5 digest;
    digest.MD5Init();
    EXPECT_EQ(digest.RegisterA(), "1732584193");
    // The register starts as hexadecimal EFCDAB89, which is 4,023,233,417; less 2^32 it reads
    // -271,733,879 as a signed number.
    EXPECT_EQ(digest.RegisterB(), "-271733879");  // top bit set reads negative
    const QByteArray bytes = "message digest and more";
    digest.MD5Update(7, bytes);
    // The first argument says how many bytes to take from the front of the second. Two calls of 7
    // take "message" and " digest", so the result is the digest of the first 14 bytes and the rest
    // is not used.
    digest.MD5Update(7, bytes.mid(7));
    digest.MD5Final();
    EXPECT_EQ(digest.GetValues(), rfcDigest(bytes.left(14)));
    // One byte more than the array holds, and below it a negative count: both must be refused with
    // an error and not read outside the data.
    EXPECT_THROW(digest.MD5Update(int32_t(bytes.size()) + 1, bytes), RunError);
    EXPECT_THROW(digest.MD5Update(-1, bytes), RunError);
}

TEST(LongLeftRotate, rotatesByTheSignedRemainder)
{
    // The count is reduced to its remainder by 32, which keeps its sign: 33 becomes 1, 32 becomes
    // 0 and -35 becomes -3. A remainder of 0 or less leaves the value as it is, so a negative
    // count does not rotate to the right.
    const struct {
        int32_t value, bits, result, bitsAfter;
    } cases[] = {
        {1, 1, 2, 1},
        {1, 33, 2, 1},
        {int32_t(0x80000000u), 1, 1, 1},
        {0x12345678, 8, 0x34567812, 8},
        {0x12345678, 32, 0x12345678, 0},
        {0x12345678, -3, 0x12345678, -3},
        {0x12345678, -35, 0x12345678, -3},
        {0x12345678, 0, 0x12345678, 0},
    };
    for (const auto &c : cases) {
        // Both arguments are changed by the call, so it works on copies and the table keeps the
        // original values for the failure text.
        int32_t value = c.value, bits = c.bits;
        EXPECT_EQ(clsMD5::LongLeftRotate(value, bits), c.result) << c.value << " " << c.bits;
        EXPECT_EQ(value, c.result);
        EXPECT_EQ(bits, c.bitsAfter);
    }
}
