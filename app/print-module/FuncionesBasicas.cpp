#include "FuncionesBasicas.h"

#include "CodePage.h"
#include "KVG_STR.h"

#include <array>

namespace zhm::FuncionesBasicas {

bool booCadenaHOSTMayusculas(QString &p_strTexto)
{
    return KVG_STR::booConvertir_Cadena_HOST(p_strTexto, false, false, false, true);
}

QByteArray strCadenaHOST_OEM(QString &p_strTexto)
{
    // Every PDF417 line comes here. An ASCII character's host character is ASCII, which is its
    // own byte in code page 850: such a text is converted and written in one pass, through a
    // table the general conversion made once. 0 marks a character that does not stay ASCII.
    static const std::array<char16_t, 128> ascii = [] {
        QString todos(128, Qt::Uninitialized);
        for (int codigo = 0; codigo < 128; ++codigo)
            todos[codigo] = QChar(codigo);
        std::array<char16_t, 128> tabla{};
        if (booCadenaHOSTMayusculas(todos) && todos.size() == 128)
            for (int codigo = 0; codigo < 128; ++codigo)
                tabla[size_t(codigo)] = todos[codigo].unicode() < 128 ? todos[codigo].unicode() : 0;
        return tabla;
    }();
    const qsizetype longitud = p_strTexto.size();
    const char16_t *origen = reinterpret_cast<const char16_t *>(p_strTexto.constData());
    QByteArray bytes(longitud, Qt::Uninitialized);
    char *salida = bytes.data();
    bool cambiado = false;
    for (qsizetype i = 0; i < longitud; ++i) {
        const char16_t caracter = origen[i];
        if (caracter >= 128 || ascii[caracter] == 0) {
            // Another character: the general conversion, for the whole text.
            if (!booCadenaHOSTMayusculas(p_strTexto))
                return QByteArray();
            return platform::toOem(p_strTexto);
        }
        cambiado = cambiado || ascii[caracter] != caracter;
        salida[i] = char(ascii[caracter]);
    }
    // The text is converted in place too, as the general conversion does.
    if (cambiado) {
        QChar *texto = p_strTexto.data();
        for (qsizetype k = 0; k < longitud; ++k)
            texto[k] = QChar(uchar(salida[k]));
    }
    return bytes;
}

}  // namespace zhm::FuncionesBasicas
