#pragma once
// The controls of a window as every library walks them: the widgets and actions of the window
// (menus included) whose objectName is the control's name, or "name(index)" for an element of
// a control array, in creation order. Objects without a name and Qt's own children ("qt_...")
// are not controls; neither are the controls of a child window. Names match without regard to
// case. The screen manager's property access and the control-state functions (KVG_BAS) both
// stand on this one walk.

#include <QList>
#include <QString>
#include <optional>

class QObject;
class QWidget;

namespace helpers {

// The control's name without the element index.
QString controlName(const QObject *control);
// The element index of a control array, -1 for a single control.
int controlIndex(const QObject *control);
// "name" or "name(index)" for index 0 or more.
QString controlObjectName(const QString &name, int index);

// Every control of the window, in creation order; the window itself is not among them.
QList<QObject *> formControls(QWidget *form);
// The control `name` (index below 0) or element `index` of the array `name`; nullptr when absent.
QObject *tryFindControl(QWidget *form, const QString &name, int index);

// The control's own enabled flag (a control in a disabled frame is still enabled itself, and
// comes back so with the frame); nothing for an object that has none.
std::optional<bool> controlEnabled(const QObject *control);
// False when the object has no enabled state.
bool setControlEnabled(QObject *control, bool enabled);

// The caption of a window (its title), label, button, frame, menu or menu item; nothing for a
// control without one.
std::optional<QString> controlCaption(const QObject *control);
// False when the control has no caption.
bool setControlCaption(QObject *control, const QString &caption);

}  // namespace helpers
