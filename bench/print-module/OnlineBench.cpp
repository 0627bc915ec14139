// The online file's volume path against a baseline in the same run: 100 declarations' support
// work files (50,000 records of 500 characters in all) read line by line and handed to the XML
// builder with the presenter's document and the cover pages' print file, then the online file
// written; the baseline reads the same work files raw and writes their bytes once.
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "clsGestorXML.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDeclaraciones = 100;
constexpr int kRegistros = 500;  // per declaration: 50,000 in all

QTemporaryDir &carpeta()
{
    static QTemporaryDir folder;
    return folder;
}

// The work files and the cover pages' print file, made once.
const QStringList &ficherosTrabajo()
{
    static const QStringList files = [] {
        QStringList made;
        for (int d = 1; d <= kDeclaraciones; ++d) {
            const QString file = carpeta().filePath(QStringLiteral("KVD%1.TMP").arg(d));
            QByteArray bytes;
            bytes.reserve(kRegistros * 502);
            bytes += "1349" + QByteArray(496, 'D') + "\r\n";
            for (int r = 1; r < kRegistros; ++r)
                bytes += "2349" + QByteArray::number(r).rightJustified(8, '0') + QByteArray(480, ' ') + "\xd1&<\xc7" + "\r\n";
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            made << file;
        }
        QFile caratulas(carpeta().filePath(QStringLiteral("KVI.TMP")));
        caratulas.open(QIODevice::WriteOnly);
        caratulas.write(QByteArray(300000, 'P'));
        return made;
    }();
    return files;
}

platform::Database &definicion()
{
    static std::unique_ptr<platform::Database> database = [] {
        platform::EngineError error;
        const QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
        return platform::Database::open(dist + QStringLiteral("/QORVAR10.MDB"), false, true, error);
    }();
    return *database;
}

QStringList lineas(const QString &file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    QStringList result;
    result.reserve(kRegistros);
    for (QByteArray bytes = in.readLine(); !bytes.isEmpty(); bytes = in.readLine()) {
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        result.append(QString::fromLatin1(bytes));
    }
    return result;
}

Collection valores(int d)
{
    Collection result;
    result.add(Variant(QStringLiteral("A4800%1").arg(d, 4, 10, QLatin1Char('0'))), QStringLiteral("K_619"));
    result.add(Variant(QStringLiteral("Declarante Ñ & <%1>").arg(d)), QStringLiteral("K_620"));
    result.add(Variant(QStringLiteral("2011")), QStringLiteral("K_611"));
    result.add(Variant(QStringLiteral("2T")), QStringLiteral("K_108"));
    result.add(Variant(QStringLiteral("AURKEZLEA / PRESENTADOR")), QStringLiteral("K_616"));
    result.add(Variant(QStringLiteral("ABCDEFGHIJKLM")), QStringLiteral("K_623"));
    result.add(Variant(QStringLiteral("($%1$NUM_RECIBO$)").arg(d + 1, 4, 10, QLatin1Char('0'))), QStringLiteral("K_633"));
    return result;
}

void BM_Base_LecturaYEscritura(benchmark::State &state)
{
    const QStringList &files = ficherosTrabajo();
    const QString salida = carpeta().filePath(QStringLiteral("base.bin"));
    for (auto _ : state) {
        QFile out(salida);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString &file : files) {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            out.write(in.readAll());
        }
        out.close();
    }
}
BENCHMARK(BM_Base_LecturaYEscritura)->Unit(benchmark::kMillisecond);

void BM_FicheroInternet(benchmark::State &state)
{
    const QStringList &files = ficherosTrabajo();
    platform::ScopedMessageBox box;
    const QString salida = carpeta().filePath(QStringLiteral("CE2011.349"));
    Collection claves;
    claves.add(Variant(int32_t(349)), QStringLiteral("K_24"));
    claves.add(Variant(int32_t(2011)), QStringLiteral("K_25"));
    claves.add(Variant(QStringLiteral("T")), QStringLiteral("K_26"));
    for (auto _ : state) {
        zhm::clsGestorXML gestor;
        gestor.strFicheroAuxiliar = carpeta().filePath(QStringLiteral("KVONET.TXT"));
        gestor.lngValorConfiguracion1 = 101;
        gestor.lngValorConfiguracion2 = 2000000;
        if (!gestor.booCargarFormatosXML(definicion(), QStringLiteral("MI_FORMATO_XML"))) {
            state.SkipWithError("the formats do not load");
            return;
        }
        gestor.AgregarDocumento(valores(0), Collection(), {QStringLiteral("0349").leftJustified(500, u' ')}, true,
                                carpeta().filePath(QStringLiteral("KVI.TMP")), 1);
        for (int d = 0; d < files.size(); ++d)
            gestor.AgregarDocumento(valores(d + 1), Collection(), lineas(files[d]), false, QString(), 1);
        if (!gestor.booGenerarFicheroXML(salida, claves, true, kDeclaraciones + 1, QStringLiteral("1"), QStringLiteral("1"),
                                         QStringLiteral("0"), true)) {
            state.SkipWithError(gestor.strMotivoErrorXML().toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_FicheroInternet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        return benchtargets::withinBoth(runs, "online file of 100 declarations, 50,000 records", "BM_FicheroInternet",
                                        "BM_Base_LecturaYEscritura", 5.0);
    });
}
