/*
 * Wraps dlopen and dlsym, answering nullptr for every name when the load failed.
 */
#include "BibliotecaDiferida.h"

#include <dlfcn.h>

namespace platform {

BibliotecaDiferida::BibliotecaDiferida(const char *p_strNombre) : m_biblioteca(dlopen(p_strNombre, RTLD_NOW | RTLD_LOCAL)) {}

void *BibliotecaDiferida::simbolo(const char *p_strNombre) const
{
    // In glibc a null handle is RTLD_DEFAULT, which would search the whole program.
    return m_biblioteca ? dlsym(m_biblioteca, p_strNombre) : nullptr;
}

}  // namespace platform
