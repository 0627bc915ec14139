// The main program's start-up as QORVA_2010 runs it, ending as soon as the main window is shown:
// prints "shown" then.
#include "Arranque.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QORVA_2010"));
    if (!QORVA_MAIN::Main()) {
        QORVA_MAIN::objGestorRed.reset();
        return 1;
    }
    std::printf("shown\n");
    std::fflush(stdout);
    delete QORVA_MAIN::frmMdi.data();
    QORVA_MAIN::LiberarGestores();
    QORVA_MAIN::objGestorRed.reset();
    return 0;
}
