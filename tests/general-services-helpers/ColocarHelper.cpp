// colocar_helper <program folder>: puts the update staged in that folder in place, as the main
// program does at its end, alone, so that the tests can kill it part-way. Prints "listo" just
// before the swap, then "ok" or "fail".
#include "PaqueteActualizacion.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString programa = QString::fromLocal8Bit(argv[1]);
    std::printf("listo\n");
    std::fflush(stdout);
    const bool hecho = bool(actualizacion::aplicarPendiente(programa));
    std::printf(hecho ? "ok\n" : "fail\n");
    return hecho ? 0 : 1;
}
