#include "KVG_WIN.h"

#include <QAbstractItemView>
#include <QWidget>

namespace KVG_WIN {

void RefrescarBordesControles(QWidget *p_ventana)
{
    if (!p_ventana)
        return;
    constexpr int kSencillo = QFrame::StyledPanel | QFrame::Sunken;
    for (QAbstractItemView *lista : p_ventana->findChildren<QAbstractItemView *>()) {
        // Called from paint events: a frame that is already the fixed single one is only redrawn,
        // since changing it would schedule another paint of the window, and that one another.
        if (lista->frameStyle() == kSencillo) {
            lista->viewport()->update();
            continue;
        }
        lista->setFrameStyle(QFrame::NoFrame);
        lista->setFrameStyle(kSencillo);
        lista->update();
    }
}

}  // namespace KVG_WIN
