// The entry windows' benchmarks and their targets.
#include "Targets.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &informe) {
        bool met = benchtargets::within("Counterparty choice of 20,000 within 3x a plain table",
                                        informe.milliseconds("BM_AbrirListaOperadores/iterations:3"),
                                        informe.milliseconds("BM_Base_QTableWidget/iterations:3"), 3.0);
        // The window shows its declaration's totals again as soon as the list closes.
        met &= benchtargets::under("declaration of 50,000 operations refreshed after a list",
                                   informe.milliseconds("BM_RefrescoTrasLista/iterations:5/manual_time"), 500.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
