/*
 * Reads and writes Qt controls by property name and Variant value, so that callers need not know
 * the widget class. getProperty and setProperty first look for a property declared by a project
 * class and then fall back to readStandard and writeStandard, which test the name and cast the
 * control step by step; a name that neither answers ends in a RunError. defaultValue and
 * setDefaultValue pick the property of a control used without naming one. Two dynamic properties
 * stored on the widgets carry state between calls: the focus policy held before TabStop was first
 * written, and the requested text limit. Names, captions and control lookup are delegated to
 * helpers.
 */
#include "ControlProperties.h"

#include "FlexGrid.h"
#include "FormControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <limits>
#include <optional>

// The classic properties the standard widgets answer:
//
// | property            | controls                                   | value                        |
// |---------------------|--------------------------------------------|------------------------------|
// | Name, Index         | every control (read only)                  | text; element number         |
// | Enabled, Visible    | widgets, actions (the control's own flag)  | Boolean                      |
// | ToolTipText         | widgets                                    | text                         |
// | TabStop             | widgets that take the focus                | Boolean (Tab reaches it)     |
// | Left, Top, Width, Height | widgets                               | twips                        |
// | Caption             | window title, label, button, frame, menu   | text                         |
// | Text                | line and text edits, combo box, grid cell  | text                         |
// | MaxLength           | line edit (what the user types)            | 0 means no limit             |
// | Alignment           | line edit, label                           | 0 left, 1 right, 2 centre    |
// | Value               | check box (0, 1, 2), option button (Boolean) |                            |
// | ListIndex, ListCount| combo box, list                            | -1 for no selection          |

namespace gpan {

namespace {

// Equals the limit a QLineEdit starts with, and stands for "no limit" here: setClassicMaxLength
// stores it for 0, and readStandard turns it back into 0.
constexpr int kMaxLineLength = 32767;
// Keys of dynamic properties, set on the widget itself so that the state goes away with it.
// QMetaObject::indexOfProperty does not see dynamic properties, so ownProperty cannot mistake them
// for a project property.
const char *const kTabFocusPolicy = "_qorva_tabFocusPolicy";
const char *const kClassicMaxLength = "_qorva_maxLength";

RunError propertyNotSupported()
{
    return RunError(kErrPropertyNotSupported, QStringLiteral("El objeto no admite esta propiedad o método"));
}

RunError invalidValue()
{
    return RunError(kErrInvalidPropertyValue, QStringLiteral("El valor de la propiedad no es válido"));
}

// Decides by the first letter of the class name. className() includes the namespace, so a class in
// gpan starts with 'g' and counts as the project's. A subclass without Q_OBJECT reports the name
// of its Qt base and is treated as a plain Qt control, and a project class must not be given a
// name starting with Q.
bool isProjectClass(const QObject *object)
{
    const char *name = object->metaObject()->className();
    return name[0] != 'Q';
}

QString textOf(const Variant &value) { return value.asText(); }

bool boolOf(const Variant &value) { return value.asBool(); }

int32_t longOf(const Variant &value) { return value.asLong(); }

int16_t integerOf(const Variant &value) { return value.asInteger(); }

// Rounds to a whole pixel, so a twips value that is not a multiple of kTwipsPerPixel reads back
// changed. Going the other way, twipsOf is an exact product, and a size read and written back
// keeps its pixels.
int pixelsOf(const Variant &twips)
{
    const int32_t value = longOf(twips);
    return int(roundHalfEven(double(value) / kTwipsPerPixel));
}

int32_t twipsOf(int pixels) { return int32_t(pixels) * kTwipsPerPixel; }

// A property of exactly that name that a project class declares (Qt's own, such as "width"
// in pixels, are not the classic properties).
std::optional<QMetaProperty> ownProperty(const QObject *control, const QString &property)
{
    const QMetaObject *meta = control->metaObject();
    // indexOfProperty is case-sensitive, unlike the comparison in is(): a project property must be
    // asked for in its exact spelling, while "caption" and "Caption" both reach the standard one.
    const int index = meta->indexOfProperty(property.toLatin1().constData());
    if (index < 0)
        return std::nullopt;
    const QMetaProperty found = meta->property(index);
    // The test is on the class that declares the property, not on the control's own class, because
    // a project widget also inherits Qt's properties and those must go on to readStandard or
    // writeStandard.
    if (found.enclosingMetaObject()->className()[0] == 'Q')
        return std::nullopt;
    return found;
}

// Maps a Qt property value to the nearest Variant type. A type without a case of its own comes out
// as text, and an invalid QVariant as a default-constructed Variant.
Variant fromQVariant(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool: return Variant(value.toBool());
    case QMetaType::Short: return Variant(int16_t(value.toInt()));
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        // Widened to 64 bits before the range test, since Long and LongLong may exceed what a
        // 32-bit Variant holds: 3000000000 comes back as a double instead of wrapping to a
        // negative number.
        const qlonglong number = value.toLongLong();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return Variant(double(number));
        return Variant(int32_t(number));
    }
    case QMetaType::Double:
    case QMetaType::Float: return Variant(value.toDouble());
    case QMetaType::UnknownType: return Variant();
    default: return Variant(value.toString());
    }
}

// Converts by the type of the target property, not by what the Variant holds. The three wider
// integer types all go through a 32-bit value, and QMetaProperty::write does the last conversion
// to the declared type.
QVariant toQVariant(const Variant &value, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool: return QVariant(boolOf(value));
    case QMetaType::Short: return QVariant::fromValue(short(integerOf(value)));
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: return QVariant(int(longOf(value)));
    case QMetaType::Double:
    case QMetaType::Float: return QVariant(value.asDouble());
    default: return QVariant(textOf(value));
    }
}

// Looks at the horizontal flags alone; left, justified and no horizontal flag all give 0.
int alignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

// Inverse of alignmentCode. The caller supplies the vertical part, because setAlignment replaces
// both directions at once and would otherwise lose it. A code outside 0 to 2 throws before the
// control is touched.
Qt::Alignment alignmentOf(int code, Qt::Alignment vertical)
{
    switch (code) {
    case 0: return Qt::AlignLeft | vertical;
    case 1: return Qt::AlignRight | vertical;
    case 2: return Qt::AlignHCenter | vertical;
    default: throw invalidValue();
    }
}

// Tells whether TabStop exists for the widget; windows, labels and frames do not have it whatever
// their policy. The stored policy counts as well, so a control whose TabStop was once written
// keeps the property even if its current policy becomes NoFocus.
bool takesFocus(const QWidget *widget)
{
    if (widget->isWindow() || qobject_cast<const QLabel *>(widget) || qobject_cast<const QGroupBox *>(widget))
        return false;
    return widget->focusPolicy() != Qt::NoFocus || widget->property(kTabFocusPolicy).isValid();
}

std::optional<QString> captionOf(const QObject *control) { return helpers::controlCaption(control); }

bool setCaption(QObject *control, const QString &caption) { return helpers::setControlCaption(control, caption); }

// nullopt means that the control has no Text at all, which differs from an empty text;
// readStandard passes that on and getProperty turns it into an error.
std::optional<QString> textPropertyOf(const QObject *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(control))
        return edit->toPlainText();
    if (const auto *edit = qobject_cast<const QTextEdit *>(control))
        return edit->toPlainText();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *grid = qobject_cast<const FlexGrid *>(control))
        return grid->Text();
    return std::nullopt;
}

// The classic limit of a line edit counts only what the user types: text that the program
// puts in (a number with its thousands separators, a text already there when the limit is
// set) stays whole, and the user cannot make it longer. Qt's own limit cuts such text, so it
// is kept at the longer of the two and tightened again after every edit.
void applyMaxLength(QLineEdit *edit, int textLength)
{
    // With a limit of 5, a text of 8 characters gives a Qt limit of 8; once the user deletes down
    // to 7 the limit follows to 7, and from 5 characters downwards it rests at 5. The limit
    // property must already be set, since an absent one reads as 0 and the text length alone would
    // then rule.
    const int classic = edit->property(kClassicMaxLength).toInt();
    edit->setMaxLength(std::max(classic, textLength));
}

void setClassicMaxLength(QLineEdit *edit, int32_t length)
{
    // Must be read before the property is set below, because its absence is the sign that this
    // edit has no textEdited connection yet. Without the test, each new MaxLength would add
    // another connection.
    const bool first = !edit->property(kClassicMaxLength).isValid();
    // The request is stored apart from Qt's limit, which may have to be longer for a time. Zero
    // and anything above the maximum both become the maximum.
    edit->setProperty(kClassicMaxLength, length == 0 || length > kMaxLineLength ? kMaxLineLength : int(length));
    applyMaxLength(edit, int(edit->text().size()));
    // textEdited is emitted for the user's edits and not for setText, so text set by the program
    // is handled in setTextProperty instead. Using the edit as context object ends the connection
    // with it.
    if (first) {
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [edit](const QString &text) { applyMaxLength(edit, int(text.size())); });
    }
}

// Returns false when the control has no Text. The classes tested match those of textPropertyOf, so
// a text that can be read can also be written.
bool setTextProperty(QObject *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // The limit has to be widened before setText, which would otherwise cut the new text.
        // Edits whose MaxLength was never written here keep Qt's own limit.
        if (edit->property(kClassicMaxLength).isValid())
            applyMaxLength(edit, int(text.size()));
        edit->setText(text);
        return true;
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
            return true;
        }
        // A list-only combo box takes only the text of one of its items.
        const int index = combo->findText(text, Qt::MatchFixedString);
        // MatchFixedString ignores case, so "norte" selects an item "Norte". An empty text with no
        // empty item passes with index -1, which clears the selection.
        if (index < 0 && !text.isEmpty())
            throw invalidValue();
        combo->setCurrentIndex(index);
        return true;
    }
    if (auto *grid = qobject_cast<FlexGrid *>(control)) {
        grid->setText(text);
        return true;
    }
    return false;
}

bool is(const QString &name, const char *property)
{
    return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0;
}

// Reads a classic property of a standard control; nullopt when it has none of that name.
std::optional<Variant> readStandard(const QObject *control, const QString &name)
{
    if (is(name, "Name"))
        return Variant(controlName(control));
    // Index exists on every control but has a value only for an element of a control array. It
    // throws instead of returning nullopt so that hasProperty can tell "present but unreadable"
    // from "no such property".
    if (is(name, "Index")) {
        const int index = controlIndex(control);
        if (index < 0)
            throw RunError(kErrNotAnArray, QStringLiteral("El objeto no es una matriz"));
        return Variant(int16_t(index));
    }
    if (is(name, "Caption")) {
        if (auto caption = captionOf(control))
            return Variant(*caption);
        return std::nullopt;
    }
    if (is(name, "Text")) {
        if (auto text = textPropertyOf(control))
            return Variant(*text);
        return std::nullopt;
    }
    // A QAction is not a QWidget, so it is answered here in full, before the widget cast below
    // would reject it.
    if (const auto *action = qobject_cast<const QAction *>(control)) {
        if (is(name, "Enabled"))
            return Variant(action->isEnabled());
        if (is(name, "Visible"))
            return Variant(action->isVisible());
        if (is(name, "Checked"))
            return Variant(action->isChecked());
        return std::nullopt;
    }
    const auto *widget = qobject_cast<const QWidget *>(control);
    if (!widget)
        return std::nullopt;
    // A control's own flag, as Visible: a text box in a disabled frame is still enabled itself,
    // and must come back so when the frame does.
    if (is(name, "Enabled"))
        return Variant(*helpers::controlEnabled(widget));
    // isHidden is the control's own flag. isVisible would also be false while a parent is hidden,
    // and code that saves and restores Visible would then hide the control for good.
    if (is(name, "Visible"))
        return Variant(!widget->isHidden());
    if (is(name, "ToolTipText"))
        return Variant(widget->toolTip());
    if (is(name, "TabStop")) {
        if (!takesFocus(widget))
            return std::nullopt;
        return Variant(bool(widget->focusPolicy() & Qt::TabFocus));
    }
    // A window's position is that of its frame, but Width and Height below take its inner size.
    // writeStandard uses the same split, so values read and written back neither move nor grow the
    // window. Other widgets are measured relative to their parent.
    const QRect place = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    if (is(name, "Left"))
        return Variant(twipsOf(place.x()));
    if (is(name, "Top"))
        return Variant(twipsOf(place.y()));
    if (is(name, "Width"))
        return Variant(twipsOf(widget->isWindow() ? widget->width() : place.width()));
    if (is(name, "Height"))
        return Variant(twipsOf(widget->isWindow() ? widget->height() : place.height()));
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        if (is(name, "MaxLength")) {
            // The stored limit comes first, because Qt's own may be stretched over a longer text:
            // with a limit of 5 and 8 characters present, maxLength() is 8 but the answer must be
            // 5.
            const QVariant classic = edit->property(kClassicMaxLength);
            const int length = classic.isValid() ? classic.toInt() : edit->maxLength();
            return Variant(int32_t(length >= kMaxLineLength ? 0 : length));
        }
        if (is(name, "Alignment"))
            return Variant(int16_t(alignmentCode(edit->alignment())));
    }
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (is(name, "Alignment"))
            return Variant(int16_t(alignmentCode(label->alignment())));
    }
    if (const auto *check = qobject_cast<const QCheckBox *>(widget)) {
        if (is(name, "Value")) {
            // The third state answers 2, and writeStandard uses the same codes.
            switch (check->checkState()) {
            case Qt::Checked: return Variant(int16_t(1));
            case Qt::PartiallyChecked: return Variant(int16_t(2));
            default: return Variant(int16_t(0));
            }
        }
    }
    if (const auto *option = qobject_cast<const QRadioButton *>(widget)) {
        if (is(name, "Value"))
            return Variant(option->isChecked());
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        // Both combo box and list use -1 for no selection, which passes through unchanged.
        if (is(name, "ListIndex"))
            return Variant(int16_t(combo->currentIndex()));
        if (is(name, "ListCount"))
            return Variant(int16_t(combo->count()));
    }
    if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
        if (is(name, "ListIndex"))
            return Variant(int16_t(list->currentRow()));
        if (is(name, "ListCount"))
            return Variant(int16_t(list->count()));
    }
    return std::nullopt;
}

// Writes a classic property of a standard control; false when it has none of that name.
bool writeStandard(QObject *control, const QString &name, const Variant &value)
{
    // Name, Index and ListCount have no branch in this function; they fall through to false, and
    // that is what makes them read-only.
    if (is(name, "Caption"))
        return setCaption(control, textOf(value));
    if (is(name, "Text"))
        return setTextProperty(control, textOf(value));
    if (auto *action = qobject_cast<QAction *>(control)) {
        if (is(name, "Enabled"))
            action->setEnabled(boolOf(value));
        else if (is(name, "Visible"))
            action->setVisible(boolOf(value));
        else if (is(name, "Checked"))
            action->setChecked(boolOf(value));
        else
            return false;
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(control);
    if (!widget)
        return false;
    if (is(name, "Enabled")) {
        widget->setEnabled(boolOf(value));
        return true;
    }
    if (is(name, "Visible")) {
        widget->setVisible(boolOf(value));
        return true;
    }
    if (is(name, "ToolTipText")) {
        widget->setToolTip(textOf(value));
        return true;
    }
    if (is(name, "TabStop")) {
        if (!takesFocus(widget))
            return false;
        // Converted before anything is stored or changed, so a conversion that throws leaves the
        // focus policy as it was.
        const bool tabStop = boolOf(value);
        // Saved on the first write alone. On a second write the current policy may already be the
        // ClickFocus set below, and saving that would lose the original.
        if (!widget->property(kTabFocusPolicy).isValid())
            widget->setProperty(kTabFocusPolicy, int(widget->focusPolicy()));
        // A control that began with WheelFocus goes to ClickFocus on False and returns to
        // WheelFocus on True. If the original policy did not include Tab, True gives StrongFocus
        // instead, since restoring it would leave the tab stop off.
        const auto original = Qt::FocusPolicy(widget->property(kTabFocusPolicy).toInt());
        // Out of the tab order the control still takes the focus by a click, as a control
        // whose tab stop is off does.
        widget->setFocusPolicy(tabStop ? (original & Qt::TabFocus ? original : Qt::StrongFocus) : Qt::ClickFocus);
        return true;
    }
    if (is(name, "Left") || is(name, "Top") || is(name, "Width") || is(name, "Height")) {
        const int pixels = pixelsOf(value);
        // For a window this joins the frame's corner with the inner size, because move() places
        // the frame while resize() sets the area inside it. Using frameGeometry() for both would
        // enlarge the window by its borders at each write.
        QRect place = widget->isWindow() ? QRect(widget->frameGeometry().topLeft(), widget->size())
                                         : widget->geometry();
        // The rectangle starts from the present geometry, so the three values not named stay as
        // they are. moveLeft and moveTop keep the size, whereas setLeft and setTop would stretch
        // it. Negative positions are accepted, but a negative size becomes 0.
        if (is(name, "Left"))
            place.moveLeft(pixels);
        else if (is(name, "Top"))
            place.moveTop(pixels);
        else if (is(name, "Width"))
            place.setWidth(std::max(pixels, 0));
        else
            place.setHeight(std::max(pixels, 0));
        if (widget->isWindow()) {
            widget->move(place.topLeft());
            widget->resize(place.size());
        } else {
            widget->setGeometry(place);
        }
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (is(name, "MaxLength")) {
            const int32_t length = longOf(value);
            // Negative lengths are refused here because setClassicMaxLength gives a meaning only
            // to 0 and above.
            if (length < 0)
                throw invalidValue();
            setClassicMaxLength(edit, length);
            return true;
        }
        if (is(name, "Alignment")) {
            edit->setAlignment(alignmentOf(integerOf(value), Qt::AlignVCenter));
            return true;
        }
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (is(name, "Alignment")) {
            // The label's vertical alignment is carried over, as it may be top or centre; line
            // edits above are always centred vertically.
            label->setAlignment(alignmentOf(integerOf(value), label->alignment() & Qt::AlignVertical_Mask));
            return true;
        }
    }
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        if (is(name, "Value")) {
            switch (integerOf(value)) {
            case 0: check->setCheckState(Qt::Unchecked); break;
            case 1: check->setCheckState(Qt::Checked); break;
            case 2:
                // The third state stays enabled after later writes of 0 or 1, so from then on the
                // user's clicks can reach it too.
                check->setTristate(true);
                check->setCheckState(Qt::PartiallyChecked);
                break;
            default: throw invalidValue();
            }
            return true;
        }
    }
    if (auto *option = qobject_cast<QRadioButton *>(widget)) {
        if (is(name, "Value")) {
            const bool selected = boolOf(value);
            if (selected) {
                option->setChecked(true);
            } else if (option->autoExclusive()) {
                // An exclusive option can only be cleared with its group's exclusivity lifted.
                option->setAutoExclusive(false);
                option->setChecked(false);
                option->setAutoExclusive(true);
            } else {
                option->setChecked(false);
            }
            return true;
        }
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (is(name, "ListIndex")) {
            const int16_t index = integerOf(value);
            // With 3 items the accepted range is -1 to 2, and an empty combo box takes only -1. Qt
            // would accept an index that is too large without complaint, so the error has to be
            // raised here.
            if (index < -1 || index >= combo->count())
                throw invalidValue();
            combo->setCurrentIndex(index);
            return true;
        }
    }
    if (auto *list = qobject_cast<QListWidget *>(widget)) {
        if (is(name, "ListIndex")) {
            const int16_t index = integerOf(value);
            if (index < -1 || index >= list->count())
                throw invalidValue();
            list->setCurrentRow(index);
            return true;
        }
    }
    // Reached both by unknown names and by known ones that this class of control lacks, such as
    // Value on a label; setProperty reports the two alike.
    return false;
}

// Text is the fallback for every other class, so for a control that has none the read or write
// that follows throws the unsupported-property error.
QString defaultPropertyName(const QObject *control)
{
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
        return QStringLiteral("Value");
    if (qobject_cast<const QLabel *>(control) || qobject_cast<const QGroupBox *>(control)
        || qobject_cast<const QAction *>(control))
        return QStringLiteral("Caption");
    return QStringLiteral("Text");
}

}  // namespace

// The order of the tests matters. The grid is a project class and must be caught before its own
// class name is returned; a QMenu is itself a window and would come out as "Form"; and a project
// form must answer "Form" before the project-class test gives its C++ name.
QString controlClassName(const QObject *control)
{
    if (qobject_cast<const FlexGrid *>(control))
        return QStringLiteral("MSFlexGrid");
    if (qobject_cast<const QAction *>(control) || qobject_cast<const QMenu *>(control))
        return QStringLiteral("Menu");
    if (const auto *widget = qobject_cast<const QWidget *>(control); widget && widget->isWindow())
        return QStringLiteral("Form");
    // A project class derived from a standard widget therefore reports its own name: one based on
    // QLineEdit is not a "TextBox".
    if (isProjectClass(control))
        return QString::fromLatin1(control->metaObject()->className());
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control)
        || qobject_cast<const QTextEdit *>(control))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QLabel *>(control))
        return QStringLiteral("Label");
    if (qobject_cast<const QCheckBox *>(control))
        return QStringLiteral("CheckBox");
    if (qobject_cast<const QRadioButton *>(control))
        return QStringLiteral("OptionButton");
    if (qobject_cast<const QPushButton *>(control) || qobject_cast<const QToolButton *>(control))
        return QStringLiteral("CommandButton");
    if (qobject_cast<const QComboBox *>(control))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QGroupBox *>(control))
        return QStringLiteral("Frame");
    if (qobject_cast<const QListWidget *>(control))
        return QStringLiteral("ListBox");
    // Only names starting with Q get this far, so dropping the first letter turns "QSlider" into
    // "Slider".
    return QString::fromLatin1(control->metaObject()->className()).mid(1);
}

QString controlName(const QObject *control) { return helpers::controlName(control); }

int controlIndex(const QObject *control) { return helpers::controlIndex(control); }

QString controlObjectName(const QString &name, int index) { return helpers::controlObjectName(name, index); }

QList<QObject *> formControls(QWidget *form) { return helpers::formControls(form); }

QObject *tryFindControl(QWidget *form, const QString &name, int index)
{
    return helpers::tryFindControl(form, name, index);
}

// Throwing counterpart of tryFindControl: a returned pointer is not null. A negative index asks
// for no particular array element.
QObject *findControl(QWidget *form, const QString &name, int index)
{
    if (!form)
        throw RunError(kErrObjectRequired, RunError::standardDescription(kErrObjectRequired));
    if (QObject *control = tryFindControl(form, name, index))
        return control;
    const QString wanted = name.trimmed();
    if (index >= 0) {
        // Tell a missing element of an existing control array from a missing control.
        for (QObject *control : formControls(form)) {
            // One element with that name and any index of 0 or more proves that the array exists,
            // so asking for element 7 of an array holding 0 to 2 reports the missing element
            // rather than a missing control.
            if (controlIndex(control) >= 0 && controlName(control).compare(wanted, Qt::CaseInsensitive) == 0)
                throw RunError(kErrArrayElementMissing,
                               QStringLiteral("El elemento '%1' de la matriz de controles '%2' no existe")
                                   .arg(index)
                                   .arg(wanted));
        }
    }
    throw RunError(kErrControlNotFound, QStringLiteral("No se encuentra el control '%1'").arg(wanted));
}

// The project's own property wins over a standard one of the same name, which lets a project
// control redefine, say, Caption. The Index error of readStandard passes through to the caller.
Variant getProperty(const QObject *control, const QString &property)
{
    if (!control)
        throw RunError(kErrObjectRequired, RunError::standardDescription(kErrObjectRequired));
    if (auto own = ownProperty(control, property))
        return fromQVariant(own->read(control));
    if (auto value = readStandard(control, property))
        return *value;
    throw propertyNotSupported();
}

void setProperty(QObject *control, const QString &property, const Variant &value)
{
    if (!control)
        throw RunError(kErrObjectRequired, RunError::standardDescription(kErrObjectRequired));
    if (auto own = ownProperty(control, property)) {
        // A read-only project property ends the search. Trying the standard one of that name
        // instead would write something other than what getProperty reads.
        if (!own->isWritable())
            throw propertyNotSupported();
        // write() returns false when Qt cannot convert the value to the declared type, and that
        // becomes an invalid-value error.
        if (!own->write(control, toQVariant(value, own->metaType())))
            throw invalidValue();
        return;
    }
    if (!writeStandard(control, property, value))
        throw propertyNotSupported();
}

// Finds out by really reading the value, so it costs as much as getProperty. True does not promise
// that the property can be written: ListCount of a combo box is present but read-only.
bool hasProperty(const QObject *control, const QString &property)
{
    if (!control)
        return false;
    if (ownProperty(control, property))
        return true;
    try {
        return readStandard(control, property).has_value();
    } catch (const RunError &) {
        return true;  // present, but not readable in this state (Index outside an array)
    }
}

// Value of a control named without a property. A project class answers with its Qt USER property
// if it has one; other controls, and the grid, go through defaultPropertyName.
Variant defaultValue(const QObject *control)
{
    if (!control)
        throw RunError(kErrObjectRequired, RunError::standardDescription(kErrObjectRequired));
    if (isProjectClass(control) && !qobject_cast<const FlexGrid *>(control)) {
        // userProperty() also finds one inherited from a Qt base, and here that is accepted,
        // whereas ownProperty would turn it down.
        const QMetaProperty user = control->metaObject()->userProperty();
        if (user.isValid())
            return fromQVariant(user.read(control));
    }
    return getProperty(control, defaultPropertyName(control));
}

// Mirrors the choice made in defaultValue; the two must stay in step, or a default value would be
// read from one property and written to another.
void setDefaultValue(QObject *control, const Variant &value)
{
    if (!control)
        throw RunError(kErrObjectRequired, RunError::standardDescription(kErrObjectRequired));
    if (isProjectClass(control) && !qobject_cast<const FlexGrid *>(control)) {
        const QMetaProperty user = control->metaObject()->userProperty();
        if (user.isValid()) {
            if (!user.write(control, toQVariant(value, user.metaType())))
                throw invalidValue();
            return;
        }
    }
    setProperty(control, defaultPropertyName(control), value);
}

void setFocusTo(QObject *control)
{
    auto *widget = qobject_cast<QWidget *>(control);
    // isEnabled also counts disabled parents, while isHidden is the control's own flag: a control
    // in a disabled frame is refused, but one on a form not yet shown is accepted. A null pointer
    // or a menu action fails the cast and gives the same error.
    if (!widget || !widget->isEnabled() || widget->isHidden() || widget->focusPolicy() == Qt::NoFocus)
        throw RunError(kErrCannotTakeFocus, QStringLiteral("El control no puede recibir el enfoque"));
    widget->setFocus(Qt::OtherFocusReason);
}

namespace {

// Takes the screen the form is on, or the primary one without a form. With no screen at all the
// rectangle is empty, and both functions below return 0.
QRect screenOf(const QWidget *form)
{
    const QScreen *screen = form ? form->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

}  // namespace

int screenWidthTwips(const QWidget *form) { return twipsOf(screenOf(form).width()); }

int screenHeightTwips(const QWidget *form) { return twipsOf(screenOf(form).height()); }

}  // namespace gpan
