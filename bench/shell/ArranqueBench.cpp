// From process start to the main window shown: the main program (the shipped databases in a
// program folder of its own, the automatic backup inactive) against a bare window.
// Target: under one second, and within five times the bare window.

#include "Targets.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString distFile(const char *name)
{
    const QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
    return dist + u'/' + QString::fromLatin1(name);
}

// A program folder with the shipped files, settings that skip nothing the user would see.
QTemporaryDir &carpetaPrograma()
{
    static QTemporaryDir carpeta;
    static bool lista = false;
    if (!lista) {
        for (const char *nombre : {"QORVAR10.MDB", "QORVAW10.MDB", "QORVAW10VB.MDB", "QORVAN10.MDB", "TRUSK"})
            QFile::copy(distFile(nombre), carpeta.filePath(QString::fromLatin1(nombre)));
        QFile ini(carpeta.filePath(QStringLiteral("QORVA_2010.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Opciones]\r\nIdioma=C\r\n[TRUSK]\r\nActiva=N\r\n[Instalacion]\r\nPrimeraVez=N\r\n");
        QDir().mkpath(carpeta.filePath(QStringLiteral("usuario")));
        lista = true;
    }
    return carpeta;
}

// Milliseconds from the start of the program to its "shown".
double medir(const QString &programa)
{
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QORVA_PROGRAM_DIR"), carpetaPrograma().path());
    entorno.insert(QStringLiteral("QORVA_WINDOWS_DIR"), carpetaPrograma().filePath(QStringLiteral("usuario")));
    if (!entorno.contains(QStringLiteral("QT_QPA_PLATFORM")))
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    QElapsedTimer reloj;
    reloj.start();
    proceso.start(programa, {});
    while (proceso.waitForReadyRead(30000))
        if (proceso.readAllStandardOutput().contains("shown"))
            break;
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    proceso.waitForFinished(30000);
    return proceso.exitCode() == 0 ? ms : -1;
}

void Arranque(benchmark::State &state)
{
    const QString principal = QStringLiteral(BENCH_DIR "/bench_shell_arranque");
    const QString desnuda = QStringLiteral(BENCH_DIR "/bench_shell_ventana");
    double total = 0;
    double base = 0;
    for (auto _ : state) {
        const double ms = medir(principal);
        state.PauseTiming();
        const double ms0 = medir(desnuda);
        state.ResumeTiming();
        if (ms < 0 || ms0 < 0) {
            state.SkipWithError("a program did not reach its window");
            return;
        }
        total += ms;
        base += ms0;
    }
    const double n = double(state.iterations());
    state.counters["main_ms"] = total / n;
    state.counters["bare_ms"] = base / n;
    state.counters["ratio"] = total / base;
}
BENCHMARK(Arranque)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        const std::string caso = "Arranque/iterations:2";
        const double principal = runs.counter(caso, "main_ms");
        bool met = benchtargets::under("from start to the main window", principal, 1000.0);
        met &= benchtargets::within("from start to the main window, against a bare window", principal,
                                    runs.counter(caso, "bare_ms"), 5.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
