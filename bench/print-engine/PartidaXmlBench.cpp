// Closing a partida XML file of 20,000 partidas over 40 pages: 4,000 rows in 8 lists (50 of
// their codes named in MI_TOTALES_ANEXOS1_2), 600 rows of the TFI list, 200 reinvestment
// sources and two TFI pages; booCerrar runs the list pass, the TFI pass and the envelope.
// Budgets: closed under 1 s, the peak memory under 300 MB.
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "clsFicFC_XML.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

constexpr int kPaginas = 40;
constexpr int kPartidas = 20000;
constexpr int kListas = 8;
constexpr int kFilasLista = 500;
constexpr int kFilasTFI = 600;
constexpr int kOrigenes = 200;
constexpr int kNombrados = 50;
// Partidas written straight onto each page, and the reinvestment sources among them.
constexpr int kPartidasPagina = (kPartidas - kListas * kFilasLista - kFilasTFI) / kPaginas;
constexpr int kOrigenesPagina = kOrigenes / kPaginas;

QStringList partida(int codigo, int secuencia, const QString &valor)
{
    return {QStringLiteral("   <PARTIDA>"), QStringLiteral("      <CODIGO>%1</CODIGO>").arg(codigo),
            QStringLiteral("      <SECUENCIA>%1</SECUENCIA>").arg(secuencia), QStringLiteral("      <VALOR>%1</VALOR>").arg(valor),
            QStringLiteral("      <TIPO>TXT</TIPO>"), QStringLiteral("      <PX>100</PX>"), QStringLiteral("      <PY>200</PY>"),
            QStringLiteral("   </PARTIDA>")};
}

Collection fila(int codigo, int secuencia, const QString &valor)
{
    const QStringList l = partida(codigo, secuencia, valor);
    const char *claves[] = {"", "CODIGO", "SECUENCIA", "VALOR", "TIPO", "PX", "PY", ""};
    Collection c;
    for (int i = 0; i < 8; ++i)
        c.add(l[i], QString::fromLatin1(claves[i]));
    return c;
}

Collection valores()
{
    Collection cabecera;
    for (const char *p : {"EJERCICIO", "NIF_ENT", "NOMBRE_ENT", "NIF_CON", "NOMBRE_CON", "TELEFONO_CON", "EMAIL", "FECHA_INI",
                          "FECHA_FIN", "IDIOMA", "DEC_COMP", "RES_POS", "RES_DEV", "RES_NEG", "RENUNCIA_DEV", "IMPORTE_RES_POS",
                          "IMPORTE_RES_DEV", "BANCO", "SUCURSAL", "DIG_CONT", "NUM_CTA", "NOMBRE_REP_1", "NIF_REP_1", "FECHA_REP_1",
                          "NOTARIA_REP_1", "NOMBRE_REP_2", "NIF_REP_2", "FECHA_REP_2", "NOTARIA_REP_2", "NOMBRE_REP_3", "NIF_REP_3",
                          "FECHA_REP_3", "NOTARIA_REP_3"})
        cabecera.add(QStringLiteral("V-") + QString::fromLatin1(p), QString::fromLatin1(p));
    Collection xml;
    for (const char *p : {"RDO", "IMPORTETOTAL", "FP"})
        xml.add(QStringLiteral("1"), QString::fromLatin1(p));
    Collection v;
    v.add(cabecera, QStringLiteral("CABECERA"));
    v.add(xml, QStringLiteral("XML"));
    return v;
}

struct Entorno {
    QTemporaryDir carpeta;
    QString bd;
    bool correcto = false;

    Entorno()
    {
        bd = carpeta.filePath(QStringLiteral("impresos.db"));
        platform::EngineError error;
        auto db = platform::Database::create(bd, error);
        if (!db)
            return;
        QString sql = QStringLiteral("CREATE TABLE MI_TOTALES_ANEXOS1_2 (NUM_PARTIDA INTEGER PRIMARY KEY);");
        for (int i = 0; i < kNombrados; ++i)
            sql += QStringLiteral("INSERT INTO MI_TOTALES_ANEXOS1_2 VALUES (%1);").arg(5000 + i);
        db->executeScript(sql);
        correcto = true;
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

// The page identifier of page p (1-based): the last two pages are the TFI form's, the others
// pages of their own (none of them 25).
QString numeroPagina(int p) { return p > kPaginas - 2 ? QStringLiteral("25") : QString::number(100 + p); }

// Writes the 40 pages through the writer and files the list rows; answers the writer.
std::unique_ptr<clsFicFC_XML> prepararFichero(const QString &fichero)
{
    auto writer = std::make_unique<clsFicFC_XML>();
    writer->setStrBD(entorno().bd);
    if (!writer->booCrear(fichero, valores()))
        return nullptr;
    clsInfoListasXML *listas = writer->objInfoListasXML();
    int origen = 0;
    for (int p = 1; p <= kPaginas; ++p) {
        QStringList l{QStringLiteral("   <PAGINA NUM='%1'>").arg(numeroPagina(p))};
        for (int i = 0; i < kPartidasPagina; ++i) {
            // Every third of a page's first partidas is a reinvestment source.
            const bool esOrigen = i % 3 == 0 && i < 3 * kOrigenesPagina;
            l << partida(esOrigen ? 1815 + 6 * (origen++ % 26) : 100 + i, 0, QStringLiteral("v%1-%2").arg(p).arg(i));
        }
        if (p <= kListas)
            l << QStringLiteral(">>>LIST-BOOKMARK<<<L%1").arg(p);
        if (p == kListas + 1)
            l << QStringLiteral(">>>LIST-BOOKMARK<<<TFI");
        l << QStringLiteral("   </PAGINA>");
        Collection c;
        for (const QString &s : l)
            c.add(s);
        if (!writer->booEscribirColeccion(c))
            return nullptr;
    }
    for (int lista = 1; lista <= kListas; ++lista)
        for (int r = 0; r < kFilasLista; ++r) {
            const int codigo = r % 10 == 0 ? 5000 + (r / 10) % kNombrados : 3000 + r % 7;
            listas->booAgregarDatosLista(QStringLiteral("L%1").arg(lista), fila(codigo, 10 + r / 3, QStringLiteral("f%1").arg(r)));
        }
    for (int r = 0; r < kFilasTFI; ++r)
        listas->booAgregarDatosLista(QStringLiteral("TFI"),
                                     fila(r % 6 >= 4 ? 4174 : 4100 + r % 6, r / 6, QStringLiteral("t%1").arg(r / 6)));
    return writer;
}

void BM_FicheroPartidas_Cerrar(benchmark::State &state)
{
    Entorno &e = entorno();
    if (!e.correcto) {
        state.SkipWithError("no database");
        return;
    }
    const QString fichero = e.carpeta.filePath(QStringLiteral("partidas.xml"));
    for (auto _ : state) {
        state.PauseTiming();
        auto writer = prepararFichero(fichero);
        if (!writer) {
            state.SkipWithError("writing failed");
            return;
        }
        state.ResumeTiming();
        if (!writer->booCerrar()) {
            state.SkipWithError("closing failed");
            return;
        }
    }
    // The second TFI page goes (its 385 partidas), and each of the 195 sources left gains two.
    QFile f(fichero);
    const qsizetype partidas = f.open(QIODevice::ReadOnly) ? f.readAll().count("<PARTIDA>") : 0;
    if (partidas != kPartidas - kPartidasPagina + 2 * (kOrigenes - kOrigenesPagina))
        state.SkipWithError("the closed file does not hold the expected partidas");
    state.counters["partidas"] = double(partidas);
}
BENCHMARK(BM_FicheroPartidas_Cerrar)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::ScopedMessageBox boxes;
    return benchtargets::run(argc, argv, [&](const benchtargets::Recorder &runs) {
        bool met = benchtargets::under("partida XML file of 20,000 partidas closed (lists, TFI pages, envelope)",
                                       runs.milliseconds("BM_FicheroPartidas_Cerrar/iterations:1"), 1000.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        std::printf("CPU time: closing %.1f ms; partidas in the closed file: %.0f; message boxes: %lld\n",
                    runs.cpuMilliseconds("BM_FicheroPartidas_Cerrar/iterations:1"),
                    runs.counter("BM_FicheroPartidas_Cerrar/iterations:1", "partidas"),
                    static_cast<long long>(boxes.box().shown().size()));
        return met;
    });
}
