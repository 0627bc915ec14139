/*
 * Sends mouse and key input to a button while an InputBlocker is alive and after it is gone, and
 * checks that a modal box opened meanwhile can still be answered.
 */
#include "InputBlocker.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

TEST(InputBlockerTest, holdsBackInputUntilItEnds)
{
    QPushButton button(QStringLiteral("Aceptar"));
    button.show();
    QSignalSpy clicks(&button, &QPushButton::clicked);
    {
        InputBlocker blocker;
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Space);
        EXPECT_EQ(clicks.count(), 0);
        EXPECT_GT(blocker.blockedEvents(), 0);
        // A box opened while blocking still takes the user's answer.
        auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("¿?"),
                                                 QMessageBox::Yes | QMessageBox::No);
        box->setWindowModality(Qt::ApplicationModal);
        // show() returns at once, where exec() would wait here for an answer.
        box->show();
        ASSERT_EQ(QApplication::activeModalWidget(), box.get());
        QSignalSpy boxClicks(box->button(QMessageBox::Yes), &QAbstractButton::clicked);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        EXPECT_EQ(boxClicks.count(), 1);
    }
    QTest::mouseClick(&button, Qt::LeftButton);
    // Exactly one click: the input held back earlier was dropped, not delivered late when the
    // blocker ended.
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
