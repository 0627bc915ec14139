// The copy of a declaration from the declaration list: a declaration of 50,000 operations and
// 1,000 rectifications copied with CopiarDeclaracion (one transaction through the entity
// classes), beside INSERT ... SELECT of the same rows in one transaction (target: within 15
// times); and the delete of the copy (within 15 times the same baseline).
#include "F_DECLARACION_LISTA.h"
#include "MessageBox.h"
#include "ProgramaBench.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"

#include <benchmark/benchmark.h>

namespace {

// Loads one declaration at SECUENCIA 1, then in each round makes a second one at SECUENCIA 2,
// checks its rows and deletes it, so that the next round starts from the same state. Copia owns
// the database and the row checks. Ventana builds the list form and the row handed to
// CopiarDeclaracion, and is created after Copia because it reads the declaration stored there. The
// benchmarks differ in which of these steps run with the timer on. Failures gather in one flag and
// in the captured message boxes, and comprobar turns them into a benchmark error after the loop.
constexpr int kOperaciones = 50000;
constexpr int kRectificaciones = 1000;
const QString kNif = QStringLiteral("B48000029");

// The main program's shared objects over a copy of the write template holding the declaration.
struct Copia : benchprograma::Programa {
    Copia() : benchprograma::Programa(benchprograma::Errores | benchprograma::Listas | benchprograma::Pantallas)
    {
        if (!correcto)
            return;
        platform::Database &base = bd();
        // The 51,003 inserts of the load share this transaction and are committed once, instead of
        // one by one.
        platform::Transaction lote(base);
        base.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ITSASBIDE GARRAIOAK SA')"),
                     platform::Bindings{kNif});
        base.execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), platform::Bindings{kNif});
        base.execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA, FECHA, HORA, DESTINO) "
                                    "VALUES (?, 2011, '1T', 1, '20/04/2011', '09:00:00', 'T')"),
                     platform::Bindings{kNif});
        // For i = 7 the row is FR, X00000007, OPERADOR 7 and a raw amount of 7 * 1234 + 5000 =
        // 13,638. The counterparty number is different for each i, while the names repeat after
        // 500.
        for (int i = 0; i < kOperaciones; ++i)
            base.execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                        "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, 2011, '1T', 1, ?, ?, 'E', ?, ?)"),
                         platform::Bindings{kNif, i % 2 ? QStringLiteral("FR") : QStringLiteral("DE"),
                                            QStringLiteral("X%1").arg(i, 8, 10, QLatin1Char('0')),
                                            QStringLiteral("OPERADOR %1").arg(i % 500),
                                            Currency::fromRaw(int64_t(i) * 1234 + 5000)});
        // Both sides of a rectification name the same counterparty, R0 to R999, and differ only in
        // the base, 1 against 2.
        for (int i = 0; i < kRectificaciones; ++i)
            base.execute(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, "
                                        "COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, "
                                        "COD_PAIS_R, NIF_COM_R, CLAVE_R, NOMBRE_R, BASE_RECT) VALUES (?, 2011, '1T', 1, "
                                        "'IT', ?, 'E', 2010, '4T', 'R', 1, 'IT', ?, 'E', 'R', 2)"),
                         platform::Bindings{kNif, QStringLiteral("R%1").arg(i), QStringLiteral("R%1").arg(i)});
        lote.commit();
    }

    // Counts by SECUENCIA alone, which is enough because this database holds a single declarant
    // and period: 1 is the source and 2 the copy. A result without a row gives -1, which equals
    // neither an expected count nor the zero of a finished delete, so it fails the checks.
    int filas(const QString &p_strTabla, int p_lngSecuencia)
    {
        platform::RowReader lector = bd().read(QStringLiteral("SELECT COUNT(*) FROM ") + p_strTabla +
                                                   QStringLiteral(" WHERE SECUENCIA = ?"),
                                               platform::Bindings{p_lngSecuencia});
        return lector.next() ? lector.value(0).asLong() : -1;
    }
    bool copiaEntera(int p_lngSecuencia)
    {
        return filas(QStringLiteral("OPERACIONES"), p_lngSecuencia) == kOperaciones &&
               filas(QStringLiteral("RECTIFICACIONES"), p_lngSecuencia) == kRectificaciones;
    }
    // Deletes through the entity class, not with plain SQL; this is the step that BM_BorrarCopia
    // measures and that the other two use as untimed cleanup.
    void borrar(int p_lngSecuencia)
    {
        clsDeclaracion().booEliminarDeclaracionOperRect(kNif, 2011, QStringLiteral("1T"), p_lngSecuencia,
                                                        QStringLiteral("C"));
    }
};

// The declaration list open on the declarant, and the row of the declaration to copy.
struct Ventana {
    F_DECLARACION_LISTA lista;
    Collection fila;

    // Both reads fill the same collection, the declarant first, and the form gets its two entries
    // and the NIF before it is shown.
    Ventana()
    {
        Collection datos;
        clsDeclarante().booObtenerDeclarante(datos, kNif);
        clsDeclaracion().booObtenerDeclaracion(datos, 2011, QStringLiteral("1T"), 1, QStringLiteral("C"));
        lista.Datos.add(datos.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
        lista.Datos.add(datos.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
        lista.strNif = kNif;
        lista.show();
        // The row holds text in every field, numbers included, and calls the period COD_PERIODO,
        // where the table column is PERIODO.
        fila.add(kNif, QStringLiteral("NIF"));
        fila.add(QStringLiteral("2011"), QStringLiteral("EJERCICIO"));
        fila.add(QStringLiteral("1T"), QStringLiteral("COD_PERIODO"));
        fila.add(QStringLiteral("1"), QStringLiteral("SECUENCIA"));
    }
};

void comprobar(benchmark::State &p_state, platform::ScopedMessageBox &p_caja, bool p_booCorrecto)
{
    // A captured box comes first because its text says what went wrong, while the flag only says
    // that something did.
    if (!p_caja->shown().isEmpty())
        p_state.SkipWithError(p_caja->shown().first().text.toStdString().c_str());
    else if (!p_booCorrecto)
        p_state.SkipWithError("the copy is not whole");
}

void BM_Base_InsertSelect(benchmark::State &state)
{
    // Declared before the database object, so that boxes raised while the data loads are captured
    // as well.
    platform::ScopedMessageBox caja;
    Copia copia;
    bool correcto = copia.correcto;
    for (auto _ : state) {
        platform::Transaction transaccion(copia.bd());
        // The literal 2 takes the place of SECUENCIA in the three SELECTs, and the other key
        // columns are carried over unchanged.
        copia.bd().execute(QStringLiteral(
            "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA, SUSTITUTIVA, CAMBIO_PERIODO) "
            "SELECT NIF, EJERCICIO, PERIODO, 2, SUSTITUTIVA, CAMBIO_PERIODO FROM DECLARACIONES WHERE SECUENCIA = 1"));
        copia.bd().execute(QStringLiteral(
            "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE, NOMBRE, "
            "BASE_IMP, MARCA) SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, 2, COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP, "
            "MARCA FROM OPERACIONES WHERE SECUENCIA = 1"));
        // This INSERT names no target columns, so the 18 selected values must follow the column
        // order of RECTIFICACIONES; a column added to that table has to be added here too.
        copia.bd().execute(QStringLiteral(
            "INSERT INTO RECTIFICACIONES SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, 2, COD_PAIS_D, NIF_COM_D, CLAVE_D, "
            "EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, NOMBRE_R, BASE_RECT, "
            "T_RECTIFICACION, MARCA FROM RECTIFICACIONES WHERE SECUENCIA = 1"));
        transaccion.commit();
        // Counting and deleting stay out of the figure. The delete has to come before the next
        // round, which inserts at SECUENCIA 2 again.
        state.PauseTiming();
        correcto = correcto && copia.copiaEntera(2);
        copia.borrar(2);
        state.ResumeTiming();
    }
    comprobar(state, caja, correcto);
}
BENCHMARK(BM_Base_InsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopiarDeclaracion(benchmark::State &state)
{
    platform::ScopedMessageBox caja;
    Copia copia;
    bool correcto = copia.correcto;
    Ventana ventana;
    for (auto _ : state) {
        // The call stands to the left of && so that the copy is still made, and timed, after an
        // earlier round has failed.
        correcto = ventana.lista.CopiarDeclaracion(ventana.fila) && correcto;
        state.PauseTiming();
        correcto = correcto && copia.copiaEntera(2);
        copia.borrar(2);
        state.ResumeTiming();
    }
    comprobar(state, caja, correcto);
}
BENCHMARK(BM_CopiarDeclaracion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BorrarCopia(benchmark::State &state)
{
    platform::ScopedMessageBox caja;
    Copia copia;
    bool correcto = copia.correcto;
    Ventana ventana;
    for (auto _ : state) {
        // The roles are swapped here: the copy is untimed preparation and the delete is what
        // counts.
        state.PauseTiming();
        correcto = ventana.lista.CopiarDeclaracion(ventana.fila) && correcto;
        state.ResumeTiming();
        copia.borrar(2);
        // Zero operations left at SECUENCIA 2 proves that the delete took effect, since borrar
        // itself returns nothing.
        correcto = correcto && copia.filas(QStringLiteral("OPERACIONES"), 2) == 0;
    }
    comprobar(state, caja, correcto);
}
BENCHMARK(BM_BorrarCopia)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
