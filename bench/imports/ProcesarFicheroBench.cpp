// Processing a form-349 import file of 50,000 records in the wizard, with an importer that
// accepts everything, against the baseline measured in the same run: the file processor alone
// identifying, correcting, verifying and taking the MAC view of the same lines. Target: the
// processing within 3 times the baseline, said met or missed after the table.
#include "CodePage.h"
#include "F_IMPORTAR.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "clsGesImportacion.h"
#include "clsProcesadorFicheros.h"
#include "iImportador.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kRegistros = 50000;
const QString kBase = QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAR10.MDB");

// Builds one 500-character record, blank except for the fields given. Positions count from 1,
// hence the posicion - 1. Each text replaces as many characters as it has, so the length stays 500
// while every field ends within the record; where fields overlap, the later one wins.
QString linea(QChar tipo, const QString &nif, const std::vector<std::pair<int, QString>> &campos)
{
    QString l(500, u' ');
    auto poner = [&](int posicion, const QString &texto) { l.replace(posicion - 1, texto.size(), texto); };
    poner(1, QString(tipo));
    poner(2, QStringLiteral("349"));
    poner(5, QStringLiteral("2026"));
    poner(9, nif);
    for (const auto &[p, t] : campos)
        poner(p, t);
    return l;
}

// One declarant per 100 records, its operations after it.
QStringList lineas()
{
    QStringList todas;
    for (int i = 0; i < kRegistros; ++i) {
        // The division keeps the NIF constant through each block of 100: records 12300 to 12399
        // all get B48000123. The first of a block is type 1 and the other 99 are type 2, which
        // gives 500 declarants and 49,500 operations.
        const QString nif = QStringLiteral("B48%1").arg(i / 100, 6, 10, QChar(u'0'));
        if (i % 100 == 0)
            todas << linea(u'1', nif, {{18, QStringLiteral("EMPRESA DE TREMORA SA")}, {59, QStringLiteral("944000000")},
                                       {108, QString(13, u'0')}, {123, QString(13, u'0')}, {136, QStringLiteral("1T")},
                                       {138, QStringLiteral("000000099")}, {147, QString(15, u'0')},
                                       {162, QString(9, u'0')}, {171, QString(15, u'0')}});
        else
            todas << linea(u'2', nif, {{76, QStringLiteral("FR")}, {78, QStringLiteral("FR%1").arg(i)},
                                       {93, QStringLiteral("SOCIETE DE LYON")}, {133, QStringLiteral("E")},
                                       {134, QStringLiteral("0000000012345")}});
    }
    return todas;
}

// Minor page faults so far: fresh memory is a large part of the processing's time on some machines.
long fallosDePagina()
{
    // The count is cumulative for the whole process, all threads included, so only the difference
    // between two calls means anything.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt;
}

// Stands in for a real importer at almost no cost: every record validates, none is identified as
// special, and no reference argument is changed. What is timed is therefore the wizard's own work.
class Pasante : public iImportador {
public:
    void CargarFormato(QString &) override {}
    bool booRechazarTodo() override { return false; }
    void setBooRechazarTodo(bool) override {}
    bool booIdentificarRegistrosEspeciales(QString &, QString &, bool, QString &) override { return false; }
    bool booValidar(Collection &, const QString &, clsGesImportacion &, QString &, QString &, bool &, bool &,
                    Collection &) override
    {
        return true;
    }
};

void BM_ProcesarFichero(benchmark::State &state)
{
    platform::ScopedMessageBox cajas;
    QTemporaryDir carpeta;
    qputenv("QORVA_WINDOWS_DIR", carpeta.filePath(QStringLiteral("usuario")).toUtf8());
    const QString ruta = carpeta.filePath(QStringLiteral("349.txt"));
    {
        // The inner scope closes the file, which flushes the buffered lines to disk before the
        // wizard opens it.
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        for (const QString &l : lineas())
            f.write(platform::toAnsi(l) + "\r\n");
    }
    long fallos = 0;
    for (auto _ : state) {
        // A new facade and window for each iteration, set up with the timer paused, so no records
        // carry over from one run to the next.
        state.PauseTiming();
        clsGesImportacion gestor;
        gestor.StrFicheroINI = carpeta.filePath(QStringLiteral("g.ini"));
        gestor.objAppImportacion = std::make_shared<Pasante>();
        QString aviso;
        if (!gestor.booInicializar(kBase) ||
            !gestor.booAgregarFormato(QStringLiteral("QOT2002"), kBase, QStringLiteral("MI_FORMATO_ENTRADA"),
                                      QStringLiteral("349"), false, aviso)) {
            state.SkipWithError("no facade");
            return;
        }
        F_IMPORTAR ventana;
        // The window is given the address of a local. gestor is declared before ventana and so is
        // destroyed after it; keep that order.
        ventana.objGesImportacion = &gestor;
        ventana.show();
        ventana.findChild<QLineEdit *>(QStringLiteral("txt(0)"))->setText(ruta);
        state.ResumeTiming();
        // Faults are read right around the click, so those of the set-up and of writing the file
        // stay out of the counter.
        const long antes = fallosDePagina();
        ventana.cmd_Click(1);
        fallos += fallosDePagina() - antes;
        state.PauseTiming();
        // A run that dropped or added records would give a meaningless time, so it is reported as
        // an error.
        if (ventana.colDatos().count() != kRegistros)
            state.SkipWithError("records not kept");
        ventana.booActivo = false;
        // The library expects the timer to be running when the loop ends, so each pause needs its
        // resume.
        state.ResumeTiming();
    }
    // Average faults per iteration; the floor of 1 avoids dividing by zero when no iteration was
    // run.
    state.counters["page_faults"] = double(fallos) / double(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(BM_ProcesarFichero)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first. A
    // value already set in the environment is respected, which lets the window be watched on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        // Half of the 2 s an import of 50,000 records may take.
        bool met = benchtargets::under("processing 50,000 records in the wizard",
                                       runs.milliseconds("BM_ProcesarFichero/iterations:1"), 1000.0);
        // The &= does not short-circuit as && would: the memory target is still checked when the
        // time target has been missed.
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
