// colocar_helper <program folder> [N]: puts the update staged in that folder in place, as the
// main program does at its end, alone. Prints "listo" just before the swap, then "ok <renames>"
// or "fail <renames>". With N, the process kills itself right after the swap's Nth rename, so
// that a test can cut the swap at any chosen step instead of at a moment it hopes to hit.
#include "PaqueteActualizacion.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {
long g_renombrados = 0;
long g_morirTras = -1;
}  // namespace

// Every rename of the swap comes through here (it stands before the C library's).
extern "C" int rename(const char *p_de, const char *p_a) noexcept
{
    const int resultado = ::renameat(AT_FDCWD, p_de, AT_FDCWD, p_a);
    if (++g_renombrados == g_morirTras)
        ::kill(::getpid(), SIGKILL);
    return resultado;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    const QString programa = QString::fromLocal8Bit(argv[1]);
    if (argc == 3)
        g_morirTras = std::atol(argv[2]);
    std::printf("listo\n");
    std::fflush(stdout);
    const bool hecho = bool(actualizacion::aplicarPendiente(programa));
    std::printf("%s %ld\n", hecho ? "ok" : "fail", g_renombrados);
    return hecho ? 0 : 1;
}
