// A disk that fills up, for runs of the print module in the tests. Loaded into a run with
// LD_PRELOAD, it makes every write to a regular file under the folder QORVA_PRUEBA_DISCO_LLENO
// behave as on a full disk once the file holds QORVA_PRUEBA_DISCO_LLENO_BYTES bytes (0 when
// unset): what still fits is written, then ENOSPC. Everything else is written as usual.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Write = ssize_t (*)(int, const void *, size_t);

// The bytes the descriptor's file may still take; -1 when it is not under the full folder.
long long espacio(int p_descriptor)
{
    const char *carpeta = std::getenv("QORVA_PRUEBA_DISCO_LLENO");
    if (!carpeta || !*carpeta)
        return -1;
    char enlace[64];
    std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", p_descriptor);
    char ruta[PATH_MAX];
    const ssize_t largo = ::readlink(enlace, ruta, sizeof ruta - 1);
    if (largo <= 0)
        return -1;
    ruta[largo] = '\0';
    const size_t prefijo = std::strlen(carpeta);
    struct stat estado {};
    if (std::strncmp(ruta, carpeta, prefijo) != 0 || ruta[prefijo] != '/' || ::fstat(p_descriptor, &estado) != 0
        || !S_ISREG(estado.st_mode))
        return -1;
    const char *bytes = std::getenv("QORVA_PRUEBA_DISCO_LLENO_BYTES");
    const long long limite = bytes ? std::atoll(bytes) : 0;
    const off_t posicion = ::lseek(p_descriptor, 0, SEEK_CUR);
    const long long fin = posicion >= 0 ? posicion : estado.st_size;
    return limite > fin ? limite - fin : 0;
}

}  // namespace

extern "C" ssize_t write(int p_descriptor, const void *p_datos, size_t p_cuenta)
{
    static const Write real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    const int guardado = errno;
    const long long cabe = espacio(p_descriptor);
    errno = guardado;
    if (cabe >= 0 && static_cast<long long>(p_cuenta) > cabe) {
        if (cabe == 0) {
            errno = ENOSPC;
            return -1;
        }
        p_cuenta = static_cast<size_t>(cabe);
    }
    return real(p_descriptor, p_datos, p_cuenta);
}
