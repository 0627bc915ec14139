#include "FuncionesBasicas.h"

#include "CodePage.h"
#include "KVG_STR.h"

namespace zhm::FuncionesBasicas {

bool booCadenaHOSTMayusculas(QString &p_strTexto)
{
    return KVG_STR::booConvertir_Cadena_HOST(p_strTexto, false, false, false, true);
}

QByteArray strCadenaHOST_OEM(QString &p_strTexto)
{
    if (!booCadenaHOSTMayusculas(p_strTexto))
        return QByteArray();
    return platform::toOem(p_strTexto);
}

}  // namespace zhm::FuncionesBasicas
