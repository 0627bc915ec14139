#pragma once
// Driving real windows from a test without ever waiting on one: events run until a condition
// holds (bounded), and a modal window is answered from a timer as soon as it shows.

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace windowdriving {

// Lets window events run until `done` holds (at most five seconds).
inline bool until(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs `act` on the next modal window as soon as it is shown. It waits long for the window:
// under a full parallel test run a dialog can take seconds to appear, and one that appears
// after the watcher gave up would never be answered.
inline void onModal(const std::function<void(QWidget *)> &act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto started = std::make_shared<QDeadlineTimer>(120000);
    QObject::connect(timer, &QTimer::timeout, [timer, act, started] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (started->hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace windowdriving
