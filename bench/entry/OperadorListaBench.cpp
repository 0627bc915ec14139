// Opening the counterparty choice on a declarant with 20,000 counterparties (the grid read
// through its connection, one instance per row, each line rendered by the screen interface),
// against filling a plain QTableWidget with the same texts read by one SELECT, in the same
// run. Target: within 3 times.
#include "F_OPERADOR_LISTA.h"
#include "ProgramaEntrada.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

// Fills a shared database once with one declarant and its counterparties, then times two ways of
// getting those rows on screen. The first benchmark goes through the window and the objects it
// works on, the second copies a SELECT straight into a table widget. Both call programa() before
// their timed loop, so the inserts are not measured, and both turn a wrong row count into a failed
// run.
constexpr int kOperadores = 20000;
const QString kNif = QStringLiteral("01234567L");

// The declarant with its counterparties, stored once.
ProgramaEntrada &programa()
{
    ProgramaEntrada &p = programaEntrada();
    // The static initialiser runs on the first call only; filling again for the second benchmark
    // would double the rows and break both row count checks.
    static const bool lleno = [&p] {
        if (!p.correcto)
            return false;
        platform::Database &bd = p.bd();
        platform::Transaction lote(bd);
        p.declarante(kNif, QStringLiteral("ZUBIRI ARANA MIREN"));
        // i = 0 gives DE and X000000000, i = 1 gives FR and X000000001, so 6,667 rows are DE and
        // 13,333 are FR.
        for (int i = 0; i < kOperadores; ++i)
            bd.execute(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, COD_PAIS, NIF, NOMBRE) VALUES (?, ?, ?, ?)"),
                       platform::Bindings{kNif, i % 3 ? QStringLiteral("FR") : QStringLiteral("DE"),
                                          QStringLiteral("X%1").arg(i, 9, 10, QLatin1Char('0')),
                                          QStringLiteral("OPERADOR NUMERO %1 SOCIEDAD LIMITADA").arg(i)});
        lote.commit();
        return true;
    }();
    p.correcto = p.correcto && lleno;
    return p;
}

void BM_AbrirListaOperadores(benchmark::State &state)
{
    ProgramaEntrada &p = programa();
    int32_t filas = 0;
    for (auto _ : state) {
        F_OPERADOR_LISTA ventana;
        Collection declarante;
        QORVA_MAIN::objGestorObjetos->booCrearObjeto(QStringLiteral("DECLARANTE"), declarante);
        QORVA_MAIN::objGestorObjetos->AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), Variant(kNif),
                                                   declarante);
        Collection declaracion;
        QORVA_MAIN::objGestorObjetos->booCrearObjeto(QStringLiteral("DECLARACION"), declaracion);
        // The window gets its two objects through Datos under these names, before it is shown.
        ventana.Datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
        ventana.Datos.add(Variant(declaracion), QStringLiteral("DECLARACION"));
        ventana.show();
        // Runs the pending paint events inside the timed part, so that drawing the list counts as
        // well.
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
    ProgramaEntrada &p = programa();
    int filas = 0;
    for (auto _ : state) {
        QTableWidget tabla(0, 5);
        platform::RowReader lector = QORVA_MAIN::objBDEscritura->Dtb()->read(
            QStringLiteral("SELECT NIF_DECL, COD_PAIS, NIF, NOMBRE FROM OPERADORES WHERE NIF_DECL = ? ORDER BY COD_PAIS"),
            platform::Bindings{kNif});
        // The counter outlives the iteration while the table does not; without the reset the
        // second pass would start inserting at row 20,000 of an empty table.
        filas = 0;
        while (lector.next()) {
            tabla.insertRow(filas);
            // The table owns the items it is given, so they are freed with it at the end of the
            // iteration, within the measured time.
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
