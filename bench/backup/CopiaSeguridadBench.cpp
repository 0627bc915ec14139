// Backup save (with its verification) and restore (no windows) of a write database with 100
// declarations, 50,000 operations and as many rectifications. Each has a budget of 1 s; the
// restore's includes the engine's integrity check and the design comparison. Both are judged in
// ActualizacionBench.cpp's main.
#include "ClsConversionBD.h"
#include "CopiaSeguridadDatos.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "clsGestorCopiaSeguridad.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString distFile(const char *p_Nombre)
{
    return qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT)) + u'/' +
           QString::fromLatin1(p_Nombre);
}

struct Datos {
    QTemporaryDir carpeta;
    QString trabajo;
    QString bd;
    QString copia;
    Datos()
    {
        trabajo = carpeta.filePath(QStringLiteral("trabajo"));
        QDir().mkpath(trabajo);
        bd = trabajo + QStringLiteral("/QORVAW10.MDB");
        copia = carpeta.filePath(QStringLiteral("copia.KVO"));
        const QString fallo = copiadatos::strCrearBD(distFile("QORVAW10VB.MDB"), bd, 100, 50000);
        if (!fallo.isEmpty())
            qFatal("%s", qPrintable(fallo));
    }
};

Datos &datos()
{
    static Datos unica;
    return unica;
}

std::unique_ptr<clsGestorCopiaSeguridad> gestor()
{
    auto g = std::make_unique<clsGestorCopiaSeguridad>();
    g->strClave = QStringLiteral("COP_349_2011");
    g->strCarpetaTrabajo = datos().trabajo;
    g->strBDPlantilla = distFile("QORVAW10VB.MDB");
    auto ventanas = std::make_shared<copiadatos::VentanasFijas>();
    ventanas->strRutaNombre = datos().copia;
    ventanas->strRutaEleccion = datos().copia;
    g->objVentanas = ventanas;
    return g;
}

double salvar()
{
    QFile::remove(datos().copia);
    QElapsedTimer reloj;
    reloj.start();
    auto g = gestor();
    g->booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
    QString fichero;
    bool cancelado = false;
    const bool hecho = g->booSalvar(fichero, cancelado);
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    return hecho && !cancelado ? ms : -1;
}

double restaurar()
{
    QDir(datos().trabajo + QStringLiteral("/_bak")).removeRecursively();
    QElapsedTimer reloj;
    reloj.start();
    auto g = gestor();
    g->colConsultas.add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
    auto conversor = std::make_shared<ClsConversionBD>();
    QORVA_MAIN::RegistrarTablasEscritura(*conversor);
    g->objConversorBD = conversor;
    bool cancelado = false;
    const bool hecho = g->booRestaurar(cancelado, true);
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    return hecho && !cancelado ? ms : -1;
}

void CopiaSeguridad(benchmark::State &state)
{
    platform::ScopedMessageBox cajas;
    double guardado = 0, restaurado = 0;
    for (auto _ : state) {
        const double ms = salvar();
        const double rs = restaurar();
        if (ms < 0 || rs < 0) {
            state.SkipWithError("a save or a restore failed");
            return;
        }
        guardado += ms;
        restaurado += rs;
    }
    const double n = double(state.iterations());
    state.counters["save_ms"] = guardado / n;
    state.counters["restore_ms"] = restaurado / n;
}
BENCHMARK(CopiaSeguridad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
