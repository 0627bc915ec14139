// An archive of 10,000 small entries: its count and names read the way the extraction form
// reads them (one open, every name), against listing the same archive with libzip directly;
// then the whole extraction through clsCompresorZip, for the record.
//
// Target: our listing within 3x of libzip's.

#include "Targets.h"
#include "ZipArchive.h"
#include "clsCompresorZip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <zip.h>

namespace {

// At 500 entries per folder this makes carpeta0 to carpeta19, and the check in BM_Extraccion
// counts on that last folder being full.
constexpr int kEntries = 10000;

bool buildArchive(const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // zip_source_buffer keeps a pointer to these bytes and does not copy them, and libzip reads
    // them only in zip_close, so they must live until then. All entries share the one buffer; the
    // size less 1 leaves out the terminating null.
    static const char content[] = "1349 declarante\r\n2349 operacion\r\n";
    for (int i = 0; i < kEntries; ++i) {
        const QByteArray name = QStringLiteral("carpeta%1/fichero%2.txt").arg(i / 500).arg(i).toUtf8();
        zip_source_t *source = zip_source_buffer(archive, content, sizeof content - 1, 0);
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            return false;
    }
    // libzip writes the file here, so a full disk or an unreadable source shows up as a non-zero
    // result now and not in the loop above.
    return zip_close(archive) == 0;
}

// Members initialise in the order declared: path needs folder, and built needs both, so they must
// not be reordered. The folder is deleted with the object.
struct Archivo {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("grande.zip"));
    bool built = folder.isValid() && buildArchive(path);
};

Archivo &archivo()
{
    // Built on the first call and shared by all the benchmarks. Each one checks built before its
    // loop, which keeps the building out of the timings.
    static Archivo built;
    return built;
}

void BM_NuestraLista(benchmark::State &state)
{
    if (!archivo().built) {
        state.SkipWithError("cannot build the archive");
        return;
    }
    for (auto _ : state) {
        qsizetype names = 0;
        platform::zip::ZipFailure failure;
        // Constructed inside the loop so that every iteration pays for opening the archive, as the
        // libzip baseline does.
        platform::zip::ArchiveReader reader(archivo().path);
        const int count = reader.entryCount(failure);
        for (int index = 0; index < count; ++index)
            names += reader.entryName(index, failure).size();
        if (count != kEntries)
            state.SkipWithError("the listing lost entries");
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_NuestraLista)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Base_ListaLibzip(benchmark::State &state)
{
    if (!archivo().built) {
        state.SkipWithError("cannot build the archive");
        return;
    }
    for (auto _ : state) {
        qsizetype names = 0;
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(archivo().path).constData(), ZIP_RDONLY, &error);
        // A failed open counts as 0 entries, so zip_get_name is never called with a null archive.
        const zip_int64_t count = archive ? zip_get_num_entries(archive, 0) : 0;
        for (zip_int64_t index = 0; index < count; ++index)
            names += qsizetype(std::strlen(zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS)));
        if (archive)
            zip_discard(archive);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_Base_ListaLibzip)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reported only: the whole extraction into a fresh folder, checked, then removed untimed.
void BM_Extraccion(benchmark::State &state)
{
    if (!archivo().built) {
        state.SkipWithError("cannot build the archive");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that reset() can delete the 10,000 extracted files while the timer is
        // paused.
        auto out = std::make_unique<QTemporaryDir>(archivo().folder.filePath(QStringLiteral("outXXXXXX")));
        state.ResumeTiming();
        clsCompresorZip zip;
        const bool done = zip.booDescomprimir(archivo().path, out->path());
        state.PauseTiming();
        // Entries 9500 to 9999 go to carpeta19 (9500 / 500 = 19), so a complete extraction leaves
        // exactly 500 files there.
        if (!done || QDir(out->filePath(QStringLiteral("carpeta19"))).entryList(QDir::Files).size() != 500)
            state.SkipWithError("the extraction failed");
        out.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Extraccion)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        // The names carry the suffix that Iterations(3) adds; changing the iterations means
        // changing them here too.
        return benchtargets::within("our listing of 10,000 entries, against libzip's",
                                    runs.milliseconds("BM_NuestraLista/iterations:3"),
                                    runs.milliseconds("BM_Base_ListaLibzip/iterations:3"), 3.0);
    });
}
