// Our implode/explode codec against the reference implementation of the format, and the
// file calls built on it.

#include "PkwareDcl.h"
#include "PresentationLikeData.h"
#include "ReferenceDcl.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

using namespace platform;

namespace {

QByteArray randomBytes(qsizetype count, quint32 seed)
{
    // The generator starts from a fixed seed, so a given count and seed give the same bytes on
    // each run and a failing case can be repeated.
    QRandomGenerator generator(seed);
    // The buffer starts with undefined content, which is fine only because the loop below assigns
    // each index from 0 to count - 1.
    QByteArray result(count, Qt::Uninitialized);
    for (qsizetype index = 0; index < count; ++index)
        result[index] = char(generator.bounded(256));
    return result;
}

// Real text: this project's own sources, joined.
QByteArray realText()
{
    // The content and length of this text change whenever one of these files is edited. Tests that
    // use it therefore compare against the bytes or their size, not against fixed numbers.
    QByteArray text;
    for (const char *file : {"lib/platform/codecs/PkwareDcl.cpp", "lib/platform/MessageBox.cpp", "lib/platform/base/Folders.cpp",
                             "lib/platform/base/ProfileFile.cpp", "README.md"})
        text += testsupport::readFile(testsupport::sourceDir() + "/" + file);
    return text;
}

struct Sample {
    const char *name;
    QByteArray data;
};

std::vector<Sample> samples()
{
    // The 256 values are used twice below, so the second half is a copy of the first at distance
    // 256: literals of every value, then something to match.
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte += char(value);
    // The run of 70000 is far longer than one match can cover. After one literal, 69999 bytes
    // remain, which take at least 136 matches of at most 518 bytes, so the encoder has to chain
    // them.
    QByteArray runs = QByteArray(70000, 'A') + QByteArray(1000, '\0') + "xy" + QByteArray(600, ' ');
    return {
        {"empty", {}},
        {"one byte", "Z"},
        {"every byte value", everyByte + everyByte},
        {"long runs", runs},
        {"random", randomBytes(300000, 1)},
        {"real text", realText()},
        {"presentation-like", testdata::presentationLike(1 << 20)},
    };
}

// Whole-buffer compression with the settings most tests want. The defaults give the header bytes
// 01 06, which the round-trip test checks.
QByteArray ours(QByteArrayView data, dcl::LiteralMode mode = dcl::LiteralMode::Ascii, int dictionary = 4096)
{
    QByteArray stream;
    // An EXPECT, because gtest's ASSERT macros return void and cannot be used in a function that
    // returns a value. After a failure the caller still goes on with whatever is in the stream.
    EXPECT_EQ(dcl::implode(data, mode, dictionary, stream), dcl::kOk);
    return stream;
}

// A stream of `matches` longest matches (518 bytes at distance 1) after one literal: a few
// bits that stand for 518 bytes each. Built from the bits our encoder writes for a short run,
// the match item repeated.
QByteArray longRuns(qint64 matches)
{
    // The first 'A' has nothing before it to copy and goes out as a literal. The remaining 518 *
    // count bytes then divide evenly into longest matches, so two streams differ just in how often
    // the match item occurs.
    auto stream = [](qint64 count) { return ours(QByteArray(1 + 518 * count, 'A'), dcl::LiteralMode::Binary, 1024); };
    const QByteArray eight = stream(8);
    // Header, literal and end code are the same in both streams and cancel out. Eight more items
    // add 8 * itemBits bits, which is exactly itemBits whole bytes, so the padding of the last
    // byte does not disturb the difference.
    const qint64 itemBits = stream(16).size() - eight.size();  // 8 items take as many bytes as one takes bits
    // The header is two bytes. In binary mode a literal is one flag bit and eight plain bits, so
    // the first match item begins at bit 25.
    const qint64 firstItem = 16 + 9;                             // header, then the literal
    // Bits are numbered from the lowest of each byte, the order the format packs them in. Bit 25
    // is bit 1 of byte 3. The cast to unsigned keeps the shift from dragging in a sign.
    auto bit = [](const QByteArray &from, qint64 at) { return (uint8_t(from[at >> 3]) >> (at & 7)) & 1; };
    std::vector<uint8_t> out;
    qint64 written = 0;
    // Appends one bit in the same low-first order. A new zero byte is opened at each multiple of
    // eight, so the unused high bits of the last byte stay zero whatever the number of matches.
    auto put = [&](unsigned value) {
        if ((written & 7) == 0)
            out.push_back(0);
        out.back() |= uint8_t(value << (written & 7));
        ++written;
    };
    for (qint64 at = 0; at < firstItem; ++at)
        put(bit(eight, at));
    // The same item bits are copied each time. This works because the item says "518 bytes at
    // distance 1" and does not depend on its position, so it may start at any bit of a byte.
    for (qint64 item = 0; item < matches; ++item) {
        for (qint64 at = 0; at < itemBits; ++at)
            put(bit(eight, firstItem + at));
    }
    // The tail starts behind the eight items of the short stream. It also takes along that
    // stream's padding bits, which follow the end code.
    for (qint64 at = firstItem + 8 * itemBits; at < eight.size() * 8; ++at)
        put(bit(eight, at));  // the end code
    return QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size()));
}

// The peak resident size of the whole process, which Linux gives in kilobytes. The mark does not
// go down when memory is freed, so tests read it before and after a step and look at the growth;
// they must build their large inputs before the first reading.
long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST(Implode, roundTripsThroughOursAndTheReference)
{
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name);
        const QByteArray stream = ours(sample.data);
        ASSERT_GE(stream.size(), 2);
        // The first byte is the literal mode, 1 for Ascii. The second is the dictionary size as a
        // bit count: 4, 5 or 6 for 1024, 2048 or 4096 bytes.
        EXPECT_EQ(stream.left(2), QByteArray("\x01\x06", 2));
        QByteArray back;
        EXPECT_EQ(dcl::explode(stream, back), dcl::kOk);
        EXPECT_TRUE(back == sample.data);
        if (sample.data.isEmpty()) {
            // The reference reader refuses a stream with nothing in it, its own writer's too:
            // ours must then be byte for byte what its writer makes.
            EXPECT_EQ(stream, reference::compress(sample.data, 1, 4096));
            continue;
        }
        const std::optional<QByteArray> fromReference = reference::expand(stream);
        ASSERT_TRUE(fromReference.has_value());
        EXPECT_TRUE(*fromReference == sample.data);
    }
}

TEST(Implode, tenMegabytesRoundTrip)
{
    const QByteArray data = testdata::presentationLike(10 << 20) + randomBytes(4096, 2);
    const QByteArray stream = ours(data);
    QByteArray back;
    ASSERT_EQ(dcl::explode(stream, back), dcl::kOk);
    EXPECT_TRUE(back == data);
    // The reference answers an optional. Comparing it with the data directly also fails when it is
    // empty, so a refused stream needs no check of its own.
    EXPECT_TRUE(reference::expand(stream) == data);
}

TEST(Implode, everyModeAndDictionaryIsReadByTheReference)
{
    // Text, then bytes that hardly compress, then one long run, so that each mode and dictionary
    // has to switch between literals, short matches and longest matches.
    const QByteArray data = realText().left(200000) + randomBytes(5000, 3) + QByteArray(3000, 'b');
    for (const auto mode : {dcl::LiteralMode::Binary, dcl::LiteralMode::Ascii}) {
        for (const int dictionary : {1024, 2048, 4096}) {
            SCOPED_TRACE(testing::Message() << int(mode) << "/" << dictionary);
            const QByteArray stream = ours(data, mode, dictionary);
            EXPECT_EQ(uint8_t(stream[0]), uint8_t(mode));
            EXPECT_TRUE(reference::expand(stream) == data);
        }
    }
    QByteArray unused;
    // 8192 would need 7 dictionary bits, and 2 is no literal mode. Both must be answered as bad
    // parameters and not written into a header that readers refuse.
    EXPECT_EQ(dcl::implode(data, dcl::LiteralMode::Ascii, 8192, unused), dcl::kBadParameter);
    EXPECT_EQ(dcl::implode(data, dcl::LiteralMode(2), 4096, unused), dcl::kBadParameter);
}

TEST(Explode, readsEveryStreamTheReferenceWrites)
{
    // Seven samples, two literal types and three dictionaries make 42 streams. The empty sample is
    // among them: our reader must accept that stream although the reference's own reader refuses
    // it.
    for (const Sample &sample : samples()) {
        for (const unsigned type : {0u, 1u}) {
            for (const unsigned dictionary : {1024u, 2048u, 4096u}) {
                SCOPED_TRACE(testing::Message() << sample.name << " " << type << "/" << dictionary);
                const QByteArray stream = reference::compress(sample.data, type, dictionary);
                QByteArray back;
                EXPECT_EQ(dcl::explode(stream, back), dcl::kOk);
                EXPECT_TRUE(back == sample.data);
            }
        }
    }
}

TEST(Implode, sizeIsWithinFivePercentOfTheReference)
{
    for (const Sample &sample : {Sample{"real text", realText()}, Sample{"presentation-like", testdata::presentationLike(4 << 20)}}) {
        // The variable may share its name with the namespace: in front of "::" the lookup
        // considers namespaces and types, not variables, so the initializer still finds the
        // function.
        const qsizetype reference = reference::compress(sample.data, 1, 4096).size();
        const qsizetype own = ours(sample.data).size();
        // The bound is one-sided. A smaller stream than the reference's passes, and a larger one
        // may exceed it by a twentieth: 105 bytes against 100 pass, 106 do not.
        EXPECT_LE(double(own), double(reference) * 1.05) << sample.name << ": " << own << " against " << reference;
    }
}

TEST(Explode, refusesBadHeadersFarDistancesAndTruncatedStreams)
{
    // Lengths are given explicitly because some streams contain zero bytes, where a C string would
    // end. In the last case 1F read from its lowest bit gives 1, 11, 11 and three zeros; the
    // fourth zero of the distance comes from the next byte. Dictionary bits of 4 are what make
    // that field four bits wide.
    const struct {
        QByteArray stream;
        dcl::Status status;
    } cases[] = {
        {QByteArray(), dcl::kBadHeader},
        {QByteArray("\x02\x06", 2), dcl::kBadHeader},   // no such literal mode
        {QByteArray("\x01\x03", 2), dcl::kBadHeader},   // dictionary bits below 4
        {QByteArray("\x00\x07", 2), dcl::kBadHeader},   // ...and above 6
        {QByteArray("\x01", 1), dcl::kTruncated},
        {QByteArray("\x01\x06", 2), dcl::kTruncated},   // no end code
        // A match of 3 at distance 1 before any output: 1, length code 11, distance code 11, 0000.
        {QByteArray("\x00\x04\x1F\x00", 4), dcl::kBadData},
    };
    for (const auto &c : cases) {
        // A recognizable value shows that a failed call leaves the caller's output alone, not
        // cleared or half filled.
        QByteArray output = "untouched";
        EXPECT_EQ(dcl::explode(c.stream, output), c.status) << c.stream.toHex().toStdString();
        EXPECT_EQ(output, "untouched");
    }

    // Every stream cut short fails, whatever its modes.
    const QByteArray data = realText().left(3000);
    for (const QByteArray &stream : {ours(data), reference::compress(data, 0, 1024), reference::compress(data, 1, 2048)}) {
        // The full length is left out, being the one that succeeds. Each prefix is decoded from
        // its start, so the work grows with the square of the stream's size; this is why the data
        // is just 3000 bytes.
        for (qsizetype length = 0; length < stream.size(); ++length) {
            QByteArray output;
            EXPECT_NE(dcl::explode(stream.left(length), output), dcl::kOk) << length;
        }
    }
}

TEST(Explode, aStreamThatExpandsPastTheLimitIsRefusedBeforeAnythingIsAllocated)
{
    const QByteArray stream = longRuns(100);
    const QByteArray runs(1 + 518 * 100, 'A');
    QByteArray output;
    ASSERT_EQ(dcl::explode(stream, output), dcl::kOk);
    ASSERT_TRUE(output == runs);  // the crafted stream is what it claims
    // The full output is 1 + 518 * 100 = 51801 bytes. The limits tried are one byte too few,
    // nothing at all, and 518, which the literal and the first match together pass by one.
    for (const qsizetype limit : {runs.size() - 1, qsizetype(0), qsizetype(518)}) {
        output = "untouched";
        EXPECT_EQ(dcl::explode(stream, output, limit), dcl::kTooLarge) << limit;
        EXPECT_EQ(output, "untouched");
    }
    // The limit is inclusive: an output of exactly that many bytes is accepted.
    EXPECT_EQ(dcl::explode(stream, output, runs.size()), dcl::kOk);
    EXPECT_TRUE(output == runs);
}

// An output that already holds a buffer (an expansion done again) is written in place: it
// ends up holding exactly the expanded bytes, and a copy of it made before keeps its own.
TEST(Explode, anOutputThatHoldsABufferAlreadyGetsExactlyTheExpandedBytes)
{
    const QByteArray text = realText();
    const QByteArray small = text.left(700);
    const QByteArray stream = ours(small);
    QByteArray output(text.size() * 2, 'x');
    // The address is taken through constData(), which does not detach. A call to data() on a
    // shared array could itself move the buffer and spoil the comparison.
    const void *buffer = output.constData();
    ASSERT_EQ(dcl::explode(stream, output), dcl::kOk);
    EXPECT_EQ(output, small);
    EXPECT_EQ(output.constData(), buffer);  // no new buffer

    QByteArray shared(text.size() * 2, 'y');
    // After this assignment both arrays share one buffer. Writing in place without detaching first
    // would change `shared` as well, which the last check would show.
    output = shared;
    ASSERT_EQ(dcl::explode(stream, output), dcl::kOk);
    EXPECT_EQ(output, small);
    EXPECT_EQ(shared, QByteArray(text.size() * 2, 'y'));

    // A bad stream leaves a held buffer as it was.
    output = QByteArray(text.size() * 2, 'z');
    EXPECT_NE(dcl::explode(stream.left(stream.size() - 1), output), dcl::kOk);
    EXPECT_EQ(output, QByteArray(text.size() * 2, 'z'));
}

TEST(CompressionCalls, aFileThatExpandsPastWhatTheCallCanReportIsRefusedAndNothingIsWritten)
{
    QTemporaryDir folder;
    // About 11 MB that expand to 2 GiB and a little more.
    const qint64 matches = dcl::kMaxExpanded / 518 + 1;
    // The whole-number division rounds down, and the one added match lifts the result over the
    // limit: 518 * matches alone is already more than kMaxExpanded.
    ASSERT_TRUE(testsupport::writeFile(folder.filePath("bomb.dcl"), longRuns(matches)));
    const QString keep = folder.filePath("keep.txt");
    ASSERT_TRUE(testsupport::writeFile(keep, "previous content"));
    const long before = peakMemoryKb();
    // Starting from -1 shows that the refused calls set the count to 0 themselves.
    int32_t expanded = -1;
    for (const QString &destination : {keep, folder.filePath("new.txt")})
        EXPECT_EQ(PKExtractFile2File(folder.filePath("bomb.dcl"), destination, expanded), dcl::kTooLarge);
    EXPECT_EQ(expanded, 0);
    // Growth is held below 256 MB, a fraction of the 2 GiB the stream stands for, so expanding it
    // in memory before refusing would fail here.
    EXPECT_LT(peakMemoryKb() - before, 256 * 1024);
    EXPECT_EQ(testsupport::readFile(keep), "previous content");
    // The listing is sorted by name, so the order here matters. It shows that new.txt was not
    // created and that no other file was left beside the two.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"bomb.dcl", "keep.txt"}));
}

TEST(Explode, mutatedStreamsNeverCrashOrOverrun)
{
    const QByteArray data = testdata::presentationLike(20000) + realText().left(20000);
    const QByteArray streams[] = {ours(data), reference::compress(data, 0, 4096)};
    QRandomGenerator generator(7);
    for (const QByteArray &original : streams) {
        for (int round = 0; round < 2000; ++round) {
            QByteArray stream = original;
            const int edits = 1 + int(generator.bounded(4));
            for (int edit = 0; edit < edits; ++edit) {
                // Positions start at 2, so the header stays intact and the edits reach the
                // decoding of items. It also keeps the dictionary at 4096, on which the size bound
                // below rests.
                const qsizetype at = 2 + generator.bounded(stream.size() - 2);
                switch (generator.bounded(3)) {
                case 0: stream[at] = char(stream[at] ^ (1 << generator.bounded(8))); break;
                case 1: stream[at] = char(generator.bounded(256)); break;
                default: stream.truncate(at); break;
                }
                // The next edit needs at least one byte behind the header to choose from, and a
                // cut at position 2 leaves none.
                if (stream.size() <= 2)
                    break;
            }
            QByteArray output;
            if (dcl::explode(stream, output) == dcl::kOk) {
                // A changed stream may still decode, to other bytes than the original, so just its
                // size is checked. 518 bytes from 3 bytes of stream is about 173 to one, which 200
                // covers with room.
                EXPECT_LE(output.size(), stream.size() * 200);  // 518 bytes take at least 24 bits
            }
        }
    }
}

TEST(CompressionCalls, compressAndExtractFiles)
{
    QTemporaryDir folder;
    const QString source = folder.filePath("source.txt");
    const QByteArray data = realText();
    ASSERT_TRUE(testsupport::writeFile(source, data));

    const int32_t output = PKCreateFile(folder.filePath("packed.dcl"));
    const int32_t input = PKOpenFile(source);
    ASSERT_GT(output, 0);
    ASSERT_GT(input, 0);
    int32_t read = -1, written = -1;
    EXPECT_EQ(PKCompressH2H(input, output, 4096, 1, read, written), 0);
    // Both handles are closed before the packed file is read back.
    PKCloseFile(output);
    PKCloseFile(input);
    EXPECT_EQ(read, data.size());
    const QByteArray packed = testsupport::readFile(folder.filePath("packed.dcl"));
    EXPECT_EQ(written, packed.size());
    EXPECT_TRUE(reference::expand(packed) == data);

    int32_t expanded = -1;
    EXPECT_EQ(PKExtractFile2File(folder.filePath("packed.dcl"), folder.filePath("back.txt"), expanded), 0);
    EXPECT_EQ(expanded, data.size());
    EXPECT_TRUE(testsupport::readFile(folder.filePath("back.txt")) == data);
}

TEST(CompressionCalls, failuresLeaveNoPartialFileAndKeepTheOldOne)
{
    QTemporaryDir folder;
    const QString keep = folder.filePath("keep.txt");
    ASSERT_TRUE(testsupport::writeFile(keep, "previous content"));
    const QByteArray stream = ours(realText());
    // Half a stream has lost its end code, so the expansion fails after it may already have
    // produced output. That output must not reach the destination.
    ASSERT_TRUE(testsupport::writeFile(folder.filePath("cut.dcl"), stream.left(stream.size() / 2)));
    ASSERT_TRUE(testsupport::writeFile(folder.filePath("good.dcl"), stream));

    int32_t expanded = 0;
    EXPECT_NE(PKExtractFile2File(folder.filePath("cut.dcl"), keep, expanded), 0);
    EXPECT_EQ(testsupport::readFile(keep), "previous content");
    EXPECT_NE(PKExtractFile2File(folder.filePath("cut.dcl"), folder.filePath("new.txt"), expanded), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("new.txt")));
    EXPECT_NE(PKExtractFile2File(folder.filePath("missing.dcl"), folder.filePath("new.txt"), expanded), 0);
    // The stream is good here, so the failure can come only from the folder that does not exist.
    EXPECT_NE(PKExtractFile2File(folder.filePath("good.dcl"), folder.filePath("no/such/folder/x"), expanded), 0);

    EXPECT_EQ(PKCreateFile(folder.filePath("no/such/folder/x")), -1);
    EXPECT_EQ(PKOpenFile(folder.filePath("missing.txt")), -1);

    // A compression that fails (bad handle, bad parameter) discards its output and keeps the old file.
    const int32_t output = PKCreateFile(keep);
    int32_t read = 0, written = 0;
    // The output handle is valid and the input is not. The close that follows must not put an
    // empty file in place of the old one, and closing -1 must be harmless.
    EXPECT_NE(PKCompressH2H(-1, output, 4096, 1, read, written), 0);
    PKCloseFile(output);
    PKCloseFile(-1);
    EXPECT_EQ(testsupport::readFile(keep), "previous content");
    const int32_t output2 = PKCreateFile(keep);
    const int32_t input = PKOpenFile(folder.filePath("good.dcl"));
    EXPECT_EQ(PKCompressH2H(input, output2, 3000, 1, read, written), dcl::kBadParameter);
    PKCloseFile(output2);
    PKCloseFile(input);
    EXPECT_EQ(testsupport::readFile(keep), "previous content");
    // The three are cut.dcl, good.dcl and keep.txt.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);  // nothing left beside
}

namespace {

// A reader over `data` that gives at most `piece` bytes a call.
dcl::Reader readerOf(const QByteArray &data, qint64 piece)
{
    // The position sits behind a shared pointer, so copies of the returned reader go on from the
    // same place. The data is captured by value, which lets callers pass a temporary array.
    auto at = std::make_shared<qint64>(0);
    return [data, piece, at](char *into, qint64 size) {
        // At the end of the data the count is 0, which tells the codec that no more will come; a
        // negative count would mean a failed read.
        const qint64 count = std::min({size, piece, data.size() - *at});
        std::memcpy(into, data.constData() + *at, size_t(count));
        *at += count;
        return count;
    };
}

dcl::Writer writerInto(QByteArray &into)
{
    // The target is captured by reference and must outlive the writer. Bytes are appended, so a
    // target used again has to be cleared first.
    return [&into](const char *data, qint64 size) {
        into.append(data, size);
        return true;
    };
}

}  // namespace

// Streamed in pieces of every size, from one byte up, the codec makes and reads exactly the
// streams of the whole-buffer calls.
TEST(Streamed, makesAndReadsTheSameStreamsInPiecesOfAnySize)
{
    for (const Sample &sample : samples()) {
        const QByteArray whole = ours(sample.data);
        // The pieces run from a single byte, through one less than the dictionary size, to more
        // than any sample holds, where one call can deliver everything.
        for (const qint64 piece : {qint64(1), qint64(7), qint64(4095), qint64(70000), qint64(1) << 30}) {
            if (piece == 1 && sample.data.size() > 100000)
                continue;  // a byte a call over megabytes says nothing more
            SCOPED_TRACE(testing::Message() << sample.name << " in pieces of " << piece);
            QByteArray stream;
            ASSERT_EQ(dcl::implode(sample.data.size(), readerOf(sample.data, piece), dcl::LiteralMode::Ascii, 4096,
                                   writerInto(stream)),
                      dcl::kOk);
            EXPECT_TRUE(stream == whole);
            QByteArray back;
            qint64 expanded = -1;
            // The limit is the exact size of the sample, 0 for the empty one, so a decoder that
            // counted one byte too many would answer kTooLarge.
            ASSERT_EQ(dcl::explode(readerOf(whole, piece), writerInto(back), sample.data.size(), &expanded), dcl::kOk);
            EXPECT_TRUE(back == sample.data);
            EXPECT_EQ(expanded, sample.data.size());
        }
    }
    // The reference's streams with every dictionary, far matches across the pieces.
    const QByteArray data = testdata::presentationLike(300000) + randomBytes(9000, 5);
    for (const unsigned dictionary : {1024u, 2048u, 4096u}) {
        QByteArray back;
        EXPECT_EQ(dcl::explode(readerOf(reference::compress(data, 0, dictionary), 333), writerInto(back), data.size()),
                  dcl::kOk);
        EXPECT_TRUE(back == data) << dictionary;
    }
}

TEST(Streamed, failingReadersAndWritersAndALimitPassedAreReported)
{
    const QByteArray data = testdata::presentationLike(200000);
    const QByteArray stream = ours(data);
    QByteArray out;
    const dcl::Reader broken = [](char *, qint64) { return qint64(-1); };
    const dcl::Writer refusing = [](const char *, qint64) { return false; };
    const dcl::Writer discard = [](const char *, qint64) { return true; };

    EXPECT_EQ(dcl::implode(data.size(), broken, dcl::LiteralMode::Ascii, 4096, discard), dcl::kReadFailed);
    // Fewer bytes than announced are a failed read, not a shorter stream.
    EXPECT_EQ(dcl::implode(data.size() + 1, readerOf(data, 5000), dcl::LiteralMode::Ascii, 4096, discard),
              dcl::kReadFailed);
    EXPECT_EQ(dcl::implode(data.size(), readerOf(data, 5000), dcl::LiteralMode::Ascii, 4096, refusing),
              dcl::kWriteFailed);
    EXPECT_EQ(dcl::implode(data.size(), readerOf(data, 5000), dcl::LiteralMode::Ascii, 3000, discard),
              dcl::kBadParameter);

    EXPECT_EQ(dcl::explode(broken, discard, data.size()), dcl::kReadFailed);
    // A reader that fails midway is a failed read, whatever the bits decoded before it said.
    auto given = std::make_shared<qint64>(0);
    // Hands out up to 1000 bytes a call until half the stream is given, then fails. The copy is
    // not clipped to the stream's end, so the test data must compress to at least 2000 bytes. The
    // return type is spelled out because -1 and the count differ in type.
    const dcl::Reader failsMidway = [&, given](char *into, qint64 size) -> qint64 {
        if (*given >= stream.size() / 2)
            return -1;
        const qint64 count = std::min<qint64>(size, 1000);
        std::memcpy(into, stream.constData() + *given, size_t(count));
        *given += count;
        return count;
    };
    EXPECT_EQ(dcl::explode(failsMidway, discard, data.size()), dcl::kReadFailed);
    EXPECT_EQ(dcl::explode(readerOf(stream, 5000), refusing, data.size()), dcl::kWriteFailed);
    EXPECT_EQ(dcl::explode(readerOf(stream, 5000), discard, data.size() - 1), dcl::kTooLarge);
    EXPECT_EQ(dcl::explode(readerOf(QByteArray("\x02\x06", 2), 1), discard, 10), dcl::kBadHeader);
    EXPECT_EQ(dcl::explode(readerOf(QByteArray(), 1), discard, 10), dcl::kBadHeader);
    // Streamed output may already have been handed to the writer before the cut is noticed, so the
    // content of `out` is not checked, just that the call does not report success.
    for (const qsizetype length : {qsizetype(1), qsizetype(2), stream.size() / 3, stream.size() - 1}) {
        out.clear();
        EXPECT_NE(dcl::explode(readerOf(stream.left(length), 4096), writerInto(out), data.size()), dcl::kOk) << length;
    }
    // The crafted stream of 2 GiB is stopped at the limit, having handed on no more than it.
    const QByteArray bomb = longRuns(dcl::kMaxExpanded / 518 + 1);
    qint64 handed = 0;
    // Counts the bytes without keeping them, so a limit that came too late would show in the
    // number and not in memory use.
    const dcl::Writer counting = [&handed](const char *, qint64 size) {
        handed += size;
        return true;
    };
    EXPECT_EQ(dcl::explode(readerOf(bomb, 1 << 16), counting, 1 << 20), dcl::kTooLarge);
    EXPECT_LE(handed, 1 << 20);
}

// 96 MB through the streamed calls take a few megabytes, not the size of what they carry.
TEST(Streamed, memoryStaysSmallWhateverTheSize)
{
    // The input is one pattern repeated, made on demand. A 4096-byte dictionary cannot reach back
    // a whole pattern, so the repetition does not make the work easier.
    const QByteArray pattern = testdata::presentationLike(1 << 20);
    const qint64 size = qint64(96) << 20;
    auto at = std::make_shared<qint64>(0);
    const dcl::Reader generated = [&, at](char *into, qint64 wanted) {
        const qint64 count = std::min(wanted, size - *at);
        // One request may cross the end of the pattern. With a pattern of 1048576 bytes, a request
        // for 4096 at position 1048000 copies 576 bytes from its end, then 3520 from its start.
        for (qint64 done = 0; done < count;) {
            const qint64 offset = (*at + done) % pattern.size();
            const qint64 part = std::min(count - done, pattern.size() - offset);
            std::memcpy(into + done, pattern.constData() + offset, size_t(part));
            done += part;
        }
        *at += count;
        return count;
    };
    QTemporaryDir folder;
    QFile packed(folder.filePath("packed.dcl"));
    ASSERT_TRUE(packed.open(QIODevice::WriteOnly));
    // Read after the pattern exists, so that the growth measured belongs to the two streamed
    // calls.
    const long before = peakMemoryKb();
    ASSERT_EQ(dcl::implode(size, generated, dcl::LiteralMode::Ascii, 4096,
                           [&](const char *data, qint64 count) { return packed.write(data, count) == count; }),
              dcl::kOk);
    // Closing flushes what the file object still buffers, and opening again puts the position back
    // at the start for reading.
    packed.close();
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    qint64 checked = 0;
    bool same = true;
    // Compares each piece as it arrives, since collecting 96 MB would defeat the memory check. The
    // result gathers in one flag, which spares about a hundred million separate expectations.
    // `checked` moves on after the loop because the index already adds `done`.
    const dcl::Writer compare = [&](const char *data, qint64 count) {
        for (qint64 done = 0; done < count; ++done)
            same = same && data[done] == pattern[(checked + done) % pattern.size()];
        checked += count;
        return true;
    };
    qint64 expanded = 0;
    // QFile::read fits the reader's contract as it is: a count, 0 at the end of the file, and -1
    // on an error.
    EXPECT_EQ(dcl::explode([&](char *into, qint64 wanted) { return packed.read(into, wanted); }, compare, size, &expanded),
              dcl::kOk);
    EXPECT_EQ(expanded, size);
    EXPECT_TRUE(same);
    // The allowance is 32 MB for both directions together, a third of the data, so holding the
    // whole input or output in memory would exceed it.
    EXPECT_LT(peakMemoryKb() - before, 32 * 1024);
}
