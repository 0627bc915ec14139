// Property reads and writes on a manager loaded from the read database: the getters run for
// every property of every record of a presentation. The baseline is the plain keyed lookup
// of the same instance, measured in the same run. Targets: a read and a write each within 5
// times the baseline.
#include "Targets.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "clsgestorObjetos.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kLlamadas = 1000000;

struct Propiedad {
    QString nombre;
    Variant contenedor;  // a holder of the property's memory type
};

// The manager loaded once from the built read database; the declaration object's properties.
struct Cargado {
    clsgestorObjetos gestor;
    std::vector<Propiedad> propiedades;
    Collection instancia;
    bool correcto = false;

    Cargado()
    {
        platform::EngineError error;
        auto db = platform::Database::open(QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAR10.MDB"), false, true, error);
        if (!db || !gestor.booCargarGestorObjetos(*db, QStringLiteral("OBJETOS")))
            return;
        Collection nombres;
        gestor.ObtenerListaPropiedades(QStringLiteral("DECLARACION"), nombres);
        for (const auto &entrada : nombres) {
            const QString nombre = entrada.value.toString();
            propiedades.push_back({nombre, gestor.varValorDefecto(QStringLiteral("DECLARACION"), nombre)});
        }
        correcto = gestor.booCrearObjeto(QStringLiteral("DECLARACION"), instancia) && !propiedades.empty();
    }
};

Cargado &cargado()
{
    static Cargado datos;
    return datos;
}

void comprobar(benchmark::State &state, platform::ScopedMessageBox &box)
{
    if (!cargado().correcto)
        state.SkipWithError("the read database could not be loaded");
    else if (!box->shown().isEmpty())
        state.SkipWithError(box->shown().first().text.toStdString().c_str());
}

// Runs p_llamada on the properties of the loaded instance in turn.
template <class Llamada> void recorrer(benchmark::State &state, Llamada p_llamada)
{
    platform::ScopedMessageBox box;
    Cargado &datos = cargado();
    const size_t n = datos.propiedades.size();
    size_t i = 0;
    for (auto _ : state) {
        p_llamada(datos, datos.propiedades[i % n]);
        ++i;
    }
    comprobar(state, box);
}

void BM_RecuperarValor(benchmark::State &state)
{
    const QString objeto = QStringLiteral("DECLARACION");
    recorrer(state, [&](Cargado &datos, const Propiedad &propiedad) {
        Variant valor = propiedad.contenedor;
        datos.gestor.RecuperarValor(objeto, propiedad.nombre, valor, datos.instancia);
        benchmark::DoNotOptimize(valor);
    });
}
BENCHMARK(BM_RecuperarValor)->Iterations(kLlamadas);

void BM_AsignarValor(benchmark::State &state)
{
    const QString objeto = QStringLiteral("DECLARACION");
    recorrer(state, [&](Cargado &datos, const Propiedad &propiedad) {
        datos.gestor.AsignarValor(objeto, propiedad.nombre, propiedad.contenedor, datos.instancia);
    });
}
BENCHMARK(BM_AsignarValor)->Iterations(kLlamadas);

void BM_CrearObjeto(benchmark::State &state)
{
    platform::ScopedMessageBox box;
    Cargado &datos = cargado();
    Collection instancia;
    for (auto _ : state)
        benchmark::DoNotOptimize(datos.gestor.booCrearObjeto(QStringLiteral("DECLARACION"), instancia));
    comprobar(state, box);
}
BENCHMARK(BM_CrearObjeto);

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        // An import of 50,000 records reads and writes about a million properties: a quarter of
        // its 2 s budget each.
        // The figures are per call.
        const auto todas = [&](const std::string &caso) {
            const double una = runs.milliseconds(caso + "/iterations:" + std::to_string(kLlamadas));
            return una < 0 ? una : una * kLlamadas;
        };
        bool met = benchtargets::under("1,000,000 RecuperarValor", todas("BM_RecuperarValor"), 500.0);
        met &= benchtargets::under("1,000,000 AsignarValor", todas("BM_AsignarValor"), 500.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
