// Upgrade of a write database with 100 declarations and 50,000 operations and rectifications.
// Baseline, same run: the same rows carried by one ATTACH and one INSERT ... SELECT per user
// table into a copy of the template, on the same engine, each upgrade beside its baseline.
// Target: within 3 times the baseline.
#include "Targets.h"
#include "BDEscrituraDatos.h"
#include "ClsConfInstalacion.h"
#include "ClsConversionBD.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString distFile(const char *p_Nombre)
{
    return qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT)) + u'/' +
           QString::fromLatin1(p_Nombre);
}

// The old write database (version 1) and a template of version 2, made once.
struct Datos {
    QTemporaryDir carpeta;
    QString vieja;
    QString plantilla;
    Datos()
    {
        vieja = carpeta.filePath(QStringLiteral("VIEJA.MDB"));
        plantilla = carpeta.filePath(QStringLiteral("QORVAW10VB.MDB"));
        QFile::copy(distFile("QORVAW10VB.MDB"), vieja);
        QFile::copy(distFile("QORVAW10VB.MDB"), plantilla);
        QFile::copy(distFile("QORVAN10.MDB"), carpeta.filePath(QStringLiteral("QORVAN10.MDB")));
        platform::EngineError error;
        {
            auto bd = platform::Database::open(plantilla, false, false, error);
            bd->execute(QStringLiteral("INSERT INTO T_VERSION VALUES (2)"));
        }
        auto bd = platform::Database::open(vieja, false, false, error);
        datosescritura::rellenar(*bd, 100, 25000);
    }
};

Datos &datos()
{
    static Datos unica;
    return unica;
}

double actualizar()
{
    const QString escritura = datos().carpeta.filePath(QStringLiteral("QORVAW10.MDB"));
    QFile::remove(escritura);
    QFile::copy(datos().vieja, escritura);
    QFile::remove(datos().carpeta.filePath(QStringLiteral("QORVAW10_V1.MDB")));
    QFile ini(datos().carpeta.filePath(QStringLiteral("QORVA_2010.INI")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Instalacion]\r\nPrimeraVez=N\r\n");
    ini.close();
    QElapsedTimer reloj;
    reloj.start();
    auto conversor = std::make_shared<ClsConversionBD>();
    QORVA_MAIN::RegistrarTablasEscritura(*conversor);
    ClsConfInstalacion instalacion(datos().carpeta.path());
    instalacion.strBDVacia = QStringLiteral("QORVAW10VB.MDB");
    instalacion.clsConverBD = conversor;
    instalacion.AgregarArchivosRed(escritura, QStringLiteral("BD_ESCRITURA"));
    instalacion.StrFicheroINI = ini.fileName();
    const bool hecho = instalacion.booCompletarInstalacion();
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    return hecho ? ms : -1;
}

double plano()
{
    const QString destino = datos().carpeta.filePath(QStringLiteral("PLANO.MDB"));
    QFile::remove(destino);
    QElapsedTimer reloj;
    reloj.start();
    QFile::copy(datos().plantilla, destino);
    platform::EngineError error;
    auto bd = platform::Database::open(destino, true, false, error);
    if (!bd)
        return -1;
    bd->execute(QStringLiteral("ATTACH DATABASE ? AS origen"), {datos().vieja});
    {
        platform::Transaction transaccion(*bd);
        for (const QString &tabla : datosescritura::tablasUsuario())
            bd->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM origen.%1").arg(tabla));
        transaccion.commit();
    }
    bd->execute(QStringLiteral("DETACH DATABASE origen"));
    bd.reset();
    return double(reloj.nsecsElapsed()) / 1e6;
}

void Actualizacion(benchmark::State &state)
{
    platform::ScopedMessageBox cajas;
    double total = 0;
    double base = 0;
    for (auto _ : state) {
        const double ms = actualizar();
        state.PauseTiming();
        const double ms0 = plano();
        state.ResumeTiming();
        if (ms < 0 || ms0 < 0) {
            state.SkipWithError("an upgrade failed");
            return;
        }
        total += ms;
        base += ms0;
    }
    const double n = double(state.iterations());
    state.counters["upgrade_ms"] = total / n;
    state.counters["plain_ms"] = base / n;
    state.counters["ratio"] = total / base;
}
BENCHMARK(Actualizacion)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The program's targets: the upgrade here, the backup save and restore (CopiaSeguridadBench.cpp).
int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        const std::string caso = "Actualizacion/iterations:1";
        bool met = benchtargets::within("upgrade of 50,000 rows, against ATTACH and INSERT ... SELECT",
                                        runs.counter(caso, "upgrade_ms"), runs.counter(caso, "plain_ms"), 3.0);
        const std::string copia = "CopiaSeguridad/iterations:3";
        met &= benchtargets::under("backup save of 50,000 operations, its check included", runs.counter(copia, "save_ms"),
                                   1000.0);
        met &= benchtargets::under("backup restore of 50,000 operations, checks included",
                                   runs.counter(copia, "restore_ms"), 1000.0);
        met &= benchtargets::within("backup save, against copying the database and compressing it with zlib",
                                    runs.counter(copia, "save_ms"), runs.counter("CopiaYZlib/iterations:3", "plain_ms"),
                                    2.0);
        const std::string grande = "CopiaSeguridadGrande/iterations:1/repeats:1";
        std::printf("backup of a database of %.0f MB: save %.0f ms, restore %.0f ms\n",
                    runs.counter(grande, "database_mb"), runs.counter(grande, "save_ms"),
                    runs.counter(grande, "restore_ms"));
        // The peak below bounds the large case only when that case ran on a database of its size.
        const double megas = runs.counter(grande, "database_mb");
        met &= benchtargets::report("backup save and restore of a database of 500 MB", runs.runs(grande) > 0,
                                    megas >= 450, benchtargets::number("%.0f MB", megas), "-", "-", ">= 450 MB",
                                    benchtargets::number("%.0f MB", megas));
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
