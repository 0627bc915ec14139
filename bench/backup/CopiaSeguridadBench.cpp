// Backup save (with its verification) and restore (no windows) of a write database with 100
// declarations, 50,000 operations and as many rectifications. Each has a budget of 1 s; the
// restore's includes the engine's integrity check and the design comparison. The save is also
// judged against its baseline of the same run: copying the database and compressing the copy
// with zlib (its default level, a block at a time), within 2 times. A save and a restore of a
// database of 500 MB run once, for the program's peak memory (under 300 MB). All are judged in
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
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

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
    // `p_intLineas` operations and as many rectifications, then copies of those operations under
    // other counterparties, with names of full length, until the file measures `p_lngTamano`.
    explicit Datos(int p_intLineas, qint64 p_lngTamano = 0)
    {
        trabajo = carpeta.filePath(QStringLiteral("trabajo"));
        QDir().mkpath(trabajo);
        bd = trabajo + QStringLiteral("/QORVAW10.MDB");
        copia = carpeta.filePath(QStringLiteral("copia.KVO"));
        const QString fallo = copiadatos::strCrearBD(distFile("QORVAW10VB.MDB"), bd, 100, p_intLineas);
        if (!fallo.isEmpty())
            qFatal("%s", qPrintable(fallo));
        // Names of the kind a user writes: words from a small set in a random order, each row
        // a different stretch of them.
        const QStringList palabras = QStringLiteral("ARANTZAGA MENDIKO BIDEA S.L. ZUBIALDE 12 KALEA BEHEA IRAZABAL "
                                                    "ETA SEMEAK 48999 HORNIKUNTZAK GARRAIOAK")
                                         .split(u' ');
        QString texto;
        for (quint32 semilla = 7; texto.size() < 4000; semilla = semilla * 1103515245u + 12345u)
            texto += palabras[int((semilla >> 16) % quint32(palabras.size()))] + u' ';
        for (int vuelta = 1; QFileInfo(bd).size() < p_lngTamano; ++vuelta) {
            platform::EngineError error;
            auto base = platform::Database::open(bd, true, false, error);
            platform::Transaction transaccion(*base);
            base->execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                         "NIF_COM, CLAVE, NOMBRE, BASE_IMP) SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, "
                                         "SECUENCIA, COD_PAIS, NIF_COM || 'X%1', CLAVE, substr(?, 1 + abs(random() % 3900), "
                                         "40), BASE_IMP + %1 FROM OPERACIONES WHERE NIF_COM NOT LIKE '%X%'")
                              .arg(vuelta),
                          {texto});
            transaccion.commit();
        }
    }
};

Datos &datos()
{
    static Datos unica(50000);
    return unica;
}

std::unique_ptr<clsGestorCopiaSeguridad> gestor(Datos &p_Datos)
{
    auto g = std::make_unique<clsGestorCopiaSeguridad>();
    g->strClave = QStringLiteral("COP_349_2011");
    g->strCarpetaTrabajo = p_Datos.trabajo;
    g->strBDPlantilla = distFile("QORVAW10VB.MDB");
    auto ventanas = std::make_shared<copiadatos::VentanasFijas>();
    ventanas->strRutaNombre = p_Datos.copia;
    ventanas->strRutaEleccion = p_Datos.copia;
    g->objVentanas = ventanas;
    return g;
}

double salvar(Datos &p_Datos = datos())
{
    QFile::remove(p_Datos.copia);
    QElapsedTimer reloj;
    reloj.start();
    auto g = gestor(p_Datos);
    g->booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
    QString fichero;
    bool cancelado = false;
    const bool hecho = g->booSalvar(fichero, cancelado);
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    return hecho && !cancelado ? ms : -1;
}

double restaurar(Datos &p_Datos = datos())
{
    QDir(p_Datos.trabajo + QStringLiteral("/_bak")).removeRecursively();
    QElapsedTimer reloj;
    reloj.start();
    auto g = gestor(p_Datos);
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

// The baseline of the save: the database copied beside itself, and the copy compressed with
// zlib into a third file, a megabyte at a time.
double copiarYComprimir()
{
    const QString copia = datos().carpeta.filePath(QStringLiteral("copia.MDB"));
    const QString comprimida = datos().carpeta.filePath(QStringLiteral("copia.MDB.z"));
    QFile::remove(copia);
    QElapsedTimer reloj;
    reloj.start();
    if (!QFile::copy(datos().bd, copia))
        return -1;
    QFile origen(copia);
    QFile destino(comprimida);
    if (!origen.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    z_stream flujo{};
    if (deflateInit(&flujo, Z_DEFAULT_COMPRESSION) != Z_OK)
        return -1;
    QByteArray entrada(1 << 20, Qt::Uninitialized);
    QByteArray salida(1 << 20, Qt::Uninitialized);
    int estado = Z_OK;
    while (estado != Z_STREAM_END) {
        const qint64 leidos = origen.read(entrada.data(), entrada.size());
        if (leidos < 0)
            break;
        flujo.next_in = reinterpret_cast<Bytef *>(entrada.data());
        flujo.avail_in = uInt(leidos);
        const int final = leidos == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            flujo.next_out = reinterpret_cast<Bytef *>(salida.data());
            flujo.avail_out = uInt(salida.size());
            estado = deflate(&flujo, final);
            destino.write(salida.constData(), salida.size() - qint64(flujo.avail_out));
        } while (flujo.avail_out == 0);
    }
    deflateEnd(&flujo);
    destino.close();
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    return estado == Z_STREAM_END && destino.error() == QFileDevice::NoError ? ms : -1;
}

void CopiaYZlib(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        const double ms = copiarYComprimir();
        if (ms < 0) {
            state.SkipWithError("the copy or its compression failed");
            return;
        }
        total += ms;
    }
    state.counters["plain_ms"] = total / double(state.iterations());
}
BENCHMARK(CopiaYZlib)->Unit(benchmark::kMillisecond)->Iterations(3);

// A database near the size a user may have at most: a save and a restore, once, for the peak
// memory the program's main judges.
void CopiaSeguridadGrande(benchmark::State &state)
{
    platform::ScopedMessageBox cajas;
    static Datos grande(50000, qint64(500) << 20);
    state.counters["database_mb"] = double(QFileInfo(grande.bd).size()) / 1e6;
    for (auto _ : state) {
        const double ms = salvar(grande);
        const double rs = ms < 0 ? -1 : restaurar(grande);
        if (ms < 0 || rs < 0) {
            state.SkipWithError("a save or a restore failed");
            return;
        }
        state.counters["save_ms"] = ms;
        state.counters["restore_ms"] = rs;
    }
}
BENCHMARK(CopiaSeguridadGrande)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace
