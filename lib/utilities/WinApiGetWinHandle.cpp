#include "WinApiGetWinHandle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace WinApiGetWinHandle {

namespace {

int32_t handleOf(const QWindow *window) { return int32_t(window->winId()); }

bool isGuiApplication() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

}  // namespace

int32_t lngProcesoDeVentana(int32_t p_hWnd)
{
    if (p_hWnd == 0 || !isGuiApplication())
        return 0;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        // Only windows that already have a platform window: asking a hidden one for its
        // identifier would create it.
        if (window->handle() && handleOf(window) == p_hWnd)
            return int32_t(QCoreApplication::applicationPid());
    }
    return 0;
}

int32_t lngVentanaDeProceso(int32_t p_lngProcessId)
{
    if (p_lngProcessId == 0 || !isGuiApplication())
        return 0;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        const bool ownWindow = window->isVisible() && !window->parent() && !window->transientParent()
                               && (window->type() == Qt::Window || window->type() == Qt::Dialog);
        if (ownWindow && lngProcesoDeVentana(handleOf(window)) == p_lngProcessId)
            return handleOf(window);
    }
    return 0;
}

}  // namespace WinApiGetWinHandle
