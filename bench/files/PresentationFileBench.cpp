// The presentation data file of 100 declarations of 500 operations each: per declaration its
// "1" and "8" records, then its "2" records (50,000 in all), each composed from its MAC view
// with strGenerarRegistro, checked with booFTO_Validar and written with booGenerarFichero.
// The baseline builds the same bytes with direct fixed-width formatting and one file write.
// BM_SameBytesWithinTenTimes runs both once, fails unless the files are identical, and reports
// the ratio of the two times (the target: at most 10).
#include "Targets.h"
#include "CodePage.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "clsProcesadorFicheros.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Writes the same set of records in two ways and compares both the bytes and the time.
// declaracion() and operacion() generate the values from their indexes; the baseline pads them
// into records by hand, while the other path wraps them in keyed views and lets
// clsProcesadorFicheros compose, check and write them. Both paths must visit declarations, record
// types and operations in the same order, or the comparison in BM_SameBytes fails. main sets the
// limits and requires that the comparison took place.
constexpr int kDeclaraciones = 100;
constexpr int kOperaciones = 500;

// Numbers are held as digit texts because both writers take strings and pad them themselves.
struct Declaracion {
    QString nif;
    QString nombre;
    QString importe;
};

struct Operacion {
    QString nif;
    QString nombre;
    QString base;
};

// d = 1 gives NIF A48000001, exactly 9 characters. The amount for d = 100 is 6,850,000,000, beyond
// 32 bits, hence the qint64.
Declaracion declaracion(int d)
{
    return {QStringLiteral("A48%1").arg(d, 6, 10, QLatin1Char('0')), QStringLiteral("TALLERES ÑABARRO %1 SA").arg(d),
            QString::number(qint64(d) * 68500000)};
}

// Four digits of declaration and seven of operation make an 11-character NIF that does not repeat:
// d = 3, i = 12 gives 00030000012. The accented letters in the name bring the code page conversion
// into the byte comparison.
Operacion operacion(int d, int i)
{
    return {QStringLiteral("%1%2").arg(d, 4, 10, QLatin1Char('0')).arg(i, 7, 10, QLatin1Char('0')),
            QStringLiteral("SOCIÉTÉ D'ÉCHANGES %1-%2").arg(d).arg(i), QString::number(qint64(i) * 137)};
}

// --- baseline: the layouts written out by hand
QString txt(const QString &value, int width) { return value.leftJustified(width, u' ', true); }
// Pads with zeros on the left, so an empty value of width 9 becomes nine zeros. Unlike txt it does
// not cut: a value longer than its width would lengthen the record and shift what follows.
QString num(const QString &value, int width) { return value.rightJustified(width, u'0'); }

// The widths add up to 500 characters; a changed width has to be made up elsewhere in the record.
QString registro1(const Declaracion &dec)
{
    return "1349" + num("2026", 4) + txt(dec.nif, 9) + txt(dec.nombre, 40) + txt({}, 1) + num({}, 9) + txt({}, 40)
           + num({}, 13) + txt({}, 1) + txt({}, 1) + num({}, 13) + txt("01", 2) + num(QString::number(kOperaciones), 9)
           + num(dec.importe, 15) + num({}, 9) + num({}, 15) + txt({}, 1) + txt({}, 204) + txt({}, 9) + txt("C", 1)
           + txt({}, 87) + txt({}, 13);
}

// Shorter than the other two records: its widths add up to 400. The NIF appears twice, 9 wide near
// the start and 13 wide near the end.
QString registro8(const Declaracion &dec)
{
    return "8349" + num("2026", 4) + txt(dec.nif, 9) + txt(dec.nombre, 40) + txt("01", 2) + txt({}, 9) + txt({}, 40)
           + txt({}, 2) + txt({}, 20) + txt({}, 5) + txt({}, 2) + txt({}, 2) + txt({}, 2) + txt({}, 2) + num({}, 5)
           + num({}, 9) + txt({}, 15) + txt({}, 20) + txt({}, 40) + txt({}, 40) + txt({}, 30) + num({}, 2) + txt({}, 15)
           + num({}, 4) + txt(dec.nif, 13) + txt({}, 64);
}

// 4 + 4 + 9 + 58 + 2 + 15 + 40 + 1 + 13 + 354 = 500 characters.
QString registro2(const Declaracion &dec, const Operacion &op)
{
    return "2349" + num("2026", 4) + txt(dec.nif, 9) + txt({}, 58) + txt("FR", 2) + txt(op.nif, 15) + txt(op.nombre, 40)
           + txt("E", 1) + num(op.base, 13) + txt({}, 354);
}

bool escribirBase(const QString &ruta)
{
    QString texto;
    // Exact size with line ends: 502 for each operation, and 502 + 402 = 904 for the "1" and "8"
    // records, in all 25,190,400 characters, so the text never has to grow.
    texto.reserve(kDeclaraciones * (kOperaciones * 502 + 904));
    for (int d = 1; d <= kDeclaraciones; ++d) {
        const Declaracion dec = declaracion(d);
        texto += registro1(dec) + QStringLiteral("\r\n");
        texto += registro8(dec) + QStringLiteral("\r\n");
        for (int i = 1; i <= kOperaciones; ++i)
            texto += registro2(dec, operacion(d, i)) + QStringLiteral("\r\n");
    }
    QFile fichero(ruta);
    const QByteArray bytes = platform::toAnsi(texto);
    return fichero.open(QIODevice::WriteOnly) && fichero.write(bytes) == bytes.size();
}

// --- the file processor
Collection mac(const QList<std::pair<int, QString>> &valores)
{
    // Each pair becomes an entry named after its number, so {28, nif} is stored as K_28. Values go
    // in unpadded; giving them their width is the processor's work.
    Collection vista;
    for (const auto &[contador, valor] : valores)
        vista.add(Variant(valor), QStringLiteral("K_%1").arg(contador));
    return vista;
}

Collection vista1(const Declaracion &dec)
{
    // Fields without a value are entered as empty texts instead of being left out. The order of
    // the pairs follows the record, not the numbers.
    return mac({{25, "2026"}, {28, dec.nif}, {29, dec.nombre}, {30, ""}, {31, ""}, {33, ""}, {26, "01"},
                {34, QString::number(kOperaciones)}, {35, dec.importe}, {36, ""}, {37, ""}, {38, ""}, {32, ""}, {27, "C"}});
}

Collection vista8(const Declaracion &dec)
{
    // The NIF goes in under both 101 and 109, matching the two places where registro8 writes it.
    QList<std::pair<int, QString>> valores = {{102, "2026"}, {101, dec.nif}, {104, dec.nombre}, {103, "01"},
                                              {39, ""}, {109, dec.nif}};
    for (int contador = 110; contador <= 123; ++contador)
        valores.append({contador, ""});
    for (int contador = 105; contador <= 108; ++contador)
        valores.append({contador, ""});
    return mac(valores);
}

Collection vista2(const Declaracion &dec, const Operacion &op)
{
    // Just the seven varying values; the record type and the long blank stretches of registro2 are
    // left to the loaded format.
    return mac({{45, "2026"}, {44, dec.nif}, {50, "FR"}, {51, op.nif}, {52, op.nombre}, {53, "E"}, {54, op.base}});
}

// Loads the record formats once per benchmark, outside the timed loop. cargado stays false when
// the database does not open or the formats do not load, and the benchmarks then fail.
struct Procesador {
    clsProcesadorFicheros procesador;
    bool cargado = false;
    Procesador()
    {
        platform::EngineError error;
        auto base = platform::Database::open(QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAR10.MDB"), false, true, error);
        cargado = base && procesador.booFormatos_Cargar(*base, QStringLiteral("MI_FORMATO_ENTRADA"));
    }
};

// The views are the caller's data: built before the clock starts.
QList<std::pair<QString, Collection>> vistas()
{
    QList<std::pair<QString, Collection>> resultado;
    for (int d = 1; d <= kDeclaraciones; ++d) {
        const Declaracion dec = declaracion(d);
        resultado.append({QStringLiteral("1"), vista1(dec)});
        resultado.append({QStringLiteral("8"), vista8(dec)});
        for (int i = 1; i <= kOperaciones; ++i)
            resultado.append({QStringLiteral("2"), vista2(dec, operacion(d, i))});
    }
    return resultado;
}

// Stops at the first record that comes out empty or is rejected, before any file is generated, so
// true means that all the records passed and the file was written.
bool escribirProcesador(clsProcesadorFicheros &procesador, const QList<std::pair<QString, Collection>> &entrada,
                        const QString &ruta)
{
    Collection lineas;
    for (const auto &[tipo, vista] : entrada) {
        const QString registro = procesador.strGenerarRegistro(tipo, vista);
        Collection errores;
        if (registro.isEmpty() || !procesador.booFTO_Validar(registro, errores, true))
            return false;
        lineas.add(Variant(registro));
    }
    return procesador.booGenerarFichero(ruta, lineas);
}

void BM_ProcesadorFicheros(benchmark::State &state)
{
    platform::ScopedMessageBox box;
    Procesador p;
    const auto entrada = vistas();
    QTemporaryDir carpeta;
    // Once false it stays false: the && in the loop skips the remaining work and the failure is
    // reported after the timing.
    bool correcto = p.cargado;
    for (auto _ : state)
        correcto = correcto && escribirProcesador(p.procesador, entrada, carpeta.filePath(QStringLiteral("datos.txt")));
    if (!correcto || !box->shown().isEmpty())
        state.SkipWithError("the file processor failed");
    // 100 * (500 + 2) = 50,200 records per iteration, counting the "1" and "8" records.
    state.SetItemsProcessed(state.iterations() * kDeclaraciones * (kOperaciones + 2));
}
BENCHMARK(BM_ProcesadorFicheros)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file processor writes the very bytes that direct formatting writes.
void BM_SameBytes(benchmark::State &state)
{
    platform::ScopedMessageBox box;
    Procesador p;
    const auto entrada = vistas();
    QTemporaryDir carpeta;
    const QString base = carpeta.filePath(QStringLiteral("base.txt"));
    const QString datos = carpeta.filePath(QStringLiteral("datos.txt"));
    bool correcto = p.cargado;
    for (auto _ : state)
        correcto = escribirBase(base) && correcto && escribirProcesador(p.procesador, entrada, datos);
    // The files are read back after the loop, so the comparison adds nothing to the measured time.
    QFile a(base), b(datos);
    if (!correcto || !box->shown().isEmpty())
        state.SkipWithError("a writer failed");
    else if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        state.SkipWithError("the two files differ");
}
BENCHMARK(BM_SameBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    // Runs with a fixed iteration count get "/iterations:N" appended to their name, so these texts
    // must follow the Iterations() calls above.
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        // The data file is written within the presentation's 2 s budget.
        bool met = benchtargets::under("presentation file of 100 declarations, 50,000 records",
                                       runs.milliseconds("BM_ProcesadorFicheros/iterations:3"), 1000.0);
        met &= runs.runs("BM_SameBytes/iterations:1") > 0;
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
