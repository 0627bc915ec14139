// The print module's volume paths, measured: the mark H census of a 50,001-record data file,
// 3,500 error-file entries with continuation lines through booActualizarFicheroErrores, and the
// reading and checking of a data file of 100 declarations and 50,000 records by the run
// controller (booRealizarDeclaraciones with a road that makes no outputs). What a user waits
// for is judged: the whole run of the test program on that file under 2 s, which must close
// with "098" and write no grave line, and the peak memory under 300 MB.
#include "ClsGestorErrores.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "clsInspectorFicheros.h"
#include "CodePage.h"
#include "Registros349.h"
#include "clsGestorMarImpMI.h"
#include "clsGestorProgreso.h"
#include "clsMain.h"
#include "iCaminoSalida.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One temporary folder holds the input, parameter and output files of the whole program. It is
// made on the first call and deleted with its contents when the static is destroyed at exit, so a
// path taken from it stays valid through the benchmarks and the closing checks.
QTemporaryDir &carpeta()
{
    static QTemporaryDir folder;
    return folder;
}

// The file is written once, in the initialiser of the static, and later calls hand back its path.
// BM_MarcaH calls this before its loop, which keeps the writing out of the measured time.
QString ficheroDatos()
{
    static const QString path = [] {
        const QString file = carpeta().filePath(QStringLiteral("datos.txt"));
        QByteArray bytes = "1" + QByteArray(499, ' ') + "\r\n";
        const QByteArray line = "2" + QByteArray(499, '0') + "\r\n";
        // The first record is as long as the rest, 1 + 499 + 2 = 502 bytes, so this reserves the
        // exact final size, 502 x 50,001 = 25,100,502 bytes, and the appends do not reallocate.
        bytes.reserve(line.size() * 50001);
        for (int i = 0; i < 50000; ++i)
            bytes += line;
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return file;
    }();
    return path;
}

void BM_MarcaH(benchmark::State &state)
{
    const QString file = ficheroDatos();
    for (auto _ : state) {
        gmi::clsInspectorFicheros inspector;
        if (!inspector.booCalculoGeneral_MarcaH(file, 0))
            state.SkipWithError("mark H not found");
    }
}
BENCHMARK(BM_MarcaH)->Unit(benchmark::kMillisecond);

constexpr int kEntradas = 3500;

// Six copies of a numbered phrase, with the trailing space cut: 203 characters for entry 0 and 221
// for entry 3,499. The length is what makes an entry spill into continuation lines.
QString descripcion(int i) { return QStringLiteral("Descripción larga de la entrada %1 ").arg(i).repeated(6).trimmed(); }

// Opened on the first call and shared from then on. A failed open shows as an empty pointer and
// the engine's error is dropped, so a caller must test the pointer before dereferencing it; both
// benchmarks that use it do so first.
std::unique_ptr<platform::Database> &baseLectura()
{
    static std::unique_ptr<platform::Database> database = [] {
        platform::EngineError error;
        QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
        return platform::Database::open(QDir(dist).filePath(QStringLiteral("QORVAR10.MDB")), false, true, error);
    }();
    return database;
}

// The 3,500 entries written through the error manager into `file`; false when it cannot start.
bool escribirErrores(const QString &file, const QStringList &textos, benchmark::State *state)
{
    auto pausar = [state](bool pausa) {
        if (state)
            pausa ? state->PauseTiming() : state->ResumeTiming();
    };
    // Loading the layouts is the run's start-up, not the writing measured here.
    pausar(true);
    auto errores = std::make_unique<gmi::ClsGestorErrores>();
    errores->strFicheroErrores = file;
    errores->lngNumMaximoErrores = 0;
    const bool listo = errores->booInicializar(*baseLectura(), QStringLiteral("MI_FORMATO_LOG"));
    pausar(false);
    if (!listo)
        return false;
    errores->booAbrirFicErrores();
    for (int i = 0; i < kEntradas; ++i)
        errores->booActualizarFicheroErrores(i, QStringLiteral("862"), QStringLiteral("GRV"), textos[i],
                                             QStringLiteral("REF0000000001"));
    errores->booCerrarFicErrores();
    // Closing the file belongs to the measured work; destroying the manager does not, which is why
    // it sits in a unique_ptr that can be reset inside a pause.
    pausar(true);
    errores.reset();
    pausar(false);
    return true;
}

const QStringList &descripciones()
{
    static const QStringList made = [] {
        QStringList list;
        for (int i = 0; i < kEntradas; ++i)
            list << descripcion(i);
        return list;
    }();
    return made;
}

void BM_FicheroErrores(benchmark::State &state)
{
    platform::ScopedMessageBox boxes;
    if (!baseLectura()) {
        state.SkipWithError("no read database");
        return;
    }
    const QString file = carpeta().filePath(QStringLiteral("errores.txt"));
    for (auto _ : state) {
        if (!escribirErrores(file, descripciones(), &state)) {
            state.SkipWithError("the error layouts do not load");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_FicheroErrores)->Unit(benchmark::kMillisecond);

// A road that makes no outputs: what is measured is the reading and its checks.
class CaminoSinSalidas : public zhm::iCaminoSalida {
public:
    bool booSeleccionarUnidad(zhm::clsPresentacion &, bool &, QString &p_strNFSoporte) override
    {
        // A name is handed back although no such file is made, and the three methods answer true,
        // so the controller sees success at each step and goes on.
        p_strNFSoporte = QStringLiteral("SOPORTE.349");
        return true;
    }
    bool booObtenerSalidas(zhm::clsPresentacion &) override { return true; }
    bool booObtenerInternet(zhm::clsPresentacion &, bool) override { return true; }
};

constexpr int kDeclaraciones = 100;
constexpr int kOperaciones = 498;  // with their "1" and "8": 50,000 lines of declarations

// The file is built once. For each declaration the declarant's line is given a count of 498 and a
// total of 498 x 12,345 = 6,147,810, which agrees with the 498 equal operation lines after it.
// References run from REF0000000001 for d = 0 to REF0000000100.
QString ficheroDeclaraciones()
{
    static const QString path = [] {
        const QString file = carpeta().filePath(QStringLiteral("declaraciones.txt"));
        QString texto = registros349::presentador(kDeclaraciones, kDeclaraciones * kOperaciones);
        for (int d = 0; d < kDeclaraciones; ++d) {
            const QString nif = registros349::cif(d + 1);
            texto += registros349::declarante(nif, QStringLiteral("REF%1").arg(d + 1, 10, 10, QLatin1Char('0')), kOperaciones,
                                              qint64(kOperaciones) * 12345);
            const QString linea = registros349::operacion(nif, 12345) + QStringLiteral("\r\n");
            for (int i = 0; i < kOperaciones; ++i)
                texto += linea;
        }
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(platform::toAnsi(texto));
        return file;
    }();
    return path;
}

QString parametrosRun(const QString &errores)
{
    // Both callers write to this same path, so a call replaces the previous settings; the run that
    // reads them must have ended before the next call.
    const QString file = carpeta().filePath(QStringLiteral("param.ini"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(platform::toAnsi(QStringLiteral("[Parametros]\r\nIDIOMA=C\r\nSinVentanas=S\r\nKVO=S\r\nFICHERODATOS=")
                               + ficheroDeclaraciones() + QStringLiteral("\r\nFICHEROERRORES=") + errores
                               + QStringLiteral("\r\nCopiasInteresado=1\r\nCOPIASADMINISTRACION=1\r\n[Prueba]\r\nSalida=")
                               + carpeta().filePath(QStringLiteral("salida.txt")) + QStringLiteral("\r\n")));
    return file;
}

// The error file closes with "098" and holds no grave line.
bool runLimpio(const QString &errores, std::string &why)
{
    // The file is judged by fixed columns: three characters at offset 20 are the code and three at
    // offset 24 the severity. The first GRV ends the check; otherwise the last code other than 000
    // must be 098, so 098 followed by a 000 line still passes. Blank lines are skipped, and an
    // empty file fails with an empty closing code.
    QFile in(errores);
    if (!in.open(QIODevice::ReadOnly)) {
        why = "no error file";
        return false;
    }
    const QList<QByteArray> lineas = in.readAll().split('\n');
    QByteArray ultima;
    for (const QByteArray &linea : lineas) {
        if (linea.trimmed().isEmpty())
            continue;
        if (linea.mid(24, 3) == "GRV") {
            why = "grave line: " + linea.trimmed().toStdString();
            return false;
        }
        if (linea.mid(20, 3) != "000")
            ultima = linea.mid(20, 3);
    }
    if (ultima != "098") {
        why = "closing " + ultima.toStdString();
        return false;
    }
    return true;
}

void BM_RealizarDeclaraciones(benchmark::State &state)
{
    if (!baseLectura()) {
        state.SkipWithError("no read database");
        return;
    }
    const QString errores = carpeta().filePath(QStringLiteral("errores-run.txt"));
    const QString parametros = parametrosRun(errores);
    clsGestorMarImpMI marcas;
    bool limpio = true;
    std::string why;
    for (auto _ : state) {
        zhm::clsMain principal;
        gpro::clsGestorProgreso progreso;
        principal.setEntorno(baseLectura().get(), &marcas, carpeta().path(), parametros);
        // The verdict comes from the error file that the run leaves, not from the value returned
        // here.
        principal.booRealizarDeclaraciones(progreso);
        state.PauseTiming();
        // Once a pass fails, && skips the later checks, so why keeps the first reason.
        limpio = limpio && runLimpio(errores, why);
        state.ResumeTiming();
    }
    if (!limpio)
        state.SkipWithError(why.c_str());
}
BENCHMARK(BM_RealizarDeclaraciones)->Unit(benchmark::kMillisecond);

// The whole run of the test program, start-up to closing line, in milliseconds (-1 failed).
double ejecucionCompleta(std::string &why)
{
    const QString modimp = carpeta().filePath(QStringLiteral("inst/MODIMP"));
    QDir().mkpath(modimp);
    const QString programa = modimp + QStringLiteral("/ZHM61510");
    // QFile::copy refuses to overwrite, so copies from an earlier call have to go first.
    QFile::remove(programa);
    QFile::remove(carpeta().filePath(QStringLiteral("inst/QORVAR10.MDB")));
    const QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
    if (!QFile::copy(QStringLiteral(ZHM61510_PRUEBA_PATH), programa)
        || !QFile::copy(QDir(dist).filePath(QStringLiteral("QORVAR10.MDB")), carpeta().filePath(QStringLiteral("inst/QORVAR10.MDB")))) {
        why = "cannot install the test program";
        return -1;
    }
    const QString errores = carpeta().filePath(QStringLiteral("errores-programa.txt"));
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    QElapsedTimer reloj;
    reloj.start();
    proceso.start(programa, {parametrosRun(errores)});
    // Two minutes is the limit for a hung program. A program that cannot start also ends up here,
    // because waitForFinished returns false for it.
    if (!proceso.waitForFinished(120000)) {
        why = "the program did not end";
        return -1;
    }
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    // A non-zero exit code skips the reading of the error file and leaves why empty, so the code
    // itself becomes the reason; after a failed runLimpio why is already set.
    if (proceso.exitCode() != 0 || !runLimpio(errores, why)) {
        if (why.empty())
            why = "exit " + std::to_string(proceso.exitCode());
        return -1;
    }
    return ms;
}

}  // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin when the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ScopedMessageBox cajas;
    zhm::iCaminoSalida::Registrar(std::make_unique<CaminoSinSalidas>());
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        (void)runs;
        std::string why;
        const double completa = ejecucionCompleta(why);
        if (completa < 0)
            std::fprintf(stderr, "whole run of the test program: %s\n", why.c_str());
        bool met = benchtargets::under("whole run of the test program on 50,000 records, start-up to closing line", completa, 2000.0);
        // &= evaluates the memory check even when the time target was missed, so both are judged.
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
