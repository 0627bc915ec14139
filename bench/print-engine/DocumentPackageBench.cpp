// A printed-form document package of 20,000 print records (200 pages of 100 fields) and four
// page pictures of 250 KB: written by clsFicIMP, coded by clsB64 with line breaks, compressed by
// the zip host service; then extracted by the document manager, decoded and read back.
// The document: the same 200 pages as a clsDocKVO over four 250 KB form pictures of the library,
// saved by booGuardar (package, coder, zip service) and loaded again by the manager's booCargar
// with the pictures already in the library. Budgets: each saved and loaded under 1 s, the peak
// memory under 300 MB. Also reported: the conversion of a 20-page XRP form of 4,000 fields.
#include "Folders.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "Targets.h"
#include "ZipArchive.h"
#include "clsB64.h"
#include "clsConversorFormatos.h"
#include "clsDocKVO.h"
#include "clsFTP.h"
#include "clsFicIMP.h"
#include "clsGesDocKVO.h"
#include "clsServicioZip.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kPaginas = 200;
constexpr int kCampos = 100;
constexpr int kImagenes = 4;
constexpr int kTamImagen = 250 * 1024;

bool escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Entorno {
    QTemporaryDir carpeta;
    std::unique_ptr<platform::Database> base;
    QString rim;
    QByteArray rimBytes;
    QList<QByteArray> imagenes;
    Collection wmf;
    Collection variables;
    // The document over library pictures (SVG text, as the library takes only pictures).
    QList<QByteArray> imagenesBiblioteca;
    std::shared_ptr<clsDocKVO> documento;
    bool correcto = false;

    Entorno()
    {
        const QDir raiz(carpeta.path());
        for (const char *nombre : {"program", "temp", "windows"})
            raiz.mkpath(QString::fromLatin1(nombre));
        qputenv("QORVA_PROGRAM_DIR", raiz.filePath(QStringLiteral("program")).toUtf8());
        qputenv("QORVA_TEMP_DIR", raiz.filePath(QStringLiteral("temp")).toUtf8());
        qputenv("QORVA_WINDOWS_DIR", raiz.filePath(QStringLiteral("windows")).toUtf8());
        escribir(raiz.filePath(QStringLiteral("program/KVOMD5.INI")), "[MD5]\r\nClave=clave-de-banco-de-pruebas\r\n");
        const QString ruta = raiz.filePath(QStringLiteral("QORVAR10.MDB"));
        QFile::copy(QStringLiteral(QORVA_DIST_DIR_DEFAULT "/QORVAR10.MDB"), ruta);
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        platform::EngineError error;
        base = platform::Database::open(ruta, false, true, error);
        if (!base)
            return;
        rimBytes = "DOC: CODIGO_APLICACION='M349' VERSION_APLICACION='V0100' FECHA='2026/03/09'\r\n";
        for (int p = 1; p <= kPaginas; ++p) {
            rimBytes += "PAG: COD_PAGINA='PAG" + QByteArray::number(p % 4 + 1) + "' PREIMPRESO_WMF='PAG" + QByteArray::number(p % 4 + 1) +
                        ".SVG' NUM_CAMPOS='" + QByteArray::number(kCampos) + "' NUM_HOJA='" + QByteArray::number(p) + "'\r\n";
            for (int c = 1; c < kCampos; ++c)
                rimBytes += "CAM: PX='" + QByteArray::number(c * 37 % 2000) + "' PY='" + QByteArray::number(c * 53 % 2800) +
                            "' VALOR='Valor " + QByteArray::number(p * 1000 + c) + "' TIPO='TXT' PARTIDA_CONTADOR='" +
                            QByteArray::number(c) + "'\r\n";
        }
        rim = raiz.filePath(QStringLiteral("datos.rim"));
        escribir(rim, rimBytes);
        QRandomGenerator aleatorio(349);
        for (int i = 1; i <= kImagenes; ++i) {
            QByteArray imagen(kTamImagen, '\0');
            for (auto &b : imagen)
                b = char(aleatorio.bounded(256));
            imagenes << imagen;
            const QString fichero = raiz.filePath(QStringLiteral("PAG%1.SVG").arg(i));
            escribir(fichero, imagen);
            Collection item;
            item.add(QStringLiteral("PAG%1").arg(i), QStringLiteral("CODIGO"));
            item.add(fichero, QStringLiteral("FICHERO"));
            wmf.add(item);
        }
        for (const auto &[nombre, valor] : {std::pair("CODIGO", "M349"), std::pair("MODELO", "349"), std::pair("IDIOMA", "C")}) {
            Collection item;
            item.add(QString::fromLatin1(nombre), QStringLiteral("NOMBRE"));
            item.add(QString::fromLatin1(valor), QStringLiteral("VALOR"));
            variables.add(item);
        }
        // Library pictures: an SVG of 250 KB each, most of it a comment of random letters.
        const QByteArray letras = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int i = 1; i <= kImagenes; ++i) {
            QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='794' height='1123'><rect width='794' height='1123' "
                             "fill='#ffffff'/><!-- ";
            const QByteArray cierre = " --></svg>";
            while (svg.size() < kTamImagen - cierre.size())
                svg += letras[aleatorio.bounded(letras.size())];
            svg += cierre;
            imagenesBiblioteca << svg;
            const QString fichero = raiz.filePath(QStringLiteral("lib/M349/V0100/PAG%1.SVG").arg(i));
            raiz.mkpath(QStringLiteral("lib/M349/V0100"));
            escribir(fichero, svg);
        }
        documento = std::make_shared<clsDocKVO>();
        for (const QByteArray &linea : rimBytes.split('\n'))
            if (!linea.trimmed().isEmpty())
                documento->booAgregarRegistroImpresion(QString::fromUtf8(linea.trimmed()));
        correcto = true;
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

int registros(const QByteArray &bytes)
{
    return int(bytes.count("\r\n"));
}

void BM_Paquete_GuardarYCargar(benchmark::State &state)
{
    Entorno &e = entorno();
    if (!e.correcto) {
        state.SkipWithError("no test database");
        return;
    }
    auto servicio = std::make_shared<clsServicioZip>();
    for (auto _ : state) {
        std::optional<Collection> log;
        QString paquete;
        {
            clsFicIMP escritor;
            if (!escritor.booCargarFormato(*e.base, log, QStringLiteral("FORMATO_KVO")) ||
                !escritor.booGenerarFichero(e.rim, registros(e.rimBytes), e.wmf, &e.variables, paquete, log)) {
                state.SkipWithError("save failed");
                return;
            }
        }
        const QString codificado = platform::createTempFile(QStringLiteral("KV4"));
        const QString documento = e.carpeta.filePath(QStringLiteral("documento.kvz"));
        clsB64 coder;
        Collection parametros;
        parametros.add(codificado, QStringLiteral("FICHERO"));
        parametros.add(documento, QStringLiteral("FIC_ZIP"));
        if (!coder.booCodificarFichero(paquete, codificado, true) ||
            !servicio->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"), parametros, log)) {
            state.SkipWithError("coding or compression failed");
            return;
        }
        clsGesDocKVO gestor;
        gestor.objInterfaz = servicio;
        const QString extraido = platform::createTempFile(QStringLiteral("KV1"));
        const QString decodificado = platform::createTempFile(QStringLiteral("KV2"));
        bool guardar = false;
        clsFicIMP lector;
        if (!gestor.booDescomprimir(documento, extraido, log) || !coder.booDecodificarFichero(extraido, decodificado) ||
            !lector.booCargarFormato(*e.base, log, QStringLiteral("FORMATO_KVO")) || !lector.booCargar(decodificado, &gestor, guardar, log) ||
            lector.colRegsRIM->count() != registros(e.rimBytes) || lector.colArchivosWMF->count() != kImagenes) {
            state.SkipWithError("load failed");
            return;
        }
        for (const QString &f : {paquete, codificado, documento, extraido, decodificado})
            QFile::remove(f);
    }
}
BENCHMARK(BM_Paquete_GuardarYCargar)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Documento_GuardarYCargar(benchmark::State &state)
{
    Entorno &e = entorno();
    if (!e.correcto) {
        state.SkipWithError("no test database");
        return;
    }
    clsGesDocKVO gestor;
    gestor.objInterfaz = std::make_shared<clsServicioZip>();
    gestor.objDTB = e.base.get();
    gestor.objFTP = std::make_shared<clsFTP>();  // nothing is missing: never connects
    gestor.strBiblioteca = QDir(e.carpeta.path()).filePath(QStringLiteral("lib"));
    const QString fichero = QDir(e.carpeta.path()).filePath(QStringLiteral("documento.kvo"));
    for (auto _ : state) {
        Collection documentos;
        if (!e.documento->booGuardar(fichero, &gestor) || !gestor.booCargar(fichero, documentos) || documentos.count() != 1
            || clsDocKVO::deVariant(documentos.item(1))->lngNumRegsRIM() != registros(e.rimBytes)) {
            state.SkipWithError("document save or load failed");
            return;
        }
        QFile::remove(fichero);
    }
}
BENCHMARK(BM_Documento_GuardarYCargar)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 20-page form of 200 fields a page.
void BM_Conversion_XRP(benchmark::State &state)
{
    Entorno &e = entorno();
    const QDir raiz(e.carpeta.path());
    QByteArray pags = "ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION\r\n";
    QByteArray cpos = "ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA;NUM;ALINEACION\r\n";
    QByteArray fxml = "TIPO_REG;CONTADOR;NOMBRE_TELVORA;BILING\r\n";
    QByteArray xrp = "<FIELDS>";
    for (int p = 1; p <= 20; ++p) {
        pags += "M349;P" + QByteArray::number(p) + ";P.SVG;P.SVG;Hoja;Orria;" + QByteArray::number(p) + ";V\r\n";
        for (int c = 1; c <= 200; ++c) {
            const QByteArray contador = QByteArray::number((p - 1) * 200 + c);
            cpos += "M349;P" + QByteArray::number(p) + ";" + QByteArray::number(c * 10) + ";100;TXT;" + contador + ";20;I\r\n";
            fxml += "RP1;" + contador + ";C" + contador + ";N\r\n";
            xrp += "<FIELD NAME=\"C" + contador + "\"><VALUE>Valor " + contador + "</VALUE></FIELD>\r\n";
        }
    }
    xrp += "</FIELDS>";
    escribir(raiz.filePath(QStringLiteral("DOCS.TXT")), "ID_DOCUMENTO;RP_ASOCIADO\r\nM349;RP1\r\n");
    escribir(raiz.filePath(QStringLiteral("PAGS.TXT")), pags);
    escribir(raiz.filePath(QStringLiteral("CPOS.TXT")), cpos);
    escribir(raiz.filePath(QStringLiteral("FXML.TXT")), fxml);
    escribir(raiz.filePath(QStringLiteral("datos.xrp")), xrp);
    for (auto _ : state) {
        clsConversorFormatos conversor;
        Collection registrosRIM;
        std::optional<Collection> log;
        QString rim;
        bool falta = false;
        if (!conversor.booXRP_to_RIM(raiz.filePath(QStringLiteral("datos.xrp")), raiz.filePath(QStringLiteral("DOCS.TXT")),
                                     raiz.filePath(QStringLiteral("PAGS.TXT")), raiz.filePath(QStringLiteral("CPOS.TXT")),
                                     raiz.filePath(QStringLiteral("FXML.TXT")), rim, QStringLiteral("M349"), QStringLiteral("V0100"),
                                     QStringLiteral("M349"), QStringLiteral("C"), true, &registrosRIM, log, falta) ||
            registrosRIM.count() != 1 + 20 * 201) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
}
BENCHMARK(BM_Conversion_XRP)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::ScopedMessageBox boxes;
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        const bool met = benchtargets::under("package of 20,000 records and 4 pictures, saved and loaded",
                                             runs.milliseconds("BM_Paquete_GuardarYCargar/iterations:1"), 1000.0);
        const bool documento = benchtargets::under("document of 200 pages and 4 library pictures, saved and loaded",
                                                   runs.milliseconds("BM_Documento_GuardarYCargar/iterations:1"), 1000.0);
        const bool memoria = benchtargets::peakMemoryUnder(300.0);
        std::printf("Conversion of a 20-page XRP form of 4,000 fields: %.1f ms\n", runs.milliseconds("BM_Conversion_XRP/iterations:1"));
        return met && documento && memoria;
    });
}
