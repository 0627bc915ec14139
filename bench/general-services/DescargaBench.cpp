// A 20 MB update package fetched over https from the tests' server on 127.0.0.1: the wizard's
// download (booDescargarFicheroFTP, certificates checked, into a new local file) against a bare
// libcurl transfer of the same address into a file, with the same authority.
//
// Target: ours within 1.5x of the bare transfer, on elapsed and on processor time.

#include "ServidorHttps.h"
#include "Targets.h"
#include "clsKVO_FTP.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <curl/curl.h>
#include <memory>

namespace {

// Serves a generated package from a local https server and times two clients fetching it into the
// same destination file. Entorno prepares the folders, settings, certificate authority and server
// once, and both benchmarks stop early when that preparation failed. Each iteration counts as good
// only if the client reports success and the file on disk has the full size. main compares the two
// runs by name.
constexpr qint64 kBytes = 20 * 1024 * 1024;

// The folder is declared before the server and so destroyed after it, which keeps the served files
// in place while the server exists. listo turns true only at the very end of the constructor.
struct Entorno {
    QTemporaryDir carpeta;
    std::unique_ptr<pruebahttps::Servidor> servidor;
    QString url;
    bool listo = false;

    Entorno()
    {
        const QString web = carpeta.filePath(QStringLiteral("web"));
        const QString programa = carpeta.filePath(QStringLiteral("program"));
        QDir().mkpath(web);
        QDir().mkpath(programa);
        // Points the program's folders into the temporary one before anything is downloaded; the
        // settings and the authority file written below go into that program folder.
        qputenv("QORVA_PROGRAM_DIR", programa.toUtf8());
        qputenv("QORVA_WINDOWS_DIR", carpeta.filePath(QStringLiteral("windows")).toUtf8());
        qputenv("QORVA_TEMP_DIR", carpeta.filePath(QStringLiteral("temp")).toUtf8());
        // Left uninitialised because the next lines overwrite it whole: the size is a multiple of
        // 4, giving 5,242,880 random words. The fixed seed repeats the same content in each run.
        QByteArray datos(kBytes, Qt::Uninitialized);
        QRandomGenerator azar(349);
        azar.fillRange(reinterpret_cast<quint32 *>(datos.data()), datos.size() / 4);
        QFile paquete(web + QStringLiteral("/paquete.zip"));
        QFile ajustes(programa + QStringLiteral("/ACTUALIZACIONES.INI"));
        // The conditions run in order and the first failure leaves the constructor with no server
        // and listo still false.
        if (!pruebahttps::Certificados::unicos().booHechos || !paquete.open(QIODevice::WriteOnly) ||
            paquete.write(datos) != kBytes || !ajustes.open(QIODevice::WriteOnly) ||
            ajustes.write("[GesAct]\r\nFicheroAutoridad=ca.pem\r\nSegundosConexion=20\r\nSegundosSinDatos=30\r\n") <= 0 ||
            !QFile::copy(pruebahttps::Certificados::unicos().autoridad(), programa + QStringLiteral("/ca.pem")))
            return;
        // Closing writes out what is still buffered, so the server offers a complete package.
        paquete.close();
        ajustes.close();
        servidor = std::make_unique<pruebahttps::Servidor>(web, 3600);
        url = servidor->url(QStringLiteral("paquete.zip"));
        listo = servidor->puerto() > 0;
    }
    QString destino() const { return carpeta.filePath(QStringLiteral("descargado.zip")); }
};

// Built on first use, which is the check ahead of a timed loop, so the preparation is not
// measured.
Entorno &entorno()
{
    static Entorno creado;
    return creado;
}

void BM_Descarga(benchmark::State &state)
{
    if (!entorno().listo) {
        state.SkipWithError("no https server");
        return;
    }
    for (auto _ : state) {
        clsKVO_FTP descarga;
        QString error;
        long estado = 0;
        if (!descarga.booDescargarFicheroFTP(entorno().url, entorno().destino(), error, nullptr, estado) ||
            QFileInfo(entorno().destino()).size() != kBytes)
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_Descarga)->Unit(benchmark::kMillisecond)->Iterations(3);

// libcurl aborts the transfer when the returned count differs from the bytes it handed over. It
// passes an item size of 1, so the item count from fwrite is that byte count.
size_t escribir(char *p_Datos, size_t p_Tamano, size_t p_Numero, void *p_Fichero)
{
    return std::fwrite(p_Datos, p_Tamano, p_Numero, static_cast<FILE *>(p_Fichero));
}

void BM_Base_Libcurl(benchmark::State &state)
{
    if (!entorno().listo) {
        state.SkipWithError("no https server");
        return;
    }
    // Kept in named variables because the raw pointers taken from them are used throughout the
    // loop.
    const QByteArray url = entorno().url.toUtf8();
    const QByteArray autoridad = QFile::encodeName(pruebahttps::Certificados::unicos().autoridad());
    const QByteArray destino = QFile::encodeName(entorno().destino());
    for (auto _ : state) {
        FILE *fichero = std::fopen(destino.constData(), "wb");
        // A new handle per iteration means a new connection and TLS handshake each time, as no
        // connection is carried over.
        CURL *curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_CAINFO, autoridad.constData());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, escribir);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, fichero);
        const CURLcode resultado = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        // The file must be closed before its size is read, or the last buffered bytes would be
        // missing from it.
        std::fclose(fichero);
        if (resultado != CURLE_OK || QFileInfo(entorno().destino()).size() != kBytes)
            state.SkipWithError("the bare transfer failed");
    }
}
BENCHMARK(BM_Base_Libcurl)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    // Global set-up comes before the benchmarks create their handles.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return benchtargets::run(argc, argv, [](const benchtargets::Recorder &runs) {
        return benchtargets::withinBoth(runs, "booDescargarFicheroFTP of 20 MB over https, against bare libcurl",
                                        "BM_Descarga/iterations:3", "BM_Base_Libcurl/iterations:3", 1.5);
    });
}
