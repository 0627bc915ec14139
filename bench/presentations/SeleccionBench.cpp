// The selection window where volume flows, against a baseline in the same run: 100
// declarations of 500 operations each in the write database; a filter change in the loaded
// window (the list query, amounts, the list filled) beside the plain SELECT of the same LST06
// columns into rows (target: within 3 times); and, reported, the whole opening (configuration
// with the filter values, window load).
#include "F_SELECCION.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "clsGesPresentacion.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Compares a filter change in the selection window with the bare query behind it, on a write
// database built once per process. datos() builds that database on first use, and gestorCargado()
// opens a configured manager on it for each benchmark. The window works on a pointer to the
// manager, so the manager is created first, and the window is closed before Cerrar is called.
// Window and baseline alternate between the filtered and the full list in the same rhythm, which
// keeps their averages comparable.
constexpr int kDeclaraciones = 100;
constexpr int kOperaciones = 500;

struct Datos {
    QTemporaryDir carpeta;
    QString bdl, bdw, ini;
    // Becomes true only after the commit, so an early return from the constructor leaves it false
    // and the benchmarks skip with an error.
    bool correcto = false;

    Datos()
    {
        const QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
        bdl = carpeta.filePath(QStringLiteral("QORVAR10.MDB"));
        bdw = carpeta.filePath(QStringLiteral("QORVAW10.MDB"));
        ini = carpeta.filePath(QStringLiteral("QORVA_2010.INI"));
        if (!QFile::copy(dist + QStringLiteral("/QORVAR10.MDB"), bdl) || !QFile::copy(dist + QStringLiteral("/QORVAW10VB.MDB"), bdw))
            return;
        // QFile::copy takes the permissions over as well, so a read-only template would give a
        // copy that cannot be written.
        QFile::setPermissions(bdw, QFile::ReadOwner | QFile::WriteOwner);
        platform::EngineError error;
        auto bd = platform::Database::open(bdw, true, false, error);
        if (!bd)
            return;
        platform::Transaction lote(*bd);
        // Exercise and period follow from d: 1 gives 2011 and 2T, 2 gives 2010 and 3T, 4 gives
        // 2010 and 1T. Odd numbers fall in 2011, so exactly 50 of the 100 declarations match the
        // filter used below. The operations repeat the same expressions, because these values tie
        // them to their declaration.
        for (int d = 1; d <= kDeclaraciones; ++d) {
            const QString nif = QStringLiteral("B%1").arg(d, 8, 10, QLatin1Char('0'));
            bd->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                        {Variant(nif), Variant(QStringLiteral("DECLARANTE %1").arg(d))});
            bd->execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), {Variant(nif)});
            bd->execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES (?, ?, ?, 1)"),
                        {Variant(nif), Variant(int32_t(2010 + d % 2)), Variant(QStringLiteral("%1T").arg(1 + d % 4))});
            for (int o = 1; o <= kOperaciones; ++o)
                bd->execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                           "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, ?, ?, 1, 'FR', ?, 'E', 'OPERADOR', 100)"),
                            {Variant(nif), Variant(int32_t(2010 + d % 2)), Variant(QStringLiteral("%1T").arg(1 + d % 4)),
                             Variant(QStringLiteral("X%1").arg(o, 8, 10, QLatin1Char('0')))});
        }
        lote.commit();
        correcto = true;
    }
};

Datos &datos()
{
    static Datos unicos;
    return unicos;
}

// The paths, the model and the query are set before booCargarConfiguracion, which loads with them.
// Returns null when the configuration cannot be loaded.
std::unique_ptr<clsGesPresentacion> gestorCargado()
{
    auto gestor = std::make_unique<clsGesPresentacion>();
    gestor->strModelo = QStringLiteral("349");
    gestor->strBD = datos().bdw;
    gestor->strConsulta = QStringLiteral("LST06");
    gestor->strFicConfiguracion = datos().ini;
    if (!gestor->booCargarConfiguracion(datos().bdl))
        return nullptr;
    return gestor;
}

void BM_CambioDeFiltro(benchmark::State &state)
{
    // The first use of datos() falls here, outside the loop, so building the database is not
    // measured.
    auto gestor = datos().correcto ? gestorCargado() : nullptr;
    if (!gestor) {
        state.SkipWithError("no data");
        return;
    }
    F_SELECCION ventana(gestor.get());
    ventana.show();
    QComboBox *ejercicio = ventana.cboSeleccion(0);
    int filas = 0;
    int vuelta = 0;
    for (auto _ : state) {
        // All values and one exercise in turn: half the list, then the whole list.
        ejercicio->setCurrentIndex(vuelta++ % 2 == 0 ? ejercicio->findText(QStringLiteral("2011")) : 0);
        filas += gestor->colDeclaraciones.count();
    }
    // With one row per declaration the rounds give 50 and 100 in turn, an average of 75. A value
    // of 100 would show that the filter had no effect.
    state.counters["filas"] = double(filas) / double(state.iterations());
    ventana.close();
    gestor->Cerrar();
}
BENCHMARK(BM_CambioDeFiltro)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Base_SelectPlano(benchmark::State &state)
{
    auto gestor = datos().correcto ? gestorCargado() : nullptr;
    if (!gestor) {
        state.SkipWithError("no data");
        return;
    }
    // Takes the manager's own statement, so the baseline reads the same columns as the window.
    const QString todas = gestor->strSQL_SELECT();
    int vuelta = 0;
    for (auto _ : state) {
        QString sql = todas;
        // The condition is put in by replacing text. This relies on the statement containing
        // exactly " FROM LST06" with no WHERE after it; if the text is not found, replace changes
        // nothing and the full list is read.
        if (vuelta++ % 2 == 0)
            sql.replace(QStringLiteral(" FROM LST06"), QStringLiteral(" FROM LST06 WHERE EJERCICIO=2011"));
        std::vector<QStringList> filas;
        platform::RowReader lector = gestor->dtbW->read(sql);
        while (lector.next()) {
            QStringList fila;
            for (int i = 0; i < lector.fieldCount(); ++i)
                fila << lector.text(i);
            filas.push_back(std::move(fila));
        }
        // Keeps the rows from being optimised away, as nothing else uses them.
        benchmark::DoNotOptimize(filas.data());
    }
    gestor->Cerrar();
}
BENCHMARK(BM_Base_SelectPlano)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AperturaCompleta(benchmark::State &state)
{
    if (!datos().correcto) {
        state.SkipWithError("no data");
        return;
    }
    for (auto _ : state) {
        // Everything in the round is timed, from loading the configuration to closing the window
        // and the manager.
        auto gestor = gestorCargado();
        F_SELECCION ventana(gestor.get());
        ventana.show();
        ventana.close();
        gestor->Cerrar();
    }
}
BENCHMARK(BM_AperturaCompleta)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    // Qt reads this variable when QApplication is constructed, so it must be set before that. A
    // value that is already present is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    platform::ScopedMessageBox cajas;
    return benchtargets::run(argc, argv, [&cajas](const benchtargets::Recorder &runs) {
        // Boxes shown during the run are printed as a hint but do not change the result, which
        // depends on the comparison alone.
        if (!cajas->shown().isEmpty())
            std::printf("boxes shown: %s\n", cajas->texts().join(QLatin1Char('|')).toUtf8().constData());
        return benchtargets::withinBoth(runs, "filter change in the selection window, against one SELECT",
                                        "BM_CambioDeFiltro/iterations:20", "BM_Base_SelectPlano/iterations:20", 3.0);
    });
}
