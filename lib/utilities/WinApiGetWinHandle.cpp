#include "WinApiGetWinHandle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace WinApiGetWinHandle {

namespace {

int32_t handleOf(const QWindow *window) { return int32_t(window->winId()); }

bool isGuiApplication() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// The display's windows as the X server sees them; empty (no connection) outside X11.
class X11 {
public:
    X11()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (!m_connection || xcb_connection_has_error(m_connection)) {
            m_connection = nullptr;
            return;
        }
        m_ewmh = std::make_unique<xcb_ewmh_connection_t>();
        if (!xcb_ewmh_init_atoms_replies(m_ewmh.get(), xcb_ewmh_init_atoms(m_connection, m_ewmh.get()), nullptr)) {
            m_ewmh.reset();
            m_connection = nullptr;
            return;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        char machine[256] = {};
        if (gethostname(machine, sizeof machine - 1) == 0)
            m_machine = QByteArray(machine);
    }
    ~X11()
    {
        if (m_ewmh)
            xcb_ewmh_connection_wipe(m_ewmh.get());
    }
    X11(const X11 &) = delete;
    X11 &operator=(const X11 &) = delete;

    bool available() const { return m_connection != nullptr; }

    // The top-level windows, top of the stacking order first.
    std::vector<xcb_window_t> windows() const
    {
        std::vector<xcb_window_t> list;
        xcb_ewmh_get_windows_reply_t clients;
        if (xcb_ewmh_get_client_list_stacking_reply(m_ewmh.get(), xcb_ewmh_get_client_list_stacking(m_ewmh.get(), 0),
                                                    &clients, nullptr)
            || xcb_ewmh_get_client_list_reply(m_ewmh.get(), xcb_ewmh_get_client_list(m_ewmh.get(), 0), &clients,
                                              nullptr)) {
            list.assign(clients.windows, clients.windows + clients.windows_len);
            xcb_ewmh_get_windows_reply_wipe(&clients);
        } else if (xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr)) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            list.assign(children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        // Both lists run bottom to top.
        return {list.rbegin(), list.rend()};
    }

    // The process of the window: its _NET_WM_PID when it runs on this machine.
    std::optional<uint32_t> process(xcb_window_t window) const
    {
        uint32_t pid = 0;
        if (!xcb_ewmh_get_wm_pid_reply(m_ewmh.get(), xcb_ewmh_get_wm_pid(m_ewmh.get(), window), &pid, nullptr))
            return std::nullopt;
        const QByteArray machine = text(window, XCB_ATOM_WM_CLIENT_MACHINE);
        if (!machine.isEmpty() && machine != m_machine)
            return std::nullopt;
        return pid;
    }

    // A window that is shown and has no owner.
    bool isMainWindow(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            return false;
        xcb_get_property_reply_t *owner = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const bool owned = owner && xcb_get_property_value_length(owner) >= int(sizeof(xcb_window_t))
                           && *static_cast<const xcb_window_t *>(xcb_get_property_value(owner)) != XCB_NONE;
        std::free(owner);
        return !owned;
    }

private:
    QByteArray text(xcb_window_t window, xcb_atom_t property) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, XCB_ATOM_STRING, 0, 256), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    xcb_connection_t *m_connection = nullptr;
    std::unique_ptr<xcb_ewmh_connection_t> m_ewmh;
    xcb_window_t m_root = XCB_NONE;
    QByteArray m_machine;
};

}  // namespace

int32_t lngProcesoDeVentana(int32_t p_hWnd)
{
    if (p_hWnd == 0 || !isGuiApplication())
        return 0;
    if (const X11 x11; x11.available())
        return int32_t(x11.process(xcb_window_t(uint32_t(p_hWnd))).value_or(0));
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
    if (const X11 x11; x11.available()) {
        for (const xcb_window_t window : x11.windows())
            if (x11.process(window) == uint32_t(p_lngProcessId) && x11.isMainWindow(window))
                return int32_t(window);
        return 0;
    }
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        const bool ownWindow = window->isVisible() && !window->parent() && !window->transientParent()
                               && (window->type() == Qt::Window || window->type() == Qt::Dialog);
        if (ownWindow && lngProcesoDeVentana(handleOf(window)) == p_lngProcessId)
            return handleOf(window);
    }
    return 0;
}

}  // namespace WinApiGetWinHandle
