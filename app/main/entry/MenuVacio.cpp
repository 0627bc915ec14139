/*
 * Hides the main window's visible menus while the watched window is the active child, and brings
 * them back otherwise. The MDI area's activation signal drives Activada, which picks Vaciar or
 * Restaurar; a hide event and the destructor restore as well. m_booVacio makes repeated calls of
 * either harmless.
 */
#include "MenuVacio.h"

#include "VentanaPrincipal.h"
#include "QORVA_MAIN.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

MenuVacio::MenuVacio(QWidget *p_ventana) : QObject(p_ventana), m_ventana(p_ventana)
{
    if (VentanaPrincipal *principal = VentanaPrincipal::actual(); principal && principal->mdiArea())
        connect(principal->mdiArea(), &QMdiArea::subWindowActivated, this, &MenuVacio::Activada);
    p_ventana->installEventFilter(this);
}

bool MenuVacio::eventFilter(QObject *watched, QEvent *event)
{
    // A window that unloads is hidden before its sub-window goes.
    if (watched == m_ventana && event->type() == QEvent::Hide)
        Restaurar();
    return QObject::eventFilter(watched, event);
}

MenuVacio::~MenuVacio() { Restaurar(); }

void MenuVacio::Activada(QMdiSubWindow *p_hija)
{
    if (p_hija && m_ventana && p_hija->widget() == m_ventana && m_ventana->isVisible())
        Vaciar();
    else
        Restaurar();
}

void MenuVacio::Vaciar()
{
    VentanaPrincipal *principal = VentanaPrincipal::actual();
    // A second pass must not rebuild m_ocultos: the menus are hidden by then, so the list would
    // end up empty and none would return.
    if (m_booVacio || !principal)
        return;
    m_booVacio = true;
    m_ocultos.clear();
    for (QAction *menu : principal->barraMenus()->actions()) {
        if (menu->isVisible()) {
            m_ocultos << menu;
            menu->setVisible(false);
        }
    }
}

void MenuVacio::Restaurar()
{
    if (!m_booVacio)
        return;
    m_booVacio = false;
    for (const QPointer<QAction> &menu : m_ocultos) {
        if (menu)
            menu->setVisible(true);
    }
    m_ocultos.clear();
}
