// The PDF417 blocks of the largest data file that eight symbols hold (random bytes, so the
// compression gains nothing): booGenerar end to end, and its steps one by one (control
// record, compression, encoding: segmenting, eight symbols and their bitmap files), with
// zint's own encode and raster of the same eight segments in the same run.
//
// Target: our encoding within 4x of zint's encode and raster.

#include "Pdf417Encoder.h"
#include "Targets.h"
#include "clsCompresorPkware.h"
#include "clsPDF.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>

namespace {

// Prepares one set of files that fills eight PDF417 symbols, then times the whole generation, its
// separate steps and zint on the same segments. The constructor searches for the largest data size
// that still fits, then derives the record, the compressed file and the segment list from it in
// that order. The benchmarks share this single instance through fixture(), which they call before
// their timed loops. setUp gives the encoder the same settings in the preparation and in the
// encoding step, so both cut the data alike.
struct Fixture {
    QTemporaryDir root;
    QString data;        // the data file
    QString withRecord;  // record and data
    QString compressed;
    QByteArray compressedBytes;
    std::vector<std::pair<qsizetype, qsizetype>> segments;

    Fixture()
    {
        // Set before the first generation, so its files go under the temporary root.
        qputenv("QORVA_TEMP_DIR", root.filePath("temp").toUtf8());
        qputenv("QORVA_WINDOWS_DIR", root.filePath("windows").toUtf8());
        QDir().mkpath(root.filePath("windows"));
        // A fixed seed gives the same bytes, and so the same search, in each run.
        QRandomGenerator generator(11);
        QByteArray pool(9000, '\0');
        for (auto &byte : pool)
            byte = char(generator.bounded(256));
        data = root.filePath("data.bin");
        // The largest prefix that still makes eight blocks, by halving.
        const auto fits = [&](qsizetype size) {
            // Each probe overwrites the data file with the first size bytes and runs a complete
            // generation limited to eight blocks; its success is the answer.
            write(data, pool.left(size));
            clsPDF pdf;
            pdf.setIntNum_Maximo_Bloques(8);
            pdf.setStrNF_Origen(data);
            bool record = true;
            return pdf.booGenerar(record);
        };
        // low is taken as fitting and high as not fitting, without testing either. The first probe
        // is 5000, and whichever bound it replaces, the gap halves from 8000 to 4000; after at
        // most 13 probes the bounds are neighbours and low is the largest size that fits.
        qsizetype low = 1000, high = 9000;
        while (high - low > 1) {
            const qsizetype middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        // The last probe may have been one that did not fit, so the file is written again with the
        // chosen size. The control record is computed from this file and must come after it.
        write(data, pool.left(low));
        withRecord = root.filePath("withRecord.bin");
        const QString record = clsPDF().strRegistroControl(QStringLiteral("A1"), data);
        write(withRecord, record.toLatin1() + pool.left(low));
        compressed = root.filePath("compressed.bin");
        clsCompresorPkware().bPKWCompress(withRecord, compressed);
        QFile file(compressed);
        file.open(QIODevice::ReadOnly);
        compressedBytes = file.readAll();

        platform::Pdf417Encoder encoder;
        setUp(encoder);
        platform::Pdf417Encoder::FileObject input;
        encoder.MakeFilenameObject(input, platform::Pdf417Encoder::kInputFile, compressed);
        encoder.PDFEncode(input, 0);
        // A single PDFEncode call leaves the complete list of segments in input; the zint case
        // takes its offsets and lengths from here.
        segments = input.segments;
        std::printf("data %lld bytes, compressed %lld bytes, %zu symbols\n", qlonglong(low),
                    qlonglong(compressedBytes.size()), segments.size());
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // Truncating matters because probes shrink as well as grow: a shorter prefix must not keep
        // the tail of a longer one.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    static void setUp(platform::Pdf417Encoder &encoder)
    {
        encoder.PDFSetDimType(0);
        // The 58 here and the 10 below appear again in the zint case and have to be changed
        // together for the comparison to hold.
        encoder.PDFSetRowCol(58, 0);
        encoder.PDFSetECCPercent(10);
        encoder.MPDFEnable();
        encoder.MPDFBlockCount(-1);
        encoder.PDFOutputAsDIBFile(platform::Pdf417Encoder::kDibAtFullSize, 0);
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void BM_booGenerar(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        clsPDF pdf;
        pdf.setIntNum_Maximo_Bloques(8);
        pdf.setStrNF_Origen(f.data);
        // Passed as a variable and set anew on each pass, so a change made by booGenerar would not
        // reach the next one.
        bool record = true;
        if (!pdf.booGenerar(record) || pdf.intNum_Bloques() != 8)
            state.SkipWithError("the run failed");
    }
}
BENCHMARK(BM_booGenerar)->Unit(benchmark::kMillisecond);

void BM_StepRecord(benchmark::State &state)
{
    Fixture &f = fixture();
    clsPDF pdf;
    for (auto _ : state)
        benchmark::DoNotOptimize(pdf.strRegistroControl(QStringLiteral("A1"), f.data));
}
BENCHMARK(BM_StepRecord)->Unit(benchmark::kMillisecond);

void BM_StepCompression(benchmark::State &state)
{
    Fixture &f = fixture();
    // A separate target keeps compressed.bin, which the encoding step reads, untouched.
    const QString target = f.root.filePath("compressed2.bin");
    for (auto _ : state)
        clsCompresorPkware().bPKWCompress(f.withRecord, target);
}
BENCHMARK(BM_StepCompression)->Unit(benchmark::kMillisecond);

void BM_StepEncoding(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        platform::Pdf417Encoder encoder;
        Fixture::setUp(encoder);
        platform::Pdf417Encoder::FileObject input, output;
        encoder.MakeFilenameObject(input, platform::Pdf417Encoder::kInputFile, f.compressed);
        int written = 0;
        // Each call returns the number of the next block, and a value of zero or less ends the
        // loop. The image is made between two calls, while that block is the current one.
        for (int32_t block; (block = encoder.PDFEncode(input, 0)) > 0;) {
            encoder.MakeFilenameObject(output, platform::Pdf417Encoder::kOutputFile,
                                       f.root.filePath(QStringLiteral("block%1.bmp").arg(block)));
            int32_t bytes = 0;
            // Adds 1 when the image call returns 0, so one failed image leaves the total below
            // eight and fails the run.
            written += encoder.PDFMakeImage(output, bytes) == 0;
        }
        if (written != 8)
            state.SkipWithError("not eight blocks");
    }
}
BENCHMARK(BM_StepEncoding)->Unit(benchmark::kMillisecond);

void BM_ZintEncodeAndRaster(benchmark::State &state)
{
    Fixture &f = fixture();
    const int count = int(f.segments.size());
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            // Offset and length refer to the compressed bytes, so zint encodes the same data as
            // our encoder.
            const auto [offset, length] = f.segments[size_t(i)];
            zint_symbol *symbol = ZBarcode_Create();
            symbol->symbology = BARCODE_PDF417;
            symbol->input_mode = DATA_MODE;
            // The error correction level is worked out with our encoder's own functions, so both
            // draw symbols with equal protection. The last argument of dataCodewordsFor is true
            // for the final segment only, i = 7 of 8.
            symbol->option_1 = platform::Pdf417Encoder::eccLevelFor(
                platform::Pdf417Encoder::dataCodewordsFor(length, true, i + 1 == count), 10);
            symbol->option_3 = 58;
            // zint numbers the symbols of a sequence from 1, and the same id on all of them marks
            // them as one set.
            symbol->structapp.index = i + 1;
            symbol->structapp.count = count;
            std::strcpy(symbol->structapp.id, "123456789");
            // Results below ZINT_ERROR are warnings and are accepted. The error text lives in the
            // symbol, so it is read before the symbol is deleted.
            if (ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char *>(f.compressedBytes.constData()) + offset,
                                           int(length), 0) >= ZINT_ERROR)
                state.SkipWithError(symbol->errtxt);
            ZBarcode_Delete(symbol);
        }
    }
}
BENCHMARK(BM_ZintEncodeAndRaster)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Compares our encoding step alone, without record or compression, because zint starts from
    // data that is already compressed.
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        return benchtargets::within("encoding within 4x of zint's encode and raster", runs.milliseconds("BM_StepEncoding"),
                                    runs.milliseconds("BM_ZintEncodeAndRaster"), 4.0);
    });
}
