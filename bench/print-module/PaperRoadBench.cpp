// The printed forms of the paper road: the administration's copy of a presentation of 50,000
// records (presenter, each declarant's form with its page of PDF417 symbols, the label) composed
// by the print engine into a PDF file, measured. The declarations are read and checked by the
// run controller once, before the timing; each timed iteration is one call of the outputs on
// the presentation it built. What a user waits for is judged below against its budgets.
#include "CodePage.h"
#include "MessageBox.h"
#include "Registros349.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "Targets.h"
#include "clsGestorMarImpMI.h"
#include "clsGestorProgreso.h"
#include "clsMain.h"
#include "clsPresentacion.h"
#include "iCaminoSalida.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <QRegularExpression>

#include <cstdio>
#include <functional>
#include <map>
#include <tuple>

namespace {

QTemporaryDir &carpeta()
{
    static QTemporaryDir folder;
    return folder;
}

QString dist() { return qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT)); }

std::unique_ptr<platform::Database> &baseLectura()
{
    static std::unique_ptr<platform::Database> database = [] {
        platform::EngineError error;
        return platform::Database::open(QDir(dist()).filePath(QStringLiteral("QORVAR10.MDB")), false, true, error);
    }();
    return database;
}

// The run's road: the support file is not copied; the outputs are whatever the case measures.
class CaminoMedido : public zhm::iCaminoSalida {
public:
    bool booSeleccionarUnidad(zhm::clsPresentacion &, bool &, QString &p_strNFSoporte) override
    {
        p_strNFSoporte = QStringLiteral("SOPORTE");
        return true;
    }
    bool booObtenerSalidas(zhm::clsPresentacion &p_objPresentacion) override
    {
        return salidas ? salidas(p_objPresentacion) : false;
    }
    bool booObtenerInternet(zhm::clsPresentacion &, bool) override { return false; }
    std::function<bool(zhm::clsPresentacion &)> salidas;
};
CaminoMedido *g_camino = nullptr;

// 50,000 records. Declarations of 500 records (100 of them) do not fit eight symbols when each
// operation has a counterparty of its own, nor do those of 400 ("407" for the first one); those of
// 300 do. The records go over 200 declarations of 250: each operation with its "1" and "8".
constexpr int kDeclaraciones = 200;
constexpr int kOperaciones = 248;

// A data file of `declaraciones` declarations of `operaciones` operations each, each operation
// with a counterparty and an amount of its own, as real declarations have them; with the
// presenter's record unless the presentation is an individual one.
QString ficheroDeclaraciones(int declaraciones, int operaciones, bool conPresentador = true)
{
    static std::map<std::tuple<int, int, bool>, QString> ficheros;
    QString &file = ficheros[{declaraciones, operaciones, conPresentador}];
    if (!file.isEmpty())
        return file;
    QRandomGenerator azar(349);
    file = carpeta().filePath(QStringLiteral("declaraciones-%1-%2-%3.txt").arg(declaraciones).arg(operaciones).arg(conPresentador));
    QString texto = conPresentador ? registros349::presentador(declaraciones, declaraciones * operaciones) : QString();
    for (int d = 0; d < declaraciones; ++d) {
        const QString nif = registros349::cif(d + 1);
        QString lineas;
        qint64 total = 0;
        for (int i = 0; i < operaciones; ++i) {
            const qint64 centimos = 100 + azar.bounded(99999900);
            total += centimos;
            lineas += registros349::operacion(nif, centimos,
                                              {{78, QStringLiteral("%1").arg(azar.bounded(1000000000), 11, 10, QLatin1Char('0'))},
                                               {93, QStringLiteral("SOCIETE %1").arg(azar.bounded(100000))}})
                      + QStringLiteral("\r\n");
        }
        texto += registros349::declarante(nif, QStringLiteral("REF%1").arg(d + 1, 10, 10, QLatin1Char('0')), operaciones, total)
                 + lineas;
    }
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(platform::toAnsi(texto));
    return file;
}

// What one case prints: its data file and the copies of its parameter file.
struct Caso {
    const char *nombre;
    QString datos;
    int interesado;
    int administracion;
};

QString parametros(const Caso &caso, const QString &errores)
{
    const QString file = carpeta().filePath(QString::fromLatin1(caso.nombre));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(platform::toAnsi(QStringLiteral("[Parametros]\r\nIDIOMA=C\r\nSinVentanas=S\r\nKVO=S\r\nIMPRESORA=\r\n"
                                              "SoloUnDocumento=X\r\nFICHERODATOS=%1\r\nFICHEROERRORES=%2\r\n"
                                              "CopiasInteresado=%3\r\nCOPIASADMINISTRACION=%4\r\n")
                                   .arg(caso.datos, errores)
                                   .arg(caso.interesado)
                                   .arg(caso.administracion)));
    return file;
}

// The module's folder of the run: the forms' pictures beside it, as installed.
QString carpetaModulo()
{
    static const QString folder = [] {
        const QString modulo = carpeta().filePath(QStringLiteral("MODIMP"));
        const QDir formas(QDir(dist()).filePath(QStringLiteral("MODIMP/_WMF")));
        QDir().mkpath(modulo + QStringLiteral("/_WMF"));
        for (const QString &forma : formas.entryList(QDir::Files))
            QFile::copy(formas.filePath(forma), modulo + QStringLiteral("/_WMF/") + forma);
        return modulo;
    }();
    return folder;
}

// A grave line, or a notice that a declaration's data did not fit its symbols ("407"), spoils
// the measure: the figures would not be of the whole work.
bool erroresLimpios(const QString &errores, std::string &why)
{
    QFile in(errores);
    if (!in.open(QIODevice::ReadOnly))
        return true;
    for (const QByteArray &linea : in.readAll().split('\n')) {
        if (linea.mid(24, 3) == "GRV" || linea.mid(20, 3) == "407") {
            why = linea.trimmed().toStdString();
            return false;
        }
    }
    return true;
}

// The pages of a PDF file that Qt wrote: one page object each.
double paginas(const QString &pdf)
{
    QFile in(pdf);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![s])"));
    return double(QString::fromLatin1(in.readAll()).count(pagina));
}

// Reads the presentation once, then times its outputs with the copies of the parameter file.
void medirSalidas(benchmark::State &state, const Caso &caso)
{
    const char *nombre = caso.nombre;
    if (!baseLectura()) {
        state.SkipWithError("no read database");
        return;
    }
    const QString errores = carpeta().filePath(QStringLiteral("errores-%1.txt").arg(QString::fromLatin1(nombre)));
    const QString pdf = carpeta().filePath(QStringLiteral("impresos-%1.pdf").arg(QString::fromLatin1(nombre)));
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    impresora.setPrinterList([] { return QStringList(); });
    impresora.setOutputFile(pdf);
    bool correcto = true;
    bool medido = false;
    g_camino->salidas = [&](zhm::clsPresentacion &presentacion) {
        medido = true;
        for (auto _ : state)
            correcto = presentacion.booObtenerSalidas_Papel() && correcto;
        return correcto;
    };
    clsGestorMarImpMI marcas;
    zhm::clsMain principal;
    gpro::clsGestorProgreso progreso;
    principal.setEntorno(baseLectura().get(), &marcas, carpetaModulo(),
                         parametros(caso, errores));
    principal.booRealizarDeclaraciones(progreso);
    g_camino->salidas = {};
    impresora.setOutputFile(QString());
    std::string why;
    if (!medido)
        state.SkipWithError("the run did not reach its outputs");
    else if (!correcto)
        state.SkipWithError("the outputs failed");
    else if (!erroresLimpios(errores, why))
        state.SkipWithError(why.c_str());
    state.counters["bytes"] = double(QFileInfo(pdf).size());
    state.counters["pages"] = paginas(pdf);
}

void BM_CopiaAdministracionConSimbolos(benchmark::State &state)
{
    medirSalidas(state, {"administracion", ficheroDeclaraciones(kDeclaraciones, kOperaciones), 0, 1});
}
BENCHMARK(BM_CopiaAdministracionConSimbolos)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a user waits for and then keeps: 100 declarations of 50 operations with the
// administration's copy (presenter, each form with its symbol page, the label: 202 pages).
void BM_CienDeclaracionesCopiaAdministracion(benchmark::State &state)
{
    medirSalidas(state, {"cien", ficheroDeclaraciones(100, 50), 0, 1});
}
BENCHMARK(BM_CienDeclaracionesCopiaAdministracion)->Unit(benchmark::kMillisecond)->Iterations(1);

// An individual declaration's administration copy: its form, its symbol page and its label.
void BM_PresentacionDeTresPaginas(benchmark::State &state)
{
    medirSalidas(state, {"tres", ficheroDeclaraciones(1, 50, false), 0, 1});
}
BENCHMARK(BM_PresentacionDeTresPaginas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ScopedMessageBox cajas;
    auto camino = std::make_unique<CaminoMedido>();
    g_camino = camino.get();
    zhm::iCaminoSalida::Registrar(std::move(camino));
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        const std::string cien = "BM_CienDeclaracionesCopiaAdministracion/iterations:1";
        const std::string tres = "BM_PresentacionDeTresPaginas/iterations:1";
        std::printf("pages: %.0f of 100 declarations, %.0f of the individual presentation\n", runs.counter(cien, "pages"),
                    runs.counter(tres, "pages"));
        bool met = benchtargets::under("100 declarations of 50 operations, administration's copy: time",
                                   runs.milliseconds(cien), 10000);
        met &= benchtargets::sizeUnder("100 declarations of 50 operations, administration's copy: PDF",
                                       runs.counter(cien, "bytes"), 20e6);
        // The figure holds only for the pages it names.
        met &= benchtargets::sizeUnder("3-page presentation: PDF",
                                       runs.counter(tres, "pages") == 3 ? runs.counter(tres, "bytes") : -1, 300e3);
        return met;
    });
}
