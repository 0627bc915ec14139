// Opening the counterparty choice on a declarant with 20,000 counterparties (the grid read
// through its connection, one instance per row, each line rendered by the screen interface),
// against filling a plain QTableWidget with the same texts read by one SELECT, in the same
// run. Target: within 3 times.
#include "F_OPERADOR_LISTA.h"
#include "MessageBox.h"
#include "ProgramaBench.h"
#include "Targets.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kOperadores = 20000;
const QString kNif = QStringLiteral("01234567L");

// The shared objects of the main program over a copy of the empty write database holding one
// declarant with its counterparties.
struct Programa {
    platform::ScopedMessageBox cajas;
    benchprograma::Programa base{benchprograma::Pantallas};
    bool correcto = base.correcto;

    Programa()
    {
        if (!correcto)
            return;
        platform::Database &bd = base.bd();
        platform::Transaction lote(bd);
        bd.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZUBIRI ARANA MIREN')"),
                   platform::Bindings{kNif});
        bd.execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), platform::Bindings{kNif});
        for (int i = 0; i < kOperadores; ++i)
            bd.execute(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, COD_PAIS, NIF, NOMBRE) VALUES (?, ?, ?, ?)"),
                       platform::Bindings{kNif, i % 3 ? QStringLiteral("FR") : QStringLiteral("DE"),
                                          QStringLiteral("X%1").arg(i, 9, 10, QLatin1Char('0')),
                                          QStringLiteral("OPERADOR NUMERO %1 SOCIEDAD LIMITADA").arg(i)});
        lote.commit();
    }
};

Programa &programa()
{
    static Programa unico;
    return unico;
}

void BM_AbrirListaOperadores(benchmark::State &state)
{
    Programa &p = programa();
    int32_t filas = 0;
    for (auto _ : state) {
        F_OPERADOR_LISTA ventana;
        Collection declarante;
        QORVA_MAIN::objGestorObjetos->booCrearObjeto(QStringLiteral("DECLARANTE"), declarante);
        QORVA_MAIN::objGestorObjetos->AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), Variant(kNif),
                                                   declarante);
        Collection declaracion;
        QORVA_MAIN::objGestorObjetos->booCrearObjeto(QStringLiteral("DECLARACION"), declaracion);
        ventana.Datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
        ventana.Datos.add(Variant(declaracion), QStringLiteral("DECLARACION"));
        ventana.show();
        QApplication::processEvents();
        filas = ventana.lngFilas();
    }
    if (!p.correcto || filas != kOperadores || !p.cajas.box().shown().isEmpty())
        state.SkipWithError("the list did not load every counterparty without a box");
    state.counters["filas"] = filas;
}
BENCHMARK(BM_AbrirListaOperadores)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Base_QTableWidget(benchmark::State &state)
{
    Programa &p = programa();
    int filas = 0;
    for (auto _ : state) {
        QTableWidget tabla(0, 5);
        platform::RowReader lector = QORVA_MAIN::objBDEscritura->Dtb()->read(
            QStringLiteral("SELECT NIF_DECL, COD_PAIS, NIF, NOMBRE FROM OPERADORES WHERE NIF_DECL = ? ORDER BY COD_PAIS"),
            platform::Bindings{kNif});
        filas = 0;
        while (lector.next()) {
            tabla.insertRow(filas);
            for (int c = 0; c < 4; ++c)
                tabla.setItem(filas, c, new QTableWidgetItem(lector.text(c)));
            ++filas;
        }
        tabla.show();
        QApplication::processEvents();
    }
    if (!p.correcto || filas != kOperadores)
        state.SkipWithError("the table did not load every counterparty");
}
BENCHMARK(BM_Base_QTableWidget)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchtargets::Recorder informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchtargets::within("Counterparty choice of 20,000 within 3x a plain table",
                         informe.milliseconds("BM_AbrirListaOperadores/iterations:3"),
                         informe.milliseconds("BM_Base_QTableWidget/iterations:3"), 3.0);
    benchmark::Shutdown();
    return 0;
}
