// Printing the 60-field page of the test document 1,000 times in printer mode into a PDF file,
// then ending the document. The baseline, in the same run: a plain QPainter on a QPrinter writing
// 1,000 PDF pages with the same form picture and the same texts at the same places. Target:
// within 3x. Also reported: the same pages in file mode (the page-description print file).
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

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::ScopedMessageBox boxes;
    return benchtargets::run(argc, argv, [&boxes](const benchtargets::Recorder &runs) {
        std::printf("Boxes shown during the run: %d\n", int(boxes.box().shown().size()));
        return benchtargets::within("1,000 pages of 60 fields in printer mode, against a plain QPainter",
                                    runs.milliseconds("BM_ImprimirPagina_Impresora/iterations:1"),
                                    runs.milliseconds("BM_Base_QPainter/iterations:1"), 3.0);
    });
}
