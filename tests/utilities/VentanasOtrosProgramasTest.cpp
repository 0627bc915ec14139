// The window search against another X11 program: two real clients on a virtual display (Xvfb),
// the second one's main window found by its process and its process by the window; an owned
// dialog is never the answer, a window manager's client list is searched when there is one, and
// nothing is found once the program has gone.

#include "WinApiGetWinHandle.h"

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(VentanasOtrosProgramas, theMainWindowOfAnotherX11ProgramIsFoundByItsProcess)
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no X server can start here: xvfb-run or Xvfb is not installed";
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    proceso.setProcessEnvironment(entorno);
    proceso.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-nolisten tcp -screen 0 800x600x24"),
                            QStringLiteral(X11_WINDOWS_HELPER), QStringLiteral("buscar")});
    ASSERT_TRUE(proceso.waitForStarted(30000)) << proceso.errorString().toStdString();
    if (!proceso.waitForFinished(120000)) {
        proceso.kill();
        proceso.waitForFinished(10000);
        FAIL() << "the clients did not end: " << proceso.readAllStandardError().toStdString();
    }
    const QString errores = QString::fromLocal8Bit(proceso.readAllStandardError());
    QMap<QString, qint64> valores;
    for (const QByteArray &linea : proceso.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> partes = linea.trimmed().split(' ');
        if (partes.size() == 2)
            valores.insert(QString::fromLatin1(partes[0]), partes[1].toLongLong());
    }
    if (!valores.contains(QStringLiteral("PID")) && errores.contains(QLatin1String("Xvfb failed to start")))
        GTEST_SKIP() << "no X server can start here: " << errores.toStdString();
    ASSERT_EQ(proceso.exitCode(), 0) << errores.toStdString();
    ASSERT_TRUE(valores.contains(QStringLiteral("VENTANA"))) << errores.toStdString();

    EXPECT_NE(valores.value(QStringLiteral("ENCONTRADA")), 0);
    EXPECT_EQ(valores.value(QStringLiteral("ENCONTRADA")), valores.value(QStringLiteral("VENTANA")))
        << "the owned dialog is shown above the main window and must not be the answer";
    EXPECT_EQ(valores.value(QStringLiteral("PROCESO")), valores.value(QStringLiteral("PID")));
    EXPECT_EQ(valores.value(QStringLiteral("PROPIA")), 0) << "the searching program shows no window";
    EXPECT_EQ(valores.value(QStringLiteral("NINGUNA")), 0);
    EXPECT_EQ(valores.value(QStringLiteral("SINVENTANA")), 0);
    EXPECT_EQ(valores.value(QStringLiteral("DESPUES")), 0);
    // Under a window manager its client list is what is searched: an owned dialog alone is no
    // answer, the main window beside it is.
    EXPECT_EQ(valores.value(QStringLiteral("SOLODIALOGO"), -1), 0);
    EXPECT_EQ(valores.value(QStringLiteral("CONLISTA")), valores.value(QStringLiteral("VENTANA")));
}

TEST(VentanasOtrosProgramas, withoutX11OnlyThisProgramsWindowsAreSeen)
{
    // The tests run on the offscreen platform, which lists no other program's windows: a process
    // that is not this one is never found, whatever it shows.
    EXPECT_EQ(WinApiGetWinHandle::lngVentanaDeProceso(1), 0);
    EXPECT_EQ(WinApiGetWinHandle::lngProcesoDeVentana(1), 0);
}
