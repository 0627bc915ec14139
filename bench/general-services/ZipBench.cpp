// An archive of 10,000 small entries: its count and names read the way the extraction form
// reads them (one open, every name), against listing the same archive with libzip directly;
// then the whole extraction through clsCompresorZip, for the record. Seven rounds, each
// timing ours and the baseline in turn; the medians are judged.
//
// Target: our listing within 3x of libzip's.

#include "Targets.h"
#include "ZipArchive.h"
#include "clsCompresorZip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <zip.h>

namespace {

constexpr int kEntries = 10000;
constexpr int kRounds = 7;

bool buildArchive(const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    static const char content[] = "1349 declarante\r\n2349 operacion\r\n";
    for (int i = 0; i < kEntries; ++i) {
        const QByteArray name = QStringLiteral("carpeta%1/fichero%2.txt").arg(i / 500).arg(i).toUtf8();
        zip_source_t *source = zip_source_buffer(archive, content, sizeof content - 1, 0);
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            return false;
    }
    return zip_close(archive) == 0;
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    QTemporaryDir folder;
    const QString archivePath = folder.filePath(QStringLiteral("grande.zip"));
    if (!folder.isValid() || !buildArchive(archivePath)) {
        std::printf("cannot build the archive\n");
        return 1;
    }
    qsizetype names = 0;
    auto ours = [&] {
        platform::zip::ZipFailure failure;
        platform::zip::ArchiveReader reader(archivePath);
        const int count = reader.entryCount(failure);
        for (int index = 0; index < count; ++index)
            names += reader.entryName(index, failure).size();
    };
    auto libzip = [&] {
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
        const zip_int64_t count = archive ? zip_get_num_entries(archive, 0) : 0;
        for (zip_int64_t index = 0; index < count; ++index)
            names += qsizetype(std::strlen(zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS)));
        if (archive)
            zip_discard(archive);
    };
    std::vector<double> ourTimes;
    std::vector<double> libzipTimes;
    std::vector<double> extractionTimes;
    for (int round = 0; round < kRounds; ++round) {
        ourTimes.push_back(milliseconds(ours));
        libzipTimes.push_back(milliseconds(libzip));
    }
    for (int round = 0; round < 3; ++round) {
        const QString out = folder.filePath(QStringLiteral("out%1").arg(round));
        QDir().mkpath(out);
        bool done = false;
        extractionTimes.push_back(milliseconds([&] {
            clsCompresorZip zip;
            done = zip.booDescomprimir(archivePath, out);
        }));
        if (!done || QDir(out + QStringLiteral("/carpeta19")).entryList(QDir::Files).size() != 500) {
            std::printf("the extraction failed\n");
            return 1;
        }
        QDir(out).removeRecursively();
    }
    std::printf("%d entries (%lld name characters read)\n", kEntries, static_cast<long long>(names));
    std::printf("%-58s %.1f ms (median of %d)\n", "our count and names, one open", median(ourTimes), kRounds);
    std::printf("%-58s %.1f ms (median of %d)\n", "libzip listing", median(libzipTimes), kRounds);
    std::printf("%-58s %.1f ms (median of 3)\n", "whole extraction through clsCompresorZip", median(extractionTimes));
    benchtargets::within("our listing of 10,000 entries, against libzip's", median(ourTimes), median(libzipTimes), 3.0);
    return 0;
}
