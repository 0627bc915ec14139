// A whole import of the generated form-349 file (100 declarations, 50,000 type-2 records) into
// a fresh write database through the wizard and the program's importer: the processing (read,
// identify, check, validate) and the run (store) reported apart. Baseline, measured in the same
// run: plain bound INSERTs of the rows the import stores (persons, declarants, declarations,
// operations, rectifications, counterparties of both sides, marks) in one transaction. Target: the whole
// import under 2 s and within 2.5 times the baseline, a ratio that holds from machine to machine.
#include <QApplication>
#include "CodePage.h"
#include "F_IMPORTAR.h"
#include "Generador349.h"
#include "MessageBox.h"
#include "ProgramaBench.h"
#include "Targets.h"
#include "clsGesImportacion.h"
#include "clsImportador.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <map>
#include <vector>

namespace {

// The program over fresh databases, its per-user files in its own folder.
struct Programa : benchprograma::Programa {
    Programa() : benchprograma::Programa(benchprograma::Errores | benchprograma::Listas)
    {
        qputenv("QORVA_WINDOWS_DIR", carpeta.filePath(QStringLiteral("usuario")).toUtf8());
    }
};

const generador349::Fichero &fichero()
{
    static const generador349::Fichero f = generador349::generar();
    return f;
}

// The statements and values of the same rows, in the order the import stores them; made before
// the baseline is timed, so that it times the bound INSERTs alone.
std::vector<std::pair<QString, platform::Bindings>> filasBase(const generador349::Fichero &f)
{
    std::vector<std::pair<QString, platform::Bindings>> filas;
    std::map<QString, QString> periodos;
    for (const QString &marca : f.marcas) {
        const QString nif = marca.left(9);
        const QString periodo = marca.right(2);
        periodos[nif] = periodo;
        filas.emplace_back(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZUBIALDE LANTEGIAK SL')"),
                           platform::Bindings{nif});
        filas.emplace_back(QStringLiteral("INSERT INTO DECLARANTES (NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) VALUES "
                                          "(?, 'D', 'ZUBIALDE LANTEGIAK SL', '944000349')"),
                           platform::Bindings{nif});
        filas.emplace_back(
            QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES (?, 2011, ?, 1)"),
            platform::Bindings{nif, periodo});
        filas.emplace_back(QStringLiteral("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)"),
                           platform::Bindings{marca});
    }
    const QString operador = QStringLiteral("INSERT OR IGNORE INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES "
                                            "(?, ?, ?, ?)");
    for (const QString &op : f.operaciones) {
        const QStringList c = op.split(u'|');
        const QString nombre = f.nombres.at(op);
        filas.emplace_back(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, "
                                          "COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, 2011, ?, 1, ?, ?, ?, ?, ?)"),
                           platform::Bindings{c[0], periodos.at(c[0]), c[1], c[2], c[3], nombre,
                                              double(f.importes.at(op)) / 100.0});
        filas.emplace_back(operador, platform::Bindings{c[0], c[2], c[1], nombre});
    }
    for (const QString &r : f.rectificaciones) {
        const QStringList c = r.split(u'|');
        // A rectification in two records has its rectified side under another name: the
        // import stores that counterparty too.
        const auto segundo = f.nombresRectificados.find(r);
        const bool dos = segundo != f.nombresRectificados.end();
        const QString nombreD = f.nombres.at(r);
        const QString nombreR = dos ? segundo->second : nombreD;
        filas.emplace_back(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, "
                                          "COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, "
                                          "COD_PAIS_R, NIF_COM_R, CLAVE_R, NOMBRE_R, BASE_RECT, T_RECTIFICACION) VALUES "
                                          "(?, 2011, ?, 1, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 2, ?)"),
                           platform::Bindings{c[0], periodos.at(c[0]), c[1], c[2], c[3], c[4].toInt(), c[5], nombreD,
                                              c[1], c[2], c[3], nombreR, dos ? 2 : 1});
        filas.emplace_back(operador, platform::Bindings{c[0], c[2], c[1], nombreD});
        if (dos)
            filas.emplace_back(operador, platform::Bindings{c[0], c[2], c[1], nombreR});
    }
    return filas;
}

// The same rows by plain bound INSERTs in one transaction. Measured first: run right after the
// whole import it took half as long again.
void BM_Base_InsertarFilas(benchmark::State &state)
{
    const std::vector<std::pair<QString, platform::Bindings>> filas = filasBase(fichero());
    for (auto _ : state) {
        state.PauseTiming();
        Programa programa;
        platform::Database &bd = programa.bd();
        state.ResumeTiming();
        platform::Transaction lote(bd);
        for (const auto &[sentencia, valores] : filas)
            bd.execute(sentencia, valores);
        lote.commit();
    }
}
BENCHMARK(BM_Base_InsertarFilas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();


void BM_ImportacionCompleta(benchmark::State &state)
{
    platform::ScopedMessageBox cajas;
    cajas->setDefaultAnswer(platform::MsgAnswer::Yes);
    for (auto _ : state) {
        state.PauseTiming();
        Programa programa;
        if (!programa.correcto) {
            state.SkipWithError("no program objects");
            return;
        }
        const QString ruta = programa.carpeta.filePath(QStringLiteral("349.txt"));
        {
            QFile f(ruta);
            f.open(QIODevice::WriteOnly);
            for (const QString &l : fichero().lineas)
                f.write(platform::toAnsi(l) + "\r\n");
        }
        clsGesImportacion gestor;
        gestor.StrFicheroINI = programa.carpeta.filePath(QStringLiteral("g.ini"));
        gestor.objAppImportacion = std::make_shared<clsImportador>();
        QString aviso;
        if (!gestor.booInicializar(programa.lectura) ||
            !gestor.booAgregarFormato(QStringLiteral("QOT2002"), programa.lectura, QStringLiteral("MI_FORMATO_ENTRADA"),
                                      QStringLiteral("349"), false, aviso)) {
            state.SkipWithError("no facade");
            return;
        }
        F_IMPORTAR ventana;
        ventana.objGesImportacion = &gestor;
        ventana.show();
        ventana.findChild<QLineEdit *>(QStringLiteral("txt(0)"))->setText(ruta);
        state.ResumeTiming();
        QElapsedTimer reloj;
        reloj.start();
        ventana.cmd_Click(1);
        const double procesar = double(reloj.nsecsElapsed()) / 1e6;
        reloj.restart();
        ventana.cmd_Click(1);
        ventana.cmd_Click(1);
        const double importar = double(reloj.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        const int guardadas = programa.bd().scalar(QStringLiteral("SELECT COUNT(*) FROM OPERACIONES")).toString().toInt();
        if (ventana.lngPaso() != 3 || guardadas != int(fichero().operaciones.size()))
            state.SkipWithError("the import did not store the file");
        state.counters["procesar_ms"] = procesar;
        state.counters["importar_ms"] = importar;
        state.counters["total_ms"] = procesar + importar;
        ventana.booActivo = false;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(fichero().lineas.size()));
}
BENCHMARK(BM_ImportacionCompleta)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        const double total = runs.counter("BM_ImportacionCompleta/iterations:1/real_time", "total_ms");
        bool met = benchtargets::under("whole import of 50,000 records", total, 2000.0);
        met &= benchtargets::within("whole import, against bound INSERTs of its rows", total,
                                    runs.milliseconds("BM_Base_InsertarFilas/iterations:1/real_time"), 2.5);
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
