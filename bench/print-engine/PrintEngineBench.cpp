// Printing the 60-field page of the test document 1,000 times in printer mode into a PDF file,
// then ending the document. The baseline, in the same run: a plain QPainter on a QPrinter writing
// 1,000 PDF pages with the same form picture and the same texts at the same places. Target:
// within 3x. Also reported: the same pages in file mode (the page-description print file).
//
// Stored pages: a print file of 1,000 such pages printed from the file into a PDF file
// (booImprimir_DocFichero), against the same QPainter baseline; target within 3x. Also reported:
// the page index of a 3,000-page print file and the loading of its last page by the index,
// against one plain read of the file's lines.
#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "ClsProcesadorImpresion.h"
#include "F_PROCESADOR_DOC.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "Targets.h"
#include "clsCampoImpresion.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace {

constexpr int kPaginas = 1000;

const QString kFuente = QStringLiteral(QORVA_SOURCE_DIR_DEFAULT "/tests/print-engine/data/");

struct Documento {
    QTemporaryDir carpeta;
    std::unique_ptr<platform::Database> base;
    ClsProcesadorImpresion procesador;
    Collection datos;
    bool correcto = false;

    Documento()
    {
        const QString ruta = carpeta.filePath(QStringLiteral("QORVAR10.MDB"));
        QFile::copy(QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAR10.MDB"), ruta);
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        platform::EngineError error;
        base = platform::Database::open(ruta, false, false, error);
        if (!base)
            return;
        QFile script(kFuente + QStringLiteral("PRB.sql"));
        script.open(QIODevice::ReadOnly);
        base->executeScript(QString::fromUtf8(script.readAll()));
        for (int contador = 1; contador <= 60; ++contador)
            datos.add(QStringLiteral("%1,00").arg(contador * 1234), QStringLiteral("K_%1").arg(contador));
        datos.replace(QStringLiteral("K_10"), QString());
        datos.replace(QStringLiteral("K_11"), QString());
        correcto = procesador.booIniciar(*base, QStringLiteral("C"), QStringLiteral("PRB"), kFuente + QStringLiteral("_WMF"),
                                         QStringLiteral("ZHM61510"), 1, 0, 0);
    }
};

Documento &documento()
{
    static Documento cargado;
    return cargado;
}

void BM_ImprimirPagina_Impresora(benchmark::State &state)
{
    Documento &doc = documento();
    if (!doc.correcto) {
        state.SkipWithError("el documento de prueba no se cargó");
        return;
    }
    QTemporaryDir salida;
    for (auto _ : state) {
        helpers::SystemPrinter::instance().setOutputFile(salida.filePath(QStringLiteral("motor.pdf")));
        auto copia = doc.procesador.objProcesadorImpresion_ModoImpresion(QString());
        for (int pagina = 0; pagina < kPaginas; ++pagina)
            copia->ImprimirPagina(doc.datos, QStringLiteral("PRB01"), QStringLiteral("bench"));
        copia->FinalizarDocumento();
    }
    state.counters["KB"] = double(QFileInfo(salida.filePath(QStringLiteral("motor.pdf"))).size()) / 1024.0;
}
BENCHMARK(BM_ImprimirPagina_Impresora)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Base_QPainter(benchmark::State &state)
{
    Documento &doc = documento();
    if (!doc.correcto) {
        state.SkipWithError("el documento de prueba no se cargó");
        return;
    }
    // The same texts, fitted as the engine fits them, at the same places.
    struct Texto {
        int x, y;
        QString valor;
    };
    std::vector<Texto> textos;
    for (const auto &campo : *doc.procesador.colCamposPagina(QStringLiteral("PRB01"))) {
        const QString valor = campo->strValor(doc.datos, nullptr);
        if (!valor.trimmed().isEmpty())
            textos.push_back({campo->lngPx, campo->lngPy, valor});
    }
    QTemporaryDir salida;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(salida.filePath(QStringLiteral("base.pdf")));
        printer.setFullPage(true);
        QPainter painter(&printer);
        const double unidad = printer.resolution() / 1440.0;
        QFont fuente(QStringLiteral("COURIER NEW"));
        fuente.setPointSizeF(8.0);
        for (int pagina = 0; pagina < kPaginas; ++pagina) {
            if (pagina > 0)
                printer.newPage();
            QSvgRenderer form(kFuente + QStringLiteral("_WMF/PRB01_C.SVG"));
            form.render(&painter, QRectF(0, 0, 11906 * unidad, 16838 * unidad));
            painter.setFont(fuente);
            const QFontMetricsF medidas(painter.font(), &printer);
            for (const Texto &texto : textos)
                painter.drawText(QPointF(texto.x * unidad, (texto.y - 10) * unidad + medidas.ascent()), texto.valor);
        }
        painter.end();
    }
}
BENCHMARK(BM_Base_QPainter)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImprimirPagina_Fichero(benchmark::State &state)
{
    Documento &doc = documento();
    if (!doc.correcto) {
        state.SkipWithError("el documento de prueba no se cargó");
        return;
    }
    for (auto _ : state) {
        auto copia = doc.procesador.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString());
        for (int pagina = 0; pagina < kPaginas; ++pagina)
            copia->ImprimirPagina(doc.datos, QStringLiteral("PRB01"), QStringLiteral("bench"));
        copia->FinalizarDocumento();
        state.counters["KB"] = double(QFileInfo(copia->strFicheroDOC()).size()) / 1024.0;
    }
    doc.procesador.DestruirCarpetasTemporales();
}
BENCHMARK(BM_ImprimirPagina_Fichero)->Iterations(1)->Unit(benchmark::kMillisecond);

// A finished file-mode copy of `paginas` pages, made once per size from a processor of its own
// (the file-mode case above removes the run folders of the shared one).
ClsProcesadorImpresion *copiaFichero(int paginas)
{
    static std::map<int, std::unique_ptr<ClsProcesadorImpresion>> copias;
    static std::unique_ptr<ClsProcesadorImpresion> propio;
    if (!propio && documento().correcto) {
        propio = std::make_unique<ClsProcesadorImpresion>();
        if (!propio->booIniciar(*documento().base, QStringLiteral("C"), QStringLiteral("PRB"), kFuente + QStringLiteral("_WMF"),
                                QStringLiteral("ZHM61510"), 1, 0, 0))
            return nullptr;
    }
    auto &copia = copias[paginas];
    if (!copia && propio) {
        copia = propio->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString());
        for (int pagina = 0; pagina < paginas; ++pagina)
            copia->ImprimirPagina(documento().datos, QStringLiteral("PRB01"), QStringLiteral("bench"));
        copia->FinalizarDocumento();
    }
    return copia.get();
}

void BM_ImprimirDocFichero(benchmark::State &state)
{
    ClsProcesadorImpresion *copia = copiaFichero(kPaginas);
    if (!copia) {
        state.SkipWithError("el documento de prueba no se cargó");
        return;
    }
    QTemporaryDir salida;
    bool correcto = true;
    for (auto _ : state) {
        helpers::SystemPrinter::instance().setOutputFile(salida.filePath(QStringLiteral("fichero.pdf")));
        correcto = copia->booImprimir_DocFichero(copia->strFicheroDOC(), QString(), true) && correcto;
    }
    if (!correcto)
        state.SkipWithError("la impresión del fichero falló");
    state.counters["KB"] = double(QFileInfo(salida.filePath(QStringLiteral("fichero.pdf"))).size()) / 1024.0;
}
BENCHMARK(BM_ImprimirDocFichero)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kPaginasIndice = 3000;

void BM_IndicePaginas(benchmark::State &state)
{
    ClsProcesadorImpresion *copia = copiaFichero(kPaginasIndice);
    if (!copia) {
        state.SkipWithError("el documento de prueba no se cargó");
        return;
    }
    int paginas = 0;
    for (auto _ : state) {
        std::optional<Collection> doc;
        const auto indice = B_FUN_IMAGEN::colCargarIndicePaginas(copia->strFicheroDOC(), doc);
        paginas = indice ? indice->count() : -1;
    }
    if (paginas != kPaginasIndice)
        state.SkipWithError("el índice no tiene todas las páginas");
}
BENCHMARK(BM_IndicePaginas)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_UltimaPaginaPorIndice(benchmark::State &state)
{
    ClsProcesadorImpresion *copia = copiaFichero(kPaginasIndice);
    if (!copia) {
        state.SkipWithError("el documento de prueba no se cargó");
        return;
    }
    std::optional<Collection> doc;
    const auto indice = B_FUN_IMAGEN::colCargarIndicePaginas(copia->strFicheroDOC(), doc);
    if (!indice || indice->count() == 0) {
        state.SkipWithError("sin índice");
        return;
    }
    const Collection ultima = helpers::coleccionDe(indice->item(indice->count()));
    int campos = 0;
    for (auto _ : state) {
        const auto pagina = B_FUN_IMAGEN::colCargarPagina_PorIndice(copia->strFicheroDOC(), ultima);
        campos = pagina ? helpers::coleccionDe(pagina->item(QStringLiteral("CAMPOS"))).count() : -1;
    }
    state.counters["campos"] = campos;
}
BENCHMARK(BM_UltimaPaginaPorIndice)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Base_LecturaLineas(benchmark::State &state)
{
    ClsProcesadorImpresion *copia = copiaFichero(kPaginasIndice);
    if (!copia) {
        state.SkipWithError("el documento de prueba no se cargó");
        return;
    }
    qint64 lineas = 0;
    for (auto _ : state) {
        QFile fichero(copia->strFicheroDOC());
        fichero.open(QIODevice::ReadOnly);
        lineas = 0;
        while (!fichero.atEnd()) {
            benchmark::DoNotOptimize(fichero.readLine());
            ++lineas;
        }
    }
    state.counters["lineas"] = double(lineas);
}
BENCHMARK(BM_Base_LecturaLineas)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::ScopedMessageBox boxes;
    return benchtargets::run(argc, argv, [&boxes](const benchtargets::Recorder &runs) {
        std::printf("Boxes shown during the run: %d\n", int(boxes.box().shown().size()));
        const bool impresora = benchtargets::within("1,000 pages of 60 fields in printer mode, against a plain QPainter",
                                                    runs.milliseconds("BM_ImprimirPagina_Impresora/iterations:1"),
                                                    runs.milliseconds("BM_Base_QPainter/iterations:1"), 3.0);
        const bool fichero = benchtargets::within("a 1,000-page print file printed into a PDF file, against a plain QPainter",
                                                  runs.milliseconds("BM_ImprimirDocFichero/iterations:1"),
                                                  runs.milliseconds("BM_Base_QPainter/iterations:1"), 3.0);
        const double lectura = runs.milliseconds("BM_Base_LecturaLineas/iterations:1");
        std::printf("Index of a 3,000-page print file: %.1f ms; its last page by the index: %.2f ms; one plain read of "
                    "its lines: %.1f ms\n",
                    runs.milliseconds("BM_IndicePaginas/iterations:1"), runs.milliseconds("BM_UltimaPaginaPorIndice/iterations:1"),
                    lectura);
        return impresora && fichero;
    });
}
