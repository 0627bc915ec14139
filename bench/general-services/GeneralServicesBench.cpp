// A 25 MB presentation-like file (500-character records, CRLF) through our implode and
// explode, with zlib (level 6) and the reference implode/explode on the same data in the same
// run; and the file digest against QCryptographicHash over the same file, with and without a
// progress receiver. Each codec case reports its ratio (compressed / original) and MB/s.
//
// Targets: our implode at least as fast as the reference and within 8x of zlib's compression
// time, our explode within 2x of zlib's inflate, our size within 5% of the reference;
// DigestFileToHexStr within 1.5x of QCryptographicHash (2x with a receiver). Each target is
// said met or missed after the table.

#include "PkwareDcl.h"
#include "PresentationLikeData.h"
#include "ReferenceDcl.h"
#include "Targets.h"
#include "clsMD5.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

// Measures compression, expansion and file hashing over one block of 26,214,400 generated bytes.
// data() supplies that block to all the codec cases and to the file that the two digest cases
// read. The codec cases pass their compressed size to report(), and main reads times and ratios
// back by run name to judge them against each other. Expansion cases prepare their compressed
// input before the timed loop.
constexpr qsizetype kSize = 25 << 20;

const QByteArray &data()
{
    static const QByteArray bytes = testdata::presentationLike(kSize);
    return bytes;
}

// Throughput is counted in original bytes for compression and expansion alike, so the MB/s figures
// can be compared. A ratio of 0.25 means the stream takes a quarter of the original.
void report(benchmark::State &state, qsizetype compressed)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
    state.counters["ratio"] = double(compressed) / double(kSize);
}

void BM_OurImplode(benchmark::State &state)
{
    QByteArray stream;
    for (auto _ : state)
        platform::dcl::implode(data(), platform::dcl::LiteralMode::Ascii, 4096, stream);
    report(state, stream.size());
}

void BM_ReferenceImplode(benchmark::State &state)
{
    QByteArray stream;
    for (auto _ : state)
        stream = reference::compress(data(), 1, 4096);
    report(state, stream.size());
}

QByteArray deflated()
{
    // compressBound gives the worst-case size, so the buffer cannot be too small. size goes in as
    // the capacity and comes back as the real length, to which the buffer is then cut.
    uLongf size = compressBound(uLong(kSize));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data().constData()),
              uLong(kSize), 6);
    out.truncate(qsizetype(size));
    return out;
}

void BM_ZlibCompress(benchmark::State &state)
{
    QByteArray out;
    for (auto _ : state)
        out = deflated();
    report(state, out.size());
}

void BM_OurExplode(benchmark::State &state)
{
    QByteArray stream;
    platform::dcl::implode(data(), platform::dcl::LiteralMode::Ascii, 4096, stream);
    QByteArray back;
    // Checks the status and the length; the bytes themselves are not compared with the original.
    for (auto _ : state)
        if (platform::dcl::explode(stream, back) != platform::dcl::kOk || back.size() != kSize)
            state.SkipWithError("explode failed");
    report(state, stream.size());
}

void BM_ReferenceExplode(benchmark::State &state)
{
    // Expands the reference's own stream, so its time and ratio belong to its own compression.
    const QByteArray stream = reference::compress(data(), 1, 4096);
    for (auto _ : state)
        if (!reference::expand(stream))
            state.SkipWithError("explode failed");
    report(state, stream.size());
}

void BM_ZlibInflate(benchmark::State &state)
{
    const QByteArray stream = deflated();
    QByteArray out(kSize, Qt::Uninitialized);
    for (auto _ : state) {
        // uncompress overwrites size with the length it produced, so the capacity has to be set
        // again on each pass.
        uLongf size = uLongf(kSize);
        uncompress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(stream.constData()),
                   uLong(stream.size()));
    }
    report(state, stream.size());
}

// path is initialised from folder and must stay declared after it. The file object closes at the
// end of the constructor, so the data is on disk before a digest opens it.
struct DigestFile {
    QTemporaryDir folder;
    QString path = folder.filePath("data.txt");
    DigestFile()
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(data());
    }
};

// The static object keeps the temporary folder, and with it the file, until the program ends.
const QString &digestFile()
{
    static DigestFile file;
    return file.path;
}

// Takes the text out of each progress notice, so the case with a receiver includes the cost of a
// callback that does something.
class Receiver : public ReceptorProgreso {
public:
    void ControlProceso(Collection &progreso) override { last = progreso.item(1).toString(); }
    QString last;
};

void BM_QtHashOfFile(benchmark::State &state)
{
    // Opening and reading the file is part of the measured time, as it is when the other case gets
    // only a path.
    for (auto _ : state) {
        QFile file(digestFile());
        file.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&file);
        benchmark::DoNotOptimize(hash.result());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

void BM_DigestFile(benchmark::State &state)
{
    clsMD5 digest;
    Receiver receiver;
    // Argument 0 runs without a receiver and 1 with it; DoNotOptimize keeps the unused result from
    // being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(digest.DigestFileToHexStr(digestFile(), 0, std::nullopt, state.range(0) ? &receiver : nullptr));
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

}  // namespace

BENCHMARK(BM_OurImplode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceImplode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurExplode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceExplode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtHashOfFile)->Unit(benchmark::kMillisecond);
// The two arguments give the runs BM_DigestFile/0 and BM_DigestFile/1, the names main looks up.
BENCHMARK(BM_DigestFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        using benchtargets::within;
        const auto ms = [&runs](const char *run) { return runs.milliseconds(run); };
        // The last argument is the allowed multiple of the second figure; 1.0 leaves no margin
        // over the reference.
        bool met = within("our implode, against the reference implode", ms("BM_OurImplode"), ms("BM_ReferenceImplode"), 1.0);
        met &= within("our implode, against zlib's compression", ms("BM_OurImplode"), ms("BM_ZlibCompress"), 8.0);
        met &= within("our explode, against zlib's inflate", ms("BM_OurExplode"), ms("BM_ZlibInflate"), 2.0);
        // Compares ratios instead of times: with a reference ratio of 0.20, ours may reach 0.21.
        // Using &= and not && means that later targets are still evaluated after a miss.
        met &= within("our compressed size, against the reference", runs.counter("BM_OurImplode", "ratio"),
                      runs.counter("BM_ReferenceImplode", "ratio"), 1.05);
        met &= within("DigestFileToHexStr, against QCryptographicHash", ms("BM_DigestFile/0"), ms("BM_QtHashOfFile"), 1.5);
        met &= within("DigestFileToHexStr with a receiver, against it", ms("BM_DigestFile/1"), ms("BM_QtHashOfFile"), 2.0);
        return met;
    });
}
