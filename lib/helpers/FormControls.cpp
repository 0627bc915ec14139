/*
 * Finds a window's named widgets and actions and reads or changes their enabled state and caption
 * without the caller knowing their class. formControls filters the window's descendants by name
 * and by owner, and tryFindControl searches that list; the state and caption functions then try
 * one Qt class after another. A getter returns nullopt and a setter false when no class fits,
 * which also covers a null object. Nothing is cached, so each search sees the controls as they are
 * at that moment.
 */
#include "FormControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

namespace helpers {

namespace {

bool isControlObject(const QObject *object)
{
    const QString name = object->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    // QMenu is a widget and passes the first cast. Layouts, timers and other helper objects fail
    // both and drop out even when they have a name.
    return qobject_cast<const QWidget *>(object) || qobject_cast<const QAction *>(object);
}

// Whether the object is a control of `form`: the form, or the first window, up its parents. A
// form shown inside another window (a sub-window of the main window's area) is not a window
// itself, and its controls are still its own.
bool belongsTo(const QObject *object, const QWidget *form)
{
    const QObject *owner = object;
    // An action is no widget and may hang from another non-widget, such as an action group, so the
    // climb goes on to the first widget above it.
    while (owner && !qobject_cast<const QWidget *>(owner))
        owner = owner->parent();
    for (const auto *widget = static_cast<const QWidget *>(owner); widget;) {
        // Tested before isWindow(), because the form is usually a window itself and would
        // otherwise reject its own controls. A control in a child dialog meets that dialog first
        // and is refused.
        if (widget == form)
            return true;
        // A menu is a popup window of its own; it belongs to the window of its menu bar.
        if (qobject_cast<const QMenu *>(widget) && widget->parentWidget()) {
            widget = widget->parentWidget();
            continue;
        }
        if (widget->isWindow())
            return false;
        widget = widget->parentWidget();
    }
    return false;
}

// A form shown inside the main window's area is no window itself, but its title is still the
// form's caption: the sub-window shows it.
bool hasWindowTitle(const QWidget *widget)
{
    if (widget->isWindow())
        return true;
    const auto *hija = qobject_cast<const QMdiSubWindow *>(widget->parentWidget());
    // Only the widget set directly in the sub-window qualifies; a label deeper inside it keeps its
    // own text as caption.
    return hija && hija->widget() == widget;
}

}  // namespace

QString controlName(const QObject *control)
{
    const QString name = control->objectName();
    const qsizetype open = name.indexOf(u'(');
    // "Cmd(2)" gives "Cmd". A name that starts with the bracket, or does not end with one, is
    // returned whole.
    return open > 0 && name.endsWith(u')') ? name.left(open) : name;
}

int controlIndex(const QObject *control)
{
    const QString name = control->objectName();
    const qsizetype open = name.indexOf(u'(');
    if (open <= 0 || !name.endsWith(u')'))
        return -1;
    bool ok = false;
    // For "Cmd(2)" the bracket is at 3 and the size is 6, so one character is taken from position
    // 4, giving 2. "Cmd()" and "Cmd(x)" fail the conversion and count as single controls.
    const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

QString controlObjectName(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

QList<QObject *> formControls(QWidget *form)
{
    QList<QObject *> controls;
    if (!form)
        return controls;
    // The search is recursive, so it also brings controls nested in frames and those of child
    // windows; belongsTo removes the latter.
    const QList<QObject *> children = form->findChildren<QObject *>();
    for (QObject *child : children) {
        if (isControlObject(child) && belongsTo(child, form))
            controls.append(child);
    }
    return controls;
}

QObject *tryFindControl(QWidget *form, const QString &name, int index)
{
    // The whole object name is compared: "Cmd" with index -1 does not find "Cmd(0)", while "Cmd"
    // with index 0 does. If two controls share a name, the first in the list is returned.
    const QString wanted = controlObjectName(name.trimmed(), index);
    for (QObject *control : formControls(form)) {
        if (control->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            return control;
    }
    return nullptr;
}

std::optional<bool> controlEnabled(const QObject *control)
{
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->isEnabled();
    // isEnabled() would also be false for a widget inside a disabled parent. This attribute is set
    // only when the widget itself was disabled, which is what setControlEnabled changes.
    if (const auto *widget = qobject_cast<const QWidget *>(control))
        return !widget->testAttribute(Qt::WA_ForceDisabled);
    return std::nullopt;
}

bool setControlEnabled(QObject *control, bool enabled)
{
    if (auto *action = qobject_cast<QAction *>(control)) {
        action->setEnabled(enabled);
        return true;
    }
    if (auto *widget = qobject_cast<QWidget *>(control)) {
        widget->setEnabled(enabled);
        return true;
    }
    return false;
}

std::optional<QString> controlCaption(const QObject *control)
{
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    // Has to come before the window test: a menu is a popup window, and its windowTitle is not the
    // title shown in the menu bar.
    if (const auto *menu = qobject_cast<const QMenu *>(control))
        return menu->title();
    const auto *widget = qobject_cast<const QWidget *>(control);
    if (!widget)
        return std::nullopt;
    // Tested before the classes below, so a label or group box shown as a window of its own
    // answers with its title bar text.
    if (hasWindowTitle(widget))
        return widget->windowTitle();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(widget))
        return frame->title();
    return std::nullopt;
}

bool setControlCaption(QObject *control, const QString &caption)
{
    if (auto *action = qobject_cast<QAction *>(control)) {
        action->setText(caption);
        return true;
    }
    if (auto *menu = qobject_cast<QMenu *>(control)) {
        menu->setTitle(caption);
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(control);
    if (!widget)
        return false;
    // The order of the tests matches controlCaption, so a caption written here is read back from
    // the same property.
    if (hasWindowTitle(widget)) {
        widget->setWindowTitle(caption);
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(caption);
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(caption);
        return true;
    }
    if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        frame->setTitle(caption);
        return true;
    }
    return false;
}

}  // namespace helpers
