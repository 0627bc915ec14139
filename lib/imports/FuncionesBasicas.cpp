#include "FuncionesBasicas.h"

#include "CodePage.h"
#include "KVG_STR.h"

namespace FuncionesBasicas {

QString strConvertirOEM_ANSI(const QString &p_strTexto)
{
    // Every character of a decoded line is one byte of the file (the ANSI table maps all 256),
    // so the bytes come back whole.
    return platform::fromAnsi(platform::oemToAnsi(platform::toAnsi(p_strTexto)));
}

bool booConvertirHOST(QString &p_strTexto) { return KVG_STR::booConvertir_Cadena_HOST(p_strTexto, true, true, true, true); }

}  // namespace FuncionesBasicas
