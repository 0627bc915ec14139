// Two X11 clients for the window search tests, run on a virtual display.
//   VentanasX11 ventana   shows a main window and an owned dialog, prints "VENTANA <id>" and
//                         waits until its standard input closes.
//   VentanasX11 buscar    starts "ventana" as a second program, then prints what the search
//                         answers for it, for itself (no window) and for a process that is
//                         not there, and, once it has put a window manager's client list on
//                         the root window, what the search finds in that list, as "CLAVE valor"
//                         lines; exits 0 when all was asked.
#include "WinApiGetWinHandle.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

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
    // What a window manager keeps: _NET_CLIENT_LIST (and its stacking twin) on the root window,
    // bottom to top. With a manager the search reads that list, not the window tree.
    if (auto *x11 = p_app.nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
        xcb_connection_t *conexion = x11->connection();
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexion)).data->root;
        auto atomo = [&](const char *p_Nombre) {
            xcb_intern_atom_reply_t *respuesta =
                xcb_intern_atom_reply(conexion, xcb_intern_atom(conexion, 0, uint16_t(strlen(p_Nombre)), p_Nombre), nullptr);
            const xcb_atom_t valor = respuesta ? respuesta->atom : XCB_NONE;
            std::free(respuesta);
            return valor;
        };
        auto lista = [&](const std::vector<xcb_window_t> &p_Ventanas) {
            for (const char *nombre : {"_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING"})
                xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, raiz, atomo(nombre), XCB_ATOM_WINDOW, 32,
                                    uint32_t(p_Ventanas.size()), p_Ventanas.data());
            // A round trip: the server has the list before the search asks.
            std::free(xcb_get_input_focus_reply(conexion, xcb_get_input_focus(conexion), nullptr));
        };
        auto valor = [&](const char *p_Clave) {
            const qsizetype donde = salida.indexOf(p_Clave);
            return donde < 0 ? xcb_window_t(0)
                             : xcb_window_t(salida.mid(donde + qsizetype(strlen(p_Clave)) + 1).split('\n').first().trimmed().toULong());
        };
        const xcb_window_t principal = valor("VENTANA");
        const xcb_window_t dialogo = valor("DIALOGO");
        // Only the owned dialog is a client: nothing is the answer, though the tree holds the main window.
        lista({dialogo});
        linea("SOLODIALOGO", WinApiGetWinHandle::lngVentanaDeProceso(pid));
        lista({principal, dialogo});
        linea("CONLISTA", WinApiGetWinHandle::lngVentanaDeProceso(pid));
        for (const char *nombre : {"_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING"})
            xcb_delete_property(conexion, raiz, atomo(nombre));
        std::free(xcb_get_input_focus_reply(conexion, xcb_get_input_focus(conexion), nullptr));
    }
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
