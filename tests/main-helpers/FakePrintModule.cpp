// A print module for the presentation tests, copied as MODIMP/ZHM61510 into a temporary program
// folder. It reads its parameter file (the only argument), keeps what it was given in the folder
// named by QORVA_FAKE_GUARDAR (arguments.txt, the parameter, data and marks files) and ends as
// QORVA_FAKE_MODO says:
//   limpio      "094" ... "098", exit 0 (and the online file written when one is asked)
//   aviso       as limpio, with a warning ("AVI") line before the "098"
//   grave       a "GRV" line, then "098", exit 0
//   cierre099   the run closes with "099", exit 0
//   cancelada   the user cancelled: "111", then "099", exit 2
//   caida       the first line, then a crash
//   caidafinal  as limpio, then a crash
//   tiempo      the first line, then waits far beyond any test's limit
//   sinerrores  the error file removed, exit 0
//   salida3     "098", exit 3
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <cstdlib>

namespace {

QString valor(const QByteArray &ini, const QByteArray &clave)
{
    for (const QByteArray &linea : ini.split('\n')) {
        const QByteArray l = linea.trimmed();
        const int igual = l.indexOf('=');
        if (igual > 0 && l.left(igual).trimmed().toLower() == clave.toLower())
            return QString::fromLatin1(l.mid(igual + 1).trimmed());
    }
    return {};
}

// One line of layout "ERROR": number, reference, code, kind, description.
QByteArray linea(int numero, const char *codigo, const char *tipo, const char *texto)
{
    QByteArray l = QByteArray::number(numero).rightJustified(5, '0') + ' ' + QByteArray(13, ' ') + ' ' +
                   QByteArray(codigo) + ' ' + QByteArray(tipo).leftJustified(7, ' ') + ' ' +
                   QByteArray(texto).leftJustified(98, ' ', true);
    return l + "\r\n";
}

void copiar(const QString &origen, const QString &destino)
{
    if (origen.isEmpty())
        return;
    QFile::remove(destino);
    QFile::copy(origen, destino);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments().mid(1);
    const QString parametros = argumentos.value(0);
    QFile fp(parametros);
    fp.open(QIODevice::ReadOnly);
    const QByteArray ini = fp.readAll();
    const QString guardar = qEnvironmentVariable("QORVA_FAKE_GUARDAR");
    if (!guardar.isEmpty()) {
        QDir().mkpath(guardar);
        QFile a(guardar + QStringLiteral("/arguments.txt"));
        if (a.open(QIODevice::WriteOnly))
            a.write(argumentos.join(u'\n').toUtf8());
        copiar(parametros, guardar + QStringLiteral("/parametros.ini"));
        copiar(valor(ini, "FICHERODATOS"), guardar + QStringLiteral("/datos.txt"));
        copiar(valor(ini, "FicheroMarcasImportacion"), guardar + QStringLiteral("/marcas.txt"));
    }
    const QString errores = valor(ini, "FICHEROERRORES");
    const QByteArray modo = qgetenv("QORVA_FAKE_MODO");
    QFile fe(errores);
    if (modo == "sinerrores") {
        QFile::remove(errores);
        return 0;
    }
    if (!fe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    fe.write(linea(0, "094", "MEN", "Comienzo del proceso"));
    fe.flush();
    if (modo == "caida") {
        fe.close();
        std::abort();
    }
    if (modo == "tiempo") {
        fe.close();
        QThread::sleep(600);
        return 0;
    }
    if (modo == "grave")
        fe.write(linea(1, "050", "GRV", "Registro no identificado"));
    if (modo == "aviso" || modo == "grave" || modo == "cierre099")
        fe.write(linea(1, "095", "AVI", "Aviso de prueba"));
    if (modo == "cierre099") {
        fe.write(linea(0, "099", "MEN", "Proceso interrumpido"));
        return 0;
    }
    if (modo == "cancelada") {
        fe.write(linea(0, "111", "MEN", "Proceso cancelado por el usuario"));
        fe.write(linea(0, "099", "MEN", "Proceso interrumpido"));
        return 2;
    }
    fe.write(linea(0, "098", "MEN", "Fin del proceso"));
    fe.close();
    const QString internet = valor(ini, "FICHEROINTERNET");
    if (!internet.isEmpty())
        copiar(valor(ini, "FICHERODATOS"), internet);
    if (modo == "caidafinal")
        std::abort();
    return modo == "salida3" ? 3 : 0;
}
