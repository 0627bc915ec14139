// A presentation data file of 100 declarations and 50,000 records ("0", "6", then per
// declaration its "1", "8", 490 "2" and 8 "9") loaded by the viewer window through clsVisor,
// offscreen, until the tree holds every node; and the same records as an online file.
// The baseline, in the same run, reads the file line by line and splits each line into its
// fields at the layouts' positions. Target: the data file's load within 5 times the baseline.
#include "CodePage.h"
#include "F_PANTALLA_VISOR.h"
#include "MessageBox.h"
#include "Targets.h"
#include "clsVisor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>
#include <zip.h>

#include <memory>

namespace {

constexpr int kDeclaraciones = 100;
constexpr int kOperaciones = 490;
constexpr int kRectificaciones = 8;
// 2 + 100 x (2 + 490 + 8) = 50,002: the two opening records, then 500 for each declaration. cargar
// expects one tree node for each record.
constexpr int kRegistros = 2 + kDeclaraciones * (2 + kOperaciones + kRectificaciones);

// Text is filled with spaces on the right, and cut to the width when longer, so a long value
// cannot push the later fields out of place.
QString txt(const QString &value, int width) { return value.leftJustified(width, u' ', true); }
// Numbers are filled with zeros on the left, so an empty value becomes a field of zeros. A value
// longer than the width loses its last digits, so callers must pass ones that fit.
QString num(const QString &value, int width) { return value.rightJustified(width, u'0', true); }

QString nif(int d) { return QStringLiteral("%1H").arg(d + 10000000, 8, 10, QLatin1Char('0')); }

// Fields are found by position, so the widths on a line must keep their sum. An operation, for
// one, is 17 + 58 + 2 + 15 + 40 + 1 + 13 + 354 = 500 characters. The record counts written into
// the lines come from the same constants as the loops.
QStringList registros()
{
    QStringList lineas;
    lineas << "03492011" + txt("99999999R", 9) + txt("ASESORIA ORDOKI", 40) + " " + num({}, 9) + txt({}, 40) + "03" +
                  num(QString::number(kDeclaraciones), 9) + num(QString::number(kRegistros), 9) + " " + txt({}, 13) +
                  txt({}, 359);
    lineas << "63492011" + txt("99999999R", 9) + txt("11111111H", 9) + txt("IRATI GOROSTIZA", 40) +
                  txt({}, 2 + 20 + 5 + 2 + 2 + 2 + 2) + num("48999", 5) + num({}, 9) + txt({}, 15 + 20 + 40 + 40 + 30) +
                  num({}, 2) + txt({}, 15) + num({}, 4) + txt({}, 19);
    for (int d = 0; d < kDeclaraciones; ++d) {
        const QString base = "2011" + txt(nif(d), 9);
        lineas << "1349" + base + txt(QStringLiteral("DECLARANTE %1 SL").arg(d), 40) + " " + num({}, 9) + txt({}, 40) +
                      num({}, 13) + "  " + num({}, 13) + "03" + num(QString::number(kOperaciones), 9) +
                      num(QString::number(d * 1000 + 7), 15) + num({}, 9) + num({}, 15) + " " + txt({}, 204) +
                      txt({}, 9) + "C" + txt({}, 87) + txt({}, 13);
        lineas << "8349" + base + txt(QStringLiteral("DECLARANTE %1 SL").arg(d), 40) + "03" + txt({}, 9) +
                      txt(QStringLiteral("REPRESENTANTE %1").arg(d), 40) + txt({}, 2 + 20 + 5 + 2 + 2 + 2 + 2) +
                      num({}, 5) + num({}, 9) + txt({}, 15 + 20 + 40 + 40 + 30) + num({}, 2) + txt({}, 15) + num({}, 4) +
                      txt({}, 13) + txt({}, 64);
        // The & in the operator's name gives the online file something to escape.
        for (int i = 0; i < kOperaciones; ++i)
            lineas << "2349" + base + txt({}, 58) + "FR" + txt(QString::number(100000000 + i), 15) +
                          txt(QStringLiteral("OPERADOR %1-%2 & CIE").arg(d).arg(i), 40) + "E" +
                          num(QString::number(i * 137 + 1), 13) + txt({}, 354);
        for (int i = 0; i < kRectificaciones; ++i)
            lineas << "9349" + base + txt({}, 58) + "DE" + txt(QString::number(200000000 + i), 15) +
                          txt(QStringLiteral("RECTIFICADO %1-%2").arg(d).arg(i), 40) + "A" + txt({}, 13) + "2011" + "02" +
                          num(QString::number(i * 10 + 5), 13) + num(QString::number(i * 10 + 3), 13) + txt({}, 322);
    }
    return lineas;
}

struct Ficheros {
    QTemporaryDir carpeta;
    QString datos, internet;
};

// Both files come from the same lines, so the two loads differ in container and not in content.
// They are made on the first call, which falls outside the times that cargar reports.
Ficheros &ficheros()
{
    static Ficheros f;
    static bool hechos = false;
    if (!hechos) {
        hechos = true;
        const QStringList lineas = registros();
        QByteArray bytes;
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DECLARACIONES>\r\n");
        for (const QString &linea : lineas) {
            bytes += platform::toAnsi(linea) + "\r\n";
            QString codificada = linea;
            // An & must be escaped in XML. The records hold no angle brackets to escape as well,
            // and a parser turns the entity back into one character, so the field positions hold.
            codificada.replace(u'&', QStringLiteral("&amp;"));
            xml += QStringLiteral("<SUBREG>") + codificada + QStringLiteral("</SUBREG>\r\n");
        }
        xml += QStringLiteral("</DECLARACIONES>\r\n");
        f.datos = f.carpeta.filePath(QStringLiteral("KVODAT.TXT"));
        QFile fichero(f.datos);
        fichero.open(QIODevice::WriteOnly);
        fichero.write(bytes);
        fichero.close();
        f.internet = f.carpeta.filePath(QStringLiteral("2011T03i99999999R.349"));
        // libzip does not copy this buffer and reads it in zip_close, so entrada must stay alive
        // and unchanged until then.
        const QByteArray entrada = xml.toUtf8();
        int error = 0;
        zip_t *archivo = zip_open(QFile::encodeName(f.internet).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        zip_source_t *fuente = zip_source_buffer(archivo, entrada.constData(), zip_uint64_t(entrada.size()), 0);
        const zip_int64_t indice = zip_file_add(archivo, "datos.xml", fuente, 0);
        // The key comes from the viewer's own class, so the archive keeps up with a change of that
        // constant.
        zip_file_set_encryption(archivo, zip_uint64_t(indice), ZIP_EM_AES_256,
                                F_PANTALLA_VISOR::kClaveInternetDefecto.toUtf8().constData());
        zip_close(archivo);
    }
    return f;
}

// One configured clsVisor serves both loads. Its settings go in before booInicializar. It sits in
// a function static, which would outlive the application object if main did not empty it.
std::unique_ptr<clsVisor> &visor()
{
    static std::unique_ptr<clsVisor> v;
    if (!v) {
        v = std::make_unique<clsVisor>();
        v->strFicheroConfiguracion = ficheros().carpeta.filePath(QStringLiteral("Visor.ini"));
        v->strFormatoDesconocido = QStringLiteral("9");
        v->strBDL = QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAR10.MDB");
        v->strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
        v->strMascaraFicDisquete = QStringLiteral("*.*");
        v->strMascaraFicInternet = QStringLiteral("*.349");
        v->booInicializar();
    }
    return v;
}

// The iterator walks the whole depth of the tree, so nested records count as well as top-level
// ones.
int nodos(QTreeWidget *arbol)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(arbol); *it; ++it)
        ++n;
    return n;
}

double cargar(benchmark::State &state, const QString &fichero)
{
    F_PANTALLA_VISOR ventana(visor().get());
    // The clock starts after the window is built and is read before the nodes are counted, so it
    // covers CargarFichero alone.
    QElapsedTimer reloj;
    reloj.start();
    ventana.CargarFichero(fichero);
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    const int total = nodos(ventana.findChild<QTreeWidget *>(QStringLiteral("Arbol")));
    if (total != kRegistros)
        state.SkipWithError("the tree does not hold every record");
    return ms;
}

// The window's construction stays out of the timed part: each run reports its own time.
void BM_ViewerLoadsTheDataFile(benchmark::State &state)
{
    // SetIterationTime takes seconds and cargar returns milliseconds.
    for (auto _ : state)
        state.SetIterationTime(cargar(state, ficheros().datos) / 1e3);
}

void BM_ViewerLoadsTheOnlineFile(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(cargar(state, ficheros().internet) / 1e3);
}

// UseManualTime makes the reported time the one set by hand, and it adds /manual_time after
// /iterations:1 in the name that main looks up.
BENCHMARK(BM_ViewerLoadsTheDataFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ViewerLoadsTheOnlineFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ScriptedMessageBox cajas;
    // Installed before the viewer is first used, so that message boxes raised while it loads go to
    // this object.
    platform::setMessageBoxService(&cajas);
    const int codigo = benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        bool met = benchtargets::under("viewer load of 50,000 records",
                                       runs.milliseconds("BM_ViewerLoadsTheDataFile/iterations:1/manual_time"), 1000.0);
        met &= benchtargets::under("viewer load of the online file of 50,000 records",
                                   runs.milliseconds("BM_ViewerLoadsTheOnlineFile/iterations:1/manual_time"), 1000.0);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
    // The viewer and the files are torn down while the application still exists.
    visor().reset();
    // cajas is about to go out of scope, so the service must not keep pointing at it.
    platform::setMessageBoxService(nullptr);
    return codigo;
}
