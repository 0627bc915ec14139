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
        met &= benchtargets::within("Declaration refresh after a list within 1.5x one load",
                                    informe.milliseconds("BM_RefrescoTrasLista/iterations:5/manual_time"),
                                    informe.milliseconds("BM_Base_CargaDeclaracion/iterations:5"), 1.5);
        return met;
    });
}
