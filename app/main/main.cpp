// QORVA_2010: the main program. The shell's start-up builds everything and opens the main
// window; the program lives as long as that window.
#include "Programa.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!programa::Arrancar()) {
        programa::Terminar(false);
        return 1;
    }
    const int resultado = app.exec();
    programa::Terminar(true);
    return resultado;
}
