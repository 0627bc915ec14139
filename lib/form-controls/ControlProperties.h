#pragma once
// Control access by property name: the one place where the controls of a window (Qt widgets
// and actions) are found by name and read and written through the property names the screen
// tables and the screen manager use ("Text", "Caption", "Value", "Enabled", "TabStop",
// "ToolTipText", "Left" ...).
//
// Finding: a control is a widget or action of the window whose objectName is its name, or
// "name(index)" for an element of a control array; names match without regard to case.
// Objects without a name, and Qt's own internal children ("qt_..."), are not controls.
//
// Properties: a control's own Q_PROPERTY whose name is exactly the one asked for comes first,
// so that a control of another subsystem (the formatted text box, the yes/no control) takes
// its properties by name by declaring them ("lngMaxLength", "strFormato", "Text" ...). Then
// the standard Qt widgets answer the names of the classic controls (table in the .cpp), in
// their units: positions and sizes in twips (15 a pixel), check box values 0, 1 and 2, text
// alignment 0 left, 1 right, 2 centre. Anything else fails.
//
// Failures throw RunError: 438 for a property the control does not have, 730 for a control
// name the window lacks, 340 for a missing element of a control array, 343 for the index of
// a control outside an array, 13 and 6 for a value that does not convert or fit, 5 for a
// control that cannot take the focus. The callers trap them at their own edge.

#include "RunError.h"
#include "Variant.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace gpan {

constexpr int kTwipsPerPixel = 15;

enum ControlError : int {
    kErrCannotTakeFocus = 5,
    kErrInvalidPropertyValue = 380,
    kErrArrayElementMissing = 340,
    kErrNotAnArray = 343,
    kErrPropertyNotSupported = 438,
    kErrControlNotFound = 730,
};

// The class of the control as the screen tables know it: "TextBox", "Label", "CheckBox",
// "OptionButton", "ComboBox", "CommandButton", "Frame", "Menu", "ListBox", "MSFlexGrid",
// "Form" for a window; a control class of the project (not Qt's) gives its own class name
// ("ctlTextBox").
QString controlClassName(const QObject *control);
// The control's name without the element index.
QString controlName(const QObject *control);
// The element index of a control array, -1 for a single control.
int controlIndex(const QObject *control);
// The object name of a control: "name" or "name(index)" for index 0 or more.
QString controlObjectName(const QString &name, int index);

// Every control of the window, in creation order. The window itself is not among them.
QList<QObject *> formControls(QWidget *form);
// The control named `name` (index below 0) or element `index` of the control array `name`.
// Throws 730 or 340.
QObject *findControl(QWidget *form, const QString &name, int index);
// As findControl, nullptr when absent.
QObject *tryFindControl(QWidget *form, const QString &name, int index);

// Reads and writes a property by name (see above). Throw RunError.
Variant getProperty(const QObject *control, const QString &property);
void setProperty(QObject *control, const QString &property, const Variant &value);
// True when the control has the property (reading it would not fail with 438).
bool hasProperty(const QObject *control, const QString &property);

// The property that stands for the control's value ("Text" of a text box, "Value" of a check
// box, "Caption" of a label, the user property of a project control). Throw RunError.
Variant defaultValue(const QObject *control);
void setDefaultValue(QObject *control, const Variant &value);

// Gives the control the input focus; throws 5 when it cannot take it.
void setFocusTo(QObject *control);

// The width and height of the screen the window is on, in twips.
int screenWidthTwips(const QWidget *form);
int screenHeightTwips(const QWidget *form);

}  // namespace gpan
