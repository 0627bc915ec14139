// The online file's volume path against its budget: 100 declarations' support work files
// (50,000 records of 500 characters in all) read by the presentation's online data
// (booDatosInternet: the presenter's and every declaration's document, their print views and
// records handed to the XML builder), the cover pages' print file in place, then the online
// file written (booGenerarFicheroInternet) and put in place, under 1 s; the peak memory under 300 MB.
#include "ClsGestorErrores.h"
#include "FuncionesEspecialesObjetos.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsGestorXML.h"
#include "clsLstDescrip.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDeclaraciones = 100;
constexpr int kRegistros = 500;  // per declaration: 50,000 in all

// The folder is made on the first call and removed with its contents when the process ends, so
// every path built from it holds for the whole run.
QTemporaryDir &carpeta()
{
    static QTemporaryDir folder;
    return folder;
}

// The work files and the cover pages' print file, made once.
const QStringList &ficherosTrabajo()
{
    // Runs on the first call only; later calls return the same list, in which entry d - 1 is the
    // file of declaration d. The benchmark library may call the timed function several times to
    // settle its iteration count, and those calls all share these files.
    static const QStringList files = [] {
        QStringList made;
        for (int d = 1; d <= kDeclaraciones; ++d) {
            const QString file = carpeta().filePath(QStringLiteral("KVD%1.TMP").arg(d));
            QByteArray bytes;
            // 502 is the first record's 4 + 496 bytes and its line end. No later record is longer,
            // so the 251,000 bytes reserved hold the whole file without the array growing.
            bytes.reserve(kRegistros * 502);
            bytes += "1349" + QByteArray(496, 'D') + "\r\n";
            // Starts at 1 because the "1349" record is already in, which leaves 499 records of
            // type "2349". Each carries its number, as 00000007 for r = 7, and ends with two bytes
            // outside ASCII around the & and < that XML text must escape.
            for (int r = 1; r < kRegistros; ++r)
                bytes += "2349" + QByteArray::number(r).rightJustified(8, '0') + QByteArray(480, ' ') + "\xd1&<\xc7" + "\r\n";
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            made << file;
        }
        // Made as a side effect of the first call, so the file exists only once some code has
        // asked for the work files.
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
        // The environment variable, when set, takes the place of the folder compiled in.
        const QString dist = qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT));
        return platform::Database::open(dist + QStringLiteral("/QORVAR10.MDB"), false, true, error);
    }();
    return *database;
}

// The managers a run loads from the read database, and a presentation of 100 declarations of
// 2011 "2T" with a presenter whose work files are those above.
struct Presentacion {
    clsgestorObjetos objetos;
    gmi::clsGestorParametros parametros;
    gmi::clsGestorMensajes mensajes;
    gmi::ClsGestorErrores errores;
    clsProcesadorFicheros formatos;
    gpro::clsGestorProgreso progreso{false};
    std::unique_ptr<zhm::clsLstDescrip> periodos;
    std::unique_ptr<zhm::clsGestorXML> xml;
    // Declared after the managers whose addresses it is given, and so destroyed before them. Keep
    // that order when adding members.
    std::unique_ptr<zhm::clsPresentacion> presentacion;
    // Turns true only at the constructor's last line; an early return leaves it false, and the
    // benchmark then skips.
    bool cargada = false;
    // Entry d is the path that colDeclaraciones[d] had at first. Both lists grow in the same pass
    // of the loop, after its last early return, so their indexes match.
    QStringList propios;

    Presentacion()
    {
        platform::Database &dtb = definicion();
        const QString salida = carpeta().filePath(QStringLiteral("CE2011.349"));
        QFile parametrosIni(carpeta().filePath(QStringLiteral("param.ini")));
        parametrosIni.open(QIODevice::WriteOnly);
        parametrosIni.write("[Parametros]\r\nIDIOMA=C\r\nFICHEROINTERNET=" + salida.toUtf8() + "\r\nFICHEROERRORES="
                            + carpeta().filePath(QStringLiteral("errores.txt")).toUtf8() + "\r\n");
        // Closed here so that the text leaves the file's buffer before booCargar_FicParametros is
        // given the name.
        parametrosIni.close();
        bool aceptado = false;
        periodos = std::make_unique<zhm::clsLstDescrip>(&dtb);
        // Set before the chain below, where booAbrirFicErrores takes no path of its own.
        errores.strFicheroErrores = carpeta().filePath(QStringLiteral("errores.txt"));
        // The calls run in this order and stop at the first that fails. A return here leaves
        // presentacion null, so the destructor has nothing to finish.
        if (!objetos.booCargarGestorObjetos(dtb, QStringLiteral("MI_OBJETOS"))
            || !parametros.booCargarConfiguracion(dtb, QStringLiteral("MI_PARAMETROS"))
            || !parametros.booCargar_FicParametros(parametrosIni.fileName(), aceptado, false)
            || !mensajes.booCargarMensajes(dtb, QStringLiteral("MI_MENSAJES"))
            || !errores.booInicializar(dtb, QStringLiteral("MI_FORMATO_LOG")) || !errores.booAbrirFicErrores()
            || !periodos->booCargar_Descripciones(QStringLiteral("LISTA_PERIODOS"), QStringLiteral("VALOR"))
            || !formatos.booFormatos_Cargar(dtb, QStringLiteral("MI_FORMATO_ENTRADA")))
            return;
        presentacion = std::make_unique<zhm::clsPresentacion>();
        zhm::clsPresentacion &p = *presentacion;
        p.objGestorObjetos = &objetos;
        p.objGestorParametros = &parametros;
        p.objGestorErrores = &errores;
        p.objGestorMensajes = &mensajes;
        p.objListaPeriodos = periodos.get();
        p.objProcesadorFicheros = &formatos;
        p.objGestorProgreso = &progreso;
        p.strSelloElectronico = QStringLiteral("SELLO12345678");
        using zhm::FuncionesEspecialesObjetos::booAgregarObjeto;
        // Has to come before asignar, which looks up the "PRESENTADOR" entry. From here on
        // presentacion exists, so even an early return ends in Terminar.
        if (!booAgregarObjeto(objetos, QStringLiteral("PRESENTADOR"), p.objPresentador->colValores))
            return;
        // TOT_RELACIONES counts operations and not records: 100 x 499 = 49,900, since the first
        // record of each declaration is its own.
        asignar(p.objPresentador->colValores, QStringLiteral("PRESENTADOR"),
                {{"EJERCICIO", Variant(int32_t(2011))}, {"NIF_PRESENTADOR", Variant(QStringLiteral("B48000001"))},
                 {"NOMBRE_PRESENTADOR", Variant(QStringLiteral("ÑANDU & <HIJOS> €"))}, {"PERIODO", Variant(QStringLiteral("2T"))},
                 {"TOT_DECLARANTES", Variant(int32_t(kDeclaraciones))},
                 {"TOT_RELACIONES", Variant(int32_t(kDeclaraciones * (kRegistros - 1)))}});
        p.objPresentador->colRegistros = QStringList{QStringLiteral("0349").leftJustified(500, u' ')};
        for (int d = 1; d <= kDeclaraciones; ++d) {
            auto declaracion = std::make_unique<zhm::clsDeclaracion>();
            declaracion->intNumeroDeclaracion = d;
            declaracion->objPresentacion = &p;
            declaracion->objDeclarante = std::make_unique<zhm::clsDeclarante>(nullptr);
            if (!booAgregarObjeto(objetos, QStringLiteral("DECLARANTE"), declaracion->objDeclarante->colValores))
                return;
            // The number is padded to four digits, so declaration 7 gets A48000007 and the length
            // stays at nine characters up to 9,999 declarations.
            asignar(declaracion->objDeclarante->colValores, QStringLiteral("DECLARANTE"),
                    {{"MODELO", Variant(int32_t(349))}, {"EJERCICIO", Variant(int32_t(2011))},
                     {"NIF_DECLARANTE", Variant(QStringLiteral("A4800%1").arg(d, 4, 10, QLatin1Char('0')))},
                     {"NOMBRE_DECLARANTE", Variant(QStringLiteral("Declarante Ñ & <%1>").arg(d))},
                     {"PERIODO", Variant(QStringLiteral("2T"))}, {"NUM_OPER_INTRA", Variant(int32_t(kRegistros - 1))}});
            // The shared work file stands in for the declaration's own, which it gets back
            // before the end so that the shared one is not deleted.
            propios.push_back(declaracion->strFicheroDisco);
            declaracion->strFicheroDisco = ficherosTrabajo().at(d - 1);
            p.colDeclaraciones.push_back(std::move(declaracion));
        }
        cargada = true;
    }
    ~Presentacion()
    {
        if (!presentacion)
            return;
        // Has to run before Terminar, while the declarations still exist. After a partial set-up
        // it restores just the declarations that were added.
        for (qsizetype d = 0; d < propios.size() && d < qsizetype(presentacion->colDeclaraciones.size()); ++d)
            presentacion->colDeclaraciones[size_t(d)]->strFicheroDisco = propios[d];
        presentacion->Terminar();
    }
    void asignar(Collection &p_datos, const QString &p_strObjeto, std::initializer_list<std::pair<const char *, Variant>> p_valores)
    {
        // The entry must already hold a collection under this name, as its pointer is dereferenced
        // at once.
        Collection instancia = *p_datos.item(p_strObjeto).toCollection();
        for (const auto &[propiedad, valor] : p_valores)
            objetos.AsignarValor(p_strObjeto, QString::fromLatin1(propiedad), valor, instancia);
    }
};

void BM_FicheroInternet(benchmark::State &state)
{
    platform::ScopedMessageBox box;
    // The cover-page files of the runs go to the benchmark's own folder.
    qputenv("QORVA_TEMP_DIR", carpeta().filePath(QStringLiteral("temp")).toUtf8());
    QDir().mkpath(carpeta().filePath(QStringLiteral("temp")));
    Presentacion entorno;
    if (!entorno.cargada) {
        state.SkipWithError("the presentation cannot be set up");
        return;
    }
    zhm::clsPresentacion &p = *entorno.presentacion;
    // Opened only after entorno is built, because its constructor is what first calls
    // ficherosTrabajo and so creates this file.
    QFile caratulasDadas(carpeta().filePath(QStringLiteral("KVI.TMP")));
    caratulasDadas.open(QIODevice::ReadOnly);
    // Read into memory before the loop, so the timed passes pay for writing the pages but not for
    // reading them.
    const QByteArray caratulas = caratulasDadas.readAll();
    // The timer is never paused: creating the XML manager, loading its formats and removing the
    // cover file all count against the budget.
    for (auto _ : state) {
        // The assignment destroys the previous pass's manager, so p.objGestorXML points to a dead
        // object until it is set again below.
        entorno.xml = std::make_unique<zhm::clsGestorXML>();
        entorno.xml->strFicheroAuxiliar = carpeta().filePath(QStringLiteral("KVONET.TXT"));
        entorno.xml->lngValorConfiguracion1 = 101;
        entorno.xml->lngValorConfiguracion2 = 2000000;
        if (!entorno.xml->booCargarFormatosXML(definicion(), QStringLiteral("MI_FORMATO_XML"))) {
            // SkipWithError does not leave the loop by itself, hence the return after it.
            state.SkipWithError("the formats do not load");
            return;
        }
        p.objGestorXML = entorno.xml.get();
        // Emptied so that a pass does not start with the objects and values of the one before; the
        // two objects are then added afresh.
        p.colInternet = Collection();
        p.colOtros = Collection();
        using zhm::FuncionesEspecialesObjetos::booAgregarObjeto;
        booAgregarObjeto(entorno.objetos, QStringLiteral("DEC349"), p.colInternet);
        booAgregarObjeto(entorno.objetos, QStringLiteral("INTERNET"), p.colInternet);
        QString fichero;
        // Fills in fichero, the path where the cover pages must be before the online file is
        // generated.
        if (!p.booDatosInternet(fichero)) {
            state.SkipWithError("the online data fail");
            return;
        }
        // The cover pages, as the road prints them into the file the builder was given.
        QFile kvi(fichero);
        kvi.open(QIODevice::WriteOnly);
        kvi.write(caratulas);
        // Closed explicitly because kvi lives to the end of the pass, and its last bytes could
        // otherwise still be in the buffer when the online file is generated.
        kvi.close();
        // The file is put in place only if it was generated; the manager's reason is reported
        // whichever step fails.
        if (!p.booGenerarFicheroInternet() || !entorno.xml->booColocarFicheroXML()) {
            state.SkipWithError(entorno.xml->strMotivoErrorXML().toStdString().c_str());
            return;
        }
        QFile::remove(fichero);
    }
}
// The whole process's processor time counts, any thread's.
BENCHMARK(BM_FicheroInternet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char **argv)
{
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        // The name looked up carries "/process_time" because MeasureProcessCPUTime adds it to the
        // registered name; the two must change together.
        bool met = benchtargets::under("online file of 100 declarations, 50,000 records",
                                       runs.milliseconds("BM_FicheroInternet/process_time"), 1000.0);
        // The &= does not short-circuit, so memory is checked even when the time budget is missed.
        met &= benchtargets::peakMemoryUnder(300.0);
        return met;
    });
}
