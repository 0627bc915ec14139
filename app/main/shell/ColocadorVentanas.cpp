#include "ColocadorVentanas.h"

#include "PropietarioVentanas.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

ColocadorVentanas::ColocadorVentanas(QWidget *p_areaTrabajo) : QObject(p_areaTrabajo), m_areaTrabajo(p_areaTrabajo)
{
    qApp->installEventFilter(this);
    // Those windows are waited for by the main window: they stay in front of it.
    new PropietarioVentanas(p_areaTrabajo->window());
}

bool ColocadorVentanas::eventFilter(QObject *p_objeto, QEvent *p_evento)
{
    if (p_evento->type() != QEvent::Show || !p_objeto->isWidgetType())
        return false;
    auto *ventana = static_cast<QWidget *>(p_objeto);
    // Only windows of their own without an owner: dialogs are centred over their owner by Qt,
    // and popups, tips and menus follow what opened them.
    if (!ventana->isWindow() || ventana->parentWidget() || ventana->windowType() != Qt::Window
        || ventana->testAttribute(Qt::WA_Moved) || !m_areaTrabajo || ventana == m_areaTrabajo->window()
        || (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    Colocar(ventana);
    return false;
}

void ColocadorVentanas::Colocar(QWidget *p_ventana) const
{
    if (!m_areaTrabajo || !m_areaTrabajo->isVisible())
        return;
    const QRect area(m_areaTrabajo->mapToGlobal(QPoint(0, 0)), m_areaTrabajo->size());
    // The frame (title bar and borders, where the desktop draws them) must fit too.
    const QRect marco = p_ventana->frameGeometry();
    const QSize bordes = marco.size() - p_ventana->size();
    const QSize tamano = p_ventana->size().boundedTo(area.size() - bordes).expandedTo(p_ventana->minimumSize());
    if (tamano != p_ventana->size())
        p_ventana->resize(tamano);
    const QSize exterior = tamano + bordes;
    const int x = area.x() + std::max(0, (area.width() - exterior.width()) / 2);
    const int y = area.y() + std::max(0, (area.height() - exterior.height()) / 2);
    p_ventana->move(x, y);
}
