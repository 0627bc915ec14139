#pragma once
// Holds back the user's input (keys, mouse, wheel, touch) to every window of the program for
// its lifetime, while queued events keep running so that windows repaint. Used while a screen
// loads or another program is waited for, so that a click cannot reach a half-built window.
// A modal window opened while the blocker lives (a message box) still takes the user's input.
// Instances may nest; input flows again when the last one ends. Needs a QApplication.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

class InputBlocker : public QObject {
public:
    InputBlocker();
    ~InputBlocker() override;
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

    // The number of user input events held back so far.
    int blockedEvents() const { return m_blocked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isNewModalWindow(const QWidget *window) const;

    QList<QPointer<QWidget>> m_windowsBefore;  // windows open when blocking began
    int m_blocked = 0;
};

}  // namespace platform
