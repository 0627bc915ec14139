#include "Exige.h"

#include <cstdio>
#include <cstdlib>

[[noreturn]] void core::contratoIncumplido(const char *p_strFichero, int p_intLinea, const char *p_strCondicion,
                                           const char *p_strQue) noexcept
{
    // stdio rather than Qt's logging: a message handler installed by the program must not be able
    // to swallow the line or run more of the program's code on the way out.
    std::fprintf(stderr, "%s:%d: contract broken: %s (%s)\n", p_strFichero, p_intLinea, p_strQue, p_strCondicion);
    std::fflush(stderr);
    std::abort();
}
