/*
 * Routes message boxes through one replaceable service and turns button sets into answers,
 * captions and Qt buttons. A call to msgBox goes to the installed service, or to the Qt box when
 * none is installed. The order given by answersOf is shared by the real and the scripted box: it
 * fixes the position that a default button number refers to and the answers a box can give. The
 * installed service is a plain global pointer, so whoever installs one must keep it alive until it
 * is replaced.
 */
#include "MessageBox.h"
#include "Idioma.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <memory>

namespace platform {

namespace {

MessageBoxService *installedService = nullptr;

QtMessageBox &qtService()
{
    // Built at the first message and kept until the program ends, so the reference handed out
    // stays valid.
    static QtMessageBox service;
    return service;
}

QMessageBox::StandardButton standardButtonOf(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    // Reached only by a value outside the enumeration. As the switch has no default label,
    // compilers can warn when a new answer is left out.
    return QMessageBox::NoButton;
}

QMessageBox::Icon qtIconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageBoxService::~MessageBoxService() = default;

QList<MsgAnswer> answersOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    return {MsgAnswer::Ok};
}

MsgAnswer defaultAnswerOf(MsgButtons buttons, int defaultButton)
{
    const QList<MsgAnswer> answers = answersOf(buttons);
    // The position counts from 1: button 2 of YesNoCancel is No, at index 1. 0 or 4 falls back to
    // Yes, the first.
    if (defaultButton < 1 || defaultButton > answers.size())
        return answers.first();
    return answers.at(defaultButton - 1);
}

MessageBoxService &messageBox()
{
    return installedService ? *installedService : qtService();
}

void setMessageBoxService(MessageBoxService *service)
{
    installedService = service;
}

QString buttonText(MsgAnswer answer)
{
    // The log text comes from the caption, so the two cannot drift apart: "&Aceptar" gives
    // "Aceptar".
    return buttonCaption(answer).remove(u'&');
}

QString buttonCaption(MsgAnswer answer)
{
    // The language is read at each call, so a box built after a change of language shows the new
    // one.
    const bool basque = idiomaEjecucion().booEuskera();
    switch (answer) {
    case MsgAnswer::Ok: return basque ? QStringLiteral("&Ados") : QStringLiteral("&Aceptar");
    case MsgAnswer::Cancel: return basque ? QStringLiteral("&Utzi") : QStringLiteral("&Cancelar");
    case MsgAnswer::Abort: return basque ? QStringLiteral("&Eten") : QStringLiteral("&Anular");
    case MsgAnswer::Retry: return basque ? QStringLiteral("&Berriro saiatu") : QStringLiteral("&Reintentar");
    // "Ez" (No) and "Eten" hold the E.
    case MsgAnswer::Ignore: return basque ? QStringLiteral("Ez &ikusi") : QStringLiteral("&Omitir");
    case MsgAnswer::Yes: return basque ? QStringLiteral("&Bai") : QStringLiteral("&Sí");
    case MsgAnswer::No: return basque ? QStringLiteral("&Ez") : QStringLiteral("&No");
    }
    return {};
}

MsgAnswer msgBox(const QString &text, MsgIcon icon, MsgButtons buttons, const QString &title)
{
    return messageBox().show(title, text, icon, buttons);
}

QMessageBox *QtMessageBox::build(const QString &title, const QString &text, MsgIcon icon,
                                 MsgButtons buttons, int defaultButton)
{
    auto *box = new QMessageBox(QApplication::activeWindow());
    box->setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    // The programs' texts end lines with CR LF, sometimes a lone CR; Qt breaks only on LF.
    QString shown = text;
    // The pairs must go first. If the lone CR were replaced before them, "a\r\nb" would become two
    // line breaks and show an empty line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    box->setText(shown);
    box->setIcon(qtIconOf(icon));
    const QList<MsgAnswer> answers = answersOf(buttons);
    for (const MsgAnswer answer : answers) {
        // The button is added as a standard one and only its text is changed, so show() can still
        // tell which answer was pressed.
        QPushButton *button = box->addButton(standardButtonOf(answer));
        button->setText(buttonCaption(answer));
    }
    box->setDefaultButton(standardButtonOf(defaultAnswerOf(buttons, defaultButton)));
    // Escape means Cancel where there is one, and the only button of a one-button box.
    if (answers.contains(MsgAnswer::Cancel))
        box->setEscapeButton(QMessageBox::Cancel);
    else if (answers.size() == 1)
        box->setEscapeButton(standardButtonOf(answers.first()));
    return box;
}

MsgAnswer QtMessageBox::show(const QString &title, const QString &text, MsgIcon icon,
                             MsgButtons buttons, int defaultButton)
{
    // A QCoreApplication or a QGuiApplication alone also takes this path, because a widget needs a
    // full QApplication.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // No window system to ask: say it where someone can read it and take the default.
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return defaultAnswerOf(buttons, defaultButton);
    }
    std::unique_ptr<QMessageBox> box(build(title, text, icon, buttons, defaultButton));
    // A box shown while the program shows the busy cursor must still look clickable.
    const bool busyCursor = QGuiApplication::overrideCursor() != nullptr;
    // The arrow is pushed on top of the busy cursor and popped after the box closes, which brings
    // the busy cursor back. Push and pop must stay paired.
    if (busyCursor)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (busyCursor)
        QGuiApplication::restoreOverrideCursor();

    // With no button clicked this gives NoButton, which matches none of the answers, and the
    // fallback below decides.
    const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
    const QList<MsgAnswer> answers = answersOf(buttons);
    for (const MsgAnswer answer : answers) {
        if (standardButtonOf(answer) == pressed)
            return answer;
    }
    // Closed without a button: what Escape would have meant.
    if (answers.contains(MsgAnswer::Cancel))
        return MsgAnswer::Cancel;
    // Yes and No without Cancel have no neutral answer, so the default counts: No when
    // defaultButton is 2.
    return answers.size() == 1 ? answers.first() : defaultAnswerOf(buttons, defaultButton);
}

MsgAnswer ScriptedMessageBox::show(const QString &title, const QString &text, MsgIcon icon,
                                   MsgButtons buttons, int defaultButton)
{
    MsgAnswer answer = defaultAnswerOf(buttons, defaultButton);
    // A queued answer is given as it stands, even if the set lacks that button. The standing
    // answer is checked against the set, so an Ok does not answer a Yes/No box.
    if (!m_queue.isEmpty())
        answer = m_queue.takeFirst();
    else if (m_hasDefaultAnswer && answersOf(buttons).contains(m_defaultAnswer))
        answer = m_defaultAnswer;
    // Recorded together with the answer given, so a test can check both the question and the
    // reply.
    m_shown.append({title, text, icon, buttons, defaultButton, answer});
    return answer;
}

void ScriptedMessageBox::queueAnswer(MsgAnswer answer)
{
    m_queue.append(answer);
}

void ScriptedMessageBox::setDefaultAnswer(MsgAnswer answer)
{
    m_hasDefaultAnswer = true;
    m_defaultAnswer = answer;
}

QStringList ScriptedMessageBox::texts() const
{
    QStringList result;
    for (const Shown &box : m_shown)
        result.append(box.text);
    return result;
}

void ScriptedMessageBox::clear()
{
    m_shown.clear();
    m_queue.clear();
    // Dropping the flag is enough: m_defaultAnswer is not read while it is false.
    m_hasDefaultAnswer = false;
}

// Keeps the raw pointer, which is null when the Qt box was in use, so the destructor restores
// exactly that state. Nested scopes must end in reverse order, or a service already gone would be
// put back.
ScopedMessageBox::ScopedMessageBox()
    : m_previous(installedService)
{
    setMessageBoxService(&m_box);
}

ScopedMessageBox::~ScopedMessageBox()
{
    setMessageBoxService(m_previous);
}

}  // namespace platform
