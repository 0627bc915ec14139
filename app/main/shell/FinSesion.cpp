// The end of the session asked by the desktop (QORVA_MAIN::PedirFin).
#include "Arranque.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace QORVA_MAIN {

namespace {

bool s_booPedido = false;

// One step a turn of the event loop, so that each modal window's own loop ends before the next
// is closed: the front modal window, else the main window.
void CerrarSiguiente()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        const QString nombre = modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                               : modal->objectName();
        std::fprintf(stderr, "QORVA_2010: closed at the end of the session: %s\n", qPrintable(nombre));
        std::fflush(stderr);
        modal->close();
        QTimer::singleShot(0, qApp, CerrarSiguiente);
        return;
    }
    if (frmMdi)
        frmMdi->close();
}

}  // namespace

void PedirFin()
{
    s_booPedido = true;
    if (frmMdi)
        QTimer::singleShot(0, qApp, CerrarSiguiente);
}

void TerminarSiPedido()
{
    if (s_booPedido)
        PedirFin();
}

}  // namespace QORVA_MAIN
