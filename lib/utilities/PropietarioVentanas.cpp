#include "PropietarioVentanas.h"

#include "Process.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

xcb_connection_t *conexionX11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *conexion = x11 ? x11->connection() : nullptr;
    return conexion && !xcb_connection_has_error(conexion) ? conexion : nullptr;
}

}  // namespace

PropietarioVentanas::PropietarioVentanas(QWidget *p_Propietaria)
    : QObject(p_Propietaria), m_Propietaria(p_Propietaria), m_booActivo(qobject_cast<QApplication *>(qApp) != nullptr)
{
    if (m_booActivo)
        qApp->installEventFilter(this);
}

PropietarioVentanas::PropietarioVentanas(quintptr p_lngVentana, QObject *parent)
    : QObject(parent), m_lngVentana(p_lngVentana),
      m_booActivo(p_lngVentana != 0 && qobject_cast<QApplication *>(qApp) != nullptr)
{
    if (m_booActivo)
        qApp->installEventFilter(this);
}

PropietarioVentanas::~PropietarioVentanas()
{
    if (m_booActivo && qApp)
        qApp->removeEventFilter(this);
}

quintptr PropietarioVentanas::lngVentanaQueEspera()
{
    bool correcto = false;
    const quintptr ventana = qEnvironmentVariable(platform::kVariableVentanaQueEspera).toULongLong(&correcto);
    return correcto ? ventana : 0;
}

bool PropietarioVentanas::eventFilter(QObject *p_objeto, QEvent *p_evento)
{
    if (p_evento->type() != QEvent::Show || !p_objeto->isWidgetType())
        return false;
    auto *ventana = static_cast<QWidget *>(p_objeto);
    if (!ventana->isWindow() || ventana->parentWidget())
        return false;
    const Qt::WindowType tipo = ventana->windowType();
    quintptr propietaria = m_lngVentana;
    if (m_lngVentana == 0) {
        // Dialogs stay owned by the whole program: they keep in front of every one of its
        // windows, the ones that wait for the main window included.
        if (tipo != Qt::Window || !m_Propietaria || ventana == m_Propietaria || !m_Propietaria->isVisible())
            return false;
        propietaria = m_Propietaria->winId();
    } else if (tipo != Qt::Window && tipo != Qt::Dialog) {
        return false;
    }
    if (!conexionX11())
        return false;
    // The property goes on once the toolkit has mapped the window: it clears it as it maps a
    // plain window.
    QTimer::singleShot(0, ventana, [this, ventana, propietaria] { Marcar(ventana, propietaria); });
    return false;
}

void PropietarioVentanas::Marcar(QWidget *p_ventana, quintptr p_lngPropietaria) const
{
    xcb_connection_t *conexion = conexionX11();
    if (!conexion || !p_ventana->isVisible() || !p_ventana->windowHandle())
        return;
    const auto ventana = xcb_window_t(p_ventana->winId());
    const auto propietaria = xcb_window_t(p_lngPropietaria);
    xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, ventana, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &propietaria);
    xcb_flush(conexion);
}
