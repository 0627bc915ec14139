// Peak memory of the print module on the paper road with 1,000,000 records: the shipped program,
// started as the main program starts it, makes the support file, the interested party's copy
// and the administration's (with its PDF417 symbol pages). Two shapes of the same volume: 1,000
// declarations of 1,000 records, and one declaration of 1,000,000 records. Beside them, a run of
// three declarations whose declarant form is the largest picture the engine accepts (just under
// its 20 MB bound, some 260,000 drawn elements). Budget: under 500 MB each (getrusage of
// the program's own process). Each shape runs once: a run takes tens of seconds, and memory does
// not vary from run to run as time does.
#include "CodePage.h"
#include "Registros349.h"
#include "Targets.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

QString dist() { return qEnvironmentVariable("QORVA_DIST_DIR", QStringLiteral(QORVA_DIST_DIR_DEFAULT)); }

// The program and its read database and forms, as installed.
bool instalar(const QDir &carpeta)
{
    const QDir origen(dist());
    if (!carpeta.mkpath(QStringLiteral("inst/MODIMP/_WMF")))
        return false;
    const QDir formas(origen.filePath(QStringLiteral("MODIMP/_WMF")));
    for (const QString &forma : formas.entryList(QDir::Files))
        if (!QFile::copy(formas.filePath(forma), carpeta.filePath(QStringLiteral("inst/MODIMP/_WMF/") + forma)))
            return false;
    return QFile::copy(origen.filePath(QStringLiteral("MODIMP/ZHM61510")), carpeta.filePath(QStringLiteral("inst/MODIMP/ZHM61510")))
           && QFile::copy(origen.filePath(QStringLiteral("QORVAR10.MDB")), carpeta.filePath(QStringLiteral("inst/QORVAR10.MDB")));
}

// `declaraciones` declarations with their totals and `operaciones` operations each (with the
// presenter's records when there are several), written a declaration at a time.
bool escribirDatos(const QString &fichero, int declaraciones, int operaciones)
{
    QFile salida(fichero);
    if (!salida.open(QIODevice::WriteOnly))
        return false;
    if (declaraciones > 1)
        salida.write(platform::toAnsi(registros349::presentador(declaraciones, declaraciones * operaciones)));
    for (int d = 1; d <= declaraciones; ++d) {
        const QString nif = registros349::cif(d);
        const QByteArray linea = platform::toAnsi(registros349::operacion(nif, 12345) + QStringLiteral("\r\n"));
        salida.write(platform::toAnsi(registros349::declarante(nif, QStringLiteral("REF%1").arg(d, 10, 10, QLatin1Char('0')),
                                                               operaciones, qint64(operaciones) * 12345)));
        QByteArray bloque;
        for (int i = 0; i < operaciones; ++i) {
            bloque += linea;
            if (bloque.size() >= 1024 * 1024 || i + 1 == operaciones) {
                if (salida.write(bloque) != bloque.size())
                    return false;
                bloque.clear();
            }
        }
    }
    return true;
}

// The declarant's form of the run's language made as large as the engine accepts: its own
// drawing, then elements up to just under the bound.
bool agrandarFormulario(const QDir &carpeta)
{
    const QString forma = carpeta.filePath(QStringLiteral("inst/MODIMP/_WMF/F34901_C.SVG"));
    QFile fichero(forma);
    if (!fichero.open(QIODevice::ReadOnly))
        return false;
    QByteArray dibujo = fichero.readAll();
    fichero.close();
    const qsizetype cierre = dibujo.lastIndexOf("</svg>");
    if (cierre < 0)
        return false;
    const QByteArray fin = dibujo.mid(cierre);
    dibujo.truncate(cierre);
    constexpr qint64 kLimite = 20 * 1024 * 1024;  // the engine's bound (B_PRINTER.h)
    for (int i = 0; dibujo.size() + fin.size() + 80 < kLimite; ++i)
        dibujo += "<path d=\"M" + QByteArray::number(600 + i % 10700) + " " + QByteArray::number(600 + (i / 10700) % 15600)
                  + " l40 0 0 40\" fill=\"none\" stroke=\"#d0d0d0\" stroke-width=\"2\"/>\n";
    dibujo += fin;
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichero.write(dibujo) == dibujo.size()
           && dibujo.size() <= kLimite;
}

struct Medida {
    double megabytes = -1;
    double segundos = -1;
    std::string motivo;
};

// One run of the program on the data file; its own peak memory, from wait4.
Medida ejecutar(const QDir &carpeta, const QString &nombre, int declaraciones, int operaciones)
{
    Medida medida;
    const QString datos = carpeta.filePath(nombre + QStringLiteral(".txt"));
    const QString errores = carpeta.filePath(nombre + QStringLiteral("-errores.txt"));
    const QString soportes = carpeta.filePath(nombre + QStringLiteral("-soportes"));
    if (!escribirDatos(datos, declaraciones, operaciones) || !QDir().mkpath(soportes)) {
        medida.motivo = "the data file cannot be written";
        return medida;
    }
    const QString parametros = carpeta.filePath(nombre + QStringLiteral(".ini"));
    QFile ini(parametros);
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write(platform::toAnsi(QStringLiteral("[Parametros]\r\nIDIOMA=C\r\nSinVentanas=S\r\nKVO=S\r\nTIPO_ORIGEN=I\r\n"
                                                     "IMPRESORA=\r\nSoloUnDocumento=X\r\nCopiasInteresado=1\r\n"
                                                     "COPIASADMINISTRACION=1\r\nFICHERODATOS=%1\r\nFICHEROERRORES=%2\r\n"
                                                     "Unidad=%3\r\n")
                                          .arg(datos, errores, soportes)))
               < 0) {
        medida.motivo = "the parameter file cannot be written";
        return medida;
    }
    ini.close();
    const QByteArray programa = QFile::encodeName(carpeta.filePath(QStringLiteral("inst/MODIMP/ZHM61510")));
    const QByteArray argumento = QFile::encodeName(parametros);
    char *argv[] = {const_cast<char *>(programa.constData()), const_cast<char *>(argumento.constData()), nullptr};
    QElapsedTimer reloj;
    reloj.start();
    pid_t hijo = 0;
    if (::posix_spawn(&hijo, programa.constData(), nullptr, nullptr, argv, environ) != 0) {
        medida.motivo = "the program does not start";
        return medida;
    }
    int estado = 0;
    rusage uso{};
    if (::wait4(hijo, &estado, 0, &uso) != hijo) {
        medida.motivo = "the program cannot be waited for";
        return medida;
    }
    const double segundos = double(reloj.nsecsElapsed()) / 1e9;
    // Measured only when the run did its whole work: it ends with "098" and exit 0.
    QFile error(errores);
    const QByteArray lineas = error.open(QIODevice::ReadOnly) ? error.readAll().trimmed() : QByteArray();
    const QByteArray cierre = lineas.mid(lineas.lastIndexOf('\n') + 1).mid(20, 3);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || cierre != "098") {
        medida.motivo = "the run did not end done: closing " + cierre.toStdString();
        return medida;
    }
    medida.megabytes = double(uso.ru_maxrss) * 1024.0 / 1e6;
    medida.segundos = segundos;
    QFile::remove(datos);
    QDir(soportes).removeRecursively();
    return medida;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchtargets::programName() = "bench_print-module-paper-memory";
    QTemporaryDir temporal;
    const QDir carpeta(temporal.path());
    // Every folder the program writes to is the benchmark's own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", carpeta.filePath(QStringLiteral("home")).toUtf8());
    qputenv("QORVA_TEMP_DIR", carpeta.filePath(QStringLiteral("temp")).toUtf8());
    qputenv("QORVA_WINDOWS_DIR", carpeta.filePath(QStringLiteral("windows")).toUtf8());
    qputenv("QORVA_PRINT_JOBS_DIR", carpeta.filePath(QStringLiteral("trabajos")).toUtf8());
    if (!temporal.isValid() || !instalar(carpeta)) {
        std::fprintf(stderr, "cannot install the print module\n");
        return 1;
    }
    const QDir grande(carpeta.filePath(QStringLiteral("grande")));
    if (!instalar(grande) || !agrandarFormulario(grande)) {
        std::fprintf(stderr, "cannot install the print module with the largest form picture\n");
        return 1;
    }
    struct Caso {
        const char *nombre;
        const char *objetivo;
        int declaraciones;
        int operaciones;
        const QDir *instalado;
    };
    const Caso casos[] = {
        {"mil", "1,000,000 paper records in 1,000 declarations: peak memory", 1000, 998, &carpeta},
        {"una", "1,000,000 paper records in one declaration: peak memory", 1, 999998, &carpeta},
        {"imagen", "3 declarations on a form picture of 20 MB: peak memory", 3, 10, &grande},
    };
    bool met = true;
    for (const Caso &caso : casos) {
        const Medida medida = ejecutar(*caso.instalado, QString::fromLatin1(caso.nombre), caso.declaraciones, caso.operaciones);
        if (!medida.motivo.empty())
            std::fprintf(stderr, "%s: %s\n", caso.objetivo, medida.motivo.c_str());
        else
            std::printf("%s: %.1f s, %.0f MB\n", caso.objetivo, medida.segundos, medida.megabytes);
        met &= benchtargets::sizeUnder(caso.objetivo, medida.megabytes < 0 ? -1 : medida.megabytes * 1e6, 500e6);
    }
    return met ? 0 : 1;
}
