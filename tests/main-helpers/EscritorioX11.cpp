/*
 * Reads window properties and sends close requests over Qt's own xcb connection, while clicks go
 * through a second connection opened with Xlib and XTest, both loaded at run time. The entry
 * points depend on conexion(), which is null outside the xcb platform, and so they answer empty,
 * zero or false there. The queries share propiedad(), which turns a missing property into an empty
 * list.
 */
#include "EscritorioX11.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace escritorioX11 {

namespace {

xcb_connection_t *conexion()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t raiz(xcb_connection_t *p_Conexion) { return xcb_setup_roots_iterator(xcb_get_setup(p_Conexion)).data->root; }

// The 0 passed as only_if_exists makes the server create an unknown name, so XCB_NONE comes back
// only when the request itself fails.
xcb_atom_t atomo(xcb_connection_t *p_Conexion, const char *p_Nombre)
{
    xcb_intern_atom_reply_t *respuesta = xcb_intern_atom_reply(
        p_Conexion, xcb_intern_atom(p_Conexion, 0, uint16_t(std::strlen(p_Nombre)), p_Nombre), nullptr);
    const xcb_atom_t valor = respuesta ? respuesta->atom : XCB_NONE;
    // xcb hands over replies in malloc'ed memory that the caller must free; free accepts the null
    // of a failed request.
    std::free(respuesta);
    return valor;
}

QList<uint32_t> propiedad(xcb_window_t p_Ventana, xcb_atom_t p_Propiedad, xcb_atom_t p_Tipo)
{
    QList<uint32_t> valores;
    xcb_connection_t *x = conexion();
    if (!x)
        return valores;
    xcb_get_property_reply_t *respuesta =
        xcb_get_property_reply(x, xcb_get_property(x, 0, p_Ventana, p_Propiedad, p_Tipo, 0, 4096), nullptr);
    // A property that does not exist comes back with format 0, and so leaves the list empty.
    if (respuesta && respuesta->format == 32) {
        const auto *datos = static_cast<const uint32_t *>(xcb_get_property_value(respuesta));
        // The length is in bytes and each value takes four: 12 bytes make 3 values.
        valores = QList<uint32_t>(datos, datos + xcb_get_property_value_length(respuesta) / 4);
    }
    std::free(respuesta);
    return valores;
}

}  // namespace

bool disponible()
{
    xcb_connection_t *x = conexion();
    return x && !propiedad(raiz(x), atomo(x, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).isEmpty();
}

bool clic(const QPoint &p_global)
{
    if (!conexion())
        return false;
    // The statics load each library once, on the first click, and keep it for the life of the
    // process.
    static void *x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    static void *xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!x11 || !xtst)
        return false;
    using Abrir = void *(*)(const char *);
    using Mover = int (*)(void *, int, int, int, unsigned long);
    using Boton = int (*)(void *, unsigned int, int, unsigned long);
    using Vaciar = int (*)(void *);
    // A null name means the display in the DISPLAY variable. The connection is kept between
    // clicks, and a failed opening is remembered too, so later clicks also return false.
    static void *pantalla = reinterpret_cast<Abrir>(dlsym(x11, "XOpenDisplay"))(nullptr);
    if (!pantalla)
        return false;
    auto mover = reinterpret_cast<Mover>(dlsym(xtst, "XTestFakeMotionEvent"));
    auto boton = reinterpret_cast<Boton>(dlsym(xtst, "XTestFakeButtonEvent"));
    auto vaciar = reinterpret_cast<Vaciar>(dlsym(x11, "XFlush"));
    mover(pantalla, -1, p_global.x(), p_global.y(), 0);
    vaciar(pantalla);
    // The pointer's move is flushed and given time to take effect before the button goes down, so
    // the press lands on the window now under it.
    QTest::qWait(50);
    boton(pantalla, 1, 1, 0);
    boton(pantalla, 1, 0, 0);
    vaciar(pantalla);
    // qWait keeps Qt's event loop running, which lets this program handle the click before the
    // caller checks its result.
    QTest::qWait(100);
    return true;
}

QList<uint32_t> pila()
{
    xcb_connection_t *x = conexion();
    return x ? propiedad(raiz(x), atomo(x, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW) : QList<uint32_t>();
}

int64_t proceso(uint32_t p_lngVentana)
{
    xcb_connection_t *x = conexion();
    const QList<uint32_t> valor = x ? propiedad(p_lngVentana, atomo(x, "_NET_WM_PID"), XCB_ATOM_CARDINAL) : QList<uint32_t>();
    return valor.isEmpty() ? 0 : int64_t(valor.first());
}

uint32_t propietaria(uint32_t p_lngVentana)
{
    const QList<uint32_t> valor = propiedad(p_lngVentana, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    return valor.isEmpty() ? 0 : valor.first();
}

// This is a request, not a destruction: the window's program receives the message and decides, so
// the window may still be open on return.
void cerrar(uint32_t p_lngVentana)
{
    xcb_connection_t *x = conexion();
    if (!x)
        return;
    xcb_client_message_event_t mensaje = {};
    mensaje.response_type = XCB_CLIENT_MESSAGE;
    mensaje.format = 32;
    mensaje.window = p_lngVentana;
    mensaje.type = atomo(x, "WM_PROTOCOLS");
    mensaje.data.data32[0] = atomo(x, "WM_DELETE_WINDOW");
    mensaje.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, p_lngVentana, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&mensaje));
    // Without the flush the message could stay in xcb's output buffer.
    xcb_flush(x);
}

}  // namespace escritorioX11
