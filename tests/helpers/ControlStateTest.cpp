// The control-state functions: record, disable and put back the enabled state of a window's
// controls around a long operation.
#include "KVG_BAS_Ventanas.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Window whose children cover the naming cases: a plain name, two names with an index in
// parentheses, and an object that is no widget. The member initializers run in declaration order,
// so the children are created as texto, cmd0, cmd1, sinEstado; the expected recordings depend on
// that order. The window owns and deletes them.
struct StateWindow : QWidget {
    QLineEdit *texto = new QLineEdit(this);
    QPushButton *cmd0 = new QPushButton(this);
    QPushButton *cmd1 = new QPushButton(this);
    QObject *sinEstado = new QObject(this);  // named, but no enabled state: not a control
    StateWindow()
    {
        texto->setObjectName(QStringLiteral("txtNombre"));
        cmd0->setObjectName(QStringLiteral("cmd(0)"));
        cmd1->setObjectName(QStringLiteral("cmd(1)"));
        sinEstado->setObjectName(QStringLiteral("tmrReloj"));
    }
};

// Flattens a recording into one comparable line of name/index/state. A disabled "cmd(1)" reads
// "cmd/1/off", and a name without an index shows -1. Each entry must hold a collection, because
// the pointer is dereferenced directly.
QString describe(const Collection &states)
{
    QStringList parts;
    for (const auto &entry : states) {
        const Collection record = *entry.value.toCollection();
        parts << QStringLiteral("%1/%2/%3")
                     .arg(record.item(QStringLiteral("NAME")).toString())
                     .arg(record.item(QStringLiteral("INDEX")).asLong())
                     .arg(record.item(QStringLiteral("ENABLED")).asBool() ? "on" : "off");
    }
    return parts.join(u' ');
}

TEST(ControlState, recordsNameIndexAndStateOfEveryControlInCreationOrder)
{
    StateWindow window;
    window.cmd1->setEnabled(false);
    Collection states;
    // This entry is absent from the expected text below, which shows that recording empties the
    // list first.
    states.add(Variant(QStringLiteral("left over")));
    KVG_BAS::GuardarEstadoControles(&window, states, false);
    EXPECT_EQ(describe(states), QStringLiteral("txtNombre/-1/on cmd/0/on cmd/1/off"));
    EXPECT_TRUE(window.texto->isEnabled());
}

TEST(ControlState, disablingAndRestoringGivesEachControlItsOwnStateBack)
{
    StateWindow window;
    window.cmd1->setEnabled(false);
    Collection states;
    KVG_BAS::GuardarEstadoControles(&window, states, true);
    EXPECT_FALSE(window.texto->isEnabled());
    EXPECT_FALSE(window.cmd0->isEnabled());
    for (int round = 0; round < 2; ++round) {  // the same recording restores twice
        KVG_BAS::RecuperarEstadoControles(&window, states);
        EXPECT_TRUE(window.texto->isEnabled());
        EXPECT_TRUE(window.cmd0->isEnabled());
        EXPECT_FALSE(window.cmd1->isEnabled());
        // Disables everything again, so the second round has something to restore and shows that
        // restoring does not use up the recording.
        KVG_BAS::EstablecerEstadoControles(&window, states, KVG_BAS::kDisableAll);
    }
    // Recording again after disabling records everything as disabled.
    KVG_BAS::GuardarEstadoControles(&window, states, false);
    EXPECT_EQ(describe(states), QStringLiteral("txtNombre/-1/off cmd/0/off cmd/1/off"));
}

// The recording holds on, on, off, and cmd0 is then disabled. Mode 1 enables all three, mode 2
// disables them, and mode 3 returns the recorded states, so cmd0 comes back on. Mode 4 leaves them
// as they stood just before the call: on, off, off.
TEST(ControlState, modesActOnRecordedControlsOnly)
{
    struct Case {
        int32_t mode;
        bool texto, cmd0, cmd1;
    };
    for (const Case &c : {Case{1, true, true, true}, Case{2, false, false, false}, Case{3, true, true, false},
                          Case{4, true, false, false}}) {
        StateWindow window;
        window.cmd1->setEnabled(false);
        Collection states;
        KVG_BAS::GuardarEstadoControles(&window, states, false);
        window.cmd0->setEnabled(false);  // changed after the recording
        auto *late = new QPushButton(&window);  // not recorded: never touched
        late->setObjectName(QStringLiteral("cmdNuevo"));
        late->setEnabled(false);
        KVG_BAS::EstablecerEstadoControles(&window, states, c.mode);
        EXPECT_EQ(window.texto->isEnabled(), c.texto) << c.mode;
        EXPECT_EQ(window.cmd0->isEnabled(), c.cmd0) << c.mode;
        EXPECT_EQ(window.cmd1->isEnabled(), c.cmd1) << c.mode;
        EXPECT_FALSE(late->isEnabled());
    }
}

TEST(ControlState, aRemovedControlOrAnEmptyListIsPassedOverSilently)
{
    StateWindow window;
    Collection states;
    KVG_BAS::GuardarEstadoControles(&window, states, true);
    // Deleting a child also takes it out of its parent, so the window will not delete it again.
    // Its record stays in the list with no control to match.
    delete window.cmd0;
    states.add(Variant(QStringLiteral("not a record")));
    KVG_BAS::RecuperarEstadoControles(&window, states);
    EXPECT_TRUE(window.texto->isEnabled());
    EXPECT_TRUE(window.cmd1->isEnabled());
    // An empty list has nothing to apply, and the call must simply return.
    KVG_BAS::RecuperarEstadoControles(&window, Collection());
}

}  // namespace
