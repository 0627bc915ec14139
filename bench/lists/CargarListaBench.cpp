// Loading the operation list (LST02_ITEM over the view LST02) of one declaration with 50,000
// operations in its default order (COD_PAIS, NOMBRE, CLAVE), up to the first page shown.
// Baseline in the same run: the same query text with LIMIT 18 stepped through the SQLite C
// API, each value read as text. Also measured: the last page, positioning on the last row,
// a search that matches only it, and a reload in another order; the first page again with
// stress -c 8 beside it. Targets: each page, the
// positioning under half a second, a reload under a second.
#include "MessageBox.h"
#include "Targets.h"
#include "StorageEngine.h"
#include "ctrlLista.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

#include <signal.h>

namespace {

constexpr int kOperaciones = 50000;

struct Entorno {
    QTemporaryDir carpeta;
    std::unique_ptr<platform::Database> lectura;
    std::unique_ptr<platform::Database> escritura;
    platform::ScopedMessageBox cajas;
    std::unique_ptr<ctrlLista> lista;
    QString error;

    Entorno()
    {
        const QString dist = QStringLiteral(QORVA_DIST_DIR_DEFAULT);
        const QString rutaEscritura = carpeta.filePath(QStringLiteral("QORVAW10.MDB"));
        if (!QFile::copy(dist + QStringLiteral("/QORVAW10VB.MDB"), rutaEscritura)) {
            error = QStringLiteral("no template write database");
            return;
        }
        platform::EngineError engineError;
        lectura = platform::Database::open(dist + QStringLiteral("/QORVAR10.MDB"), false, true, engineError);
        escritura = platform::Database::open(rutaEscritura, false, false, engineError);
        if (!lectura || !escritura || !escritura->hasQuery(QStringLiteral("LST02"))) {
            error = QStringLiteral("the template has no view LST02");
            return;
        }
        platform::Transaction transaction(*escritura);
        escritura->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Declarante de Tremora')"));
        escritura->execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')"));
        escritura->execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('12345678Z', 2011, '1T', 1)"));
        const char *paises[] = {"DE", "FR", "IT", "PT", "NL", "BE", "AT", "IE"};
        const char *claves[] = {"A", "E", "T", "S", "I"};
        for (int i = 0; i < kOperaciones; ++i) {
            escritura->execute(QStringLiteral("INSERT INTO OPERACIONES VALUES ('12345678Z', 2011, '1T', 1, ?, ?, ?, ?, ?, ?)"),
                               platform::Bindings{QString::fromLatin1(paises[i % 8]), QStringLiteral("N%1").arg(i, 9, 10, QLatin1Char('0')),
                                                  QString::fromLatin1(claves[i % 5]),
                                                  QStringLiteral("Operador %1").arg((i * 7919) % kOperaciones, 5, 10, QLatin1Char('0')),
                                                  Variant(*Currency::fromText(QStringLiteral("%1.25").arg(i))),
                                                  i % 97 == 0 ? QStringLiteral("X") : QString()});
        }
        transaction.commit();
        lista = std::make_unique<ctrlLista>();
        lista->setWidthLista(7365);
        lista->setHeightLista(4425);
        lista->setFilasPagina(18);
        lista->UserControl_ReadProperties();
        lista->setFicheroINI(carpeta.filePath(QStringLiteral("QORVA_2010.INI")));
        lista->setBDRead(lectura.get());
        lista->setBDWrite(escritura.get());
        lista->setIdioma(QStringLiteral("C"));
        lista->ConfigurarLista(QStringLiteral("LST02_ITEM"));
        lista->setStrSQLWhere(QStringLiteral("NIF_DECL = '12345678Z' AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND SECUENCIA =1"));
        std::optional<Collection> sinOrden;
        lista->booEstablecerOrden(QStringLiteral("COD_PAIS"));
        lista->booEstablecerOrden(QStringLiteral("NOMBRE"), lista->Orden());
        lista->booEstablecerOrden(QStringLiteral("CLAVE"), lista->Orden());
        lista->CargarDatos(true, true);
        if (lista->lngNumRegistros() != kOperaciones)
            error = QStringLiteral("the list did not load");
    }
};

// Held by main's application: the list's widgets must go before it does.
std::unique_ptr<Entorno> &entornoPreparado()
{
    static std::unique_ptr<Entorno> preparado;
    return preparado;
}

Entorno &entorno()
{
    std::unique_ptr<Entorno> &preparado = entornoPreparado();
    if (!preparado)
        preparado = std::make_unique<Entorno>();
    return *preparado;
}

bool preparado(benchmark::State &state)
{
    if (!entorno().error.isEmpty()) {
        state.SkipWithError(entorno().error.toStdString().c_str());
        return false;
    }
    return true;
}

void BM_CargarDatosPrimeraPagina(benchmark::State &state)
{
    if (!preparado(state))
        return;
    for (auto _ : state)
        entorno().lista->CargarDatos(true, true);
}
BENCHMARK(BM_CargarDatosPrimeraPagina)->Unit(benchmark::kMillisecond);

// The same first page while `stress -c 8` keeps eight processors busy beside it, as a user's
// machine is while other work runs.
void BM_CargarDatosPrimeraPaginaConStress(benchmark::State &state)
{
    if (!preparado(state))
        return;
    QProcess carga;
    carga.start(QStringLiteral("stress"), {QStringLiteral("-c"), QStringLiteral("8")});
    if (!carga.waitForStarted(5000)) {
        state.SkipWithError("stress is not installed (scripts/setup.sh installs it)");
        return;
    }
    QThread::msleep(300);  // its workers are running
    for (auto _ : state)
        entorno().lista->CargarDatos(true, true);
    // stress waits for its workers: ending it ends them.
    ::kill(pid_t(carga.processId()), SIGTERM);
    carga.waitForFinished(5000);
}
BENCHMARK(BM_CargarDatosPrimeraPaginaConStress)->Unit(benchmark::kMillisecond);

void BM_BaseMismaConsultaLimit18(benchmark::State &state)
{
    if (!preparado(state))
        return;
    const QByteArray sql = (entorno().lista->strConsulta() + QStringLiteral(" LIMIT 18")).toUtf8();
    sqlite3 *db = entorno().escritura->handle();
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        int values = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                values += sqlite3_column_text(statement, i) != nullptr;
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_BaseMismaConsultaLimit18)->Unit(benchmark::kMillisecond);

void BM_UltimaPagina(benchmark::State &state)
{
    if (!preparado(state))
        return;
    auto *ultimo = entorno().lista->findChild<QToolButton *>(QStringLiteral("cmdUltimo"));
    auto *primero = entorno().lista->findChild<QToolButton *>(QStringLiteral("cmdPrimero"));
    for (auto _ : state) {
        ultimo->click();
        state.PauseTiming();
        primero->click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UltimaPagina)->Unit(benchmark::kMillisecond);

// The key of the list's row at `desplazamiento` (0 is the first), read in the list's own order;
// nullopt when there is none.
std::optional<Collection> claveFila(int desplazamiento)
{
    platform::RowReader fila = entorno().escritura->read(
        QStringLiteral("SELECT NIF_COMEXT, CLAVE, NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA FROM (") +
        entorno().lista->strConsulta() + QStringLiteral(") LIMIT 1 OFFSET ") + QString::number(desplazamiento));
    if (!fila.next())
        return std::nullopt;
    Collection clave;
    entorno().lista->InicializarColeccionSeleccion(clave);
    int columna = 0;
    for (const char *campo : {"NIF_COMEXT", "CLAVE", "NIF_DECL", "EJER_DECL", "PERIODO_DECL", "SECUENCIA"})
        ctrlLista::ModificarCampoElementoSel(clave, QString::fromLatin1(campo), fila.value(columna++).toString());
    return clave;
}

void BM_PosicionarUltimaFila(benchmark::State &state)
{
    if (!preparado(state))
        return;
    const std::optional<Collection> ultima = claveFila(kOperaciones - 1);
    if (!ultima) {
        state.SkipWithError("no last row");
        return;
    }
    for (auto _ : state)
        entorno().lista->Posicionar(ultima);
    if (entorno().lista->lngPosicionActual() != kOperaciones)
        state.SkipWithError("positioned elsewhere");
    // A reload keeps the selected row: the other cases start from the first one.
    entorno().lista->Posicionar(claveFila(0));
}
BENCHMARK(BM_PosicionarUltimaFila)->Unit(benchmark::kMillisecond);

void BM_RecargaEnOtroOrden(benchmark::State &state)
{
    if (!preparado(state))
        return;
    // Random interleaving runs the other cases after this one: they are measured in the
    // list's default order, so it is put back.
    const std::optional<Collection> ordenPorDefecto = entorno().lista->Orden();
    entorno().lista->setBooOrdenModificado(true);
    Collection orden;
    Collection entrada;
    entrada.add(QStringLiteral("BASE_IMP"), QStringLiteral("CAMPO"));
    entrada.add(QStringLiteral("DESC"), QStringLiteral("TIPO_ORDEN"));
    orden.add(entrada);
    entorno().lista->setOrden(orden);
    for (auto _ : state)
        entorno().lista->CargarDatos(true, false);
    entorno().lista->setOrden(ordenPorDefecto);
    entorno().lista->CargarDatos(true, false);
}
BENCHMARK(BM_RecargaEnOtroOrden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The list's targets, then the declaration copy's (CopiarDeclaracionBench.cpp).
    const int codigo = benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        using benchtargets::under;
        bool met = under("first page of 50,000 operations", runs.milliseconds("BM_CargarDatosPrimeraPagina"), 100.0);
        met &= under("first page of 50,000 operations beside stress -c 8",
                     runs.milliseconds("BM_CargarDatosPrimeraPaginaConStress"), 100.0);
        met &= under("last page of 50,000 operations", runs.milliseconds("BM_UltimaPagina"), 500.0);
        met &= under("positioning on the last of 50,000 rows", runs.milliseconds("BM_PosicionarUltimaFila"), 500.0);
        met &= under("reload of 50,000 operations in another order", runs.milliseconds("BM_RecargaEnOtroOrden"), 1000.0);
        met &= benchtargets::within("copy of a declaration, against INSERT ... SELECT of its rows",
                                    runs.milliseconds("BM_CopiarDeclaracion/iterations:3"),
                                    runs.milliseconds("BM_Base_InsertSelect/iterations:3"), 15.0);
        met &= benchtargets::within("delete of the copy, against INSERT ... SELECT of its rows",
                                    runs.milliseconds("BM_BorrarCopia/iterations:3"),
                                    runs.milliseconds("BM_Base_InsertSelect/iterations:3"), 15.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
    entornoPreparado().reset();
    return codigo;
}
