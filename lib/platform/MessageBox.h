#pragma once
// The one message-box service of the system. No library shows a box directly: every message
// goes through messageBox(), which is the Qt box in the programs and a scripted box in tests.
// The numbers of the answers are the ones the original programs compare against.

#include <QList>
#include <QString>
#include <QStringList>

class QMessageBox;

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answers of a set of buttons, in the order they are shown.
QList<MsgAnswer> answersOf(MsgButtons buttons);

// The answer of button `defaultButton` (1-based) of the set; the first button when out of range.
MsgAnswer defaultAnswerOf(MsgButtons buttons, int defaultButton);

class MessageBoxService {
public:
    virtual ~MessageBoxService();
    // Shows a box and answers the button pressed. `defaultButton` is the 1-based position of
    // the button that Enter presses. An empty title means the application's own title.
    virtual MsgAnswer show(const QString &title, const QString &text, MsgIcon icon,
                           MsgButtons buttons, int defaultButton = 1) = 0;
};

// The installed service; the Qt box unless another was installed.
MessageBoxService &messageBox();
// Installs `service` (not owned; nullptr restores the Qt box).
void setMessageBoxService(MessageBoxService *service);

// The caption of `answer`'s button in the run's language (idiomaEjecucion): buttonText as
// written in a log, buttonCaption with its access letter (each button of a box has its own).
QString buttonText(MsgAnswer answer);
QString buttonCaption(MsgAnswer answer);

// Shorthand for messageBox().show(title, text, icon, buttons).
MsgAnswer msgBox(const QString &text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok, const QString &title = {});

// The real box: a modal QMessageBox with the icon and the buttons in the chosen language.
class QtMessageBox : public MessageBoxService {
public:
    MsgAnswer show(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                   int defaultButton = 1) override;
    // Builds the box that show() would run, without running it (the caller owns it).
    static QMessageBox *build(const QString &title, const QString &text, MsgIcon icon,
                              MsgButtons buttons, int defaultButton = 1);
};

// A box for tests: never opens a window, records every box and answers from a queue.
class ScriptedMessageBox : public MessageBoxService {
public:
    struct Shown {
        QString title;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        int defaultButton;
        MsgAnswer answer;
    };

    MsgAnswer show(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                   int defaultButton = 1) override;

    // The next box answers `answer` (answers are used in the order queued).
    void queueAnswer(MsgAnswer answer);
    // The answer when the queue is empty, for boxes that have that button; otherwise (and
    // without one) the box's default button.
    void setDefaultAnswer(MsgAnswer answer);

    const QList<Shown> &shown() const { return m_shown; }
    // The texts of the boxes shown, in order.
    QStringList texts() const;
    int pendingAnswers() const { return int(m_queue.size()); }
    void clear();

private:
    QList<Shown> m_shown;
    QList<MsgAnswer> m_queue;
    bool m_hasDefaultAnswer = false;
    MsgAnswer m_defaultAnswer = MsgAnswer::Ok;
};

// Installs a ScriptedMessageBox for its lifetime and then restores the service that was there.
class ScopedMessageBox {
public:
    ScopedMessageBox();
    ~ScopedMessageBox();
    ScopedMessageBox(const ScopedMessageBox &) = delete;
    ScopedMessageBox &operator=(const ScopedMessageBox &) = delete;

    ScriptedMessageBox &box() { return m_box; }
    ScriptedMessageBox *operator->() { return &m_box; }

private:
    ScriptedMessageBox m_box;
    MessageBoxService *m_previous;
};

}  // namespace platform
