// QORVA_2010: the main program. The shell's start-up builds everything and opens the main
// window; the program lives as long as that window.
#include "QORVA_MAIN.h"
#include "VentanasEntrada.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QORVA_2010"));
    entrada::RegistrarVentanas();
    if (!QORVA_MAIN::Main())
        return 1;
    return app.exec();
}
