// The print module's volume paths, each against a baseline in the same run:
//  - the mark H census of a 50,001-record data file against a plain line read of that file;
//  - 3,500 error-file entries with continuation lines through booActualizarFicheroErrores
//    against writing the same bytes directly.
#include "ClsGestorErrores.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "clsInspectorFicheros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &carpeta()
{
    static QTemporaryDir folder;
    return folder;
}

QString ficheroDatos()
{
    static const QString path = [] {
        const QString file = carpeta().filePath(QStringLiteral("datos.txt"));
        QByteArray bytes = "1" + QByteArray(499, ' ') + "\r\n";
        const QByteArray line = "2" + QByteArray(499, '0') + "\r\n";
        bytes.reserve(line.size() * 50001);
        for (int i = 0; i < 50000; ++i)
            bytes += line;
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return file;
    }();
    return path;
}

void BM_Base_LecturaDeLineas(benchmark::State &state)
{
    const QString file = ficheroDatos();
    for (auto _ : state) {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        int lines = 0;
        char buffer[1024];
        while (in.readLine(buffer, sizeof buffer) > 0)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Base_LecturaDeLineas)->Unit(benchmark::kMillisecond);

void BM_MarcaH(benchmark::State &state)
{
    const QString file = ficheroDatos();
    for (auto _ : state) {
        gmi::clsInspectorFicheros inspector;
        if (!inspector.booCalculoGeneral_MarcaH(file, 0))
            state.SkipWithError("mark H not found");
    }
}
BENCHMARK(BM_MarcaH)->Unit(benchmark::kMillisecond);

constexpr int kEntradas = 3500;

QString descripcion(int i) { return QStringLiteral("Descripción larga de la entrada %1 ").arg(i).repeated(6).trimmed(); }

std::unique_ptr<platform::Database> &baseLectura()
{
    static std::unique_ptr<platform::Database> database = [] {
        platform::EngineError error;
        QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
        return platform::Database::open(QDir(dist).filePath(QStringLiteral("QORVAR10.MDB")), false, true, error);
    }();
    return database;
}

void BM_FicheroErrores(benchmark::State &state)
{
    platform::ScopedMessageBox boxes;
    if (!baseLectura()) {
        state.SkipWithError("no read database");
        return;
    }
    const QString file = carpeta().filePath(QStringLiteral("errores.txt"));
    QStringList descripciones;
    for (int i = 0; i < kEntradas; ++i)
        descripciones << descripcion(i);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Loading the layouts is the run's start-up, not the writing measured here.
        state.PauseTiming();
        auto errores = std::make_unique<gmi::ClsGestorErrores>();
        errores->strFicheroErrores = file;
        errores->lngNumMaximoErrores = 0;
        errores->booInicializar(*baseLectura(), QStringLiteral("MI_FORMATO_LOG"));
        state.ResumeTiming();
        errores->booAbrirFicErrores();
        for (int i = 0; i < kEntradas; ++i)
            errores->booActualizarFicheroErrores(i, QStringLiteral("862"), QStringLiteral("GRV"), descripciones[i],
                                                 QStringLiteral("REF0000000001"));
        errores->booCerrarFicErrores();
        state.PauseTiming();
        errores.reset();
        bytes = QFileInfo(file).size();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_FicheroErrores)->Unit(benchmark::kMillisecond);

void BM_Base_EscrituraDirecta(benchmark::State &state)
{
    const QString source = carpeta().filePath(QStringLiteral("errores.txt"));
    QFile in(source);
    in.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = in.readAll().split('\n');
    const QString file = carpeta().filePath(QStringLiteral("directo.txt"));
    for (auto _ : state) {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        for (const QByteArray &line : lines) {
            out.write(line);
            out.write("\n");
        }
        out.close();
    }
}
BENCHMARK(BM_Base_EscrituraDirecta)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        bool met = benchtargets::withinBoth(runs, "mark H census of 50,001 records, against a line read", "BM_MarcaH",
                                            "BM_Base_LecturaDeLineas", 3.0);
        met &= benchtargets::withinBoth(runs, "3,500 error entries with continuations, against direct writes",
                                        "BM_FicheroErrores", "BM_Base_EscrituraDirecta", 5.0);
        return met;
    });
}
