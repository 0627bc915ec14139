// Saving 50,000 declarant instances through the connection DEC_DATOS_PERSONA: each save
// generates its INSERT from the instance and runs it through the storage interface as one
// transaction (a savepoint of the batch's transaction, as a bulk load would hold). The
// baseline inserts the same rows with one prepared, bound statement in the same run. Target:
// the generation and the save each within 10 times the baseline.
#include "Targets.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "clsGestorConexSQL.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kInstancias = 50000;

// The definitions and connections of the built read database, loaded once.
struct Definiciones {
    clsgestorObjetos objetos;
    clsGestorConexSQL conexiones;
    bool correcto = false;

    Definiciones()
    {
        // The connection lives only as long as this constructor, while the two managers go on
        // being used, so they work from what they loaded here. The order of the && chain matters:
        // Dtb() is dereferenced only after booConectar has succeeded.
        clsInterfazAlmacDAO36 lectura;
        correcto = lectura.booConectar(QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAR10.MDB"), false, true) &&
                   objetos.booCargarGestorObjetos(*lectura.Dtb(), QStringLiteral("OBJETOS")) &&
                   conexiones.booCargarConexiones(lectura);
    }
};

Definiciones &definiciones()
{
    static Definiciones cargadas;
    return cargadas;
}

// A new, empty write database (a copy of the built template, so that its tables are the
// program's own) held by a storage interface.
struct BaseEscritura {
    // Declared before the storage interface so that it is destroyed after it: the connection goes
    // first, then the folder with the database file.
    QTemporaryDir carpeta;
    clsInterfazAlmacDAO36 almacen;
    bool correcto = false;

    BaseEscritura()
    {
        const QString ruta = carpeta.filePath(QStringLiteral("QORVAW10.MDB"));
        // QFile::copy passes on the template's permissions, so the copy is made writable before it
        // is opened.
        correcto = QFile::copy(QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAW10VB.MDB"), ruta) &&
                   QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                   almacen.booConectar(ruta, false, false);
    }
};

// Eight digits padded with zeros and a fixed letter: 42 gives 00000042A. Different i give
// different values, so no two rows of a batch share one.
QString nif(int i)
{
    return QStringLiteral("%1A").arg(i, 8, 10, QLatin1Char('0'));
}

// The apostrophe has to be doubled when the name is written into the text of an INSERT, and goes
// as it is in a bound value, so the two ways of saving differ in work here.
QString nombre(int i)
{
    return QStringLiteral("Empresa O'Neill %1").arg(i);
}

// The causes are tested from the root outwards, since a failed load or a message box would also
// explain a failed save, and one message is reported. Items are counted over the passes: 3 x
// 50,000 = 150,000.
void comprobar(benchmark::State &state, platform::ScopedMessageBox &box, bool correcto)
{
    if (!definiciones().correcto)
        state.SkipWithError("the read database could not be loaded");
    else if (!box->shown().isEmpty())
        state.SkipWithError(box->shown().first().text.toStdString().c_str());
    else if (!correcto)
        state.SkipWithError("a save failed");
    state.SetItemsProcessed(state.iterations() * kInstancias);
}

void BM_Base_InsercionEnlazada(benchmark::State &state)
{
    platform::ScopedMessageBox box;
    bool correcto = true;
    for (auto _ : state) {
        // Copying the template and opening it are set-up, so they fall in a pause, as does
        // removing the database at the end of the pass. The commit stays inside the measured time.
        state.PauseTiming();
        auto base = std::make_unique<BaseEscritura>();
        correcto = correcto && base->correcto;
        state.ResumeTiming();
        platform::Database &db = *base->almacen.Dtb();
        platform::Transaction lote(db);
        for (int i = 0; i < kInstancias; ++i)
            db.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                       platform::Bindings{Variant(nif(i)), Variant(nombre(i))});
        lote.commit();
        state.PauseTiming();
        base.reset();
        state.ResumeTiming();
    }
    comprobar(state, box, correcto);
}
// Fixing the iterations adds /iterations:3 to the benchmark's name, and main looks the results up
// by that full name; the two must change together.
BENCHMARK(BM_Base_InsercionEnlazada)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GenerarINSERT(benchmark::State &state)
{
    platform::ScopedMessageBox box;
    Definiciones &d = definiciones();
    Collection datos;
    Collection declarante;
    d.objetos.booCrearObjeto(QStringLiteral("DECLARANTE"), declarante);
    datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
    bool correcto = true;
    for (auto _ : state) {
        for (int i = 0; i < kInstancias && correcto; ++i) {
            d.objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), Variant(nif(i)), declarante);
            Collection sentencias;
            correcto = d.conexiones.booGenerarINSERT(QStringLiteral("DEC_DATOS_PERSONA"), datos, d.objetos, sentencias);
            // The statements are not run here, so this keeps the compiler from dropping work whose
            // result is unused.
            benchmark::DoNotOptimize(sentencias);
        }
    }
    comprobar(state, box, correcto);
}
BENCHMARK(BM_GenerarINSERT)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GuardarInstancias(benchmark::State &state)
{
    platform::ScopedMessageBox box;
    Definiciones &d = definiciones();
    bool correcto = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto base = std::make_unique<BaseEscritura>();
        correcto = correcto && base->correcto;
        Collection datos;
        Collection declarante;
        d.objetos.booCrearObjeto(QStringLiteral("DECLARANTE"), declarante);
        datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
        state.ResumeTiming();
        platform::Transaction lote(*base->almacen.Dtb());
        for (int i = 0; i < kInstancias && correcto; ++i) {
            d.objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), Variant(nif(i)), declarante);
            d.objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NOM"), Variant(nombre(i)), declarante);
            Collection sentencias;
            // A failed generation short-circuits the save, and correcto then ends the loop;
            // comprobar turns that into an error for the benchmark.
            correcto = d.conexiones.booGenerarINSERT(QStringLiteral("DEC_DATOS_PERSONA"), datos, d.objetos, sentencias) &&
                       base->almacen.booEjecutarListaSQL(sentencias, true, true);
        }
        lote.commit();
        state.PauseTiming();
        base.reset();
        state.ResumeTiming();
    }
    comprobar(state, box, correcto);
}
BENCHMARK(BM_GuardarInstancias)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        using benchtargets::within;
        // Both figures are held against this one baseline from the same run, so a slower machine
        // moves the limits with it: 300 ms here would allow 3,000 ms for each.
        const double base = runs.milliseconds("BM_Base_InsercionEnlazada/iterations:3");
        bool met = within("50,000 INSERTs generated from instances, against bound INSERTs",
                          runs.milliseconds("BM_GenerarINSERT/iterations:3"), base, 10.0);
        met &= within("50,000 instances saved, against bound INSERTs", runs.milliseconds("BM_GuardarInstancias/iterations:3"),
                      base, 10.0);
        return met;
    });
}
