/*
 * Filters the events of the whole application and swallows user input, counting the events held
 * back. The constructor notes the top-level windows that exist and installs the filter;
 * eventFilter lets through what is not input, and also input whose window is the active modal one
 * and is not on that list.
 */
#include "InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

}  // namespace

InputBlocker::InputBlocker()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        m_windowsBefore.append(window);
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool InputBlocker::isNewModalWindow(const QWidget *window) const
{
    if (!window || window != QApplication::activeModalWidget())
        return false;
    // A QPointer turns null when its window dies, so a new window at the same address is not taken
    // for an old one.
    for (const QPointer<QWidget> &before : m_windowsBefore) {
        if (before == window)
            return false;
    }
    return true;
}

InputBlocker::~InputBlocker() = default;  // QObject removes the filter as it dies

bool InputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event->type()))
        return false;
    // A modal window opened while loading (a message box) must still take the user's answer.
    const QWidget *target = qobject_cast<const QWidget *>(watched);
    // Input reaches the native QWindow before the widget, so the widget behind it must be found or
    // a new message box would get no input.
    if (const auto *window = qobject_cast<const QWindow *>(watched); window && !target)
        target = QWidget::find(window->winId());
    if (target && isNewModalWindow(target->window()))
        return false;
    ++m_blocked;
    return true;
}

}  // namespace platform
