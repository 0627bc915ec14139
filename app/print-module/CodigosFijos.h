#pragma once
// Fixed codes that every line is told by: record kinds (one character) and sets of two-letter
// codes (periods, states).
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace zhm {

// Whether a record kind is the one-character code asked.
inline bool esTipo(const QString &p_strTipo, char16_t p_chrTipo)
{
    return p_strTipo.size() == 1 && p_strTipo.front() == p_chrTipo;
}

// Whether the text is exactly one of the codes.
template <std::size_t N>
bool esCodigoDe(QStringView p_strTexto, const char16_t (&p_codigos)[N][3])
{
    return p_strTexto.size() == 2 && std::any_of(std::begin(p_codigos), std::end(p_codigos), [&](const char16_t *codigo) {
               return p_strTexto[0] == codigo[0] && p_strTexto[1] == codigo[1];
           });
}

}  // namespace zhm
