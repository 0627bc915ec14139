// The data model where volume flows, each against a baseline of the same rows in the same run:
// - a declaration of 50,000 operations and 1,000 rectifications obtained with its totals and
//   then its operation relation, beside one plain SELECT of the operations with their amounts
//   added as Currency (target: within 15 times);
// - 50,000 new operations saved through clsOperacion::booMEM_BAS with their counterparty
//   upkeep (500 counterparties) inside one outer transaction, beside plain bound INSERTs of the
//   same rows in one transaction (target: within 10 times); and the importer's replace of the
//   same 50,000 (the same data set as old and new), reported.
#include "MessageBox.h"
#include "ProgramaBench.h"
#include "Targets.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsOperacion.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Measures reading and saving operations through the entity classes against plain SQL on the same
// rows. The helpers from pais to importe derive a whole operation from its index, so the baseline
// inserts and the entity saves produce equal data without sharing a list. The read benchmarks put
// all operations into declaration 1 with llenar and reuse that database; the save benchmarks
// spread them over the declarations and build a new Programa for each round, because a round
// leaves its rows behind. main compares the recorded times and decides the result of the run.
constexpr int kOperaciones = 50000;
constexpr int kRectificaciones = 1000;
constexpr int kOperadores = 500;
// The saves spread the operations over declarations, each with one of every counterparty.
constexpr int kDeclaraciones = kOperaciones / kOperadores;
const QString kNif = QStringLiteral("B48000011");

// The program over a fresh copy of the empty write database, with one declarant and its
// declarations.
struct Programa : benchprograma::Programa {
    Programa() : benchprograma::Programa(benchprograma::Errores | benchprograma::Listas)
    {
        if (!correcto)
            return;
        // The local variable hides the method of the same name, so the call needs this->; without
        // it the reference would be initialised from itself.
        platform::Database &bd = this->bd();
        bd.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZUBIALDE LANTEGIAK SL')"),
                   platform::Bindings{kNif});
        bd.execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), platform::Bindings{kNif});
        // Creates SECUENCIA 1 to 100, the range that secuencia(i) returns for the operations.
        for (int secuencia = 1; secuencia <= kDeclaraciones; ++secuencia)
            bd.execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) "
                                      "VALUES (?, 2011, '1T', ?)"),
                       platform::Bindings{kNif, secuencia});
    }
};

// Depends on the parity of i. As kOperadores is even, a counterparty keeps its country in every
// declaration: 7 and 507 both give X000007 and FR. An odd kOperadores would give one number two
// countries.
QString pais(int i) { return i % 2 ? QStringLiteral("FR") : QStringLiteral("DE"); }
// Repeats every 500 operations: i = 1234 gives 1234 % 500 = 234, so X000234.
QString nifCom(int i) { return QStringLiteral("X%1").arg(i % kOperadores, 6, 10, QLatin1Char('0')); }
// Integer division fills one declaration after the other: 0 to 499 go to 1, 500 goes to 2 and
// 49,999 goes to 100. Within a declaration each counterparty therefore occurs once.
int secuencia(int i) { return i / kOperadores + 1; }
QString nombre(int i) { return QStringLiteral("OPERADOR %1").arg(i % kOperadores); }
// Uses the full index, so amounts differ even where the counterparty repeats; i = 1234 gives a raw
// value of 1,527,756.
Currency importe(int i) { return Currency::fromRaw(int64_t(i) * 1234 + 5000); }

// One declaration of 50,000 operations (each its own counterparty) and 1,000 rectifications.
void llenar(Programa &p_Programa)
{
    platform::Database &bd = p_Programa.bd();
    platform::Transaction lote(bd);
    // All rows go to SECUENCIA 1, where nifCom alone would repeat. Appending i after the
    // fixed-width part makes each number different: 7 gives X0000077 and 507 gives X000007507.
    for (int i = 0; i < kOperaciones; ++i)
        bd.execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                  "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, 2011, '1T', 1, ?, ?, ?, ?, ?)"),
                   platform::Bindings{kNif, pais(i), nifCom(i) + QString::number(i), QStringLiteral("E"), nombre(i),
                                      importe(i)});
    for (int i = 0; i < kRectificaciones; ++i)
        bd.execute(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, "
                                  "COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, "
                                  "NIF_COM_R, CLAVE_R, NOMBRE_R, BASE_RECT) VALUES (?, 2011, '1T', 1, 'IT', ?, 'E', "
                                  "2010, '4T', 'R', 1, 'IT', ?, 'E', 'R', ?)"),
                   platform::Bindings{kNif, QStringLiteral("R%1").arg(i), QStringLiteral("R%1").arg(i), importe(i)});
    lote.commit();
}

void comprobar(benchmark::State &p_state, platform::ScopedMessageBox &p_caja, bool p_booCorrecto)
{
    // The first captured box wins over the generic text, as it carries the message of the step
    // that failed.
    if (!p_caja->shown().isEmpty())
        p_state.SkipWithError(p_caja->shown().first().text.toStdString().c_str());
    else if (!p_booCorrecto)
        p_state.SkipWithError("a step failed");
}

void BM_Base_SelectYSuma(benchmark::State &state)
{
    platform::ScopedMessageBox caja;
    Programa programa;
    llenar(programa);
    bool correcto = programa.correcto;
    for (auto _ : state) {
        Currency total;
        int filas = 0;
        platform::RowReader lector = programa.bd().read(
            QStringLiteral("SELECT COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP FROM OPERACIONES WHERE NIF_DECL = ? AND "
                           "EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND SECUENCIA = 1"),
            platform::Bindings{kNif});
        // Reads each row and adds the amount in C++, not with SUM, so the baseline also pays for
        // fetching and converting 50,000 values. The raw total is 1,542,719,150,000, well within
        // 64 bits.
        while (lector.next()) {
            ++filas;
            total = *total.plus(lector.value(4).asCurrency());
        }
        correcto = correcto && filas == kOperaciones;
        // Keeps the optimiser from dropping a sum that nothing else reads.
        benchmark::DoNotOptimize(total);
    }
    comprobar(state, caja, correcto);
}
BENCHMARK(BM_Base_SelectYSuma)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeclaracionConTotalesYRelacion(benchmark::State &state)
{
    platform::ScopedMessageBox caja;
    Programa programa;
    llenar(programa);
    bool correcto = programa.correcto;
    for (auto _ : state) {
        // A new collection in each round means that nothing read before is reused; releasing it at
        // the end of the round is part of the measured time.
        Collection datos;
        // The order matters: each call works on the collection that the earlier ones filled, and
        // && stops the chain at the first failure. Once correcto is false the later rounds do no
        // work, and the error is reported after the loop.
        correcto = correcto && clsDeclarante().booObtenerDeclarante(datos, kNif) &&
                   clsDeclaracion().booObtenerDeclaracion(datos, 2011, QStringLiteral("1T"), 1, QStringLiteral("C")) &&
                   clsOperacion().booObtenerRelacionOperaciones(datos, QStringLiteral("C")) &&
                   datos.item(QStringLiteral("OPERACIONES")).toCollection()->count() == kOperaciones;
    }
    comprobar(state, caja, correcto);
}
BENCHMARK(BM_DeclaracionConTotalesYRelacion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Base_InsercionEnlazada(benchmark::State &state)
{
    platform::ScopedMessageBox caja;
    bool correcto = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs a database without operations, as the same rows are inserted again.
        // Holding it by pointer lets both its creation and its release fall into paused time.
        auto programa = std::make_unique<Programa>();
        correcto = correcto && programa->correcto;
        state.ResumeTiming();
        platform::Database &bd = programa->bd();
        platform::Transaction lote(bd);
        for (int i = 0; i < kOperaciones; ++i)
            bd.execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, "
                                      "COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, 2011, '1T', ?, ?, ?, ?, "
                                      "?, ?)"),
                       platform::Bindings{kNif, secuencia(i), pais(i), nifCom(i), QStringLiteral("E"), nombre(i),
                                          importe(i)});
        lote.commit();
        state.PauseTiming();
        programa.reset();
        state.ResumeTiming();
    }
    comprobar(state, caja, correcto);
}
BENCHMARK(BM_Base_InsercionEnlazada)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saves the 50,000 operations as new (`p_booNuevo`) or as the importer does (old = new).
void guardar(benchmark::State &state, bool p_booNuevo, bool p_booDosVeces)
{
    platform::ScopedMessageBox caja;
    bool correcto = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto programa = std::make_unique<Programa>();
        correcto = correcto && programa->correcto;
        // One prepared collection per declaration, with the declarant and the declaration already
        // read. Index d holds SECUENCIA d + 1, so loading these objects is not charged to the
        // saves.
        std::vector<Collection> bases(kDeclaraciones);
        for (int d = 0; d < kDeclaraciones && correcto; ++d)
            correcto = clsDeclarante().booObtenerDeclarante(bases[d], kNif) &&
                       clsDeclaracion().booObtenerDeclaracion(bases[d], 2011, QStringLiteral("1T"), d + 1,
                                                              QStringLiteral("C"));
        // One full pass over the operations. It is a lambda so that the same work can run once
        // untimed and once timed, and its transaction ends with the call, before the program is
        // released.
        auto pasada = [&] {
            platform::Transaction lote(programa->bd());
            for (int i = 0; i < kOperaciones && correcto; ++i) {
                // secuencia starts at 1 and the vector at 0, hence the - 1: operation 500 has
                // SECUENCIA 2 and uses bases[1].
                const Collection &base = bases[secuencia(i) - 1];
                Collection datos;
                datos.add(base.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
                datos.add(base.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
                Collection op;
                // booNUEVA prepares the operation before its properties are set by name. The name
                // property is NOM, although the table column is NOMBRE.
                clsOperacion().booNUEVA(op);
                clsgestorObjetos &o = *QORVA_MAIN::objGestorObjetos;
                o.AsignarValor(QStringLiteral("OPERACION"), QStringLiteral("COD_PAIS"), pais(i), op);
                o.AsignarValor(QStringLiteral("OPERACION"), QStringLiteral("NIF_COM"), nifCom(i), op);
                o.AsignarValor(QStringLiteral("OPERACION"), QStringLiteral("CLAVE"), QStringLiteral("E"), op);
                o.AsignarValor(QStringLiteral("OPERACION"), QStringLiteral("NOM"), nombre(i), op);
                o.AsignarValor(QStringLiteral("OPERACION"), QStringLiteral("BASE_IMP"), importe(i), op);
                // Added only after its values are assigned, so the entry holds the finished
                // operation.
                datos.add(Variant(op), QStringLiteral("OPERACION"));
                // The same collection serves as new and old data, for new operations as well as
                // for the replace; p_booNuevo tells the two apart. A false result ends the loop
                // through its condition.
                correcto = clsOperacion().booMEM_BAS(datos, datos, p_booNuevo, QStringLiteral("C"));
            }
            lote.commit();
        };
        // For the replace, an untimed first pass saves the operations, so the timed pass meets
        // rows that already exist instead of empty tables.
        if (p_booDosVeces)
            pasada();
        state.ResumeTiming();
        pasada();
        state.PauseTiming();
        programa.reset();
        state.ResumeTiming();
    }
    comprobar(state, caja, correcto);
}

void BM_GuardarOperacionesNuevas(benchmark::State &state) { guardar(state, true, false); }
BENCHMARK(BM_GuardarOperacionesNuevas)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReemplazoDelImportador(benchmark::State &state) { guardar(state, false, true); }
BENCHMARK(BM_ReemplazoDelImportador)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        // The names must match the registered benchmarks, including the suffix that the library
        // adds for Iterations(n); a changed count there has to be changed here too. The importer's
        // replace has no limit and does not affect the result.
        bool met = benchtargets::withinBoth(runs, "declaration, totals and relation, against one SELECT",
                                            "BM_DeclaracionConTotalesYRelacion/iterations:3",
                                            "BM_Base_SelectYSuma/iterations:3", 15.0);
        // With &= this comparison is made even when the first one has failed, so one run reports
        // both.
        met &= benchtargets::withinBoth(runs, "new operations through booMEM_BAS, against bound INSERTs",
                                        "BM_GuardarOperacionesNuevas/iterations:2",
                                        "BM_Base_InsercionEnlazada/iterations:3", 10.0);
        return met;
    });
}
