// Keyed-collection costs on the paths where volume flows: property reads and writes by key,
// and draining a long list from the front. The std::unordered_map run is the baseline.
// Targets: a lookup within 3 times the baseline, a replace within 6; ten times the items
// drained within 20 times the time.
#include "Targets.h"
#include "Collection.h"

#include <benchmark/benchmark.h>
#include <unordered_map>

namespace {

QStringList propertyNames()
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("PROPIEDAD_%1").arg(i);
    return names;
}

void BM_BaselineHashLookup(benchmark::State &state)
{
    const QStringList names = propertyNames();
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < names.size(); ++i)
        map[names[i].toUpper().toStdString()] = i;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(names[i % names.size()].toUpper().toStdString()));
        ++i;
    }
}
BENCHMARK(BM_BaselineHashLookup);

void BM_CollectionLookupByKey(benchmark::State &state)
{
    const QStringList names = propertyNames();
    Collection c;
    for (int i = 0; i < names.size(); ++i)
        c.add(i, names[i]);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.find(names[i % names.size()]));
        ++i;
    }
}
BENCHMARK(BM_CollectionLookupByKey);

void BM_CollectionReplaceByKey(benchmark::State &state)
{
    const QStringList names = propertyNames();
    Collection c;
    for (int i = 0; i < names.size(); ++i)
        c.add(i, names[i]);
    int i = 0;
    for (auto _ : state) {
        c.replace(names[i % names.size()], Variant(int32_t(i)));
        ++i;
    }
}
BENCHMARK(BM_CollectionReplaceByKey);

void BM_CollectionDrainFromFront(benchmark::State &state)
{
    for (auto _ : state) {
        Collection c;
        for (int64_t i = 0; i < state.range(0); ++i)
            c.add(int32_t(i));
        while (c.count() > 0)
            c.removeAt(1);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CollectionDrainFromFront)->Arg(5000)->Arg(50000)->Complexity();

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        using benchtargets::within;
        bool met = within("lookup by key, against std::unordered_map", runs.milliseconds("BM_CollectionLookupByKey"),
                          runs.milliseconds("BM_BaselineHashLookup"), 3.0);
        met &= within("replace by key, against std::unordered_map lookup", runs.milliseconds("BM_CollectionReplaceByKey"),
                      runs.milliseconds("BM_BaselineHashLookup"), 6.0);
        // Lists of 50,000 rows are emptied from the front; a quadratic drain would take seconds.
        met &= benchtargets::under("draining 50,000 from the front", runs.milliseconds("BM_CollectionDrainFromFront/50000"),
                                   200.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
