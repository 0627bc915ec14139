// Two X11 clients for the window search tests, run on a virtual display.
//   VentanasX11 ventana   shows a main window and an owned dialog, prints "VENTANA <id>" and
//                         waits until its standard input closes.
//   VentanasX11 buscar    starts "ventana" as a second program, then prints what the search
//                         answers for it, for itself (no window) and for a process that is
//                         not there, as "CLAVE valor" lines; exits 0 when all was asked.
#include "WinApiGetWinHandle.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

void linea(const char *p_clave, qint64 p_valor)
{
    std::printf("%s %lld\n", p_clave, static_cast<long long>(p_valor));
    std::fflush(stdout);
}

int ventana(QApplication &p_app)
{
    QWidget principal;
    principal.setWindowTitle(QStringLiteral("Principal"));
    principal.resize(200, 100);
    principal.show();
    QDialog propia(&principal);
    propia.setWindowTitle(QStringLiteral("Propia"));
    propia.show();
    p_app.processEvents();
    linea("VENTANA", qint64(principal.winId()));
    linea("DIALOGO", qint64(propia.winId()));
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &p_app, [&] {
        char resto[64];
        if (read(STDIN_FILENO, resto, sizeof resto) <= 0)
            p_app.quit();
    });
    return p_app.exec();
}

int buscar(QApplication &p_app)
{
    QProcess otro;
    otro.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ventana")});
    if (!otro.waitForStarted(30000))
        return 2;
    QByteArray salida;
    QDeadlineTimer plazo(30000);
    while (!salida.contains("DIALOGO") && !plazo.hasExpired() && otro.waitForReadyRead(int(plazo.remainingTime())))
        salida += otro.readAllStandardOutput();
    const int32_t pid = int32_t(otro.processId());
    linea("PID", pid);
    std::fwrite(salida.constData(), 1, size_t(salida.size()), stdout);
    // The window is mapped by the server a moment after the client shows it.
    int32_t encontrada = 0;
    for (QDeadlineTimer espera(20000); encontrada == 0 && !espera.hasExpired(); QThread::msleep(20)) {
        p_app.processEvents();
        encontrada = WinApiGetWinHandle::lngVentanaDeProceso(pid);
    }
    linea("ENCONTRADA", encontrada);
    linea("PROCESO", WinApiGetWinHandle::lngProcesoDeVentana(encontrada));
    linea("PROPIA", WinApiGetWinHandle::lngVentanaDeProceso(int32_t(QCoreApplication::applicationPid())));
    linea("NINGUNA", WinApiGetWinHandle::lngVentanaDeProceso(0x7FFFFFF0));
    linea("SINVENTANA", WinApiGetWinHandle::lngProcesoDeVentana(0x7FFFFFF0));
    otro.closeWriteChannel();
    if (!otro.waitForFinished(30000))
        otro.kill();
    // Gone with its process: nothing is found any more.
    linea("DESPUES", WinApiGetWinHandle::lngVentanaDeProceso(pid));
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (modo == u"ventana")
        return ventana(app);
    if (modo == u"buscar")
        return buscar(app);
    return 64;
}
