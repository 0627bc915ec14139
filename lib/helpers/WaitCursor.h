#pragma once
// Shows the hourglass for the lifetime of the object while a long step runs, only where
// there is a screen to show it on (a GUI application); nothing otherwise.

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace helpers {

class WaitCursor {
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_active = true;
        }
    }
    ~WaitCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active = false;
};

}  // namespace helpers
