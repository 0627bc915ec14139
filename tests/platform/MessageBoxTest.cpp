/*
 * Exercises the message boxes at two levels. The scripted service stands in for the real one while
 * a ScopedMessageBox lives, recording each box and answering from a queue without showing
 * anything. The Qt service is tested mostly through QtMessageBox::build, which returns a box that
 * can be inspected without being shown; one test runs a box for real and presses a button from a
 * timer. The service in use and the language are shared by the whole process, so each test has to
 * leave them as it found them.
 */
#include "MessageBox.h"
#include "QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Restores the Castilian buttons whatever a test chose.
class MessageBoxTest : public ::testing::Test {
protected:
    // Runs after a failed assertion as well, so a test that stops halfway does not leave its
    // language to the next.
    void TearDown() override { platform::setIdiomaEjecucion(QStringLiteral("C")); }
};

TEST_F(MessageBoxTest, scriptedBoxRecordsEveryBoxAndAnswersFromItsQueue)
{
    ScopedMessageBox box;
    // Answers are taken in the order they were queued, one per box, whichever function shows it.
    box->queueAnswer(MsgAnswer::No);
    box->queueAnswer(MsgAnswer::Retry);

    EXPECT_EQ(messageBox().show(QStringLiteral("Borrar"), QStringLiteral("¿Borrar el declarante?"), MsgIcon::Question,
                                MsgButtons::YesNo),
              MsgAnswer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Disco lleno"), MsgIcon::Critical, MsgButtons::RetryCancel, QStringLiteral("Copia")),
              MsgAnswer::Retry);
    // An empty queue presses the default button.
    EXPECT_EQ(msgBox(QStringLiteral("¿Salir?"), MsgIcon::Question, MsgButtons::YesNoCancel), MsgAnswer::Yes);
    // The last argument is the position of the default button, counted from 1: the second of Yes,
    // No, Cancel is No. Without it the first button is the default, hence the Yes above.
    EXPECT_EQ(messageBox().show({}, QStringLiteral("¿Seguir?"), MsgIcon::Question, MsgButtons::YesNoCancel, 2),
              MsgAnswer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Hecho")), MsgAnswer::Ok);

    // All five boxes are recorded, those answered by their default button included.
    ASSERT_EQ(box->shown().size(), 5);
    const ScriptedMessageBox::Shown &first = box->shown().at(0);
    EXPECT_EQ(first.title, QStringLiteral("Borrar"));
    EXPECT_EQ(first.text, QStringLiteral("¿Borrar el declarante?"));
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(first.buttons, MsgButtons::YesNo);
    EXPECT_EQ(first.answer, MsgAnswer::No);
    EXPECT_EQ(box->shown().at(1).title, QStringLiteral("Copia"));
    EXPECT_EQ(box->shown().at(1).icon, MsgIcon::Critical);
    // The record keeps the title as it was passed, empty here.
    EXPECT_EQ(box->shown().at(2).title, QString());
    EXPECT_EQ(box->shown().at(4).icon, MsgIcon::None);
    EXPECT_EQ(box->texts().last(), QStringLiteral("Hecho"));
    // Both queued answers were used up by the first two boxes.
    EXPECT_EQ(box->pendingAnswers(), 0);
}

TEST_F(MessageBoxTest, scriptedDefaultAnswerAppliesToBoxesThatHaveThatButton)
{
    ScopedMessageBox box;
    // Applies only where the box has such a button. The box with Yes and No has no Cancel, so its
    // own default, Yes, is pressed.
    box->setDefaultAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(msgBox(QStringLiteral("a"), MsgIcon::Question, MsgButtons::OkCancel), MsgAnswer::Cancel);
    EXPECT_EQ(msgBox(QStringLiteral("b"), MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    EXPECT_EQ(msgBox(QStringLiteral("c")), MsgAnswer::Ok);
    box->clear();
    EXPECT_TRUE(box->shown().isEmpty());
    // clear() drops the default answer along with the records: the same buttons that gave Cancel
    // above now give Ok.
    EXPECT_EQ(msgBox(QStringLiteral("d"), MsgIcon::Question, MsgButtons::OkCancel), MsgAnswer::Ok);
}

TEST_F(MessageBoxTest, scopedBoxesNestAndRestoreTheServiceBefore)
{
    MessageBoxService *const original = &messageBox();
    // The Qt service must be the one in place at the start, which also shows that no earlier test
    // left a scripted one behind.
    EXPECT_NE(dynamic_cast<QtMessageBox *>(original), nullptr);
    {
        ScopedMessageBox outer;
        {
            ScopedMessageBox inner;
            msgBox(QStringLiteral("inner"));
            EXPECT_EQ(inner->shown().size(), 1);
        }
        EXPECT_EQ(&messageBox(), &outer.box());
        msgBox(QStringLiteral("outer"));
        // The box shown under the inner service is missing here, so only the innermost one
        // records.
        EXPECT_EQ(outer->texts(), QStringList{QStringLiteral("outer")});
    }
    EXPECT_EQ(&messageBox(), original);
}

// Both lists are in sorted order, to match what buttonTexts returns.
struct ButtonCase {
    MsgButtons buttons;
    QStringList castilian;
    QStringList basque;
};

QStringList buttonTexts(QMessageBox &box)
{
    QStringList texts;
    // The "&" only marks the access letter and is taken out. The texts are sorted because the
    // order of the buttons in a box depends on the platform's style.
    for (QAbstractButton *button : box.buttons())
        texts.append(QString(button->text()).remove(u'&'));
    texts.sort();
    return texts;
}

// The access letters of the box's buttons, one per button and none twice.
QStringList buttonKeys(QMessageBox &box)
{
    // An empty result means that all is well. Otherwise the list holds the text of the first
    // button at fault, so a failed comparison with an empty list prints which one it was.
    QStringList keys;
    for (QAbstractButton *button : box.buttons()) {
        // mnemonic() turns "&No" into Alt+N and gives an empty sequence for a text without "&".
        const QString key = QKeySequence::mnemonic(button->text()).toString();
        if (key.isEmpty() || keys.contains(key))
            return {QStringLiteral("no letter of its own: ") + button->text()};
        keys.append(key);
    }
    return {};
}

TEST_F(MessageBoxTest, qtBoxShowsItsButtonsInTheUsersLanguage)
{
    const ButtonCase cases[] = {
        {MsgButtons::Ok, {"Aceptar"}, {"Ados"}},
        {MsgButtons::OkCancel, {"Aceptar", "Cancelar"}, {"Ados", "Utzi"}},
        {MsgButtons::AbortRetryIgnore, {"Anular", "Omitir", "Reintentar"}, {"Berriro saiatu", "Eten", "Ez ikusi"}},
        {MsgButtons::YesNoCancel, {"Cancelar", "No", "Sí"}, {"Bai", "Ez", "Utzi"}},
        {MsgButtons::YesNo, {"No", "Sí"}, {"Bai", "Ez"}},
        {MsgButtons::RetryCancel, {"Cancelar", "Reintentar"}, {"Berriro saiatu", "Utzi"}},
    };
    for (const ButtonCase &c : cases) {
        // The language is chosen before each box is built, and each box is checked before the next
        // change.
        platform::setIdiomaEjecucion(QStringLiteral("C"));
        std::unique_ptr<QMessageBox> castilian(QtMessageBox::build(QStringLiteral("T"), QStringLiteral("x"),
                                                                   MsgIcon::Information, c.buttons));
        EXPECT_EQ(buttonTexts(*castilian), c.castilian) << int(c.buttons);
        EXPECT_EQ(buttonKeys(*castilian), QStringList()) << int(c.buttons);
        platform::setIdiomaEjecucion(QStringLiteral("e"));
        std::unique_ptr<QMessageBox> basque(QtMessageBox::build(QStringLiteral("T"), QStringLiteral("x"),
                                                                MsgIcon::Information, c.buttons));
        EXPECT_EQ(buttonTexts(*basque), c.basque) << int(c.buttons);
        EXPECT_EQ(buttonKeys(*basque), QStringList()) << int(c.buttons);
    }
}

TEST_F(MessageBoxTest, qtBoxCarriesTitleIconAndDefaultButton)
{
    // The 2 makes the second button, No, the default.
    std::unique_ptr<QMessageBox> box(QtMessageBox::build(QStringLiteral("Copia de seguridad"), QStringLiteral("¿Seguir?"),
                                                         MsgIcon::Question, MsgButtons::YesNoCancel, 2));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Copia de seguridad"));
    EXPECT_EQ(box->text(), QStringLiteral("¿Seguir?"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&No"));
    // Escape answers Cancel, independent of which button is the default.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));

    QGuiApplication::setApplicationDisplayName(QStringLiteral("QORVA"));
    // Two fallbacks in one box: with no title the application's display name is used, and position
    // 5 in a box with a single button falls back to that button.
    std::unique_ptr<QMessageBox> untitled(QtMessageBox::build({}, QStringLiteral("x"), MsgIcon::Exclamation, MsgButtons::Ok, 5));
    EXPECT_TRUE(untitled->windowTitle().startsWith(QStringLiteral("QORVA")));
    EXPECT_EQ(untitled->icon(), QMessageBox::Warning);
    EXPECT_EQ(untitled->defaultButton(), untitled->button(QMessageBox::Ok));
}

TEST_F(MessageBoxTest, qtBoxBreaksLinesAtCarriageReturnsToo)
{
    std::unique_ptr<QMessageBox> box(QtMessageBox::build(QStringLiteral("t"), QStringLiteral("Campo: NIF\r\nValor\rTexto"),
                                                         MsgIcon::Information, MsgButtons::Ok, 1));
    // "\r\n" becomes one line break, not two, and a lone "\r" becomes one as well.
    EXPECT_EQ(box->text(), QStringLiteral("Campo: NIF\nValor\nTexto"));
}

TEST_F(MessageBoxTest, qtBoxAnswersTheButtonPressed)
{
    // Press "No" from a timer once the box is up; give up after a few seconds.
    bool pressed = false;
    QTimer presser;
    // show() does not return until the box is answered, so the press has to come from a timer
    // served by the box's own event loop. Ticks that come before the box is up find no modal
    // widget and do nothing.
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::No)->click();
            pressed = true;
        }
    });
    presser.start(10);
    // Closing the box makes show() return, so if the press never happens the test fails instead of
    // hanging.
    QTimer::singleShot(5000, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // The Qt service is used directly, without going through messageBox().
    QtMessageBox service;
    EXPECT_EQ(service.show(QStringLiteral("t"), QStringLiteral("¿Guardar?"), MsgIcon::Question, MsgButtons::YesNoCancel),
              MsgAnswer::No);
    // Tells a real press of the button from an answer that came about in another way.
    EXPECT_TRUE(pressed);
}

}  // namespace
